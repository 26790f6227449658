/*
 * Measures flat shapes and paints strokes for textures. An outline is turned once into a ring of
 * close corners, and its distances are then taken from that polygon. Cell points are hashed anew
 * on each call and need no storage. A brush clears its patch first, and later strokes blend over
 * earlier ones, so the order of calls shows.
 */
#include "content/sea/studio/drawing.h"

#include "content/kit/noise.h"

namespace sea {

Outline::Outline(std::initializer_list<Vec2> points) {
    constexpr int kStepsPerPoint = 4;
    const auto point = [&](size_t i) { return points.begin()[i % points.size()]; };
    // Each window of four points yields only its middle third, from the second point up to but not
    // including the third, which the next window adds. The samples lie at 1/3, 5/12, 1/2 and 7/12.
    for (size_t i = 0; i < points.size(); ++i) {
        // A doubled point has no span of its own. The spans that meet there each take their slope
        // from their own side, which makes the corner.
        if (Length(point(i + 2) - point(i + 1)) == 0) continue;
        const auto span = Curve<Vec2>::Through({point(i), point(i + 1), point(i + 2), point(i + 3)});
        for (int step = 0; step < kStepsPerPoint; ++step)
            m_corners.push_back(span((1 + float(step) / kStepsPerPoint) / 3));
    }
}

float Outline::Distance(Vec2 p) const {
    float squared = INFINITY;
    bool inside = false;
    Vec2 a = m_corners.back();
    for (Vec2 b : m_corners) {
        const Vec2 offset = p - Mix(a, b, NearestOnLine(p, a, b));
        squared = std::min(squared, Dot(offset, offset));
        // An edge counts if just one end is above p, so a corner shared by two edges is not
        // counted twice, and level edges never divide by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < Mix(a.x, b.x, (p.y - a.y) / (b.y - a.y))) inside = !inside;
        a = b;
    }
    return inside ? -std::sqrt(squared) : std::sqrt(squared);
}

Cells TilingCells(Vec2 p, int period, int seed) {
    Cells cells{INFINITY, INFINITY, 0};
    const auto wrap = [period](int n) { return (n % period + period) % period; };
    for (int y = FloorToInt(p.y) - 1; y <= FloorToInt(p.y) + 1; ++y) {
        for (int x = FloorToInt(p.x) - 1; x <= FloorToInt(p.x) + 1; ++x) {
            // Only the hash wraps, with -1 becoming 7 for a period of 8. The position keeps the
            // unwrapped x and y, so distances hold across the border.
            const uint32_t id = Hash(wrap(x), wrap(y), seed);
            const Vec2 point{x + Mix(0.1f, 0.9f, ToUnit(id)), y + Mix(0.1f, 0.9f, ToUnit(Hash(id)))};
            const float distance = Length(point - p);
            // Must come before the nearest changes: with 0.3 and 0.5 known, a distance of 0.2
            // first moves 0.3 to second place.
            cells.second = std::min(cells.second, std::max(distance, cells.nearest));
            if (distance < cells.nearest) cells = {distance, cells.second, id};
        }
    }
    return cells;
}

Brush::Brush(Picture& picture, Patch patch, Vec3 ground) : m_picture(picture), m_patch(patch) {
    for (int y = 0; y < patch.height; ++y) {
        for (int x = 0; x < patch.width; ++x) picture.At(patch.left + x, patch.top + y) = {ground, 0};
    }
}

void Brush::Stroke(const Dab& from, const Dab& to) {
    constexpr Vec2 kToLight{-0.45f, 0.75f};
    constexpr float kBleed = 5;
    const float scale = m_patch.height, reach = std::max(from.radius, to.radius) * scale + kBleed;
    const auto toPixels = [&](Vec2 p) { return Vec2{m_patch.width / 2.0f + p.x * scale, p.y * scale}; };
    const Vec2 a = toPixels(from.at), b = toPixels(to.at);
    const int left = std::max(FloorToInt(std::min(a.x, b.x) - reach), 0);
    const int right = std::min(FloorToInt(std::max(a.x, b.x) + reach), m_patch.width - 1);
    const int bottom = std::max(FloorToInt(std::min(a.y, b.y) - reach), 0);
    const int top = std::min(FloorToInt(std::max(a.y, b.y) + reach), m_patch.height - 1);
    // To the left of the stroke's direction. For a single dab it is zero, which leaves the shade
    // flat.
    const Vec2 side = Vec2{a.y - b.y, b.x - a.x} / (Length(b - a) + 1e-3f);

    for (int y = bottom; y <= top; ++y) {
        for (int x = left; x <= right; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float t = NearestOnLine(p, a, b), radius = Mix(from.radius, to.radius, t) * scale;
            const Vec2 offset = p - Mix(a, b, t);
            const float cover = Saturate(radius - Length(offset) + 0.5f);
            Rgba& pixel = m_picture.At(m_patch.left + x, m_patch.top + m_patch.height - 1 - y);
            const Vec3 color = Mix(from.color, to.color, t);
            // The colour runs on past the edge, unseen: that filters without a fringe, and compresses well.
            if (pixel.alpha == 0)
                pixel.rgb = Mix(pixel.rgb, color * 0.85f, Smoothstep(kBleed, 1, Length(offset) - radius));
            if (cover == 0) continue;

            // Shaded across the stroke only, so that a chain of strokes shows no joints.
            const float across = std::clamp(Dot(offset, side) / (radius + 0.5f), -1.0f, 1.0f);
            const float shade = 1 + 0.25f * across * Dot(side, kToLight) - 0.2f * Square(across);
            // The alpha goes first, as the next line divides by it. On an empty pixel a cover of
            // 0.5 gives alpha 0.5 and a weight of 1, so the ground does not tint the edge.
            pixel.alpha = Mix(pixel.alpha, 1.0f, cover);
            pixel.rgb = Mix(pixel.rgb, color * shade, cover / pixel.alpha);
        }
    }
}

void Brush::Sweep(int steps, const std::function<Dab(float)>& dab) {
    for (int i = 0; i < steps; ++i) Stroke(dab(float(i) / steps), dab(float(i + 1) / steps));
}

}  // namespace sea
