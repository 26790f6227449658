/*
 * Finds out what value each uniform source delivers to a shader. A Probe is turned into an effect
 * whose shader does the comparison and paints green or red, so values outside the range of a
 * colour, negative ones included, can be tested through one pixel. Where the drawing of text is
 * concerned, the values are read back from the GL program instead. Tests about updates or
 * neighbours draw colours made directly from the uniforms.
 */
#include "content/writers/font_writer.h"
#include "engine/effect/effect_ids.h"
#include "engine/fx/text_node.h"
#include "engine/scene/light_node.h"
#include "tests/engine/effect/effect_fixture.h"

namespace {

/// What a shader must find in its uniform `u`.
struct Probe {
    const char* declaration;  // in GLSL
    const char* binding;      // in the description
    // It has to yield a vec4, so shorter types are padded with zeros.
    const char* value;        // an expression of `u`
    // A single number stands for all four components, as in vec4(7).
    const char* expected;     // the components of the same
};

class Uniforms : public EffectTest {
protected:
    /// The shader itself compares, and answers in green or red.
    Rgb Answer(const Probe& probe) {
        using namespace std::string_literals;
        // The distance covers all four components at once. Values too small for the tolerance are
        // scaled up by the probe itself. An effect that fails to build gives black, which is
        // neither answer.
        return Draw({"distance("s + probe.value + ", vec4(" + probe.expected +
                         ")) < 0.005 ? vec4(0, 1, 0, 1) : vec4(1, 0, 0, 1)",
                     "uniform "s + probe.declaration + ";", "u = { "s + probe.binding + " }"});
    }

    void Expect(std::initializer_list<Probe> probes) {
        for (const Probe& probe : probes) EXPECT_EQ(Answer(probe), kGreen) << probe.binding << ": " << probe.value;
    }

    CKaNodeLight* AddLight(eLightType type, const CKEVec3& position, const CKEVec4& color) {
        CKaNodeLight* light = Root().CreateSon_Light();
        light->SetType(type);
        light->SetTrans(position);
        light->SetDiffuse(color);
        return light;
    }
};

// Times vec4(1) it gives (x + 1, 1, 1, 1), which makes an entry of an array recognisable.
CKEMatrix Translation(float x) { return KEMatrixFromAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {x, 0, 0}); }

TEST_F(Uniforms, Matrices) {
    // Near 1 and far 101 map view depth onto 0..1 as (-z - 1) / 100.
    m_camera->SetOrtho(kViewSide, kViewSide, 1, 101);
    m_square->SetScale(2);
    m_square->SetTrans({1, 2, 0});
    // Each probe sends the point (1, 1, 1) through. The world matrix gives (2 + 1, 2 + 2, 2); the
    // camera stands at z = 10, so depth 2 becomes -8; the projection then gives 3 * 2 / 8 = 0.75,
    // 4 * 2 / 8 = 1 and (8 - 1) / 100 = 0.07. The f4 on the last one has no effect, since the
    // source settles the type.
    Expect({
        {"mat4 u", "src = obj_w", "u * vec4(1)", "3, 4, 2, 1"},
        {"mat4 u", "src = obj_v", "u * vec4(1)", "1, 1, -9, 1"},
        {"mat4 u", "src = obj_p", "u * vec4(1)", "0.25, 0.25, -0.02, 1"},
        {"mat4 u", "src = obj_wv", "u * vec4(1)", "3, 4, -8, 1"},
        {"mat4 u", "src = obj_vp", "u * vec4(1)", "0.25, 0.25, 0.08, 1"},
        {"mat4 u", "src = obj_wvp, type = f4", "u * vec4(1)", "0.75, 1, 0.07, 1"},
    });
    // The counter-check: an error of 0.01 exceeds the tolerance, so the comparison is able to
    // fail.
    EXPECT_EQ(Answer({"mat4 u", "src = obj_w", "u * vec4(1)", "3, 4, 2.01, 1"}), kRed);
}

TEST_F(Uniforms, DiffuseIsTheMaterialsTimesTheNodes) {
    Material().SetDiffuse({1, 0.5f, 0.25f, 1});
    Root().SetDiffuse({0.5f, 0.5f, 1, 1});
    // Component by component: 1 * 0.5, 0.5 * 0.5, 0.25 * 1. The root's colour reaches the square
    // below it.
    Expect({{"vec4 u", "src = obj_diffuse", "u", "0.5, 0.25, 0.25, 1"}});
}

TEST_F(Uniforms, LightsAreInViewSpaceStrongestFirst) {
    // From here view x is world -z, view y is world y, and view z is world x - 10.
    m_camera->LookAt({10, 0, 0}, {0, 0, 0}, {0, 1, 0});
    // Turns the square to face the moved camera, or there would be no pixel to read.
    m_square->SetRotateEuler({0, kPi / 2, 0});
    AddLight(kLightPoint, {4, 3, 0}, {0, 1, 0.5f, 1})->SetRadatten(2, 0.5f, 0.25f);
    // Added last but expected first. A directional light passes its normalised position as the
    // direction: (3, 0, 4) / 5 = (0.6, 0, 0.8), in view space (-0.8, 0, 0.6).
    AddLight(kLightDirectional, {3, 0, 4}, {1, 0.5f, 0, 1})->SetRadatten(0.75f, 9, 9);
    // The point light at (4, 3, 0) lands at (0, 3, -6). Its first two attenuation values travel in
    // the w of position and colour; for the directional light the colour's w is 0. A slot without
    // a light holds a black colour and a w of 0.0001, hence the factor of 10000.
    Expect({
        {"vec4 u[4]", "src = obj_lightpos, n = 4", "u[0]", "-0.8, 0, 0.6, 0.75"},
        {"vec4 u[4]", "src = obj_lightclr, n = 4", "u[0]", "1, 0.5, 0, 0"},
        {"vec4 u[4]", "src = obj_lightpos, n = 4", "u[1]", "0, 3, -6, 2"},
        {"vec4 u[4]", "src = obj_lightclr, n = 4", "u[1]", "0, 1, 0.5, 0.5"},
        {"vec4 u[4]", "src = obj_lightpos, n = 4", "u[3] * 10000.0", "0, 0, 0, 1"},
        {"vec4 u[4]", "src = obj_lightclr, n = 4", "u[3]", "0"},
    });
}

TEST_F(Uniforms, ALitMeshDarkensAsItTurnsFromTheLight) {
    AddLight(kLightDirectional, {0, 0, 5}, {1, 0.5f, 0, 1});
    // The normal enters with w = 0, so the matrix turns it without moving it. Neither light
    // uniform gives a count, and each takes the first light.
    const TestEffect lit = {
        "uColor * dot((uWorldView * vec4(aNormal, 0)).xyz, uLight.xyz)",
        "attribute vec3 aNormal; uniform mat4 uWorldView; uniform vec4 uLight, uColor;",
        "uWorldView = { src = obj_wv }, uLight = { src = obj_lightpos }, uColor = { src = obj_lightclr }",
        "aNormal = nml",
    };
    EXPECT_EQ(Draw(lit), (Rgb{255, 128, 0}));
    m_square->SetRotateEuler({0, kPi / 3, 0});
    // A turn of 60 degrees leaves cos 60 = 0.5 of the light. The effect is not loaded again, so
    // the new matrix must arrive by the draw alone.
    EXPECT_EQ(Draw(), (Rgb{128, 64, 0}));
}

TEST_F(Uniforms, SceneParametersAreReadAsTheirBindingsType) {
    m_scene->GetParams().SetParamI("Ints", 4, 1, -2, 3, 4);
    m_scene->GetParams().SetParamF("Floats", 4, 0.5, 1.5, 2.5, 3.5);
    // The type decides how many components are taken, and four floats do not make a matrix: the m4
    // stays zero.
    Expect({
        {"int u", "src = sc_Ints, type = i1", "vec4(u, 0, 0, 0)", "1, 0, 0, 0"},
        {"ivec2 u", "src = sc_Ints, type = i2", "vec4(u, 0, 0)", "1, -2, 0, 0"},
        {"ivec3 u", "src = sc_Ints, type = i3", "vec4(u, 0)", "1, -2, 3, 0"},
        {"ivec4 u", "src = sc_Ints, type = i4", "vec4(u)", "1, -2, 3, 4"},
        {"float u", "src = sc_Floats, type = f1", "vec4(u, 0, 0, 0)", "0.5, 0, 0, 0"},
        {"vec2 u", "src = sc_Floats, type = f2", "vec4(u, 0, 0)", "0.5, 1.5, 0, 0"},
        {"vec3 u", "src = sc_Floats, type = f3", "vec4(u, 0)", "0.5, 1.5, 2.5, 0"},
        {"vec4 u", "src = sc_Floats, type = f4", "u", "0.5, 1.5, 2.5, 3.5"},
        {"mat4 u", "src = sc_Floats, type = m4", "u * vec4(1)", "0"},
    });
}

TEST_F(Uniforms, ASceneParameterIsZeroUntilItIsSetAndThenFollowed) {
    // The parameter does not exist yet when the effect is loaded and first drawn, so a failed
    // lookup must not be final.
    EXPECT_EQ(Draw({"vec4(0, 0, 1, 1) + u", "uniform vec4 u;", "u = { src = sc_Late, type = f4 }"}), kBlue);
    m_scene->GetParams().SetParamF("Late", 3, 1.0, 1.0, 0.0);
    EXPECT_EQ(Draw(), kWhite);
    // Added to the blue base: (0 + 1, 0 + 0, 1 - 1) is red. The three floats leave the fourth
    // component to the base.
    m_scene->GetParams().SetParamF("Late", 3, 1.0, 0.0, -1.0);
    EXPECT_EQ(Draw(), kRed);
}

TEST_F(Uniforms, NodesAndMaterialsServeTheirOwnArrays) {
    // The tens digit tells the array and the units digit the index, so a mix-up shows in the
    // number.
    for (int index = 0; index < 3; ++index) {
        m_square->customVectors.emplace_back(10.0f + index);
        m_square->customMatrices.push_back(Translation(20.0f + index));
        Material().SetUniVector(index, CKEVec4(30.0f + index));
        Material().SetUniMatrix(index, Translation(40.0f + index));
    }
    // A source ending in 1 starts at index 1, which makes u[1] the entry with index 2: 10 + 2 = 12
    // for the vectors, 20 + 2 + 1 = 23 for the node's matrices.
    Expect({
        {"vec4 u[2]", "src = cu_v1, n = 2", "u[1]", "12"},
        {"mat4 u[2]", "src = nu_m1, n = 2", "u[1] * vec4(1)", "23, 1, 1, 1"},
        {"vec4 u[2]", "src = mu_v1, n = 2", "u[1]", "32"},
        {"mat4 u[2]", "src = mu_m1, n = 2", "u[1] * vec4(1)", "43, 1, 1, 1"},
    });
}

TEST_F(Uniforms, ANodeWithoutValuesGetsZerosAndNotItsNeighbours) {
    CKaNodeMesh* later = AddMesh(SquareMesh(), {3, 0, 0});
    later->GetMaterial(0)->SetEffect(kEffect);
    m_square->customVectors = {{1, 0, 0, 0}};
    m_square->customMatrices = {cIdenMtx};
    Material().SetUniVector(0, {0, 1, 0, 0});
    Material().SetUniMatrix(0, cIdenMtx);

    // For the square the sum is (1, 0) + (0, 1) + (2, 2) = (3, 3), a third of which adds red and
    // green to the blue base and makes white. Any value left over from it would tint the second
    // mesh, which has none of its own.
    EXPECT_EQ(
        Draw({"vec4(0, 0, 1, 1) + (a + b + (c + d) * vec4(1, 1, 0, 0)) / 3.0", "uniform vec4 a, b; uniform mat4 c, d;",
              "a = { src = cu_v0 }, b = { src = mu_v0 }, c = { src = cu_m0 }, d = { src = mu_m0 }"}),
        kWhite);
    EXPECT_EQ(ColorAt(3, 0), kBlue);
}

TEST_F(Uniforms, OnlyArraysTakeTheCountAndNoneReadsBeyondWhatExists) {
    m_square->customVectors = {CKEVec4(7.0f)};
    m_square->customMatrices = {cIdenMtx};
    Material().SetUniVector(0, CKEVec4(7.0f));
    Material().SetUniMatrix(0, cIdenMtx);
    Material().SetDiffuse({0.5f, 0.25f, 1, 1});
    Material().BindStaticTexture(1, AddTexture(kGreen));
    m_scene->GetParams().SetParamI("Three", 1, 3);
    // A node's array that is shorter than the count sets nothing, not even u[0], whereas a
    // material delivers what it has and the rest stays zero. Counts below 1 set no entry of an
    // array: with 0.5, even the 0.0001 of an empty light slot must be missing. Sources of a single
    // value, namely the object matrices, the diffuse colour, scene parameters and samplers, ignore
    // the count.
    Expect({
        {"vec4 u[100]", "src = obj_lightpos, n = 100", "u[4] + u[99]", "0"},
        {"vec4 u[100]", "src = cu_v0, n = 100", "u[0] + u[1] + u[99]", "0"},
        {"vec4 u[100]", "src = mu_v0, n = 70000", "u[0] + u[1] + u[99]", "7"},
        {"mat4 u[20]", "src = cu_m15, n = 20", "(u[16] + u[19]) * vec4(1)", "0"},
        {"mat4 u[20]", "src = mu_m0, n = 20", "(u[0] + u[1] + u[19]) * vec4(1)", "1"},
        {"vec4 u[2]", "src = mu_v0, n = -1", "u[0] + u[1]", "0"},
        {"vec4 u[4]", "src = obj_lightpos, n = 0.5", "u[0] * 10000.0", "0"},
        {"mat4 u[2]", "src = cu_m0, n = 0", "u[0] * vec4(1)", "0"},
        {"mat4 u", "src = obj_w, n = 0", "u * vec4(1)", "1, 1, 1, 1"},
        {"mat4 u", "src = obj_v, n = 0.5", "u * vec4(1)", "1, 1, -9, 1"},
        {"vec4 u", "src = obj_diffuse, n = -1", "u", "0.5, 0.25, 1, 1"},
        {"int u", "src = sc_Three, type = i1, n = 0", "vec4(u)", "3"},
        {"sampler2D u", "src = obj_txu1, n = 0", "texture2D(u, vec2(0.5))", "0, 1, 0, 1"},
    });
}

/// What the current program holds in a uniform of floats.
std::vector<float> UniformValue(const char* name, size_t size) {
    // Works on the program that the last draw left current. GL writes as many floats as the
    // uniform has, so `size` must not be smaller.
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    std::vector<float> values(size);
    glGetUniformfv(program, glGetUniformLocation(program, name), values.data());
    return values;
}

GLint SamplerUnit(const char* name) {
    // A unit of -1 cannot be mistaken for unit 0 if the query writes nothing.
    GLint program = 0, unit = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    glGetUniformiv(program, glGetUniformLocation(program, name), &unit);
    return unit;
}

// In memory order, which is also the order in which GL returns a matrix: the translation comes
// last.
std::vector<float> FloatsOf(const skematrix& matrix) { return {std::begin(matrix.m), std::end(matrix.m)}; }

TEST_F(Uniforms, TextTakesOneMatrixFromEachSourceAndOnlyVectorsByTheCount) {
    AddFile("font", WriteFont({"f", 16, 16, {"page"}, {{'a', 0, 0, 0, 16, {}, 0, 0, 16, 16}}}));
    ASSERT_EQ(Resources().LoadLetter("font"), 0);
    auto* letter = static_cast<CKaNodeLetter*>(m_scene->CreateLayeredMesh(nullptr, kLetterNode));
    letter->SetFont("f");
    letter->SetString("a");
    Update();
    letter->matrices = {Translation(16), Translation(1), Translation(2), Translation(3)};
    letter->colors = {CKEVec4(1.0f), CKEVec4(2.0f)};
    // The vertex shader uses every matrix and the colours because a linker may drop an unused
    // uniform, which could then not be read back.
    LoadEffects(R"(shader = { -2064 = {
        attrib = { aPosition = cc_0 }
        uniform = {
            uToClip = { type = m4, src = cu_m0, n = 0 }
            uMatrices = { type = m4, src = cu_m1, n = 3 }
            uColors = { type = f4, src = cu_v0, n = 0.5 }
            uPage = { type = i1, src = cu_t1, n = -1 }
        }
        vs = [[
            attribute vec4 aPosition;
            uniform mat4 uToClip, uMatrices[3];
            uniform vec4 uColors[2];
            void main() {
                gl_Position = (uToClip + uMatrices[0] + uMatrices[1] + uMatrices[2]) * aPosition + uColors[1];
            }
        ]]
        fs = [[ uniform sampler2D uPage; void main() { gl_FragColor = texture2D(uPage, vec2(0.5)); } ]]
    } })");

    // The node is drawn directly, without a frame, so that the text's program is still the current
    // one for the checks below.
    ASSERT_EQ(Renderer().CallEffect(kEffectText)->DrawWords(letter, m_pass->FindPRT(kScreenTarget)), 0);
    // Translation(16) into clip space from the pixels of a canvas of 64 x 64, with y up from the top.
    const std::vector<float> toClip = {0.03125f, 0, 0, 0, 0, 0.03125f, 0, 0, 0, 0, 1, 0, -0.5f, 1, 0, 1};
    // Along x a pixel is 2 / 64 = 0.03125 wide in clip space, and 16 of them from the left edge at
    // -1 give -0.5.
    EXPECT_EQ(UniformValue("uToClip", 16), toClip);
    EXPECT_EQ(UniformValue("uMatrices[0]", 16), FloatsOf(Translation(1)));
    // Three were asked for and three more exist in the node, yet only the first is passed on.
    EXPECT_EQ(UniformValue("uMatrices[1]", 16), std::vector<float>(16));
    EXPECT_EQ(UniformValue("uMatrices[2]", 16), std::vector<float>(16));
    // The count of 0.5 amounts to no vector, although the node has two.
    EXPECT_EQ(UniformValue("uColors[1]", 4), std::vector<float>(4));
    EXPECT_EQ(SamplerUnit("uPage"), 1);
    EXPECT_EQ(m_log.Count("KE_EF:"), 0) << m_log.Text();
}

TEST_F(Uniforms, SourcesOfOtherDrawsSetNothing) {
    // GL starts the uniforms of a linked program at zero, so 0 here means that the draw left them
    // alone and still went through.
    Expect({
        {"vec4 u", "src = obj_specular, type = f4", "u", "0"},
        {"vec4 u", "src = pp_FogColor, type = f4", "u", "0"},
        {"vec4 u", "src = emt_0, type = f4", "u", "0"},
        {"vec4 u", "src = unheard_of, type = f4", "u", "0"},
    });
}

TEST_F(Uniforms, EachSamplerReadsItsUnitOfTheMaterial) {
    const Rgb colors[] = {kRed, kGreen, kBlue, {255, 0, 255}};
    for (int unit = 0; unit < kMaterialUnits; ++unit) Material().BindStaticTexture(unit, AddTexture(colors[unit]));
    for (int unit = 0; unit < kMaterialUnits; ++unit) {
        EXPECT_EQ(Draw({"texture2D(u, vec2(0.5))", "uniform sampler2D u;",
                        "u = { src = obj_txu" + std::to_string(unit) + " }"}),
                  colors[unit]);
    }
    // The loop's last effect is still loaded, so this draw samples the unit that has just lost its
    // texture.
    Material().BindStaticTexture(3, nullptr);
    EXPECT_EQ(Draw(), kWhite);
}

}  // namespace
