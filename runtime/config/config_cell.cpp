/*
 * Implements the cell's kind rule, its conversions and the access to its sons. SetFloat, SetString
 * and AddSon go through Become, which settles the kind of an empty cell once; SetStringW bypasses
 * it. Setting a text also stores its 16-bit form and its value as a number, so reading a string in
 * any form needs no conversion.
 */
#include "runtime/config/config_cell.h"

#include "runtime/base/string_helpers.h"
#include "runtime/base/utf8.h"

namespace {

// With a name, the map's transparent std::less<> compares the const char* directly, without
// building a std::string.
template <class Sons, class Key>
CCPCell* Find(const Sons& sons, Key key) {
    const auto found = sons.find(key);
    return found == sons.end() ? nullptr : found->second.get();
}

}  // namespace

std::unique_ptr<CCPCell> CCPCell::MakeNumber(double value) {
    auto cell = std::make_unique<CCPCell>();
    cell->SetFloat(value);
    return cell;
}

bool CCPCell::Become(eCfgCellType kind) {
    if (m_kind == kCellEmpty) m_kind = kind;
    return m_kind == kind;
}

void CCPCell::SetFloat(double value) {
    if (Become(kCellNumber)) m_number = value;
}

void CCPCell::SetString(const char* text) {
    if (!Become(kCellString)) return;
    m_text = text ? text : "";
    m_number = ParseNumber(m_text.c_str());
    m_wideText = DecodeUtf8(m_text);
    m_wideText.push_back(0);
}

void CCPCell::SetStringW(const uint16_t* text) {
    if (!text) {
        m_wideText.clear();
        return;
    }
    m_text = EncodeUtf8(text);
    m_number = ParseNumber(m_text.c_str());

    const uint16_t* terminator = text;
    while (*terminator) ++terminator;
    // The new vector is complete before the old units are freed, and the + 1 takes in the closing
    // 0 that GetStringW's callers rely on.
    m_wideText = std::vector<uint16_t>(text, terminator + 1);  // `text` may be our own
}

const char* CCPCell::GetString() const {
    if (m_kind == kCellString) return m_text.c_str();
    if (m_kind != kCellNumber) return "";

    thread_local char buffer[KaSF::kNumberTextSize];
    int error = 0;
    // Printing goes through single precision: a stored 16777217 is printed from 16777216.
    return KaSF::ftoa(static_cast<float>(m_number), buffer, &error) ? buffer : "";
}

const uint16_t* CCPCell::GetStringW() const {
    static constexpr uint16_t kNoText[] = {0};
    return m_kind == kCellString && !m_wideText.empty() ? m_wideText.data() : kNoText;
}

CCPCell* CCPCell::FindSon(int key) const { return Find(m_intSons, key); }

CCPCell* CCPCell::FindSon(const char* name) const { return name ? Find(m_namedSons, name) : nullptr; }

int CCPCell::RemoveSon(int key) { return m_intSons.erase(key) ? 0 : -1; }

int CCPCell::RemoveSon(const char* name) { return name && m_namedSons.erase(name) ? 0 : -1; }

int CCPCell::ClearSon() {
    if (m_kind != kCellNode) return -1;
    m_namedSons.clear();
    m_intSons.clear();
    return 0;
}

int CCPCell::GetIntKeyRange(int* low, int* high) const {
    const int first = m_intSons.empty() ? 0 : m_intSons.begin()->first;
    const int last = m_intSons.empty() ? 0 : m_intSons.rbegin()->first;
    if (low) *low = first;
    if (high) *high = last;
    // Keys 1, 2 and 4 span 4 places but are 3 sons, which gives 0. Without keys the span is 1
    // against 0 sons, again 0. In 64 bits even INT_MIN to INT_MAX does not overflow.
    return int64_t{last} - first + 1 == static_cast<int64_t>(m_intSons.size());
}

int CCPCell::GetFloatArray(std::vector<double>& out) const {
    out.clear();
    for (const auto& [key, son] : m_intSons) {
        // Skipped sons leave no gap, so an index need not follow from a key: with a string under
        // key 2, the number under key 3 lands at index 1.
        if (son->m_kind == kCellNumber) out.push_back(son->m_number);
    }
    return static_cast<int>(out.size());
}

int CCPCell::GetStringArray(std::vector<std::string>& out) const {
    out.clear();
    for (const auto& [key, son] : m_intSons) {
        if (son->m_kind == kCellString) out.push_back(son->m_text);
    }
    return static_cast<int>(out.size());
}

int CCPCell::ImportIntArray(const int* values, int count) {
    // Sons under keys above `count` stay. A number or string cell refuses each son, which is then
    // destroyed with the temporary.
    for (int i = 0; i < count; ++i) AddSon(i + 1, MakeNumber(static_cast<float>(values[i])));
    return 0;
}

int CCPCell::ImportFloatArray(const float* values, int count) {
    for (int i = 0; i < count; ++i) AddSon(i + 1, MakeNumber(values[i]));
    return 0;
}
