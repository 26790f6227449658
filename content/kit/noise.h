#pragma once

#include <cstdint>

#include "content/kit/vec.h"

// Randomness as a pure function of its arguments, so that no picture depends on the order in which it is painted.
namespace kit {

/// Scrambles all 32 bits.
constexpr uint32_t Hash(uint32_t n) {
    n = (n ^ n >> 16) * 0x9e3779b1u;
    n = (n ^ n >> 15) * 0x85ebca77u;
    return n ^ n >> 16;
}

/// The hash of a lattice point.
constexpr uint32_t Hash(int x, int y, int z = 0) {
    return Hash(static_cast<uint32_t>(x) * 0x2c9277b5u + static_cast<uint32_t>(y) * 0x6f4a1c3du +
                static_cast<uint32_t>(z) * 0xb7e15163u + 0x243f6a89u);
}

/// Maps a hash to 0 <= value < 1.
constexpr float ToUnit(uint32_t hash) { return static_cast<float>(hash >> 8) / (1 << 24); }

/// A repeatable sequence of numbers. Draw from it in separate statements or inside braces: the order in which a
/// function's arguments are evaluated differs between compilers.
class Random {
public:
    explicit Random(uint32_t seed) : m_state(Hash(seed)) {}

    float Next() { return ToUnit(Hash(++m_state)); }
    float Between(float low, float high) { return Mix(low, high, Next()); }

private:
    uint32_t m_state;
};

/// Gradient noise with features one unit across, within about -1..1. Each seed gives another pattern.
float Noise(Vec2 p, int seed = 0);
float Noise(Vec3 p, int seed = 0);
/// Noise that repeats every `periodX` and `periodY` units.
float TilingNoise(Vec2 p, int periodX, int periodY, int seed = 0);

/// Octaves of noise, each of twice the frequency and `gain` times the strength of the last; mostly within -1..1.
float Fbm(Vec2 p, int octaves, int seed = 0, float gain = 0.5f);
float Fbm(Vec3 p, int octaves, int seed = 0, float gain = 0.5f);
float TilingFbm(Vec2 p, int periodX, int periodY, int octaves, int seed = 0, float gain = 0.5f);

/// The position for the next octave: twice as far out, and turned so that the octaves' lattices never line up.
constexpr Vec2 NextOctave(Vec2 p) { return {1.6f * p.x - 1.2f * p.y + 3.7f, 1.2f * p.x + 1.6f * p.y + 1.3f}; }

}  // namespace kit
