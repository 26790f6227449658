#pragma once

/// `word` with the bits under `mask` taken from `value`.
template <class Word>
constexpr Word ReplaceBits(Word word, Word mask, Word value) {
    return (word & ~mask) | (value & mask);
}
