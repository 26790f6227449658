#pragma once

#include <vector>

#include "content/kit/parallel.h"
#include "content/kit/vec.h"

/// Values over the unit square, stored column by column. Like a panorama, it closes on itself from right to left.
template <class T>
class Grid {
public:
    Grid(int width, int height) : m_width(width), m_height(height), m_cells(static_cast<size_t>(width) * height) {}

    /// Fills each cell with `value(uv)` at its centre, on several threads.
    template <class Value>
    Grid(int width, int height, Value value) : Grid(width, height) {
        kit::ParallelFor(width, [&](int x) {
            for (int y = 0; y < height; ++y) At(x, y) = value(CentreOf(x, y));
        });
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    kit::Vec2 CentreOf(int x, int y) const { return {(x + 0.5f) / m_width, (y + 0.5f) / m_height}; }

    T& At(int x, int y) { return m_cells[static_cast<size_t>(x) * m_height + y]; }
    const T& At(int x, int y) const { return m_cells[static_cast<size_t>(x) * m_height + y]; }

    /// The cell that `uv` lies in, which must be inside the square.
    const T& Nearest(kit::Vec2 uv) const {
        return At(static_cast<int>(uv.x * m_width), static_cast<int>(uv.y * m_height));
    }

    /// Interpolates between the four cells around `uv`.
    T Sample(kit::Vec2 uv) const {
        const float x = kit::Fract(uv.x - 0.5f / m_width) * m_width;
        const float y = std::clamp(uv.y * m_height - 0.5f, 0.0f, m_height - 1.0f);
        const int left = std::min(static_cast<int>(x), m_width - 1), right = left + 1 < m_width ? left + 1 : 0;
        const int top = std::min(static_cast<int>(y), m_height - 2);
        return kit::Mix(kit::Mix(At(left, top), At(left, top + 1), y - top),
                        kit::Mix(At(right, top), At(right, top + 1), y - top), x - left);
    }

private:
    int m_width, m_height;
    std::vector<T> m_cells;
};
