#include "content/sea/studio/lighting.h"

#include "content/kit/parallel.h"

namespace sea {
namespace {

/// Nothing farther than this from the origin casts a shadow.
constexpr float kReach = 64;

constexpr int kWaterLights = 40, kWaterMapSize = 512;
constexpr int kSunLights = 10, kSunMapSize = 1024;

/// Refraction makes the light fall more steeply than the sun stands.
constexpr Vec3 kToSun{-0.16f, 1, 0.2f};
constexpr float kSunSpread = 0.09f;

/// The camera looks against the light, so a fill from its side keeps the shapes readable.
constexpr Vec3 kToFill{0.86f, 0.12f, -0.45f};

constexpr Vec3 kGloom{0.17f, 0.21f, 0.31f};
constexpr Vec3 kWaterLight{0.36f, 0.48f, 0.56f};
constexpr Vec3 kSunLight{0.66f, 0.60f, 0.42f};
constexpr Vec3 kFillLight{0.56f, 0.47f, 0.38f};
constexpr Vec3 kSandLight{0.16f, 0.30f, 0.34f};

/// Point `i` of `count` that are spread evenly over the unit disc, like the seeds of a sunflower.
Vec2 Sunflower(int i, int count) {
    constexpr float kGoldenAngle = 2.399963f;
    return Heading(i * kGoldenAngle) * std::sqrt((i + 0.5f) / count);
}

/// Twice the signed area of a triangle's shadow on the x-y plane.
float Area(Vec3 a, Vec3 b, Vec3 c) { return Cross(b - a, c - a).z; }

}  // namespace

Lighting::ShadowMap::ShadowMap(Vec3 toLight, int size)
    : m_frame(Frame::Along({}, Normalize(toLight))), m_size(size), m_heights(size * size, -INFINITY) {}

Vec3 Lighting::ShadowMap::Project(Vec3 point) const {
    const auto texel = [&](Vec3 axis) { return (Dot(point, axis) / kReach + 1) * m_size / 2; };
    return {texel(m_frame.x), texel(m_frame.z), Dot(point, m_frame.y)};
}

void Lighting::ShadowMap::Draw(const Model& model) {
    const auto corner = [&](size_t i) { return Project(model.vertices[model.indices[i]].position); };
    for (size_t i = 0; i < model.indices.size(); i += 3) DrawTriangle(corner(i), corner(i + 1), corner(i + 2));
}

void Lighting::ShadowMap::DrawTriangle(Vec3 a, Vec3 b, Vec3 c) {
    const float area = Area(a, b, c);
    if (area == 0) return;
    const auto [left, right] = std::minmax({a.x, b.x, c.x});
    const auto [top, bottom] = std::minmax({a.y, b.y, c.y});
    for (int y = std::max(FloorToInt(top), 0); y <= std::min(FloorToInt(bottom), m_size - 1); ++y) {
        for (int x = std::max(FloorToInt(left), 0); x <= std::min(FloorToInt(right), m_size - 1); ++x) {
            const Vec3 p{x + 0.5f, y + 0.5f};
            const Vec3 weights = Vec3{Area(p, b, c), Area(a, p, c), Area(a, b, p)} / area;
            if (std::min({weights.x, weights.y, weights.z}) < 0) continue;
            float& height = m_heights[y * m_size + x];
            height = std::max(height, Dot(weights, {a.z, b.z, c.z}));
        }
    }
}

bool Lighting::ShadowMap::Lights(Vec3 point, Vec3 normal) const {
    // Stepping a texel off the surface keeps it from shading itself.
    const float texel = 2 * kReach / m_size;
    const Vec3 p = Project(point + normal * texel);
    const int x = FloorToInt(p.x), y = FloorToInt(p.y);
    return std::min(x, y) < 0 || std::max(x, y) >= m_size || m_heights[y * m_size + x] < p.z + texel;
}

Lighting::Lighting(const Model& shadowCasters) {
    for (int i = 0; i < kWaterLights; ++i) {
        const Vec2 p = Sunflower(i, kWaterLights);
        m_water.emplace_back(Vec3{p.x, 1.05f - Dot(p, p), p.y}, kWaterMapSize);
    }
    for (int i = 0; i < kSunLights; ++i) {
        const Vec2 p = Sunflower(i, kSunLights) * kSunSpread;
        m_sun.emplace_back(kToSun + Vec3{p.x, 0, p.y}, kSunMapSize);
    }
    ParallelFor(kWaterLights, [&](int i) { m_water[i].Draw(shadowCasters); });
    ParallelFor(kSunLights, [&](int i) { m_sun[i].Draw(shadowCasters); });
}

float Lighting::Gather(const std::vector<ShadowMap>& lights, Vec3 point, Vec3 normal) {
    // Water scatters, so light reaches a little way around every form.
    const auto facing = [](Vec3 a, Vec3 b) { return std::max(Dot(a, b) + 0.25f, 0.0f); };
    float received = 0, onOpenGround = 0;
    for (const ShadowMap& light : lights) {
        if (light.Lights(point, normal)) received += facing(normal, light.ToLight());
        onOpenGround += facing(kUp, light.ToLight());
    }
    return Saturate(received / onOpenGround);
}

Lighting::Exposure Lighting::At(Vec3 point, Vec3 normal) const {
    return {Gather(m_water, point, normal), Gather(m_sun, point, normal)};
}

Model Lighting::Bake(Model model, const Frame& place) const {
    for (Vertex& vertex : model.vertices) {
        const Vec3 normal = Normalize(place.Direction(vertex.normal));
        const Exposure exposure = At(place.Point(vertex.position), normal);
        const float openness = Smoothstep(-0.06f, 0.22f, exposure.water);
        const Vec3 indirect = kFillLight * Saturate(Dot(normal, kToFill)) + kSandLight * Saturate(0.4f - normal.y);
        const Vec3 light = kGloom + kWaterLight * exposure.water + kSunLight * exposure.sun + indirect * openness;
        vertex.color = vertex.color * (light + vertex.glow);
        vertex.extra.x = Mix(exposure.sun, openness, 0.3f);
    }
    return model;
}

}  // namespace sea
