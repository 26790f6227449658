/*
 * Builds one configuration text out of a table of effects and their GLSL files, and adds it to the
 * pack with LZMA compression. For each table entry, Read goes through the file line by line, calls
 * itself for includes, and gathers the code together with the attribute and uniform entries it
 * declares. AddEffects then writes the same code twice, once after each stage's prologue. A file
 * that can't be opened ends the program.
 */
#include "content/sea/effects.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace sea {
namespace {

constexpr struct {
    eEffect id;
    const char* name;
} kEffects[] = {
    {kEffectBackdrop, "backdrop"}, {kEffectSand, "sand"},
    {kEffectProp, "prop"},         {kEffectPlant, "plant"},
    {kEffectCreature, "creature"}, {kEffectSilhouette, "silhouette"},
    {kEffectShoal, "shoal"},       {kEffectShaft, "shaft"},
    {kEffectGlow, "glow"},         {kEffectPlantDepth, "plant_depth"},
};

// GLSL ES has a default float precision in the vertex stage but none in the fragment stage, so the
// second prologue has to set one.
constexpr char kVertexPrologue[] = "#define VERTEX\n#define COORD highp\n";
constexpr char kFragmentPrologue[] = R"(precision mediump float;
#ifdef GL_FRAGMENT_PRECISION_HIGH
#define COORD highp
#else
#define COORD mediump
#endif
)";

/// An effect's GLSL without its comments, and the entries of its "attrib" and "uniform" blocks.
struct Source {
    std::string code, attributes, uniforms;
};

// `before` must occur in the text. If nothing from `anyAfter` follows it, the result runs to the
// end of the text.
std::string Between(const std::string& text, const char* before, const char* anyAfter) {
    const size_t start = text.find(before) + std::string_view(before).size();
    return text.substr(start, text.find_first_of(anyAfter, start) - start);
}

void Read(const std::string& name, Source& source) {
    static const std::map<std::string, std::string> kTypes{{"sampler2D", "i1"}, {"vec4", "f4"}, {"mat4", "m4"}};

    std::ifstream file(TARN_SEA_EFFECTS_DIR "/" + name);
    if (!file) {
        std::fprintf(stderr, "%s: cannot be read\n", name.c_str());
        std::exit(EXIT_FAILURE);
    }
    for (std::string line; std::getline(file, line);) {
        std::string keyword, type, variable;
        // From `uniform mat4 u_m; // view: ...` this takes "u_m", and the entry becomes u_m = {
        // type = m4 src = view }. A uniform type that kTypes lacks throws.
        std::getline(std::istringstream(line) >> keyword >> type >> std::ws, variable, ';');
        if (keyword == "#include") {
            Read(Between(line, "\"", "\""), source);
            continue;
        }
        if (keyword == "attribute") source.attributes += " " + variable + " = " + Between(line, "// ", ":");
        if (keyword == "uniform") {
            source.uniforms +=
                " " + variable + " = { type = " + kTypes.at(type) + " src = " + Between(line, "// ", ":") + " }";
        }
        // Include lines don't get this far, so their double quotes can't end the quoted string
        // that AddEffects puts the code in.
        source.code += line.substr(0, line.find("//")) + "\n";
    }
}

}  // namespace

void AddEffects(PackWriter& pack) {
    std::ostringstream ccf;
    ccf << "shader = {\n";
    for (const auto& effect : kEffects) {
        Source source;
        Read(std::string(effect.name) + ".glsl", source);
        ccf << effect.id << " = {\n"
            << "name = \"" << effect.name << "\"\n"
            << "attrib = {" << source.attributes << " }\n"
            << "uniform = {" << source.uniforms << " }\n"
            << "vs = \"" << kVertexPrologue << source.code << "\"\n"
            << "fs = \"" << kFragmentPrologue << source.code << "\"\n"
            << "}\n";
    }
    ccf << "}\n";

    pack.AddFile("s/sea.ccf", ToBytes(ccf.str()), kPackLzma);
}

}  // namespace sea
