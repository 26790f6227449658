#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int kUtf8PayloadBits = 6;  // of each byte after a sequence's first
constexpr unsigned kUtf8PayloadMask = 0x3F;

/// Decodes sequences of up to three bytes into 16-bit units, without validating them and without adding a terminator.
/// A sequence that the end of the text cuts short is dropped.
std::vector<uint16_t> DecodeUtf8(std::string_view text);

/// Encodes the units before the terminating 0, each on its own: surrogates are not paired.
std::string EncodeUtf8(const uint16_t* units);
