#pragma once

#include <functional>
#include <vector>

#include "content/kit/vec.h"
#include "content/writers/zaz_writer.h"

namespace kit {

/// A picture of floats, top row first. The values 0 to 1 become the bytes 0 to 255, with no curve between.
class Picture {
public:
    Picture(int width, int height) : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height) {}

    /// Paints each pixel with the mean of `samples` x `samples` values of `paint(uv)`, where uv runs from (0, 0) at the
    /// top left corner to (1, 1). `paint` is called on several threads.
    static Picture Paint(int width, int height, const std::function<Rgba(Vec2)>& paint, int samples = 1);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Rgba& At(int x, int y) { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
    const Rgba& At(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }

    /// The next mip level.
    Picture Halved() const;

    /// Packs 1 channel (alpha), 3 (RGB) or 4 (RGBA), dithered so that gradients show no bands.
    Bytes ToBytes(int channels) const;

private:
    int m_width, m_height;
    std::vector<Rgba> m_pixels;
};

struct ZazOptions {
    int channels = 3;
    int quality = 90;
    eZazWrap wrapS = kZazRepeat, wrapT = kZazRepeat;
    bool mipmaps = true;  // down to 1 x 1; the sides must be powers of two
};

/// The picture as a ZAZ file of JPEG levels.
Bytes ToZaz(const Picture& picture, const ZazOptions& options = {});

}  // namespace kit
