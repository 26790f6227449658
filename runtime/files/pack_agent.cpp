/*
 * Finds and unpacks entries of a resource pack that stays in memory as it is. The constructor
 * locates the root through the pack's header. FindNode then walks a path component by component
 * from a folder, through FindChild, ChildAt and NodeAt, which check an entry's extent against the
 * pack's length before it is used. The value and file readers start from the node found, and file
 * content goes into a buffer of its own. m_folder and m_currPath describe the same place and must
 * change together.
 */
#include "runtime/files/pack_agent.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "runtime/base/string_helpers.h"
#include "runtime/files/lzma_decoder.h"

namespace {

// The value field is raw bytes whose type depends on the record's kind. Copying them out avoids a
// pointer cast that could break alignment and aliasing rules.
template <class T>
T ValueOf(const kapk_node01& record) {
    static_assert(sizeof(T) <= sizeof record.value);
    T value;
    std::memcpy(&value, record.value, sizeof value);
    return value;
}

/// A double holds every kind of number exactly.
double NumberOf(const kapk_node01& record) {
    switch (record.kind) {
        case kPackInt:
        case kPackIntAlias: return ValueOf<int32_t>(record);
        case kPackFloat: return ValueOf<float>(record);
        case kPackDouble: return ValueOf<double>(record);
        default: return 0;
    }
}

template <class T>
T Convert(double number) {
    return static_cast<T>(number);
}

template <>
int Convert<int>(double number) {
    // Converting NaN or an out-of-range double to int is undefined, hence the test and the clamp:
    // 3e9 gives 2147483647. NaN needs its own test because clamp would let it through.
    return std::isnan(number) ? 0 : static_cast<int>(std::clamp<double>(number, INT_MIN, INT_MAX));
}

int ItemMaskOf(const kapk_node01& record) {
    return record.kind == kPackFolder ? kItemFolder : record.kind == kPackFile ? kItemFile : kItemOther;
}

// The child table follows the record and its name area, so its position depends on the size of
// that area.
uint64_t ChildTableOf(const PackNode& node) { return node.offset + sizeof node.record + node.record.nameAreaSize; }

FileData CopyStored(const PackFileHeader& header, const uint8_t* payload, uint32_t payloadSize) {
    if (payloadSize > kMaxBufferSize) return {};
    KaBuffer<uint8_t> bytes = AllocateBuffer<uint8_t>(payloadSize);
    if (!bytes) return {};
    std::memcpy(bytes.get(), payload, payloadSize);
    // The smaller size wins: 100 stated with 80 stored reports 80, and 80 stated with 100 stored
    // copies 100 but reports 80.
    return {std::move(bytes), std::min(header.unpackedSize, payloadSize)};
}

}  // namespace

// An unknown length becomes the largest possible one, which leaves the bounds checks with no real
// end to compare against.
CFileAgentMem::CFileAgentMem(const void* pack, unsigned length, bool owned)
    : m_ownedPack(owned ? static_cast<uint8_t*>(const_cast<void*>(pack)) : nullptr),
      m_pack(pack, length > 0 ? length : PTRDIFF_MAX) {
    if (const auto header = m_pack.At<PackHeader>(0)) m_root = NodeAt(header->rootOffset).value_or(PackNode{});
    m_folder = m_root;
}

std::optional<PackNode> CFileAgentMem::NodeAt(uint64_t offset) const {
    const auto record = m_pack.At<kapk_node01>(offset);
    if (!record) return std::nullopt;

    PackNode node{offset, *record, {}};
    if (!m_pack.Contains(ChildTableOf(node), record->childCount * sizeof(PackChildOffset))) return std::nullopt;
    // An unterminated name becomes empty. The root may be nameless, but ChildAt drops such an
    // entry.
    node.name = m_pack.TextAt(offset + sizeof(kapk_node01), record->nameAreaSize).value_or("");
    return node;
}

// Child offsets are signed and count from the parent's record, not from the start of the pack: a
// parent at 400 with an offset of 60 has its child at 460.
std::optional<PackNode> CFileAgentMem::ChildAt(const PackNode& parent, unsigned index) const {
    const auto relative = m_pack.At<PackChildOffset>(ChildTableOf(parent) + index * sizeof(PackChildOffset));
    if (!relative) return std::nullopt;

    // An offset before the start of the pack wraps to one far beyond its end.
    const auto child = NodeAt(parent.offset + static_cast<int64_t>(*relative));
    return child && !child->name.empty() ? child : std::nullopt;
}

std::optional<PackNode> CFileAgentMem::FindChild(const PackNode& parent, std::string_view name) const {
    for (unsigned i = 0; i < parent.record.childCount; ++i) {
        const auto child = ChildAt(parent, i);
        // Lengths must agree first, because the comparison below covers only that many characters
        // and would accept "gfx2" for "gfx".
        if (!child || child->name.size() != name.size()) continue;
        if (KaSF::StrCmpNI(child->name.data(), name.data(), static_cast<int>(name.size())) == 0) return child;
    }
    return std::nullopt;
}

std::optional<PackNode> CFileAgentMem::FindNode(const char* path, const PackNode* from) const {
    std::string_view rest = path ? path : "";
    std::optional<PackNode> node = from ? *from : m_folder;
    do {
        const size_t end = rest.find_first_of(kPathSeparators);
        node = FindChild(*node, rest.substr(0, end));
        if (end == std::string_view::npos) break;
        if (!node || node->record.kind != kPackFolder) return std::nullopt;
        rest.remove_prefix(end + 1);
    } while (!rest.empty());
    return node;
}

int CFileAgentMem::SetCurrPath(const char* path) {
    if (!path || !*path) {
        m_folder = m_root;
        m_currPath.clear();
        return kFileOk;
    }

    const auto node = FindNode(path);
    if (!node) return kFileFailed;
    if (node->record.kind != kPackFolder) return kFileNotAFolder;

    m_folder = *node;
    const bool needsSeparator = !m_currPath.empty() && !IsPathSeparator(m_currPath.back());
    m_currPath = m_currPath + (needsSeparator ? "\\" : "") + path;
    return kFileOk;
}

int CFileAgentMem::EnumNode(const char* pattern, std::vector<std::string>& out, const PackNode* folder,
                            int mask) const {
    const PackNode& parent = folder ? *folder : m_folder;
    const size_t before = out.size();
    for (unsigned i = 0; i < parent.record.childCount; ++i) {
        const auto child = ChildAt(parent, i);
        if (!child || !(ItemMaskOf(child->record) & mask)) continue;
        std::string name(child->name);
        if (KaSF::Matching(name.c_str(), pattern, false)) out.push_back(std::move(name));
    }
    return static_cast<int>(out.size() - before);
}

int CFileAgentMem::EnumItems(const char* pattern, std::vector<std::string>& out, int mask) {
    std::string folderPath, namePattern;
    KaSF::SplitPathName(pattern, &folderPath, &namePattern);
    const auto folder = FindNode(folderPath.c_str());  // ends in a separator, so only a folder is found
    if (!folder) return kFileFailed;

    const int added = EnumNode(namePattern.c_str(), out, &*folder, mask);
    // Only the entries just added, at the end of `out`, get the folder prefix; names from earlier
    // calls stay as they are.
    for (auto name = out.end() - added; name != out.end(); ++name) name->insert(0, folderPath);
    return static_cast<int>(out.size());
}

int CFileAgentMem::IsExist(const char* path, int* kindFlag, int mask) {
    const auto node = FindNode(path);
    if (!node) return 0;
    // An empty entry gets flag 0, so no mask matches it even though its path resolves. ItemMaskOf
    // alone would report it as kItemOther.
    const int flag = node->record.kind == kPackEmpty ? 0 : ItemMaskOf(node->record);
    Store(kindFlag, flag);
    return (flag & mask) != 0;
}

// Every numeric kind passes through double on its way to T. When the path names nothing, `out`
// keeps its old value.
template <class T>
int CFileAgentMem::GetNumber(const char* path, T* out) const {
    const auto node = FindNode(path);
    if (!node) return kFileFailed;
    Store(out, Convert<T>(NumberOf(node->record)));
    return kFileOk;
}

int CFileAgentMem::GetInt(const char* path, int* out) { return GetNumber(path, out); }

int CFileAgentMem::GetDouble(const char* path, double* out) { return GetNumber(path, out); }

int CFileAgentMem::GetFloat(const char* path, float* out) { return GetNumber(path, out); }

int CFileAgentMem::GetString(const char* path, std::string* out) {
    const auto node = FindNode(path);
    if (out) out->clear();
    if (!node) return kFileFailed;
    if (node->record.kind != kPackString) return kFileOk;

    // A string record's value is the offset of its text from the start of the pack.
    const auto text = m_pack.TextAt(ValueOf<uint32_t>(node->record));
    if (!text) return kFileFailed;
    if (out) *out = *text;
    return kFileOk;
}

// Nothing returned means damaged or too large. A FileData with null bytes means the storage kind
// is neither stored nor LZMA, which GetFile reports as a success without data.
std::optional<FileData> CFileAgentMem::Unpack(const kapk_node01& file) const {
    const int storage = file.flags & kPackStorageMask;
    if (storage != kPackStored && storage != kPackLzma) return FileData{};

    // The value gives the place of the file's header in the pack; `dataSize` counts the payload
    // behind it, without the header.
    const uint64_t offset = ValueOf<uint32_t>(file);
    const auto header = m_pack.At<PackFileHeader>(offset);
    const uint8_t* payload = m_pack.Bytes(offset + sizeof(PackFileHeader), file.dataSize);
    if (!header || !payload || header->unpackedSize > kMaxBufferSize) return std::nullopt;

    FileData content = storage == kPackLzma ? DecodeLzma(*header, payload, file.dataSize)
                                            : CopyStored(*header, payload, file.dataSize);
    if (!content.bytes) return std::nullopt;
    return content;
}

int CFileAgentMem::GetFile(const char* path, void** data, unsigned* size, unsigned* tag) {
    Store<void*>(data, nullptr);
    const auto node = FindNode(path);
    if (!node || node->record.kind != kPackFile) return kFileFailed;
    auto content = Unpack(node->record);
    if (!content) return kFileFailed;

    Deliver(std::move(*content), data, size);
    Store<unsigned>(tag, node->record.tag);
    return kFileOk;
}
