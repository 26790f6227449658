#include "content/kit/noise.h"

#include <utility>

namespace kit {
namespace {

/// The blend between lattice points. Its second derivative is continuous, so lit relief shows no grid.
constexpr float Ease(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

/// One byte of a hash as a component of a gradient.
constexpr float Component(uint32_t hash, int byte) {
    constexpr float kSteepest = 1.6f;  // brings the noise's peaks to about 1
    return (static_cast<float>(hash >> 8 * byte & 0xff) - 127.5f) * (kSteepest / 127.5f);
}

constexpr float Ramp(uint32_t hash, float x, float y) { return Component(hash, 0) * x + Component(hash, 1) * y; }

/// Noise at `f` inside the cell between the lattice lines x0, x1 and y0, y1.
inline float CellNoise(Vec2 f, int x0, int x1, int y0, int y1, int seed) {
    const float u = Ease(f.x);
    return Mix(Mix(Ramp(Hash(x0, y0, seed), f.x, f.y), Ramp(Hash(x1, y0, seed), f.x - 1, f.y), u),
               Mix(Ramp(Hash(x0, y1, seed), f.x, f.y - 1), Ramp(Hash(x1, y1, seed), f.x - 1, f.y - 1), u), Ease(f.y));
}

constexpr int Wrap(int n, int period) { return (n % period + period) % period; }

/// Sums `octave(i)` with falling weights.
template <class Octave>
float SumOctaves(int octaves, float gain, Octave octave) {
    constexpr float kFirstWeight = 0.8f;
    float sum = 0, weight = kFirstWeight;
    for (int i = 0; i < octaves; ++i, weight *= gain) sum += weight * octave(i);
    return sum;
}

}  // namespace

float Noise(Vec2 p, int seed) {
    const int x = FloorToInt(p.x), y = FloorToInt(p.y);
    return CellNoise({Fract(p.x), Fract(p.y)}, x, x + 1, y, y + 1, seed);
}

float TilingNoise(Vec2 p, int periodX, int periodY, int seed) {
    const int x = Wrap(FloorToInt(p.x), periodX), y = Wrap(FloorToInt(p.y), periodY);
    return CellNoise({Fract(p.x), Fract(p.y)}, x, (x + 1) % periodX, y, (y + 1) % periodY, seed);
}

float Noise(Vec3 p, int seed) {
    constexpr int kLayersPerSeed = 7919;
    const int x = FloorToInt(p.x), y = FloorToInt(p.y), z = FloorToInt(p.z) + seed * kLayersPerSeed;
    const Vec3 f{Fract(p.x), Fract(p.y), Fract(p.z)};
    const float u = Ease(f.x), v = Ease(f.y);

    const auto corner = [&](int i, int j, int k) {
        const uint32_t hash = Hash(x + i, y + j, z + k);
        return Ramp(hash, f.x - i, f.y - j) + Component(hash, 2) * (f.z - k);
    };
    const auto face = [&](int k) {
        return Mix(Mix(corner(0, 0, k), corner(1, 0, k), u), Mix(corner(0, 1, k), corner(1, 1, k), u), v);
    };
    return Mix(face(0), face(1), Ease(f.z));
}

float Fbm(Vec2 p, int octaves, int seed, float gain) {
    return SumOctaves(octaves, gain, [&](int) { return Noise(std::exchange(p, NextOctave(p)), seed); });
}

float Fbm(Vec3 p, int octaves, int seed, float gain) {
    return SumOctaves(octaves, gain, [&](int) {
        const Vec2 turned = NextOctave({p.x, p.y});
        return Noise(std::exchange(p, {turned.y, 2 * p.z, turned.x}), seed);
    });
}

float TilingFbm(Vec2 p, int periodX, int periodY, int octaves, int seed, float gain) {
    return SumOctaves(octaves, gain, [&](int i) {
        // Noise is 0 on its lattice, so each octave is shifted off the others'.
        const Vec2 shift = Vec2{0.37f, 0.61f} * static_cast<float>(i);
        return TilingNoise(p * static_cast<float>(1 << i) + shift, periodX << i, periodY << i, seed * 31 + i);
    });
}

}  // namespace kit
