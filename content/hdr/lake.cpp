/*
 * Paints a mountain lake at sunset. Lake, which is handed to Photograph, answers for the parts of
 * the scene, and the tables and functions above it do the work. The distance from the camera, at
 * place zero, decides which of them: within kBouldersWithin there are rocks and a visible bed of
 * stones, beyond it islands, mountains and plain deep water. Height, Ground and Depths must agree
 * on that limit. Heights are in metres above the water, so a negative one lies under it.
 * ShadeMountain and Trees share kTreeLine, so that painted forest and standing trees end at about
 * the same altitude.
 */
#include "content/hdr/clouds.h"
#include "content/hdr/landforms.h"
#include "content/hdr/palette.h"
#include "content/hdr/panorama.h"
#include "content/hdr/panoramas.h"
#include "content/hdr/scenery.h"
#include "content/kit/noise.h"

using namespace kit;

namespace {

// By the tables below, the two mountains of the gap stand at -25 and 42 degrees, which puts its
// middle at 8.5. The far summit at 8 degrees rises to about 1150 / 15000, or 4.4 degrees, so a sun
// at 5.6 stands just above it.
const Vec3 kSun = Direction(Radians(9), Radians(5.6f));
constexpr Vec3 kSunlight{5.2f, 1.65f, 0.6f};

// By the sine of the elevation.
constexpr Stop kSkyTowardsSun[] = {{0, {2.4f, 0.62f, 0.11f}},     {0.14f, {2.1f, 0.8f, 0.2f}},
                                   {0.32f, {1.1f, 0.58f, 0.34f}}, {0.54f, {0.26f, 0.28f, 0.43f}},
                                   {0.8f, {0.06f, 0.115f, 0.3f}}, {1.2f, {0.012f, 0.035f, 0.14f}}};
constexpr Stop kSkyOppositeSun[] = {{0, {0.2f, 0.2f, 0.42f}},       {0.16f, {0.72f, 0.36f, 0.44f}},
                                    {0.34f, {0.36f, 0.27f, 0.48f}}, {0.55f, {0.11f, 0.16f, 0.4f}},
                                    {0.8f, {0.045f, 0.09f, 0.27f}}, {1.2f, {0.012f, 0.035f, 0.14f}}};
// By degrees from the sun.
constexpr Stop kCloudGlow[] = {{0, {12, 6, 1.3f}},        {18, {9, 2.9f, 0.45f}},  {40, {6, 1.45f, 0.3f}},
                               {70, {3.2f, 0.7f, 0.32f}}, {115, {2, 0.52f, 0.4f}}, {180, {2.4f, 0.85f, 0.5f}}};
constexpr Stop kHaze[] = {{0, {2.6f, 0.95f, 0.24f}},
                          {14, {1.35f, 0.43f, 0.19f}},
                          {34, {0.5f, 0.21f, 0.23f}},
                          {70, {0.2f, 0.15f, 0.28f}},
                          {180, {0.17f, 0.16f, 0.32f}}};

// The sun sets in the gap between the first two mountains, with farther ones fading into it.
const std::vector<Landmark> kSummits = {{-25, 3700, 1950, 2000},  {42, 3700, 1700, 1900},  {-47, 3100, 1350, 2100},
                                        {-6, 7000, 1350, 2200},   {25, 7000, 1500, 2100},  {8, 15000, 1150, 4500},
                                        {62, 3100, 1050, 2000},   {88, 3500, 1850, 2400},  {117, 3300, 1150, 2200},
                                        {146, 3500, 1650, 2300},  {178, 3300, 2000, 2200}, {-153, 3800, 1500, 2500},
                                        {-126, 5600, 1600, 3300}, {-99, 3200, 1650, 2200}, {-72, 4600, 1450, 2900}};
// An island reaches out to two radii, and that must stay beyond kBouldersWithin, where Height
// starts to look for islands. The closest comes to 105 - 2 * 27 = 51 metres.
constexpr Landmark kIslands[] = {{-27, 150, 3.2f, 32}, {-43, 185, 5, 50}, {44, 330, 7, 75}, {98, 105, 3, 27},
                                 {-112, 230, 8, 70},   {168, 260, 5, 52}, {-158, 95, 2, 15}};
constexpr Landmark kBoulders[] = {{-21, 4.3f, 0.52f, 0.85f}, {-34, 3.5f, 0.24f, 0.42f}, {-9, 3.5f, 0.13f, 0.26f},
                                  {27, 6.6f, 0.36f, 0.7f},   {35, 5.7f, 0.15f, 0.33f},  {-13, 13, 0.35f, 0.8f},
                                  {72, 3.4f, 0.38f, 0.66f},  {88, 3.9f, 0.17f, 0.36f},  {128, 7.5f, 0.7f, 1.3f},
                                  {141, 6.2f, 0.24f, 0.5f},  {-168, 3.6f, 0.4f, 0.72f}, {173, 4.4f, 0.18f, 0.38f},
                                  {-84, 6.4f, 0.62f, 1.15f}, {-98, 5.2f, 0.22f, 0.46f}, {-128, 11, 0.4f, 0.9f}};
constexpr float kBouldersWithin = 16;
constexpr float kTreeLine = 260;

// --- Sky

Vec3 ClearSky(Vec3 view) {
    constexpr Vec3 kAureole{3.2f, 1.7f, 0.5f}, kDisc{22, 15, 7};
    const float fromSun = DegreesBetween(view, kSun);
    const Vec3 sky = Mix(Gradient(kSkyOppositeSun, view.y), Gradient(kSkyTowardsSun, view.y), Bell(fromSun, 68));
    return sky + kAureole * std::exp(-fromSun / 5) + kDisc * Bell(fromSun, 1.25f);
}

/// Rafts of small clouds, drawn out by the wind into bands that run towards the sunset.
float CloudCover(Vec2 place) {
    const Vec2 p = Vec2{place.x + 0.55f * place.y, 0.62f * place.y - 0.2f * place.x} / 3300;
    const Vec2 swirl = Vec2{Noise(p * 0.8f, 3), Noise(p * 0.8f, 4)} * 0.4f;
    const float gapAtHorizon = Smoothstep(9000, 24000, Length(place)), gapOverhead = Bell(Length(place), 2400);
    return 0.38f + 0.66f * Fbm(p + swirl, 6, 12, 0.52f) - 0.25f * gapAtHorizon - 0.17f * gapOverhead;
}

// Lays a cloud over the sky, which shows through by cloud.clear. A half-lit solid cloud, with
// sunlit 0.5 and clear 0, gets 0.25 / 1.02 of the glow, about a quarter. The 1.02 also leaves a
// divisor of 0.02 where clear is 1, so that empty sky does not divide by zero.
Vec3 CloudySky(Vec3 view, const CloudView& cloud) {
    constexpr Vec3 kCloudShade{0.06f, 0.05f, 0.125f}, kIceTint{0.42f, 0.55f, 0.7f};
    constexpr float kVisibility = 45000;
    const Vec3 glow = Gradient(kCloudGlow, DegreesBetween(view, kSun));
    const Vec3 sky = Mix(ClearSky(view), glow * kIceTint, 0.5f * Cirrus(view, PlaceAt(25, 1), 54));
    // Squaring the lit share of a cloud deepens its shadows.
    const Vec3 light = glow * (Square(cloud.sunlit) / (1.02f - cloud.clear)) + kCloudShade * cloud.skylit;
    return Mix(sky * cloud.clear + light, sky, 1 - std::exp(-cloud.distance / kVisibility));
}

// --- Ground

/// The colour of the stones on the bed of the lake, which lie over one another.
Vec3 Pebbles(Vec2 place) {
    constexpr Vec3 kTints[] = {{0.5f, 0.47f, 0.44f},  {0.62f, 0.4f, 0.28f},  {0.26f, 0.3f, 0.33f},
                               {0.85f, 0.76f, 0.62f}, {0.46f, 0.27f, 0.24f}, {0.36f, 0.4f, 0.34f}};
    Vec3 color{0.04f, 0.04f, 0.035f};
    // Small stones go first and larger ones cover them. The size is also the chance that a cell
    // stays bare: about one in nine at 0.11, two in three at 0.66.
    for (float size : {0.11f, 0.13f, 0.17f, 0.2f, 0.25f, 0.31f, 0.39f, 0.5f, 0.66f}) {
        // Each layer is a grid of its own, turned so that no rows show.
        const Vec2 grain = Bearing(size * 40);
        const Vec2 p = InFrameOf(grain, place) / size + Vec2{size * 91, size * 57};
        // Seeding by cell and layer gives a stone the same shape for each ray that meets it, as
        // long as the draws below keep their order.
        Random random(Hash(FloorToInt(p.x), FloorToInt(p.y), FloorToInt(size * 100)));
        if (random.Next() < size) continue;
        // A single cell is looked at, so the stone has to fit in it: a centre at 0.6 and a radius
        // of 0.33 end at 0.93, before the noise.
        const Vec2 offset = Vec2{Fract(p.x), Fract(p.y)} - Vec2{random.Between(0.4f, 0.6f), random.Between(0.4f, 0.6f)};
        const Vec2 turned = InFrameOf(Bearing(random.Between(0, kPi)), offset);
        const Vec2 local{turned.x, turned.y * random.Between(1.1f, 1.6f)};
        const float r = Length(local) / random.Between(0.26f, 0.33f) + 0.13f * Noise(p * 3.1f, 5);

        // Each stone is lit from above and from the sunset, and darkens those that it lies on.
        const float dome = std::sqrt(Saturate(1 - r * r));
        const float light = 0.16f + 0.7f * dome + 1.1f * Dot(offset, InFrameOf(grain, Flat(kSun))) * dome;
        const Vec3 stone =
            kTints[FloorToInt(random.Next() * std::size(kTints))] * (light * (1 + 0.2f * Noise(p * 17, 6)));
        // Up to r = 0.94 the stone covers what lies below. At its edge, r = 1, that is darkened to
        // about 0.45, in a shadow that ends at 1.3.
        color = Mix(color * Mix(0.35f, 1.0f, Smoothstep(0.9f, 1.3f, r)), stone, Smoothstep(1, 0.94f, r));
    }
    return color;
}

/// The light of the sky on a surface: warm from the sunset, cool from everywhere else.
Vec3 Skylight(Vec3 normal) {
    constexpr Vec3 kCool{0.26f, 0.28f, 0.5f}, kWarm{0.9f, 0.38f, 0.2f};
    const float toSunset = Dot(normal, Normalize(kSun + Vec3{0, 0.5f, 0}));
    return kCool * (0.55f + 0.45f * normal.y) + kWarm * Square(Saturate(0.35f + 0.65f * toSunset));
}

Vec3 ShadeMountain(const Spot& spot) {
    constexpr Vec3 kRock{0.15f, 0.125f, 0.125f}, kSnow{0.85f, 0.85f, 0.9f}, kForest{0.028f, 0.045f, 0.025f};
    // Blurred, so that the tree line and the snow line wander.
    const float altitude = spot.position.y + 130 * Fbm(Flat(spot.position) / 260, 4, 8);
    const float stain = 1 + 0.5f * Fbm(spot.position * Vec3{0.009f, 0.012f, 0.009f}, 3, 9);
    // The higher up, the steeper the slopes that hold snow.
    const float snow = Smoothstep(0, 0.07f, spot.normal.y - Mix(0.95f, 0.46f, Smoothstep(250, 1100, altitude)));
    // Forest is full below 220 metres and gone above 380. It is mixed in last, so it hides snow,
    // and it also covers the islands, which rise only a few metres.
    const float forest = Smoothstep(kTreeLine + 120, kTreeLine - 40, altitude);
    const float alpenglow = Mix(0.25f, 1.0f, Smoothstep(150, 900, altitude));

    const Vec3 albedo = Mix(Mix(kRock * stain, kSnow, snow), kForest, forest);
    return albedo * (Skylight(spot.normal) + kSunlight * (spot.LitBy(kSun) * alpenglow));
}

Vec3 ShadeBoulder(const Spot& spot) {
    constexpr Vec3 kGranite{0.15f, 0.135f, 0.13f}, kLichen{0.2f, 0.2f, 0.12f}, kSheen{0.126f, 0.048f, 0.022f};
    const float lichen = Smoothstep(0.2f, 0.45f, Fbm(spot.position * 4, 4, 2, 0.7f));
    const float speckle = 1 + 0.45f * Fbm(spot.position * 22, 3, 1, 0.8f);
    const float wet = Smoothstep(0.075f, 0.03f, spot.position.y + 0.02f * Noise(spot.position * 9));
    const Vec3 albedo = Mix(kGranite, kLichen, lichen) * (speckle * Mix(1.0f, 0.35f, wet));

    const float openSky = Mix(0.4f, 1.0f, Smoothstep(0, 0.3f, spot.position.y));
    const Vec3 light = Skylight(spot.normal) * openSky + kSunlight * (0.42f * spot.LitBy(kSun));
    const Vec3 halfway = Normalize(kSun + Vec3{0, 0.3f, 0} - spot.view);
    return albedo * light + kSheen * std::pow(Saturate(Dot(spot.normal, halfway)), 12.0f);
}

// The highest rock at a place, or -1 where there is none. The seed counts along the table, so a
// row put in or moved reshapes the rocks after it.
float BouldersHeight(Vec2 place) {
    float height = -1;
    int seed = 0;
    for (const Landmark& rock : kBoulders) {
        const Vec2 offset = place - PlaceAt(rock.degrees, rock.distance);
        height = std::max(height, BoulderHeight(offset, rock.height, rock.radius, ++seed));
    }
    return height;
}

float IslandsHeight(Vec2 place) {
    float height = -1;
    for (const Landmark& island : kIslands) {
        if (std::abs(Length(place) - island.distance) > 2 * island.radius) continue;
        const float r = Length(place - PlaceAt(island.degrees, island.distance)) / island.radius;
        // The shore lies near r = 1. At r = 2 the ground is about three island heights down, under
        // the floor of -1 even for the lowest island, so the cut leaves no step.
        if (r < 2) height = std::max(height, island.height * (1 - r * r + 0.3f * Fbm(place / 11, 4, 7)));
    }
    return height;
}

class Lake : public Scenery {
public:
    float EyeHeight() const override { return 1.8f; }
    Vec3 Light() const override { return kSun; }

    // The two branches meet without a step at the limit: both give -1 there, as the mountains
    // return far less near the camera.
    float Height(Vec2 place) const override {
        if (Length(place) < kBouldersWithin) return BouldersHeight(place);
        return std::max(IslandsHeight(place), m_mountains.Height(place));
    }

    Grid<Vec3> Sky() const override {
        const CloudLayer clouds({2300, 2620, 300, 0.008f, 44}, CloudCover);
        // The last of the sun reaches the clouds from below.
        const Vec3 light = Normalize(Raised(Flat(kSun), -0.1f));
        return PaintSky([&](Vec3 view) { return CloudySky(view, clouds.Look(view, light)); });
    }

    Vec3 Ground(const Spot& spot) const override {
        return Length(Flat(spot.position)) < kBouldersWithin ? ShadeBoulder(spot) : ShadeMountain(spot);
    }

    Vec3 ThroughAir(Vec3 color, Vec3 position) const override {
        constexpr Vec3 kMistWhite{0.12f, 0.09f, 0.12f}, kGlare{2.4f, 0.8f, 0.16f};
        const float distance = Length(position), fromSun = DegreesBetween(position / distance, kSun);
        // Haze thins with altitude. At the water's level, 15000 metres give 1.25, and so 1 -
        // exp(-1.25), or 71 percent air.
        const float haze = distance / 15000 * Mix(0.45f, 1.25f, std::exp(-position.y / 600));
        // A low layer that fills in between 250 and 1600 metres and fades by a factor of e with
        // each 42 metres of height, so that peaks stand clear of it.
        const float mist = Smoothstep(250, 1600, distance) * std::exp(-position.y / 42) *
                           (0.42f + 0.3f * Noise(position * Vec3{0.003f, 0.02f, 0.003f}));
        const Vec3 air = Gradient(kHaze, fromSun);
        color = Mix(Mix(color, air, 1 - std::exp(-haze)), air + kMistWhite, mist);
        return color + kGlare * std::exp(-fromSun / 2.6f);
    }

    Vec3 Depths(const Spot& spot) const override {
        constexpr Vec3 kDeepWater{0.004f, 0.022f, 0.04f}, kAbsorption{0.85f, 0.33f, 0.3f},
            kBedLight{0.42f, 0.35f, 0.35f};
        const float distance = Length(Flat(spot.position));
        // No edge shows here: at 16 metres the shoal is 0.45 + 0.05 * 256, or 13.25 metres deep,
        // and even straight down just exp(-13.25 * 0.3), 2 percent, of the blue would be left.
        // Below, spot.view must point down for the path to be positive.
        if (distance > kBouldersWithin) return kDeepWater;
        // The camera stands on a shoal.
        const float path = (0.45f + 0.05f * Square(distance)) / -spot.view.y;
        const Vec3 clarity{std::exp(-path * kAbsorption.x), std::exp(-path * kAbsorption.y),
                           std::exp(-path * kAbsorption.z)};
        return kDeepWater + Pebbles(Flat(spot.position + spot.view * path)) * kBedLight * clarity;
    }

    std::vector<Spruce> Trees() const override {
        const auto heightAt = [this](Vec2 place) { return Height(place); };
        std::vector<Spruce> trees;
        PlantWood(trees, {{}, 3000, 15, 30}, heightAt, [](Vec3 foot) {
            // The farthest island's shore lies at about 330 + 75 = 405 metres, so the limit of 420
            // leaves the islands to the loop below.
            const bool onShore = foot.y > 0.5f && Length(Flat(foot)) > 420;
            return onShore ? Smoothstep(kTreeLine + 60, kTreeLine / 2, foot.y + 150 * Noise(Flat(foot) / 200, 8)) : 0;
        });
        for (const Landmark& island : kIslands) {
            const Wood wood{PlaceAt(island.degrees, island.distance), island.radius, 6, 17 + 1.6f * island.height};
            // The shore stays bare: on an island 8 metres high, trees start at 0.8 metres and
            // reach their greatest density at 6.4.
            PlantWood(trees, wood, heightAt,
                      [&](Vec3 foot) { return 0.8f * Smoothstep(0.1f, 0.8f, foot.y / island.height); });
        }
        return trees;
    }

    Vec3 Foliage(const Bough& bough) const override {
        constexpr Vec3 kNeedles{0.04f, 0.07f, 0.032f};
        const Vec3 sun = kSunlight * (0.3f * bough.exposure * Saturate(Dot(bough.normal, kSun) + 0.2f));
        // At openness 0 a bough keeps a quarter of its light rather than going black.
        return kNeedles * (Skylight(bough.normal) + sun) * (0.25f + bough.openness);
    }

private:
    MountainRange m_mountains{kSummits, 21};
};

}  // namespace

Picture PaintLake() { return Photograph(Lake()); }
