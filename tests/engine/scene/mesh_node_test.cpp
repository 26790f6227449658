/*
 * Checks mesh nodes by building small meshes in code, hanging them in the fixture's scene and
 * reading back what an update or a drawn frame made of them. Animation is observed through
 * positions, because the slider mesh turns a slot's time straight into a distance. The other tests
 * read boxes, sort lists, log lines or pixels. Results are calculated by Update or DrawFrame, so a
 * setter's effect on a position, box or list shows only after one of them has run.
 */
#include <climits>

#include "engine/scene/mesh_node_interface.h"
#include "tests/math/near.h"
#include "tests/support/engine_fixture.h"

namespace {

class MeshNode : public EngineTest {
protected:
    /// Node 1 is as far along x as slot 0's time says, and its son, node 2, as far along y as slot 3's.
    CKaNodeMesh* AddSliders() {
        // The walk loops from time 10 to 30. The sit starts and ends at 100, so its pose is the
        // same however far time runs.
        MeshDesc mesh = SquareMesh();
        mesh.nodes[1].translationTrack = {{{0, {0, 0, 0}}, {1000, {1000, 0, 0}}}};
        NodeDesc& son = mesh.nodes.emplace_back();
        son.parent = 1;
        son.timeline = 3;
        son.translationTrack = {{{0, {0, 0, 0}}, {1000, {0, 1000, 0}}}};
        mesh.sequences = {{"walk", kSequenceLoop, 10, 30}, {"sit", kSequenceOnce, 100, 100}};
        return AddMesh(mesh);
    }
};

// Both slots start the walk at 10. Slot 0 moves on by 5 to 15, while slot 3 has no speed yet and
// stays at 10. The 123 and the 0 given to Update do not alter the step.
TEST_F(MeshNode, EachSlotDrivesItsOwnNodesFiveUnitsAnUpdate) {
    CKaNodeMesh* node = AddSliders();
    CKaNodeBase* rider = node->CreateSon(nullptr, 2);
    // The mesh has nodes 0 to 2 only, so a son hung on node 3 follows the mesh node itself.
    CKaNodeBase* stray = node->CreateSon(nullptr, 3);
    node->SetTrans({0, 0, 1});
    node->SetAnimateID(0, 0, 0);
    node->SetAnimateID(3, 0, 0);
    Update(123);
    EXPECT_TRUE(Near(rider->GetWorldPos(), {15, 10, 1}, 1e-3f)) << "only slot 0 starts with a speed";
    EXPECT_TRUE(Near(stray->GetWorldPos(), {0, 0, 1}));

    node->SetAnimateSpeed(3, 0.5f);
    // 0.9 of the walk is 10 + 0.9 * 20 = 28; the next step gives 33, which loops round to 13. Slot
    // 3 moves half a step to 12.5, and 2.5 / 20 = 0.125.
    node->SetAnimateTime(0, 0.9f);
    Update(0);
    EXPECT_TRUE(Near(rider->GetWorldPos(), {13, 12.5f, 1}, 1e-3f));
    EXPECT_FLOAT_EQ(node->GetAnimateTime(3), 0.125f);
    EXPECT_EQ(node->GetAnimateDuration(3), 20);
}

TEST_F(MeshNode, StartingASequence) {
    CKaNodeMesh* node = AddSliders();
    // Asking for the sequence already playing gives -2, unless flag 2 restarts it with a fade from
    // weight 1. Flag 1 switches without a fade. A number outside the two sequences gives -1 and
    // also stops the slot, so the start after it has nothing to fade from.
    const struct {
        int sequence, flags, result, playing;
        float weight;
    } steps[] = {
        {0, 0, 0, 0, 0},   {0, 0, -2, 0, 0}, {0, 2, 0, 0, 1},    {1, 1, 0, 1, 0},
        {2, 0, -1, -1, 0}, {0, 0, 0, 0, 0},  {-1, 0, -1, -1, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(&step - steps);
        EXPECT_EQ(node->SetAnimateID(0, step.sequence, step.flags), step.result);
        EXPECT_EQ(node->GetAnimateID(0), step.playing);
        EXPECT_EQ(node->GetTimeline(0).weight, step.weight);
    }
    // The last step left the slot stopped, so neither speed nor time can be set and the duration
    // is 0.
    EXPECT_EQ(node->SetAnimateSpeed(0, 2), -1);
    EXPECT_EQ(node->SetAnimateTime(0, 1), -1);
    EXPECT_EQ(node->GetAnimateDuration(0), 0);
}

TEST_F(MeshNode, ASequenceFadesInOverFourteenUpdates) {
    CKaNodeMesh* node = AddSliders();
    const auto x = [&] { return node->GetNodeMatrix(1)->m[12]; };
    node->SetAnimateID(0, 0, 0);
    node->SetAnimateSpeed(0, 2);
    Update();
    node->SetAnimateID(0, 1, 0);
    Update();
    // The walk is held at 20, where the switch caught it, and keeps 0.75 of the mix after one
    // update: 100 - 80 * 0.75 = 40.
    EXPECT_NEAR(x(), 100 - 80 * 0.75f, 1e-3f);

    // With the update above this makes thirteen, which must still leave some weight; the
    // fourteenth must bring it to exactly 0.
    for (int update = 2; update < 14; ++update) Update();
    EXPECT_GT(node->GetTimeline(0).weight, 0);
    Update();
    EXPECT_EQ(node->GetTimeline(0).weight, 0);
    EXPECT_NEAR(x(), 100, 1e-3f);
}

TEST_F(MeshNode, BindingStartsAfresh) {
    CKaNodeMesh* node = AddSliders();
    node->SetAnimateID(0, 1, 0);
    node->SetAnimateSpeed(0, 3);
    Update();
    node->BindMesh(LoadMesh(SquareMesh()));
    EXPECT_EQ(node->GetAnimateID(0), -1);
    EXPECT_EQ(node->GetAnimateSpeed(0), 1);
    // Boxes and poses are back at their defaults before the next update, so nothing of the old
    // mesh can be read in between.
    EXPECT_TRUE(Near(*node->GetCullInfo(1), sNodeCullInfo{}));
    EXPECT_TRUE(Near(node->GetInnerNode(1).pose, s_laststatus{}));
    Update();

    EXPECT_EQ(node->BindMesh("unknown", 0), 0);
    EXPECT_EQ(node->GetMesh(), nullptr);
    EXPECT_FALSE(node->GetCullInfo(0));
}

TEST_F(MeshNode, AMeshWithoutNodesCarriesItsSons) {
    MeshDesc mesh = SquareMesh();
    mesh.nodes.clear();
    AddMesh(mesh, {2, 0, 0})->CreateSon_Mesh()->BindMesh(LoadMesh(SquareMesh(MeshColor(kRed), 0.5f)));
    DrawFrame();
    EXPECT_EQ(ColorAt(2, 0), kRed);
    EXPECT_EQ(ColorAt(2.8f, 0), kBlack);
}

TEST_F(MeshNode, BoxesFollowTheirNodesAndBoxZeroHoldsThemAll) {
    MeshDesc mesh = SquareMesh();
    // Radius, centre, lowest and highest corner.
    mesh.geometries[0].bounds = {2, {1, 0, 0}, {0, -1, -2}, {2, 1, 2}};
    mesh.nodes.push_back(mesh.nodes[1]);
    mesh.nodes[2].scale = {-3, 1, 1};
    CKaNodeMesh* node = AddMesh(mesh, {10, 0, 0});
    node->SetRotateEuler({0, 0, kPi / 2});
    Update();

    const sNodeCullInfo part = *node->GetCullInfo(2), whole = *node->GetCullInfo(0);
    // The centre {1, 0, 0} is scaled to {-3, 0, 0}, turned to {0, -3, 0} and moved to {10, -3, 0}.
    // The radius grows by the largest scale without its sign, 2 * 3 = 6.
    EXPECT_TRUE(Near(part.center, {10, -3, 0}));
    EXPECT_NEAR(part.radius, 6, 1e-4f);
    EXPECT_TRUE(Near(part.corners[0], {9, -6, 2}));
    EXPECT_TRUE(Near(part.corners[5], {9, 0, -2}));
    // Box 0 lies along the world's axes and spans {9, -6, -2} to {11, 2, 2}. Its radius is 0.4 of
    // the diagonal, whose square is 4 + 64 + 16 = 84.
    EXPECT_TRUE(Near(whole.corners[0], {9, -6, -2}));
    EXPECT_TRUE(Near(whole.corners[6], {9, 2, 2}));
    EXPECT_TRUE(Near(whole.center, {10, -2, 0}));
    EXPECT_NEAR(whole.radius, 0.4f * std::sqrt(84.0f), 1e-4f);
}

TEST_F(MeshNode, ListedNodesWithNothingToDrawAreReported) {
    MeshDesc mesh = SquareMesh();
    mesh.geometries[0].skin = 4;
    mesh.nodes.resize(4);
    mesh.nodes[3].skin = 4;
    mesh.drawingList = {2, 3, 1};
    AddMesh(mesh);
    DrawFrame();
    EXPECT_EQ(m_log.Count("F/K3D: KE_NOD:SKIN CTRL ID=-1!"), 1);
    EXPECT_EQ(m_log.Count("F/K3D: KE_NOD:SKIN MISSING!"), 1);
    EXPECT_EQ(ColorAt(0, 0), kWhite) << "geometry whose skin is missing keeps its shape";
}

TEST_F(MeshNode, EntersTheListsByItsAlphaAndItsMaterials) {
    // Alpha above 0.95 counts as opaque, above 0.05 as blended, and anything lower enters no list.
    // A material with blend mode 1 goes to the blended list even at full alpha. Several materials
    // of one kind still make a single entry.
    const struct {
        std::vector<int16_t> blendModes;
        float alpha;
        size_t opaque, blended;
    } cases[] = {
        {{0}, 0.951f, 1, 0}, {{0}, 0.95f, 0, 1},      {{0}, 0.051f, 0, 1}, {{0}, 0.05f, 0, 0},
        {{1}, 1, 0, 1},      {{0, 1, 0, 1}, 1, 1, 1}, {{}, 1, 0, 0},
    };
    CKaNodeMesh* node = Root().CreateSon_Mesh();
    for (const auto& c : cases) {
        SCOPED_TRACE(&c - cases);
        MeshDesc mesh = SquareMesh();
        mesh.materials.clear();
        for (const int16_t mode : c.blendModes) mesh.materials.emplace_back().blendMode = mode;
        node->BindMesh(LoadMesh(mesh));
        Root().SetDiffuse({1, 1, 1, c.alpha});
        Update();
        EXPECT_EQ(m_pass->GetSortLists().GetOpaque().size(), c.opaque);
        EXPECT_EQ(m_pass->GetSortLists().GetBlended().size(), c.blended);
    }
}

TEST_F(MeshNode, EffectsSeeItsColourAndCustomValues) {
    CKaNodeMesh* node = AddMesh(SquareMesh(MeshColor({255, 0, 255})));
    node->SetDiffuse({0.5f, 1, 1, 1});
    node->customVectors.resize(3);
    Root().SetDiffuse({1, 1, 0.25f, 1});
    Update();

    CKaNodemeshInterface instance;
    instance.SetNode(node);
    CKEVec4 color;
    instance.GetDiffuse(&color);
    // Mesh colour, node and root are multiplied: red 1 * 0.5 * 1, green 0 * 1 * 1, blue 1 * 1 *
    // 0.25. With material index -1 only the node's own colour is left.
    EXPECT_TRUE(Near(color, {0.5f, 0, 0.25f, 1}));
    instance.SetMatlIndex(-1);
    instance.GetDiffuse(&color);
    EXPECT_TRUE(Near(color, {0.5f, 1, 1, 1}));

    EXPECT_EQ(instance.GetCusVec(1, 2), node->customVectors.data() + 1);
    EXPECT_EQ(instance.GetCusVec(1, 3), nullptr);
    // 1 + INT_MAX does not fit an int, so a range check that adds start and count would overflow
    // here.
    EXPECT_EQ(instance.GetCusVec(1, INT_MAX), nullptr);
    EXPECT_EQ(instance.GetCusMtx(0, 1), nullptr);
}

}  // namespace
