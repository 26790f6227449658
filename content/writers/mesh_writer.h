#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "content/writers/bytes.h"
#include "engine/mesh/mesh_format.h"

// A mesh file in plain terms. Counts, flags and the string table follow from what is filled in; an empty name is
// written as "none". Nothing is validated, so a description may stand for a faulty file as well.

struct MaterialDesc {
    std::string name;
    int16_t effect = 0;
    int16_t flags = 0;  // eMaterialFlags
    int16_t blendMode = 0;
    std::array<uint32_t, kMaterialColors> colors{0xFFFFFFFF};  // red in the lowest byte; the first is the diffuse
    std::array<float, kMaterialValues> values{};
    std::array<std::string, kMaterialUnits> textures{};
};

struct GroupDesc {
    int32_t material = 0;
    std::vector<uint16_t> indices{};
};

struct ExtraBlockDesc {
    int32_t type = 0;
    Bytes payload{};
};

/// An empty stream is left out of the file.
struct GeometryDesc {
    std::vector<skevec3> positions{}, normals{};
    std::vector<uint32_t> colors{};
    std::vector<skevec2> uv0{}, uv1{};
    std::vector<GroupDesc> groups{};
    int32_t skin = -1;
    bool hasBounds = true;
    std::optional<MeshBounds> bounds{};         // BoundsOf(positions) unless given
    std::vector<ExtraBlockDesc> extraBlocks{};  // written before the bounds
};

struct KeyDesc {
    float time = 0;
    std::vector<float> values{};
};

struct TrackDesc {
    std::vector<KeyDesc> keys{};
    uint16_t defaultKind = kTrackLinear;
    std::vector<float> tangents{};         // none, or two for each value
    std::vector<uint8_t> kinds{};          // none, or an eTrackKind for each key
    std::optional<uint16_t> components{};  // what the track's place calls for unless given
};

struct NodeDesc {
    std::string name;
    int32_t parent = 0;
    int32_t geometry = -1;
    int32_t skin = -1;
    int16_t timeline = 0;
    uint32_t billboard = 0;  // 0 none, 1 facing the camera, 2 to 4 turning about x, y or z only
    std::optional<skevec3> scalePivot{}, scale{}, scaleOffset{}, rotationPivot{};
    std::optional<skequat> orientation{}, rotation{};
    std::optional<skevec3> rotationOffset{}, translation{};
    std::optional<TrackDesc> scaleTrack{}, rotationTrack{}, translationTrack{}, visibilityTrack{};
};

struct BspNodeDesc {
    int32_t kind = kBspLeaf;
    int32_t node = 0;  // of a leaf
    float split = 0;   // of any other kind
    std::array<int16_t, 2> children{-1, -1};
};

struct SequenceDesc {
    std::string name;
    int32_t mode = kSequenceOnce;
    float start = 0, end = 0;
};

struct SkinDesc {
    int32_t geometry = 0;
    std::vector<skematrix> bones{};
    std::vector<std::vector<MeshInfluence>> influences{};  // a list for each vertex
};

/// A chunk that would be empty is left out of the file.
struct MeshDesc {
    std::optional<MeshBaseRecord> base{};
    std::vector<std::string> cameras{};  // names
    std::vector<MaterialDesc> materials{};
    std::vector<GeometryDesc> geometries{};
    std::vector<NodeDesc> nodes{};  // the first is the root
    std::vector<BspNodeDesc> bspNodes{};
    std::vector<int32_t> drawingList{};  // empty: the engine draws the nodes that have a geometry of their own
    std::vector<SequenceDesc> sequences{};
    std::vector<SkinDesc> skins{};
};

/// The box around the points, and the smallest sphere about its centre that holds them. All zeros for no points.
MeshBounds BoundsOf(const std::vector<skevec3>& points);

/// The file: "BASE", "CMRA", "MATL", "GEOS", "VISC", "SEQU", "SKIN" and "CSTR", in this order.
Bytes WriteMesh(const MeshDesc& mesh);

/// One chunk, header included.
Bytes WriteMeshChunk(uint32_t tag, const Bytes& payload);

/// A file of ready-made chunks.
Bytes WriteMeshFile(const std::vector<Bytes>& chunks);
