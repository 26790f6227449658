/*
 * Makes the sea bed as one stretched grid and paints two textures for it: ripples that repeat, and
 * a map of the whole bed with its light baked in. SiteOf ties mesh and map together, since
 * SandVertex places vertices with it and PaintMap uses it to find the ground under a texel. Both
 * must go on sharing it and kCells, or the painted shadows would slide away from what casts them.
 */
#include "content/sea/sand.h"

#include "content/kit/noise.h"
#include "content/sea/stage.h"

namespace sea {
namespace {

constexpr int kCells = 40;
constexpr float kRippleTile = 13;

/// The site of a point of the map. The grid is fine where the camera looks, and stretches out into the haze.
Vec2 SiteOf(Vec2 uv) {
    const auto gridLine = [](int i) {
        const float s = 2.0f * i / kCells - 1;
        // The fifth power hardly matters near the middle, where lines are 2.3 apart, but takes
        // over at the edge, where the last step is about 38 and ends 206 out.
        return 46 * s + 160 * s * Square(Square(s));
    };
    // Straight between the grid's lines, as the texture coordinates are.
    const auto spread = [&](float t) {
        const int cell = FloorToInt(t * kCells);
        // At t = 1 the cell is kCells, one too far, but the fraction is then zero and the extra
        // line has no weight.
        return Mix(gridLine(cell), gridLine(cell + 1), t * kCells - cell);
    };
    return kStageMiddle + Vec2{spread(uv.y), spread(uv.x)};
}

Vec3 SandNormal(Vec2 site) {
    constexpr float kStep = 0.5f;
    const Vec3 here = OnSand(site);
    // The order of the cross product matters: a step along z crossed with a step along x points
    // up.
    return Normalize(Cross(OnSand(site + Vec2{0, kStep}) - here, OnSand(site + Vec2{kStep, 0}) - here));
}

Rgba PaintRipples(Vec2 uv) {
    constexpr int kRipples = 13;
    const float wander = 1.1f * TilingFbm(uv * 3, 3, 3, 2, 4) + 0.25f * TilingNoise(uv * 9, 9, 9, 5);
    // kRipples must be whole, or the pattern would break where the texture repeats.
    const float phase = kTau * (uv.x * kRipples + wander);
    const float depth = 0.65f + 0.5f * TilingNoise(uv * 4, 4, 4, 6);
    const float relief = depth * std::sin(phase + 0.6f * std::sin(phase));
    const float grain = 0.035f * TilingFbm(uv * 64, 64, 64, 3, 7, 0.9f);
    return Mix(Vec3{0.70f, 0.76f, 0.82f}, Vec3{0.97f, 0.96f, 0.93f}, 0.55f + 0.45f * relief) + Grey(grain);
}

Rgba PaintMap(Vec2 uv, const Lighting& lighting) {
    constexpr Vec3 kPale{1.0f, 0.97f, 0.82f}, kSilted{0.72f, 0.88f, 0.80f};
    constexpr Vec3 kGloom{0.04f, 0.14f, 0.28f}, kWaterLight{0.44f, 0.54f, 0.54f}, kSunLight{0.52f, 0.32f, 0.18f};
    constexpr Vec3 kGoldLight{0.3f, 0.14f, -0.08f};

    const Vec2 site = SiteOf(uv);
    const Vec3 normal = SandNormal(site);
    const Lighting::Exposure exposure = lighting.At(OnSand(site), normal);
    // Slopes that face the camera lose the sun: flat to the view gives 0.85, and nothing is left
    // once the dot product reaches about 0.39.
    const float slopeToSun = Saturate(0.85f - 2.2f * Dot(normal, kToCamera));
    const float sun = exposure.sun * slopeToSun;

    const Vec3 sand = Mix(kPale, kSilted, Smoothstep(-0.1f, 0.7f, Fbm(site / 9, 4, 8)));
    const Vec3 light = kGloom + kWaterLight * std::pow(exposure.water, 2.5f) + kSunLight * sun;
    // The fourth channel carries the share of sun, not an opacity; the sand is drawn as opaque.
    return {sand * light + kGoldLight * Bell(Length(site - kChestSite - Vec2{2.4f, -1.6f}), 2.4f), sun};
}

Vertex SandVertex(float u, float v) {
    constexpr Vec3 kSunlit{1.04f, 1.27f, 1.2f}, kOutskirts{0.04f, 0.52f, 0.82f};
    const Vec2 site = SiteOf({u, v});
    const Vec2 turn = Heading(Radians(12));
    const Vec2 rippleUv = Vec2{Dot(site, turn), Dot(site, {-turn.y, turn.x})} / kRippleTile;
    // A pool of light holds the eye on the wreck and the chest.
    const float pool = Bell(Length(site - kChestSite - Vec2{2, -2}), 19.5f);
    return {OnSand(site), rippleUv, Mix(kOutskirts, kSunlit, pool), {u, v}};
}

}  // namespace

void AddSand(PackWriter& pack, MeshDesc& floor, const Lighting& lighting) {
    AddTexture(pack, "ripples", Picture::Paint(512, 512, PaintRipples), {3, 85});
    AddTexture(pack, "seabed", Picture::Paint(512, 512, [&](Vec2 uv) { return PaintMap(uv, lighting); }), kCutout);

    Model sand;
    sand.AddSurface(kCells, kCells, SandVertex);
    AddPart(floor, sand, Material(kEffectSand, kOpaque, {"ripples", kCausticsTexture, "seabed"}));
}

}  // namespace sea
