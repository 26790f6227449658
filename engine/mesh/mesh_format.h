#pragma once

#include <cstdint>

#include "math/records.h"

// The mesh file: a header, then tagged chunks in any order. docs/formats.md tells what follows each record.
// Names are indices into the string table, and a negative index means "none" throughout.

constexpr uint32_t MeshTag(const char (&text)[5]) {
    return uint32_t(text[0]) | uint32_t(text[1]) << 8 | uint32_t(text[2]) << 16 | uint32_t(text[3]) << 24;
}

constexpr uint32_t kMeshMagic = MeshTag("KTMF");

enum eMeshChunk : uint32_t {
    kChunkBase = MeshTag("BASE"),
    kChunkCameras = MeshTag("CMRA"),
    kChunkMaterials = MeshTag("MATL"),
    kChunkGeometries = MeshTag("GEOS"),
    kChunkVisual = MeshTag("VISC"),
    kChunkSequences = MeshTag("SEQU"),
    kChunkSkins = MeshTag("SKIN"),
    kChunkStrings = MeshTag("CSTR"),
};

/// Opens the file (the magic and the whole file's length) and each chunk (its tag and its payload's length).
struct MeshChunkHeader {
    uint32_t tag, length;
};
static_assert(sizeof(MeshChunkHeader) == 8);

struct MeshBaseRecord {
    uint8_t unused[40];
};
static_assert(sizeof(MeshBaseRecord) == 40);

struct MeshCameraRecord {
    int32_t name;
    uint8_t unused[56];
};
static_assert(sizeof(MeshCameraRecord) == 60);

constexpr int kMaterialUnits = 4;
constexpr int kMaterialColors = 6;
constexpr int kMaterialValues = 3;
enum eMaterialFlags { kMaterialOneSided = 1 };

struct MeshMaterialRecord {
    uint8_t unused0[4];
    int32_t name;
    uint8_t unused1[8];
    int16_t effect;
    int16_t flags;  // eMaterialFlags
    uint8_t unused2[8];
    int16_t blendMode;
    uint8_t unused3[2];
    uint32_t colors[kMaterialColors];  // red in the lowest byte; the first is the diffuse colour
    float values[kMaterialValues];
    uint8_t unused4[12];
    int32_t textures[kMaterialUnits];  // names
    uint8_t unused5[24];
};
static_assert(sizeof(MeshMaterialRecord) == 120);

/// The streams that follow a geometry's positions, in file order.
enum eMeshStreams : uint32_t { kStreamNormals = 0x02, kStreamColors = 0x04, kStreamUV0 = 0x10, kStreamUV1 = 0x20 };

struct MeshGeometryRecord {
    uint8_t unused0[12];
    uint32_t streams;  // eMeshStreams
    int32_t vertexCount, groupCount;
    int32_t skin;
    uint8_t unused1[24];
    int32_t extraBlockCount;
};
static_assert(sizeof(MeshGeometryRecord) == 56);

struct MeshExtraBlockHeader {
    int32_t size, type;
};
static_assert(sizeof(MeshExtraBlockHeader) == 8);

constexpr int32_t kExtraBlockBounds = 1;

struct MeshBounds {
    float radius;
    skevec3 center, min, max;
};
static_assert(sizeof(MeshBounds) == 40);

struct MeshGroupRecord {
    int32_t material;
    uint8_t unused0[4];
    int32_t indexCount;
    uint8_t unused1[16];
};
static_assert(sizeof(MeshGroupRecord) == 28);

struct MeshVisualHeader {
    int32_t nodeCount;
    int16_t bspNodeCount, drawingListLength;
    uint8_t unused[8];
};
static_assert(sizeof(MeshVisualHeader) == 16);

/// The static parts and tracks that follow a node's record, in file order.
enum eMeshNodeFlags : uint32_t {
    kNodeScalePivot = 0x01,
    kNodeScale = 0x02,
    kNodeScaleOffset = 0x04,
    kNodeRotationPivot = 0x08,
    kNodeOrientation = 0x10,
    kNodeRotation = 0x20,
    kNodeRotationOffset = 0x40,
    kNodeTranslation = 0x80,
    kNodeScaleTrack = 0x10000,
    kNodeRotationTrack = 0x20000,
    kNodeTranslationTrack = 0x40000,
    kNodeVisibilityTrack = 0x80000,
    kNodeBillboardMask = 0x700000,  // 0 none, 1 facing the camera, 2 to 4 turning about x, y or z only
};
constexpr int kNodeBillboardShift = 20;
constexpr int kTimelineCount = 8;

struct MeshNodeRecord {
    uint8_t unused0[4];
    int32_t name, parent, geometry;
    uint8_t unused1[4];
    int32_t skin;    // a node without geometry draws the geometry of this skin
    uint32_t flags;  // eMeshNodeFlags
    int16_t timeline;
    uint8_t unused2[10];
};
static_assert(sizeof(MeshNodeRecord) == 40);

enum eTrackFlags : uint16_t { kTrackHasTangents = 1, kTrackHasKinds = 2 };
enum eTrackKind : uint8_t { kTrackHold = 0, kTrackLinear = 1, kTrackEased = 2, kTrackSpline = 3, kTrackKindCount };

struct MeshTrackHeader {
    uint16_t keyCount;
    uint16_t flags;        // eTrackFlags
    uint16_t defaultKind;  // eTrackKind
    uint16_t components;
    uint8_t unused[8];
};
static_assert(sizeof(MeshTrackHeader) == 16);

enum eBspKind : int32_t { kBspLeaf = 0, kBspSplitX = 1, kBspSplitY = 2, kBspSplitZ = 3 };

struct MeshBspRecord {
    uint8_t unused0[4];
    int32_t kind;  // eBspKind
    union {
        float split;   // the coordinate of a split
        int32_t node;  // the mesh node of a leaf
    };
    int16_t children[2];
    uint8_t unused1[16];
};
static_assert(sizeof(MeshBspRecord) == 32);

enum eSequenceMode { kSequenceOnce = 0, kSequenceLoop = 1, kSequenceModeMask = 7 };

struct MeshSequenceRecord {
    uint8_t unused0[8];
    int32_t name;
    int32_t mode;  // eSequenceMode
    float start, end;
    uint8_t unused1[16];
};
static_assert(sizeof(MeshSequenceRecord) == 40);

struct MeshSkinRecord {
    int32_t boneCount;
    uint8_t unused0[4];
    int32_t vertexCount, influenceCount;
    int32_t geometry;
    uint8_t unused1[28];
};
static_assert(sizeof(MeshSkinRecord) == 48);

constexpr float kInfluenceWeightUnit = 1.0f / 65536;

struct MeshInfluence {
    uint8_t bone, node;
    uint16_t weight;  // in kInfluenceWeightUnit
};
static_assert(sizeof(MeshInfluence) == 4);

struct MeshStringsHeader {
    uint32_t count, blockLength;
};
static_assert(sizeof(MeshStringsHeader) == 8);

/// Blocks of single bytes are padded with zeros to this length.
constexpr uint64_t PaddedToWords(uint64_t length) { return (length + 3) / 4 * 4; }
