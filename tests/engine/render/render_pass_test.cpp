/*
 * Builds small scenes of coloured squares, draws them through the render pass and reads single
 * pixels to tell what was drawn over what. The expected colours follow from the order of opaque
 * and blended lists, the layers around them, culling and depth state. The camera stands at z = 10
 * and looks towards smaller z, so of two meshes the one with the larger z is nearer, until a test
 * calls LookFromBehind. Pass, scene and camera come from the fixture, and a test changes them
 * before it calls DrawFrame or CountFrame.
 */
#include "tests/engine/render/render_fixture.h"

namespace {

using testing::ElementsAre;

// An alpha of 128 out of 255 lets about half of what lies behind show through, and puts the mesh
// among the blended ones.
MeshDesc Glass(const Rgb& color) { return SquareMesh(MeshColor(color, 128)); }

/// Half of `front` over half of `back` over black, for two primary colours.
constexpr Rgb Over(const Rgb& front, const Rgb& back) {
    // The back layer has already been halved against black and is halved again by the front one,
    // hence a quarter. Red over blue gives 255 / 2 = 127 red and 255 / 4 = 63 blue.
    return {front.r / 2 + back.r / 4, front.g / 2 + back.g / 4, front.b / 2 + back.b / 4};
}

class RenderPass : public RenderTest {
protected:
    // The mask covers the layer flags as a whole, so `flags` replaces whatever the node had.
    // Without kLayerDepthTest in it the node ignores depth, and without kLayerNoDepthWrite it
    // writes depth.
    CKaNodeMesh* AddLayered(const MeshDesc& mesh, _eTransKinds layer, int flags, const CKEVec3& position = {0, 0, 0}) {
        auto* node = static_cast<CKaNodeMesh*>(m_scene->CreateLayeredMesh(nullptr, kMeshNode));
        node->BindMesh(LoadMesh(mesh));
        node->SetTransKind(layer);
        node->SetLayerFlag(kLayerAllFlags, flags);
        node->SetTrans(position);
        return node;
    }

    // Seen from z = -10, near and far change places, so one scene can check both drawing orders.
    void LookFromBehind() { m_camera->LookAt({0, 0, -10}, {0, 0, 0}, {0, 1, 0}); }

    /// Draws a frame, and gives its indices drawn, groups drawn and nodes culled.
    std::array<unsigned, 3> CountFrame() {
        // The counters add up until they are reset, so this has to come before the frame for the
        // result to describe that frame alone.
        m_pass->InitCounters();
        DrawFrame();
        sStatistics counts;
        m_pass->GetCounters(&counts);
        return {counts.indices, counts.drawnGroups, counts.culledNodes};
    }
};

TEST_F(RenderPass, NeedsACameraOfAScene) {
    const auto loose = MakeRef<CKaNodeCamera>();
    for (CKaNodeCamera* camera : {loose.Get(), static_cast<CKaNodeCamera*>(nullptr)}) {
        // A usable camera is bound first, so the -1 below shows that the unusable one replaced it
        // and that the pass did not go on with the old one.
        m_pass->BindCamera(m_camera);
        m_pass->BindCamera(camera);
        EXPECT_EQ(m_pass->RenderDirect(), -1);
        EXPECT_EQ(m_pass->Render(), -1);
    }
    // No reference to the scene is left behind by the camera that was bound in between.
    EXPECT_EQ(m_scene->GetRefCount(), 1);
}

TEST_F(RenderPass, ClearsAsTheScenesParametersSay) {
    // Drawing nothing but the clear makes the pixel tell which colour was last cleared to.
    const auto clearTo = [this](int mode, const CKEVec4& color) {
        m_scene->GetParams().SetParamI("ClearMode", 1, mode);
        m_scene->GetParams().SetParamV4("ClearColor", &color);
        DrawFrame();
        return ColorAt(0, 0);
    };
    EXPECT_EQ(clearTo(3, {0, 1, 0, 1}), kGreen);
    // Neither 0 nor the depth flag alone clears colour, so the green of the first call stays
    // although blue is now asked for.
    EXPECT_EQ(clearTo(0, {0, 0, 1, 1}), kGreen);
    EXPECT_EQ(clearTo(kClearDepth, {0, 0, 1, 1}), kGreen);

    m_pass->SetTargetTxu(TextureOf(FlatImage(2, 2, kBlack)).Get());
    // With a target texture set, the clear gives magenta and not the blue of the parameters.
    EXPECT_EQ(clearTo(3, {0, 0, 1, 1}), (Rgb{255, 0, 255}));
}

// The meshes are added in an order that would give a wrong picture. Green at z = 2 has to hide
// blue at 0 and the white glass at 1, and the red glass at 3 then blends over green: 255 * 128 /
// 255 = 128 red, and the remaining 127 green.
TEST_F(RenderPass, DrawsOpaqueMeshesFirstAndByDepth) {
    AddMesh(Glass(kRed), {0, 0, 3});
    AddMesh(Glass(kWhite), {0, 0, 1});
    AddMesh(SquareMesh(MeshColor(kGreen)), {0, 0, 2});
    AddMesh(SquareMesh(MeshColor(kBlue)), {0, 0, 0});
    DrawFrame();
    EXPECT_EQ(ColorAt(0, 0), (Rgb{128, 127, 0}));
}

// Red at z = 1 is the nearer one from the front and blue at z = -1 from behind, so the order must
// be worked out anew for the camera and not taken from the order of adding.
TEST_F(RenderPass, DrawsBlendedMeshesFarToNear) {
    AddMesh(Glass(kRed), {0, 0, 1});
    AddMesh(Glass(kBlue), {0, 0, -1});
    DrawFrame();
    EXPECT_EQ(ColorAt(0, 0), Over(kRed, kBlue));
    LookFromBehind();
    DrawFrame();
    EXPECT_EQ(ColorAt(0, 0), Over(kBlue, kRed));
}

// Both parts belong to one node, so sorting nodes cannot order them. The split at z = 0 does it,
// by the side on which the camera stands.
TEST_F(RenderPass, DrawsTheBlendedPartsOfAMeshInBspOrder) {
    MeshDesc mesh = Glass(kRed);
    mesh.materials.push_back(Glass(kBlue).materials[0]);
    mesh.geometries.push_back(SquareGeometry());
    mesh.geometries[1].groups[0].material = 1;
    mesh.nodes[1].translation = {0, 0, 1};
    mesh.nodes.emplace_back().geometry = 1;
    mesh.nodes[2].translation = {0, 0, -1};
    // The first child is the leaf of mesh node 2, the blue part at z = -1, and the second that of
    // node 1, the red part at z = 1. A camera on the positive side needs the first child drawn
    // first.
    mesh.bspNodes = {{kBspSplitZ, 0, 0, {1, 2}}, {kBspLeaf, 2}, {kBspLeaf, 1}};
    CKaNodeMesh* node = AddMesh(mesh);

    DrawFrame();
    EXPECT_EQ(ColorAt(0, 0), Over(kRed, kBlue));
    LookFromBehind();
    DrawFrame();
    EXPECT_EQ(ColorAt(0, 0), Over(kBlue, kRed));
    // Half a turn of the node brings red to the side of the camera, which still stands behind. The
    // order must therefore come from the camera's place in the mesh's own space, not in the world.
    node->SetRotateEuler({0, kPi, 0});
    DrawFrame();
    EXPECT_EQ(ColorAt(0, 0), Over(kRed, kBlue));
}

TEST_F(RenderPass, DrawsTheFarSideOfABlendedGroupFirst) {
    // One group of two squares: the near one faces the camera and comes first in the indices.
    MeshDesc shell = SquareMesh(MeshColor(kWhite, 128));
    GeometryDesc& geometry = shell.geometries[0];
    for (const skevec3& corner : SquareGeometry().positions) geometry.positions.push_back({corner.x, corner.y, -1});
    geometry.normals.clear();
    // The first four corners, the near square, take the red texel of the 2 by 1 texture, and the
    // four at z = -1 take the blue one.
    geometry.uv0.assign(4, {0.25f, 0});
    geometry.uv0.resize(8, {0.75f, 0});
    // The second square is wound the other way round, so it faces away from the camera. This is
    // what lets the two sides be told apart.
    geometry.groups[0].indices = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6};
    AddMesh(shell)->GetMaterial(0)->BindStaticTexture(0, TextureOf(RgbImage(2, 1, {kRed, kBlue})).Get());

    // The group's 12 indices are drawn twice, once for the side facing away and once for the near
    // side, which makes 24, while the group counts once.
    EXPECT_THAT(CountFrame(), ElementsAre(24, 1, 0));
    EXPECT_EQ(ColorAt(0, 0), Over(kRed, kBlue));
}

TEST_F(RenderPass, AOneSidedGroupIsNotSeenFromBehindButItsNeighbourIs) {
    // Opaque and blended groups are drawn in different ways, and culling has to work in both.
    for (const uint32_t alpha : {255, 128}) {
        MeshDesc mesh = SquareMesh(MeshColor(kRed, alpha), 2);
        mesh.materials.push_back(mesh.materials[0]);
        mesh.materials[0].flags = kMaterialOneSided;
        // The triangles share the diagonal. The pixel at (0, -1) lies in the one-sided first
        // triangle and the one at (0, 1) in the second, and as x is 0 both stay in theirs when the
        // node turns about y.
        mesh.geometries[0].groups = {{0, {0, 1, 2}}, {1, {0, 2, 3}}};
        CKaNodeMesh* node = AddMesh(mesh);
        const Rgb seen{static_cast<int>(alpha), 0, 0};

        DrawFrame();
        EXPECT_THAT((std::array{ColorAt(0, -1), ColorAt(0, 1)}), ElementsAre(seen, seen));
        node->SetRotateEuler({0, kPi, 0});
        DrawFrame();
        EXPECT_THAT((std::array{ColorAt(0, -1), ColorAt(0, 1)}), ElementsAre(kBlack, seen));
        // Left in the scene, this square would show behind the one of the next round.
        Root().RemoveSonNode(node);
    }
}

TEST_F(RenderPass, AFadingNodeBlendsItsMaterialsAndDropsGroupsWithoutOne) {
    MeshDesc mesh = SquareMesh(MeshColor(kRed), 2);
    // The second group has the material index -1, so it has no material that could be made to
    // blend.
    mesh.geometries[0].groups = {{0, {0, 1, 2}}, {-1, {0, 2, 3}}};
    CKaNodeMesh* node = AddMesh(mesh);

    // At 0.96 the node is still drawn as solid. At 0.95 it blends, which gives 255 * 0.95 = 242
    // over black, and the group without a material vanishes instead of staying white.
    const struct {
        float alpha;
        Rgb withMaterial, without;
    } cases[] = {
        {1, kRed, kWhite},
        {0.96f, kRed, kWhite},
        {0.95f, {242, 0, 0}, kBlack},
        {0.5f, {128, 0, 0}, kBlack},
    };
    for (const auto& c : cases) {
        node->SetDiffuse({1, 1, 1, c.alpha});
        DrawFrame();
        EXPECT_EQ(ColorAt(0, -1), c.withMaterial) << c.alpha;
        EXPECT_EQ(ColorAt(0, 1), c.without) << c.alpha;
    }
}

TEST_F(RenderPass, DrawsTheLayersAroundTheTwoLists) {
    // Each is nearer than those before it and lies half over the last, so that only the order decides what shows.
    const auto place = [](int step) { return CKEVec3(step - 3.0f, 0, static_cast<float>(step)); };
    const auto shade = [](int step) { return Rgb{40 * step + 40, 0, 0}; };
    const auto square = [&](int step, int16_t blendMode = kBlendOff) {
        MeshDesc mesh = SquareMesh(MeshColor(shade(step)));
        mesh.materials[0].blendMode = blendMode;
        return mesh;
    };
    // Steps are added from last to first, so the order of adding cannot produce the expected
    // picture by chance.
    AddLayered(square(5), kLayerAfterBlended, kLayerNoDepthWrite, place(5));
    // The colour has full alpha; it is the blend mode that moves this mesh to the blended list.
    AddMesh(square(4, kBlendAlpha), place(4));
    AddLayered(square(3), kLayerBeforeBlended, kLayerNoDepthWrite, place(3));
    AddLayered(square(2), kLayerAfterOpaque, kLayerNoDepthWrite, place(2));
    AddMesh(square(1), place(1));
    AddLayered(square(0), kLayerBeforeOpaque, kLayerNoDepthWrite, place(0));
    // Nodes of these two kinds are not drawn, so their place at (0, 3) has to stay black.
    for (const _eTransKinds never : {kLayerFirst, kLayerLast}) AddLayered(SquareMesh(), never, 0, {0, 3, 0});

    DrawFrame();
    for (int step = 0; step <= 5; ++step) EXPECT_EQ(ColorAt(step - 3.5f, 0), shade(step)) << step;
    EXPECT_EQ(ColorAt(0, 3), kBlack);
}

TEST_F(RenderPass, ALayeredNodeHasItsOwnDepthState) {
    AddMesh(SquareMesh(MeshColor(kGreen)));
    CKaNodeMesh* layered = AddLayered(SquareMesh(MeshColor(kRed)), kLayerFirst, 0);

    // In the first two cases red lies in front but is drawn first, so it survives only if it wrote
    // depth. In the last two it lies behind green and is drawn later, so it shows only if it does
    // not test depth.
    const struct {
        _eTransKinds layer;
        int flags;
        float z;
        Rgb seen;
    } cases[] = {
        {kLayerBeforeOpaque, kLayerDepthTest, 1, kRed},
        {kLayerBeforeOpaque, kLayerDepthTest | kLayerNoDepthWrite, 1, kGreen},
        {kLayerAfterOpaque, kLayerDepthTest, -1, kGreen},
        {kLayerAfterOpaque, 0, -1, kRed},
    };
    for (const auto& c : cases) {
        layered->SetTransKind(c.layer);
        layered->SetLayerFlag(kLayerAllFlags, c.flags);
        layered->SetTrans({0, 0, c.z});
        DrawFrame();
        EXPECT_EQ(ColorAt(0, 0), c.seen) << &c - cases;
    }
}

// The first layer leaves depth writing on and testing off, and the blended list has to undo both.
// At x = -2 the glass lies behind green and must fail the test. At x = 2 the blue layer lies
// behind the glass and shows only if the glass wrote no depth.
TEST_F(RenderPass, TheBlendedListTestsButDoesNotWriteDepthAfterALayer) {
    AddLayered(SquareMesh(), kLayerBeforeBlended, 0, {0, 3, 0});  // writes without testing
    AddMesh(SquareMesh(MeshColor(kGreen)), {-2, 0, 0});
    AddMesh(Glass(kRed), {-2, 0, -1});
    AddMesh(Glass(kRed), {2, 0, 0});
    AddLayered(SquareMesh(MeshColor(kBlue)), kLayerAfterBlended, kLayerDepthTest, {2, 0, -1});
    DrawFrame();
    EXPECT_EQ(ColorAt(-2, 0), kGreen);
    EXPECT_EQ(ColorAt(2, 0), kBlue);
}

TEST_F(RenderPass, CullsOnlyWhatIsOutOfSight) {
    CKaNodeMesh* node = AddMesh(SquareMesh(MeshColor(kRed)));
    // The view reaches 4 from the middle and the square 1, so at 6 its nearest edge is at 5. The
    // last two places lie behind the camera and beyond its far plane.
    for (const CKEVec3& outside : {CKEVec3(6, 0, 0), {-6, 0, 0}, {0, 6, 0}, {0, -6, 0}, {0, 0, 11}, {0, 0, -95}}) {
        node->SetTrans(outside);
        EXPECT_THAT(CountFrame(), ElementsAre(0, 0, 1)) << outside.x << ' ' << outside.y << ' ' << outside.z;
    }

    // The square now covers x from 3.5 to 5.5 and the view ends at 4, so a strip of it must be
    // drawn.
    node->SetTrans({4.5f, 0, 0});
    EXPECT_THAT(CountFrame(), ElementsAre(6, 1, 0));
    EXPECT_EQ(ColorAt(3.75f, 0), kRed);

    // It reaches from -15.5 to 24.5 in x, so a test that looked for corners inside the view would
    // wrongly drop it.
    node->SetScale(20);  // no corner is in sight
    DrawFrame();
    EXPECT_EQ(ColorAt(0, 0), kRed);
}

// The node puts the mesh at x = 10, out of sight, and the translation of the billboard brings it
// back to 10 - 10 = 0, in the middle of the view.
TEST_F(RenderPass, NeverCullsABillboard) {
    MeshDesc mesh = SquareMesh(MeshColor(kRed));
    mesh.nodes[1].billboard = 1;
    mesh.nodes[1].translation = {-10, 0, 0};  // its box does not know of this
    AddMesh(mesh, {10, 0, 0});
    DrawFrame();
    EXPECT_EQ(ColorAt(0, 0), kRed);
}

TEST_F(RenderPass, TheBiasTurnsEveryBillboard) {
    MeshDesc mesh = SquareMesh(MeshColor(kRed));
    mesh.nodes[1].billboard = 1;
    // The corners are moved and not the node, so a quarter turn about z carries the square from
    // (2, 0) to (0, 2), where the bias can be seen.
    for (skevec3& corner : mesh.geometries[0].positions) corner.x += 2;
    AddMesh(mesh);
    m_pass->SetBillBias(CKEQuaternion(0, 0, kPi / 2));
    DrawFrame();
    EXPECT_EQ(ColorAt(0, 2), kRed);
    EXPECT_EQ(ColorAt(2, 0), kBlack);
}

TEST_F(RenderPass, AGroupWhoseEffectIsMissingIsCountedButNotDrawn) {
    AddMesh(SquareMesh())->GetMaterial(0)->SetEffect(99);
    // One group is counted, yet no indices, since the lookup of the effect fails only after the
    // group has been taken up for drawing.
    EXPECT_THAT(CountFrame(), ElementsAre(0, 1, 0));
    EXPECT_EQ(ColorAt(0, 0), kBlack);
}

TEST_F(RenderPass, DebugBoxesOutlineWhatIsDrawnInRed) {
    // A diamond, whose box lies clear of it and runs through the middle of pixels.
    constexpr float kReach = 2.0625f;
    MeshDesc mesh = SquareMesh();
    mesh.geometries[0].positions = {{0, -kReach, 0}, {kReach, 0, 0}, {0, kReach, 0}, {-kReach, 0, 0}};
    AddMesh(mesh)->GetMaterial(0)->BindStaticTexture(0, TextureOf(FlatImage(1, 1, kGreen)).Get());
    const auto outline = [this] {
        DrawFrame();
        return std::array{ColorAt(kReach, 1), ColorAt(-kReach, 1), ColorAt(1, kReach), ColorAt(1, -kReach)};
    };

    EXPECT_THAT(outline(), testing::Each(kBlack));
    m_envi.SetDebugFlag(CKaEnvi::kDebugBoxes, CKaEnvi::kDebugBoxes);
    const GlSpy spy;
    EXPECT_THAT(outline(), testing::Each(kRed));
    // One call for the diamond and one for each of the twelve edges of its box.
    EXPECT_EQ(spy.Count("glDrawElements"), 1 + 12);
    EXPECT_EQ(ColorAt(0, 0), kGreen);
    // 1.5 + 1.5 is more than the reach of 2.0625, so the point is outside the diamond but inside
    // the box, which shows that the box is not filled.
    EXPECT_EQ(ColorAt(1.5f, 1.5f), kBlack);
}

TEST_F(RenderPass, LeavesGLInItsPlainState) {
    AddMesh(Glass(kRed));
    DrawFrame();
    for (const GLenum capability : {GL_BLEND, GL_CULL_FACE, GL_DEPTH_TEST}) EXPECT_FALSE(glIsEnabled(capability));
    // glClear obeys the depth mask. Were it left off by the blended list, the next clear would not
    // reset the depth.
    EXPECT_TRUE(Integer(GL_DEPTH_WRITEMASK));
    for (GLuint slot = 0; slot < CKaGLRender::kAttribSlots; ++slot) {
        GLint enabled = GL_TRUE;
        glGetVertexAttribiv(slot, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        EXPECT_FALSE(enabled) << slot;
    }
}

TEST_F(RenderPass, KeepsValuesForItsUsers) {
    m_pass->SetFlag(0b0110, 0b1111);
    // The first argument is the mask and the second the values. The flags go from 0110 to 0101, as
    // the two lowest bits are replaced by 01, and a check succeeds only if the asked bits are set
    // together.
    m_pass->SetFlag(0b0011, 0b0001);
    EXPECT_EQ(m_pass->FlagCheck(0b0101), 1);
    EXPECT_EQ(m_pass->FlagCheck(0b0110), 0);
    m_pass->SetFading(1.5f);
    EXPECT_EQ(m_pass->GetFading(), 1);
    m_pass->SetViewport(0.25f, 0.125f, 1, 0.5f);
    const CKEVec4& viewport = m_pass->GetViewport();
    // The four edges, given as fractions from the top left, become a corner and a size counted
    // from the bottom: y = 1 - 0.5 = 0.5, width 1 - 0.25 = 0.75 and height 0.5 - 0.125 = 0.375.
    EXPECT_THAT((std::array{viewport.x, viewport.y, viewport.z, viewport.w}), ElementsAre(0.25f, 0.5f, 0.75f, 0.375f));
}

}  // namespace
