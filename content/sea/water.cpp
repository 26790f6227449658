/*
 * Makes the water's two tiling textures and its meshes, and adds them to the pack. The painters
 * compute each pixel from its uv alone, and tile because their patterns repeat a whole number of
 * times. The meshes are shaped as a Model first, then joined to a material. AddGlow can also hang
 * a glow on a node of another mesh.
 */
#include "content/sea/water.h"

#include "content/kit/noise.h"
#include "content/sea/studio/drawing.h"

namespace sea {
namespace {

/// Bright, curved threads that thicken where they meet.
Rgba PaintCaustics(Vec2 uv) {
    constexpr int kMeshes = 8, kBends = 12;
    const Vec2 bend{TilingNoise(uv * kBends, kBends, kBends, 1), TilingNoise(uv * kBends, kBends, kBends, 2)};
    const Cells cells = TilingCells(uv * kMeshes + bend * 0.24f, kMeshes, 3);
    // This is zero halfway between two points, so the threads follow the borders of the cells.
    const float fromThread = cells.second - cells.nearest;
    // Borders are farthest from the points where several cells meet, which widens the thread
    // there: 0.044 at a distance of 0.3, but 0.108 at 0.7.
    const float width = 0.03f + 0.16f * Square(cells.nearest);
    const float strength = 0.75f + 0.4f * TilingNoise(uv * 5, 5, 5, 4);
    return {{}, strength * (0.8f * Bell(fromThread, width) + 0.25f * std::exp(-fromThread / (3 * width)))};
}

/// The slopes along u and v, and the height, each about one half.
Rgba PaintWaves(Vec2 uv) {
    constexpr int kTrains = 36;
    constexpr float kWind = Radians(-40);
    // Seeded afresh for each pixel, so that all pixels draw the same directions and offsets in the
    // same order. A shared generator would give noise instead of waves.
    Random random(4);
    Vec3 sum = Grey(0.5f);
    for (int i = 0; i < kTrains; ++i) {
        const float crests = 3.5f * std::pow(5.0f, float(i) / kTrains);
        const Vec2 direction = Heading(kWind + random.Between(-0.95f, 0.95f));
        // Whole numbers of crests along both sides make the picture tile.
        const Vec2 wave{std::round(direction.x * crests), std::round(direction.y * crests)};
        const Vec2 phase = Heading(kTau * (Dot(uv, wave) + random.Next())) * (0.11f / std::sqrt(crests));
        // The slope goes with the cosine and the height with the sine, so the two match. Dividing
        // by the crests keeps short waves low for their slope.
        sum += {direction.x * phase.x, direction.y * phase.x, 4 * phase.y / crests};
    }
    return sum;
}

MeshDesc Backdrop() {
    constexpr Vec3 kSceneShift{132, -86, 0};
    constexpr float kRadius = 400;
    constexpr int kRings = 13;

    Model dome;
    dome.AddSurface(44, kRings, [&](float u, float v) {
        // The sand hides what is lower, and the camera never looks higher than the last ring but one.
        const Vec2 rise = Heading(Radians(v < 1 ? Mix(-6.0f, 50.0f, v) : 90)), around = Heading(kTau * u);
        // Going around from +x to +z turns the front of the triangles inwards, to where the camera
        // is.
        return Vertex{Vec3{around.x * rise.x, rise.y, around.y * rise.x} * kRadius - kSceneShift};
    });
    MeshDesc mesh = EmptyMesh();
    AddPart(mesh, dome, Material(kEffectBackdrop, kOpaque, {"waves"}));
    return mesh;
}

MeshDesc Shaft() {
    constexpr float kLength = 34;
    constexpr Vec3 kColor{0.95f, 1.35f, 0.95f};
    // The ribbon's rows lie at sixths, close to these knots. Both ends are black, so the additive
    // shaft has no visible edge there.
    const Curve<float> brightness{{0, 0}, {0.17f, 0.9f}, {0.34f, 1}, {0.67f, 0.62f}, {1, 0}};

    Model ribbon;
    ribbon.AddSurface(1, 6, [&](float u, float v) {
        const float t = 1 - v, halfWidth = Mix(0.45f, 3.0f, t);
        return Vertex{{Mix(-halfWidth, halfWidth, u), -kLength * t, 0}, {}, kColor * brightness(t)};
    });
    MeshDesc mesh = EmptyMesh();
    AddPart(mesh, ribbon, Material(kEffectShaft, kAdditive));
    mesh.geometries[0].bounds = BoundsAround({}, 4 * kLength);  // the scene squeezes it to a quarter along x
    return mesh;
}

MeshDesc Glow(float radius, Vec3 color, float focus) {
    MeshDesc mesh = EmptyMesh();
    AddGlow(mesh, 0, radius, color, focus);
    return mesh;
}

}  // namespace

void AddGlow(MeshDesc& mesh, int parent, float radius, Vec3 color, float focus) {
    constexpr int kSides = 10;
    constexpr uint32_t kFacesTheCamera = 1;

    Model disc;
    disc.AddSurface(kSides, 1, [&](float u, float v) {
        const Vec2 p = Heading(kTau * u) * (1 - v);
        // A polygon's sides cut inside its corners. Dividing by cos(18 degrees), about 0.951, puts
        // the middle of each side at distance 1, so the whole unit circle fits into the disc.
        return Vertex{Vec3{p.x, p.y, 0} * radius, p / std::cos(kPi / kSides), color, {focus}};
    });
    NodeDesc node;
    node.parent = parent;
    node.billboard = kFacesTheCamera;
    AddPart(mesh, disc, Material(kEffectGlow, kAdditive), node);
}

void AddWater(PackWriter& pack) {
    AddTexture(pack, kCausticsTexture, Picture::Paint(512, 512, PaintCaustics), {1, 88});
    // Backdrop's material refers to this texture by name, so the two strings must agree.
    AddTexture(pack, "waves", Picture::Paint(512, 512, PaintWaves), {3, 94});
    AddMesh(pack, "sky", Backdrop());
    AddMesh(pack, "lit", Shaft());
    AddMesh(pack, "sun", Glow(0.7f, {1.1f, 0.7f, 0.32f}, 9));
    AddMesh(pack, "dot", Glow(0.2f, {1.5f, 1.9f, 1.8f}, 2));
}

}  // namespace sea
