/*
 * Converts between UTF-8 and 16-bit units. DecodeUtf8 takes a sequence's length and top bits from
 * its lead byte, then shifts in six bits from each byte that follows; EncodeUtf8 picks the length
 * from the unit's size and splits it the same way.
 */
#include "runtime/base/utf8.h"

namespace {

constexpr unsigned kOneByteLimit = 0x80, kTwoByteLimit = 0x800;
constexpr unsigned kContinuation = 0x80, kTwoByteLead = 0xC0, kThreeByteLead = 0xE0;

struct Lead {
    size_t length;  // of the whole sequence
    unsigned payload;
};

Lead DecodeLead(uint8_t byte) {
    if (byte < kOneByteLimit) return {1, byte};
    if ((byte & 0xE0) == kTwoByteLead) return {2, byte & 0x1Fu};
    // A stray continuation byte or a four-byte lead ends up here too, and takes the next two bytes
    // with it.
    return {3, byte & 0x0Fu};
}

char Continuation(unsigned bits) { return static_cast<char>(kContinuation | (bits & kUtf8PayloadMask)); }

}  // namespace

std::vector<uint16_t> DecodeUtf8(std::string_view text) {
    std::vector<uint16_t> units;
    units.reserve(text.size());
    while (!text.empty()) {
        auto [length, unit] = DecodeLead(static_cast<uint8_t>(text[0]));
        if (length > text.size()) break;
        for (size_t i = 1; i < length; ++i) {
            // The bytes E2 82 AC go from 0x2 through 0x82 to 0x20AC.
            unit = unit << kUtf8PayloadBits | (static_cast<uint8_t>(text[i]) & kUtf8PayloadMask);
        }
        units.push_back(static_cast<uint16_t>(unit));
        text.remove_prefix(length);
    }
    return units;
}

std::string EncodeUtf8(const uint16_t* units) {
    std::string text;
    for (; *units; ++units) {
        const unsigned unit = *units;
        if (unit < kOneByteLimit) {
            text += static_cast<char>(unit);
        } else if (unit < kTwoByteLimit) {
            text += static_cast<char>(kTwoByteLead | unit >> kUtf8PayloadBits);
            text += Continuation(unit);
        } else {
            text += static_cast<char>(kThreeByteLead | unit >> 2 * kUtf8PayloadBits);
            text += Continuation(unit >> kUtf8PayloadBits);
            text += Continuation(unit);
        }
    }
    return text;
}
