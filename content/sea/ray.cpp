/*
 * Builds the swimming ray and writes it to the pack as one texture and one jointed mesh. AddRay
 * gives CreatureMesh the geometry from Flesh, the joints from Skeleton, and Bind, which ties a
 * vertex to those joints by its position alone. The joints must therefore be pushed in the order
 * of the enum that Bind and the parent indices use. The texture holds half a belly, which the disc
 * mirrors, while the rest of the skin samples a single dark point.
 */
#include "content/kit/noise.h"
#include "content/sea/assembly.h"
#include "content/sea/studio/drawing.h"
#include "content/sea/swimmers.h"

namespace sea {
namespace {

constexpr float kHalfSpan = 1.6f;
constexpr Vec3 kSlate = Hex(0x0c2448), kCream = Hex(0xafc3d2);

/// The texture shows half of the belly: u runs from the midline to the wing's tip, v from the nose to the tail.
/// Whatever is dark takes its colour from the tip.
constexpr Vec2 kDarkUv{0.98f, 0.5f};

Rgba PaintBelly(Vec2 uv) {
    const float mottle = 0.05f * Fbm(uv * 9, 3, 1);
    const float margin = std::max({Smoothstep(0.62f, 0.92f, uv.y + 0.25f * uv.x + mottle),
                                   Smoothstep(0.5f, 0.88f, uv.x + mottle), Smoothstep(0.1f, 0.02f, uv.y)});
    Vec3 color = Mix(kCream, kSlate, margin);

    constexpr int kGills = 5;
    for (int gill = 0; gill < kGills; ++gill) {
        // Each slit lies 0.05 farther aft than the last, a little nearer the midline (its centre
        // goes from 0.115 to 0.091) and is shorter (half its width goes from 0.052 to 0.036).
        const float x = uv.x - 0.115f + 0.006f * gill, slit = uv.y - 0.24f - 0.05f * gill + 5 * x * x - 0.2f * x;
        color = Mix(color, kSlate, 0.8f * Bell(slit, 0.009f) * Inside(std::abs(x) - 0.052f + 0.004f * gill, 0.012f));
    }
    const Cells spots = TilingCells(uv * Vec2{20, 16}, 20, 2);
    const float spot = Inside(spots.nearest - 0.3f * ToUnit(Hash(spots.id + 1)), 0.08f);
    return Mix(color, kSlate, 0.7f * spot * Bell(Length(uv - Vec2{0.05f, 0.62f}), 0.16f));
}

/// The back (1) or the belly (-1), from wing tip to wing tip.
void AddDisc(Model& ray, float side) {
    const Curve<float> leading{{0, 0.6f}, {0.13f, 0.61f}, {0.24f, 0.51f}, {0.5f, 0.36f}, {0.8f, 0.05f}, {1, -0.36f}};
    const Curve<float> trailing{{0, -0.76f},    {0.11f, -0.68f}, {0.23f, -0.47f},
                                {0.5f, -0.27f}, {0.8f, -0.24f},  {1, -0.37f}};
    const Curve<float> thickness{{0, 0.15f}, {0.2f, 0.115f}, {0.45f, 0.045f}, {1, 0.004f}};

    ray.AddSurface(22, side > 0 ? 4 : 7, [&](float u, float v) {
        // For the belly, x flips along with y. That is a half turn about z, so the faces still
        // wind the same way seen from outside; flipping y alone would turn them inside out. The
        // curve in v crowds rows towards the leading edge: v = 0.5 gives aft = 0.35.
        const float across = side * (2 * u - 1), out = std::abs(across), aft = v * (0.4f + 0.6f * v);
        const float y = side * thickness(out) * std::sqrt(Arch(aft)) * (1.2f - 0.6f * aft);
        const Vec3 position{across * kHalfSpan, y, Mix(leading(out), trailing(out), aft)};
        return Vertex{position, side > 0 ? kDarkUv : Vec2{out, aft}};
    });
}

Model Flesh() {
    Model ray;
    ray.AddTube(
        7, 4,
        [](float t) {
            return Vec3{0, 0, Mix(-0.6f, -2.1f, t)};
        },
        [](float t) { return 0.006f + 0.04f * Square(1 - t); }, {});
    for (float side : {-1.0f, 1.0f}) {
        const auto horn = Curve<Vec3>::Through(
            {{0.23f * side, 0, 0.45f}, {0.24f * side, -0.02f, 0.7f}, {0.16f * side, -0.09f, 0.88f}});
        ray.AddTube(5, 5, horn, [](float t) { return 0.062f * std::sqrt(1 - t * t); }, {});
    }
    // Must come before the discs are added, or it would overwrite the belly's own texture
    // coordinates.
    for (Vertex& vertex : ray.vertices) vertex.uv = kDarkUv;
    AddDisc(ray, 1);
    AddDisc(ray, -1);
    for (Vertex& vertex : ray.vertices) vertex.extra.x = 1;
    return ray;
}

enum { kBody, kTailRoot, kTailTip, kLeftWing, kRightWing = kLeftWing + 3 };

/// Each beat travels out along the wings and back along the tail.
std::vector<Joint> Skeleton() {
    const auto nod = [](float degrees, float lag) {
        return [=](float phase) { return Vec3{degrees * std::sin(phase - lag), 0, 0}; };
    };
    std::vector<Joint> joints{
        {-1, {}, nod(2.5f, 1.5f)}, {kBody, {0, 0, -0.6f}, nod(8, 2.4f)}, {kTailRoot, {0, 0, -1.3f}, nod(14, 3.6f)}};
    for (float side : {1.0f, -1.0f}) {
        for (int i = 0; i < 3; ++i) {
            const auto beat = [=](float phase) {
                // Each joint trails its parent by 0.65 radians and swings wider: 13, 15, then 17
                // degrees about a mean of 3.
                const float lagged = phase - 0.65f * i;
                return Vec3{-4 * std::cos(lagged), 0, side * (3 + (13.0f + 2 * i) * std::sin(lagged))};
            };
            // An outer joint's parent is the last one pushed. Positive x goes first and gets
            // indices 3 to 5, which leaves 6 to 8 for kRightWing.
            joints.push_back(
                {i == 0 ? kBody : static_cast<int>(joints.size()) - 1, {side * (0.28f + 0.42f * i), 0, 0}, beat});
        }
    }
    return joints;
}

Binding Bind(const Vertex& vertex) {
    const Vec3 p = vertex.position;
    if (p.z < -0.8f) return BindToChain(-p.z, {{0.6f, kBody}, {1.0f, kTailRoot}, {1.8f, kTailTip}});
    const int wing = p.x > 0 ? kLeftWing : kRightWing;
    // The wing's joints stand at 0.28, 0.70 and 1.12; these stations lie about midway along the
    // stretch that each one carries.
    return BindToChain(std::abs(p.x), {{0.15f, kBody}, {0.5f, wing}, {0.92f, wing + 1}, {1.4f, wing + 2}});
}

}  // namespace

void AddRay(PackWriter& pack) {
    AddTexture(pack, "ray", Picture::Paint(256, 256, PaintBelly), {3, 88, kZazClamp, kZazClamp});
    AddMesh(pack, "yao", CreatureMesh({"ray", Flesh(), {}, Skeleton(), Bind, 1900}));
}

}  // namespace sea
