/*
 * Models a treasure chest from boards, fittings and coins, and packs it with its opening
 * animation. Body and lid are built in the chest's own proportions, the lid around its hinge. The
 * constructor moves the body to its site and builds the gold there directly, since the spilled
 * coins must follow the sand; the lid stays in hinge space so that an animated node can turn it.
 * Both the merged model and the baked lighting use the lid's open pose, which is where the
 * animation ends.
 */
#include "content/sea/chest.h"

#include "content/kit/noise.h"
#include "content/sea/stage.h"
#include "content/sea/studio/drawing.h"
#include "content/sea/water.h"

namespace sea {
namespace {

// The chest stands on y = 0 and opens towards +z.
constexpr float kHalfWidth = 2.25f, kHalfDepth = 1.4f, kHeight = 2.3f, kLidRise = 1.15f;
// The top edge of the back wall, and the origin of the space in which the lid is modelled.
constexpr Vec3 kHinge{0, kHeight, -kHalfDepth};
constexpr Vec3 kTurn{7, kFacingCamera - 10, -4};  // about x, y and z, in degrees
constexpr float kOpenAngle = -72;
constexpr float kScale = 0.82f;

constexpr float kSequenceLength = 220;

constexpr Vec3 kMahogany{0.74f, 0.35f, 0.22f};
// Polished recognises fittings by a red of at least this much, so wood colours must stay below it;
// the rivets, at 1.4 times the brass, still pass.
constexpr Vec3 kBrass{1.25f, 0.84f, 0.30f};
constexpr float kBandWidth = 0.36f;
constexpr float kBands[] = {-2.1f, -0.95f, 0.95f, 2.1f};

/// The lid's angle in degrees: it stirs, swings up a little too far, and settles.
float LidAngle(float t) {
    static const Curve<float> kOpening{{0, 0},         {0.08f, 0.01f}, {0.16f, 0.08f}, {0.24f, 0.06f},
                                       {0.48f, 0.62f}, {0.72f, 1.06f}, {0.88f, 0.99f}, {1, 1}};
    // The key of 1.06 stands for about -76 degrees, past the final -72. The max keeps a dip of the
    // curve below 0 from pushing the lid into the body.
    return kOpenAngle * std::max(kOpening(t), 0.0f);
}

Rgba PaintCoins(Vec2 uv) {
    constexpr int kCoins = 9;
    const Cells cells = TilingCells(uv * kCoins, kCoins, 1);
    const Vec3 gold = Mix(Hex(0xe6aa1e), Hex(0xfff5a0), Square(ToUnit(Hash(cells.id + 1))));
    // The first term darkens what is far from the nearest centre. The second rises as the two
    // nearest centres become equally far, within 0.08, and so parts coins that touch.
    const float gap = Smoothstep(0.5f, 0.68f, cells.nearest) + Smoothstep(0.08f, 0, cells.second - cells.nearest);
    // The bell brightens a ring 0.4 from the centre by up to 15 percent, like a raised rim.
    return Mix(gold * (1 + 0.15f * Bell(cells.nearest - 0.4f, 0.06f)), Hex(0x8c460a), 0.7f * Saturate(gap));
}

/// The fittings share the boards' texture, but take only a clean spot of it.
Model Polished(Model model) {
    for (Vertex& vertex : model.vertices) {
        if (vertex.color.x >= kBrass.x) vertex.uv = {0.2f, 0.125f};
    }
    return model;
}

void AddRivet(Model& model, Vec3 at, Vec3 out) {
    model.AddLathe(Frame::Along(at, out), 4, {{0.1f, 0}, {0, 0.1f}}, kBrass * 1.4f);
}

/// A wall of boards with a brass rim, centred on the z axis and facing +z.
Model Wall(float halfWidth, float distance) {
    constexpr int kBoards = 3;
    Model wall;
    for (int board = 0; board < kBoards; ++board) {
        const auto face = [&](float u, float v) {
            // Each board covers a third of the height: the middle one runs from y = 0.77 to 1.53.
            return Vec3{halfWidth * (2 * u - 1), (board + v) * kHeight / kBoards, distance};
        };
        wall.AddPlank(2, face, 0.16f, kMahogany * (0.85f + 0.12f * (board % 2)));
    }
    for (float y : {0.35f, kHeight - 0.13f}) {
        wall.AddBeam({-halfWidth - 0.1f, y, distance - 0.03f}, {halfWidth + 0.1f, y, distance - 0.03f}, kUp * 0.3f,
                     0.32f, kBrass);
    }
    return wall;
}

Model Body() {
    // The arguments swap for the ends: such a wall is as wide as the chest is deep, and stands
    // half the chest's width from the middle.
    Model front = Wall(kHalfWidth, kHalfDepth), end = Wall(kHalfDepth, kHalfWidth), body;
    // The back is a copy of the front, taken before the bands, rivets and lock are added to it.
    body.Add(front, Frame::At({}, 180));
    for (float x : kBands) {
        front.AddBeam({x, 0, kHalfDepth}, {x, kHeight, kHalfDepth}, {kBandWidth}, 0.16f, kBrass);
        for (float y : {0.85f, 1.6f}) AddRivet(front, {x, y, kHalfDepth + 0.08f}, {0, 0, 1});
    }
    constexpr Vec3 kLock{0, 1.55f, kHalfDepth};
    front.AddRod(kLock, kLock + Vec3{0, 0, 0.16f}, 0.5f, 0.42f, kBrass, 8);
    front.AddBeam(kLock + Vec3{0, -0.22f, 0.2f}, kLock + Vec3{0, 0.16f, 0.2f}, {0.15f}, 0.06f, Grey(0.05f));
    body.Add(front);

    const auto handle = [](float t) {
        // Hangs in half an ellipse from (0.5, 1.55) through (0, 0.95) to (-0.5, 1.55), just
        // outside the wall.
        return Vec3{0.5f * std::cos(kPi * t), 1.55f - 0.6f * std::sin(kPi * t), kHalfWidth + 0.12f};
    };
    end.AddTube(
        6, 4, handle, [](float) { return 0.08f; }, kBrass);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (kHalfDepth - 0.1f);
        end.AddBeam({x, 0, kHalfWidth}, {x, kHeight, kHalfWidth}, {kBandWidth}, 0.16f, kBrass);
    }
    for (float turn : {90.0f, -90.0f}) body.Add(end, Frame::At({}, turn));
    return body;
}

/// A point of the lid's vault, from its front edge (t = 0) to the hinge.
Vec3 OnVault(float x, float t, float relief = 0) {
    // Half an ellipse in hinge space: t = 0 gives y = 0, z = 2.8, the top is at y = 1.15, z = 1.4,
    // and t = 1 is the origin. `relief` pushes the point outwards, which lifts the bands off the
    // staves.
    const Vec2 p = Heading(kPi * t);
    return {x, (kLidRise + relief) * p.y, kHalfDepth + (kHalfDepth + relief) * p.x};
}

Model Lid() {
    constexpr int kStaves = 6;
    Model lid;
    for (int stave = 0; stave < kStaves; ++stave) {
        const auto face = [&](float u, float v) { return OnVault(kHalfWidth * (2 * u - 1), (stave + v) / kStaves); };
        lid.AddPlank(2, face, 0.12f, kMahogany * (0.85f + 0.12f * (stave % 2)));
    }
    for (float x : kBands) {
        lid.AddPlank(
            kStaves, [&](float u, float v) { return OnVault(x + kBandWidth * (0.5f - v), u, 0.08f); }, 0.27f, kBrass);
    }
    for (float side : {-1.0f, 1.0f}) {
        // Materials are one-sided, so each end of the vault takes two sheets, 0.04 apart, one for
        // each direction of view. Running u backwards flips the winding.
        for (float facing : {-1.0f, 1.0f}) {
            const float x = side * (kHalfWidth - 0.05f) + 0.02f * facing;
            lid.AddSurface(kStaves, 1, [&](float u, float v) {
                // A fan: v = 0 is the middle of the lid's base and v = 1 lies on the vault.
                const Vec3 p = Mix(OnVault(x, facing > 0 ? u : 1 - u), Vec3{x, 0, kHalfDepth}, 1 - v);
                return Vertex{p, {p.z / 7, p.y / 2.5f}, kMahogany * 0.9f};
            });
        }
        lid.AddBeam({side * kHalfWidth, 0.08f, 0}, {side * kHalfWidth, 0.08f, 2 * kHalfDepth}, kUp * 0.28f, 0.26f,
                    kBrass);
    }
    constexpr Vec3 kLip{0, 0.08f, 2 * kHalfDepth};
    lid.AddBeam(kLip - Vec3{kHalfWidth + 0.1f}, kLip + Vec3{kHalfWidth + 0.1f}, kUp * 0.28f, 0.28f, kBrass);
    lid.AddBeam(kLip + Vec3{0, -0.55f, 0.2f}, kLip + Vec3{0, 0.3f, 0.16f}, {0.4f}, 0.1f, kBrass);

    for (Vertex& vertex : lid.vertices) {
        // Fakes light thrown up by the gold from a point below the hinge's height, in the lid's
        // space. Faces turned away have a negative dot product, which is cut to 0.
        const Vec3 toGold = Normalize(Vec3{0, -1, 0.8f * kHalfDepth} - vertex.position);
        vertex.glow = Vec3{0.5f, 0.36f, 0.08f} * Saturate(Dot(vertex.normal, toGold));
    }
    return lid;
}

void AddCoin(Model& gold, Random& random, Vec3 at) {
    const Vec3 tilt{random.Between(-0.6f, 0.6f), 1, random.Between(-0.6f, 0.6f)};
    Model coin;
    // Leaning the axis towards the camera shows more of a coin's face than of its edge.
    coin.AddLathe(Frame::Along(at, Normalize(tilt + kToCamera * 0.45f)), 7, {{0.17f, 0}, {0, 0.04f}},
                  Grey(random.Between(0.7f, 1.25f)));
    // A single texture coordinate gives the coin one flat tone, which the vertex colour then
    // varies from coin to coin.
    for (Vertex& vertex : coin.vertices) vertex.uv = {0.5f, 0.5f};
    gold.Add(coin);
}

/// A heap of coins over the unit square, whose place `heap` gives, with loose ones on it.
void AddHoard(Model& gold, Random& random, int looseCoins, const Model::Sheet& heap) {
    gold.AddSurface(8, 6, [&](float u, float v) {
        return Vertex{heap(u, v), {1.5f * u, v}, Grey(random.Between(0.7f, 1))};
    });
    for (int i = 0; i < looseCoins; ++i) {
        // In the chest's heap v = 0 is the front, so the limit of 0.6 keeps loose coins off the
        // back.
        const Vec2 place{random.Between(0.08f, 0.92f), random.Between(0.05f, 0.6f)};
        const Vec3 on = heap(place.x, place.y);
        AddCoin(gold, random, on + kUp * 0.13f);
    }
}

Model Gold(const Frame& pose) {
    Model gold;
    // One sequence feeds both heaps and all the coins, so an extra draw early on changes
    // everything after it.
    Random random(2);
    AddHoard(gold, random, 22, [&](float u, float v) {
        const float height = 0.95f * std::sqrt(Arch(u) * Arch(v)) * (0.85f + 0.3f * Noise(Vec2{4 * u, 3 * v}, 1));
        return pose.Point(
            {(kHalfWidth - 0.1f) * (2 * u - 1), kHeight - 0.1f + height, (kHalfDepth - 0.1f) * (1 - 2 * v)});
    });
    const auto spill = [&](float u, float v) {
        // The sheet runs from z = 4.3 back to 1.1, behind the front wall at 1.4, so it meets the
        // chest without a gap. Only x and z are used from here; the height comes from the sand.
        const Vec3 p = pose.Point({Mix(-2.9f, 1.1f, u), 0, Mix(4.3f, 1.1f, v)});
        return OnSand({p.x, p.z}) + kUp * (0.5f * Square(Arch(u) * Arch(v)) - 0.1f);
    };
    AddHoard(gold, random, 0, spill);
    for (int i = 0; i < 30; ++i) {
        // Steps of 0.618, the golden ratio's fraction, spread the coins along v without clumps: 0,
        // 0.618, 0.236, 0.854.
        const Vec3 at = spill(random.Next(), Fract(0.618f * i));
        AddCoin(gold, random, at + kUp * 0.17f);
    }
    for (Vertex& vertex : gold.vertices) vertex.glow = {0.32f, 0.1f, -0.1f};
    return gold;
}

/// The gleam over the gold, which grows as the lid opens.
void AddGleam(MeshDesc& mesh, Vec3 position) {
    NodeDesc anchor;
    anchor.translation = ToRecord(position);
    anchor.scaleTrack = TrackDesc{};
    // Each key holds a share of the sequence and a scale: 0.01 at time 44, an overshoot to 1.3 at
    // 143, and 1 at 220.
    for (Vec2 key : {Vec2{0.2f, 0.01f}, {0.65f, 1.3f}, {1, 1}}) {
        anchor.scaleTrack->keys.push_back({key.x * kSequenceLength, {key.y, key.y, key.y}});
    }
    mesh.nodes.push_back(anchor);
    // The glow hangs from the anchor by index, so the anchor must still be the last node here.
    AddGlow(mesh, static_cast<int>(mesh.nodes.size()) - 1, 3.2f, {0.42f, 0.25f, 0.03f}, 3);
}

}  // namespace

// The gold is built from m_pose, so m_pose must be declared before m_gold in the class: members
// are initialised in that order.
Chest::Chest()
    : m_pose(Frame::At(OnSand(kChestSite) - kUp * 0.2f, kTurn.y, kTurn.x, kTurn.z).Scaled(kScale)),
      m_gold(Gold(m_pose)),
      m_lid(Polished(Lid())) {
    m_body.Add(Polished(Body()), m_pose);
}

Frame Chest::OpenLid() const {
    const Frame open = Frame::At({}, 0, kOpenAngle);
    // The opening turn is about x, so that axis stays the pose's own, while y and z are turned
    // first and then posed.
    return {m_pose.Point(kHinge), m_pose.x, m_pose.Direction(open.y), m_pose.Direction(open.z)};
}

Model Chest::Whole() const {
    Model whole = m_body;
    whole.Add(m_gold);
    whole.Add(m_lid, OpenLid());
    return whole;
}

void Chest::AddTo(PackWriter& pack, const MaterialDesc& wood, const Lighting& lighting) const {
    AddTexture(pack, "coins", Picture::Paint(128, 128, PaintCoins, 2));

    // Repeats the constructor's pose as place, scale and turn, because the lid's vertices are
    // still in hinge space. The two must agree, or the lid would part from the body.
    NodeDesc hinge;
    hinge.translation = ToRecord(m_pose.Point(kHinge));
    hinge.scale = ToRecord(Grey(kScale));
    hinge.orientation = Quaternion(kTurn);
    hinge.rotationTrack = RotationTrack(kSequenceLength, 40, [](float t) { return Vec3{LidAngle(t)}; });

    MeshDesc mesh = EmptyMesh();
    // Body and gold already stand at the site, so their nodes carry no transform; the lid alone is
    // given the hinge's.
    AddPart(mesh, lighting.Bake(VisiblePart(m_body)), wood);
    AddPart(mesh, lighting.Bake(m_lid, OpenLid()), wood, hinge);
    AddPart(mesh, lighting.Bake(m_gold), Material(kEffectProp, kOpaque, {"coins", kCausticsTexture}));
    AddGleam(mesh, m_pose.Point({0, kHeight + 0.8f, kHalfDepth - 0.3f}));
    mesh.sequences.push_back({"open", kSequenceOnce, 0, kSequenceLength});
    AddMesh(pack, "box", mesh);
}

}  // namespace sea
