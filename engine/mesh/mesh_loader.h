#pragma once

#include <optional>

#include "engine/mesh/mesh.h"
#include "runtime/files/virtual_file.h"

/// Builds a `CKaMesh` from a mesh file. The mesh keeps its own copy of everything.
class CKaMeshLoader {
public:
    /// Both return 0, or -1 when the data is no sound mesh file. `*out` then stays as it was, except that no data at
    /// all sets it to null.
    int ParseMeshFromMem(const void* data, int length, Ref<CKaMesh>* out);
    int ParseMeshFromFile(const char* path, Ref<CKaMesh>* out);

private:
    int ParseAndClose(Ref<CKaMesh>* out);
    int ParseMesh(Ref<CKaMesh>* out);

    // Each returns false when the file ends too soon or says something impossible.
    bool ParseChunk(const MeshChunkHeader& chunk, CKaMesh& mesh);
    bool ParseVisual(CKaMesh& mesh);
    bool ParseStrings(CKaMesh& mesh);
    bool ParseExtraBlock(CkmGeo* geometry);
    bool ParseStaticParts(uint32_t flags, StaticParts& parts);
    bool ParseStream(SXBuffer& stream, int count, int type, int stride, int components);

    template <class Item>
    bool ParseItems(std::vector<Item>& items, int64_t count, bool (CKaMeshLoader::*parse)(Item*));
    template <class Item>
    bool ParseCountedItems(std::vector<Item>& items, bool (CKaMeshLoader::*parse)(Item*));

    bool _parse_camera(CkmCamera* camera);
    bool _parse_matls(CkmMaterial* material);
    bool _parse_geos(CkmGeo* geometry);
    bool _parse_poly(CkmPoly* group);
    bool _parse_node(CkmNode* node);
    bool _parse_anim(CkmAnimData* track, int components);
    bool _parse_skin(CkmCtrlSkin* skin);
    /// Does nothing: morph targets are skipped.
    bool _parse_morph() { return true; }

    std::optional<CKaVFile> m_file;  // only while parsing
};
