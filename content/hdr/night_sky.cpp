/*
 * Paints the night sky in two passes. The first adds up, for each view direction, the airglow, the
 * Milky Way, the moon and the aurora. The second, AddStars, lays points of light into the finished
 * grid, since a star is spread over the cells around it rather than found from a view. ThroughDust
 * serves both, dimming the Milky Way and thinning the stars behind the same clouds. Aurora draws
 * its curtains once, as a map seen from above, and Look then adds up layers of that map along the
 * view.
 */
#include "content/hdr/night_sky.h"

#include "content/hdr/palette.h"
#include "content/hdr/panorama.h"
#include "content/hdr/scenery.h"
#include "content/kit/noise.h"

using namespace kit;

namespace {

// By the sine of the elevation.
constexpr Stop kAirglow[] = {{0, {0.04f, 0.085f, 0.14f}},
                             {0.2f, {0.014f, 0.034f, 0.085f}},
                             {0.5f, {0.006f, 0.013f, 0.045f}},
                             {1.2f, {0.003f, 0.005f, 0.02f}}};

// The Milky Way is a great circle through its core.
const Vec3 kGalacticCore = Direction(Radians(165), Radians(33));
// Square to the core and to a second point on the band, so a view's dot product with it is the
// sine of its galactic latitude: 0 on the band.
const Vec3 kGalacticPole = Normalize(Cross(kGalacticCore, Direction(Radians(-112), Radians(58))));

/// How much starlight the dust in the plane of the galaxy lets through.
float ThroughDust(Vec3 view) {
    const float latitude = Dot(view, kGalacticPole) + 0.06f * Fbm(view * 4.5f, 4, 3, 0.6f);
    // The clouds are drawn out along the plane.
    const Vec3 stretched = view * 6 + kGalacticPole * (latitude * 9);
    const float dust =
        Bell(latitude - 0.015f, 0.04f) * 0.42f + Bell(latitude, 0.17f) * 0.85f * Fbm(stretched, 6, 4, 0.7f);
    // Below zero the noise must be cut off, or squaring would turn thin dust into thick. A dust of
    // 0.42 lets exp(-3.2 * 0.25), or 45 percent, through.
    return std::exp(-3.2f * Square(std::max(dust + 0.08f, 0.0f)));
}

Vec3 MilkyWay(Vec3 view) {
    const float latitude = Dot(view, kGalacticPole);
    if (std::abs(latitude) > 0.6f) return {};
    const float core = Bell(DegreesBetween(view, kGalacticCore), 32);
    const float starClouds = std::exp(0.75f * Fbm(view * 7, 7, 1, 0.7f));
    const float band = Bell(latitude, 0.11f + 0.07f * core) * starClouds * (0.07f + 0.3f * core);
    const Vec3 tint = Mix(Vec3{0.62f, 0.7f, 1.05f}, {1.15f, 0.8f, 0.62f}, core * Bell(latitude, 0.16f));
    const Vec3 nebulae =
        Vec3{0.14f, 0.025f, 0.07f} * (Smoothstep(0.35f, 0.95f, Fbm(view * 8, 4, 2)) * Bell(latitude, 0.12f));
    const Vec3 halo = Vec3{0.017f, 0.014f, 0.042f} * (Bell(latitude, 0.26f) * (1 + 1.5f * core));
    const float clear = ThroughDust(view);
    // Dust stops blue light first.
    return (tint * band + nebulae + halo) * Vec3{std::pow(clear, 0.8f), clear, std::pow(clear, 1.1f)};
}

/// A crescent, and its glow in the air.
Vec3 Moon(Vec3 view) {
    constexpr float kRadius = 2.3f, kBlur = 0.2f;  // degrees
    static const Vec3 kShadowCentre = Normalize(kMoon + Direction(Radians(30), Radians(60)) * Radians(1.15f));
    const float fromMoon = DegreesBetween(view, kMoon);
    const float disc = Smoothstep(kRadius + kBlur, kRadius - kBlur, fromMoon);
    // Dark within 2.1 degrees of the shadow's centre and lit in full from 2.75, which leaves a
    // crescent. The 0.012 below keeps the dark side faintly visible.
    const float lit = Smoothstep(kRadius - 0.2f, kRadius + 0.45f, DegreesBetween(view, kShadowCentre));
    return Vec3{2.6f, 2.5f, 2.2f} * (disc * (0.012f + disc * lit)) +
           Vec3{0.1f, 0.15f, 0.26f} * std::exp(-fromMoon / 4.5f) +
           Vec3{0.012f, 0.028f, 0.065f} * std::exp(-fromMoon / 22);
}

/// Adds a round spot of light, however much the panorama stretches it.
void AddStar(Grid<Vec3>& sky, Vec3 direction, Vec3 light) {
    constexpr float kPixel = kTau / kPanoramaWidth, kRadius = 0.62f * kPixel;
    constexpr int kReach = 4;
    const Vec2 uv = UvOf(direction);
    const int column = FloorToInt(uv.x * sky.Width()), row = FloorToInt(uv.y * sky.Height());
    // Columns crowd together towards the zenith, so more are needed there: 13 to each side where
    // the flat length is 0.3. The cap at half the width less one keeps a cell from being lit twice
    // round the circle, and 1e-6 avoids dividing by zero overhead.
    const int across = FloorToInt(std::min(kReach / (Length(Flat(direction)) + 1e-6f), sky.Width() / 2.0f - 1));
    for (int x = column - across; x <= column + across; ++x) {
        for (int y = std::max(row - kReach, 0); y <= row + kReach; ++y) {
            const float distance = Length(DirectionAt(sky.CentreOf(x, y)) - direction);
            sky.At((x + sky.Width()) % sky.Width(), y) +=
                light * (Bell(distance, kRadius) + 0.012f * Bell(distance, 3 * kRadius));
        }
    }
}

void AddStars(Grid<Vec3>& sky) {
    constexpr int kCandidates = 42000;
    Random random(7);
    for (int i = 0; i < kCandidates; ++i) {
        const float longitude = random.Between(-kPi, kPi);
        // The arcsine of an even draw spreads the stars evenly over the upper half of the sphere
        // instead of crowding them at the zenith.
        const Vec3 direction = Direction(longitude, std::asin(random.Next()));
        if (random.Next() > 0.3f + 0.7f * Bell(Dot(direction, kGalacticPole), 0.22f) * ThroughDust(direction)) continue;
        if (DegreesBetween(direction, kMoon) < 4) continue;
        // For each bright star there are many faint ones.
        const float brightness = 0.016f * std::pow(random.Between(0.0004f, 1), -0.78f);
        const Vec3 color = Mix(Vec3{0.66f, 0.82f, 1.25f}, {1.25f, 0.9f, 0.62f}, Square(random.Next()));
        // The brightness runs from 0.016 up to about 7, but about half of the stars stay below
        // 0.028.
        AddStar(sky, direction, color * (brightness * Smoothstep(0, 0.3f, direction.y)));
    }
}

/// Curtains of light that hang along the magnetic field. Distances are in units of their lower edge's altitude.
class Aurora {
public:
    Aurora() : m_footprint(kMapSize, kMapSize, [](Vec2 uv) { return Footprint((uv - Vec2{0.5f, 0.5f}) * kMapSpan); }) {
        // Oxygen glows green low down and red high up, and nitrogen adds a pink hem.
        for (int i = 0; i < kLayers; ++i) {
            m_altitudes[i] = AltitudeOf(i);
            const float up = AltitudeOf(i) - 1;
            const Vec3 green = Vec3{0.07f, 1, 0.3f} * (Smoothstep(0, 0.09f, up) * std::exp(-up / 0.26f));
            const Vec3 violet = Vec3{0.06f, 0.012f, 0.11f} * (Bell(up - 0.85f, 0.5f) * Smoothstep(kTop - 1, 1, up));
            const Vec3 hem = Vec3{0.16f, 0.03f, 0.16f} * Bell(up - 0.025f, 0.02f);
            // Layers get thicker with altitude, so each is weighted by its thickness.
            m_glow[i] = (green + violet + hem) * (AltitudeOf(i + 1) - AltitudeOf(i));
        }
    }

    Vec3 Look(Vec3 view) const {
        const Vec2 drift = Flat(view) / (view.y * kMapSpan);
        const float reach = Length(drift);
        Vec3 light;
        // Altitudes rise, so once a layer falls off the map the later ones do too. At altitude 1
        // the map's edge is 8 units away, so views below about 7 degrees get no aurora.
        for (int i = 0; i < kLayers && reach * m_altitudes[i] < 0.5f; ++i) {
            light += m_glow[i] * m_footprint.Sample(drift * m_altitudes[i] + Vec2{0.5f, 0.5f});
        }
        // A slanting view crosses more of each layer. It must point above the horizon, as view.y
        // divides here and in drift.
        return light / view.y;
    }

private:
    static constexpr int kMapSize = 2048;
    static constexpr float kMapSpan = 16;
    static constexpr int kLayers = 160;
    static constexpr float kTop = 2.7f;

    static float AltitudeOf(int layer) { return std::pow(kTop, static_cast<float>(layer) / kLayers); }

    /// How brightly the air glows above a place.
    static float Footprint(Vec2 place) {
        struct Curtain {
            float degrees, distance, brightness;
        };
        constexpr Curtain kCurtains[] = {{-52, 0.85f, 1}, {-28, 1.9f, 0.75f}, {22, 2.9f, 0.65f}, {38, 0.42f, 0.85f}};
        const Vec2 meander = Vec2{Noise(place * 0.5f, 11), Noise(place * 0.5f, 12)} * 0.85f;
        const Vec2 p = place + meander;
        const Vec2 folded = p + Vec2{Fbm(p * 1.5f, 2, 13, 0.35f), Fbm(p * 1.5f, 2, 14, 0.35f)} * 0.26f;
        float glow = 0;
        for (const Curtain& curtain : kCurtains) {
            const Vec2 local = InFrameOf(PlaceAt(curtain.degrees, 1), folded);
            const float off = local.x - curtain.distance, along = -local.y;
            if (std::abs(off) > 1.2f) continue;
            // The curtain's distance picks its own row of the noise, so that no two curtains share
            // their rays.
            const float rays = std::exp(1.25f * Fbm(Vec2{along * 4, curtain.distance}, 5, 15, 0.72f));
            const float swell =
                Smoothstep(-0.7f, 0.6f, Noise(Vec2{along * 0.7f, curtain.distance}, 16)) * Bell(along, 4);
            glow += curtain.brightness * swell *
                    (11 * rays * Bell(off, 0.022f) + 0.9f * Bell(off, 0.11f) + 0.16f * Bell(off, 0.45f));
        }
        // Gone at 8 units, where Look stops, so that the map's edge does not show.
        return glow * Smoothstep(kMapSpan / 2, kMapSpan / 4, Length(place));
    }

    Grid<float> m_footprint;
    Vec3 m_glow[kLayers];
    float m_altitudes[kLayers];
};

}  // namespace

Grid<Vec3> PaintNightSky() {
    const Aurora aurora;
    Grid<Vec3> sky = PaintSky([&](Vec3 view) {
        return Gradient(kAirglow, view.y) + MilkyWay(view) * Smoothstep(0, 0.3f, view.y) + Moon(view) +
               aurora.Look(view);
    });
    AddStars(sky);
    return sky;
}
