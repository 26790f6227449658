/*
 * Tests how effect descriptions are read from text. The keyword tests call the static lookups that
 * turn words into numbers; the file tests load whole descriptions and then ask the renderer for
 * the effects by id. The numbers of the lookups return in the loaded effects, so a change to an
 * encoding shows in both groups.
 */
#include <gmock/gmock.h>

#include "engine/effect/effect.h"
#include "tests/support/engine_fixture.h"

namespace {

using EffectFiles = EngineTest;

// A word and the number its lookup must give. An unknown word gives -1, except among defines,
// where it gives 0 and so adds no bit to a mask.
struct Keyword {
    const char* text;
    int value;
};

/// A file with one complete effect, to which `more` is added.
std::string FileWith(int id, const std::string& more) {
    // Has both shaders and a known attribute, without which the effect would be dropped.
    return "shader = { " + std::to_string(id) + " = { vs = v, fs = f, attrib = { a = pos }, " + more + " } }";
}

TEST(EffectKeywords, NameTypesDefinesAndSlots) {
    // The kind counts 256s, with 0 for i, 1 for f and 2 for m or mtx, and the size is added: m3 is
    // 2 * 256 + 3 = 515. Case does not matter.
    for (const Keyword& k : {Keyword{"i1", 1},
                             {"I4", 4},
                             {"f1", 257},
                             {"f4", 260},
                             {"m2", 514},
                             {"mtx2", 514},
                             {"m3", 515},
                             {"mtx3", 515},
                             {"m4", 516},
                             {"MTX4", 516},
                             {"f5", -1},
                             {"", -1}}) {
        EXPECT_EQ(CKaEffect2::GetVarTypeID(k.text), k.value) << k.text;
    }
    for (const Keyword& k : {Keyword{"fog", 1},
                             {"Light", 2},
                             {"clip_alpha", 4},
                             {"clip_plane", 8},
                             {"zoutput", 16},
                             {"specular", 32},
                             {"clip", 0},
                             {"", 0}}) {
        EXPECT_EQ(static_cast<int>(CKaEffect2::GetDefineMask(k.text)), k.value) << k.text;
    }
    // After cc_ comes the slot number itself. The lookup does not check it against the 8 slots of
    // an effect, so cc_9 gives 9 and is dropped only when an effect is read.
    for (const Keyword& k : {Keyword{"POS", 0},
                             {"nml", 1},
                             {"tgt", 2},
                             {"clr", 3},
                             {"uv0", 4},
                             {"uv1", 5},
                             {"cc_6", 6},
                             {"CC_9", 9},
                             {"uv2", -1},
                             {"", -1}}) {
        EXPECT_EQ(CKaEffect2::GetAttribTypeID(k.text), k.value) << k.text;
    }
}

TEST(EffectKeywords, NameSources) {
    // Too large an index is cut to the last of its range. For cu_ and nu_, t starts at 384, m at
    // 392 and v at 408, so nu_m99 gives 392 + 15 = 407. A negative index is not cut: cu_v-1 gives
    // 408 - 1, also 407. A letter that the prefix does not know leaves the bare number, as in
    // cu_x5.
    const Keyword cases[] = {
        {"OBJ_WVP", 0},  {"obj_txu3", 11}, {"rsv", 13},     {"obj_specular", 18}, {"emt_17", 273}, {"cu_t9", 391},
        {"nu_t1", 385},  {"cu_m3", 395},   {"nu_m99", 407}, {"NU_V70", 471},      {"mu_v2", 658},  {"mu_v40", 687},
        {"mu_m20", 655}, {"cu_x5", 5},     {"mu_t6", 6},    {"cu_v-1", 407},      {"cu_", -1},     {"obj", -1},
        {"", -1},
    };
    std::string name;
    for (const Keyword& k : cases) EXPECT_EQ(CKaEffect2::GetSourceTypeID(k.text, name), k.value) << k.text;
    EXPECT_EQ(name, "");

    EXPECT_EQ(CKaEffect2::GetSourceTypeID("sc_FogDensity", name), 128);
    EXPECT_EQ(name, "FogDensity");
    EXPECT_EQ(CKaEffect2::GetSourceTypeID(("pp_" + std::string(40, 'x')).c_str(), name), 160);
    // Of the 40 characters after the prefix 31 are kept.
    EXPECT_EQ(name, std::string(31, 'x'));
}

TEST_F(EffectFiles, DescribeAttributesDefinesAndUniforms) {
    LoadEffects(R"(shader = { -5 = {
        name = five, vs = v, fs = f
        define = { 0 = fog, 1 = unheard_of, 2 = specular }
        attrib = { second = nml, first = nml, free = cc_6, beyond = cc_9, unknown = what
                   a_name_that_is_longer_than_31_characters = uv0 }
        uniform = { b = { type = f3, src = sc_Tint, n = 2.7, flag = 1 }, a = { }, c = { type = odd, src = odd } }
    } })");
    const CKaEffect2* effect = Renderer().CallEffect(-5);
    ASSERT_NE(effect, nullptr) << m_log.Text();
    EXPECT_EQ(effect->GetName(), "five");
    // Fog is 1 and specular 32; the unknown define adds nothing.
    EXPECT_EQ(effect->GetDefineMask(), 33u);

    std::vector<std::string> attributes;
    for (int slot = 0; slot < CKaGLRender::kAttribSlots; ++slot) attributes.push_back(effect->GetAttribName(slot));
    // Two names claim slot 1 and "first" has it. The slots cc_9 and "what" leave no trace.
    EXPECT_THAT(attributes,
                testing::ElementsAre("", "first", "", "", "a_name_that_is_longer_than_31_c", "", "free", ""));

    using testing::_;
    using testing::FieldsAre;
    // The order is by name, not as in the file. A count of 2.7 becomes 2, and a missing one 1.
    // Unknown words are stored as -1 and do not drop the uniform.
    EXPECT_THAT(effect->GetUniforms(),
                testing::ElementsAre(FieldsAre("a", _, 0, 0, 1, _), FieldsAre("b", "Tint", 259, 128, 2, _),
                                     FieldsAre("c", _, -1, -1, 1, _)));
}

TEST_F(EffectFiles, UniformsBeyondTheTwentyFourthAreDropped) {
    std::string uniforms;
    // Makes 26 uniforms, ua to uz, of which ux is the 24th. The braces build a string of two
    // letters; parentheses would mean a repeat count and a letter.
    for (char name = 'a'; name <= 'z'; ++name) uniforms += std::string{'u', name} + " = { }\n";
    LoadEffects(FileWith(5, "uniform = { " + uniforms + " }"));
    EXPECT_EQ(Renderer().CallEffect(5)->GetUniforms().back().name, "ux");
}

TEST_F(EffectFiles, AnIncompleteEffectIsDroppedAndTheRestKept) {
    const LogCapture log;
    // 1 lacks vs, 2 lacks fs, 3 has no attributes, 4 names only a slot past the last, and 5 is a
    // plain value.
    LoadEffects(R"(shader = {
        1 = { fs = f, attrib = { a = pos } }
        2 = { vs = v, attrib = { a = pos } }
        3 = { vs = v, fs = f }
        4 = { vs = v, fs = f, attrib = { a = cc_8 } }
        5 = 5
        6 = { vs = v, fs = f, attrib = { a = uv1 } }
    })");
    for (int id = 1; id <= 6; ++id) EXPECT_EQ(Renderer().CallEffect(id) != nullptr, id == 6) << id;
    EXPECT_EQ(log.Count("KE_RM:Shader Not Ready!"), 5);
    EXPECT_EQ(log.Count("KE_RM:Shader OK!"), 1);
}

TEST_F(EffectFiles, OneThatIsMalformedOrHasNoShaderNodeLoadsNothing) {
    const LogCapture log;
    LoadEffects("other = { 1 = { vs = v, fs = f, attrib = { a = pos } } }");
    LoadEffects("shader = 1");
    // Effect 1 is complete here, but the stray text after it makes the whole file fail.
    LoadEffects(FileWith(1, "") + "\nb c");
    EXPECT_EQ(Renderer().CallEffect(1), nullptr);
    // This prefix begins both the "Not Ready" and the "OK" message, so no effect was even tried.
    EXPECT_EQ(log.Count("KE_RM:Shader "), 0);
    // The stray text is on the second line, so lines are counted from 0.
    EXPECT_THAT(log.Text(), testing::ContainsRegex(R"(KE_RM:CCFShader\[.*ccf\] Parse Error,Code\(-3\)Line\(1\))"));
}

}  // namespace
