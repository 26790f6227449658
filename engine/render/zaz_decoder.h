#pragma once

#include <vector>

#include "engine/render/image_format.h"
#include "engine/render/jpeg_reader.h"
#include "engine/render/zaz_format.h"
#include "runtime/base/byte_reader.h"
#include "runtime/base/memory.h"

/// An eWrapMode.
using JTPUVHINT = int;

enum JTPDEC_FMT : int {
    kJtpNone = 0,
    kJtpOneChannel = 1,
    kJtpRGB565 = 2,
    kJtpRGBA4444 = 3,
    kJtpRGBA5551 = 4,
    kJtpRGB888 = 5,
    kJtpRGBA8888 = 6,
};

/// One decoded level.
struct SJTPMipmap {
    KaBuffer<uint8_t> data;
    GLenum compressedFormat = 0;
    int format = kFormatNone;
    uint16_t width = 0, height = 0;
    int size = 0;  // of compressed data; 0 otherwise

    void Free() { data.reset(); }
};

/// Decodes a ZAZ container or a plain JPEG file. Pixels come out in the layout they were stored in.
class CJTPDecoder {
public:
    enum eState { kInvalid = 0, kPlainJpeg = 1, kContainer = 2 };
    enum eError { kOutOfMemory = -1, kDamagedLevel = -2, kNotOpen = -16, kNoSuchLevel = -32 };

    /// Borrows the data. The decoder is invalid if the header is damaged or the picture would exceed kMaxBufferSize.
    CJTPDecoder(const void* data, unsigned long length);

    /// An eState.
    int IsValid() const { return m_state; }

    int GetWidth() const { return m_levels.empty() ? 0 : m_levels[0].width; }
    int GetHeight() const { return m_levels.empty() ? 0 : m_levels[0].height; }
    int GetMipLevels() const { return static_cast<int>(m_levels.size()); }
    /// The eImageFormat of all levels.
    int GetFormat() const;
    /// Either output may be null.
    int GetUVHint(JTPUVHINT* s, JTPUVHINT* t) const;

    /// Decodes one level; a plain JPEG has its only one at any index, and yields it once. Returns 0 or an eError.
    /// A level with an unknown codec is no error, but has no data.
    int GetImage(SJTPMipmap& out, int index);

    /// Has no effect on decoding.
    void SetDesireFormat(JTPDEC_FMT format) { m_desiredFormat = format; }
    JTPDEC_FMT GetDesireFormat() const { return m_desiredFormat; }
    static int GetChannels(JTPDEC_FMT format);
    /// Bytes per pixel.
    static int GetStride(JTPDEC_FMT format);

private:
    eState OpenContainer();
    eState OpenJpeg();
    uint64_t DecodedSize(const ZazLevel& level) const;
    bool IsSound(const ZazLevel& level) const;
    bool Unpack(const ZazLevel& level, uint8_t* out);

    ByteReader m_file;
    eState m_state = kInvalid;
    uint8_t m_wrap = 0;
    std::vector<ZazLevel> m_levels;  // a plain JPEG is described as one level that spans the file
    JpegReader m_plainJpeg;
    JTPDEC_FMT m_desiredFormat = kJtpNone;
};
