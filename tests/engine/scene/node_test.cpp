// The tree, cameras and lights.

#include "engine/scene/light_node.h"
#include "engine/scene/simple_mesh_node.h"
#include "tests/math/near.h"
#include "tests/support/engine_fixture.h"

namespace {

using Node = EngineTest;

// The point {1, 0, 0} is scaled to {2, 0, 0}, turned about y to {0, 0, -2} and moved to {1, 2, 1}.
// The parent then turns it about z to {-2, 1, 1} and moves it to {8, 1, 1}. Colours multiply
// channel by channel, so red is 0.5 * 0.5.
TEST_F(Node, ASonIsScaledTurnedAndMovedAndThenCarriedByItsParent) {
    CKaNodeBase* parent = Root().CreateSon();
    parent->SetRotateEuler({0, 0, kPi / 2});
    parent->SetTrans({10, 0, 0});
    parent->SetDiffuse({0.5f, 1, 1, 1});
    CKaNodeBase* son = parent->CreateSon();
    son->SetScale({2, 1, 1});
    son->SetRotateEuler({0, kPi / 2, 0});
    son->SetTrans({1, 2, 3});
    son->SetDiffuse({0.5f, 1, 1, 0.5f});
    Update();
    EXPECT_TRUE(Near(KETransformPoint(son->GetWorldMatrix(), {1, 0, 0}), {8, 1, 1}));
    EXPECT_TRUE(Near(son->GetWorldColor(), {0.25f, 1, 1, 0.5f}));

    parent->SetMatrix(cIdenMtx);
    Update();
    EXPECT_TRUE(Near(son->GetWorldPos(), {1, 2, 3}));
    // SetMatrix has dropped the parent's quarter turn for good. If SetTrans brought it back, the
    // son would be at {-2, 6, 3}.
    parent->SetTrans({0, 5, 0});
    Update();
    EXPECT_TRUE(Near(son->GetWorldPos(), {1, 7, 3}));
}

// A setter counts even when it is given the value the node already has, and the colour counts as a
// transform too. Creating a son raises only the structure counter.
TEST_F(Node, EverySetterAndEveryChangeOfTheTreeIsCounted) {
    const unsigned structure = m_scene->GetStructureCounter(), transforms = m_scene->GetTransformCounter();
    CKaNodeBase* node = Root().CreateSon();
    node->SetTrans({0, 0, 0});
    node->SetScale(1);
    node->SetRotateEuler({0, 0, 0});
    node->SetMatrix(cIdenMtx);
    node->SetDiffuse({1, 1, 1, 1});
    EXPECT_EQ(m_scene->GetTransformCounter(), transforms + 5);

    // The node already has a parent, so appending it fails. Removing it from a node that is not
    // its parent returns 0, yet neither call moves the counter.
    EXPECT_EQ(Root().AppendSonNode(Ref<CKaNodeBase>::Share(node)), -1);
    EXPECT_EQ(m_camera->RemoveSonNode(node), 0);
    EXPECT_EQ(m_scene->GetStructureCounter(), structure + 1);
    Root().RemoveSonNode(node);
    EXPECT_EQ(m_scene->GetStructureCounter(), structure + 2);
}

// Priority, layer flags, camera name and material bindings are set while the rig belongs to no
// scene, and must still hold once it is appended.
TEST_F(Node, ASubtreeIsBuiltWithoutASceneAndJoinsOneWhole) {
    const auto rig = MakeRef<CKaNodeBase>();
    rig->SetTrans({2, 0, 0});
    rig->SetPriority(1);
    rig->SetLayerFlag(kLayerAllFlags, kLayerDepthTest);
    CKaNodeCamera* camera = rig->CreateSon()->CreateSon_Camera("rigged");
    CKaNodeMesh* mesh = camera->CreateSon_Mesh();
    // No scene means no resources to search by name, so the bind gives 0; the mesh is then handed
    // over directly.
    EXPECT_EQ(mesh->BindMesh("square", 0), 0);
    mesh->BindMesh(LoadMesh(SquareMesh()));
    mesh->GetMaterial(0)->BindDynamicTexture(0, "waves");
    mesh->GetMaterial(0)->SetDiffuse({0, 1, 0, 1});
    DrawFrame();

    ASSERT_EQ(Root().AppendSonNode(Ref<CKaNodeBase>::Share(rig.Get())), 0);
    EXPECT_EQ(m_scene->FindCamera("rigged"), camera);
    DrawFrame();
    EXPECT_EQ(ColorAt(2, 0), kGreen);
    mesh->SetDiffuse({1, 1, 1, 0});
    DrawFrame();
    EXPECT_EQ(ColorAt(2, 0), kBlack);
}

TEST_F(Node, CameraNamesAreUniqueInAScene) {
    EXPECT_EQ(Root().CreateSon_Camera("eye"), nullptr);
    // The first rig clashes with the scene's own "eye", the second has "twin" twice within itself.
    // Each is refused as a whole, so even the "twin" that was unique in the first rig must not be
    // found afterwards.
    for (const char* name : {"eye", "twin"}) {
        auto rig = MakeRef<CKaNodeBase>();
        rig->CreateSon_Camera("twin");
        rig->CreateSon()->CreateSon_Camera(name);
        EXPECT_EQ(Root().AppendSonNode(std::move(rig)), -2) << name;
    }
    EXPECT_EQ(Root().GetSons().size(), 1u);
    EXPECT_EQ(m_scene->FindCamera("eye"), m_camera);
    EXPECT_EQ(m_scene->FindCamera("twin"), nullptr);
}

TEST_F(Node, AppendingCannotMakeACycleOrGiveANodeTwoParents) {
    const auto top = MakeRef<CKaNodeBase>();
    CKaNodeBase* son = top->CreateSon();
    EXPECT_EQ(son->AppendSonNode(top), -1);
    EXPECT_EQ(top->AppendSonNode(top), -1);
    EXPECT_EQ(Root().AppendSonNode(Ref<CKaNodeBase>::Share(son)), -1);
}

// ReplaceDad works out a new local transform, so that the world matrix stays the same under the
// new parent.
TEST_F(Node, AMovedNodeKeepsItsPlaceInTheWorld) {
    CKaNodeBase* parent = Root().CreateSon();
    parent->SetRotateEuler({0, kPi / 2, 0});
    parent->SetScale(2);
    parent->SetTrans({1, 2, 3});
    m_camera->SetRotateEuler({0.3f, 0.2f, 0.1f});
    // World matrices are brought up to date by an update, and the move starts from them.
    Update();
    const CKEMatrix before = m_camera->GetWorldMatrix();

    // Null stands for the scene's root, so the second round takes the camera back from the turned
    // and scaled parent.
    for (CKaNodeBase* newParent : {parent, static_cast<CKaNodeBase*>(nullptr)}) {
        EXPECT_EQ(m_camera->ReplaceDad(newParent), 0);
        Update();
        EXPECT_EQ(m_camera->GetParent(), newParent ? newParent : &Root());
        EXPECT_TRUE(Near(m_camera->GetWorldMatrix(), before, 1e-4f));
        EXPECT_EQ(m_scene->FindCamera("eye"), m_camera);
    }
}

TEST_F(Node, AMoveThatCannotWorkChangesNothing) {
    CKaNodeBase* node = Root().CreateSon();
    node->SetTrans({1, 2, 3});
    CKaNodeBase* grandson = node->CreateSon()->CreateSon();
    CKaNodeBase* flat = Root().CreateSon();
    // A scale of 0 along y flattens space, so this parent's matrix has no inverse and no local
    // transform could keep the node in place.
    flat->SetScale({1, 0, 1});
    Update();

    EXPECT_EQ(Root().ReplaceDad(node), -1);
    EXPECT_EQ(node->ReplaceDad(node), CKaNodeBase::kWouldBeCycle);
    EXPECT_EQ(node->ReplaceDad(grandson), CKaNodeBase::kWouldBeCycle);
    EXPECT_EQ(node->ReplaceDad(flat), CKaNodeBase::kSingularParent);
    EXPECT_EQ(node->GetParent(), &Root());
    EXPECT_TRUE(Near(node->GetTrans(), {1, 2, 3}));
}

// Only bits in the mask change: 0x13 with mask 0xF and value 0x22 becomes 0x10 | 0x02 = 0x12, for
// the whole subtree because of the true. The second call clears 0x10 on the node alone, which
// leaves 0x02 there and 0x12 on the grandson.
TEST_F(Node, HintsStartAsTheScenesAndChangeUnderAMask) {
    m_scene->SetRenderHint(0x13);
    CKaNodeBase* node = Root().CreateSon();
    CKaNodeBase* grandson = node->CreateSon()->CreateSon();
    node->SetHint(0xF, 0x22, true);
    node->SetHint(0x10, 0, false);
    EXPECT_EQ(node->GetHint(), 0x02u);
    EXPECT_EQ(grandson->GetHint(), 0x12u);
}

TEST_F(Node, ASimpleMeshUpdatesNeitherItselfNorItsSons) {
    CKaNodeBase* son = Root().CreateSon_SmpMesh()->CreateSon();
    son->SetTrans({1, 2, 3});
    Update();
    EXPECT_TRUE(Near(son->GetWorldMatrix(), cIdenMtx));
}

// --- Cameras

class Camera : public EngineTest {
protected:
    /// Where a point of the world lies before the camera, after an update.
    skevec3 Seen(const skevec3& point) {
        // The view matrix follows an aim only at the next update. The camera looks down its
        // negative z axis, so a point five units ahead comes out as {0, 0, -5}.
        Update();
        return KETransformPoint(*m_camera->GetViewMatrix(), point);
    }

    // ReplaceDad keeps the camera at {0, 0, 10} in the world, so tests on the rig can expect the
    // same numbers as without it. The rig's own matrix has to be updated before the move.
    void MountOnTurnedRig() {
        CKaNodeBase* rig = Root().CreateSon();
        rig->SetRotateEuler({0.5f, 1, 0.25f});
        rig->SetTrans({4, 5, 6});
        Update();
        ASSERT_EQ(m_camera->ReplaceDad(rig), 0);
    }
};

TEST_F(Camera, StaysAimedAtAPointUntilItIsLetGo) {
    MountOnTurnedRig();
    EXPECT_TRUE(Near(m_camera->GetUpVector(), {0, 1.0001f, 0.0001f}));
    m_camera->LookPoint({5, 0, 10});
    EXPECT_TRUE(Near(Seen({5, 0, 10}), {0, 0, -5}, 1e-3f));
    // The z axis points backwards, away from the target, so looking along positive x makes it {-1,
    // 0, 0}. The value 7 yields the camera's position.
    EXPECT_TRUE(Near(m_camera->GetVector(kCameraZAxis), {-1, 0, 0}, 1e-4f));
    EXPECT_TRUE(Near(m_camera->GetVector(kCameraXAxis), {0, 0, 1}, 1e-4f));
    EXPECT_TRUE(Near(m_camera->GetVector(kCameraYAxis), {0, 1, 0}, 1e-4f));
    EXPECT_TRUE(Near(m_camera->GetVector(static_cast<eCameraVectorType>(7)), {0, 0, 10}, 1e-4f));

    // LookAt has no effect while the camera is aimed at a point, or it would now stand at {9, 9,
    // 9}. LookNull ends the aim but keeps the last direction.
    m_camera->LookAt({9, 9, 9}, {0, 0, 0}, {0, 1, 0});
    m_camera->LookNull();
    EXPECT_TRUE(Near(Seen({5, 0, 10}), {0, 0, -5}, 1e-3f));
}

// The target is exactly opposite to the starting direction, where the axis of the half turn is not
// determined by the two directions. The picture must stay upright.
TEST_F(Camera, AimsStraightBehindItself) {
    m_camera->LookPoint({0, 0, 15});
    EXPECT_TRUE(Near(Seen({0, 1, 15}), {0, 1, -5}, 1e-3f));
}

// There is no direction to a target at distance 0, so nothing can be normalised; the view must
// still be usable and upright.
TEST_F(Camera, StillHasAViewWhenItStandsOnItsTarget) {
    m_camera->LookPoint({0, 0, 10});
    EXPECT_TRUE(Near(Seen({0, 1, 10}), {0, 1, 0}, 1e-3f));
}

// The translations add up to {3, 0, 6}, five units from the camera. The carrier's scale is left
// out; with it the target would be at {11, 0, 6}.
TEST_F(Camera, AimsAtTheSumOfATargetsTranslations) {
    CKaNodeBase* carrier = Root().CreateSon();
    carrier->SetScale(5);
    carrier->SetTrans({1, 0, 6});
    CKaNodeBase* target = carrier->CreateSon();
    target->SetTrans({2, 0, 0});
    m_camera->LookTarget(target);
    EXPECT_TRUE(Near(Seen({3, 0, 6}), {0, 0, -5}, 1e-3f));
}

TEST_F(Camera, LookAtTakesWorldSpaceWhateverTheParent) {
    MountOnTurnedRig();
    m_camera->LookAt({3, 0, 0}, {3, 7, 0}, {0, 0, 1});
    // From the eye at {3, 0, 0} the point is 1 to the right, 2 up along z and 7 ahead along y.
    EXPECT_TRUE(Near(Seen({4, 7, 2}), {1, 2, -7}, 1e-3f));
}

TEST_F(Camera, OnlyAPerspectiveHeedsTheAspect) {
    CKEMatrix projection;
    // The fixture's camera starts out orthographic, so the aspect of 2 changes nothing. In the
    // perspective below, 1 / tan(45 degrees) is divided by the aspect to give 0.5.
    EXPECT_FLOAT_EQ(m_camera->GetProjectMatrix(projection, 2, 0)->m[0], 2 / kViewSide);
    m_camera->SetPerspective(kPi / 2, 1, 100);
    EXPECT_NEAR(m_camera->GetProjectMatrix(projection, 2, 0)->m[0], 0.5f, 1e-5f);
}

// --- Lights

class Light : public EngineTest {
protected:
    CKaNodeLight* AddPointLight(float x, float constant, float linear, float quadratic) {
        CKaNodeLight* light = Root().CreateSon_Light();
        light->SetType(kLightPoint);
        light->SetRadatten(constant, linear, quadratic);
        light->SetTrans({x, 0, 0});
        return light;
    }
};

TEST_F(Light, FallsOffByItsThreeConstants) {
    // The range is the distance at which constant + linear * d + quadratic * d * d reaches 256: 1
    // + 5 * 51, or 6 + 5 * 10 + 2 * 100. A constant of 0 works as 0.0625, hence 4.0625 at distance
    // 2. With a constant alone the sum never grows, and the range is 0.
    const struct {
        float constant, linear, quadratic, range, influenceAtTwo;
    } cases[] = {{0, 0, 1, 15.998f, 1 / 4.0625f}, {1, 0, 0, 0, 1}, {1, 5, 0, 51, 1 / 11.0f}, {6, 5, 2, 10, 1 / 24.0f}};
    for (const auto& c : cases) {
        CKaNodeLight* light = AddPointLight(2, c.constant, c.linear, c.quadratic);
        Update();
        EXPECT_NEAR(light->GetRange(), c.range, 1e-3f);
        EXPECT_FLOAT_EQ(light->GetInfluence(&Root()), c.influenceAtTwo);

        // A directional light has no falloff: its range reads -1 and its influence is 1 at any of
        // these settings.
        light->SetType(kLightDirectional);
        EXPECT_EQ(light->GetRange(), -1);
        EXPECT_EQ(light->GetInfluence(&Root()), 1);
    }
}

TEST_F(Light, AMeshKeepsTheFourStrongestOnceEach) {
    CKaNodeMesh* mesh = AddMesh(SquareMesh());
    // Created out of order, so that the order found in the slots can come only from the strength.
    for (const float x : {3, 1, 5, 2, 4}) AddPointLight(x, 1, 1, 0);
    const auto places = [&] {
        Update();
        std::vector<float> xs;
        for (const s_nm_light& slot : mesh->GetLights()) xs.push_back(slot.light ? slot.light->GetTrans().x : 0);
        return xs;
    };
    EXPECT_EQ(places(), (std::vector<float>{1, 2, 3, 4}));
    // A second update must not enter the same lights again.
    EXPECT_EQ(places(), (std::vector<float>{1, 2, 3, 4}));
    // From x = 9 the light at 5 is nearest, and the one at 1 drops out.
    mesh->SetTrans({9, 0, 0});
    EXPECT_EQ(places(), (std::vector<float>{5, 4, 3, 2}));
}

}  // namespace
