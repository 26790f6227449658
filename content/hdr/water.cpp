#include "content/hdr/water.h"

#include "content/hdr/panorama.h"
#include "content/kit/noise.h"

using namespace kit;

namespace {

struct Ripples {
    Vec2 slope;       // of the waves that are large enough to be seen one by one
    float roughness;  // the spread of the slopes of all the smaller ones
};

/// `blur` is the length of water that one sample covers.
Ripples RipplesAt(Vec2 place, float blur) {
    constexpr int kScales = 6;
    constexpr float kShortest = 0.3f, kScaleStep = 2.6f, kSteepness = 0.016f;
    // A breeze ruffles the water in patches and leaves the rest like glass.
    const float breeze = Mix(0.6f, 1.5f, Smoothstep(-0.2f, 0.7f, Noise(place * Vec2{0.012f, 0.03f}, 40)));

    Ripples ripples{{}, 0.002f};
    float length = kShortest, steepness = kSteepness * breeze;
    for (int scale = 0; scale < kScales; ++scale, length *= kScaleStep, steepness *= 0.62f) {
        const float visible = Smoothstep(1.0f, 0.2f, blur / length);
        ripples.roughness += (1 - visible) * steepness * 0.22f;
        if (visible == 0) continue;
        const Vec2 p = place * Vec2{0.55f, 1} / length;
        ripples.slope =
            ripples.slope + Vec2{0.55f * Noise(p, 41 + scale), Noise(p, 51 + scale)} * (steepness * visible);
    }
    return ripples;
}

/// Ripples tilt a reflection up and down far more than sideways, which draws lights out into streaks.
Vec3 Reflection(const Grid<Vec3>& mirror, Vec3 direction, float roughness) {
    constexpr float kWeights[] = {1, 2.5f, 4, 5, 4, 2.5f, 1}, kTotal = 20;
    const Vec2 uv = UvOf(direction);
    Vec3 sum;
    float offset = -1;
    for (float weight : kWeights) {
        sum += mirror.Sample({uv.x, uv.y + offset * roughness}) * weight;
        offset += 1.0f / 3;
    }
    return sum / kTotal;
}

Vec3 Refract(Vec3 view, Vec3 normal) {
    constexpr float kRatio = 1 / 1.33f;
    const float cosine = -Dot(view, normal);
    return view * kRatio + normal * (kRatio * cosine - std::sqrt(1 - Square(kRatio) * (1 - Square(cosine))));
}

}  // namespace

Vec3 ShadeWater(const Scenery& scenery, const Spot& spot, const Grid<Vec3>& mirror) {
    const Ripples ripples = RipplesAt(Flat(spot.position), spot.footprint / std::max(-spot.view.y, 1e-4f));
    const Vec3 normal = Normalize(Raised(ripples.slope, 1));
    const float cosine = Saturate(-Dot(spot.view, normal));
    const float reflectance = Mix(scenery.Gloss(), 0.9f, std::pow(1 - cosine, 2.1f));

    Spot below = spot;
    below.view = Refract(spot.view, normal);
    return Mix(scenery.Depths(below), Reflection(mirror, spot.view + normal * (2 * cosine), ripples.roughness),
               reflectance);
}
