#include "content/kit/noise.h"
#include "content/sea/assembly.h"
#include "content/sea/studio/drawing.h"
#include "content/sea/swimmers.h"

namespace sea {
namespace {

// A fish is designed in its side view, which is also its texture: x runs from the tail (0) to the nose (1), and y from
// -0.5 to 0.5. The strip below kLowestFin holds the pectoral fin.
constexpr float kTailRoot = 0.19f, kNose = 0.98f;
constexpr float kLowestFin = -0.36f;
constexpr Vec2 kPectoralRoot{0.2f, -0.435f}, kPectoralSize{0.19f, 0.125f};
constexpr float kCrisp = 0.003f;

constexpr Vec3 kInk = Hex(0x14101e), kPearl = Hex(0xfffaf0);

struct Fin {
    Outline outline;
    Vec2 raysFrom;
};

struct Species {
    const char* name;
    float length;  // before the scene's scale of 0.05
    Curve<float> back, belly, halfWidth;
    std::vector<Fin> fins;
    Vec2 eye, shoulder;
    /// The markings, which run on from the body into the fins.
    Vec3 (*markings)(Vec2 p);
    /// A fin's colour at `fromEdge` inside its outline.
    Rgba (*trim)(Vec3 markings, float fromEdge);
};

Vec3 ClownfishMarkings(Vec2 p) {
    const float head = std::abs(p.x - 0.775f + 1.3f * Square(p.y + 0.02f) - 0.02f) - 0.034f;
    const float middle = std::abs(p.x - 0.50f - 0.022f * Bell(p.y, 0.07f)) - 0.034f - 0.022f * Bell(p.y, 0.07f);
    const float tail = std::abs(p.x - 0.235f - 2 * Square(p.y)) - 0.02f + 2 * Saturate(std::abs(p.y) - 0.085f);
    const float band = std::min({head, middle, tail});
    const Vec3 orange = Mix(Hex(0xff961e), Hex(0xff5a0a), Smoothstep(-0.15f, 0.12f, p.y));
    return Mix(Mix(orange, kInk, Inside(band - 0.011f, kCrisp)), kPearl, Inside(band, kCrisp));
}

Species Clownfish() {
    return {
        "fish0",
        48,
        {{kTailRoot, 0.05f},
         {0.26f, 0.06f},
         {0.4f, 0.135f},
         {0.6f, 0.19f},
         {0.78f, 0.175f},
         {0.9f, 0.115f},
         {0.96f, 0.05f},
         {kNose, 0}},
        {{kTailRoot, -0.05f},
         {0.26f, -0.06f},
         {0.4f, -0.125f},
         {0.6f, -0.175f},
         {0.78f, -0.16f},
         {0.9f, -0.115f},
         {0.96f, -0.065f},
         {kNose, -0.03f}},
        {{kTailRoot, 0}, {0.3f, 0.03f}, {0.55f, 0.08f}, {0.78f, 0.09f}, {0.93f, 0.055f}, {kNose, 0}},
        {
            {{{0.3f, 0.04f},
              {0.2f, 0.065f},
              {0.09f, 0.125f},
              {0.025f, 0.07f},
              {0.025f, -0.07f},
              {0.09f, -0.125f},
              {0.2f, -0.065f},
              {0.3f, -0.04f}},
             {0.3f, 0}},
            {{{0.78f, 0.14f},
              {0.71f, 0.24f},
              {0.61f, 0.265f},
              {0.51f, 0.225f},
              {0.42f, 0.255f},
              {0.32f, 0.225f},
              {0.285f, 0.14f},
              {0.34f, 0.04f}},
             {0.68f, -0.2f}},
            {{{0.5f, -0.12f}, {0.42f, -0.215f}, {0.32f, -0.21f}, {0.29f, -0.13f}, {0.35f, -0.04f}}, {0.5f, 0.02f}},
            {{{0.73f, -0.13f}, {0.68f, -0.24f}, {0.59f, -0.29f}, {0.565f, -0.23f}, {0.62f, -0.12f}}, {0.72f, -0.1f}},
        },
        {0.885f, 0.04f},
        {0.71f, -0.05f},
        ClownfishMarkings,
        [](Vec3 markings, float fromEdge) {
            const Vec3 edge = Mix(kInk, Hex(0xc8e6f0), Inside(fromEdge - 0.005f, kCrisp));
            return Rgba{Mix(markings, edge, Inside(fromEdge - 0.022f, 2 * kCrisp)), 0.95f};
        },
    };
}

Vec3 BannerfishMarkings(Vec2 p) {
    const float bowed = p.x + 0.9f * Square(p.y);
    Vec3 color = Mix(Hex(0xffe61e), Hex(0xffaa0a), Smoothstep(0.55f, 0.25f, p.x));

    const float stripe = std::abs(Fract((bowed + 0.12f * p.y) * 13) - 0.5f) / 13 - 0.011f;
    const float flank =
        Smoothstep(0.3f, 0.33f, bowed) * Smoothstep(0.70f, 0.69f, bowed) * Smoothstep(0.3f, 0.22f, std::abs(p.y));
    color = Mix(color, Hex(0x1428a0), flank * Inside(stripe, kCrisp));
    color = Mix(color, Hex(0x8cf0ff), flank * Inside(stripe + 0.007f, kCrisp));

    color = Mix(color, kPearl, std::max(Smoothstep(0.72f, 0.745f, bowed), Smoothstep(0.3f, 0.38f, p.y)));
    color = Mix(color, kInk, Inside(std::abs(bowed - 0.815f) - 0.028f, kCrisp));
    color = Mix(color, kInk, Inside(std::abs(p.x - 0.215f) - 0.016f, kCrisp) * Inside(std::abs(p.y) - 0.09f, kCrisp));
    return Mix(color, Hex(0xffaa1e), Smoothstep(0.89f, 0.94f, p.x));
}

Species Bannerfish() {
    return {
        "fish1",
        54,
        {{kTailRoot, 0.035f},
         {0.26f, 0.055f},
         {0.34f, 0.16f},
         {0.5f, 0.24f},
         {0.66f, 0.225f},
         {0.79f, 0.125f},
         {0.88f, 0.02f},
         {kNose, -0.025f}},
        {{kTailRoot, -0.035f},
         {0.26f, -0.055f},
         {0.34f, -0.15f},
         {0.5f, -0.22f},
         {0.66f, -0.21f},
         {0.79f, -0.145f},
         {0.88f, -0.085f},
         {kNose, -0.055f}},
        {{kTailRoot, 0}, {0.3f, 0.025f}, {0.55f, 0.06f}, {0.75f, 0.062f}, {0.9f, 0.025f}, {kNose, 0}},
        {
            {{{0.3f, 0.03f},
              {0.19f, 0.045f},
              {0.045f, 0.13f},
              {0.045f, 0.13f},
              {0.065f, 0},
              {0.045f, -0.13f},
              {0.045f, -0.13f},
              {0.19f, -0.045f},
              {0.3f, -0.03f}},
             {0.27f, 0}},
            {{{0.75f, 0.15f},
              {0.66f, 0.31f},
              {0.52f, 0.43f},
              {0.3f, 0.47f},
              {0.03f, 0.39f},
              {0.03f, 0.39f},
              {0.28f, 0.435f},
              {0.44f, 0.39f},
              {0.44f, 0.32f},
              {0.31f, 0.25f},
              {0.24f, 0.13f},
              {0.3f, 0.03f}},
             {0.75f, -0.2f}},
            {{{0.58f, -0.19f}, {0.44f, -0.29f}, {0.3f, -0.3f}, {0.245f, -0.17f}, {0.3f, -0.03f}}, {0.58f, 0.02f}},
            {{{0.74f, -0.15f}, {0.68f, -0.27f}, {0.57f, -0.345f}, {0.57f, -0.345f}, {0.63f, -0.18f}}, {0.74f, -0.1f}},
        },
        {0.815f, 0.025f},
        {0.72f, -0.06f},
        BannerfishMarkings,
        [](Vec3 markings, float fromEdge) {
            return Rgba{Mix(markings, Hex(0xd2f5ff), Inside(fromEdge - 0.008f, 2 * kCrisp)),
                        Mix(0.72f, 1.0f, Smoothstep(0, 0.07f, fromEdge))};
        },
    };
}

Rgba PaintFin(const Species& species, const Fin& fin, Vec2 p, Vec3 markings) {
    const float distance = fin.outline.Distance(p);
    const Vec2 fromRoot = fin.raysFrom - p;
    const float rays = 1 + 0.09f * std::sin(52 * std::atan2(fromRoot.y, fromRoot.x));
    const Rgba trimmed = species.trim(markings * rays, -distance);
    return {trimmed.rgb, trimmed.alpha * Inside(distance, kCrisp)};
}

Vec3 PaintFlesh(const Species& species, Vec2 p) {
    const float row = p.y * 46, scale = Fract(p.x * 40 + 0.5f * FloorToInt(row) - 1.6f * Square(Fract(row) - 0.5f));
    const float gill = p.x - species.shoulder.x - 0.03f - 4 * Square(p.y + 0.02f);
    const float mouth = Bell(p.y + 0.035f - 0.2f * (p.x - kNose), 0.004f) * Smoothstep(0.92f, 0.94f, p.x);
    const float shade =
        0.08f * scale * Inside(gill, 0.01f) + 0.18f * Bell(gill, 0.005f) * Bell(p.y + 0.02f, 0.1f) + 0.6f * mouth;
    Vec3 color = species.markings(p) * (1 - shade);

    const float fromEye = Length(p - species.eye);
    color = Mix(color, color * 0.45f, Inside(fromEye - 0.034f, kCrisp));
    color = Mix(color, Hex(0xffdc8c), Inside(fromEye - 0.029f, kCrisp));
    color = Mix(color, kInk, Inside(fromEye - 0.021f, kCrisp));
    return Mix(color, kPearl, Inside(Length(p - species.eye - Vec2{0.006f, 0.009f}) - 0.007f, kCrisp));
}

Rgba Paint(const Species& species, Vec2 p) {
    static const Fin kPectoral{
        {{0.21f, -0.415f}, {0.11f, -0.385f}, {0.04f, -0.4f}, {0.035f, -0.455f}, {0.1f, -0.485f}, {0.21f, -0.455f}},
        {0.26f, -0.435f}};
    if (p.y < kLowestFin) return PaintFin(species, kPectoral, p, species.markings({0.28f, -0.15f}));

    // The alpha is that of the fins alone, and clear where the body covers them.
    Rgba fins{species.markings(p), 0};
    for (const Fin& fin : species.fins) {
        const Rgba paint = PaintFin(species, fin, p, species.markings(p));
        if (paint.alpha > fins.alpha) fins = paint;
    }
    const float outside = std::max({p.y - species.back(p.x), species.belly(p.x) - p.y, kTailRoot - p.x});
    return {Mix(fins.rgb, PaintFlesh(species, p), Inside(outside - 0.004f, 0.006f)),
            fins.alpha * Inside(-outside - 0.04f, 0.01f)};
}

constexpr Vec2 UvOf(Vec2 p) { return {p.x, 0.5f - p.y}; }

Vec3 PlaceOf(const Species& species, Vec2 p, float aside = 0) { return Vec3{aside, p.y, p.x - 0.55f} * species.length; }

Model Flesh(const Species& species) {
    Model flesh;
    flesh.AddSurface(10, 12, [&](float u, float v) {
        const float x = Mix(kTailRoot, kNose, v + 0.21f * Arch(v) * v);  // more rings for the nose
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
        const auto forward = [side](float u) { return side < 0 ? u : 1 - u; };
        fins.AddSurface(7, 1, [&](float u, float v) {
            const Vec2 p{0.8f * forward(u), Mix(kLowestFin, 0.5f, v)};
            return Vertex{PlaceOf(species, p), UvOf(p)};
        });
        fins.AddSurface(1, 1, [&](float u, float v) {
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
    const auto wag = [](float degrees, float lag) {
        return [=](float phase) { return Vec3{0, degrees * std::sin(phase - lag), 0}; };
    };
    const auto spine = [&](float x) { return PlaceOf(species, {x, 0}); };
    const std::vector<Joint> joints{
        {-1, spine(0.7f), wag(4, -0.6f)},          {kHead, spine(0.55f), wag(10, 0.6f)},
        {kWaist, spine(0.34f), wag(15, 1.5f)},     {kTail, spine(0.18f), wag(20, 2.5f)},
        {kHead, Shoulder(species, 1), wag(20, 0)}, {kHead, Shoulder(species, -1), wag(20, 2)},
    };
    const auto bind = [](const Vertex& vertex) {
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
