// Things that go while others still know of them. The sanitizers see what the pixels cannot.

#include "engine/scene/light_node.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/simple_mesh_node.h"
#include "tests/engine/scene/resource_fixture.h"

namespace {

class Lifetimes : public ResourceTest {
protected:
    /// Loads a red picture as "red.zaz".
    int LoadRedTexture() {
        AddPicture("red.zaz");
        return Resources().LoadTexture("red.zaz", kTextureNearest);
    }

    // Draws without an Update, so the pass has to cope with whatever has gone or changed since the
    // last one.
    void Redraw() { EXPECT_EQ(m_pass->RenderDirect(), 0); }
};

TEST_F(Lifetimes, ARemovedTextureLastsAsLongAsAMaterialShowsIt) {
    CVaryingMatl& material = *AddMesh(SquareMesh())->GetMaterial(0);
    // The first round removes the texture by name and id together, the second by id alone.
    for (const char* name : {"red.zaz", static_cast<const char*>(nullptr)}) {
        const int id = LoadRedTexture();
        material.BindStaticTexture(0, Resources().FindTexture(nullptr, id));
        EXPECT_EQ(Resources().RemoveTexture(name, id), 0);
        // The reference given up by the first removal was the manager's own. A second one must not
        // take the material's, or the drawing below would use a dead texture.
        EXPECT_EQ(Resources().RemoveTexture(nullptr, id), 0) << "and this releases nothing more";
        EXPECT_EQ(Resources().FindTexture("red.zaz", 0), nullptr);
        // The removed texture can no longer be found by its name but still by its id, so the name
        // is free for a new load while the old picture is on show.
        EXPECT_NE(Resources().FindTexture(nullptr, id), nullptr);
        DrawFrame();
        EXPECT_EQ(ColorAt(0, 0), kRed);

        const int reloaded = LoadRedTexture();
        // The old texture is still alive at this point, so the new one must get an id of its own.
        EXPECT_GT(reloaded, id);
        // This lets go of the last reference. When the old texture leaves the register, it must
        // not take along the new entry that now has the same name.
        material.BindStaticTexture(0, nullptr);
        EXPECT_EQ(Resources().FindTexture(nullptr, id), nullptr);
        EXPECT_EQ(Resources().FindTexture("red.zaz", 0)->GetID(), reloaded);
    }
}

TEST_F(Lifetimes, ARemovedTextureThatAMeshHoldsDiesWithTheEnvironment) {
    const int id = LoadRedTexture();
    MeshDesc mesh = SquareMesh();
    mesh.materials[0].textures[0] = "red.zaz";
    AddMesh(mesh);
    // The mesh still holds the texture when the test ends, so the rest of the check is the
    // fixture's teardown, which must release it once and in a valid order.
    EXPECT_EQ(Resources().RemoveTexture(nullptr, id), 0);
    DrawFrame();
    EXPECT_EQ(ColorAt(0, 0), kRed);
}

TEST_F(Lifetimes, ARemovedMeshLastsAsLongAsANodeShowsIt) {
    AddFile("square.mf", WriteMesh(SquareMesh()));
    const int id = Resources().LoadMesh("square.mf", "square");
    CKaNodeMesh* node = Root().CreateSon_Mesh();
    EXPECT_EQ(node->BindMesh("square", 0), id);

    // Removal by name is refused with -1 while a node shows the mesh. Removal by id is accepted,
    // even twice, and the mesh then lives on until the node lets go.
    EXPECT_EQ(Resources().RemoveMesh("square", 0), -1);
    EXPECT_EQ(Resources().RemoveMesh(nullptr, id), 0);
    EXPECT_EQ(Resources().RemoveMesh(nullptr, id), 0);
    EXPECT_EQ(Resources().FindMesh(nullptr, id), node->GetMesh());
    // Letting go of the old mesh before taking hold of the new one would destroy it here, as both
    // are the same and nobody else holds it.
    EXPECT_EQ(node->BindMesh(node->GetMesh()), id) << "its only holder may bind it again";
    DrawFrame();
    EXPECT_EQ(ColorAt(0, 0), kWhite);

    node->BindMesh(nullptr);
    EXPECT_EQ(Resources().FindMesh("square", 0), nullptr);
    // The mesh is gone by now, so its id is unknown and gives 2. The next load counts on to id + 1
    // instead of using the old id again.
    EXPECT_EQ(Resources().RemoveMesh(nullptr, id), 2);
    EXPECT_EQ(Resources().LoadMesh("square.mf", "square"), id + 1);
    EXPECT_EQ(Resources().RemoveMesh("square", 0), 0);
    EXPECT_EQ(Resources().FindMesh(nullptr, id + 1), nullptr);
}

TEST_F(Lifetimes, NodesMayGoBetweenUpdateAndRender) {
    CKaNodeMesh* opaque = AddMesh(SquareMesh(), {-2, 0, 0});
    // The half transparent son goes together with its opaque parent, so nodes vanish from both
    // kinds of drawing.
    opaque->CreateSon_Mesh()->BindMesh(LoadMesh(SquareMesh(MeshColor(kRed, 128), 4)));
    AddMesh(SquareMesh(MeshColor(kBlue)), {2, 0, 0});

    CKaRenderPass* second = m_envi.GetSceneManager()->CreateRenderPass("second");
    second->BindCamera(m_camera);
    // Both passes are updated before the removal, so each has already collected the nodes that are
    // about to go.
    m_scene->Update(0, second, 0);
    Update();
    Root().RemoveSonNode(opaque);

    for (CKaRenderPass* pass : {m_pass, second}) {
        pass->RenderDirect();
        EXPECT_EQ(ColorAt(-2, 0), kBlack);
        EXPECT_EQ(ColorAt(2, 0), kBlue);
    }
}

TEST_F(Lifetimes, AMeshMayBeSwappedBetweenUpdateAndRender) {
    MeshDesc larger = SquareMesh(MeshColor(kGreen));
    // Far more nodes than the mesh it replaces, so state sized for the old mesh would be read past
    // its end.
    larger.nodes.resize(40, larger.nodes[1]);
    CKaNodeMesh* node = AddMesh(SquareMesh());
    for (CKaMesh* mesh : {LoadMesh({}), static_cast<CKaMesh*>(nullptr), LoadMesh(larger)}) {
        node->BindMesh(nullptr, 1);
        Update();
        node->BindMesh(mesh);
        // The mesh just bound has not been through an Update, whether it is empty, absent or has
        // 40 nodes. The pass must draw nothing for it instead of pairing it with what it gathered
        // from the previous one.
        Redraw();
        EXPECT_EQ(ColorAt(0, 0), kBlack);
    }
    DrawFrame();
    EXPECT_EQ(ColorAt(0, 0), kGreen);
}

TEST_F(Lifetimes, BindingAMeshToAStillSceneShowsIt) {
    CKaNodeMesh* node = Root().CreateSon_Mesh();
    DrawFrame();
    // Nothing else changes between the two frames, so binding alone must make the next update take
    // the node in.
    node->BindMesh(LoadMesh(SquareMesh()));
    DrawFrame();
    EXPECT_EQ(ColorAt(0, 0), kWhite);
}

TEST_F(Lifetimes, BindingACameraSortsTheListsForIt) {
    CKaNodeMesh* front = AddMesh(SquareMesh(MeshColor(kRed, 128)), {0, 0, 1});
    CKaNodeMesh* back = AddMesh(SquareMesh(MeshColor(kBlue, 128)), {0, 0, -1});
    CKaNodeCamera* behind = Root().CreateSon_Camera("behind");
    behind->LookAt({0, 0, -10}, {0, 0, 0}, {0, 1, 0});
    Update();
    // Blended meshes are drawn from the farthest to the nearest. Seen from z = -10, the mesh at z
    // = 1 is the farther one, so the order must turn round although no mesh has moved.
    EXPECT_EQ(m_pass->GetSortLists().GetBlended().at(0).node, back);
    m_pass->BindCamera(behind);
    Update();
    EXPECT_EQ(m_pass->GetSortLists().GetBlended().at(0).node, front);
}

TEST_F(Lifetimes, ASubtreeTakesItsCamerasAndLightsWithIt) {
    CKaNodeMesh* lit = AddMesh(SquareMesh());
    CKaNodeBase* rig = Root().CreateSon();
    // The light and the camera each sit two levels below the rig, so the removal has to search the
    // whole subtree and not just its sons.
    rig->CreateSon()->CreateSon_Light();
    CKaNodeCamera* camera = rig->CreateSon()->CreateSon_Camera("rigged");
    camera->SetTrans({0, 0, 5});
    m_pass->BindCamera(camera);
    CKaNodeLight* staying = Root().CreateSon_Light();
    Update();
    // A second slot in use means that both lights have reached the mesh.
    ASSERT_NE(lit->GetLights()[1].light, nullptr);

    Root().RemoveSonNode(rig);
    EXPECT_EQ(m_scene->FindCamera("rigged"), nullptr);
    // The remaining light takes the first slot, so the list has no gap.
    EXPECT_EQ(lit->GetLights()[0].light, staying);
    EXPECT_EQ(lit->GetLights()[1].light, nullptr);
    EXPECT_EQ(camera->GetParent(), nullptr) << "the pass keeps its camera alive";

    Redraw();
    DrawFrame();
    EXPECT_EQ(ColorAt(0, 0), kWhite);
    // The old camera is still alive through the pass, but its name must be free in the scene.
    EXPECT_NE(Root().CreateSon_Camera("rigged"), nullptr);
}

TEST_F(Lifetimes, AMeshThatLeavesForgetsItsLights) {
    // The extra reference keeps the node alive after its removal, so that its lights can still be
    // asked for.
    const auto mesh = Ref<CKaNodeMesh>::Share(AddMesh(SquareMesh()));
    Root().CreateSon_Light();
    Update();
    ASSERT_NE(mesh->GetLights()[0].light, nullptr);
    Root().RemoveSonNode(mesh.Get());
    EXPECT_EQ(mesh->GetLights()[0].light, nullptr);
}

TEST_F(Lifetimes, ALayeredMeshForgetsALightThatLeaves) {
    // A layered mesh belongs to the scene but not to the tree under the root, so a light's
    // departure has to be passed on to it separately.
    auto* layered = static_cast<CKaNodeMesh*>(m_scene->CreateLayeredMesh(nullptr, kMeshNode));
    CKaNodeLight* light = Root().CreateSon_Light();
    layered->AppendLight(light);
    ASSERT_EQ(layered->GetLights()[0].light, light);
    Root().RemoveSonNode(light);
    EXPECT_EQ(layered->GetLights()[0].light, nullptr);
}

TEST_F(Lifetimes, NoMeshKeepsALightThatLeaves) {
    auto* layered = static_cast<CKaNodeMesh*>(m_scene->CreateLayeredMesh(nullptr, kMeshNode));
    // The holders are the son of a layered mesh, the son of a simple mesh and a direct son of the
    // root, so that the news of a leaving light must reach each kind of branch.
    CKaNodeMesh* holders[] = {
        layered->CreateSon_Mesh(),
        Root().CreateSon_SmpMesh()->CreateSon_Mesh(),
        Root().CreateSon_Mesh(),
    };
    CKaNodeLight* light = Root().CreateSon()->CreateSon_Light();
    Update();
    for (CKaNodeMesh* mesh : holders) {
        mesh->AppendLight(light);
        ASSERT_EQ(mesh->GetLights()[0].light, light);
    }
    // Nodes that the scene would not hear of take no light of it at all.
    const auto alone = MakeRef<CKaNodeMesh>();
    // One node belongs to another scene and the other to none. Neither would be told when the
    // light goes, so a light kept there would become a dangling pointer.
    CKaNodeMesh* strangers[] = {m_envi.GetSceneManager()->CreateScene()->GetRootNode()->CreateSon_Mesh(), alone.Get()};
    for (CKaNodeMesh* mesh : strangers) {
        mesh->AppendLight(light);
        EXPECT_EQ(mesh->GetLights()[0].light, nullptr);
    }

    // The light goes as part of its parent's subtree, without being named in the call.
    Root().RemoveSonNode(light->GetParent());
    for (CKaNodeMesh* mesh : holders) EXPECT_EQ(mesh->GetLights()[0].light, nullptr) << mesh->GetParent()->GetKind();
}

TEST_F(Lifetimes, APassStaysUsableWhenAnotherTakesItsName) {
    AddMesh(SquareMesh());
    EXPECT_NE(m_envi.GetSceneManager()->CreateRenderPass("test"), m_pass);
    DrawFrame();
    EXPECT_EQ(ColorAt(0, 0), kWhite);
}

TEST_F(Lifetimes, ARemovedLayeredNodeBelongsToTheCaller) {
    auto* layered = static_cast<CKaNodeMesh*>(m_scene->CreateLayeredMesh("backdrop", kMeshNode));
    layered->BindMesh(LoadMesh(SquareMesh()));
    DrawFrame();
    EXPECT_EQ(ColorAt(0, 0), kWhite);

    m_scene->RemoveLayeredMesh(layered);
    // The second removal finds nothing to remove and must not touch the reference that has passed
    // to the caller, who gives it up on the next line.
    m_scene->RemoveLayeredMesh(layered);
    EXPECT_EQ(layered->Release(), 1);
    // The last frame's lists were made while the node was still shown, and no Update has renewed
    // them, so this drawing must leave it out.
    Redraw();
    EXPECT_EQ(ColorAt(0, 0), kBlack);
}

TEST_F(Lifetimes, ANodeMayOutliveItsScene) {
    // Only this node is shared. Its parent goes with the scene, so the link to it must be cleared
    // and not left pointing at freed memory.
    const auto node = Ref<CKaNodeBase>::Share(Root().CreateSon()->CreateSon());
    m_envi.Exit();
    EXPECT_EQ(node->GetParent(), nullptr);
    EXPECT_EQ(node->GetScene(), nullptr);
    node->SetTrans({1, 0, 0});
    // With neither parent nor scene, the node still has to update, and its world position is then
    // simply its own translation.
    node->Update(0, nullptr, 0);
    EXPECT_EQ(node->GetWorldPos().x, 1);
}

}  // namespace
