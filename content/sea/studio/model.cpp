/*
 * Builds triangle meshes from functions over the unit square. Tubes, lathes and cards go straight
 * to AddSurface, beams become planks, and rods become lathes. AddSurface appends a grid of
 * vertices, joins them with triangles and then smooths the normals of that grid alone. A hard edge
 * therefore needs a separate surface on each side of it. Indices have 16 bits, which limits how
 * much one model can hold.
 */
#include "content/sea/studio/model.h"

#include <array>
#include <cassert>
#include <map>

#include "content/kit/noise.h"

namespace sea {
namespace {

/// The length of wood that one tile of its texture covers.
constexpr float kGrainLength = 7;

/// Turns the plane of two axes, `a` towards `b`.
void Turn(Vec3& a, Vec3& b, float degrees) {
    const Vec2 turn = Heading(Radians(degrees));
    // Kept aside because b still needs the old a. At 90 degrees a becomes b, and b becomes -a.
    const Vec3 turnedA = a * turn.x + b * turn.y;
    b = b * turn.x - a * turn.y;
    a = turnedA;
}

// Measured between two nearby points, or from one side at the ends, so the path is never asked for
// a t outside 0 to 1. The path must not stand still there.
Vec3 Tangent(const Model::Path& path, float t) {
    constexpr float kStep = 0.01f;
    return Normalize(path(std::min(t + kStep, 1.0f)) - path(std::max(t - kStep, 0.0f)));
}

}  // namespace

Frame Frame::At(Vec3 origin, float aboutY, float aboutX, float aboutZ) {
    // Each turn is about an axis that the earlier ones have already moved. That is why y comes
    // first here, although the result equals turning about the fixed z, x and y axes in that
    // order.
    Frame frame{origin};
    Turn(frame.z, frame.x, aboutY);
    Turn(frame.y, frame.z, aboutX);
    Turn(frame.x, frame.y, aboutZ);
    return frame;
}

Frame Frame::Along(Vec3 origin, Vec3 axis) {
    // The helper axis must not be parallel to `axis`, or the cross product would vanish. An upward
    // axis gives back the default axes.
    const Vec3 x = Normalize(Cross(axis, std::abs(axis.z) < 0.7f ? Vec3{0, 0, 1} : Vec3{1, 0, 0}));
    return {origin, x, axis, Cross(x, axis)};
}

void Model::AddSurface(int columns, int rows, const Surface& surface) {
    const size_t firstVertex = vertices.size(), firstIndex = indices.size();
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            vertices.push_back(surface(float(column) / columns, float(row) / rows));
        }
    }
    assert(vertices.size() <= UINT16_MAX);

    const auto addTriangle = [&](size_t a, size_t b, size_t c) {
        constexpr float kNoArea = 1e-5f;  // as at the pole of a sphere
        const Vec3 corner = vertices[a].position;
        // The cross product's length is twice the area. Skipped triangles leave their vertices in
        // place, so the grid's numbering still holds.
        if (Length(Cross(vertices[b].position - corner, vertices[c].position - corner)) < kNoArea) return;
        indices.insert(indices.end(), {uint16_t(a), uint16_t(b), uint16_t(c)});
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const size_t low = firstVertex + row * (columns + 1) + column, high = low + columns + 1;
            addTriangle(low, low + 1, high + 1);
            addTriangle(low, high + 1, high);
        }
    }
    SmoothNormals(firstVertex, firstIndex);
}

// The second surface mirrors u, which reverses the winding. Two calls keep the opposite normals
// out of one sum, where they would cancel.
void Model::AddCard(int columns, const Surface& surface) {
    AddSurface(columns, 1, surface);
    AddSurface(columns, 1, [&](float u, float v) { return surface(1 - u, v); });
}

void Model::SmoothNormals(size_t firstVertex, size_t firstIndex) {
    // Summed by place, so that the vertices of a seam or a pole agree.
    std::map<std::array<long, 3>, Vec3> sums;
    const auto sumAt = [&](Vec3 p) -> Vec3& {
        constexpr float kPlacesPerUnit = 500;
        p = p * kPlacesPerUnit;
        return sums[{std::lround(p.x), std::lround(p.y), std::lround(p.z)}];
    };
    for (size_t i = firstIndex; i < indices.size(); i += 3) {
        const Vec3 a = vertices[indices[i]].position, b = vertices[indices[i + 1]].position,
                   c = vertices[indices[i + 2]].position;
        // The cross product is left unnormalized, so larger triangles weigh more.
        for (Vec3 corner : {a, b, c}) sumAt(corner) += Cross(b - a, c - a);
    }
    for (size_t i = firstVertex; i < vertices.size(); ++i) {
        const Vec3 sum = sumAt(vertices[i].position);
        // A vertex whose place no triangle touches has no sum, and points up. Normals set by the
        // surface function are overwritten.
        vertices[i].normal = Length(sum) > 0 ? Normalize(sum) : kUp;
    }
}

void Model::AddPlank(int segments, const Sheet& face, float thickness, Vec3 color) {
    // The running number picks a row of the texture and a random start along the grain. Board 5
    // takes row 1, which is v from 0.25 to 0.5.
    const int board = m_planks++;
    const float grainStart = ToUnit(Hash(board, 0));
    const float grainSpan = Length(face(1, 0.5f) - face(0, 0.5f)) / kGrainLength;
    // `depth` runs from 0 on the face to 1 on the back.
    const auto at = [&](float u, float v, float depth) {
        const Vec3 along = Tangent([&](float t) { return face(t, 0.5f); }, u);
        const Vec3 front = Normalize(Cross(along, face(u, 1) - face(u, 0)));
        return face(u, v) - front * (thickness * depth);
    };
    const auto addSide = [&](int columns, const Sheet& side) {
        AddSurface(columns, 1, [&](float u, float v) {
            return Vertex{
                side(u, v), {grainStart + grainSpan * u, (board % kBoardsPerTile + v) / kBoardsPerTile}, color};
        });
    };
    // Six separate surfaces keep the board's edges sharp. The reversed u, v and depth make each
    // one face outwards.
    addSide(segments, face);
    addSide(segments, [&](float u, float v) { return at(u, 1, v); });
    addSide(segments, [&](float u, float v) { return at(u, 1 - v, 1); });
    addSide(segments, [&](float u, float v) { return at(u, 0, 1 - v); });
    addSide(1, [&](float u, float v) { return at(0, v, 1 - u); });
    addSide(1, [&](float u, float v) { return at(1, v, u); });
}

void Model::AddBeam(Vec3 from, Vec3 to, Vec3 across, float thickness, Vec3 color) {
    // AddPlank extends backwards from its face, so the face moves half the thickness forward to
    // centre the board on the line.
    const Vec3 lift = Normalize(Cross(to - from, across)) * (thickness / 2);
    AddPlank(
        1, [&](float u, float v) { return Mix(from, to, u) + across * (v - 0.5f) + lift; }, thickness, color);
}

void Model::AddTube(int segments, int sides, const Path& path, const Profile& radius, Vec3 color) {
    // One fixed reference for all rings keeps the tube from twisting. The path's ends must differ,
    // and it must never run parallel to the reference.
    const Vec3 reference = Frame::Along({}, Normalize(path(1) - path(0))).x;
    const float grainSpan = Length(path(1) - path(0)) / kGrainLength;
    AddSurface(sides, segments, [&](float u, float t) {
        const Vec3 along = Tangent(path, t), a = Normalize(Cross(along, reference)), b = Cross(along, a);
        const Vec2 around = Heading(kTau * u) * radius(t);
        return Vertex{path(t) + a * around.x + b * around.y, {grainSpan * t, u / kBoardsPerTile}, color};
    });
}

void Model::AddRod(Vec3 from, Vec3 to, float fromRadius, float toRadius, Vec3 color, int sides) {
    const float length = Length(to - from);
    const Frame frame = Frame::Along(from, Normalize(to - from));
    // The outline starts and ends on the axis, which closes both ends.
    AddLathe(frame, sides, {{0, 0}, {fromRadius, 0}, {toRadius, length}, {0, length}}, color);
}

void Model::AddLathe(const Frame& frame, int sides, const std::vector<Vec2>& outline, Vec3 color) {
    const int rows = static_cast<int>(outline.size()) - 1;
    AddSurface(sides, rows, [&](float u, float v) {
        // Rounding recovers the row number, which float division may leave just below a whole
        // number.
        const Vec2 point = outline[std::lround(v * rows)], around = Heading(kTau * u) * point.x;
        return Vertex{frame.Point({around.y, point.y, around.x}), {point.y / kGrainLength, u * 3}, color};
    });
}

void Model::Add(const Model& part, const Frame& frame) {
    // Indices go first, while the vertex count is still the offset: after 100 vertices, the part's
    // index 0 becomes 100.
    for (uint16_t index : part.indices) indices.push_back(static_cast<uint16_t>(vertices.size() + index));
    for (Vertex vertex : part.vertices) {
        vertex.position = frame.Point(vertex.position);
        // A scaled frame would stretch the normal.
        vertex.normal = Normalize(frame.Direction(vertex.normal));
        vertices.push_back(vertex);
    }
    assert(vertices.size() <= UINT16_MAX);
}

}  // namespace sea
