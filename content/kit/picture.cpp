/*
 * Samples a paint function into float pixels, averages them down into smaller levels and turns
 * each level into dithered bytes for a ZAZ file. Painting hands out whole rows to the threads, and
 * as each row writes just its own pixels, no lock is needed. One averaging helper serves both the
 * supersampling and the halving.
 */
#include "content/kit/picture.h"

#include "content/kit/noise.h"
#include "content/kit/parallel.h"

namespace kit {
namespace {

/// The mean of `value(i, j)` over a square of `side` x `side`.
template <class Value>
Rgba MeanOfSquare(int side, Value value) {
    Rgba sum;
    for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
            const Rgba sample = value(i, j);
            sum = {sum.rgb + sample.rgb, sum.alpha + sample.alpha};
        }
    }
    const auto count = static_cast<float>(side * side);
    return {sum.rgb / count, sum.alpha / count};
}

/// Rounds up with the probability of the fraction, given a `dither` evenly spread over 0..1. Keeps 0 and 1 exact.
uint8_t ToByte(float value, float dither) {
    // A value of 0.5 gives 127.5, which a dither below 0.5 leaves at 127 and a larger one lifts to
    // 128. The min matters for a value of 1, where adding a dither close to 1 can round to 256.
    return static_cast<uint8_t>(std::min(Saturate(value) * 255 + dither, 255.0f));
}

}  // namespace

Picture Picture::Paint(int width, int height, const std::function<Rgba(Vec2)>& paint, int samples) {
    Picture picture(width, height);
    const Vec2 step{1.0f / (width * samples), 1.0f / (height * samples)};
    ParallelFor(height, [&](int y) {
        for (int x = 0; x < width; ++x) {
            picture.At(x, y) = MeanOfSquare(samples, [&](int i, int j) {
                // Samples sit at the centres of their sub-squares: with 128 pixels and 2 samples a
                // side, pixel 0 takes u at 0.5/256 and 1.5/256.
                return paint(Vec2{x * samples + i + 0.5f, y * samples + j + 0.5f} * step);
            });
        }
    });
    return picture;
}

Picture Picture::Halved() const {
    Picture half(std::max(m_width / 2, 1), std::max(m_height / 2, 1));
    for (int y = 0; y < half.m_height; ++y) {
        for (int x = 0; x < half.m_width; ++x) {
            half.At(x, y) = MeanOfSquare(2, [&](int i, int j) {
                // The clamp takes effect once a side is down to 1 pixel, whose single row or
                // column then counts twice.
                return At(std::min(2 * x + i, m_width - 1), std::min(2 * y + j, m_height - 1));
            });
        }
    }
    return half;
}

Bytes Picture::ToBytes(int channels) const {
    Bytes bytes;
    bytes.reserve(m_pixels.size() * channels);
    uint32_t index = 0;
    for (const Rgba& pixel : m_pixels) {
        // One dither serves all channels of a pixel, so a grey stays grey, and hashing the index
        // repeats the same noise on every run.
        const float dither = ToUnit(Hash(++index));
        if (channels != 1) {
            for (float value : {pixel.rgb.x, pixel.rgb.y, pixel.rgb.z}) bytes.push_back(ToByte(value, dither));
        }
        if (channels != 3) bytes.push_back(ToByte(pixel.alpha, dither));
    }
    return bytes;
}

Bytes ToZaz(const Picture& picture, const ZazOptions& options) {
    ZazWriter zaz(options.wrapS, options.wrapT);
    for (Picture level = picture;; level = level.Halved()) {
        zaz.AddJpeg(level.ToBytes(options.channels), level.Width(), level.Height(), options.channels, options.quality);
        // A 4 x 1 picture goes on through 2 x 1 to 1 x 1: the chain ends when both sides are 1.
        if (!options.mipmaps || level.Width() * level.Height() == 1) return zaz.Finish();
    }
}

}  // namespace kit
