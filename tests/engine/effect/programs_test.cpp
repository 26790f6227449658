/*
 * Renders one square through small effects and reads the answer from a pixel, the GL calls or the
 * log. Draw with an effect loads its text over the last one under kEffect, while Draw without one
 * repeats the loaded effect, so a test can tell what is built or reported once from what happens
 * again with a frame. Counts of live GL objects taken before and after a change show whether it
 * leaves anything behind.
 */
#include "engine/scene/simple_mesh_node.h"
#include "tests/engine/effect/effect_fixture.h"
#include "tests/support/gl_spy.h"

namespace {

using Programs = EffectTest;
using Attributes = EffectTest;

// The six hint bits used below, 1 + 2 + 4 + 8 + 16 + 32. As the mask of SetHint it makes a new
// value replace them all, so no bit of the last draw stays set.
constexpr unsigned kAllDefines = 63;

/// GLSL in which `on` tells whether the macro is defined.
std::string TestFor(const std::string& macro) {
    // An expression such as vec4(0, on, 1.0 - on, 1) turns the constant into a colour: green with
    // the macro, blue without.
    return "#ifdef " + macro + "\nconst float on = 1.0;\n#else\nconst float on = 0.0;\n#endif";
}

TEST_F(Programs, EachHintSwitchesItsOwnDefine) {
    const struct {
        unsigned hint;
        const char *keyword, *macro;
    } cases[] = {
        {1, "fog", "D_FOG"},          {2, "light", "D_LIGHT"},   {4, "clip_alpha", "D_CLIPA"},
        {8, "clip_plane", "D_CLIPP"}, {16, "zoutput", "D_ZOUT"}, {32, "specular", "D_SPEC"},
    };
    for (const auto& c : cases) {
        m_square->SetHint(kAllDefines, c.hint, false);
        EXPECT_EQ(Draw({"vec4(0, on, 1.0 - on, 1)", TestFor(c.macro), "", "", std::string("0 = ") + c.keyword}), kGreen)
            << c.macro;
    }
}

TEST_F(Programs, AVariantIsBuiltOnceForTheDefinesThatMatter) {
    // The effect lists fog alone, so light must not lead to a program of its own: 0 and light
    // share the blue one, fog and all six bits the green one.
    LoadEffects(TestEffect{"vec4(0, on, 1.0 - on, 1)", TestFor("D_FOG"), "", "", "0 = fog"}.Text(kEffect));
    const GlSpy spy;
    for (const unsigned hint : {0u, unsigned{kDefineFog}, unsigned{kDefineLight}, kAllDefines, 0u}) {
        m_square->SetHint(kAllDefines, hint, false);
        EXPECT_EQ(Draw(), hint & kDefineFog ? kGreen : kBlue) << hint;
    }
    EXPECT_EQ(spy.Count("glCreateProgram"), 2);
}

TEST_F(Programs, OneThatDoesNotBuildIsReportedOnceAndLeavesNothing) {
    // The third pair compiles but cannot link, since its fragment shader reads a varying that the
    // vertex shader does not declare.
    const struct {
        std::string vertex, fragment;
        const char* report;
    } cases[] = {
        {"nonsense", "void main() {}", "KE_EF:VS compile failed!"},
        {"void main() { gl_Position = vec4(0); }", "nonsense", "KE_EF:FS compile failed!"},
        {"void main() { gl_Position = vec4(0); }", "varying lowp vec4 v; void main() { gl_FragColor = v; }",
         "KE_EF:Link failed!"},
    };
    // Objects that the first frame creates have to be in the count before the cases are compared
    // with it.
    DrawFrame();
    const int names = GlSpy::LiveObjects();
    for (const auto& c : cases) {
        LoadEffects("shader = { 5 = { attrib = { a = pos }, vs = [[" + c.vertex + "]], fs = [[" + c.fragment +
                    "]] } }");
        // Begun after the load, it covers both the frame and the direct draw below. Each meets the
        // failed effect, yet one report in all may come of it.
        const LogCapture log;
        EXPECT_EQ(Draw(), kBlack);
        EXPECT_EQ(Renderer().CallEffect(kEffect)->DrawSimpleMesh(Resources().GetPublicNodeMesh(kPublicNoiseQuad)), -2);
        EXPECT_EQ(log.Count(c.report), 1) << log.Text();
        EXPECT_THAT(log.Text(), testing::HasSubstr("error"));  // the driver's own words
        EXPECT_EQ(GlSpy::LiveObjects(), names);
    }
}

TEST_F(Programs, AUniformThatTheShadersLackIsReportedOnceAndSkipped) {
    EXPECT_EQ(Draw({"vec4(1)", "", "uGhost = { src = obj_diffuse }"}), kWhite);
    EXPECT_EQ(Draw(), kWhite);
    EXPECT_EQ(m_log.Count("KE_EF:Uni Error: uGhost"), 1);
}

TEST_F(Programs, AReplacedEffectTakesItsProgramAlong) {
    EXPECT_EQ(Draw({"vec4(1, 0, 0, 1)"}), kRed);
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    const int names = GlSpy::LiveObjects();

    LoadEffects(TestEffect{"vec4(0, 1, 0, 1)"}.Text(kEffect));
    // GL keeps a deleted program alive while it is current, so this also demands that the load has
    // ceased to use it.
    EXPECT_FALSE(glIsProgram(program));
    EXPECT_EQ(Draw(), kGreen);
    EXPECT_EQ(GlSpy::LiveObjects(), names);
}

TestEffect ShowAttribute(const std::string& slot) { return {"a", "attribute vec4 a;", "", "a = " + slot}; }

TEST_F(Attributes, EachSlotReadsItsStreamOrADefault) {
    MeshDesc mesh = SquareMesh();
    mesh.materials[0].effect = kEffect;
    GeometryDesc& geometry = mesh.geometries[0];
    geometry.colors.assign(4, MeshColor(kWhite));
    geometry.uv0.assign(4, {1, 0});
    geometry.uv1.assign(4, {0, 1});
    m_square->BindMesh(LoadMesh(mesh));
    // On grey, a black square can be told from one that was not drawn.
    m_scene->GetParams().SetParamF("ClearColor", 3, 0.5, 0.5, 0.5);

    const struct {
        const char* slot;
        Rgb value;
    } cases[] = {
        {"nml", kBlue}, {"uv0", kRed}, {"uv1", kGreen}, {"tgt", kWhite}, {"clr", kBlack}, {"cc_7", kBlack},
    };
    // GL fills the components that a stream lacks from (0, 0, 0, 1), so uv0 of (1, 0) arrives as
    // (1, 0, 0, 1), which is red.
    for (const auto& c : cases) EXPECT_EQ(Draw(ShowAttribute(c.slot)), c.value) << c.slot;
}

TEST_F(Attributes, AMeshWithoutAStreamDoesNotReadThatOfTheOneBefore) {
    MeshDesc bare = SquareMesh();
    bare.materials[0].effect = kEffect;
    bare.geometries[0].normals.clear();
    AddMesh(bare, {3, 0, 0});
    EXPECT_EQ(Draw({"vec4(1, 0, a.z, 1)", "attribute vec3 a;", "", "a = nml"}), (Rgb{255, 0, 255}));
    // Without normals a.z must be 0. Were the square's array still in use, it would be 1 and this
    // mesh magenta too.
    EXPECT_EQ(ColorAt(3, 0), kRed);
}

}  // namespace
