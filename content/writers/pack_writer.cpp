/*
 * Builds the pack as a tree of entries in memory and serialises it at the end. The public Add
 * calls go through `Add`, which walks the path with `ChildOf`, making folders as needed, and puts
 * a fresh entry at its end; the caller then fills in the entry's value or block. `Finish` writes
 * the header and lets `Write` recurse from `m_root`, patching in offsets that are known only once
 * the data has been laid out.
 */
#include "content/writers/pack_writer.h"

#include <lzma.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "runtime/base/string_helpers.h"

namespace {

constexpr size_t kAlignment = 4;
// The padded name area has to fit the one-byte `nameAreaSize`. 255 / 4 * 4 = 252 is the largest
// multiple of 4 that does, and one byte less leaves 251 for the name.
constexpr size_t kMaxNameLength = UINT8_MAX / kAlignment * kAlignment - 1;

void Require(bool condition, const char* complaint) {
    if (condition) return;
    std::fprintf(stderr, "PackWriter: %s\n", complaint);
    std::abort();
}

// Copies the bytes to the front of the value; if T is narrower than the field, the remaining bytes
// keep what they held.
template <class T>
void SetValue(kapk_node01& record, T value) {
    static_assert(sizeof value <= sizeof record.value);
    std::memcpy(record.value, &value, sizeof value);
}

/// Returns a raw stream without an end marker, and notes its properties in the header.
Bytes Compress(const Bytes& content, PackFileHeader& header) {
    lzma_options_lzma options{};
    lzma_lzma_preset(&options, LZMA_PRESET_DEFAULT);
    // `unpackedSize` must be set before the call. A dictionary larger than the content gains
    // nothing, so 100,000 bytes of content get one of 100,000 bytes, while tiny or empty content
    // gets the library's minimum.
    options.dict_size = std::clamp<uint32_t>(header.unpackedSize, LZMA_DICT_SIZE_MIN, options.dict_size);
    // The usual LZMA properties byte: the preset's lc 3, lp 0 and pb 2 give (2 * 5 + 0) * 9 + 3 =
    // 93.
    header.lzmaModel = static_cast<uint8_t>((options.pb * kLzmaLpValues + options.lp) * kLzmaLcValues + options.lc);
    std::memcpy(header.lzmaDictionary, &options.dict_size, sizeof header.lzmaDictionary);

    constexpr size_t kStreamOverhead = 64;
    // Incompressible data grows a little, and the constant covers empty or tiny content. If the
    // buffer were too small, the encoder would fail and stop the program.
    Bytes stream(content.size() + content.size() / 2 + kStreamOverhead);
    size_t length = 0;
    // The plain LZMA1 raw encoder would write an end marker. This variant does so only on request,
    // and so a reader has to know the unpacked size from the header.
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    const lzma_ret result =
        lzma_raw_buffer_encode(filters, nullptr, content.data(), content.size(), stream.data(), &length, stream.size());
    Require(result == LZMA_OK, "compression failed");
    stream.resize(length);
    return stream;
}

}  // namespace

// Finds a child by name, or adds one as a folder, which `Add` overwrites if it is the last part of
// the path. The reference points into `children`, so adding to the same folder again can
// invalidate it.
PackWriter::Entry& PackWriter::ChildOf(Entry& folder, std::string_view name) {
    Require(!name.empty() && name.size() <= kMaxNameLength, "a name is empty or too long");
    const std::string wanted(name);
    for (Entry& child : folder.children) {
        if (KaSF::StrCmpI(child.name.c_str(), wanted.c_str()) == 0) return child;
    }
    Require(folder.children.size() < UINT16_MAX, "a folder has too many entries");
    return folder.children.emplace_back(wanted, kPackFolder);
}

PackWriter::Entry& PackWriter::Add(std::string_view path, ePackKind kind) {
    Entry* folder = &m_root;
    // Each round consumes one folder: "a/b/c" enters "a", then "b", and leaves "c". A leading,
    // doubled or trailing separator yields an empty name, which `ChildOf` rejects.
    for (size_t end; (end = path.find_first_of(kPathSeparators)) != std::string_view::npos;) {
        folder = &ChildOf(*folder, path.substr(0, end));
        Require(folder->record.kind == kPackFolder, "a path leads through something that is not a folder");
        path.remove_prefix(end + 1);
    }
    // Assigning the whole entry keeps its place among its siblings but drops the old block and
    // children, and takes over the new spelling of the name.
    return ChildOf(*folder, path) = Entry(path, kind);
}

void PackWriter::AddFile(std::string_view path, const Bytes& content, ePackStorage storage, uint16_t tag) {
    PackFileHeader header{};
    header.unpackedSize = static_cast<uint32_t>(content.size());
    // `Compress` also fills in the header, so it has to run before the header is appended to the
    // block.
    const Bytes payload = storage == kPackLzma ? Compress(content, header) : content;

    Entry& entry = Add(path, kPackFile);
    // Counts the payload alone, without the header that precedes it in the block.
    entry.record.dataSize = static_cast<uint32_t>(payload.size());
    entry.record.flags = storage;
    entry.record.tag = tag;
    Append(entry.block, header);
    AppendArray(entry.block, payload);
}

void PackWriter::AddInt(std::string_view path, int32_t value) { SetValue(Add(path, kPackInt).record, value); }

void PackWriter::AddFloat(std::string_view path, float value) { SetValue(Add(path, kPackFloat).record, value); }

void PackWriter::AddDouble(std::string_view path, double value) { SetValue(Add(path, kPackDouble).record, value); }

void PackWriter::AddString(std::string_view path, std::string_view text) {
    AppendText(Add(path, kPackString).block, text);
}

uint32_t PackWriter::Write(Bytes& pack, const Entry& entry) {
    kapk_node01 record = entry.record;
    record.childCount = static_cast<uint16_t>(entry.children.size());

    // Reserves room for the record, which is written last because its name size and value depend
    // on what follows it.
    const uint32_t offset = AppendZeros(pack, sizeof record);
    const uint32_t nameArea = AppendText(pack, entry.name);
    AlignTo(pack, kAlignment);
    size_t slot = AppendZeros(pack, entry.children.size() * sizeof(PackChildOffset));
    record.nameAreaSize = static_cast<uint8_t>(slot - nameArea);

    // Numbers have no block and keep the value that was set when they were added.
    if (!entry.block.empty()) SetValue(record, AppendArray(pack, entry.block));
    AlignTo(pack, kAlignment);
    Overwrite(pack, offset, record);

    for (const Entry& child : entry.children) {
        // Child offsets count from the parent's record: a parent at 100 with a child at 180 stores
        // 80. `slot` is a position and not a pointer, because the recursive call grows `pack` and
        // may move its memory.
        Overwrite(pack, slot, static_cast<PackChildOffset>(Write(pack, child) - offset));
        slot += sizeof(PackChildOffset);
    }
    return offset;
}

Bytes PackWriter::Finish() const {
    Bytes pack;
    PackHeader header{};
    // Holds only as long as `Write` is the first to append after the header.
    header.rootOffset = sizeof header;
    Append(pack, header);
    Write(pack, m_root);
    return pack;
}
