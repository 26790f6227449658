#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "content/writers/bytes.h"
#include "runtime/files/pack_format.h"

/// Builds a resource pack. The same calls always give the same bytes.
///
/// In a path "/" makes folders. Entries keep the order in which they were first added, and adding a path again replaces
/// its entry. What the format cannot hold, such as a name above 251 bytes, stops the program with a message.
class PackWriter {
public:
    void AddFile(std::string_view path, const Bytes& content, ePackStorage storage = kPackStored, uint16_t tag = 0);
    void AddInt(std::string_view path, int32_t value);
    void AddFloat(std::string_view path, float value);
    void AddDouble(std::string_view path, double value);
    void AddString(std::string_view path, std::string_view text);

    Bytes Finish() const;

private:
    struct Entry {
        Entry(std::string_view entryName, ePackKind kind) : name(entryName) { record.kind = kind; }

        std::string name;
        kapk_node01 record{};
        Bytes block;  // what the record's value points at, for files and strings
        std::vector<Entry> children;
    };

    static Entry& ChildOf(Entry& folder, std::string_view name);
    Entry& Add(std::string_view path, ePackKind kind);
    static uint32_t Write(Bytes& pack, const Entry& entry);

    Entry m_root{"", kPackFolder};
};
