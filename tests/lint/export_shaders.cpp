// export_shaders FOLDER PACK...: writes every variant of every effect in the packs as a .vert and a .frag file, for a
// validator to read.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "engine/effect/effect.h"
#include "runtime/config/config_pack.h"
#include "runtime/files/pack_agent.h"

namespace {

namespace fs = std::filesystem;

unsigned DeclaredDefines(const CCPCell& effect) {
    unsigned defines = 0;
    if (const CCPCell* list = effect.FindSon("define")) {
        for (const auto& [key, keyword] : list->GetIntSons())
            defines |= CKaEffect2::GetDefineMask(keyword->GetString());
    }
    return defines;
}

void WriteShader(const std::string& path, unsigned defines, const char* source) {
    std::ofstream file(path);
    file << "#version 100\n";
    for (size_t bit = 0; bit < std::size(kDefineLines); ++bit) {
        if (defines >> bit & 1) file << kDefineLines[bit];
    }
    file << source << '\n';
}

void ExportVariants(const CCPCell& effect, const std::string& stem) {
    const unsigned declared = DeclaredDefines(effect);
    for (unsigned defines = 0; defines <= declared; ++defines) {
        if (defines & ~declared) continue;
        const std::string variant = stem + "_" + std::to_string(defines);
        WriteShader(variant + ".vert", defines, effect.GetSonString("vs"));
        WriteShader(variant + ".frag", defines, effect.GetSonString("fs"));
    }
}

bool ExportPack(const fs::path& path, const fs::path& folder) {
    std::ifstream file(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(file), {});
    CFileAgentMem pack(bytes.data(), bytes.size(), false);
    std::vector<std::string> names;
    if (bytes.empty() || pack.EnumItems("s/*.ccf", names, kItemFile) <= 0) return false;

    for (const std::string& name : names) {
        const FileData text = pack.ReadFile(name.c_str());
        CConfigPack tree;
        tree.SetSourceType(kCfgFileCcf);
        if (tree.LoadFromMem(text.bytes.get(), text.size) < 0 || !tree.GetRoot()->FindSon("shader")) return false;
        for (const auto& [id, effect] : tree.GetRoot()->FindSon("shader")->GetIntSons()) {
            ExportVariants(*effect, folder / (path.stem().string() + "_" + std::to_string(id)));
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    for (int index = 2; index < argc; ++index) {
        if (ExportPack(argv[index], argv[1])) continue;
        std::cerr << argv[index] << ": cannot read its effects\n";
        return 1;
    }
    return 0;
}
