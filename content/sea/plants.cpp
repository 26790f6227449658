#include "content/sea/plants.h"

#include "content/kit/noise.h"
#include "content/sea/stage.h"
#include "content/sea/studio/drawing.h"

namespace sea {
namespace {

constexpr int kAtlasSize = 1024;
constexpr float kUpright = kPi / 2;

/// A leaf that starts at `base.at` in the direction `angle` and turns by `curl` on its way.
void PaintBlade(Brush& brush, const Brush::Dab& base, float angle, float curl, float length, Vec3 tipColor) {
    brush.Sweep(16, [&](float t) {
        const Vec2 at = base.at + Heading(angle + curl * t + 0.05f * std::sin(9 * t)) * (length * t);
        return Brush::Dab{at, base.radius * (0.12f + Arch(std::pow(t, 0.8f))), Mix(base.color, tipColor, t)};
    });
}

void PaintKelpOf(Brush& brush, Random& random, int leaves, Vec3 dark, Vec3 bright) {
    const float phase = random.Between(0, kTau);
    const auto stem = [&](float t) { return Vec2{0.008f * std::sin(11 * t + phase), 0.87f * t}; };
    for (int i = leaves; i > 0; --i) {
        const float t = float(i) / leaves, side = i % 2 ? 1 : -1;
        const float length = random.Between(0.075f, 0.115f), light = Saturate(t * 0.6f + random.Between(0, 0.5f));
        const float spread = random.Between(0.5f, 0.85f) * (1.1f - 0.6f * t * t);
        const Vec3 color = Mix(dark, bright, light);
        PaintBlade(brush, {stem(t), 0.0075f, Mix(dark, color, 0.4f)}, kUpright + side * spread, -side * spread * 0.5f,
                   length, color);
    }
    brush.Sweep(40, [&](float t) { return Brush::Dab{stem(t), 0.002f, Mix(dark, bright, 0.4f * t)}; });
}

void PaintKelp(Brush& brush, Random& random) { PaintKelpOf(brush, random, 38, Hex(0x14503c), Hex(0x8cbe46)); }
void PaintYoungKelp(Brush& brush, Random& random) { PaintKelpOf(brush, random, 28, Hex(0x145a46), Hex(0x5ad278)); }

/// How a coral forks.
struct Growth {
    int forks;
    float length, shortening, radius, thinning, spread, uprightness;
    Vec3 rootColor, tipColor;
};

void PaintBranch(Brush& brush, Random& random, const Growth& growth, const Brush::Dab& base, float angle, int fork) {
    constexpr Vec2 kHeart{0, 0.48f};
    const float length = growth.length * std::pow(growth.shortening, fork) * random.Between(0.7f, 1.3f);
    const Brush::Dab tip{base.at + Heading(angle) * length, std::max(base.radius * growth.thinning, 0.003f),
                         Mix(growth.rootColor, growth.tipColor, Square((fork + 1.0f) / (growth.forks + 1)))};
    if (Length(tip.at - kHeart) > 0.48f) return;
    for (float side : {-1.0f, 1.0f}) {
        const float turned = angle + side * growth.spread * random.Between(0.4f, 1.4f);
        if (fork < growth.forks)
            PaintBranch(brush, random, growth, tip, Mix(turned, kUpright, growth.uprightness), fork + 1);
    }
    brush.Stroke(base, tip);
}

void PaintCoral(Brush& brush, Random& random, const Growth& growth, std::initializer_list<float> trunks) {
    for (float lean : trunks)
        PaintBranch(brush, random, growth, {{0, 0.04f}, growth.radius, growth.rootColor}, kUpright + lean, 0);
}

void PaintSeaFan(Brush& brush, Random& random) {
    PaintCoral(brush, random, {7, 0.17f, 0.87f, 0.014f, 0.74f, 0.36f, 0.03f, Hex(0x8c1e5a), Hex(0xff6eaa)},
               {-0.6f, 0.6f, 0});
}

void PaintStaghorn(Brush& brush, Random& random) {
    PaintCoral(brush, random, {3, 0.24f, 0.82f, 0.036f, 0.84f, 0.55f, 0.22f, Hex(0xb44628), Hex(0xffd296)},
               {-0.3f, 0.35f, -0.95f, 0.95f, 0});
}

void PaintSoftCoral(Brush& brush, Random& random) {
    PaintCoral(brush, random, {6, 0.26f, 0.68f, 0.04f, 0.76f, 0.62f, 0.08f, Hex(0x5a32a0), Hex(0xe6aaff)},
               {0.1f, -0.7f, 0.7f});
}

void PaintSeaWhip(Brush& brush, Random& random) {
    PaintCoral(brush, random, {4, 0.15f, 1.08f, 0.016f, 0.88f, 0.6f, 0.5f, Hex(0xa01e28), Hex(0xff7846)},
               {-0.9f, 0.9f, 0.1f});
}

void PaintSeagrass(Brush& brush, Random& random) {
    constexpr int kBlades = 26;
    for (int i = 0; i < kBlades; ++i) {
        const float x = random.Between(-0.16f, 0.16f), curl = random.Between(-0.3f, 0.3f) - x;
        const float length = random.Between(0.5f, 0.97f) - 0.4f * i / kBlades;
        const Vec3 tipColor = Mix(Hex(0x28a064), Hex(0xb4e664), random.Next());
        PaintBlade(brush, {{x, 0}, 0.014f, Hex(0x0a463c)}, kUpright - 0.6f * x, curl, length, tipColor);
    }
}

void PaintAnemone(Brush& brush, Random& random) {
    constexpr int kArms = 90;
    brush.Stroke({{0, 0.02f}, 0.15f, Hex(0x641e64)}, {{0, 0.16f}, 0.17f, Hex(0xb43c8c)});
    for (int i = 0; i < kArms; ++i) {
        const float lean = random.Between(-1.45f, 1.45f), curl = random.Between(-0.45f, 0.45f);
        const float length = random.Between(0.8f, 1) * Mix(0.52f, 0.2f, float(i) / kArms) * (1 - 0.2f * std::abs(lean));
        brush.Sweep(10, [&](float t) {
            const Vec2 at = Vec2{-0.09f * lean, 0.23f} + Heading(kUpright + lean + curl * t) * (length * t);
            const Vec3 color = Mix(Mix(Hex(0x8c4678), Hex(0xf0b48c), t), Hex(0xfffadc), Smoothstep(0.75f, 1, t));
            return Brush::Dab{at, Mix(0.02f, 0.014f, t), color};
        });
    }
}

/// In the order of ePlant.
constexpr struct {
    void (*paint)(Brush&, Random&);
    Patch patch;
    Vec3 meanColor;
    int joints;
    float sway;  // of the tip, for each unit of height
} kKinds[] = {
    {PaintKelp, {0, 0, 160, 1024}, Hex(0x3c8240), 10, 0.07f},
    {PaintYoungKelp, {160, 0, 160, 1024}, Hex(0x32965a), 8, 0.08f},
    {PaintSeaFan, {320, 0, 352, 336}, Hex(0xdc508c), 2, 0.05f},
    {PaintStaghorn, {672, 0, 352, 336}, Hex(0xe68c5a), 1, 0},
    {PaintSoftCoral, {320, 344, 352, 336}, Hex(0xb482e6), 2, 0.05f},
    {PaintSeagrass, {672, 344, 352, 336}, Hex(0x3c9650), 3, 0.18f},
    {PaintAnemone, {320, 688, 352, 336}, Hex(0xe6b4a0), 3, 0.14f},
    {PaintSeaWhip, {672, 688, 352, 336}, Hex(0xdc5032), 3, 0.1f},
};

void AddCard(Model& cards, const Plant& plant, bool mirrored) {
    const auto& kind = kKinds[plant.kind];
    const Patch patch = kind.patch;
    const float width = plant.height * patch.width / patch.height;

    Model card;
    card.AddSurface(1, kind.joints, [&](float u, float v) {
        const Vec2 texel{patch.left + patch.width * (mirrored ? 1 - u : u), patch.top + patch.height * (1 - v)};
        const Vec3 light = Mix(Vec3{0.55f, 0.65f, 0.75f}, Grey(1.05f), v);
        return Vertex{{(u - 0.5f) * width, v * plant.height, 0},
                      texel / kAtlasSize,
                      light,
                      {0, kind.sway * plant.height * v * std::sqrt(v)}};
    });
    // The effect spreads the card out again, at right angles to the view.
    for (Vertex& vertex : card.vertices) std::swap(vertex.position.x, vertex.extra.x);
    cards.Add(card, {plant.root});
}

}  // namespace

Picture PaintPlants() {
    Picture atlas(kAtlasSize, kAtlasSize);
    Random random(11);
    for (const auto& kind : kKinds) {
        Brush brush(atlas, kind.patch, kind.meanColor);
        kind.paint(brush, random);
    }
    return atlas;
}

Model PlantCards(std::vector<Plant> plants) {
    std::stable_sort(plants.begin(), plants.end(),
                     [](const Plant& a, const Plant& b) { return Dot(a.root, kToCamera) < Dot(b.root, kToCamera); });
    Model cards;
    for (size_t i = 0; i < plants.size(); ++i) AddCard(cards, plants[i], i % 2);
    return cards;
}

}  // namespace sea
