// Scenes, their sort lists and their parameters.

#include <gmock/gmock.h>

#include "engine/scene/scene_manager.h"
#include "tests/math/near.h"
#include "tests/support/engine_fixture.h"

namespace {

using testing::ElementsAre;

std::vector<CKaNodeMesh*> NodesOf(const std::vector<sSortNode>& list) {
    std::vector<CKaNodeMesh*> nodes;
    for (const sSortNode& entry : list) nodes.push_back(entry.node);
    return nodes;
}

using Scene = EngineTest;

TEST_F(Scene, StartsWithItsDefaultParameters) {
    const CKaParamMap& params = m_scene->GetParams();
    // A parameter with a single number keeps it in x and has zeros in the rest, and the comparison
    // below is exact, without tolerance.
    const std::pair<const char*, skevec4> floats[] = {
        {"LightEnable", {}},        {"LightAmbient", {0.3f, 0.3f, 0.3f, 0}}, {"FogMode", {}},
        {"FogColor", {1, 1, 1, 0}}, {"FogDensity", {0.0005f, 0, 0, 0}},      {"ClearDepth", {1, 0, 0, 0}},
        {"ClearColor", {}},
    };
    for (const auto& [name, expected] : floats) {
        CKEVec4 value;
        EXPECT_EQ(params.GetParamV4(name, value), 0) << name;
        EXPECT_TRUE(Near(value, expected, 0)) << name;
    }
    int clearMode = 0;
    params.GetParamI("ClearMode", &clearMode, 1);
    EXPECT_EQ(clearMode, 3);
    EXPECT_TRUE(m_pass->GetParams().IsExist("FadeColor"));
    EXPECT_EQ(Root().GetName(), "root");
}

// The nodes are made out of order, and the names spell the order expected: a in layer 0, then b
// before c in layer 2 because priority 1 comes before 5, then d in layer 40.
TEST_F(Scene, LayeredNodesAreOrderedByLayerAndThenPriority) {
    EXPECT_EQ(m_scene->CreateLayeredMesh("light", kLightNode), nullptr);
    const struct {
        const char* name;
        int kind, layer, priority;
    } nodes[] = {
        {"c", kMeshNode, 2, 5}, {"d", kMeshNode, 40, 0}, {"a", kSimpleMeshNode, 0, 9}, {"b", kLetterNode, 2, 1}};
    for (const auto& each : nodes) {
        CKaNodeBase* node = m_scene->CreateLayeredMesh(each.name, each.kind);
        // A new node starts with the kind 1, for which the flags are 1 << 1 = 2.
        EXPECT_EQ(std::tuple(node->GetKind(), node->GetTransKind(), node->GetLayerFlags()),
                  std::tuple(each.kind, 1, 2));
        node->SetTransKind(static_cast<_eTransKinds>(each.layer));
        node->SetPriority(each.priority);
    }
    const auto order = [&] {
        Update();
        std::string names;
        for (int i = 0; const CKaNodeBase* node = m_scene->GetLayeredMesh(nullptr, i); ++i) names += node->GetName();
        return names;
    };
    EXPECT_EQ(order(), "abcd");
    // Layers 0 and 2 set their bits. Layer 40 has no bit in this mask, and must not wrap around to
    // bit 8.
    EXPECT_EQ(m_scene->GetLayerBits(), 0b101u);

    // With a name, the node is found by it even at index -1. Priority -1 puts c ahead of b, but
    // still within layer 2.
    m_scene->GetLayeredMesh("c", -1)->SetPriority(-1);
    EXPECT_EQ(order(), "acbd");
    // A name that differs in case finds nothing, although 0 would be a valid index without it.
    EXPECT_EQ(m_scene->GetLayeredMesh("C", 0), nullptr);
    EXPECT_EQ(m_scene->GetLayeredMesh(nullptr, -1), nullptr);
}

TEST_F(Scene, WithoutACameraOnlyTheLayersAreOrdered) {
    m_pass->BindCamera(nullptr);
    m_scene->CreateLayeredMesh(nullptr, kMeshNode);
    Update();
    // The new node is in layer 1 by default, hence bit 1. The world position read next is still 0
    // because the node tree has not been updated.
    EXPECT_EQ(m_scene->GetLayerBits(), 0b10u);
    EXPECT_EQ(m_camera->GetWorldPos().z, 0);
}

// The camera belongs to the other scene, yet the lists take their nodes from the scene that is
// updated, not from the camera's.
TEST_F(Scene, ACameraOfAnotherSceneShowsThisOne) {
    CKaScene* other = m_envi.GetSceneManager()->CreateScene();
    m_pass->BindCamera(other->GetRootNode()->CreateSon_Camera());
    CKaNodeMesh* theirs = other->GetRootNode()->CreateSon_Mesh();
    theirs->BindMesh(LoadMesh(SquareMesh()));
    CKaNodeMesh* ours = AddMesh(SquareMesh(), {1, 0, 0});
    const CKaSortNodes& lists = m_pass->GetSortLists();
    Update();
    EXPECT_EQ(ours->GetWorldPos().x, 1);
    EXPECT_THAT(NodesOf(lists.GetOpaque()), ElementsAre(ours));

    other->Update(0, m_pass, 0);
    EXPECT_THAT(NodesOf(lists.GetOpaque()), ElementsAre(theirs)) << "the lists are built anew for each scene";
    // This brings our node back into the lists. Without it they would still hold the other scene's
    // node, and the removal would show nothing.
    Update();
    Root().RemoveSonNode(ours);
    EXPECT_TRUE(lists.GetOpaque().empty()) << "and hear of the nodes that leave it";
}

TEST_F(Scene, OpaqueNodesKeepTheirOrderAndBlendedOnesGoFarToNear) {
    std::vector<CKaNodeMesh*> nodes;
    for (const float z : {0, 5, -5, 0}) nodes.push_back(AddMesh(SquareMesh(), {z, 0, z}));
    const CKaSortNodes& lists = m_pass->GetSortLists();
    Update();
    EXPECT_EQ(NodesOf(lists.GetOpaque()), nodes);

    // The root's alpha of 0.5 passes down to all four nodes and makes them blended. The two at z 0
    // have equal depth and keep the order in which they were added.
    Root().SetDiffuse({1, 1, 1, 0.5f});
    Update();
    EXPECT_THAT(NodesOf(lists.GetBlended()), ElementsAre(nodes[2], nodes[0], nodes[3], nodes[1]));
    // The farthest node, at z -5, has the largest key, and is drawn first.
    EXPECT_NEAR(lists.GetBlended()[0].key, 15, 1e-3f);
}

TEST_F(Scene, TheListsLastUntilSomethingChanges) {
    CKaNodeMesh* node = AddMesh(SquareMesh());
    CKaSortNodes& lists = m_pass->GetSortLists();
    Update();
    Update();
    EXPECT_EQ(lists.Update(m_scene), 0);
    EXPECT_EQ(lists.GetOpaque().size(), 1u);

    node->SetScale(2);
    // A changed transform gives 1 and empties the lists at once; they are filled again by the next
    // update of the scene.
    EXPECT_EQ(lists.Update(m_scene), 1);
    EXPECT_TRUE(lists.GetOpaque().empty());
    Update();
    node->CreateSon()->SetScale(2);
    // A scale alone would give 1, so the 2 comes from the added node, and the scale that follows
    // does not hide it.
    EXPECT_EQ(lists.Update(m_scene), 2);
}

TEST_F(Scene, ACameraThatKeepsItsAimKeepsTheLists) {
    AddMesh(SquareMesh());
    CKaSortNodes& lists = m_pass->GetSortLists();
    m_camera->LookPoint({1, 1, 0}, nullptr);
    Update();
    Update();
    // A camera that looks at a point must not count as moved while its aim stays the same, or the
    // lists would be rebuilt in every frame.
    EXPECT_EQ(lists.Update(m_scene), CKaSortNodes::kUnchanged);

    m_camera->LookPoint({0, 0, 0}, nullptr);
    Update();
    EXPECT_EQ(lists.Update(m_scene), CKaSortNodes::kTransformsChanged) << "it turned";
}

TEST(Parameters, KeepAtMostFourNumbersWithoutAType) {
    CKaParamMap params;
    int values[5] = {9, 9, 9, 9, 9};
    // Six numbers are offered and four are kept. Asking for five later fills four and leaves the
    // fifth at 9.
    EXPECT_EQ(params.SetParamI("n", 6, 1, 2, 3, 4, 5, 6), 1);
    EXPECT_EQ(params.GetParamI("n", values, 2), 0);
    EXPECT_THAT(values, ElementsAre(1, 2, 9, 9, 9));
    params.GetParamI("n", values, 5);
    EXPECT_THAT(values, ElementsAre(1, 2, 3, 4, 9));

    // The bits are handed out unconverted, so 0.5f reads as the integer 0x3F000000. The second
    // number is 0, not the earlier 2, and a count of -1 writes nothing.
    params.SetParamF("n", 1, 0.5);
    params.GetParamI("n", values, 2);
    params.GetParamI("n", values + 2, -1);
    EXPECT_THAT(values, ElementsAre(0x3F000000, 0, 3, 4, 9));
    // Names are case-sensitive. A failed read clears as many numbers as were asked for, here all
    // five.
    EXPECT_EQ(params.GetParamI("N", values, 5), -1);
    EXPECT_THAT(values, testing::Each(0));
}

TEST(Parameters, AValueReplacesAllOfTheOneBefore) {
    CKaParamMap params;
    std::string text;
    params.SetParamS("x", std::string(100, 'a').c_str());
    params.GetParamS("x", text);
    // A string is cut to 63 characters.
    EXPECT_EQ(text, std::string(63, 'a'));

    CKEMatrix matrix = cIdenMtx;
    EXPECT_EQ(params.GetParamMtx("y", matrix), -1);
    EXPECT_TRUE(Near(matrix, cIdenMtx));
    EXPECT_EQ(params.GetParamS("y", text), -1);
    EXPECT_EQ(text, "");

    params.SetParamV3("x", CKEVec3(1, 2, 3));
    params.GetParamMtx("x", matrix);
    // The array's other 13 elements are zero, so a leftover of the long string would show up here.
    EXPECT_TRUE(Near(matrix, std::array<float, 16>{1, 2, 3}));
}

TEST(Parameters, ALookupFollowsNewValuesNamesAndMaps) {
    ParamLookup lookup;
    std::optional<CKaParamMap> params(std::in_place);
    const auto read = [&] { return lookup.Read(*params, "n").As<int>(); };
    EXPECT_EQ(read(), 0);
    for (const int value : {1, 2}) {
        params->SetParamI("n", 1, value);
        EXPECT_EQ(read(), value);
    }
    // A lookup that remembered only the address of the map, or the place of its entry, would now
    // return the old 2 or the 3 of "m".
    params.emplace();  // another map at the same address
    params->SetParamI("m", 1, 3);
    EXPECT_EQ(read(), 0);
}

}  // namespace
