/*
 * Makes flat, distant swimmers, each a painted side view on a card with a mesh of its own. Shark
 * and Tuna describe a shape as overlapping outlines, Paint turns these into colour and opacity,
 * and Card builds the strip that shows the picture. AddSilhouettes runs them for each shape and
 * uses its one name for the texture, the material's reference to it and the mesh, so names must
 * differ between shapes.
 */
#include "content/sea/assembly.h"
#include "content/sea/studio/drawing.h"
#include "content/sea/swimmers.h"

namespace sea {
namespace {

/// A side view, from the tail at x = 0 to the nose at x = 1, and within 0.25 of y = 0.
struct Silhouette {
    const char* name;
    // A length of 7 comes to 21 units in the scene.
    float length;  // before the scene's scale of 3
    Vec2 lane;     // the least and the greatest z that every such swimmer passes in the scene
    std::vector<Outline> parts;
};

// The fins' roots lie inside the body's outline, so that the union taken in Paint shows no gap
// between them. The order of the parts does not matter.
Silhouette Shark() {
    // clang-format off
    const Outline body{{0.985f, 0}, {0.93f, 0.034f}, {0.8f, 0.066f}, {0.6f, 0.08f}, {0.38f, 0.052f}, {0.17f, 0.016f},
                       {0.17f, -0.012f}, {0.38f, -0.048f}, {0.6f, -0.075f}, {0.8f, -0.062f}, {0.92f, -0.03f}};
    const Outline dorsal{{0.66f, 0.06f}, {0.6f, 0.135f}, {0.515f, 0.185f}, {0.515f, 0.185f}, {0.525f, 0.11f},
                         {0.49f, 0.05f}};
    const Outline tail{{0.21f, 0.005f}, {0.12f, 0.085f}, {0.015f, 0.165f}, {0.015f, 0.165f}, {0.06f, 0.07f}, {0.1f, 0},
                       {0.07f, -0.1f}, {0.07f, -0.1f}, {0.14f, -0.05f}};
    const Outline pectoral{{0.76f, -0.04f}, {0.69f, -0.125f}, {0.585f, -0.185f}, {0.585f, -0.185f}, {0.635f, -0.11f},
                           {0.65f, -0.04f}};
    const Outline secondDorsal{{0.32f, 0.03f}, {0.26f, 0.07f}, {0.26f, 0.07f}, {0.26f, 0.02f}};
    const Outline pelvic{{0.45f, -0.05f}, {0.37f, -0.095f}, {0.37f, -0.095f}, {0.38f, -0.03f}};
    const Outline anal{{0.3f, -0.025f}, {0.24f, -0.06f}, {0.24f, -0.06f}, {0.25f, -0.015f}};
    // clang-format on
    return {"shark", 7, {-28, 68}, {body, dorsal, tail, pectoral, secondDorsal, pelvic, anal}};
}

Silhouette Tuna() {
    // clang-format off
    const Outline body{{0.985f, -0.005f}, {0.91f, 0.055f}, {0.76f, 0.108f}, {0.57f, 0.12f}, {0.36f, 0.075f},
                       {0.15f, 0.012f}, {0.15f, -0.012f}, {0.36f, -0.075f}, {0.57f, -0.122f}, {0.76f, -0.11f},
                       {0.91f, -0.058f}};
    const Outline tail{{0.18f, 0}, {0.11f, 0.09f}, {0.02f, 0.175f}, {0.02f, 0.175f}, {0.07f, 0.07f}, {0.09f, 0},
                       {0.07f, -0.07f}, {0.02f, -0.175f}, {0.02f, -0.175f}, {0.11f, -0.09f}};
    const Outline dorsal{{0.74f, 0.1f}, {0.67f, 0.18f}, {0.67f, 0.18f}, {0.61f, 0.135f}, {0.53f, 0.1f}};
    const Outline secondDorsal{{0.53f, 0.1f}, {0.46f, 0.17f}, {0.37f, 0.215f}, {0.37f, 0.215f}, {0.43f, 0.14f},
                               {0.43f, 0.07f}};
    const Outline anal{{0.49f, -0.09f}, {0.42f, -0.16f}, {0.335f, -0.2f}, {0.335f, -0.2f}, {0.39f, -0.13f},
                       {0.39f, -0.06f}};
    const Outline pelvic{{0.75f, -0.09f}, {0.65f, -0.17f}, {0.65f, -0.17f}, {0.67f, -0.09f}};
    // clang-format on
    return {"darkfish", 4.4f, {-36, 35}, {body, tail, dorsal, secondDorsal, anal, pelvic}};
}

/// The colour is the share of the water's light that gets past. Edges are as soft as distance makes them.
Rgba Paint(const Silhouette& silhouette, Vec2 uv) {
    constexpr Vec3 kBack{0.3f, 0.46f, 0.6f}, kBelly{0.6f, 0.76f, 0.84f};
    // Spans 1 by 0.5, the same shape as the 256 by 128 picture, so the outlines are not stretched.
    // Row 0 is the top, at y = 0.25.
    const Vec2 p{uv.x, 0.25f - 0.5f * uv.y};
    float distance = INFINITY;
    // The least distance to any part is the distance to their union. Starting from infinity would
    // leave a shape without parts fully transparent.
    for (const Outline& part : silhouette.parts) distance = std::min(distance, part.Distance(p));
    return {Mix(kBack, kBelly, Bell(p.y + 0.055f, 0.045f)), Inside(distance, 0.005f)};
}

MeshDesc Card(const Silhouette& silhouette) {
    Model card;
    card.AddCard(10, [&](float u, float v) {
        // The card stands in the plane x = 0 with its nose towards positive z, and v is turned
        // over because the picture's rows run downwards. The lane is repeated in every vertex,
        // where the effect can read it. Ten segments along the body give it points at which to
        // bend.
        return Vertex{Vec3{0, 0.5f * v - 0.25f, u - 0.5f} * silhouette.length, {u, 1 - v}, {}, silhouette.lane};
    });
    MeshDesc mesh = EmptyMesh();
    AddPart(mesh, card, Material(kEffectSilhouette, kTranslucent, {silhouette.name}));
    return mesh;
}

}  // namespace

void AddSilhouettes(PackWriter& pack) {
    // The braced list lives until the loop ends, so the references taken here and in the lambda
    // stay valid.
    for (const Silhouette& silhouette : {Shark(), Tuna()}) {
        AddTexture(pack, silhouette.name, Picture::Paint(256, 128, [&](Vec2 uv) { return Paint(silhouette, uv); }),
                   kCutout);
        AddMesh(pack, silhouette.name, Card(silhouette));
    }
}

}  // namespace sea
