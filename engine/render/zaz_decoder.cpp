/*
 * Opens a picture file either as a container of levels or, if the magic does not match, as a plain
 * JPEG, and decodes levels one at a time on request. The constructor fills the level table, which
 * the size, format and decoding methods then read. GetImage checks a level against the file,
 * allocates for it and has Unpack fill the buffer. The format of level 0 stands for the whole
 * picture, so later levels are sized and checked against it. The file's bytes are borrowed and
 * must outlive the decoder.
 */
#include "engine/render/zaz_decoder.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr int kSpareBytes = 4;  // after every level's pixels

int FormatOfChannels(int channels) {
    switch (channels) {
        case 1: return kFormatAlpha8;
        case 3: return kFormatRGB888;
        case 4: return kFormatRGBA8888;
        default: return kFormatNone;
    }
}

int FormatOfLevel(const ZazLevel& level) {
    if (level.codec == kZazJpeg) return FormatOfChannels(level.channels);
    // ETC1 blocks hold colour without alpha. GetImage marks the data as compressed separately,
    // through compressedFormat.
    if (level.codec == kZazEtc1) return kFormatRGB888;
    if (level.codec != kZazRaw) return kFormatNone;

    switch (level.rawKind) {
        case kZazRawByChannels: return FormatOfChannels(level.channels);
        case kZazRaw565: return kFormatRGB565;
        case kZazRaw4444: return kFormatRGBA4444;
        case kZazRaw5551: return kFormatRGBA5551;
        default: return kFormatNone;
    }
}

JTPUVHINT WrapOfCode(int bits) {
    constexpr int kCodeMask = 3;
    const int code = bits & kCodeMask;
    // The file's codes pass through as eWrapMode values, and a code above mirror repeats.
    return code <= kWrapMirror ? code : kWrapRepeat;
}

struct FormatTraits {
    int channels, stride;
};

FormatTraits TraitsOf(JTPDEC_FMT format) {
    // The rows follow the numbers of JTPDEC_FMT: kJtpRGB565 is 2 and finds 3 channels in 2 bytes.
    // A negative format becomes a huge size_t, fails the bound and gets the zeros of kJtpNone.
    constexpr FormatTraits kTraits[] = {{0, 0}, {1, 1}, {3, 2}, {4, 2}, {4, 2}, {3, 3}, {4, 4}};
    return static_cast<size_t>(format) < std::size(kTraits) ? kTraits[format] : kTraits[kJtpNone];
}

}  // namespace

CJTPDecoder::CJTPDecoder(const void* data, unsigned long length) : m_file(data, length) {
    const uint8_t* magic = m_file.Bytes(0, sizeof(kZazMagic));
    // Without enough bytes for the magic, the state stays at its initial kInvalid.
    if (!magic) return;
    m_state = std::memcmp(magic, kZazMagic, sizeof(kZazMagic)) == 0 ? OpenContainer() : OpenJpeg();

    uint64_t total = 0;
    // DecodedSize asks for the format of level 0, so the table has to be filled before this sum.
    // It runs in 64 bits because the sizes come from the file's own numbers.
    for (const ZazLevel& level : m_levels) total += DecodedSize(level);
    if (total > kMaxBufferSize) m_state = kInvalid;

    if (m_state == kInvalid) {
        // With no levels left, the width, height and level count read as 0 and the format as
        // kFormatNone.
        m_levels.clear();
        m_wrap = 0;
    } else if (!m_levels.empty()) {
        // It starts as an eImageFormat, whose numbers are not those of JTPDEC_FMT; nothing depends on it.
        m_desiredFormat = static_cast<JTPDEC_FMT>(FormatOfChannels(m_levels[0].channels));
    }
}

CJTPDecoder::eState CJTPDecoder::OpenContainer() {
    const auto header = m_file.At<ZazHeader>(0);
    if (!header) return kInvalid;

    m_wrap = header->wrap;
    m_levels.resize(header->levelCount);
    // The entries follow the header directly. The count is one byte, so the table takes at most
    // 255 * 32 = 8160 bytes.
    return m_file.Copy(sizeof(ZazHeader), m_levels.data(), m_levels.size() * sizeof(ZazLevel)) ? kContainer : kInvalid;
}

CJTPDecoder::eState CJTPDecoder::OpenJpeg() {
    if (!m_plainJpeg.Open(m_file.Bytes(0, m_file.Size()), m_file.Size())) return kInvalid;

    // The new entry starts zeroed, so its offset is 0 and, with the length set below, it covers
    // the whole file.
    ZazLevel& level = m_levels.emplace_back();
    level.width = m_plainJpeg.Width();
    level.height = m_plainJpeg.Height();
    level.codec = kZazJpeg;
    level.channels = m_plainJpeg.Components();
    level.length = m_file.Size();
    return kPlainJpeg;
}

int CJTPDecoder::GetFormat() const { return m_levels.empty() ? kFormatNone : FormatOfLevel(m_levels[0]); }

int CJTPDecoder::GetUVHint(JTPUVHINT* s, JTPUVHINT* t) const {
    if (s) *s = WrapOfCode(m_wrap);
    if (t) *t = WrapOfCode(m_wrap >> kZazWrapTShift);
    return 0;
}

int CJTPDecoder::GetImage(SJTPMipmap& out, int index) {
    if (m_state == kInvalid) return kNotOpen;
    if (m_state == kPlainJpeg) index = 0;
    if (index < 0 || index >= GetMipLevels()) return kNoSuchLevel;

    const ZazLevel& level = m_levels[index];
    // Size and format are filled in before the steps that can fail, so after a damaged level or a
    // failed allocation the caller still knows what storage the level needs.
    out = {nullptr, 0, GetFormat(), level.width, level.height, 0};
    if (level.codec != kZazJpeg && level.codec != kZazRaw && level.codec != kZazEtc1) return 0;
    if (!IsSound(level)) return kDamagedLevel;

    auto data = AllocateBuffer<uint8_t>(DecodedSize(level) + kSpareBytes);
    if (!data) return kOutOfMemory;
    if (!Unpack(level, data.get())) return kDamagedLevel;

    out.data = std::move(data);
    if (level.codec == kZazEtc1) {
        out.compressedFormat = GL_ETC1_RGB8_OES;
        out.size = static_cast<int>(level.length);
    }
    return 0;
}

/// What a level takes in memory. Even one that fails to decode gets its storage in the texture.
uint64_t CJTPDecoder::DecodedSize(const ZazLevel& level) const {
    if (level.codec == kZazEtc1) return level.length;
    // The decoder writes `channels` bytes per pixel, while an upload reads as many as the shared
    // format has. The larger of the two covers both: a 3-channel level below an RGBA8888 level 0
    // counts as 4.
    const int bytesPerPixel = std::max<int>(level.channels, kacf_to_glfmt(GetFormat()).bytesPerPixel);
    return PixelBytes(level.width, level.height, bytesPerPixel);
}

/// True if the level lies inside the file and will yield all the bytes that an upload reads.
bool CJTPDecoder::IsSound(const ZazLevel& level) const {
    if (level.width == 0 || level.height == 0 || !m_file.Contains(level.offset, level.length)) return false;
    if (level.codec == kZazEtc1) return level.length >= Etc1Bytes(level.width, level.height);

    // Fewer bytes per pixel than the shared format would leave an upload reading beyond the
    // pixels. For raw data the channels are bytes, so a 565 level has to state at least 2.
    if (level.channels == 0 || level.channels < kacf_to_glfmt(GetFormat()).bytesPerPixel) return false;
    // The length of a JPEG tells nothing about its decoded size, so only raw data is held to it.
    return level.codec == kZazJpeg || level.length >= DecodedSize(level);
}

bool CJTPDecoder::Unpack(const ZazLevel& level, uint8_t* out) {
    if (m_state == kPlainJpeg) return m_plainJpeg.Decode(out);
    // For ETC1 the decoded size is the stored length, so any padding after the blocks is copied
    // too.
    if (level.codec != kZazJpeg) return m_file.Copy(level.offset, out, DecodedSize(level));

    JpegReader jpeg;
    // The buffer was sized from the level's entry, so the JPEG's own header has to agree with it.
    // A larger picture would be written past the end.
    return jpeg.Open(m_file.Bytes(level.offset, level.length), level.length) && jpeg.Width() == level.width &&
           jpeg.Height() == level.height && jpeg.Components() == level.channels && jpeg.Decode(out);
}

int CJTPDecoder::GetChannels(JTPDEC_FMT format) { return TraitsOf(format).channels; }

int CJTPDecoder::GetStride(JTPDEC_FMT format) { return TraitsOf(format).stride; }
