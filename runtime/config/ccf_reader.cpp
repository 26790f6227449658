/*
 * Builds a tree of `CCPCell` nodes from CCF text. `LoadFromMem` has to come first; `GetData` then
 * creates the root and parses into it. Each nested block gets a `BlockParser` of its own on the
 * same lexer, which stops just behind its closing brace, so the outer parser carries on from there
 * with its pending key intact. Values with a key enter their node at once, while bare ones wait
 * for the end of the block to be numbered. The first error ends the whole parse, and no partial
 * tree comes out.
 */
#include "runtime/config/ccf_reader.h"

#include <cassert>
#include <cmath>

#include "runtime/base/string_helpers.h"
#include "runtime/config/ccf_lexer.h"

namespace {

bool CanBeKey(float number) {
    constexpr float kIntLimit = 0x1p31f;
    // The upper limit is exclusive because 2147483648 does not fit an int, and the cast in
    // `OnNumber` relies on that. NaN fails the first comparison and the infinities fail one of the
    // others.
    return number == std::floor(number) && number >= -kIntLimit && number < kIntLimit;
}

/// Reads the entries of one block, or of the whole text, into a node.
class BlockParser {
public:
    BlockParser(CcfLexer& lexer, CCPCell& node, int depth) : m_lexer(lexer), m_node(node), m_depth(depth) {}

    eCcfError Run();

private:
    enum eState {
        kIdle,
        kAfterInteger,  // a key if an assignment follows, else a value
        kAfterName,     // must be a key
        kValueForInteger,
        kValueForName,
    };

    eCcfError OnNumber(float number);
    eCcfError OnName(const std::string& name);
    eCcfError OnString(const std::vector<uint16_t>& units);
    eCcfError OnBlock();
    eCcfError OnAssignment();
    eCcfError OnSeparator();
    eCcfError OnEnd(bool atBrace);

    bool AwaitsValue() const { return m_state == kValueForInteger || m_state == kValueForName; }
    void FlushInteger();
    void Place(std::unique_ptr<CCPCell> cell);
    void NumberAnonymousValues();

    /// Calls `store` with the pending key, whichever type it has, and thereby completes the entry.
    template <class Store>
    void CompleteEntry(Store store) {
        // The key's type is known only at run time, so `store` must compile for an int and for a C
        // string alike.
        if (m_state == kValueForInteger) {
            store(m_integer);
        } else {
            store(m_name.c_str());
        }
        m_state = kIdle;
    }

    CcfLexer& m_lexer;
    CCPCell& m_node;
    const int m_depth;
    eState m_state = kIdle;
    int m_integer = 0;
    std::string m_name;
    std::vector<std::unique_ptr<CCPCell>> m_anonymous;
};

eCcfError BlockParser::Run() {
    CcfToken token;
    for (;;) {
        eCcfError error = m_lexer.Read(token);
        if (error) return error;
        // Whether an integer is a key shows only in the token behind it. In 3 4 = 5 the arrival of
        // 4 makes 3 a bare value, and the assignment then makes 4 the key of 5.
        if (token.kind != CcfToken::kAssignment) FlushInteger();

        switch (token.kind) {
            case CcfToken::kNumber: error = OnNumber(static_cast<float>(ParseNumber(token.word.c_str()))); break;
            case CcfToken::kName: error = OnName(token.word); break;
            case CcfToken::kString: error = OnString(token.units); break;
            case CcfToken::kOpenBlock: error = OnBlock(); break;
            case CcfToken::kAssignment: error = OnAssignment(); break;
            case CcfToken::kSeparator: error = OnSeparator(); break;
            case CcfToken::kCloseBlock: return OnEnd(true);
            case CcfToken::kEnd: return OnEnd(false);
        }
        if (error) return error;
    }
}

eCcfError BlockParser::OnNumber(float number) {
    if (m_state == kAfterName) return kCcfNumberAfterName;
    if (AwaitsValue()) {
        CompleteEntry([&](auto key) { m_node.SetSonFloat(key, number); });
    } else if (CanBeKey(number)) {
        // Exact, since `CanBeKey` has ruled out fractions and anything outside the range of int.
        m_integer = static_cast<int>(number);
        m_state = kAfterInteger;
    } else {
        m_anonymous.push_back(CCPCell::MakeNumber(number));
    }
    return kCcfOk;
}

eCcfError BlockParser::OnName(const std::string& name) {
    if (m_state == kAfterName) return kCcfNameAfterName;
    if (AwaitsValue()) {
        // Behind an assignment a name is plain text: a = b stores the string b under a. Elsewhere
        // it can only be a key.
        CompleteEntry([&](auto key) { m_node.SetSonStr(key, name.c_str()); });
    } else {
        m_name = name;
        m_state = kAfterName;
    }
    return kCcfOk;
}

eCcfError BlockParser::OnString(const std::vector<uint16_t>& units) {
    if (m_state == kAfterName) return kCcfStringAfterName;
    auto cell = std::make_unique<CCPCell>(kCellString);
    cell->SetStringW(units.data());
    Place(std::move(cell));
    return kCcfOk;
}

eCcfError BlockParser::OnBlock() {
    if (m_state == kAfterName) return kCcfNameWithoutValue;
    // The whole text has depth 0, so blocks may nest `kMaxNesting` deep. The limit bounds the
    // recursion below and thus the stack it needs.
    if (m_depth == CConfigSourceCcf::kMaxNesting) return kCcfNestedTooDeeply;

    // The parent is given before the block is attached, because `OnEnd` of the inner parser tells
    // a block from the whole text by it.
    auto block = std::make_unique<CCPCell>(kCellNode, &m_node);
    if (const eCcfError error = BlockParser(m_lexer, *block, m_depth + 1).Run()) return error;
    Place(std::move(block));
    return kCcfOk;
}

eCcfError BlockParser::OnAssignment() {
    if (m_state != kAfterInteger && m_state != kAfterName) return kCcfAssignmentWithoutKey;
    m_state = m_state == kAfterInteger ? kValueForInteger : kValueForName;
    return kCcfOk;
}

// An integer before the separator has been flushed by now, so only a name or a key still without
// its value is refused. Leading and repeated separators do no harm.
eCcfError BlockParser::OnSeparator() { return m_state == kIdle ? kCcfOk : kCcfSeparatorInEntry; }

eCcfError BlockParser::OnEnd(bool atBrace) {
    const bool nested = m_node.GetParent() != nullptr;
    // The order of these checks decides which error is reported. A block that is never closed
    // comes before an unfinished entry within it, whereas a surplus brace at the top level comes
    // after one.
    if (nested && !atBrace) return kCcfUnbalancedBraces;
    if (m_state == kAfterName) return kCcfNameWithoutValue;
    if (AwaitsValue()) return atBrace ? kCcfBraceInEntry : kCcfEndInEntry;
    if (atBrace && !nested) return kCcfUnbalancedBraces;

    NumberAnonymousValues();
    return kCcfOk;
}

void BlockParser::FlushInteger() {
    if (m_state != kAfterInteger) return;
    m_anonymous.push_back(CCPCell::MakeNumber(m_integer));
    m_state = kIdle;
}

void BlockParser::Place(std::unique_ptr<CCPCell> cell) {
    if (AwaitsValue()) {
        CompleteEntry([&](auto key) { m_node.AddSon(key, std::move(cell)); });
    } else {
        m_anonymous.push_back(std::move(cell));
    }
}

// This waits for the end of the block because a keyed entry further down may still claim any integer.
void BlockParser::NumberAnonymousValues() {
    // Keys already in the node are passed over. For 10, 2 = 20, 30 the value 10 gets key 1, key 2
    // is taken, and 30 gets key 3.
    int key = 1;
    for (auto& value : m_anonymous) {
        while (m_node.FindSon(key)) ++key;
        m_node.AddSon(key++, std::move(value));
    }
}

}  // namespace

int CConfigSourceCcf::LoadFromMem(const void* data, int length, int) {
    // Nothing is parsed yet, so the result says nothing about the text; errors first show in
    // `GetData`.
    m_source.emplace(data, length, 0);
    return 0;
}

std::unique_ptr<CCPCell> CConfigSourceCcf::GetData() {
    if (!m_source) return nullptr;
    auto root = std::make_unique<CCPCell>(kCellNode);
    m_error = Parse(root.get());
    // On an error the root goes out of scope here and takes what was built with it.
    return m_error == kCcfOk ? std::move(root) : nullptr;
}

int CConfigSourceCcf::GetErrorCode(int* line, int* column) const {
    // Without a source there is no position, so `line` and `column` stay unwritten.
    if (!m_source) return kCcfOk;
    const int stoppedAt = m_source->GetErrorPos(column);
    if (line) *line = stoppedAt;
    return m_error;
}

int CConfigSourceCcf::Parse(CCPCell* node) {
    assert(m_source && node);
    CcfLexer lexer(*m_source);
    return BlockParser(lexer, *node, 0).Run();
}
