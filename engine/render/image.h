#pragma once

#include <vector>

#include "engine/render/image_format.h"
#include "runtime/base/memory.h"
#include "runtime/base/ref_counter.h"

enum eImageType { kImageUnknown = 0, kImageZaz = 1, kImageBitmap = 2, kImageJpeg = 3 };

/// Tells the eImageType of an encoded picture by its first bytes.
int _ProbeImageType(const void* data, size_t length);

/// One mip level.
struct ska_image_mips {
    int width, height;
    GLenum compressedFormat;  // 0: uncompressed, in the image's format
    int size;                 // of compressed data, in bytes
    KaBuffer<uint8_t> data;   // null: a level without pixels

    bool operator==(const ska_image_mips& other) const { return width == other.width && height == other.height; }
};

/// The pixels of one picture, between decoding and upload.
class CKaImage final : public CRefCounter {
public:
    explicit CKaImage(int format = kFormatNone, int wrap = kWrapRepeat)
        : m_format(format), m_wrapS(wrap), m_wrapT(wrap) {}

    /// Adds a level, in place of one of the same size. `data` is null or holds the whole level.
    /// Returns the number of levels.
    int Append(int width, int height, KaBuffer<uint8_t> data, int size = 0, GLenum compressedFormat = 0);

    /// Decodes a ZAZ container or a JPEG file, as `type` (an eImageType) says; the hint is ignored. A damaged level is
    /// added without pixels. Returns 0, or -1 when no level holds any.
    int Decode(const void* data, unsigned length, int type, int hint = 0);

    int GetFormat() const { return m_format; }
    bool HasAlpha() const;
    int GetWrapModeS() const { return m_wrapS; }
    int GetWrapModeT() const { return m_wrapT; }

    /// Largest first.
    const std::vector<ska_image_mips>& GetLevels() const { return m_levels; }
    /// True once a level without pixels has been appended.
    bool HasEmptyLevel() const { return m_hasEmptyLevel; }

private:
    int m_format;
    int m_wrapS, m_wrapT;
    bool m_hasEmptyLevel = false;
    std::vector<ska_image_mips> m_levels;
};
