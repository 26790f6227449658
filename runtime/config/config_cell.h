#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

enum eCfgCellType { kCellEmpty, kCellNumber, kCellString, kCellNode };

/// One cell of a configuration tree: a number, a string, or a node that owns sons keyed by integer and by name.
///
/// An empty cell takes the kind of the first thing it is given. After that it ignores what does not fit its kind.
/// Wherever a `Key` is asked for, it is an `int` or a non-null `const char*`.
class CCPCell {
public:
    using IntSons = std::map<int, std::unique_ptr<CCPCell>>;
    using NamedSons = std::map<std::string, std::unique_ptr<CCPCell>, std::less<>>;

    explicit CCPCell(eCfgCellType kind = kCellEmpty, CCPCell* parent = nullptr) : m_parent(parent), m_kind(kind) {}
    CCPCell(const CCPCell&) = delete;
    CCPCell& operator=(const CCPCell&) = delete;

    eCfgCellType GetKind() const { return m_kind; }
    CCPCell* GetParent() const { return m_parent; }

    void SetFloat(double value);
    /// The number, or a string read as a number; else 0.
    double GetFloat() const { return m_kind == kCellNumber || m_kind == kCellString ? m_number : 0; }

    /// Takes UTF-8.
    void SetString(const char* text);
    /// Takes 16-bit units that end in 0, and never changes the kind. Null only empties the wide text.
    void SetStringW(const uint16_t* text);
    /// Never null. A number is printed into a buffer that the next number printed on this thread overwrites.
    const char* GetString() const;
    /// The units of a string, ending in 0; never null.
    const uint16_t* GetStringW() const;

    const IntSons& GetIntSons() const { return m_intSons; }
    const NamedSons& GetNamedSons() const { return m_namedSons; }

    /// Null when there is no such son.
    CCPCell* FindSon(int key) const;
    CCPCell* FindSon(const char* name) const;
    CCPCell* operator[](int key) const { return FindSon(key); }
    CCPCell* operator[](const char* name) const { return FindSon(name); }

    /// Puts `son` in place of whatever the key held; null removes the key. Returns the son, or null when a number or
    /// string refuses it, and then it stays with the caller.
    template <class Key>
    CCPCell* AddSon(Key key, std::unique_ptr<CCPCell>&& son) {
        if (!Become(kCellNode)) return nullptr;
        if (!son) {
            RemoveSon(key);
            return nullptr;
        }
        son->m_parent = this;
        return (Slot(key) = std::move(son)).get();
    }

    /// Returns 0, or -1 when there is no such son.
    int RemoveSon(int key);
    int RemoveSon(const char* name);
    /// Removes all sons. Returns 0, or -1 when this is no node.
    int ClearSon();

    /// Sets the son under the key, adding it when there is none. Returns it, or null when this cell can have no sons.
    template <class Key>
    CCPCell* SetSonStr(Key key, const char* text) {
        CCPCell* son = FindOrAddSon(key);
        if (son) son->SetString(text);
        return son;
    }

    template <class Key>
    CCPCell* SetSonFloat(Key key, double value) {
        CCPCell* son = FindOrAddSon(key);
        if (son) son->SetFloat(value);
        return son;
    }

    /// The son's text, or `fallback` when there is no such son; never null.
    template <class Key>
    const char* GetSonString(Key key, const char* fallback = nullptr) const {
        if (const CCPCell* son = FindSon(key)) return son->GetString();
        return fallback ? fallback : "";
    }

    template <class Key>
    double GetSonFloat(Key key, double fallback = 0) const {
        const CCPCell* son = FindSon(key);
        return son ? son->GetFloat() : fallback;
    }

    /// Stores the smallest and largest integer key (0 without any) through the non-null outputs.
    /// Returns 1 when there are such keys and they run without a gap, else 0.
    int GetIntKeyRange(int* low, int* high) const;
    /// Replaces `out` by the integer-keyed sons that are numbers, or strings, in key order. Returns how many.
    int GetFloatArray(std::vector<double>& out) const;
    int GetStringArray(std::vector<std::string>& out) const;
    /// Puts the values, in single precision, under the keys 1 to `count`. Returns 0.
    int ImportIntArray(const int* values, int count);
    int ImportFloatArray(const float* values, int count);

    static std::unique_ptr<CCPCell> MakeNumber(double value);

private:
    /// Gives an empty cell the kind, and tells whether the cell now has it.
    bool Become(eCfgCellType kind);

    std::unique_ptr<CCPCell>& Slot(int key) { return m_intSons[key]; }
    std::unique_ptr<CCPCell>& Slot(const char* name) { return m_namedSons[name]; }

    template <class Key>
    CCPCell* FindOrAddSon(Key key) {
        CCPCell* son = FindSon(key);
        return son ? son : AddSon(key, std::make_unique<CCPCell>());
    }

    CCPCell* m_parent;
    eCfgCellType m_kind;
    double m_number = 0;
    std::string m_text;
    std::vector<uint16_t> m_wideText;  // empty, or ending in 0
    IntSons m_intSons;
    NamedSons m_namedSons;
};
