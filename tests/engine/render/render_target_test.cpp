/*
 * Checks the off-screen targets of a render pass: how they are made, removed and resized, what
 * each kind draws, and how a plane mirror forms its picture. Render fills the targets, Show copies
 * one to the screen, and ColorAt then reads pixels in view coordinates, so a picture has to be
 * shown before it can be examined. A target is looked up by id but shown by its place in the list.
 * The mirror cases work with both a parallel and a perspective camera, set up so that z = 0 looks
 * alike in both.
 */
#include <cmath>

#include "runtime/env/os_layer.h"
#include "tests/engine/render/render_fixture.h"

namespace {

constexpr int kAddedID = 7;
// The pass starts with targets of ids 0 and 1 in the first two places, so the first one added
// takes place 2 whatever its id.
constexpr int kAddedIndex = 2;

class Targets : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Gives the targets a canvas of the same size as the screen, so that pictures can be
        // compared with it pixel by pixel.
        m_pass->SetCanvasSize(kSide, kSide, kFormatRGB888);
    }

    /// Draws the off-screen targets and shows one of them.
    void DrawAndShow(int index) {
        Update();
        EXPECT_EQ(m_pass->Render(), 0);
        m_pass->Show(index);
    }

    CKaPRTBase* Add(ePRTType type) { return m_pass->CreatePRT(type, kAddedID); }
};

class Reflection : public Targets {
protected:
    // Asking again for the same id gives back the existing mirror, so a later call moves it. The
    // cast holds as long as the id was first used for a target of this kind.
    void SetMirror(const CKEPlane& plane) { static_cast<CKaPRTPlaneReflect*>(Add(kPRTPlaneReflect))->SetPlane(plane); }

    /// The plane z = 0 looks the same either way.
    void UsePerspective(bool on) {
        // The camera is 10 away from z = 0, and 10 * 0.4 = 4 is half of the view's side, so both
        // projections show the same part of that plane.
        on ? m_camera->SetPerspective(2 * std::atan(0.4f), 1, 100) : m_camera->SetOrtho(kViewSide, kViewSide, 1, 100);
    }
};

TEST_F(Targets, AreMadeOnceForEachId) {
    // Ids start at 1 for callers. An id of 0 or less is refused, and so is an unknown type, which
    // must not leave an entry behind.
    EXPECT_EQ(m_pass->CreatePRT(kPRTSolid, 0), nullptr);
    EXPECT_EQ(m_pass->CreatePRT(kPRTSolid, -1), nullptr);
    EXPECT_EQ(Add(static_cast<ePRTType>(3)), nullptr);
    EXPECT_EQ(m_pass->FindPRT(kAddedID), nullptr);
    // Id 1 is already taken, so the existing target comes back, and it is not a solid one.
    EXPECT_EQ(m_pass->CreatePRT(kPRTSolid, 1)->CheckFlag(kTargetSolid), 0);

    const CKaPRTBase* added = Add(kPRTDepth);
    // The id decides and the type is ignored: the depth target is returned though a solid one was
    // asked for.
    EXPECT_EQ(Add(kPRTSolid), added);
    EXPECT_EQ(added->GetTexture(5)->GetWidth(), kSide);
    EXPECT_EQ(m_pass->FindPRT(0)->GetTextureNum(), 0);
    EXPECT_EQ(m_pass->FindPRT(0)->GetTexture(0), nullptr);
}

// DeletePRT gives the place the target had, and ownership passes to the caller. The target can be
// named by pointer or, with a null pointer, by id.
TEST_F(Targets, ARemovedOneIsTheCallersAndTakesItsTexturesAlong) {
    // The target with id 0 stays: those added below still land in place 2.
    EXPECT_EQ(m_pass->DeletePRT(m_pass->FindPRT(0), 0), 0);
    const int names = GlSpy::LiveObjects();
    for (const bool byID : {false, true}) {
        // The pass still lists the target here, so DeletePRT has to take it off before the scope
        // ends and the pointer destroys it.
        const std::unique_ptr<CKaPRTBase> target(Add(kPRTSolid));
        EXPECT_EQ(m_pass->DeletePRT(byID ? nullptr : target.get(), byID ? kAddedID : 0), kAddedIndex);
        EXPECT_EQ(m_pass->FindPRT(kAddedID), nullptr);
        // A solid target has a colour and a depth texture. Both outlive the removal and go when
        // the target itself is destroyed.
        EXPECT_EQ(GlSpy::LiveObjects(), names + 2);
    }
    EXPECT_EQ(GlSpy::LiveObjects(), names);
}

// Made directly and not through CreatePRT, this target has not been given a canvas. Asking for
// depth must not create a texture, and the destructor has to cope with having none.
TEST_F(Targets, OneThatNeverGotATextureDiesQuietly) {
    CKaPRTSolid target(m_pass, kAddedID);
    target.SetNeedDepth(true);
    EXPECT_EQ(target.GetTexture(0), nullptr);
    EXPECT_EQ(target.GetTexture(1), nullptr);
}

TEST_F(Targets, TheCanvasIsRoundedUpButResizedTexturesAreNot) {
    // The pointer is taken before the resize and used after it, so the texture must be resized in
    // place and not replaced.
    const CKaTexture* texture = m_pass->FindPRT(1)->GetTexture(0);
    m_pass->SetTargetTxu(Resources().FindTexture("noiseImage", 0));
    m_pass->SetCanvasSize(20, 9, kFormatRGB565);

    siPos canvas;
    m_pass->GetCanvasSize(canvas);
    // 20 by 9 is rounded up to 32 by 16 for the canvas, while the texture gets exactly 20 by 9.
    // The resize also drops the target texture that was set before.
    EXPECT_EQ(std::pair(canvas.x, canvas.y), std::pair(32, 16));
    EXPECT_EQ(std::tuple(texture->GetWidth(), texture->GetHeight(), texture->GetFormat()), std::tuple(20, 9, 4));
    EXPECT_EQ(m_pass->GetTargetTxu(), nullptr);
}

TEST_F(Targets, APictureFillsItsTextureWhateverTheCanvasSize) {
    AddMesh(SquareMesh(MeshColor(kRed)), {3, 3, 0});
    AddMesh(SquareMesh(MeshColor(kGreen)), {-3, -3, 0});
    // For sizes such as 40 by 20 the rounded canvas is larger than the texture. A picture laid out
    // for the canvas would shift or cut the squares, and the four points would no longer match.
    for (const siPos size : {siPos{64, 64}, {40, 20}, {128, 16}}) {
        m_pass->SetCanvasSize(size.x, size.y, kFormatRGB888);
        DrawAndShow(1);
        EXPECT_THAT((std::array{ColorAt(3, 3), ColorAt(-3, -3), ColorAt(3, -3), ColorAt(1, 1)}),
                    testing::ElementsAre(kRed, kGreen, kBlack, kBlack))
            << size.x;
    }
}

TEST_F(Targets, ShowKeepsThePictureSquareAndCoversTheScreen) {
    AddMesh(SquareMesh(MeshColor(kRed)));
    // On half of the surface, a square of 16 pixels in its middle.
    m_envi.GetOSInterface()->SetResolution(kSide, kSide / 2);
    // The window is the lower half of the surface, with its middle at y = -2. The picture keeps
    // its full width and loses its top and bottom, so the red square covers x from -1 to 1 and y
    // from -3 to -1.
    DrawAndShow(1);
    EXPECT_EQ(ColorAt(0.75f, -1.25f), kRed);
    EXPECT_EQ(ColorAt(1.25f, -1.25f), kBlack);
    EXPECT_EQ(ColorAt(0.75f, -0.75f), kBlack);

    // Now the window is the left half, with its middle at x = -2, and red covers x from -3 to -1
    // and y from -1 to 1.
    m_envi.GetOSInterface()->SetResolution(kSide / 2, kSide);
    DrawAndShow(1);
    EXPECT_EQ(ColorAt(-2.75f, 0.75f), kRed);
    EXPECT_EQ(ColorAt(-3.25f, 0.75f), kBlack);
    EXPECT_EQ(ColorAt(-2.75f, 1.25f), kBlack);
}

TEST_F(Targets, ShowKeepsTheLastPictureForAPlaceThatHasNone) {
    AddMesh(SquareMesh(MeshColor(kRed)));
    DrawAndShow(1);
    // Place 0 has no texture, place 2 is not taken and -1 is no place. Show has to leave the
    // screen as it is in these cases.
    for (const int index : {0, 2, -1}) {
        m_pass->Show(index);
        EXPECT_EQ(ColorAt(0, 0), kRed) << index;
    }
}

TEST_F(Targets, AMaterialSamplesATargetAndIsNotDrawnIntoIt) {
    AddMesh(SquareMesh(MeshColor(kRed)), {-2, 2, 0});
    CVaryingMatl& monitor = *AddMesh(SquareMesh(MeshColor(kWhite), 2), {2, -2, 0})->GetMaterial(0);
    // Slot 0 now samples texture 0 of target 1. Drawing this mesh into target 1 would read the
    // texture being written, which GL leaves undefined, so the pass must skip it there.
    monitor.BindPRTTexture(0, 1, 0);

    Update();
    m_pass->Render();
    m_pass->RenderDirect();
    // A target's first row is its lowest, so the square shows it upside down.
    EXPECT_EQ(ColorAt(1, -3), kRed);
    EXPECT_EQ(ColorAt(1, -1), kBlack);
    EXPECT_EQ(m_pass->FindPRT(1)->counters.drawnGroups, 1u);
    EXPECT_EQ(m_pass->FindPRT(0)->counters.drawnGroups, 2u);

    // Once the binding is gone, the mesh is drawn into the target like others.
    monitor.BindStaticTexture(0, nullptr);
    DrawAndShow(1);
    EXPECT_EQ(ColorAt(2, -2), kWhite);
}

// Target 1 contains a mesh that samples the added target. One call of Render has to be enough, so
// the added target must be finished before target 1 is begun.
TEST_F(Targets, TheNewestIsDrawnFirstSoThatOlderOnesCanSampleIt) {
    Add(kPRTSolid);
    AddMesh(SquareMesh(MeshColor(kRed)), {-2, 2, 0});
    AddMesh(SquareMesh(MeshColor(kWhite), 2), {2, -2, 0})->GetMaterial(0)->BindPRTTexture(0, kAddedID, 0);
    DrawAndShow(1);
    EXPECT_EQ(ColorAt(1, -3), kRed);
}

TEST_F(Targets, OneThatCannotBeDrawnIntoIsGivenUp) {
    AddMesh(SquareMesh(MeshColor(kRed)));
    // A depth format cannot serve as the colour buffer, so the target is made but can't be drawn
    // into.
    m_pass->SetCanvasSize(kSide, kSide, kFormatDepth);
    // Puts red on the screen before Run fails; the same red at the end shows that the screen was
    // neither cleared nor left unbound.
    DrawFrame();

    const GlSpy spy;
    EXPECT_EQ(m_pass->FindPRT(1)->Run(), -2);
    EXPECT_EQ(m_log.Count("RT not ready."), 1);
    EXPECT_EQ(spy.Count("glClear") + spy.Count("glDrawElements") + spy.Count("glEnable"), 0);
    EXPECT_EQ(ColorAt(0, 0), kRed);  // read from the screen
}

TEST_F(Targets, ASolidOneLeavesOutWhatIsBlended) {
    Add(kPRTSolid);
    AddMesh(SquareMesh(MeshColor(kRed)), {-2, 2, 0});
    // Larger, behind the red square and added after it, so red stays on top only if the target is
    // drawn with a depth buffer or in depth order.
    AddMesh(SquareMesh(MeshColor(kWhite), 2), {-2, 2, -1});
    AddMesh(SquareMesh(MeshColor(kGreen, 128)), {2, 2, 0});
    for (const _eTransKinds layer : {kLayerBeforeOpaque, kLayerAfterOpaque, kLayerBeforeBlended, kLayerAfterBlended}) {
        auto* node = static_cast<CKaNodeMesh*>(m_scene->CreateLayeredMesh(nullptr, kMeshNode));
        node->BindMesh(LoadMesh(SquareMesh(MeshColor(kBlue))));
        node->SetTransKind(layer);
        // Layers 1 to 4 come to x = -3, -1, 1 and 3, side by side and matching the points read
        // below. The two before the blended list must show and the two around it must not.
        node->SetTrans({2.0f * layer - 5, -2, 0});
    }
    DrawAndShow(kAddedIndex);
    EXPECT_EQ(ColorAt(-2, 2), kRed);
    EXPECT_EQ(ColorAt(2, 2), kBlack);
    EXPECT_THAT((std::array{ColorAt(-3, -2), ColorAt(-1, -2), ColorAt(1, -2), ColorAt(3, -2)}),
                testing::ElementsAre(kBlue, kBlue, kBlack, kBlack));
}

TEST_F(Targets, ASolidOneHasADepthTextureAfterEveryRebuild) {
    auto& solid = static_cast<CKaPRTSolid&>(*Add(kPRTSolid));
    const int firstID = solid.GetTexture(1)->GetID();
    solid.SetNeedDepth(false);
    EXPECT_EQ(solid.GetTextureNum(), 1);
    EXPECT_EQ(Resources().FindTexture(nullptr, firstID), nullptr);

    solid.SetNeedDepth(true);
    EXPECT_EQ(solid.GetTexture(1)->GetWidth(), kSide);
    // Depth is switched off before the loop, so its first round has to create the depth texture
    // anew and the second one has to resize or replace an existing one.
    solid.SetNeedDepth(false);
    for (const int side : {16, 8}) {
        m_pass->SetCanvasSize(side, side, kFormatRGB888);
        // The lines below use texture 1 without a check, so the test has to stop here if it is
        // absent.
        ASSERT_EQ(solid.GetTextureNum(), 2);
        EXPECT_EQ(solid.GetTexture(1)->GetWidth(), side);
        EXPECT_EQ(solid.GetTexture(1)->GetFormat(), kFormatDepth);
    }
}

TEST_F(Targets, ADepthOneDrawsNothing) {
    AddMesh(SquareMesh());
    CKaPRTBase* depth = Add(kPRTDepth);
    DrawFrame();
    // Watching starts after a full frame, so the calls recorded belong to Run alone.
    const GlSpy spy;
    depth->Run();
    EXPECT_THAT(spy.Calls(), testing::IsEmpty());
}

// A plane {a, b, c, d} holds the points where ax + by + cz + d = 0. For {1, 1, 0, 1} the point (2,
// 0) gives 3, so its image is (2 - 3, 0 - 3) = (-1, -3). The side on which the camera stands
// counts as before the mirror.
TEST_F(Reflection, ShowsWhatIsBeforeTheMirrorAndNotWhatIsBehind) {
    const struct {
        CKEPlane mirror;
        CKEVec2 before, itsImage, behind, wouldBeImage;
    } cases[] = {
        {{0, 1, 0, 1}, {2, 1}, {2, -3}, {-2, -3}, {-2, 1}},
        {{0, -2, 0, -2}, {2, 1}, {2, -3}, {-2, -3}, {-2, 1}},  // the same plane
        {{1, 0, 0, -1}, {-1, 2}, {3, 2}, {3, -2}, {-1, -2}},
        {{1, 1, 0, 1}, {2, 0}, {-1, -3}, {-3, 0}, {-1, 2}},
    };
    // Mirroring reverses the winding of triangles. A one-sided mesh would vanish from the picture
    // if culling were not reversed as well.
    MeshDesc oneSided = SquareMesh(MeshColor(kRed), 0.5f);
    oneSided.materials[0].flags = kMaterialOneSided;
    CKaNodeMesh* before = AddMesh(oneSided);
    CKaNodeMesh* behind = AddMesh(SquareMesh(MeshColor(kGreen), 0.5f));

    for (const bool perspective : {false, true}) {
        UsePerspective(perspective);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "case " << &c - cases << ", perspective " << perspective);
            SetMirror(c.mirror);
            before->SetTrans({c.before.x, c.before.y, 0});
            behind->SetTrans({c.behind.x, c.behind.y, 0});
            DrawAndShow(kAddedIndex);
            EXPECT_EQ(ColorAt(c.itsImage.x, c.itsImage.y), kRed);
            // The target holds the image alone; the mesh itself must not appear in its real place.
            EXPECT_EQ(ColorAt(c.before.x, c.before.y), kBlack);
            EXPECT_EQ(ColorAt(c.wouldBeImage.x, c.wouldBeImage.y), kBlack);
        }
    }
}

TEST_F(Reflection, CutsAMeshThatReachesThroughTheMirror) {
    UsePerspective(true);
    SetMirror({0, 1, 0, 1});
    // The mesh spans y from -3 to 1 and the mirror is at -1. The part above gives an image from -3
    // to -1, and the part below must be cut off, or its image would fill -1 to 1.
    AddMesh(SquareMesh(MeshColor(kRed), 2), {0, -1, 0});
    DrawAndShow(kAddedIndex);
    EXPECT_EQ(ColorAt(0, -1.25f), kRed);
    EXPECT_EQ(ColorAt(0, -0.75f), kBlack);
}

TEST_F(Reflection, SeesCullsAndHidesFromBehindTheMirror) {
    UsePerspective(true);
    SetMirror({0, 0, 1, 0});
    // Mirrored at z = 0, red comes to z = -12, 22 from the camera, and blue to -60, 70 away. On
    // the plane z = 0 they reach 10 / 22 = 0.45 and 60 / 70 = 0.86, so the point at 0.7 shows blue
    // and the middle the nearer red.
    AddMesh(SquareMesh(MeshColor(kRed)), {0, 0, 12});  // both are behind the camera
    AddMesh(SquareMesh(MeshColor(kBlue), 6), {0, 0, 60});
    // Its image is 22 away, where the view reaches 0.4 * 22 = 8.8 to the side, so at x = 30 it is
    // the one node culled.
    AddMesh(SquareMesh(), {30, 0, 12});
    DrawAndShow(kAddedIndex);

    EXPECT_EQ(ColorAt(0, 0), kRed);
    EXPECT_EQ(ColorAt(0.7f, 0), kBlue);
    const CKaPRTBase& mirror = *m_pass->FindPRT(kAddedID);
    EXPECT_EQ(mirror.counters.culledNodes, 1u);
    // The camera at z = 10 is itself mirrored to -10, and culling has to start from there.
    EXPECT_FLOAT_EQ(mirror.GetCameraPos().z, -10);
}

TEST_F(Reflection, AMirrorOutOfSightShowsNothing) {
    UsePerspective(true);
    // The mirror is the plane z = 20, at the back of the camera. The mesh at 40 has its image at
    // 0, which would be in full view if the mirror's own place were not considered.
    SetMirror({0, 0, 1, -20});
    AddMesh(SquareMesh(MeshColor(kRed)), {0, 0, 40});  // behind it; the image would be in front of the camera
    DrawAndShow(kAddedIndex);
    EXPECT_EQ(ColorAt(0, 0), kBlack);
}

}  // namespace
