#pragma once

#include <cstdint>

// The resource pack: a header and a tree of records. Offsets count from the start of the pack unless they say
// otherwise.

struct PackHeader {
    uint8_t unused0[8];
    uint32_t rootOffset;
    uint8_t unused1[20];
};
static_assert(sizeof(PackHeader) == 32);

/// Kinds that are not listed hold no value.
enum ePackKind : uint8_t {
    kPackEmpty = 0,
    kPackInt = 1,
    kPackIntAlias = 2,  // read exactly like kPackInt
    kPackFloat = 4,
    kPackDouble = 5,
    kPackFile = 8,
    kPackString = 9,
    kPackFolder = 16,
};

/// A file with either of the two other values has no data.
enum ePackStorage : uint8_t { kPackStored = 0, kPackLzma = 1 };
constexpr uint8_t kPackStorageMask = 3;

/// One entry. The name area follows it, holding the terminated name, and then comes one `PackChildOffset` for each
/// child.
struct kapk_node01 {
    uint32_t dataSize;  // of a file's payload as it lies in the pack
    uint8_t kind;       // ePackKind
    uint8_t nameAreaSize;
    uint8_t flags;  // a file's ePackStorage in bits 0-1
    uint8_t unused0;
    uint16_t tag;
    uint16_t childCount;
    uint8_t unused1[4];
    uint8_t value[8];  // an int32_t, a float, a double, or the uint32_t offset of a PackFileHeader or a terminated text
};
static_assert(sizeof(kapk_node01) == 24);

/// Counts from the start of the parent's record.
using PackChildOffset = int32_t;

/// The payload follows: the content itself, or a raw LZMA stream with or without an end marker.
struct PackFileHeader {
    uint32_t unpackedSize;
    uint8_t lzmaModel;          // (pb * 5 + lp) * 9 + lc
    uint8_t lzmaDictionary[4];  // its size, an unaligned uint32_t
    uint8_t unused[7];
};
static_assert(sizeof(PackFileHeader) == 16);

constexpr unsigned kLzmaLcValues = 9, kLzmaLpValues = 5;
