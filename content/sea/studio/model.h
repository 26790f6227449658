#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "content/sea/studio/curve.h"

namespace sea {

constexpr Vec3 kUp{0, 1, 0};

/// A place and three axes, equally long and at right angles.
struct Frame {
    Vec3 origin{}, x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};

    /// Turned about z, then about x, then about y, by degrees.
    static Frame At(Vec3 origin, float aboutY, float aboutX = 0, float aboutZ = 0);
    /// One whose y axis is the unit vector `axis`.
    static Frame Along(Vec3 origin, Vec3 axis);

    Frame Scaled(float scale) const { return {origin, x * scale, y * scale, z * scale}; }

    Vec3 Direction(Vec3 d) const { return x * d.x + y * d.y + z * d.z; }
    Vec3 Point(Vec3 p) const { return origin + Direction(p); }
};

struct Vertex {
    Vec3 position;
    Vec2 uv{};
    Vec3 color = Grey(1);  // multiplies the texture
    Vec2 extra{};          // the second texture coordinates, whose meaning is the effect's
    Vec3 glow{};           // light of its own, added to what the lighting bakes
    Vec3 normal{};
};

/// Indexed triangles, counter-clockwise seen from the front.
class Model {
public:
    using Surface = std::function<Vertex(float u, float v)>;
    using Sheet = std::function<Vec3(float u, float v)>;
    using Path = std::function<Vec3(float t)>;
    using Profile = std::function<float(float t)>;

    /// A smooth grid over the unit square. Seen from the front, u runs to the right where v runs up.
    void AddSurface(int columns, int rows, const Surface& surface);

    /// A strip that is seen from both sides.
    void AddCard(int columns, const Surface& surface);

    /// A board whose grain follows u: `face` is its front, and it extends `thickness` behind that.
    void AddPlank(int segments, const Sheet& face, float thickness, Vec3 color);
    /// A straight board around the line between two points. `across` points along its width, and is as long.
    void AddBeam(Vec3 from, Vec3 to, Vec3 across, float thickness, Vec3 color);

    /// A round, open-ended rod whose grain follows the path.
    void AddTube(int segments, int sides, const Path& path, const Profile& radius, Vec3 color);
    /// A straight rod with closed ends.
    void AddRod(Vec3 from, Vec3 to, float fromRadius, float toRadius, Vec3 color, int sides = 6);

    /// Turns an outline of (radius, height) about the frame's y axis. Where the outline rises, it faces outwards.
    void AddLathe(const Frame& frame, int sides, const std::vector<Vec2>& outline, Vec3 color);

    void Add(const Model& part, const Frame& frame = {});

    std::vector<Vertex> vertices;
    std::vector<uint16_t> indices;

private:
    void SmoothNormals(size_t firstVertex, size_t firstIndex);

    int m_planks = 0;
};

/// The wood's texture shows this many boards, one above the other.
constexpr int kBoardsPerTile = 4;

}  // namespace sea
