/*
 * Paints a snowy river valley by moonlight, with a tent lit from within. Inland, the distance from
 * the water's edge, underlies the ground: Height turns it into bed and banks, SnowPillows sets
 * stones by it, and Trees keeps the wood off the water with it. The tent is part of the same
 * height field, and Ground tells it from snow by comparing heights, so TentHeight has to serve
 * both alike. The sky comes from PaintNightSky, and kMoon gives the direction of the moonlight on
 * both ground and trees.
 */
#include "content/hdr/landforms.h"
#include "content/hdr/night_sky.h"
#include "content/hdr/palette.h"
#include "content/hdr/panorama.h"
#include "content/hdr/panoramas.h"
#include "content/hdr/scenery.h"
#include "content/kit/noise.h"

using namespace kit;

namespace {

constexpr Vec3 kMoonlight{0.2f, 0.29f, 0.53f};
const Vec3 kAurora = Direction(Radians(-25), Radians(38));

const Vec2 kTentPlace = PlaceAt(32, 20);
constexpr float kTentHeight = 3.5f, kTentRadius = 2.1f;
constexpr Vec3 kFirelight{3.4f, 1.05f, 0.18f};

const std::vector<Landmark> kSummits = {{4, 3300, 1850, 1900},    {-23, 4200, 1450, 2300}, {33, 4300, 1350, 2400},
                                        {-55, 3400, 1250, 2200},  {64, 5600, 1350, 3000},  {100, 5500, 1200, 3200},
                                        {136, 4200, 1250, 2600},  {178, 3700, 1650, 2200}, {-152, 3600, 1300, 2200},
                                        {-124, 3400, 1450, 2300}, {-84, 3400, 1700, 2300}};
constexpr Landmark kLoneTrees[] = {{-41, 21, 12.5f}, {-50, 25, 10.5f},  {-33, 29, 8},  {47, 28, 12.5f},
                                   {57, 19, 13},     {69, 22, 7},       {108, 15, 12}, {119, 20, 9.5f},
                                   {99, 26, 6.5f},   {-104, 14, 10.5f}, {-117, 18, 8}, {-92, 12, 3.4f},
                                   {-141, 23, 11}};

/// How far a place lies from the water's edge, in metres; negative in the river, which widens into a lake both ways.
float Inland(Vec2 place) {
    const float along = place.y;
    const float middle = 2.6f * std::sin(along / 5.5f) * Bell(along, 40) - 9 * std::sin(along / 31);
    // At the camera the half width is 2.7 metres; 40 metres along it is 2.7 + 11.4 + 2.6, or 16.7.
    // The hypot rounds off the corner that an absolute value would leave at zero.
    const float halfWidth = 2.7f + 0.3f * (std::hypot(along, 2.0f) - 2) + 0.0016f * Square(along);
    const float bays = 1.1f * Noise(place / 2.7f, 1) + 0.3f * Noise(place / 0.9f, 2) +
                       6 * Noise(place / 23, 3) * Smoothstep(5, 40, Length(place));
    // Positive within 4.6 metres of the tent, which pushes the shore back so that the tent, 2.1
    // metres in radius, stands on land.
    const float campsite = 4.6f - Length(place - kTentPlace);
    return SmoothMax(std::abs(place.x - middle) - halfWidth, campsite, 2) + bays;
}

/// Stones in the shallows, each under a pillow of snow.
float SnowPillows(Vec2 place) {
    constexpr float kSpacing = 2.3f;
    const Vec2 p = place / kSpacing;
    Random random(Hash(FloorToInt(p.x), FloorToInt(p.y), 4));
    const Vec2 centre =
        Vec2{FloorToInt(p.x) + random.Between(0.36f, 0.64f), FloorToInt(p.y) + random.Between(0.36f, 0.64f)};
    // The chance of a stone falls from three in four at the water's edge to none 5 metres out, and
    // stones centred within 0.9 * 2.3, about 2 metres, of the camera are left out.
    if (random.Next() > Smoothstep(-5, 0, Inland(centre * kSpacing)) * 0.75f || Length(centre) < 0.9f) return -1;
    const float radius = random.Between(0.13f, 0.33f);
    const float r = Length(p - centre) / radius + 0.33f * Noise(p * 3.5f, 5);
    // The largest, with a radius of 0.33, rises 0.33 * 1.2 = 0.4 metres. At its rim the dome is
    // already below 0, so it meets the water steeply.
    return r < 1 ? radius * (1.9f * std::sqrt(1 - r * r) - 0.7f) : -1;
}

/// A tall tent of poles and canvas; far below 0 away from it.
float TentHeight(Vec2 place) { return 0.5f + kTentHeight * (1 - Length(place - kTentPlace) / kTentRadius); }

/// The canvas, lit by the fire inside.
Vec3 TentGlow(Vec3 position) {
    constexpr int kPoles = 11;
    const float panel = Fract(UOf(LongitudeOf(Flat(position) - kTentPlace)) * kPoles);
    // This is 1 on the canvas and falls to 0 at the pole between two panels, so the poles show
    // dark.
    const float pole = Smoothstep(0.5f, 0.34f, std::abs(panel - 0.5f));
    return kFirelight * (Mix(0.3f, 1.0f, pole) * 1.15f * std::exp(-1.15f * (position.y - 0.9f)));
}

Vec3 Firelight(Vec3 position, Vec3 normal) {
    const Vec3 toFire = Raised(kTentPlace, 2) - position;
    return kFirelight * (2.6f * Saturate(0.1f + Dot(normal, Normalize(toFire))) / (1 + Dot(toFire, toFire)));
}

Vec3 NightLight(Vec3 normal, float exposure) {
    constexpr Vec3 kStarlight{0.014f, 0.028f, 0.09f}, kAuroraLight{0.008f, 0.07f, 0.045f};
    return kStarlight * (0.45f + 0.55f * normal.y) +
           kAuroraLight * Square(Saturate(0.2f + 0.8f * Dot(normal, kAurora))) +
           kMoonlight * (Saturate(Dot(normal, kMoon)) * exposure);
}

class Night : public Scenery {
public:
    float EyeHeight() const override { return 2.2f; }
    Vec3 Light() const override { return kMoon; }
    Grid<Vec3> Sky() const override { return PaintNightSky(); }

    float Height(Vec2 place) const override {
        const float inland = Inland(place);
        float height = inland;
        if (inland > 0) {
            // The square root makes the bank start steeply: 0.7 metres inland it already stands
            // 0.33 of its 0.42 metres high. Drifts and the long rise grow from zero, so the ground
            // still meets the water at height 0.
            const float bank = 0.42f * std::sqrt(1 - std::exp(-inland / 0.7f));
            const float drifts = 0.5f * Noise(place / 3.4f, 6) + 0.1f * Noise(place / 1.1f, 9) +
                                 0.025f * Fbm(place * Vec2{0.7f, 1.8f}, 4, 7);
            height = bank + drifts * Smoothstep(0, 2.5f, inland) + 7 * (1 - std::exp(-inland / 90));
        }
        if (Length(place) < 60) return std::max({height, SnowPillows(place), TentHeight(place)});
        return std::max(height, m_mountains.Height(place));
    }

    Vec3 Ground(const Spot& spot) const override {
        constexpr Vec3 kSnow{0.86f, 0.9f, 0.96f}, kRock{0.11f, 0.11f, 0.13f};
        // Height takes the maximum, so this holds just where the tent is the surface. It returns
        // early because the canvas glows and takes no light from outside.
        if (TentHeight(Flat(spot.position)) >= spot.position.y) return TentGlow(spot.position);
        const float crag = Smoothstep(0.62f, 0.52f, spot.normal.y + 0.25f * Fbm(spot.position / 130, 3)) *
                           Smoothstep(20, 60, spot.position.y);
        const float waterline = Smoothstep(0.07f, 0.01f, spot.position.y);
        const float crystals = 1 + 0.14f * Noise(spot.position * 45) * Smoothstep(0.03f, 0.008f, spot.footprint);
        return Mix(kSnow * crystals, kRock, std::max(crag, waterline)) *
               (NightLight(spot.normal, spot.exposure) + Firelight(spot.position, spot.normal));
    }

    Vec3 ThroughAir(Vec3 color, Vec3 position) const override {
        constexpr Vec3 kBlueAir{0.022f, 0.045f, 0.1f}, kGreenAir{0.025f, 0.11f, 0.12f};
        const float distance = Length(position);
        const Vec3 air = Mix(kBlueAir, kGreenAir, Bell(DegreesBetween(position / distance, kAurora), 70));
        const float mist = 0.6f * Smoothstep(30, 900, distance) * std::exp(-position.y / 60);
        // Haze and mist add up in the exponent: 900 metres off at the water's level they make 0.08
        // + 0.6, or 49 percent air.
        return Mix(color, air, 1 - std::exp(-distance / 11000 - mist));
    }

    float Gloss() const override { return 0.34f; }
    Vec3 Depths(const Spot&) const override { return {0.001f, 0.004f, 0.009f}; }

    std::vector<Spruce> Trees() const override {
        const auto heightAt = [this](Vec2 place) { return Height(place); };
        std::vector<Spruce> trees;
        PlantWood(trees, {{}, 700, 6.5f, 15}, heightAt, [](Vec3 foot) {
            const Vec2 place = Flat(foot);
            const float groves = Smoothstep(-0.1f, 0.45f, Noise(place / 45, 8));
            // No wood grows within 30 metres of the camera, where kLoneTrees places the trees by
            // hand.
            return Inland(place) > 2 ? groves * Smoothstep(30, 90, Length(place)) * Smoothstep(90, 20, foot.y) : 0;
        });
        for (const Landmark& tree : kLoneTrees) {
            const Vec2 place = PlaceAt(tree.degrees, tree.distance);
            // Sunk by 0.4 metres, so that no gap shows under a trunk on uneven snow.
            trees.push_back({Raised(place, Height(place) - 0.4f), tree.height, static_cast<int>(trees.size())});
        }
        return trees;
    }

    Vec3 Foliage(const Bough& bough) const override {
        constexpr Vec3 kNeedles{0.025f, 0.045f, 0.04f}, kFrost{0.62f, 0.66f, 0.72f};
        const Vec3 albedo = Mix(kNeedles, kFrost, Smoothstep(0.4f, 0.9f, bough.openness));
        return albedo * NightLight(bough.normal, 0.7f * bough.exposure);
    }

private:
    MountainRange m_mountains{kSummits, 45};
};

}  // namespace

Picture PaintNight() { return Photograph(Night()); }
