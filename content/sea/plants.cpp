/*
 * Paints a set of plants into one atlas and builds the upright cards that show them. The painters
 * work with the root near the origin and y pointing up, and Brush puts the result into a kind's
 * patch. kKinds ties painter, patch and card shape together, so PaintPlants and PlantCards agree
 * on where a plant lies. Within a picture, what is painted later covers what came before, and the
 * loops and the recursion are ordered for that.
 */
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
        // The power moves the widest part towards the root: t = 0.42 already gives 0.5. The added
        // 0.12 keeps the ends from vanishing.
        return Brush::Dab{at, base.radius * (0.12f + Arch(std::pow(t, 0.8f))), Mix(base.color, tipColor, t)};
    });
}

void PaintKelpOf(Brush& brush, Random& random, int leaves, Vec3 dark, Vec3 bright) {
    const float phase = random.Between(0, kTau);
    const auto stem = [&](float t) { return Vec2{0.008f * std::sin(11 * t + phase), 0.87f * t}; };
    // From the top down, so that lower leaves overlap the ones above. The stem is painted last and
    // covers where they join it.
    for (int i = leaves; i > 0; --i) {
        const float t = float(i) / leaves, side = i % 2 ? 1 : -1;
        const float length = random.Between(0.075f, 0.115f), light = Saturate(t * 0.6f + random.Between(0, 0.5f));
        // Leaves stand out less towards the top, where the factor falls from about 1.1 to 0.5. The
        // opposite curl then bends them back upright by half their spread.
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
    // `shortening` multiplies the length at each fork, `thinning` is the tip's radius as a share
    // of the root's, and `uprightness` is the part of its lean from vertical that a branch makes
    // up along its way.
    float length, shortening, radius, thinning, spread, uprightness;
    Vec3 rootColor, tipColor;
};

// Paints the shoots before the branch itself, so that the thicker parent covers their starts. With
// `fork` counted from 0 to `forks`, one trunk can grow to 2^(forks + 1) - 1 branches, which is 255
// for the sea fan.
void PaintBranch(Brush& brush, Random& random, const Growth& growth, const Brush::Dab& base, float angle, int fork) {
    constexpr Vec2 kHeart{0, 0.48f};
    const float length = growth.length * std::pow(growth.shortening, fork) * random.Between(0.7f, 1.3f);
    const float curl = random.Between(-0.3f, 0.3f) + growth.uprightness * (kUpright - angle);
    // The last fork reaches the full tip colour. With three forks, the trunk goes 0.25^1.5 = 0.125
    // of the way.
    const Vec3 tipColor = Mix(growth.rootColor, growth.tipColor, std::pow((fork + 1.0f) / (growth.forks + 1), 1.5f));
    const auto dab = [&](float t) {
        const float radius = std::max(base.radius * Mix(1.0f, growth.thinning, t), 0.0035f);
        return Brush::Dab{base.at + Heading(angle + 0.5f * curl * t) * (length * t), radius,
                          Mix(base.color, tipColor, t)};
    };
    // A branch whose tip would leave this circle is dropped with everything that would grow from
    // it, which keeps the coral within its patch.
    if (Length(dab(1).at - kHeart) > 0.48f) return;
    for (float side : {-1.0f, 1.0f}) {
        const float turned = angle + curl + side * growth.spread * random.Between(0.4f, 1.4f);
        // One shoot leaves from the tip, and the other from lower down.
        const float from = side * curl > 0 ? 1 : random.Between(0.45f, 0.9f);
        // The shoot takes over position, radius and colour from the point where it leaves, so the
        // join is smooth.
        if (fork < growth.forks) PaintBranch(brush, random, growth, dab(from), turned, fork + 1);
    }
    brush.Sweep(4, dab);
}

void PaintCoral(Brush& brush, Random& random, const Growth& growth, std::initializer_list<float> trunks) {
    for (float lean : trunks)
        PaintBranch(brush, random, growth, {{0, 0.04f}, growth.radius, growth.rootColor}, kUpright + lean, 0);
}

void PaintSeaFan(Brush& brush, Random& random) {
    PaintCoral(brush, random, {7, 0.16f, 0.92f, 0.014f, 0.72f, 0.36f, 0.04f, Hex(0xa0286e), Hex(0xff82b4)},
               {-0.85f, 0.85f, -0.3f, 0.3f});
}

void PaintStaghorn(Brush& brush, Random& random) {
    PaintCoral(brush, random, {3, 0.27f, 0.84f, 0.036f, 0.8f, 0.6f, 0.3f, Hex(0xc85a3c), Hex(0xffdcaa)},
               {-0.3f, 0.35f, -0.95f, 0.95f, 0});
}

void PaintSoftCoral(Brush& brush, Random& random) {
    PaintCoral(brush, random, {6, 0.25f, 0.75f, 0.036f, 0.76f, 0.62f, 0.12f, Hex(0x6446aa), Hex(0xf0c8ff)},
               {0.2f, -0.25f, -0.8f, 0.8f});
}

void PaintSeaWhip(Brush& brush, Random& random) {
    // A `shortening` above 1 makes the upper branches longer than the trunk: 0.19 grows to about
    // 0.29 at the third fork, before the random factor.
    PaintCoral(brush, random, {3, 0.19f, 1.15f, 0.018f, 0.85f, 0.55f, 0.6f, Hex(0xaa283c), Hex(0xff8c64)},
               {-0.9f, 0.9f, 0.1f});
}

void PaintSeagrass(Brush& brush, Random& random) {
    constexpr int kBlades = 26;
    for (int i = 0; i < kBlades; ++i) {
        // Blades lean and curl outwards from the middle, more so the further out they stand.
        const float x = random.Between(-0.16f, 0.16f), curl = random.Between(-0.3f, 0.3f) - 0.4f * x;
        // Later blades are up to 0.385 shorter, so those in front leave the ones behind visible.
        const float length = random.Between(0.5f, 0.97f) - 0.4f * i / kBlades;
        const Vec3 tipColor = Mix(Hex(0x28a064), Hex(0xb4e664), random.Next());
        PaintBlade(brush, {{0.7f * x, random.Between(0.01f, 0.06f)}, 0.014f, Hex(0x146455)}, kUpright - 1.1f * x, curl,
                   length, tipColor);
    }
}

void PaintAnemone(Brush& brush, Random& random) {
    constexpr int kArms = 90;
    brush.Stroke({{-0.1f, 0.1f}, 0.09f, Hex(0x964682)}, {{0.1f, 0.1f}, 0.09f, Hex(0x964682)});
    for (int i = 0; i < kArms; ++i) {
        const float lean = random.Between(-1.45f, 1.45f), curl = random.Between(-0.45f, 0.45f);
        // The arms get shorter as they are painted, which builds up a dome with the short ones in
        // front. Those that lean most lose up to 43.5% more.
        const float length =
            random.Between(0.8f, 1) * Mix(0.62f, 0.22f, float(i) / kArms) * (1 - 0.3f * std::abs(lean));
        brush.Sweep(10, [&](float t) {
            const Vec2 at =
                Vec2{-0.09f * lean, 0.14f} + Heading(kUpright + lean * (0.6f + 0.4f * t) + curl * t) * (length * t);
            const Vec3 color = Mix(Mix(Hex(0x8c4678), Hex(0xf0b48c), t), Hex(0xfffadc), Smoothstep(0.75f, 1, t));
            return Brush::Dab{at, Mix(0.02f, 0.014f, t), color};
        });
    }
}

/// In the order of ePlant.
constexpr struct {
    void (*paint)(Brush&, Random&);
    // In pixels from the atlas's upper left corner: left, top, width, height. Patches mustn't
    // overlap, and have to fit within kAtlasSize.
    Patch patch;
    Vec3 meanColor;
    // The number of rows in the card, which limits how smoothly it can bend. The staghorn doesn't
    // sway, so one is enough for it.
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
    // Keeps the patch's proportions, so a kelp of height 1 is 160/1024, about 0.156, wide.
    const float width = plant.height * patch.width / patch.height;

    Model card;
    card.AddSurface(1, kind.joints, [&](float u, float v) {
        // v grows upwards on the card but downwards in the atlas, hence 1 - v.
        const Vec2 texel{patch.left + patch.width * (mirrored ? 1 - u : u), patch.top + patch.height * (1 - v)};
        const Vec3 light = Mix(Vec3{0.6f, 0.75f, 0.85f}, Vec3{1.05f, 1.15f, 1.1f}, v);
        return Vertex{{(u - 0.5f) * width, v * plant.height, 0},
                      texel / kAtlasSize,
                      light,
                      {0, kind.sway * plant.height * v * std::sqrt(v)}};
    });
    // The effect spreads the card out again, at right angles to the view.
    for (Vertex& vertex : card.vertices) std::swap(vertex.position.x, vertex.extra.x);
    // By now the vertices lie on the vertical line through the root, with the sideways offset in
    // `extra.x`. `extra.y` holds the sway, which grows as v^1.5: none at the root and 35% of the
    // tip's at half height.
    cards.Add(card, {plant.root});
}

}  // namespace

Picture PaintPlants() {
    Picture atlas(kAtlasSize, kAtlasSize);
    // Shared by all kinds, so a painter that draws more or fewer numbers also changes the plants
    // after it.
    Random random(11);
    for (const auto& kind : kKinds) {
        Brush brush(atlas, kind.patch, kind.meanColor);
        kind.paint(brush, random);
    }
    return atlas;
}

Model PlantCards(std::vector<Plant> plants) {
    // Farthest from the camera first, so that nearer cards are drawn over them. The stable sort
    // keeps plants at equal depth in the order given.
    std::stable_sort(plants.begin(), plants.end(),
                     [](const Plant& a, const Plant& b) { return Dot(a.root, kToCamera) < Dot(b.root, kToCamera); });
    Model cards;
    // Every second card is mirrored, counted after sorting, so neighbours in depth that share a
    // picture look less alike.
    for (size_t i = 0; i < plants.size(); ++i) AddCard(cards, plants[i], i % 2);
    return cards;
}

}  // namespace sea
