/*
 * Models a sunken ship as two bodies, solid timber and see-through cloth, both kept in world
 * space. The constructor does the building: it fixes the ship's pose, and the helpers for spars,
 * ropes and sails take points of the upright ship and put them through that pose. Sails and ropes
 * share one painted texture. Once built, the ship is only read: the const methods list what grows
 * on it and bake light into the two bodies on their way into the meshes.
 */
#include "content/sea/wreck.h"

#include "content/kit/noise.h"
#include "content/sea/hull.h"
#include "content/sea/stage.h"
#include "content/sea/studio/drawing.h"

namespace sea {
namespace {

constexpr Vec3 kMainFoot{-0.9f, 1, 0}, kMainTop{-0.9f, 19, 0}, kMainHead{-0.9f, 26.5f, 0};
constexpr Vec3 kYardLeft{-6.0f, 18.6f, 1.2f}, kYardRight{4.4f, 15.2f, 0.2f};
constexpr Vec3 kForeFoot{6.2f, 5, 0};
constexpr float kForeHeight = 9.5f;

/// The cloth's texture holds the sail down to this v, and below it a strip of rope.
constexpr float kSailRows = 0.86f;
// A rope's ribbon takes the rows from 0.89 to 0.99, clear of the sail, which ends at 0.86, and of
// the picture's edge.
constexpr float kRopeRow = 0.94f, kRopeMargin = 0.05f;

Rgba PaintSail(Vec2 uv) {
    constexpr int kCloths = 8;
    const float fray = 0.035f * Fbm(uv * Vec2{26, 12}, 3, 1, 0.6f);

    // Long rents run up from the foot, between tatters of uneven length.
    float foot = 0.93f - 0.2f * Arch(uv.x) * uv.x - 0.1f * std::abs(Noise(Vec2{uv.x * 9, 0.5f}, 2));
    // Each is its place, its width and its length.
    for (Vec3 rent : {Vec3{0.2f, 0.05f, 0.3f}, {0.47f, 0.045f, 0.2f}, {0.68f, 0.1f, 0.52f}, {0.9f, 0.03f, 0.25f}}) {
        // A rent is deepest at its middle and gone 1.5 widths away. Fray aside, the third one
        // takes 0.52 off the foot at u 0.68 and nothing beyond 0.53 and 0.83; the square draws it
        // to a point.
        foot -= rent.z * Square(Saturate(1 - std::abs(uv.x + fray - rent.x) / (1.5f * rent.y)));
    }
    // Above zero means off the cloth. Taking the greater value cuts away whatever any one shape
    // cuts.
    float outside = std::max(uv.y + fray - foot, std::abs(uv.x - 0.5f) - 0.48f + 0.4f * fray);
    // Each hole is its middle and its radius.
    for (Vec3 hole : {Vec3{0.33f, 0.36f, 0.055f}, {0.12f, 0.22f, 0.025f}, {0.84f, 0.3f, 0.035f}}) {
        // Squeezing v by 0.6 makes the holes taller than wide in the picture: the first reaches
        // 0.055 in u, but about 0.092 in v.
        outside = std::max(outside, hole.z + fray - Length((uv - Vec2{hole.x, hole.y}) * Vec2{1, 0.6f}));
    }

    // The upright seams run down the middle of each eighth, at u 1/16, 3/16 and so on; one more
    // crosses the sail at v 0.16.
    const float seam = Smoothstep(0.06f, 0, std::abs(Fract(uv.x * kCloths) - 0.5f)) + Bell(uv.y - 0.16f, 0.008f);
    const float stain = Smoothstep(-0.3f, 0.9f, Fbm(uv * Vec2{5, 2.5f}, 4, 3) + 0.6f * uv.y - 0.2f);
    const Vec3 cloth = Mix(Vec3{1, 0.95f, 0.80f}, Vec3{0.58f, 0.70f, 0.56f}, stain) * (1 - 0.14f * seam);
    return {cloth, 0.94f * Inside(outside, 0.004f)};
}

Rgba PaintCloth(Vec2 uv) {
    // The division gives the painter its full range again: v 0.43 in the texture is 0.5 on the
    // sail.
    if (uv.y < kSailRows) return PaintSail({uv.x, uv.y / kSailRows});
    // The rope is solid only within 0.02 of its row, so the ribbon, which reaches 0.05 to either
    // side, ends in clear texture.
    return {Grey(0.8f), Inside(std::abs(uv.y - kRopeRow) - 0.4f * kRopeMargin, 0.01f)};
}

Model Barrel() {
    const auto radius = [](float y) { return 0.75f + 0.2f * Arch(y / 2.2f); };
    Model barrel;
    barrel.AddLathe({}, 10, {{radius(0), 0}, {radius(0.7f), 0.7f}, {radius(1.5f), 1.5f}, {radius(2.2f), 2.2f}}, kOak);
    barrel.AddLathe({}, 10, {{radius(2.2f), 2.2f}, {0.65f, 2.05f}, {0, 2.05f}}, kTarredOak);
    for (float y : {0.4f, 1.6f}) {
        // The hoops use the staves' own radius plus 0.05, so they follow the bulge and stand proud
        // of it.
        barrel.AddLathe({}, 10, {{radius(y) + 0.05f, y}, {radius(y + 0.2f) + 0.05f, y + 0.2f}}, kIron);
    }
    return barrel;
}

Model Anchor() {
    constexpr Vec3 kRust{0.85f, 0.5f, 0.36f};
    const auto arms = [](float t) {
        // An arc about a centre 1.7 up, with a radius of 1.7, so its lowest point, at 270 degrees,
        // lies at height 0.
        const Vec2 p = Heading(Radians(Mix(195.0f, 345.0f, t)));
        return Vec3{1.7f * p.x, 1.7f + 1.7f * p.y, 0};
    };
    const auto ring = [](float t) {
        // The angle runs from 0.14 to 6.14, just short of a full turn. The gap that is left lies
        // at the bottom, where the shank's tip at 4.3 fills it.
        return Vec3{0.42f * std::sin(6 * t + 0.14f), 4.7f - 0.42f * std::cos(6 * t + 0.14f), 0};
    };
    Model anchor;
    anchor.AddRod({}, {0, 4.3f, 0}, 0.22f, 0.16f, kRust);
    anchor.AddRod({-1.2f, 3.7f, 0}, {1.2f, 3.7f, 0}, 0.15f, 0.15f, kRust);
    anchor.AddTube(
        8, 5, arms, [](float) { return 0.19f; }, kRust);
    anchor.AddTube(
        8, 4, ring, [](float) { return 0.08f; }, kRust);
    // The flukes lean outwards: the offset in x is -0.15 at the left end and 0.15 at the right.
    for (float t : {0.0f, 1.0f}) anchor.AddRod(arms(t), arms(t) + Vec3{0.3f * t - 0.15f, 0.9f, 0}, 0.42f, 0, kRust, 4);
    return anchor;
}

/// Weed greens and darkens the wood, most of all low down.
void Foul(Model& timber) {
    for (Vertex& vertex : timber.vertices) {
        const float growth =
            Smoothstep(0, 1, Fbm(vertex.position * 0.3f, 2, 5) + 0.7f * Bell(vertex.position.y, 2.5f) - 0.1f);
        // The vertices are posed already, so this is height in the world, not above the keel. The
        // tint is full up to 1 and gone from 7 on.
        const Vec3 depth = Mix(Vec3{0.66f, 0.72f, 0.82f}, Grey(1), Smoothstep(1, 7, vertex.position.y));
        vertex.color = vertex.color * depth * Mix(Grey(1), Vec3{0.5f, 0.95f, 0.9f}, growth);
    }
}

}  // namespace

Wreck::Wreck() : m_pose(Frame::At(OnSand(kWreckSite) - kUp * 1.45f, kFacingCamera, 10, 12).Scaled(0.94f)) {
    m_timber.Add(BuildHull(), m_pose);
    AddMainmast();
    AddHeadRigging();
    AddStump({-7.6f, 8, 0}, 6, 0.3f);
    AddFlotsam();
    // This comes last because it recolours the vertices that are there; timber added later would
    // miss the weed.
    Foul(m_timber);
}

// Only the two points go through the pose. The radii are used as they are, so the pose's scale of
// 0.94 does not shrink them.
void Wreck::AddSpar(Vec3 from, Vec3 to, float fromRadius, float toRadius) {
    const auto axis = [&](float t) { return m_pose.Point(Mix(from, to, t)); };
    m_timber.AddTube(
        4, 6, axis, [&](float t) { return Mix(fromRadius, toRadius, t); }, kOak * 0.85f);
    // Closes the far end with a short taper that starts just inside the tube, so no gap shows, and
    // runs 1% of the length past it.
    m_timber.AddRod(axis(0.999f), axis(1.01f), toRadius, 0.7f * toRadius, kOak);
}

void Wreck::AddStump(Vec3 foot, float height, float radius) {
    const Vec3 top = foot + kUp * height;
    AddSpar(foot, top, 1.2f * radius, radius);
    for (int i = 0; i < 4; ++i) {
        const Vec2 out = Heading(1.7f * i) * (0.55f * radius);
        // Splinters of the break: they stand 0.5, 0.85, 1.2 and 1.55 high, and lean away from the
        // middle.
        const Vec3 base = top + Vec3{out.x, 0, out.y}, tip = base + Vec3{0.4f * out.x, 0.5f + 0.35f * i, 0.4f * out.y};
        m_timber.AddRod(m_pose.Point(base), m_pose.Point(tip), 0.5f * radius, 0, kOak * 1.2f, 4);
    }
}

void Wreck::AddRope(Vec3 from, Vec3 to, float sag, float thickness) {
    // A soft-edged ribbon stays smooth where a tube this thin would break into stairs.
    constexpr float kRibbonWidth = 0.26f;
    constexpr Vec3 kHemp{0.36f, 0.33f, 0.27f};
    // The sag is taken off after posing, so a rope hangs straight down in the world however the
    // ship lies.
    const auto path = [&](float t) { return m_pose.Point(Mix(from, to, t)) - kUp * (sag * Arch(t)); };
    // A taut rope is straight and needs only one segment.
    m_cloth.AddSurface(sag > 0 ? 8 : 1, 1, [&](float u, float v) {
        // At right angles to both the rope and the line to the camera, so the ribbon shows its
        // full width.
        const Vec3 across = Normalize(Cross(kToCamera, path(u + 0.01f) - path(u))) * (kRibbonWidth * thickness);
        const Vec2 uv{0.5f, kRopeRow + kRopeMargin * (2 * v - 1)};
        return Vertex{path(u) + across * (v - 0.5f), uv, kHemp, {0, 0.2f * sag * Arch(u)}};
    });
}

void Wreck::AddShrouds(Vec3 top, float along, float side) {
    constexpr int kShrouds = 4, kRatlines = 11;
    const auto foot = [&](int i) { return OnHull(along + 0.035f * i, 1, side); };
    for (int i = 0; i < kShrouds; ++i) AddRope(foot(i), top, 0);
    // The ratlines sit at thirteenths of the way up and stop at 10/13, short of the top, where the
    // shrouds run together. The fourth and the ninth are missing.
    for (int i = 1; i < kRatlines; ++i) {
        const float t = i / (kRatlines + 2.0f);
        if (i % 5 != 4) AddRope(Mix(foot(0), top, t), Mix(foot(kShrouds - 1), top, t), 0, 0.75f);
    }
}

void Wreck::AddSail(Vec3 left, Vec3 right, float drop, float firstRow) {
    // The yard is two spars that taper from the middle outwards, each reaching 6% of the yard's
    // length past the sail.
    const Vec3 middle = Mix(left, right, 0.5f), overhang = (right - left) * 0.06f;
    AddSpar(middle, left - overhang, 0.24f, 0.13f);
    AddSpar(middle, right + overhang, 0.24f, 0.13f);

    m_cloth.AddSurface(14, 6, [&](float u, float v) {
        // The yard is at v 1, so `down` is 0 there and 1 at the foot. The folds grow with it from
        // nothing, which keeps the head of the sail straight along the yard.
        const float down = 1 - v, fold = std::sin(19 * u + 2.5f * down);
        const float belly = 0.16f * drop * Arch(0.75f * down) * (0.4f + Arch(u)) + 0.22f * fold * down;
        const Vec3 head = m_pose.Point(Mix(left, right, Mix(u, 0.5f, 0.1f * Arch(down))));
        const Vec3 position = head - kUp * (drop * down) + kToCamera * belly + kToRight * (0.08f * drop * down * down);
        // With a `firstRow` of 0.3 the texture's v runs from 0.258 at the yard to 0.86 at the
        // foot, the sail's last row.
        Vertex vertex{position,
                      {u, Mix(firstRow, 1.0f, down) * kSailRows},
                      Grey(0.8f + 0.11f * fold),
                      {0, 0.09f * drop * down * down}};
        vertex.glow = Vec3{0.42f, 0.32f, 0.14f} * (0.15f + v);  // the sun shines through
        return vertex;
    });
}

void Wreck::AddMainmast() {
    AddSpar(kMainFoot, kMainTop, 0.52f, 0.36f);
    AddSpar(kMainTop, kMainHead, 0.27f, 0.13f);

    Model nest;
    nest.AddLathe({kMainTop}, 10, {{0.3f, -0.7f}, {1.05f, 0}}, kTarredOak);
    nest.AddLathe({kMainTop}, 10, {{1.05f, 0}, {1.25f, 1.05f}}, kOak);
    // Goes back over the rim and down to the middle of the floor, which gives the nest its inside.
    nest.AddLathe({kMainTop}, 10, {{1.25f, 1.05f}, {1.05f, 1.1f}, {0, 0}}, kOak);
    m_timber.Add(nest, m_pose);

    constexpr Vec3 kTopYardLeft{-3.9f, 24.0f, 0.7f}, kTopYardRight{2.1f, 24.3f, 0.1f};

    // What lies behind comes first: cloth and rope are blended in this order.
    AddShrouds(kMainTop, 0.29f, -1);
    AddRope(kMainHead, OnHull(0.01f, 1.5f, 0), 1.6f);
    AddRope(kMainTop, kForeFoot + kUp * kForeHeight, 1.2f);
    AddRope(kMainTop + kUp * 3, kYardLeft, 0.2f, 0.8f);
    AddRope(kMainTop + kUp * 3, kYardRight, 0.3f, 0.8f);
    AddRope(kYardLeft, OnHull(0.1f, 1.5f, 1), 0.8f, 0.8f);
    AddShrouds(kMainTop, 0.29f, 1);
    // The topsail starts at painted row 0.3, past the cross seam, so it does not look like a copy
    // of the mainsail. The mainsail follows it and is blended over it.
    AddSail(kTopYardLeft, kTopYardRight, 3.6f, 0.3f);
    AddSail(kYardLeft, kYardRight, 6.6f, 0);
}

void Wreck::AddHeadRigging() {
    constexpr Vec3 kSpritHeel{8.5f, 7.8f, 0}, kSpritEnd{15.2f, 11.2f, 0};
    const Vec3 foreTop = kForeFoot + kUp * (kForeHeight - 0.6f);
    AddStump(kForeFoot, kForeHeight, 0.36f);
    AddSpar(kSpritHeel, kSpritEnd, 0.36f, 0.16f);
    AddRope(foreTop, kSpritEnd, 0.9f);
    AddRope(kSpritEnd, OnHull(1, 0.45f, 0), 0.9f);
    for (float along : {0.74f, 0.78f, 0.82f}) AddRope(foreTop, OnHull(along, 1, 1), 0);
}

Vec3 Wreck::BesideHull(float along, float out) const {
    const Vec3 p = m_pose.Point({along, 0, out});
    // Only x and z of the posed point count; the sand gives the height, so the ship's tilt does
    // not lift things off the ground.
    return OnSand({p.x, p.z});
}

void Wreck::AddFlotsam() {
    // Barrel and anchor get frames of their own in world space, so neither the ship's tilt nor its
    // scale applies to them.
    m_timber.Add(Barrel(), Frame::At(BesideHull(-7.5f, 7.5f) + kUp * 0.3f, kFacingCamera + 75, 68));
    m_timber.Add(Anchor(), Frame::At(BesideHull(7.5f, 7.5f) - kUp * 0.1f, kFacingCamera, -10, -24));

    Random random(5);
    for (float along : {-3.0f, 0.5f, 3.0f, 4.5f}) {
        // The two draws belong to separate declarations, which fixes their order and so the layout
        // for this seed. As arguments of one call they could be drawn in either order.
        const Vec3 from = BesideHull(along, random.Between(6, 8)), to = BesideHull(along + random.Between(-3, 3), 3.8f);
        const Vec3 across = Normalize(Cross(kUp, to - from)) * 0.6f;
        m_timber.AddBeam(from, to + kUp * random.Between(0.3f, 2), across, 0.16f, kOak);
    }
}

std::vector<Plant> Wreck::Growth() const {
    std::vector<Plant> plants{
        {kSeaFan, OnHull(0.9f, 0.97f, 0.9f), 2.4f},
        {kStaghorn, OnHull(0.8f, 0.97f, 1), 1.4f},
        {kSoftCoral, OnHull(0.03f, 1.34f, 0.7f), 2},
        {kSeagrass, OnHull(0.2f, 1.33f, 0.7f), 2.2f},
        {kSeaWhip, OnHull(0.33f, 0.97f, 1), 1.6f},
        {kSeagrass, OnHull(0.36f, 0.92f, 0.6f), 2.2f},
        {kYoungKelp, {12.6f, 9.8f, 0.3f}, -4.5f},
        {kKelp, {13.6f, 10.3f, 0.3f}, -3},
        {kKelp, kYardRight, -4.5f},
        {kYoungKelp, kYardLeft, -3.5f},
    };
    // The roots so far are points of the upright ship, while those added below are in world space
    // already. This loop must therefore run before them, or they would be posed twice.
    for (Plant& plant : plants) plant.root = m_pose.Point(plant.root);
    for (float along : {-10.0f, -8.5f, -4.5f, -3.0f, 4.0f, 5.5f, 7.0f}) {
        // The sine varies the size between 1.6 and 2.8 without a random source, so each call
        // returns the same plants.
        plants.push_back({kSeagrass, BesideHull(along, 4.6f), 2.2f + 0.6f * std::sin(7 * along)});
    }
    return plants;
}

void Wreck::AddTimberTo(MeshDesc& boat, const MaterialDesc& wood, const Lighting& lighting) const {
    AddPart(boat, lighting.Bake(VisiblePart(m_timber)), wood);
}

void Wreck::AddClothTo(PackWriter& pack, MeshDesc& floor, const Lighting& lighting) const {
    // The name must match the one in the material below. Each call adds the texture anew, so call
    // this once for a pack.
    AddTexture(pack, "cloth", Picture::Paint(512, 512, PaintCloth), kCutout);
    AddPart(floor, lighting.Bake(m_cloth), Material(kEffectProp, kTranslucent, {"cloth", kCausticsTexture}));
}

}  // namespace sea
