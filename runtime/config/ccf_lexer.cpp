/*
 * Cuts characters from a `CcfSrc` into tokens on demand, looking one character ahead. `Read`
 * passes over blanks and comments and gives the first other character to `ReadToken`, which
 * chooses the kind of token by it. Words, line comments and numeric escapes notice their end by
 * reading one character too many. They leave it in `m_unread`, where `NextChar` looks before it
 * asks the source; there is room for just one.
 */
#include "runtime/config/ccf_lexer.h"

#include <utility>

namespace {

constexpr uint32_t kEndOfText = 0;

bool IsLineBreak(uint32_t c) { return c == '\n' || c == '\r'; }
bool IsBlank(uint32_t c) { return c == ' ' || c == '\t' || IsLineBreak(c); }
bool IsDigit(uint32_t c) { return c >= '0' && c <= '9'; }
bool IsLetter(uint32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// The x of hexadecimal numbers counts even in front, so no name can begin with one.
bool StartsNumber(uint32_t c) { return IsDigit(c) || c == '+' || c == '-' || c == '.' || c == 'x' || c == 'X'; }
// The order of the characters is not checked: 1e-5 is one word, and so is 1-2.
bool ContinuesNumber(uint32_t c) { return StartsNumber(c) || c == 'e' || c == 'E'; }
// Signs and dots do not end a name, so a-1 is a single name.
bool ContinuesName(uint32_t c) { return StartsNumber(c) || IsLetter(c); }

}  // namespace

uint32_t CcfLexer::NextChar() { return m_unread ? *std::exchange(m_unread, std::nullopt) : m_source.GetChar(); }

eCcfError CcfLexer::Read(CcfToken& token) {
    for (;;) {
        const uint32_t c = NextChar();
        if (c == '#' || c == '@') {
            SkipLine();
        } else if (c == '/') {
            if (const eCcfError error = SkipComment()) return error;
        } else if (!IsBlank(c)) {
            return ReadToken(c, token);
        }
    }
}

void CcfLexer::SkipLine() {
    uint32_t c = NextChar();
    while (c != kEndOfText && !IsLineBreak(c)) c = NextChar();
    // `Read` then skips the line break as a blank, or reports the end of the text.
    m_unread = c;
}

eCcfError CcfLexer::SkipComment() {
    const uint32_t second = NextChar();
    if (second == '/') {
        SkipLine();
        return kCcfOk;
    }
    if (second != '*') return kCcfLoneSlash;

    for (uint32_t c, previous = 0; (c = NextChar()) != kEndOfText; previous = c) {
        if (previous == '*' && c == '/') return kCcfOk;
    }
    // A comment left open is no error. It reaches to the end of the text, which is put back for
    // the next `Read`.
    m_unread = kEndOfText;
    return kCcfOk;
}

// Rewrites only the storage that belongs to the kind found; `word` and `units` may otherwise still
// hold an earlier token's contents.
eCcfError CcfLexer::ReadToken(uint32_t first, CcfToken& token) {
    switch (first) {
        case kEndOfText: token.kind = CcfToken::kEnd; return kCcfOk;
        case '{': token.kind = CcfToken::kOpenBlock; return kCcfOk;
        case '}': token.kind = CcfToken::kCloseBlock; return kCcfOk;
        case '=':
        case ':': token.kind = CcfToken::kAssignment; return kCcfOk;
        case ',':
        case ';': token.kind = CcfToken::kSeparator; return kCcfOk;
        case '"':
        case '\'':
        case '[': token.kind = CcfToken::kString; return ReadString(first, token.units);
        case ']': return kCcfLoneClosingBracket;
        default: break;
    }

    const bool isNumber = StartsNumber(first);
    if (!isNumber && !IsLetter(first)) return kCcfInvalidCharacter;
    token.kind = isNumber ? CcfToken::kNumber : CcfToken::kName;
    ReadWord(first, isNumber ? ContinuesNumber : ContinuesName, token.word);
    return kCcfOk;
}

void CcfLexer::ReadWord(uint32_t first, bool (*continues)(uint32_t), std::string& word) {
    word.clear();
    uint32_t c = first;
    // The first character passes too, as `ReadToken` chose the predicate by it. The cast loses
    // nothing, because both predicates accept ASCII alone.
    for (; continues(c); c = NextChar()) word += static_cast<char>(c);
    m_unread = c;
}

eCcfError CcfLexer::ReadString(uint32_t opener, std::vector<uint16_t>& units) {
    units.clear();
    const eCcfError error = opener == '[' ? ReadLongString(units) : ReadQuotedString(opener, units);
    units.push_back(0);
    return error;
}

// There are no escapes here: a backslash is kept as text, and the other kind of quote does not end
// the string.
eCcfError CcfLexer::ReadQuotedString(uint32_t quote, std::vector<uint16_t>& units) {
    for (uint32_t c; (c = NextChar()) != kEndOfText;) {
        if (c == quote) return kCcfOk;
        units.push_back(static_cast<uint16_t>(c));
    }
    return kCcfEndInString;
}

eCcfError CcfLexer::ReadLongString(std::vector<uint16_t>& units) {
    if (NextChar() != '[') return kCcfLoneOpeningBracket;

    for (uint32_t c; (c = NextChar()) != kEndOfText;) {
        if (c == '\\') {
            if (const eCcfError error = ReadEscape(units)) return error;
            continue;
        }
        // A single bracket is text and two end the string. In [[a]b]] the first one is followed by
        // b, which is put back, and the body is a]b. A body that ends in a bracket must therefore
        // escape it.
        if (c == ']') {
            const uint32_t next = NextChar();
            if (next == ']') return kCcfOk;
            m_unread = next;
        }
        units.push_back(static_cast<uint16_t>(c));
    }
    return kCcfEndInString;
}

eCcfError CcfLexer::ReadEscape(std::vector<uint16_t>& units) {
    uint32_t c = NextChar();
    if (c == kEndOfText) return kCcfEndInString;
    if (!IsDigit(c)) {
        if (c == '\\' || c == ']') units.push_back(static_cast<uint16_t>(c));
        return kCcfOk;
    }

    uint16_t unit = 0;
    // Takes decimal digits, however many: \65 runs through 6 to 65, the letter A. The value is
    // kept modulo 65536.
    for (; IsDigit(c); c = NextChar()) unit = static_cast<uint16_t>(unit * 10u + (c - '0'));
    if (c == kEndOfText) return kCcfEndInEscape;
    // A 0 within the body would pass for the terminator and cut the string short.
    if (unit == 0) return kCcfZeroEscape;
    units.push_back(unit);
    m_unread = c;
    return kCcfOk;
}
