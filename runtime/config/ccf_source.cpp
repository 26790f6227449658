/*
 * Turns a borrowed byte range into code points, one per call. Construction consumes a byte-order
 * mark and so fixes the encoding; after that GetChar picks the decoder and updates the position
 * that GetErrorPos reports. The decoders read their first unit unchecked, so GetChar has to test
 * what remains before it calls one.
 */
#include "runtime/config/ccf_source.h"

#include <algorithm>

#include "runtime/base/utf8.h"

namespace {

constexpr size_t kShortestMarkedText = 3;
constexpr size_t kLongestSequence = 6;

size_t LeadingOnes(uint8_t byte) {
    size_t count = 0;
    while (byte << count & 0x80) ++count;
    return count;
}

}  // namespace

// DetectEncoding reads m_next and m_end, so m_encoding must stay declared after both.
CcfSrc::CcfSrc(const void* data, int length, int)
    : m_next(static_cast<const uint8_t*>(data)),
      m_end(data && length > 0 ? m_next + length : m_next),
      m_encoding(DetectEncoding()) {}

bool CcfSrc::SkipMark(std::initializer_list<uint8_t> mark) {
    // The longest mark has three bytes, so this minimum keeps the comparison inside the text.
    if (Remaining() < kShortestMarkedText || !std::equal(mark.begin(), mark.end(), m_next)) return false;
    m_next += mark.size();
    return true;
}

CcfSrc::eEncoding CcfSrc::DetectEncoding() {
    if (SkipMark({0xFF, 0xFE})) return kLittleEndian16;
    if (SkipMark({0xFE, 0xFF})) return kBigEndian16;
    SkipMark({0xEF, 0xBB, 0xBF});
    return kUtf8;
}

uint32_t CcfSrc::_DecodeUtf8() {
    // The ones that lead a byte give the length of the sequence it starts; a single one marks a continuation.
    const uint8_t lead = *m_next++;
    const size_t length = LeadingOnes(lead);
    if (length < 2 || length > kLongestSequence || length - 1 > Remaining()) return lead;

    // For 0xC3 0xA9 the length is 2: 0xC3 & 0x1F gives 3, then 3 << 6 | 0x29 gives 0xE9.
    uint32_t code = lead & (0x7Fu >> length);
    for (size_t i = 0; i < length - 1; ++i) {
        // m_next is still just past the lead here, so the bytes after it are decoded afresh.
        if (LeadingOnes(m_next[i]) != 1) return lead;
        code = code << kUtf8PayloadBits | (m_next[i] & kUtf8PayloadMask);
    }
    m_next += length - 1;
    return code;
}

uint32_t CcfSrc::DecodeUnit() {
    const uint32_t first = *m_next++;
    const uint32_t second = *m_next++;
    return m_encoding == kLittleEndian16 ? second << 8 | first : first << 8 | second;
}

uint32_t CcfSrc::GetChar() {
    if (Remaining() < (m_encoding == kUtf8 ? 1 : sizeof(uint16_t))) return 0;
    const uint32_t code = m_encoding == kUtf8 ? _DecodeUtf8() : DecodeUnit();

    const bool lineBreak = code == '\r' || code == '\n';
    // After "a\r\n\nb" the line is 1 and the column is 1.
    if (lineBreak && !m_afterLineBreak) ++m_line;
    m_column = lineBreak ? 0 : m_column + 1;
    m_afterLineBreak = lineBreak;
    return code;
}

int CcfSrc::GetErrorPos(int* column) const {
    if (column) *column = m_column;
    return m_line;
}
