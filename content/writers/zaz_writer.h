#pragma once

#include <cstdint>
#include <vector>

#include "content/writers/bytes.h"
#include "engine/render/zaz_format.h"

/// Encodes tightly packed pixels, top row first, as a plain JPEG file with colour at full resolution.
/// `channels` is 1 (grey), 3 (RGB) or 4, which are stored without conversion and so decode in the order given.
Bytes EncodeJpeg(const Bytes& pixels, int width, int height, int channels, int quality = 90);

enum eZazWrap : uint8_t { kZazRepeat = 0, kZazClamp = 1, kZazMirror = 2 };

/// Builds a ZAZ container. Add the levels largest first.
class ZazWriter {
public:
    explicit ZazWriter(eZazWrap wrapS = kZazRepeat, eZazWrap wrapT = kZazRepeat) : m_wrapS(wrapS), m_wrapT(wrapT) {}

    /// Adds a level that `EncodeJpeg` makes of `pixels`.
    ZazWriter& AddJpeg(const Bytes& pixels, int width, int height, int channels, int quality = 90);
    /// Adds a level of 16-bit pixels, as they are.
    ZazWriter& AddRaw(const std::vector<uint16_t>& pixels, int width, int height, eZazRawKind kind);
    /// Adds a level of ETC1 blocks, as they are.
    ZazWriter& AddEtc1(const Bytes& blocks, int width, int height);

    Bytes Finish() const;

private:
    /// Appends a level and returns its entry, whose offset counts from the start of `m_data`.
    ZazLevel& AddLevel(eZazCodec codec, int width, int height, const void* data, size_t length);

    eZazWrap m_wrapS, m_wrapT;
    std::vector<ZazLevel> m_levels;
    Bytes m_data;
};
