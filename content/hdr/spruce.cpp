/*
 * Grows conifers out of noise, so that a foot, a height and a seed are all there is to store.
 * `PlantWood` scatters them over a jittered grid, `BoughAt` cuts out the crown as seen from the
 * origin, and `Exposure` casts the shadow of a simpler outline with its own width, which does not
 * follow changes to the crown.
 */
#include "content/hdr/spruce.h"

#include "content/hdr/panorama.h"
#include "content/kit/noise.h"

using namespace kit;

std::optional<Bough> Spruce::BoughAt(float across, float up) const {
    constexpr float kTiers = 31, kBareTrunk = 0.07f;
    // In units of the tree's height, from its tip.
    const float x = across / height, out = std::abs(x), down = 1 - up / height;
    if (down < 0 || down > 1) return std::nullopt;

    const float girth = Mix(0.15f, 0.21f, ToUnit(Hash(seed)));
    const float outline = girth * (down + 0.015f) * Smoothstep(1, 1 - kBareTrunk, down - 0.01f);
    // Caps the crown whatever the noise says, and spares the lookups for points well beside it.
    if (out > 1.45f * outline + 0.012f * down) return std::nullopt;

    // Branches leave the trunk drooping and turn up at their tips. Along one, `root` stays the same.
    const float root = down - out * (1.1f * down - 2.2f * out);
    // The square root packs the tiers closer together towards the tip.
    const Vec2 twig{x * 22, std::sqrt(std::max(root, 0.0f) + 0.05f) * 1.7f * kTiers};
    const float branch = Noise(twig, seed), needles = Noise(Vec2{x * 130, down * 80}, seed);
    // The last condition keeps a solid trunk where branches leave gaps: 0.18 m to either side at
    // the foot of a 20 m tree.
    if (out > outline * (0.8f + 0.75f * branch) + 0.011f * needles * std::sqrt(down) && out > 0.009f * down) {
        return std::nullopt;
    }

    const Vec2 away = Flat(foot) / Length(Flat(foot)), right{-away.y, away.x};
    const float side = std::clamp(x / (outline + 0.01f), -1.0f, 1.0f);
    // Rounds the flat cut-out: the normal faces the eye in the middle and turns sideways at the
    // edges.
    const Vec3 normal = Normalize(Raised(right * side - away * std::sqrt(1 - Square(side)), 0.6f));
    const float above = Noise(twig - Vec2{0, 0.3f}, seed);
    return Bough{normal, Saturate(0.35f + 1.1f * (branch - above) + 0.5f * branch + 0.3f * needles), 1};
}

float Spruce::Exposure(Vec3 point, Vec3 light) const {
    const float level = Length(Flat(light));
    // Now x is how far the trunk lies towards the light and y how far the ray misses it. The light
    // must not be vertical, or `level` is 0.
    const Vec2 trunk = InFrameOf(Flat(light) / level, Flat(foot - point));
    if (std::abs(trunk.y) > Radius() || trunk.x < -Radius()) return 1;
    // The height at which the ray passes the trunk: 10 m away, light with a slope of 0.5 is 5 m
    // up, which on level ground is 0.75 down a 20 m tree.
    const float down = 1 - (point.y + std::abs(trunk.x) * light.y / level - foot.y) / height;
    const float outline = 0.16f * down * (1 + 0.45f * Noise(Vec2{down * 14, 0.5f}, seed));
    const float inside = Smoothstep(-0.02f, 0.02f, outline - std::abs(trunk.y) / height);
    return 1 - inside * Smoothstep(-Radius(), 0, trunk.x);
}

void PlantWood(std::vector<Spruce>& trees, const Wood& wood, const std::function<float(Vec2)>& heightAt,
               const std::function<float(Vec3)>& chance) {
    const int reach = static_cast<int>(wood.radius / wood.spacing);
    for (int row = -reach; row <= reach; ++row) {
        for (int column = -reach; column <= reach; ++column) {
            // Each square seeds its own generator, so a tree that is skipped does not alter the
            // others.
            const int seed = static_cast<int>(Hash(column, row, static_cast<int>(wood.centre.x)) >> 12);
            Random random(seed);
            const Vec2 offset = Vec2{column + random.Next(), row + random.Next()} * wood.spacing;
            if (Length(offset) > wood.radius) continue;

            const Vec2 place = wood.centre + offset;
            const Vec3 foot = Raised(place, heightAt(place));
            if (random.Next() < chance(foot)) trees.push_back({foot, wood.tallest * random.Between(0.45f, 1), seed});
        }
    }
}
