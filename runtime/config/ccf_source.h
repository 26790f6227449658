#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

/// Hands out the code points of a borrowed text and keeps track of where it is.
class CcfSrc {
public:
    /// The text is UTF-8 unless a byte-order mark says 16-bit units. The encoding is always detected.
    CcfSrc(const void* data, int length, int encoding);

    /// The next code point, or 0 at the end. Bytes that are not UTF-8 come out one by one, as themselves.
    /// The odd last byte of a 16-bit text is dropped.
    uint32_t GetChar();
    /// Returns the line, counted from 0, where a run of line breaks counts once. `column` may be null.
    int GetErrorPos(int* column) const;

private:
    enum eEncoding { kUtf8, kLittleEndian16, kBigEndian16 };

    size_t Remaining() const { return static_cast<size_t>(m_end - m_next); }
    bool SkipMark(std::initializer_list<uint8_t> mark);
    eEncoding DetectEncoding();
    uint32_t _DecodeUtf8();
    uint32_t DecodeUnit();

    const uint8_t* m_next;
    const uint8_t* m_end;
    eEncoding m_encoding;
    int m_line = 0;
    int m_column = 0;
    bool m_afterLineBreak = false;
};
