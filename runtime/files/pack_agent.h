#pragma once

#include <optional>
#include <string_view>

#include "runtime/base/byte_reader.h"
#include "runtime/files/file_agent.h"
#include "runtime/files/pack_format.h"

/// An entry of a pack whose record, name area and child table lie inside it.
struct PackNode {
    uint64_t offset;
    kapk_node01 record;
    std::string_view name;  // points into the pack; empty when it is not terminated
};

/// Reads a resource pack in place. Names in a path match without regard to case, and whatever lies outside the pack
/// counts as not found.
class CFileAgentMem final : public CFileAgentBase {
public:
    /// The pack must outlive the agent. A length of 0 means "not known": such a pack is taken on trust.
    /// An owned pack comes from `ka_malloc` and is freed with the agent.
    CFileAgentMem(const void* pack, unsigned length, bool owned);

    int SetCurrPath(const char* path) override;
    /// Returns kFileFailed unless the pattern has a folder part that names a folder.
    int EnumItems(const char* pattern, std::vector<std::string>& out, int mask) override;
    int IsExist(const char* path, int* kindFlag, int mask) override;

    /// Numbers convert to the type asked for, saturating at the ends of `int`. Other entries give 0 or an empty text.
    int GetInt(const char* path, int* out) override;
    int GetDouble(const char* path, double* out) override;
    int GetFloat(const char* path, float* out) override;
    int GetString(const char* path, std::string* out) override;

    /// Fails, with null data, for a damaged file or one above `kMaxBufferSize`. A file without data succeeds with null
    /// data and size 0. Four zero bytes follow the content of an LZMA file.
    int GetFile(const char* path, void** data, unsigned* size, unsigned* tag) override;

    /// The entry that a path names, starting at `from` (null: the current folder).
    std::optional<PackNode> FindNode(const char* path, const PackNode* from = nullptr) const;
    /// Appends the bare names of the matching children of `folder` (null: the current one) and returns how many.
    int EnumNode(const char* pattern, std::vector<std::string>& out, const PackNode* folder, int mask) const;

private:
    std::optional<PackNode> NodeAt(uint64_t offset) const;
    std::optional<PackNode> ChildAt(const PackNode& parent, unsigned index) const;
    std::optional<PackNode> FindChild(const PackNode& parent, std::string_view name) const;
    template <class T>
    int GetNumber(const char* path, T* out) const;
    std::optional<FileData> Unpack(const kapk_node01& file) const;

    KaBuffer<uint8_t> m_ownedPack;
    ByteReader m_pack;
    PackNode m_root{};  // without children when the pack has no sound root
    PackNode m_folder{};
};
