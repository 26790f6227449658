// Emitters in a scene: registration, binding, lifetimes and the pictures that they give.

#include "engine/fx/emitter_node.h"

#include "tests/engine/fx/fx_fixture.h"
#include "tests/math/near.h"

namespace {

using testing::ElementsAre;

const CKEVec4 kOpaqueGreen(0, 1, 0, 1), kOpaqueWhite(1.0f);

/// Resting squares of one colour, one a second.
sPtcEmitInitPack Dots(const CKEVec4& color = kOpaqueGreen, const CKEVec2& halfSize = {0.25f, 0.25f}) {
    sPtcEmitInitPack pack;
    pack.name = "dots";
    pack.lifeTime = 1000;
    pack.azimuthRange = {0, 0};
    // Equal keys at the start and the end of life hold colour and size constant, whatever the age.
    for (const float life : {0, 1}) {
        pack.AppendColor(life, color);
        pack.AppendScale(life, halfSize);
    }
    return pack;
}

/// A level band of one colour that is one unit high, with a point a second.
sRibEmitInitPack Band(const CKEVec4& color = kOpaqueGreen) {
    sRibEmitInitPack pack;
    pack.name = "band";
    pack.lifeTime = 1000;
    // The band reaches as far to the other side, so 0.5 makes it one unit high.
    pack.SetLeftVec({0, 0.5f, 0});
    for (const float along : {0, 0, 1, 1}) {  // an empty slot would make the oldest point vanish
        pack.AppendColor(along, color);
        pack.AppendScale(along, 1);
    }
    return pack;
}

class EmitterNodes : public FxTest {
protected:
    void SetUp() override {
        FxTest::SetUp();
        // Without this quarter turn billboards stand edge on to the camera and leave no pixels to
        // check.
        m_pass->SetBillBias(CKEQuaternion(kPi / 2, 0, 0));
    }

    // Registers the pack and binds a new node to it by name. A name can be registered once, so a
    // second pack of the same kind needs another one.
    CKaNodePtcEmitter* Add(sPtcEmitInitPack pack) {
        EXPECT_EQ(Resources().AppendPtcEmitter(pack), 0);
        CKaNodePtcEmitter* node = Root().CreateSon_PtcEmitter();
        EXPECT_EQ(node->BindEmitter(pack.name.c_str()), 0);
        return node;
    }

    CKaNodeRibEmitter* Add(sRibEmitInitPack pack) {
        EXPECT_EQ(Resources().AppendRibEmitter(pack), 0);
        CKaNodeRibEmitter* node = Root().CreateSon_RibEmitter();
        EXPECT_EQ(node->BindEmitter(pack.name.c_str()), 0);
        return node;
    }

    void EmitAt(CKaNodeBase* node, float x, float y, float z = 0) {
        // The move comes first, as the second that follows emits at the place where the node then
        // is.
        node->SetTrans({x, y, z});
        Update(1);
    }
};

// --- Registration and lifetimes

TEST_F(EmitterNodes, NeedANameOfTheirOwnWithinTheirKind) {
    sPtcEmitInitPack particles;
    sRibEmitInitPack ribbon;
    EXPECT_EQ(Resources().AppendPtcEmitter(particles), -1);
    EXPECT_EQ(Resources().AppendRibEmitter(ribbon), -1);

    particles.name = ribbon.name = "smoke";
    // The first round registers the name and the second finds it taken.
    for (const int result : {0, -2}) {
        EXPECT_EQ(Resources().AppendPtcEmitter(particles), result);
        EXPECT_EQ(Resources().AppendRibEmitter(ribbon), result);
        // The refused pack differs from the stored one, so the speed of 0 found below proves that
        // the first was not overwritten.
        particles.speed = 9;
    }
    // Two packs were registered, but only the one for particles is logged.
    EXPECT_EQ(m_log.Count("Appended"), 1);
    EXPECT_EQ(m_log.Count("KE_RM:PtcEmitter Appended: smoke"), 1);

    const CKaEmitMng& manager = m_scene->GetEmitManager();
    EXPECT_EQ(manager.FindParticleParam("smoke")->speed, 0);
    EXPECT_NE(manager.FindRibbonParam("smoke"), nullptr);
    // Names are matched by case, and a null name finds nothing.
    for (const char* name : {"Smoke", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(manager.FindParticleParam(name), nullptr);
        EXPECT_EQ(manager.FindRibbonParam(name), nullptr);
    }
}

TEST_F(EmitterNodes, StartAnewWithEveryBindingAndKeepTheirRateToThemselves) {
    CKaNodePtcEmitter* node = Add(Dots());
    EXPECT_EQ(node->SetEmitRate(3), 0);
    Update(1);
    EXPECT_EQ(node->GetNest()->GetParticles().size(), 3u);

    EXPECT_EQ(node->BindEmitter("dots"), 0);
    Update(1);
    // The old nest would bring this to at least 4, and the old rate to 3. Only a fresh nest at the
    // pack's own rate gives 1.
    EXPECT_EQ(node->GetNest()->GetParticles().size(), 1u);

    // A failed binding also drops the one before: the rate can no longer be set, and the dots
    // already emitted are not drawn.
    EXPECT_EQ(node->BindEmitter("unknown"), -1);
    EXPECT_EQ(node->SetEmitRate(3), -1);
    EXPECT_EQ(Root().CreateSon_RibEmitter()->BindEmitter("dots"), -1);
    DrawStill();
    EXPECT_EQ(ColorAt(0, 0), kBlack);
}

TEST_F(EmitterNodes, VanishWithTheirNodeAndComeBackWithIt) {
    CKaNodePtcEmitter* dots = Add(Dots());
    CKaNodeRibEmitter* band = Add(Band());
    for (const float x : {1, 2, 3}) EmitAt(band, x, 2);
    DrawStill();
    ASSERT_EQ(ColorAt(0, 0), kGreen);
    ASSERT_EQ(ColorAt(2.5f, 2), kGreen);

    // Holds the node while it is out of the scene, since the root gives up its own reference.
    const auto kept = Ref<CKaNodeBase>::Share(dots);
    Root().RemoveSonNode(dots);
    Root().RemoveSonNode(band);
    DrawStill();
    EXPECT_EQ(ColorAt(0, 0), kBlack);
    EXPECT_EQ(ColorAt(2.5f, 2), kBlack);

    Root().AppendSonNode(kept);
    DrawStill();
    EXPECT_EQ(ColorAt(0, 0), kGreen);
}

TEST_F(EmitterNodes, MayOutliveTheirSceneAndTheirNestsMayOutliveThem) {
    // Needed for the registration alone: it lets the node of the second scene bind to the same
    // name.
    Add(Dots());
    CKaForceParam wind;
    wind.SetTypePoint({-1, 0, 0});
    wind.SetForceParam({1, 0, 0});

    auto scene = MakeRef<CKaScene>(&m_envi);
    scene->GetEmitManager().AddGlobalForce(wind);
    auto node = Ref<CKaNodePtcEmitter>::Share(scene->GetRootNode()->CreateSon_PtcEmitter());
    ASSERT_EQ(node->BindEmitter("dots"), 0);
    const auto nest = Ref<CKaPtcNest>::Share(node->GetNest());

    // The scene goes before the node, and the node before the nest, with an update after each loss
    // to show that neither is needed any more.
    scene = nullptr;
    nest->Update(1);
    EXPECT_EQ(node->BindEmitter("dots"), -1);
    node = nullptr;
    nest->Update(1);
    ASSERT_EQ(nest->GetParticles().size(), 2u);
    // Dots have no speed, so only the wind could have moved them, and it went with its scene.
    for (const CKaPtcUnit& particle : nest->GetParticles()) EXPECT_TRUE(Near(particle.position, {0, 0, 0}));
}

TEST_F(EmitterNodes, KeepATextureThatIsRemoved) {
    AddPicture("red.zaz", kRed4444);
    sPtcEmitInitPack pack = Dots(kOpaqueWhite);
    pack.textureFile = "red";
    EmitAt(Add(pack), 0, 0);

    // The dots are white, so the red that is still drawn can only come from the texture, which the
    // emitter must be holding itself.
    EXPECT_EQ(Resources().RemoveTexture("red.zaz", 0), 0);
    DrawStill();
    EXPECT_EQ(ColorAt(0, 0), kRed);
}

// --- Particles

TEST_F(EmitterNodes, DrawEveryParticleOnBothSidesOfABatchBoundary) {
    constexpr int kCount = 33, kColumns = 7;
    // Fills rows of seven from the top left: index 8 goes to x = 8 % 7 - 3 = -2 and y = 3 - 8 / 7
    // = 2.
    const auto placeOf = [](int index) { return std::pair<float, float>(index % kColumns - 3, 3 - index / kColumns); };
    // Half as bright, so that one drawn twice would show.
    CKaNodePtcEmitter* node = Add(Dots({0, 0.5f, 0, 1}));
    for (int index = 0; index < kCount; ++index) EmitAt(node, placeOf(index).first, placeOf(index).second);

    DrawStill();
    // Runs one place beyond the last particle, which must be empty.
    for (int index = 0; index <= kCount; ++index) {
        const auto [x, y] = placeOf(index);
        EXPECT_EQ(ColorAt(x, y), (index < kCount ? Rgb{0, 128, 0} : kBlack)) << index;
        // The squares are half a unit wide and stand one unit apart, so the middle of the gap
        // stays black.
        EXPECT_EQ(ColorAt(x + 0.5f, y), kBlack) << index;
    }
    const auto triangles = [](int indices) {
        return GlCall("glDrawElements", GL_TRIANGLES, indices, GL_UNSIGNED_SHORT);
    };
    // 33 particles need 33 * 6 = 198 indices: a full batch of 32 takes 192 and the one left over
    // 6.
    EXPECT_THAT(CallsOfAFrame("glDrawElements"), ElementsAre(triangles(6), triangles(192), triangles(6)));
}

TEST_F(EmitterNodes, DrawParticlesWhereAForceHasTakenThem) {
    CKaForceParam gravity;
    // So distant a point pulls practically straight down, and the strength of -1 draws towards it.
    gravity.SetTypePoint({0, -1e4f, 0});
    gravity.SetForceParam({-1, 0, 0});
    sPtcEmitInitPack pack = Dots();
    pack.speed = 2;
    pack.AppendForce(&gravity);
    CKaNodePtcEmitter* node = Add(pack);
    // The three particles start at the same place and differ only in age.
    for (int second = 0; second < 3; ++second) EmitAt(node, -3, 3);

    DrawStill();
    // Each second x grows by 2 while the fall speeds up by 1: from (-3, 3) to (-1, 2), then 2
    // lower to (1, 0), then 3 lower to (3, -3).
    EXPECT_EQ(ColorAt(-1, 2), kGreen);
    EXPECT_EQ(ColorAt(1, 0), kGreen);
    EXPECT_EQ(ColorAt(3, -3), kGreen);
    // Where the second particle would be without the force.
    EXPECT_EQ(ColorAt(1, 3), kBlack);
}

TEST_F(EmitterNodes, TurnBillboardsUprightToTheCameraWithAQuarterTurnOfBias) {
    AddPicture("quarters.zaz", {kRed4444, kGreen4444, kBlue4444, kWhite4444});
    sPtcEmitInitPack pack = Dots(kOpaqueWhite, {2, 1});
    pack.textureFile = "quarters";
    EmitAt(Add(pack), 0, 0);
    // Different colours in the corners reveal a mirrored or turned picture, and the points just
    // outside 2 by 1 reveal swapped sides.
    const auto expectUpright = [&] {
        EXPECT_EQ(ColorAt(-1.8f, 0.8f), kRed);
        EXPECT_EQ(ColorAt(1.8f, 0.8f), kGreen);
        EXPECT_EQ(ColorAt(-1.8f, -0.8f), kBlue);
        EXPECT_EQ(ColorAt(2.2f, 0), kBlack);
        EXPECT_EQ(ColorAt(0, 1.2f), kBlack);
    };
    DrawStill();
    expectUpright();

    // The camera goes round to the side and looks at the same spot, so a billboard that follows it
    // gives the same picture.
    m_camera->SetTrans({10, 0, 0});
    m_camera->SetRotateEuler({0, kPi / 2, 0});
    // No time passes, so the particle is the same one as before.
    DrawFrame(0);
    expectUpright();

    m_pass->SetBillBias(cQuatE);
    DrawFrame(0);
    EXPECT_EQ(ColorAt(-1.8f, 0.8f), kBlack) << "seen edge on";
}

TEST_F(EmitterNodes, CarryParticlesAlongOnlyInTheirOwnSpace) {
    // Emitted 2 units along +x from the origin; then the node moves up by 1 and turns +x onto +y.
    const struct {
        uint8_t space, flags;
        float x, y;
        bool wide;
    } cases[] = {
        {kEmitInWorld, kEmitBillboards, 2, 0, true},
        {kEmitInNode, kEmitBillboards, 2, 1, true},
        {kEmitInWorld, kEmitOwnAxes, 2, 0, false},  // its width lies across its flight
        {kEmitInNode, kEmitOwnAxes, 0, 3, true},
    };
    // In node space a billboard follows the move but not the turn, from (2, 0) to (2, 1). With its
    // own axes it follows both: the turn takes (2, 0) to (0, 2) and the move to (0, 3).
    for (const auto& c : cases) {
        sPtcEmitInitPack pack = Dots(kOpaqueGreen, {0.75f, 0.25f});
        // The index makes each name unique, as a repeated one would be refused.
        pack.name += std::to_string(&c - cases);
        SCOPED_TRACE(pack.name);
        pack.space = c.space;
        pack.flags = c.flags;
        pack.speed = 2;
        KEMatrixRotationX(&pack.directionMatrix, kPi / 2);  // lays its side into the screen's plane
        CKaNodePtcEmitter* node = Add(pack);
        // Emission comes before the move, so that the two spaces lead to different places.
        Update(1);
        node->SetTrans({0, 1, 0});
        node->SetRotateEuler({0, 0, kPi / 2});

        DrawStill();
        // Half a unit off the centre lies within the half width of 0.75 but beyond the half height
        // of 0.25, so the pair of points tells which way the quad lies.
        EXPECT_EQ(ColorAt(c.x + 0.5f, c.y), c.wide ? kGreen : kBlack);
        EXPECT_EQ(ColorAt(c.x, c.y + 0.5f), c.wide ? kBlack : kGreen);
        // Otherwise the particle would still be there in the pictures of the next cases.
        Root().RemoveSonNode(node);
    }
}

TEST_F(EmitterNodes, HideBehindMeshesButNotBehindEachOther) {
    AddMesh(SquareMesh(MeshColor(kBlue)), {2, 0, 0});
    CKaNodePtcEmitter* node = Add(Dots({0, 0.4f, 0, 1}));
    EmitAt(node, 2, 0.5f, 1);
    EmitAt(node, 2, -0.5f, -1);
    // The nearer one is emitted first. If particles wrote depth, it would hide the second.
    EmitAt(node, -2, 0, 1);
    EmitAt(node, -2, 0, -1);

    DrawStill();
    // The colours add up: 0.4 * 255 = 102 on top of the blue, and for the pair at x = -2 twice
    // that, 204.
    EXPECT_EQ(ColorAt(2, 0.5f), (Rgb{0, 102, 255}));
    EXPECT_EQ(ColorAt(2, -0.5f), kBlue);
    EXPECT_EQ(ColorAt(-2, 0), (Rgb{0, 204, 0}));
}

TEST_F(EmitterNodes, DrawNeitherAnEmptyNestNorOneOfTheLibrary) {
    // No time passes after these two bindings, so both nests are still empty.
    Add(Band());
    Add(Dots());
    auto stored = MakeRef<CKaPtcNest>();
    stored->AttachParam(Resources().FindPtcEmitter("dots"));
    // Gives the nest a particle, so that its absence from the picture is not due to being empty.
    stored->Update(1);
    // Hands the reference over to the manager.
    m_scene->GetEmitManager().AddPtcNestLib(stored.Detach());

    DrawStill();
    EXPECT_EQ(ColorAt(0, 0), kBlack);
    // Not even the blending may be set up when there is nothing to draw.
    EXPECT_THAT(CallsOfAFrame("glBlendFunc"), testing::IsEmpty());
}

// --- Ribbons

TEST_F(EmitterNodes, DrawARibbonAcrossABatchBoundaryWithoutGapOrOverlap) {
    constexpr int kCount = 40;
    constexpr float kStart = -3.75f, kSpacing = 0.1875f, kPixel = kViewSide / kSide;
    // At half alpha a stretch covered twice would come out brighter than 128.
    CKaNodeRibEmitter* node = Add(Band({0, 1, 0, 0.5f}));
    for (int index = 0; index < kCount; ++index) EmitAt(node, kStart + index * kSpacing, 1);

    DrawStill();
    // Steps pixel by pixel, so that a gap of a single column is found.
    for (float x = kStart; x < 3.5f; x += kPixel) {
        for (const float y : {0.6f, 1.4f}) EXPECT_EQ(ColorAt(x, y), (Rgb{0, 128, 0})) << x;
        for (const float y : {0.4f, 1.6f}) EXPECT_EQ(ColorAt(x, y), kBlack) << x;
    }
    // The last point lies at -3.75 + 39 * 0.1875 = 3.5625.
    EXPECT_EQ(ColorAt(3.7f, 1), kBlack);
    const auto strip = [](int vertices) { return GlCall("glDrawArrays", GL_TRIANGLE_STRIP, 0, vertices); };
    // A point gives two vertices. The first strip holds 32 points and the second 9, one more than
    // the 8 left over, because it repeats the point at the seam to close the gap.
    EXPECT_THAT(CallsOfAFrame("glDrawArrays"), ElementsAre(strip(64), strip(18)));
}

TEST_F(EmitterNodes, RunKeysAndTextureAlongARibbonAndTakeItsWidthFromTheNode) {
    AddPicture("halves.zaz", {kRed4444, kGreen4444, kRed4444, kGreen4444});
    sRibEmitInitPack pack;
    pack.name = "trail";
    pack.textureFile = "halves";
    pack.lifeTime = 1000;
    pack.blendMode = kBlendOff;
    // The only key given: the width grows along the ribbon up to twice the base.
    pack.AppendScale(1, 2);
    CKaNodeRibEmitter* node = Add(pack);
    // Lays the ribbon's width along y, across the node's path along x.
    node->SetRotateEuler({0, 0, kPi / 2});
    for (int x = -4; x < 4; ++x) EmitAt(node, x + 0.0625f, 0);  // on the centres of pixels

    DrawStill();
    // This is the third of eight points, at 2 / 8 of the ribbon: brightness 0.25 * 255 = 64, a
    // half width of 0.25 * 2 = 0.5, and the texture's red half. The seventh, at 6 / 8, gives 191,
    // 1.5 and green.
    EXPECT_EQ(ColorAt(-2, 0.4f), (Rgb{64, 0, 0}));
    EXPECT_EQ(ColorAt(-2, 0.6f), kBlack);
    EXPECT_EQ(ColorAt(2, 1.4f), (Rgb{0, 191, 0}));
    EXPECT_EQ(ColorAt(2, 1.6f), kBlack);
}

}  // namespace
