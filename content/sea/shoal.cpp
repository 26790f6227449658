/*
 * Builds a shoal of fish as one mesh of flat cards set around a ring, all sharing a small painted
 * texture. AddShoal fixes each fish's place, size and phase from a seeded generator, and stores
 * the phase and the ring's centre in the vertices for the effect that draws them.
 */
#include "content/kit/noise.h"
#include "content/sea/assembly.h"
#include "content/sea/studio/drawing.h"
#include "content/sea/swimmers.h"

namespace sea {
namespace {

constexpr int kFish = 72;
/// Behind the wreck from everywhere on the camera's arc, and between the big swimmers and the ray.
constexpr Vec3 kMiddle{-20, 21, 2};
constexpr float kRadius = 12, kScatter = 3;

Rgba PaintFusilier(Vec2 uv) {
    static const Outline kBody{{0.95f, 0},      {0.8f, 0.1f},     {0.55f, 0.125f}, {0.22f, 0.02f},
                               {0.22f, -0.02f}, {0.55f, -0.125f}, {0.8f, -0.1f}};
    static const Outline kTail{{0.3f, 0}, {0.06f, 0.15f}, {0.06f, 0.15f}, {0.14f, 0}, {0.06f, -0.15f}, {0.06f, -0.15f}};
    const Vec2 p{uv.x, 0.25f - 0.5f * uv.y};
    const Vec3 color = Mix(Hex(0xdcf0f0), Hex(0xffc828), Inside(0.2f * p.x - p.y - 0.11f, 0.04f));
    const float eye = Inside(Length(p - Vec2{0.84f, 0.02f}) - 0.025f, 0.015f);
    return {color * (1 - 0.8f * eye), Inside(std::min(kBody.Distance(p), kTail.Distance(p)), 0.012f)};
}

}  // namespace

void AddShoal(PackWriter& pack, MeshDesc& boat) {
    AddTexture(pack, "fusilier", Picture::Paint(64, 32, PaintFusilier), kCutout);

    Model shoal;
    Random random(9);
    for (int i = 0; i < kFish; ++i) {
        // The shoal is thickest in its middle, and leaves a gap in the ring.
        const float t = (i + 0.5f) / kFish, bearing = 5 * (t + 0.09f * std::sin(kTau * t)) - 2.2f;
        // The square root spreads the fish evenly over a disc instead of bunching them at its
        // centre. The x part changes the distance from the ring's centre, the y part the height.
        const Vec2 stray = Heading(2.4f * i) * (kScatter * std::sqrt(random.Next()) * (0.35f + 0.65f * Arch(t)));
        const float length = random.Between(1.25f, 1.75f), phase = random.Between(0, kTau);
        shoal.AddCard(1, [&](float u, float v) {
            const Vec2 arm = Heading(bearing + u * length / kRadius) * (kRadius + stray.x);
            // The third field, a colour in other meshes, holds the ring's centre here.
            return Vertex{kMiddle + Vec3{arm.x, stray.y + 0.5f * length * v, arm.y}, {u, 1 - v}, kMiddle, {phase}};
        });
    }
    AddPart(boat, shoal, Material(kEffectShoal, kTranslucent, {"fusilier"}));
    // Replaces the bounds of the part just added, so it must directly follow AddPart. The sphere's
    // radius is 12 + 3 = 15.
    boat.geometries.back().bounds = BoundsAround(kMiddle, kRadius + kScatter);
}

}  // namespace sea
