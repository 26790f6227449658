/*
 * Checks the order in which a mesh's nodes are to be drawn. A helper is started with either a
 * split tree, an eye and a world matrix, or a plain list, and then gives one node index per call
 * until a negative one ends the walk. Both are handed over by pointer and have to live as long as
 * the walk.
 */
#include "engine/mesh/drawing_order.h"

#include <gmock/gmock.h>

#include "tests/engine/mesh/parsing.h"

namespace {

using Order = std::vector<int>;

Order Drain(CBspHelper& helper) {
    Order order;
    for (int index = helper.GetIndex(); index >= 0; index = helper.GetIndex()) order.push_back(index);
    return order;
}

Order Walk(const std::vector<BspNodeDesc>& tree, const skevec3& eye, const skematrix& world = cIdenMtx) {
    MeshDesc description;
    description.nodes.resize(4);
    description.bspNodes = tree;
    const Ref<CKaMesh> mesh = Parse(description);
    CBspHelper helper;
    helper.Init(&mesh->bspTree, &eye, &world);
    return Drain(helper);
}

// Node 1 lies left of x = 0. To the right, node 2 lies below y = 5 and node 3 above.
const std::vector<BspNodeDesc> kTree = {
    {kBspSplitX, 0, 0, {1, 2}}, {kBspLeaf, 1}, {kBspSplitY, 0, 5, {3, 4}}, {kBspLeaf, 2}, {kBspLeaf, 3}};

TEST(DrawingOrder, ATreeIsWalkedFarToNear) {
    // The eye is left of x = 0, so the right side is farther and comes first; there, y = 0 is
    // below 5, which puts node 3 before node 2.
    EXPECT_EQ(Walk(kTree, {-1, 0, 0}), (Order{3, 2, 1}));
    EXPECT_EQ(Walk(kTree, {-1, 9, 0}), (Order{2, 3, 1}));
    EXPECT_EQ(Walk(kTree, {1, 0, 0}), (Order{1, 3, 2}));
    EXPECT_EQ(Walk(kTree, {0, 5, 0}), (Order{1, 2, 3})) << "an eye on a split counts as above it";
}

TEST(DrawingOrder, TheEyeIsTakenIntoTheMeshsSpace) {
    const skematrix movedRight = KEMatrixFromAxes({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {10, 0, 0});
    // In the space of a mesh moved by 10, the eye at x = 1 is at -9, left of the split.
    EXPECT_EQ(Walk(kTree, {1, 0, 0}, movedRight), (Order{3, 2, 1}));
    EXPECT_THAT(Walk(kTree, {1, 0, 0}, skematrix{}), testing::UnorderedElementsAre(1, 2, 3));
}

TEST(DrawingOrder, SparseTrees) {
    EXPECT_EQ(Walk({}, {}), Order{});
    EXPECT_EQ(Walk({{kBspLeaf, 2}}, {}), Order{2});
    EXPECT_EQ(Walk({{kBspSplitZ}}, {}), Order{});
    EXPECT_EQ(Walk({{kBspSplitZ, 0, 0, {-1, 1}}, {kBspLeaf, 3}}, {}), Order{3});
}

TEST(DrawingOrder, AListIsFollowedUpToAnEntryThatNamesNoNode) {
    const CkmNSKM whole{{3, 1, 2}}, broken{{3, -1, 2}};
    CBspHelper helper;
    helper.Init(&broken);
    EXPECT_EQ(Drain(helper), Order{3});
    // The end holds: another call does not go on to the 2 behind the bad entry.
    EXPECT_EQ(helper.GetIndex(), -1);
    helper.Init(&whole);
    EXPECT_EQ(Drain(helper), (Order{3, 1, 2}));
}

}  // namespace
