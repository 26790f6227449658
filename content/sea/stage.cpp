#include "content/sea/stage.h"

#include "content/kit/noise.h"

namespace sea {
namespace {

/// The corners of a space that holds the camera wherever it goes, a scroll past the first key point included.
constexpr Vec2 kEyeSites[] = {{49, 10}, {44, -23}, {36, -33}, {19, -50}, {12, -51}};
constexpr float kEyeHeights[] = {2, 6};

bool CanBeSeen(Vec3 a, Vec3 b, Vec3 c) {
    // The sand's mesh follows OnSand only roughly, the more so the farther out.
    const auto isBuried = [](Vec3 p) { return p.y < OnSand({p.x, p.z}).y - 0.2f - 0.02f * Length(p); };
    if (isBuried(a) && isBuried(b) && isBuried(c)) return false;
    for (Vec2 site : kEyeSites) {
        for (float height : kEyeHeights) {
            if (Dot(Cross(b - a, c - a), Vec3{site.x, height, site.y} - a) > 0) return true;
        }
    }
    return false;
}

}  // namespace

Vec3 OnSand(Vec2 site) {
    const float swell =
        (0.9f - 0.7f * Bell(Length(site - kStageMiddle), 20)) * Noise(site / 15, 1) + 0.2f * Noise(site / 6, 2);
    const float dunes = Smoothstep(42, 110, Length(site - kStageMiddle)) * (3 + 7 * Noise(site / 42, 3));
    const float drift = 1.3f * Bell(Length(site - kWreckSite), 11);
    return {site.x, swell + dunes + drift - 0.4f, site.y};
}

Model VisiblePart(const Model& model) {
    Model visible;
    std::vector<int> newIndices(model.vertices.size(), -1);
    const auto corner = [&](size_t i) { return model.vertices[model.indices[i]].position; };
    for (size_t first = 0; first < model.indices.size(); first += 3) {
        if (!CanBeSeen(corner(first), corner(first + 1), corner(first + 2))) continue;
        for (size_t i = first; i < first + 3; ++i) {
            int& index = newIndices[model.indices[i]];
            if (index < 0) {
                index = static_cast<int>(visible.vertices.size());
                visible.vertices.push_back(model.vertices[model.indices[i]]);
            }
            visible.indices.push_back(static_cast<uint16_t>(index));
        }
    }
    return visible;
}

}  // namespace sea
