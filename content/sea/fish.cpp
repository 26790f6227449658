/*
 * Makes a texture and a rigged mesh for each species from one side-view design. Paint colours a
 * point of that view, with the pectoral fin in a strip at the bottom, while Flesh and Fins place
 * vertices whose texture coordinates come from the same view through UvOf. Rig joins the two
 * models to a chain of joints and picks a vertex's joints from its texture coordinates, so the
 * layout of the picture also decides how the fish bends. Moving a part in the view therefore means
 * checking painting, geometry and binding together.
 */
#include "content/sea/assembly.h"
#include "content/sea/fish_species.h"
#include "content/sea/swimmers.h"

namespace sea {
namespace {

// The strip of the side view below kLowestFin holds the pectoral fin.
constexpr float kLowestFin = -0.36f;
constexpr Vec2 kPectoralRoot{0.2f, -0.435f}, kPectoralSize{0.19f, 0.125f};

// The outline's distance is negative inside the fin, so its negation is the depth that `trim`
// expects. The rays are a brightness ripple over the angle around `raysFrom`, at most 9% up or
// down.
Rgba PaintFin(const Species& species, const Fin& fin, Vec2 p, Vec3 markings) {
    const float distance = fin.outline.Distance(p);
    const Vec2 fromRoot = fin.raysFrom - p;
    const float rays = 1 + 0.09f * std::sin(52 * std::atan2(fromRoot.y, fromRoot.x));
    const Rgba trimmed = species.trim(markings * rays, -distance);
    return {trimmed.rgb, trimmed.alpha * Inside(distance, kCrisp)};
}

Vec3 PaintFlesh(const Species& species, Vec2 p) {
    // Odd rows shift by half a scale, like bricks. The squared term is 0 in the middle of a row
    // and 0.4 at its borders, which rounds the scales' edges.
    const float row = p.y * 46, scale = Fract(p.x * 40 + 0.5f * FloorToInt(row) - 1.6f * Square(Fract(row) - 0.5f));
    // Negative behind the gill cover, which is what confines the scales to the body and keeps them
    // off the head.
    const float gill = p.x - species.shoulder.x - 0.03f - 4 * Square(p.y + 0.02f);
    const float mouth = Bell(p.y + 0.035f - 0.2f * (p.x - kNose), 0.004f) * Smoothstep(0.92f, 0.94f, p.x);
    const float shade =
        0.08f * scale * Inside(gill, 0.01f) + 0.18f * Bell(gill, 0.005f) * Bell(p.y + 0.02f, 0.1f) + 0.6f * mouth;
    Vec3 color = species.markings(p) * (1 - shade);

    const float fromEye = Length(p - species.eye);
    // The eye is painted from the largest disc to the smallest, so that each leaves a ring of the
    // one before: 0.034, 0.029, then 0.021 for the pupil. The glint goes last.
    color = Mix(color, color * 0.45f, Inside(fromEye - 0.034f, kCrisp));
    color = Mix(color, Hex(0xffdc8c), Inside(fromEye - 0.029f, kCrisp));
    color = Mix(color, kInk, Inside(fromEye - 0.021f, kCrisp));
    return Mix(color, kPearl, Inside(Length(p - species.eye - Vec2{0.006f, 0.009f}) - 0.007f, kCrisp));
}

Rgba Paint(const Species& species, Vec2 p) {
    static const Fin kPectoral{
        {{0.21f, -0.415f}, {0.11f, -0.385f}, {0.04f, -0.4f}, {0.035f, -0.455f}, {0.1f, -0.485f}, {0.21f, -0.455f}},
        {0.26f, -0.435f}};
    // The markings come from one fixed point of the flank, because this strip isn't where the fin
    // sits on the fish.
    if (p.y < kLowestFin) return PaintFin(species, kPectoral, p, species.markings({0.28f, -0.15f}));

    // The alpha is that of the fins alone, and clear where the body covers them.
    Rgba fins{species.markings(p), 0};
    for (const Fin& fin : species.fins) {
        const Rgba paint = PaintFin(species, fin, p, species.markings(p));
        if (paint.alpha > fins.alpha) fins = paint;
    }
    // Positive outside the body and negative within, by the nearest of its three limits. The fins
    // stay visible to a depth of about 0.04, so that they overlap the body without a gap.
    const float outside = std::max({p.y - species.back(p.x), species.belly(p.x) - p.y, kTailRoot - p.x});
    return {Mix(fins.rgb, PaintFlesh(species, p), Inside(outside - 0.004f, 0.006f)),
            fins.alpha * Inside(-outside - 0.04f, 0.01f)};
}

// Its own inverse: y = 0.5 becomes v = 0, and v = 0 becomes y = 0.5. AddFish relies on this to
// turn texture coordinates back into points of the view.
constexpr Vec2 UvOf(Vec2 p) { return {p.x, 0.5f - p.y}; }

// The nose points along +z and x = 0.55 is the origin. With a length of 48, the nose at 0.98 lands
// at z = 0.43 * 48 = 20.64.
Vec3 PlaceOf(const Species& species, Vec2 p, float aside = 0) { return Vec3{aside, p.y, p.x - 0.55f} * species.length; }

Model Flesh(const Species& species) {
    Model flesh;
    flesh.AddSurface(10, 12, [&](float u, float v) {
        const float x = Mix(kTailRoot, kNose, v + 0.21f * Arch(v) * v);  // more rings for the nose
        // A ring starts at the back, reaches the belly at u = 0.5 and returns on the other flank.
        // Both flanks thus read the same texels.
        const Vec2 around = Heading(kTau * u), p{x, Mix(species.belly(x), species.back(x), 0.5f + 0.5f * around.x)};
        return Vertex{PlaceOf(species, p, -around.y * species.halfWidth(x)), UvOf(p), {}, {1}};
    });
    return flesh;
}

Vec3 Shoulder(const Species& species, float side) {
    return PlaceOf(species, species.shoulder, side * species.halfWidth(species.shoulder.x));
}

/// Each side has a sheet for all the fins of the midline, and a pectoral fin.
Model Fins(const Species& species) {
    Model fins;
    for (float side : {-1.0f, 1.0f}) {
        // Running u the other way on one side reverses the winding, so the two sheets in the
        // middle plane face opposite ways.
        const auto forward = [side](float u) { return side < 0 ? u : 1 - u; };
        fins.AddSurface(7, 1, [&](float u, float v) {
            const Vec2 p{0.8f * forward(u), Mix(kLowestFin, 0.5f, v)};
            return Vertex{PlaceOf(species, p), UvOf(p)};
        });
        fins.AddSurface(1, 1, [&](float u, float v) {
            // The offset is 0 in x at the shoulder and -0.19 at the free end, where the fin stands
            // out by 0.0855 and trails by 0.152 of the fish's length.
            const Vec2 offset = Vec2{forward(u) - 1, v - 0.5f} * kPectoralSize;
            const Vec3 reach =
                Vec3{-0.45f * side * offset.x, offset.y + 0.3f * offset.x, 0.8f * offset.x} * species.length;
            return Vertex{Shoulder(species, side) + reach, UvOf(kPectoralRoot + offset)};
        });
    }
    return fins;
}

Creature Rig(const Species& species) {
    enum { kHead, kWaist, kTail, kTailFin, kLeftFin, kRightFin };
    // The swing about the vertical axis grows from 4 to 20 degrees and its lag from -0.6 to 2.5
    // along the spine, so a wave travels from head to tail.
    const auto wag = [](float degrees, float lag) {
        return [=](float phase) { return Vec3{0, degrees * std::sin(phase - lag), 0}; };
    };
    const auto spine = [&](float x) { return PlaceOf(species, {x, 0}); };
    // In the order of the enum above, since parents and bindings refer to joints by index.
    const std::vector<Joint> joints{
        {-1, spine(0.7f), wag(4, -0.6f)},          {kHead, spine(0.55f), wag(10, 0.6f)},
        {kWaist, spine(0.34f), wag(15, 1.5f)},     {kTail, spine(0.18f), wag(20, 2.5f)},
        {kHead, Shoulder(species, 1), wag(20, 0)}, {kHead, Shoulder(species, -1), wag(20, 2)},
    };
    const auto bind = [](const Vertex& vertex) {
        // The midline sheet ends at v = 0.86 and the pectoral fins begin at 0.8725. The margin
        // keeps the sheet's lowest vertices from being taken for a pectoral fin.
        const bool isPectoral = vertex.uv.y > UvOf({0, kLowestFin}).y + kCrisp;
        if (isPectoral) return Binding{vertex.position.x > 0 ? kLeftFin : kRightFin, kHead, 0};
        return BindToChain(vertex.uv.x, {{0.08f, kTailFin}, {0.26f, kTail}, {0.45f, kWaist}, {0.68f, kHead}});
    };
    return {species.name, Flesh(species), Fins(species), joints, bind, 420};
}

}  // namespace

void AddFish(PackWriter& pack) {
    for (const Species& species : {Clownfish(), Bannerfish()}) {
        AddTexture(pack, species.name, Picture::Paint(512, 512, [&](Vec2 uv) { return Paint(species, UvOf(uv)); }),
                   kCutout);
        AddMesh(pack, species.name, CreatureMesh(Rig(species)));
    }
}

}  // namespace sea
