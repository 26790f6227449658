#pragma once

#include <cstdint>

// The ZAZ image container: a header, one entry for each mip level, and the levels' data.

constexpr char kZazMagic[4] = {'K', 'P', 'K', '1'};

struct ZazHeader {
    char magic[4];
    uint8_t unused0[4];
    uint8_t wrap;  // the S code in bits 0-1, the T code in bits 4-5: 0 repeat, 1 clamp, 2 mirror
    uint8_t unused1;
    uint8_t levelCount;
    uint8_t unused2[21];
};
static_assert(sizeof(ZazHeader) == 32);

constexpr int kZazWrapTShift = 4;

enum eZazCodec : uint8_t { kZazJpeg = 0, kZazRaw = 1, kZazEtc1 = 16 };
enum eZazRawKind : uint8_t { kZazRawByChannels = 0, kZazRaw565 = 1, kZazRaw4444 = 2, kZazRaw5551 = 3 };

struct ZazLevel {
    uint16_t width, height;
    uint8_t codec;     // eZazCodec
    uint8_t rawKind;   // eZazRawKind
    uint8_t channels;  // JPEG: components; raw: bytes per pixel
    uint8_t unused0;
    uint32_t offset, length;  // of the level's data, from the start of the file
    uint8_t unused1[16];
};
static_assert(sizeof(ZazLevel) == 32);
