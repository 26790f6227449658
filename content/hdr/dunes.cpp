#include "content/hdr/clouds.h"
#include "content/hdr/landforms.h"
#include "content/hdr/palette.h"
#include "content/hdr/panorama.h"
#include "content/hdr/panoramas.h"
#include "content/hdr/scenery.h"
#include "content/kit/noise.h"

using namespace kit;

namespace {

const Vec3 kSun = Direction(Radians(-72), Radians(13));
constexpr Vec3 kSunlight{4.3f, 2.85f, 1.6f};

// By the sine of the elevation.
constexpr Stop kSky[] = {{0, {1.05f, 0.84f, 0.68f}},     {0.08f, {0.66f, 0.74f, 0.8f}},
                         {0.22f, {0.25f, 0.5f, 0.8f}},   {0.45f, {0.075f, 0.25f, 0.62f}},
                         {0.75f, {0.03f, 0.13f, 0.44f}}, {1.2f, {0.014f, 0.07f, 0.3f}}};

// --- Sky

/// The sky with the glare around the sun, but without the sun itself.
Vec3 Air(Vec3 view) {
    constexpr Vec3 kDust{0.6f, 0.47f, 0.12f}, kAureole{3.4f, 2.4f, 1.2f};
    const float fromSun = DegreesBetween(view, kSun);
    return Gradient(kSky, std::max(view.y, 0.0f)) + kDust * Bell(fromSun, 30) + kAureole * std::exp(-fromSun / 5);
}

float CloudCover(Vec2 place) {
    const float gapForSun = Bell(Length(place - Flat(kSun) * (2300 / kSun.y)), 2600);
    const float gapOverhead = Bell(Length(place), 2100);
    return 0.24f + 0.95f * Fbm(place / 2300, 5, 33, 0.5f) + 0.2f * Noise(place / 8000, 32) - 0.7f * gapForSun -
           0.62f * gapOverhead;
}

Vec3 CloudySky(Vec3 view, const CloudView& cloud) {
    constexpr Vec3 kIce{1.35f, 1.15f, 1.05f}, kDisc{30, 26, 18}, kCloudShade{0.15f, 0.17f, 0.3f};
    constexpr float kVisibility = 26000;
    const float fromSun = DegreesBetween(view, kSun);
    const Vec3 air = Air(view);
    const Vec3 sky = Mix(air, kIce, 0.7f * Cirrus(view, PlaceAt(35, 1), 34)) + kDisc * Bell(fromSun, 1.3f);
    const float silverLining = 0.72f + 1.5f * Bell(fromSun, 35);
    const Vec3 light = kSunlight * (cloud.sunlit * silverLining) + kCloudShade * cloud.skylit;
    return Mix(sky * cloud.clear + light, air, 1 - std::exp(-cloud.distance / kVisibility));
}

// --- Ground

/// The height of a row of dunes, from 0 to 1, by `phase` along the wind: a long back, a sharp crest at every whole
/// number, and a steep face in its lee.
float DuneProfile(float phase) {
    constexpr float kLee = 0.36f;
    const float t = Fract(phase);
    const float rise = t < kLee ? 1 - t / kLee : (t - kLee) / (1 - kLee);
    return t < kLee ? rise * rise * (1.7f - 0.7f * rise) : rise * rise * (2.35f - 1.35f * rise);
}

/// Rows of dunes about one unit apart, whose crests wind, swell and sink away.
float DuneField(Vec2 p, Vec2 wind, int seed) {
    const float winding = 0.62f * Noise(p * 0.62f, seed) + 0.17f * Noise(p * 1.7f, seed + 1);
    return DuneProfile(Dot(p, wind) + winding) * Saturate(0.56f + 0.55f * Noise(p * 0.8f, seed + 2));
}

/// The x of the near dune's crest at z = `along`.
float NearCrest(float along) {
    return -2.4f + 3.6f * std::sin(along / 6) * Bell(along, 40) - 11 * std::sin(along / 29) + 0.1f * along;
}

/// The depth of the footprints that someone has left beside the crest, each inside a rim of pushed-up sand.
float Footprints(Vec2 place) {
    constexpr float kPace = 0.56f, kDepth = 0.023f;
    const int pace = FloorToInt(place.y / kPace);
    const float along = (pace + 0.5f) * kPace;
    Random random(pace);
    const float side = (pace % 2 ? 0.12f : -0.12f) + random.Between(-0.04f, 0.04f);
    const Vec2 offset = place - Vec2{NearCrest(along) + 0.9f + 0.8f * Bell(along, 4) + side, along};
    if (std::abs(offset.x) > kPace) return 0;
    const Vec2 sole = InFrameOf(Bearing(random.Between(-0.2f, 0.2f) - side), offset) * Vec2{1 / 0.155f, 1 / 0.085f};
    const float r = Length(sole) + 0.2f * Noise(place * 11, 6);
    return kDepth * (Smoothstep(1.15f, 0.35f, r) - 0.2f * Bell(r - 1.15f, 0.28f));
}

/// The dune that the camera stands on: its crest winds away ahead and behind.
float NearDune(Vec2 place) {
    const float along = place.y;
    const float aside = NearCrest(along) - place.x;
    const float summit = 7.5f + 4.5f * Bell(along, 18) + 27 * Bell(along - 125, 58) + 21 * Bell(along + 105, 48);
    const float drop = aside > 0 ? 0.55f * aside : 0.16f * -aside + 0.004f * Square(aside);
    return summit - drop - 40 * Smoothstep(170, 330, std::abs(along));
}

/// The normal with the ripples that the wind leaves, faintest on steep sand.
Vec3 Rippled(const Spot& spot) {
    constexpr float kSpacing = 0.17f;
    const Vec2 wind = PlaceAt(52, 1), p = Flat(spot.position) / kSpacing;
    const float blur = spot.footprint / kSpacing * Mix(1.0f, 1 / std::max(-Dot(spot.view, spot.normal), 0.1f), 0.35f);
    const float strength = Smoothstep(0.45f, 0.08f, blur) * Mix(0.45f, 1.0f, Smoothstep(0.86f, 0.95f, spot.normal.y));
    if (strength == 0) return spot.normal;

    // Two trains of slightly different length take turns, and where they meet the ripples fork.
    const float phase = kTau * (Dot(p, wind) + 1.5f * Noise(p * 0.11f, 1) + 0.3f * Noise(p * 0.42f, 2));
    const auto slopeOf = [](float x) { return std::sin(x) + 0.4f * std::cos(2 * x) - 0.15f * std::sin(3 * x); };
    const float slope = Mix(slopeOf(phase), slopeOf(phase * 1.17f), Smoothstep(-0.25f, 0.25f, Noise(p * 0.16f, 3)));
    const float untrodden = Smoothstep(0.006f, 0, std::abs(Footprints(Flat(spot.position))));
    return Normalize(spot.normal + Raised(wind, 0) * (0.27f * slope * strength * untrodden));
}

class Dunes : public Scenery {
public:
    float EyeHeight() const override { return Height({}) + 2.2f; }
    Vec3 Light() const override { return kSun; }

    float Height(Vec2 place) const override {
        constexpr float kFloor = 5;  // above the water
        const float distance = Length(place);
        // Each size of dune rides in the hollows of the next, and the large ones keep their distance.
        const float great = DuneField(place / 640, PlaceAt(168, 1), 64) * 235 * Smoothstep(130, 750, distance);
        const float middling = DuneField(place / 105, PlaceAt(140, 1), 70) * 21 * Smoothstep(110, 10, great) *
                               Smoothstep(15, 130, distance);
        const float small = DuneField(place / 17, PlaceAt(128, 1), 80) * 2.9f * Smoothstep(14, 2, middling + great / 3);
        return SmoothMax(kFloor + great + middling + small, NearDune(place), 2) -
               (distance < 40 ? Footprints(place) : 0);
    }

    Grid<Vec3> Sky() const override {
        const CloudLayer clouds({1700, 3100, 560, 0.018f, 150}, CloudCover);
        return PaintSky([&](Vec3 view) { return CloudySky(view, clouds.Look(view, kSun)); });
    }

    Vec3 Ground(const Spot& spot) const override {
        constexpr Vec3 kRedSand{0.6f, 0.235f, 0.075f}, kPaleSand{0.68f, 0.33f, 0.13f};
        constexpr Vec3 kSkylight{0.13f, 0.2f, 0.62f}, kBounce{0.55f, 0.24f, 0.1f};
        static const Vec3 kBluestSky = Direction(Radians(170), Radians(55));
        const Vec2 place = Flat(spot.position);
        const Vec3 normal = Rippled(spot);
        const float grain = 0.09f * Noise(place * 110) * Smoothstep(0.014f, 0.004f, spot.footprint) +
                            0.04f * Fbm(place * 0.7f, 4, 4, 0.8f);
        const Vec3 sand = Mix(kRedSand, kPaleSand, Saturate(0.45f + 0.5f * Fbm(place / 40, 5, 5, 0.65f)));
        const Vec3 fromSky = kSkylight * Saturate(0.2f + Dot(normal, kBluestSky));
        const Vec3 fromSand = kBounce * (0.1f + 1.4f * (1 - normal.y));
        // Sand seen with the sun at one's back would be glaring and flat.
        const float sun =
            Saturate(Dot(normal, kSun)) * spot.exposure * Mix(1.0f, 0.62f, Saturate(-Dot(spot.view, kSun)));
        return sand * (kSunlight * sun + fromSky + fromSand) * (0.8f + grain);
    }

    Vec3 ThroughAir(Vec3 color, Vec3 position) const override {
        const float distance = Length(position);
        const Vec3 haze = Air(Raised(Flat(position) / distance, 0.035f)) * Vec3{0.95f, 0.82f, 0.82f};
        return Mix(color, haze, 1 - std::exp(-distance / 6500));
    }
};

}  // namespace

Picture PaintDunes() { return Photograph(Dunes()); }
