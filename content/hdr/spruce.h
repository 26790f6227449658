#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "content/kit/vec.h"

/// A point of a tree's crown.
struct Bough {
    kit::Vec3 normal;
    float openness;  // 1 on top of a branch near its tip, 0 in the dark between branches
    float exposure;  // how much of the light is not in the shadow of terrain
};

/// A conifer, drawn as a cut-out that faces the camera.
struct Spruce {
    kit::Vec3 foot;
    float height;
    int seed;

    /// No branch reaches further from the trunk.
    float Radius() const { return 0.27f * height; }
    /// What is seen `across` metres right of the trunk and `up` metres above the foot, if anything.
    std::optional<Bough> BoughAt(float across, float up) const;
    /// How much of a light in the direction `light` gets past the tree to `point`, from 0 to 1.
    float Exposure(kit::Vec3 point, kit::Vec3 light) const;
};

/// A wood within `radius` of `centre`, with at most one tree to each square of side `spacing`.
struct Wood {
    kit::Vec2 centre;
    float radius, spacing, tallest;
};

/// Adds a wood to `trees`. `chance(foot)` is the probability that a tree grows there.
void PlantWood(std::vector<Spruce>& trees, const Wood& wood, const std::function<float(kit::Vec2)>& heightAt,
               const std::function<float(kit::Vec3)>& chance);
