/*
 * Draws meshes whose channels, indices and render state belong to their node, and whose effect
 * picks matrices, vectors and textures from that node by index. The fixture prepares a node that
 * draws correctly; a test changes one part of it and looks at pixels or at the GL calls. DrawFrame
 * shows the node among the rest of the scene, while DrawNSMAlone issues it by itself on top of
 * what is there. The quads at the end come from the resources and are drawn in that second way.
 */
#include <algorithm>

#include "engine/scene/simple_mesh_node.h"
#include "tests/engine/effect/effect_fixture.h"
#include "tests/support/gl_spy.h"

namespace {

// Must match the id in the text below and differ from kEffect.
constexpr int kSimpleEffect = 6;

// The sources end in 1, so the second matrix, vector and texture of the node are used. uTints asks
// for 50 vectors where the node has two; uTints[49] has to stay zero or the sum would change the
// colour.
constexpr char kSimpleEffectText[] = R"(shader = { 6 = {
    attrib = { aCorner = pos, aShade = nml }
    uniform = {
        uPlace = { type = m4, src = cu_m1 }
        uTints = { type = f4, src = cu_v1, n = 50 }
        uTexture = { type = i1, src = cu_t1 }
    }
    vs = [[
        attribute vec4 aCorner;
        attribute float aShade;
        uniform mat4 uPlace;
        uniform vec4 uTints[50];
        varying lowp vec4 vColor;
        void main() {
            gl_Position = uPlace * aCorner;
            gl_PointSize = 4.0;
            vColor = (uTints[0] + uTints[49]) * vec4(vec3(aShade), 1);
        }
    ]]
    fs = [[
        uniform sampler2D uTexture;
        varying lowp vec4 vColor;
        void main() { gl_FragColor = vColor * texture2D(uTexture, vec2(0.5)); }
    ]]
} })";

/// A white simple mesh over the right half of the screen, drawn after a red square in the middle.
class SimpleMesh : public EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        // Effect 0 lets the square show its plain red diffuse.
        Material().SetEffect(0);
        Material().SetDiffuse({1, 0, 0, 1});
        LoadEffects(kSimpleEffectText);

        m_node = static_cast<CKaNodeSimpleMesh*>(m_scene->CreateLayeredMesh(nullptr, kSimpleMeshNode));
        m_node->SetTransKind(kLayerAfterOpaque);
        // The second matrix goes straight to clip space: x from -1..1 becomes 0.5 * x + 0.5, or
        // 0..1, the right half. Its depth of 0.9 puts the mesh behind the square once depth is
        // tested. The identity in front would cover the whole screen if the wrong index were read.
        m_node->matrices = {cIdenMtx, KEMatrixFromAxes({0.5f, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5f, 0, 0.9f})};
        m_node->vectors = {CKEVec4(0.0f), CKEVec4(1.0f)};
        m_node->textureIDs = {0, 0};
        Mesh().effect = kSimpleEffect;
        Mesh().channels = {{{-1, -1, 1, -1, 1, 1, -1, 1}, 2}, {{1, 1, 1, 1}, 1}};
        // Both triangles run counterclockwise, on which the culling test relies.
        Mesh().indices = {0, 1, 2, 0, 2, 3};
    }

    CKaSimpleMesh& Mesh() { return m_node->GetSimpleMesh(); }

    CKaNodeSimpleMesh* m_node = nullptr;
};

using PublicQuads = EffectTest;

TEST_F(SimpleMesh, IsDrawnFromItsChannelsAndItsNodesValuesAfterAMeshInBuffers) {
    Mesh().channels[1].values.assign(4, 0.5f);
    m_node->vectors[1] = {1, 1, 0, 1};
    m_node->textureIDs = {AddTexture(kRed)->GetID(), AddTexture({0, 255, 255})->GetID()};
    DrawFrame();
    // Shade times tint times texture: red 0.5 * 1 * 0, green 0.5 * 1 * 1 = 128, blue 0.5 * 0 * 1.
    EXPECT_EQ(ColorAt(3, 3), (Rgb{0, 128, 0}));
    EXPECT_EQ(ColorAt(-3, 3), kBlack);
    EXPECT_EQ(ColorAt(-0.5f, 0), kRed);

    // An id without a texture reads as white, so the tint's red comes through as well.
    m_node->textureIDs[1] = 999;
    DrawFrame();
    EXPECT_EQ(ColorAt(3, 3), (Rgb{128, 128, 0}));
}

TEST_F(SimpleMesh, SetsItsOwnState) {
    const auto overSquare = [this] {
        DrawFrame();
        // This point lies on both the square and the mesh, so the colour tells which of them won.
        return ColorAt(0.5f, 0);
    };
    EXPECT_EQ(overSquare(), kWhite);
    Mesh().SetDepthTest(true);
    EXPECT_EQ(overSquare(), kRed);
    Mesh().SetDepthTest(false);
    Mesh().SetCull(kCullKeepClockwise);
    EXPECT_EQ(overSquare(), kRed);
    Mesh().SetCull(kCullKeepCounterClockwise);
    Mesh().SetBlendMode(kBlendAlpha);
    m_node->vectors[1].w = 0.5f;
    // Half white over red: red 0.5 + 0.5 = 1, green and blue 0.5 + 0 = 128.
    EXPECT_EQ(overSquare(), (Rgb{255, 128, 128}));
}

TEST_F(SimpleMesh, IsMadeOfThePrimitivesThatItNames) {
    // The position in this list is the value of `primitive`, so 4 and 5 both mean points.
    const GLenum modes[] = {GL_TRIANGLES, GL_TRIANGLE_FAN, GL_TRIANGLE_STRIP, GL_LINES, GL_POINTS, GL_POINTS};
    const GlSpy spy;
    // The loop needs a reference, because the index is worked out from the element's address in
    // the array.
    for (const GLenum& mode : modes) {
        Mesh().primitive = static_cast<int>(&mode - modes);
        m_pass->DrawNSMAlone(m_node);
        const auto isDraw = [](const GlCall& call) { return call.name == "glDrawElements"; };
        // The spy gathers the calls of all rounds, so the search runs backwards to the latest
        // draw.
        EXPECT_EQ(*std::find_if(spy.Calls().rbegin(), spy.Calls().rend(), isDraw),
                  GlCall("glDrawElements", mode, 6, GL_UNSIGNED_SHORT));
    }
}

TEST_F(SimpleMesh, LeavesNoArrayPointingAtItsChannels) {
    m_pass->DrawNSMAlone(m_node);
    // The effect has two attributes. An array left enabled would let a later draw read channel
    // values that have since changed or gone.
    for (const GLuint slot : {0, 1}) {
        GLint enabled = GL_TRUE;
        glGetVertexAttribiv(slot, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        EXPECT_FALSE(enabled) << slot;
    }
}

TEST_F(SimpleMesh, DrawsNothingWithoutGeometryValuesOrEffect) {
    // The steps add up, as nothing is restored between them.
    m_node->matrices.clear();
    m_node->vectors.clear();
    EXPECT_EQ(Draw(), kRed);
    Mesh().Reset();
    EXPECT_EQ(Draw(), kRed);
    Mesh().effect = 99;
    EXPECT_EQ(Draw(), kRed);
}

TEST_F(PublicQuads, TheNoiseQuadBlacksOutItsShareOfThePixels) {
    m_scene->GetParams().SetParamF("ClearColor", 3, 1.0, 1.0, 1.0);
    CKaNodeSimpleMesh* quad = Resources().GetPublicNodeMesh(kPublicNoiseQuad);
    for (const float share : {1.0f, 0.25f, 1.0f / 256, 0.0f}) {
        quad->vectors[1].x = share;
        // The frame clears the screen to white first; the quad then adds its black pixels to it.
        DrawFrame();
        m_pass->DrawNSMAlone(quad);
        const std::vector<Rgb> screen = Screen();
        // The count is exact, not an average: a share of 0.25 must black out a quarter of the
        // pixels.
        EXPECT_EQ(std::count(screen.begin(), screen.end(), kBlack), share * kSide * kSide);
    }
}

TEST_F(PublicQuads, TheTextureQuadShowsItsTextureAtItsScale) {
    CKaNodeSimpleMesh* quad = Resources().GetPublicNodeMesh(kPublicTextureQuad);
    quad->textureIDs = {AddTexture(kGreen)->GetID()};
    // The view reaches from -4 to 4, so half the height ends at y = 2, between the two points
    // checked, while the width stays full.
    quad->vectors[0].y = 0.5f;
    DrawFrame();
    m_pass->DrawNSMAlone(quad);
    EXPECT_EQ(ColorAt(3.9f, 1.9f), kGreen);
    EXPECT_EQ(ColorAt(3.9f, 2.1f), kBlack);
}

}  // namespace
