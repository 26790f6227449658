/*
 * Packs colours into integers, unpacks them, and normalises homogeneous vectors. ToInt32 puts x in
 * the highest byte it uses, whereas the unpacking functions read x from the lowest, so a round
 * trip reverses the byte order.
 */
#include "math/vector.h"

namespace {

constexpr float kByteMax = 255;

/// Not-a-number gives 255.
unsigned int ToByte(float component) {
    const float scaled = component * kByteMax;
    if (scaled < 0) return 0;
    // Truncates, so 0.5 gives 127. Not-a-number fails both comparisons and ends at the limit,
    // never reaching the integer conversion.
    return static_cast<unsigned int>(scaled < kByteMax ? scaled : kByteMax);
}

float ByteAt(unsigned int color, int index) { return static_cast<float>((color >> (8 * index)) & 0xFF); }

}  // namespace

skevec4* KEVec4ColorFromInt(skevec4* out, unsigned int color) {
    const auto component = [color](int index) { return ByteAt(color, index) / kByteMax; };
    *out = {component(0), component(1), component(2), component(3)};
    return out;
}

unsigned int CKEVec3::ToInt32() const { return ToByte(x) << 16 | ToByte(y) << 8 | ToByte(z); }

void CKEVec3::FromInt32(unsigned int color) {
    CKEVec4 rgba;
    rgba.FromInt32(color);
    *this = rgba;
}

unsigned int CKEVec4::ToInt32() const { return CKEVec3(x, y, z).ToInt32() << 8 | ToByte(w); }

void CKEVec4::FromInt32(unsigned int color) {
    // Multiplies by a rounded reciprocal where KEVec4ColorFromInt divides, so the two can differ
    // in the last bit.
    const auto component = [color](int index) { return ByteAt(color, index) * (1 / kByteMax); };
    *this = {component(0), component(1), component(2), component(3)};
}

float CKEVec4::Normalize3() {
    const float squaredLength = KEDot(*this, *this);
    if (squaredLength > kEpsilon) {
        const float scale = static_cast<float>(1 / std::sqrt(double{squaredLength}));
        *this = {x * scale, y * scale, z * scale, w};
    }
    // The squared length from before scaling, which lets callers detect a vector that was too
    // short and left unchanged.
    return squaredLength;
}

float CKEVec4::Normalize() {
    // A w of 0 marks a direction, which has no w to divide by.
    if (w == 0) return Normalize3();
    *this = {x / w, y / w, z / w, 1};
    const float squaredLength = Normalize3();
    // Normalize3 leaves a very short vector as it is; here it becomes exactly the origin.
    if (squaredLength <= kEpsilon) *this = {0, 0, 0, 1};
    return squaredLength;
}
