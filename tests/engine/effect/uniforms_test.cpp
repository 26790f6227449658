#include "engine/scene/light_node.h"
#include "tests/engine/effect/effect_fixture.h"

namespace {

/// What a shader must find in its uniform `u`.
struct Probe {
    const char* declaration;  // in GLSL
    const char* binding;      // in the description
    const char* value;        // an expression of `u`
    const char* expected;     // the components of the same
};

class Uniforms : public EffectTest {
protected:
    /// The shader itself compares, and answers in green or red.
    Rgb Answer(const Probe& probe) {
        using namespace std::string_literals;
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

CKEMatrix Translation(float x) { return KEMatrixFromAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {x, 0, 0}); }

TEST_F(Uniforms, Matrices) {
    m_camera->SetOrtho(kViewSide, kViewSide, 1, 101);
    m_square->SetScale(2);
    m_square->SetTrans({1, 2, 0});
    Expect({
        {"mat4 u", "src = obj_w", "u * vec4(1)", "3, 4, 2, 1"},
        {"mat4 u", "src = obj_v", "u * vec4(1)", "1, 1, -9, 1"},
        {"mat4 u", "src = obj_p", "u * vec4(1)", "0.25, 0.25, -0.02, 1"},
        {"mat4 u", "src = obj_wv", "u * vec4(1)", "3, 4, -8, 1"},
        {"mat4 u", "src = obj_vp", "u * vec4(1)", "0.25, 0.25, 0.08, 1"},
        {"mat4 u", "src = obj_wvp, type = f4", "u * vec4(1)", "0.75, 1, 0.07, 1"},
    });
    EXPECT_EQ(Answer({"mat4 u", "src = obj_w", "u * vec4(1)", "3, 4, 2.01, 1"}), kRed);
}

TEST_F(Uniforms, DiffuseIsTheMaterialsTimesTheNodes) {
    Material().SetDiffuse({1, 0.5f, 0.25f, 1});
    Root().SetDiffuse({0.5f, 0.5f, 1, 1});
    Expect({{"vec4 u", "src = obj_diffuse", "u", "0.5, 0.25, 0.25, 1"}});
}

TEST_F(Uniforms, LightsAreInViewSpaceStrongestFirst) {
    m_camera->LookAt({10, 0, 0}, {0, 0, 0}, {0, 1, 0});
    m_square->SetRotateEuler({0, kPi / 2, 0});
    AddLight(kLightPoint, {4, 3, 0}, {0, 1, 0.5f, 1})->SetRadatten(2, 0.5f, 0.25f);
    AddLight(kLightDirectional, {3, 0, 4}, {1, 0.5f, 0, 1})->SetRadatten(0.75f, 9, 9);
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
    const TestEffect lit = {
        "uColor * dot((uWorldView * vec4(aNormal, 0)).xyz, uLight.xyz)",
        "attribute vec3 aNormal; uniform mat4 uWorldView; uniform vec4 uLight, uColor;",
        "uWorldView = { src = obj_wv }, uLight = { src = obj_lightpos }, uColor = { src = obj_lightclr }",
        "aNormal = nml",
    };
    EXPECT_EQ(Draw(lit), (Rgb{255, 128, 0}));
    m_square->SetRotateEuler({0, kPi / 3, 0});
    EXPECT_EQ(Draw(), (Rgb{128, 64, 0}));
}

TEST_F(Uniforms, SceneParametersAreReadAsTheirBindingsType) {
    m_scene->GetParams().SetParamI("Ints", 4, 1, -2, 3, 4);
    m_scene->GetParams().SetParamF("Floats", 4, 0.5, 1.5, 2.5, 3.5);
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
    EXPECT_EQ(Draw({"vec4(0, 0, 1, 1) + u", "uniform vec4 u;", "u = { src = sc_Late, type = f4 }"}), kBlue);
    m_scene->GetParams().SetParamF("Late", 3, 1.0, 1.0, 0.0);
    EXPECT_EQ(Draw(), kWhite);
    m_scene->GetParams().SetParamF("Late", 3, 1.0, 0.0, -1.0);
    EXPECT_EQ(Draw(), kRed);
}

TEST_F(Uniforms, NodesAndMaterialsServeTheirOwnArrays) {
    for (int index = 0; index < 3; ++index) {
        m_square->customVectors.emplace_back(10.0f + index);
        m_square->customMatrices.push_back(Translation(20.0f + index));
        Material().SetUniVector(index, CKEVec4(30.0f + index));
        Material().SetUniMatrix(index, Translation(40.0f + index));
    }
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

    EXPECT_EQ(
        Draw({"vec4(0, 0, 1, 1) + (a + b + (c + d) * vec4(1, 1, 0, 0)) / 3.0", "uniform vec4 a, b; uniform mat4 c, d;",
              "a = { src = cu_v0 }, b = { src = mu_v0 }, c = { src = cu_m0 }, d = { src = mu_m0 }"}),
        kWhite);
    EXPECT_EQ(ColorAt(3, 0), kBlue);
}

TEST_F(Uniforms, NoCountReadsBeyondWhatExists) {
    m_square->customVectors = {CKEVec4(7.0f)};
    Material().SetUniVector(0, CKEVec4(7.0f));
    Material().SetUniMatrix(0, cIdenMtx);
    Expect({
        {"vec4 u[100]", "src = obj_lightpos, n = 100", "u[4] + u[99]", "0"},
        {"vec4 u[100]", "src = cu_v0, n = 100", "u[0] + u[1] + u[99]", "0"},
        {"vec4 u[100]", "src = mu_v0, n = 70000", "u[0] + u[1] + u[99]", "7"},
        {"mat4 u[20]", "src = cu_m15, n = 20", "(u[16] + u[19]) * vec4(1)", "0"},
        {"mat4 u[20]", "src = mu_m0, n = 20", "(u[0] + u[1] + u[19]) * vec4(1)", "1"},
        {"vec4 u[2]", "src = mu_v0, n = -1", "u[0] + u[1]", "0"},
    });
}

TEST_F(Uniforms, SourcesOfOtherDrawsSetNothing) {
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
    Material().BindStaticTexture(3, nullptr);
    EXPECT_EQ(Draw(), kWhite);
}

}  // namespace
