// Transform programs, tracks and sequences.

#include <gtest/gtest.h>

#include "math/quaternion.h"
#include "tests/engine/mesh/parsing.h"
#include "tests/math/near.h"

namespace {

constexpr float kHalfRoot = 0.70710678f;
constexpr skequat kQuarterAboutX = {kHalfRoot, 0, 0, kHalfRoot}, kQuarterAboutZ = {0, 0, kHalfRoot, kHalfRoot};

// Returns a copy, because the mesh that owns the node can be gone once this statement ends.
CkmNode Load(const NodeDesc& node) {
    MeshDesc mesh;
    mesh.nodes = {node};
    return Parse(mesh)->nodes[0];
}

// A single key at time 0 gives the same value at every time, before the key as well as after it.
template <class Value>
TrackDesc Constant(const Value& value) {
    const auto floats = FloatsOf(value);
    return {{{0, {floats.begin(), floats.end()}}}};
}

skevec3 Carry(const CkmNode& node, const skevec3& point, float time = 0, float blend = 0, s_laststatus last = {}) {
    CKEMatrix local;
    node.GetMatrix(&local, time, blend, &last, nullptr, nullptr);
    return KETransformPoint(local, point);
}

constexpr skevec3 kScalePivot = {1, 2, 3}, kScale = {2, 3, 4}, kScaleOffset = {5, 0, -1}, kRotationPivot = {-2, 1, 0},
                  kRotationOffset = {0, 7, 1}, kTranslation = {3, -4, 6};

NodeDesc NodeWith(uint32_t flags) {
    NodeDesc node;
    if (flags & kNodeScalePivot) node.scalePivot = kScalePivot;
    if (flags & kNodeScale) node.scale = kScale;
    if (flags & kNodeScaleOffset) node.scaleOffset = kScaleOffset;
    if (flags & kNodeRotationPivot) node.rotationPivot = kRotationPivot;
    if (flags & kNodeOrientation) node.orientation = kQuarterAboutX;
    if (flags & kNodeRotation) node.rotation = kQuarterAboutZ;
    if (flags & kNodeRotationOffset) node.rotationOffset = kRotationOffset;
    if (flags & kNodeTranslation) node.translation = kTranslation;
    if (flags & kNodeScaleTrack) node.scaleTrack = Constant(-kScale);
    if (flags & kNodeRotationTrack) node.rotationTrack = Constant(skequat{0, 0, 1, 0});
    if (flags & kNodeTranslationTrack) node.translationTrack = Constant(-kTranslation);
    return node;
}

/// Takes a point through the parts of that node one by one, without a matrix.
skevec3 CarryByHand(uint32_t flags, skevec3 p) {
    const auto offset = [flags](uint32_t flag, const skevec3& v) { return flags & flag ? v : skevec3{}; };
    p -= offset(kNodeScalePivot, kScalePivot);
    // A track replaces the fixed part of its kind instead of adding to it, while the pivots, the
    // offsets and the orientation still apply.
    p *= flags & kNodeScaleTrack ? -kScale : flags & kNodeScale ? kScale : skevec3{1, 1, 1};
    p += offset(kNodeScalePivot, kScalePivot) + offset(kNodeScaleOffset, kScaleOffset);
    p -= offset(kNodeRotationPivot, kRotationPivot);
    // Half a turn about z negates x and y; a quarter takes (x, y) to (-y, x). The orientation
    // comes after it, a quarter about x that takes (y, z) to (-z, y).
    p = flags & kNodeRotationTrack ? skevec3{-p.x, -p.y, p.z} : flags & kNodeRotation ? skevec3{-p.y, p.x, p.z} : p;
    if (flags & kNodeOrientation) p = {p.x, -p.z, p.y};
    p += offset(kNodeRotationPivot, kRotationPivot) + offset(kNodeRotationOffset, kRotationOffset);
    return p + (flags & kNodeTranslationTrack ? -kTranslation : offset(kNodeTranslation, kTranslation));
}

TEST(InnerNode, EveryCombinationOfPartsAppliesThemInOrder) {
    MeshDesc description;
    // The three track bits lie side by side above the fixed ones, so steps of the lowest go
    // through 8 combinations, each with all 256 of the fixed parts: 2048 nodes.
    for (uint32_t tracks = 0; tracks <= CkmNode::kTransformTracks; tracks += kNodeScaleTrack) {
        for (uint32_t parts = 0; parts <= CkmNode::kStaticParts; ++parts) {
            description.nodes.push_back(NodeWith(tracks | parts));
        }
    }
    const Ref<CKaMesh> mesh = Parse(description);
    ASSERT_EQ(mesh->nodes.size(), 2048u);

    constexpr skevec3 kPoint = {0.5f, -1.5f, 2.5f};
    for (const CkmNode& node : mesh->nodes) {
        const uint32_t flags = node.record.flags;
        ASSERT_TRUE(Near(Carry(node, kPoint), CarryByHand(flags, kPoint), 1e-4f)) << std::hex << flags;
    }
}

TEST(InnerNode, FixedPartsAreBakedBetweenTheTracks) {
    // Entries from 0 up name baked matrices, -1, -2 and -3 the scale, rotation and translation
    // tracks, and 127 fills the rest. Without tracks, all fixed parts end up in matrix 0; with all
    // three, a baked matrix stands before each track.
    const struct {
        uint32_t flags;
        std::array<int16_t, 8> program;
    } cases[] = {
        {0, {0, 127, 127, 127, 127, 127, 127, 127}},    {0xFF, {0, 127, 127, 127, 127, 127, 127, 127}},
        {0x10003, {0, -1, 1, 127, 127, 127, 127, 127}}, {0x40002, {0, -3, 127, 127, 127, 127, 127, 127}},
        {0x700FF, {0, -1, 1, -2, 2, -3, 127, 127}},
    };
    for (const auto& c : cases) EXPECT_EQ(Load(NodeWith(c.flags)).program, c.program) << std::hex << c.flags;
}

TEST(InnerNode, ABillboardTurnsBetweenItsScaleAndItsTranslation) {
    NodeDesc description = NodeWith(kNodeScale | kNodeRotation | kNodeTranslation);
    description.billboard = 1;
    const CkmNode node = Load(description);

    CKEMatrix aboutZ, aboutX;
    KEMatrixRotationQuaternion(&aboutZ, &kQuarterAboutZ);
    KEMatrixRotationQuaternion(&aboutX, &kQuarterAboutX);
    // (1, 0, 0) is scaled to (2, 0, 0), turned about z to (0, 2, 0), then about x to (0, 0, 2).
    // The other order of turns would end at (0, 2, 0).
    EXPECT_TRUE(Near(KETransformPoint(node.Compose({}, &aboutZ, &aboutX), {1, 0, 0}), kTranslation + skevec3{0, 0, 2}));
    EXPECT_TRUE(Near(Carry(node, {1, 0, 0}), kTranslation + skevec3{2, 0, 0})) << "its fixed rotation is dropped";
}

TEST(InnerNode, ATrackWithoutKeysChangesNothing) {
    NodeDesc node;
    node.scaleTrack = node.rotationTrack = node.translationTrack = node.visibilityTrack = TrackDesc{};
    s_laststatus last{};
    EXPECT_TRUE(Near(Carry(Load(node), {1, 2, 3}), {1, 2, 3}));
    // The last visibility is 0, so half a fade would give 0.5 and hide the node; a track without
    // keys skips the fade and stores 1.
    EXPECT_EQ(Load(node).GetVisible(0, 0.5f, &last), 255);
    EXPECT_EQ(last.visibility, 1);
}

TEST(InnerNode, CrossFadesFromTheLastPoseAndStoresTheResult) {
    NodeDesc node;
    node.scaleTrack = Constant(skevec3{1, 1, 1});
    node.rotationTrack = Constant(cQuatE);
    node.translationTrack = Constant(skevec3{0, 0, 0});

    s_laststatus pose = {{5, 5, 5}, {8, 0, 0}, kQuarterAboutZ, 1};
    // The blend is the weight of the last pose: scale 1 + 0.25 * (5 - 1) = 2, translation 0.25 * 8
    // = 2, and a quarter of 90 degrees is 22.5, half of which has the sine 0.19509.
    Load(node).Animate(0, 0.25f, &pose);
    EXPECT_TRUE(Near(pose, {{2, 2, 2}, {2, 0, 0}, {0, 0, 0.19509f, 0.98079f}, 1}, 1e-4f));
}

TEST(InnerNode, IsVisibleAboveNineTenths) {
    const struct {
        float value, last, blend;
        int visible;
    } cases[] = {{0.9f, 0, 0, 0}, {0.9001f, 0, 0, 255}, {1, 0, 0.5f, 0}, {0, 1, 0.95f, 255}};
    for (const auto& c : cases) {
        NodeDesc node;
        node.visibilityTrack = Constant(c.value);
        s_laststatus last{{}, {}, {}, c.last};
        EXPECT_EQ(Load(node).GetVisible(0, c.blend, &last), c.visible) << c.value << ' ' << c.blend;
    }
}

TEST(Track, EachSegmentInterpolatesByTheKindOfItsLeftKey) {
    NodeDesc node;
    node.visibilityTrack = {{{1, {0}}, {2, {10}}, {4, {20}}, {7, {30}}, {8, {40}}}};
    node.visibilityTrack->kinds = {kTrackHold, kTrackLinear, kTrackEased, kTrackSpline, kTrackHold};
    const CkmAnimData track = Load(node).visibilityTrack;

    // At 2.5, linear, a quarter of the way from 10 to 20 gives 12.5. At 5, eased, a third of the
    // way becomes (1 - cos 60°) / 2 = 0.25, so 22.5. The spline segment gives what a linear one
    // would. Times outside the keys give the nearest end, and NaN the first value.
    const struct {
        float time, value;
    } cases[] = {{-5, 0}, {1.9f, 0}, {2, 0}, {2.5f, 12.5f}, {5, 22.5f}, {7.25f, 32.5f}, {8, 40}, {99, 40}, {NAN, 0}};
    for (const auto& c : cases) {
        float value = -1;
        EXPECT_EQ(track.GetData(c.time, &value), 0);
        EXPECT_NEAR(value, c.value, 1e-3f) << c.time;
    }
}

TEST(Track, VectorsNeverEaseAndRotationsKeepAnEvenPace) {
    NodeDesc node;
    node.rotationTrack = {{{0, {0, 0, 0, 1}}, {3, {0, 0, kHalfRoot, kHalfRoot}}}, kTrackEased};
    node.translationTrack = {{{0, {0, 0, 0}}, {3, {0, 0, 9}}}, kTrackEased};
    // A third of the time gives a third of 90 degrees, hence cos 30° and sin 30°, and 9 / 3 = 3;
    // easing would have made them 22.5 degrees and 2.25.
    EXPECT_TRUE(Near(Carry(Load(node), {1, 0, 0}, 1), {0.86603f, 0.5f, 3}, 1e-4f));
}

s_ckm_sequ Sequence(int mode, float start, float end) { return {{{}, 0, mode, start, end, {}}}; }

TEST(Sequence, BringsATimeBackByItsMode) {
    // Mode 0 clamps and mode 1 wraps: 6 is 5 past the start, and 5 modulo the length of 2 leaves
    // 1, so the result is 2. The end itself is not wrapped, mode 9 wraps like 1, and mode 2 leaves
    // the time alone.
    const struct {
        int mode;
        float start, end, time, next;
    } cases[] = {
        {0, 1, 3, 0, 1}, {0, 1, 3, 2, 2}, {0, 1, 3, 9, 3}, {1, 1, 3, 0, 1},   {1, 1, 3, 3, 3},
        {1, 1, 3, 6, 2}, {1, 1, 1, 5, 1}, {9, 0, 2, 5, 1}, {2, 1, 3, 99, 99},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sequence(c.mode, c.start, c.end).GetNextTime(c.time), c.next) << c.mode << " at " << c.time;
    }
}

TEST(Sequence, FractionsAreClampedButTimesAreNot) {
    EXPECT_EQ(Sequence(0, 2, 10).GetTimePct(4), 0.25f);
    EXPECT_EQ(Sequence(0, 2, 10).GetTimePct(12), 1);
    EXPECT_EQ(Sequence(0, 2, 10).GetTimeAbs(1.5f), 14);
    // A sequence without length leaves nothing to divide by: at its start the fraction is 0, after
    // it 1.
    EXPECT_EQ(Sequence(0, 2, 2).GetTimePct(2), 0);
    EXPECT_EQ(Sequence(0, 2, 2).GetTimePct(3), 1);
}

}  // namespace
