/*
 * Checks the layer between the engine and GL by recording GL calls with a spy and by reading GL
 * state back. One part covers the renderer: it skips requests that would change nothing, maps
 * blend modes to colours, manages mesh buffers, render targets and effects. The other covers the
 * pools that lend colour textures and depth buffers by size and format. The renderer remembers
 * what it last set, so the order of requests matters, and several tests let a frame or a first
 * request settle that state before they count calls.
 */
#include "engine/effect/effect.h"
#include "engine/render/buffer_pools.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using RendererState = RenderTest;
using Pools = RenderTest;

std::array<GLint, 4> Viewport() {
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    return viewport;
}

// The renderer compares a request with the state it remembers and calls GL only on a difference.
TEST_F(RendererState, OnlyTheFirstOfTwoEqualRequestsReachesGL) {
    const auto request = [this] {
        Renderer().SetCull(kCullOff);
        Renderer().SetDepthTest(false);
        Renderer().SetDepthWrite(false);
        Renderer().SetBlendMode(kBlendOff);
        Renderer().BindTexture2D(3, 77);
    };
    GlSpy spy;
    request();
    // Taking the calls also empties the record, so the check at the end sees the second round
    // alone. Blending sets its factors even when it is switched off.
    EXPECT_THAT(spy.TakeCalls(),
                ElementsAre(GlCall("glDisable", GL_CULL_FACE), GlCall("glDisable", GL_DEPTH_TEST),
                            GlCall("glDepthMask", GL_FALSE), GlCall("glDisable", GL_BLEND),
                            GlCall("glBlendFunc", GL_ONE, GL_ZERO), GlCall("glActiveTexture", GL_TEXTURE3),
                            GlCall("glBindTexture", GL_TEXTURE_2D, 77)));
    request();
    // These two values cause no GL call either and leave the remembered state alone.
    Renderer().SetBlendMode(4);
    Renderer().SetCull(3);
    EXPECT_THAT(spy.Calls(), IsEmpty());
}

// The lower colour is 100 in each channel and the upper one has alpha 128, about a half. For red
// this gives 200 / 2 + 100 / 2 = 150 with alpha, 200 * 100 / 255 = 78 with modulate and 200 / 2 +
// 100 = 200 with additive.
TEST_F(RendererState, EachBlendModeMixesAsNamed) {
    const struct {
        int mode;
        Rgb mixed;
    } cases[] = {
        {kBlendOff, {200, 100, 0}},
        {kBlendAlpha, {150, 100, 50}},
        {kBlendModulate, {78, 39, 0}},
        {kBlendAdditive, {200, 150, 100}},
    };
    AddMesh(SquareMesh(MeshColor({100, 100, 100})));
    auto* layered = static_cast<CKaNodeMesh*>(m_scene->CreateLayeredMesh(nullptr, kMeshNode));
    layered->BindMesh(LoadMesh(SquareMesh(MeshColor({200, 100, 0}, 128))));
    // As a layer the mesh is drawn after the opaque list in each of the modes, even with blending
    // off, so the colour below is already there.
    layered->SetTransKind(kLayerAfterOpaque);
    layered->SetTrans({0, 0, 1});
    for (const auto& c : cases) {
        layered->GetMaterial(0)->SetFilterMode(c.mode);
        DrawFrame();
        EXPECT_EQ(ColorAt(0, 0), c.mixed) << c.mode;
    }
}

// Unlike the other requests, clears are not compared with an earlier one: with no flags glClear is
// still called, with 0.
TEST_F(RendererState, AClearReachesGLEvenWithoutFlags) {
    const CKEVec4 color(0.25f, 0.5f, 0.75f, 1);
    GlSpy spy;
    Renderer().ClearBuffer(&color, 0);
    EXPECT_THAT(spy.TakeCalls(), ElementsAre(GlCall("glClearColor", 0.25, 0.5, 0.75, 1), GlCall("glClear", 0)));
    Renderer().ClearBuffer(&color, kClearDepth | kClearStencil);
    EXPECT_EQ(spy.Calls().back(), GlCall("glClear", GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT));
}

TEST_F(RendererState, AnUnchangedSurfaceKeepsItsViewport) {
    const siRect rect{1, 2, 3, 4};
    const GlSpy spy;
    // The size of the surface has not changed, so the rectangle is ignored and the call still
    // succeeds.
    EXPECT_EQ(Renderer().Resize(&rect), 0);
    EXPECT_THAT(spy.Calls(), IsEmpty());
}

TEST_F(RendererState, ASteadyFrameMakesNothingAndRepeatsNoState) {
    CKaMesh* mesh = LoadMesh(SquareMesh());
    for (int count = 0; count < 3; ++count) Root().CreateSon_Mesh()->BindMesh(mesh);
    // The first frame creates what is needed and fills the remembered state; the second one is
    // measured.
    DrawFrame();

    const int names = GlSpy::LiveObjects();
    const GlSpy spy;
    DrawFrame();
    EXPECT_EQ(GlSpy::LiveObjects(), names);
    EXPECT_EQ(spy.Count("glDrawElements"), 3);
    // The three nodes share one mesh and material, so after the first frame there is no program,
    // texture or blend change to pass on.
    EXPECT_EQ(spy.Count("glUseProgram") + spy.Count("glBindTexture") + spy.Count("glBlendFunc"), 0);
    EXPECT_EQ(spy.Count("glBindBuffer"), 4);  // vertices and indices, bound once and unbound once
}

TEST_F(RendererState, OnlyStaticGeometryLivesInBuffersAndTheyDieWithTheMesh) {
    MeshDesc desc = SquareMesh();
    desc.geometries[0].groups.push_back({0, {0, 1, 2}});
    desc.geometries.push_back(SquareGeometry());
    // Skin 0 makes this geometry a skinned one, whose vertices change with its bones. It must not
    // add to the buffers counted below.
    desc.geometries[1].skin = 0;
    // One list of influences for each of the square's four vertices, left empty as the mesh is not
    // drawn.
    desc.skins = {{1, {}, std::vector<std::vector<MeshInfluence>>(4)}};

    const int names = GlSpy::LiveObjects();
    const int id = LoadMesh(desc)->GetID();
    // The static geometry has two groups, so 1 vertex buffer + 2 index buffers = 3.
    EXPECT_EQ(GlSpy::LiveObjects(), names + 3);  // the vertices, and each group's indices
    Resources().RemoveMesh(nullptr, id);
    EXPECT_EQ(GlSpy::LiveObjects(), names);
    EXPECT_EQ(m_log.Count("KE_GR:Free Mesh "), 1);
}

TEST_F(RendererState, ATargetSetsTheViewport) {
    const Ref<CKaTexture> color = TextureOf(FlatImage(16, 8, kRed));
    CKaTexture* depth = Resources().FindTexture(nullptr, Resources().LoadTextureMem(nullptr, 16, 8, kFormatDepth, 0));
    // In a viewport these values come out as x 1, y 3, width 2 and height 4; the second and third
    // change places.
    const siRect rect{1, 2, 3, 4};
    // The rectangle counts with a colour texture or with the screen. With depth alone it is
    // ignored and the whole 16 by 8 texture is used, and with nothing given the viewport covers
    // the surface.
    const struct {
        CKaTexture *color, *depth;
        const siRect* rect;
        std::array<GLint, 4> viewport;
    } cases[] = {
        {color.Get(), nullptr, nullptr, {0, 0, 16, 8}},
        {color.Get(), depth, &rect, {1, 3, 2, 4}},
        {nullptr, depth, &rect, {0, 0, 16, 8}},
        {nullptr, nullptr, &rect, {1, 3, 2, 4}},
        {nullptr, nullptr, nullptr, {0, 0, kSide, kSide}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        EXPECT_EQ(Renderer().SetRenderTarget(c.color, c.depth, 0, c.rect), 0);
        EXPECT_EQ(Viewport(), c.viewport);
        // A framebuffer object is bound if there is a texture to draw into; otherwise the binding
        // goes back to 0, the screen.
        EXPECT_EQ(Integer(GL_FRAMEBUFFER_BINDING) != 0, c.color || c.depth);
    }
}

TEST_F(RendererState, ATargetHasADepthBufferOnlyOnRequest) {
    const Ref<CKaTexture> color = TextureOf(FlatImage(8, 8, kRed));
    Renderer().SetRenderTarget(color.Get(), nullptr, CKaGLRender::kTargetPooledDepth, nullptr);
    EXPECT_GE(Integer(GL_DEPTH_BITS), 16);
    // The same colour texture is set again without the flag, so the depth buffer of the call
    // before must be detached and not carried over.
    Renderer().SetRenderTarget(color.Get(), nullptr, 0, nullptr);
    EXPECT_EQ(Integer(GL_DEPTH_BITS), 0);
    Renderer().RetrieveRenderTarget();
    EXPECT_EQ(Integer(GL_FRAMEBUFFER_BINDING), 0);
}

TEST_F(RendererState, AnEffectReplacesTheOneWithItsId) {
    const Ref<CKaEffect2> first = MakeRef<CKaEffect2>(), second = MakeRef<CKaEffect2>();
    EXPECT_EQ(Renderer().CallEffect(7), nullptr);
    for (const Ref<CKaEffect2>& effect : {first, second}) {
        effect->SetID(7);
        Renderer().AppendEffect2(effect);
    }
    EXPECT_EQ(Renderer().AppendEffect2(nullptr), 0);
    EXPECT_EQ(Renderer().CallEffect(7), second.Get());
    // One reference is left, the test's own, so the renderer has let go of the effect it replaced.
    EXPECT_EQ(first->GetRefCount(), 1);
}

// The caller borrows textures and hands them back through RetrieveTxus. A later request is served
// first from those returned, and new ones are made for the rest.
TEST_F(Pools, LendWhatHasComeBackBeforeMakingMore) {
    CKaColorBuffer& pool = *Resources().GetColorBuffer(8, 4, kFormatRGB565);
    CKaTexture *first[2], *second[2];
    pool.GetTxus(2, first);
    EXPECT_NE(first[0], first[1]);
    EXPECT_EQ(std::tuple(first[0]->GetWidth(), first[0]->GetHeight(), first[0]->GetFormat()), std::tuple(8, 4, 4));
    EXPECT_EQ(ParameterOf(*first[0], GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(ParameterOf(*first[0], GL_TEXTURE_MIN_FILTER), GL_LINEAR);

    // One texture is returned twice, next to a null and a texture that the pool did not lend. Just
    // one of the four may count as returned.
    CKaTexture* returned[] = {first[1], first[1], nullptr, Resources().FindTexture("noiseImage", 0)};
    pool.RetrieveTxus(4, returned);
    const GlSpy spy;
    // The first texture is the returned one and the second is newly made, hence a single
    // glGenTextures. Had the double return counted twice, both places would hold the same texture.
    pool.GetTxus(2, second);
    EXPECT_EQ(second[0], first[1]);
    EXPECT_THAT(second[1], testing::Not(testing::AnyOf(first[0], first[1], nullptr)));
    EXPECT_EQ(spy.Count("glGenTextures"), 1);
}

TEST_F(Pools, LendNullForATextureThatCannotBeMade) {
    // Starts as a valid pointer, so a null afterwards shows that GetTxus wrote to it and did not
    // simply leave it alone.
    CKaTexture* texture = Resources().FindTexture("noiseImage", 0);
    Resources().GetColorBuffer(8, 8, kFormatNone)->GetTxus(1, &texture);
    EXPECT_EQ(texture, nullptr);
}

TEST_F(Pools, AreSharedBySizeAndFormat) {
    const GlSpy spy;
    const CKaDepthBuffer* depth = Resources().GetDepthBuffer(8, 4);
    EXPECT_EQ(Resources().GetDepthBuffer(8, 4), depth);
    EXPECT_NE(Resources().GetDepthBuffer(4, 8), depth);
    // Three requests for two different sizes make two renderbuffers. Width and height are not
    // interchangeable, so 8 by 4 and 4 by 8 are separate.
    EXPECT_EQ(spy.Count("glGenRenderbuffers"), 2);

    const CKaColorBuffer* color = Resources().GetColorBuffer(8, 4, kFormatRGB565);
    EXPECT_EQ(Resources().GetColorBuffer(8, 4, kFormatRGB565), color);
    EXPECT_NE(Resources().GetColorBuffer(4, 8, kFormatRGB565), color);
    // Same size but another format, so this must be a pool of its own.
    EXPECT_NE(Resources().GetColorBuffer(8, 4, kFormatRGB888), color);
}

}  // namespace
