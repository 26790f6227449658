#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/mesh/drawable.h"
#include "engine/mesh/inner_node.h"
#include "engine/mesh/stream.h"
#include "engine/render/texture.h"

// A loaded mesh file: the file's own records, each with what follows it decoded. The loader has checked every index
// in them, except those of skins and strings, which may name something that is not there.

struct CkmCamera {
    MeshCameraRecord record{};
};

struct CkmMaterial {
    MeshMaterialRecord record{};
    // Filled in by the resource manager. A dynamic material's name, where there is one, stands in for the texture.
    std::array<Ref<CKaTexture>, kMaterialUnits> textures;
    std::array<std::string, kMaterialUnits> dynamicNames;
};

/// A polygon group: the triangles of one geometry that share a material.
struct CkmPoly {
    MeshGroupRecord record{};
    int material = 0;  // negative: none
    int geometry = 0;
    SXBuffer indices;
    CKaPolyInterfaceStaticMesh drawable;
};

struct CkmGeo {
    MeshGeometryRecord record{};
    MeshBounds bounds{1, {}, {}, {}};
    SXBuffer positions, normals, uv0, colors, uv1;
    std::vector<CkmPoly> groups;

    bool IsSkinned() const { return record.skin >= 0; }
    /// In the order in which they lie in a vertex buffer.
    std::array<SXBuffer*, 5> Streams() { return {&positions, &normals, &uv0, &colors, &uv1}; }
};

/// A skin controller: for each vertex, a weighted sum of bones, each of which follows an inner node.
struct CkmCtrlSkin {
    /// A bone with the node that moves it. The many influences of a skin share a few of these.
    struct Joint {
        uint8_t bone, node;
    };
    struct Influence {
        uint32_t joint;
        float weight;
    };

    MeshSkinRecord record{};
    std::vector<skematrix> bones;  // from the geometry's space into that of the bone's node
    std::vector<Joint> joints;
    std::vector<Influence> influences;     // vertex after vertex
    std::vector<uint8_t> influenceCounts;  // one for each vertex
};

/// Orders a mesh's translucent nodes far to near for any eye. The first node is the root.
struct CkmBspTree {
    std::vector<MeshBspRecord> nodes;

    void Free() { nodes = {}; }
};

/// The inner nodes that draw a geometry, in drawing order.
struct CkmNSKM {
    std::vector<int32_t> nodes;
};

/// The shared, read-only part of a mesh. Whatever differs between its instances lives in `CKaNodeMesh`.
class CKaMesh final : public Resource {
public:
    /// Does nothing.
    int Init() { return 0; }

    /// Names the environment whose renderer holds the mesh's buffers.
    void SetEnvi(CKaEnvi* envi) { m_envi = envi; }

    /// The empty string for an index that names none.
    const char* GetStaticStr(int index) const;

    /// The index of the last record with that name in any letter case, or -1.
    int FindNode(const char* name) const;
    int FindSequence(const char* name) const;
    int FindCamera(const char* name) const;
    int FindMaterial(const char* name) const;

    /// Null for an index that names none.
    const CkmCtrlSkin* GetSkin(int index) const {
        return static_cast<size_t>(index) < skins.size() ? &skins[index] : nullptr;
    }

    /// The index of the geometry that a node draws, its own or else its skin's; negative for none.
    int GeometryOf(const CkmNode& node) const {
        const CkmCtrlSkin* skin = node.record.geometry < 0 ? GetSkin(node.record.skin) : nullptr;
        return skin ? skin->record.geometry : node.record.geometry;
    }

    MeshBaseRecord base{};
    std::vector<CkmCamera> cameras;
    std::vector<CkmMaterial> materials;
    std::vector<CkmGeo> geometries;
    std::vector<CkmNode> nodes;  // the first is the root
    std::vector<s_ckm_sequ> sequences;
    std::vector<CkmCtrlSkin> skins;
    CkmBspTree bspTree;
    CkmNSKM drawingList;
    std::vector<uint32_t> stringOffsets;
    std::vector<char> stringBlock;

private:
    ~CKaMesh() override;

    CKaEnvi* m_envi = nullptr;
};
