#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/config/ccf_error.h"
#include "runtime/config/ccf_source.h"

struct CcfToken {
    enum eKind { kNumber, kName, kString, kAssignment, kSeparator, kOpenBlock, kCloseBlock, kEnd };

    eKind kind = kEnd;
    std::string word;             // the characters of a number or a name
    std::vector<uint16_t> units;  // the body of a string, ending in 0
};

/// Cuts a CCF text into tokens, passing over blanks and comments.
class CcfLexer {
public:
    /// Borrows the source.
    explicit CcfLexer(CcfSrc& source) : m_source(source) {}

    /// Reads the next token into `token`, reusing its storage.
    eCcfError Read(CcfToken& token);

private:
    uint32_t NextChar();
    void SkipLine();
    eCcfError SkipComment();
    eCcfError ReadToken(uint32_t first, CcfToken& token);
    void ReadWord(uint32_t first, bool (*continues)(uint32_t), std::string& word);
    eCcfError ReadString(uint32_t opener, std::vector<uint16_t>& units);
    eCcfError ReadQuotedString(uint32_t quote, std::vector<uint16_t>& units);
    eCcfError ReadLongString(std::vector<uint16_t>& units);
    eCcfError ReadEscape(std::vector<uint16_t>& units);

    CcfSrc& m_source;
    std::optional<uint32_t> m_unread;  // taken from the source, to be examined again
};
