/*
 * Reads a mesh file, from memory or from a path, into a new CKaMesh. ParseMesh checks the magic,
 * then hands each tagged chunk to the parser for its tag. Those parsers share the one reader,
 * m_file, and pull records from it in sequence, so the order of reads in the code is the layout of
 * the file. Once the chunks are read, the indices are checked and the groups bound, and only then
 * does the caller get the mesh.
 */
#include "engine/mesh/mesh_loader.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "engine/mesh/mesh_check.h"
#include "runtime/base/log.h"

namespace {

/// A damaged tag may hold a line break or a NUL, which would split or cut the line: bytes outside printable ASCII are
/// written as \xHH.
void LogChunk(const MeshChunkHeader& chunk) {
    constexpr char kHexDigits[] = "0123456789ABCDEF";
    uint8_t bytes[sizeof(chunk.tag)];
    std::memcpy(bytes, &chunk.tag, sizeof(bytes));

    // Each of the four bytes takes at most four characters, as in \x0A, so 4 * 4 + 1 = 17 holds
    // the longest text and its NUL.
    char tag[sizeof(bytes) * 4 + 1];
    char* end = tag;
    for (const uint8_t byte : bytes) {
        if (byte >= ' ' && byte <= '~') {
            *end++ = static_cast<char>(byte);
        } else {
            *end++ = '\\';
            *end++ = 'x';
            *end++ = kHexDigits[byte >> 4];
            *end++ = kHexDigits[byte & 0xF];
        }
    }
    *end = '\0';
    KaLog(kLogWarning, "KE_MP: Sect:%s,Len=%d", tag, static_cast<int>(chunk.length));
}

/// Gives each distinct pair of bone and node one joint, so that skinning multiplies their matrices only once.
void ShareJoints(const std::vector<MeshInfluence>& influences, CkmCtrlSkin& skin) {
    std::map<std::pair<int, int>, uint32_t> jointOf;
    skin.influences.reserve(influences.size());
    for (const MeshInfluence& influence : influences) {
        // The size is taken before the push, so a new pair gets the number its joint is about to
        // have, while a known pair keeps its old one. The pairs (2,5), (3,5), (2,5) give two
        // joints and the influences 0, 1, 0.
        const auto [entry, isNew] = jointOf.try_emplace({influence.bone, influence.node}, skin.joints.size());
        if (isNew) skin.joints.push_back({influence.bone, influence.node});
        skin.influences.push_back({entry->second, influence.weight * kInfluenceWeightUnit});
    }
}

/// Lists the nodes that have a geometry of their own.
void MakeDefaultDrawingList(CKaMesh& mesh) {
    // Indices go in node order: nodes with the geometries -1, 0, -1, 2 give the list 1, 3.
    for (size_t index = 0; index < mesh.nodes.size(); ++index) {
        if (mesh.nodes[index].record.geometry >= 0) mesh.drawingList.nodes.push_back(static_cast<int32_t>(index));
    }
}

// Passes each drawable the addresses of its group and geometry, so it has to wait for the last
// chunk: a repeated geometry chunk puts new vectors in place of the old ones.
void BindGroups(CKaMesh& mesh) {
    for (size_t index = 0; index < mesh.geometries.size(); ++index) {
        for (CkmPoly& group : mesh.geometries[index].groups) {
            group.material = group.record.material;
            group.geometry = static_cast<int>(index);
            group.drawable.Bind(&group, &mesh.geometries[index]);
        }
    }
}

}  // namespace

int CKaMeshLoader::ParseMeshFromMem(const void* data, int length, Ref<CKaMesh>* out) {
    m_file.emplace(data, length);
    return ParseAndClose(out);
}

int CKaMeshLoader::ParseMeshFromFile(const char* path, Ref<CKaMesh>* out) {
    m_file.emplace(path);
    return ParseAndClose(out);
}

int CKaMeshLoader::ParseAndClose(Ref<CKaMesh>* out) {
    if (!m_file->IsValid()) *out = nullptr;
    const int result = ParseMesh(out);
    m_file.reset();
    return result;
}

int CKaMeshLoader::ParseMesh(Ref<CKaMesh>* out) {
    MeshChunkHeader header;
    if (!m_file->Take(header) || header.tag != kMeshMagic) return -1;

    Ref<CKaMesh> mesh = MakeRef<CKaMesh>();
    if (!mesh) return -1;
    KaLog(kLogWarning, "KE_MP:Will Parse mesh.");

    MeshChunkHeader chunk;
    // The length counts from the start of the file, this header included, so a length of 8 means
    // no chunks. Data that ends between chunks or inside a chunk header ends the loop without an
    // error.
    while (static_cast<uint32_t>(m_file->GetPosition()) < header.length && m_file->Take(chunk)) {
        LogChunk(chunk);
        const int start = m_file->GetPosition();
        if (!ParseChunk(chunk, *mesh)) return -1;

        // What the reader took counts for more than what the header claims.
        const auto taken = static_cast<uint32_t>(m_file->GetPosition() - start);
        if (taken != chunk.length) KaLog(kLogFatal, "KE_PM:Parse mesh error!");
    }
    if (!HasSoundIndices(*mesh)) return -1;

    BindGroups(*mesh);
    *out = std::move(mesh);
    KaLog(kLogWarning, "KE_PM:Parse Over.");
    return 0;
}

bool CKaMeshLoader::ParseChunk(const MeshChunkHeader& chunk, CKaMesh& mesh) {
    switch (chunk.tag) {
        case kChunkBase: return m_file->Take(mesh.base);
        case kChunkCameras: return ParseCountedItems(mesh.cameras, &CKaMeshLoader::_parse_camera);
        case kChunkMaterials: return ParseCountedItems(mesh.materials, &CKaMeshLoader::_parse_matls);
        case kChunkGeometries: return ParseCountedItems(mesh.geometries, &CKaMeshLoader::_parse_geos);
        case kChunkSkins: return ParseCountedItems(mesh.skins, &CKaMeshLoader::_parse_skin);
        case kChunkVisual: return ParseVisual(mesh);
        case kChunkStrings: return ParseStrings(mesh);
        case kChunkSequences: {
            uint32_t count;
            return m_file->Take(count) && m_file->Take(mesh.sequences, count);
        }
        // Only an unknown tag relies on the claimed length; the known ones read as much as their
        // own records and counts call for.
        default: m_file->Skip(chunk.length); return true;
    }
}

template <class Item>
bool CKaMeshLoader::ParseItems(std::vector<Item>& items, int64_t count, bool (CKaMeshLoader::*parse)(Item*)) {
    // The fixed record is the least an item can take, so a damaged count is refused before memory
    // is set aside for it: 1000 nodes need at least 40000 bytes.
    if (!m_file->Holds(count, sizeof(Item::record))) return false;
    items = std::vector<Item>(static_cast<size_t>(count));
    return std::all_of(items.begin(), items.end(), [&](Item& item) { return (this->*parse)(&item); });
}

template <class Item>
bool CKaMeshLoader::ParseCountedItems(std::vector<Item>& items, bool (CKaMeshLoader::*parse)(Item*)) {
    uint32_t count;
    return m_file->Take(count) && ParseItems(items, count, parse);
}

bool CKaMeshLoader::_parse_camera(CkmCamera* camera) { return m_file->Take(camera->record); }

bool CKaMeshLoader::_parse_matls(CkmMaterial* material) { return m_file->Take(material->record); }

bool CKaMeshLoader::ParseStrings(CKaMesh& mesh) {
    MeshStringsHeader header;
    return m_file->Take(header) && m_file->Take(mesh.stringOffsets, header.count) &&
           m_file->Take(mesh.stringBlock, header.blockLength);
}

// --- Geometry

bool CKaMeshLoader::_parse_geos(CkmGeo* geometry) {
    MeshGeometryRecord& record = geometry->record;
    if (!m_file->Take(record)) return false;
    for (int block = 0; block < record.extraBlockCount; ++block) {
        if (!ParseExtraBlock(geometry)) return false;
    }

    const auto vertices = [&](SXBuffer& stream, int stride, int components) {
        return ParseStream(stream, record.vertexCount, kVertexFloat, stride, components);
    };
    // An absent stream counts as success and does not move the reader, so the next one starts in
    // its place. With streams 0x12 a vertex has 12 bytes of position, 12 of normal and 8 of uv0,
    // each stream stored whole before the next.
    const auto optional = [&](uint32_t flag, SXBuffer& stream, int stride, int components) {
        return !(record.streams & flag) || vertices(stream, stride, components);
    };
    return vertices(geometry->positions, sizeof(skevec3), 3) &&
           optional(kStreamNormals, geometry->normals, sizeof(skevec3), 3) &&
           optional(kStreamColors, geometry->colors, sizeof(uint32_t), 4) &&
           optional(kStreamUV0, geometry->uv0, sizeof(skevec2), 2) &&
           optional(kStreamUV1, geometry->uv1, sizeof(skevec2), 2) &&
           ParseItems(geometry->groups, std::max(record.groupCount, 0), &CKaMeshLoader::_parse_poly);
}

bool CKaMeshLoader::ParseExtraBlock(CkmGeo* geometry) {
    MeshExtraBlockHeader block;
    if (!m_file->Take(block)) return false;
    return block.type == kExtraBlockBounds ? m_file->Take(geometry->bounds)
                                           : m_file->Skip(static_cast<uint32_t>(block.size));
}

// A group's indices follow its own record directly, so the next group's record is found only by
// reading this one through.
bool CKaMeshLoader::_parse_poly(CkmPoly* group) {
    return m_file->Take(group->record) &&
           ParseStream(group->indices, group->record.indexCount, kIndex16, sizeof(uint16_t), 1);
}

bool CKaMeshLoader::ParseStream(SXBuffer& stream, int count, int type, int stride, int components) {
    // Checked before the allocation, since the count comes straight from the file: 100 16-bit
    // indices need 200 more bytes.
    if (!m_file->Holds(count, stride)) return false;
    stream.SetParam(type, 0, count, stride, components);
    // An empty stream is sound: it keeps its description and null data, and must not reach the
    // test below, which takes null for a failed allocation.
    if (count == 0) return true;
    stream.data = AllocateBuffer<uint8_t>(stream.ByteSize());
    return stream.data && m_file->TakeBytes(stream.data.get(), stream.ByteSize());
}

bool CKaMeshLoader::_parse_skin(CkmCtrlSkin* skin) {
    MeshSkinRecord& record = skin->record;
    std::vector<MeshInfluence> influences;
    if (!m_file->Take(record) || !m_file->Take(skin->bones, record.boneCount) ||
        !m_file->Take(influences, record.influenceCount) || !m_file->Take(skin->influenceCounts, record.vertexCount)) {
        return false;
    }
    ShareJoints(influences, *skin);
    // The counts take one byte a vertex, so five of them are followed by three bytes of padding.
    return m_file->Skip(PaddedToWords(record.vertexCount) - record.vertexCount);
}

// --- Nodes

bool CKaMeshLoader::ParseVisual(CKaMesh& mesh) {
    MeshVisualHeader header;
    if (!m_file->Take(header) || !ParseItems(mesh.nodes, std::max(header.nodeCount, 0), &CKaMeshLoader::_parse_node) ||
        !m_file->Take(mesh.bspTree.nodes, header.bspNodeCount) ||
        !m_file->Take(mesh.drawingList.nodes, header.drawingListLength)) {
        return false;
    }
    // An empty list in the file stands for every node with a geometry, so the nodes must have been
    // read by now.
    if (header.drawingListLength == 0) MakeDefaultDrawingList(mesh);
    return true;
}

// The static parts are needed only until BuildProgram has them; one whose flag is clear keeps the
// value StaticParts starts with. The tracks follow in the file, each with a fixed component count
// that _parse_anim holds against the track's header.
bool CKaMeshLoader::_parse_node(CkmNode* node) {
    StaticParts parts;
    if (!m_file->Take(node->record) || !ParseStaticParts(node->record.flags, parts)) return false;
    node->BuildProgram(parts);

    const auto track = [&](uint32_t flag, CkmAnimData& data, int components) {
        return !(node->record.flags & flag) || _parse_anim(&data, components);
    };
    return track(kNodeScaleTrack, node->scaleTrack, 3) && track(kNodeRotationTrack, node->rotationTrack, 4) &&
           track(kNodeTranslationTrack, node->translationTrack, 3) &&
           track(kNodeVisibilityTrack, node->visibilityTrack, 1);
}

bool CKaMeshLoader::ParseStaticParts(uint32_t flags, StaticParts& parts) {
    const auto part = [&](uint32_t flag, auto& value) { return !(flags & flag) || m_file->Take(value); };
    return part(kNodeScalePivot, parts.scalePivot) && part(kNodeScale, parts.scale) &&
           part(kNodeScaleOffset, parts.scaleOffset) && part(kNodeRotationPivot, parts.rotationPivot) &&
           part(kNodeOrientation, parts.orientation) && part(kNodeRotation, parts.rotation) &&
           part(kNodeRotationOffset, parts.rotationOffset) && part(kNodeTranslation, parts.translation);
}

bool CKaMeshLoader::_parse_anim(CkmAnimData* track, int components) {
    MeshTrackHeader header;
    if (!m_file->Take(header)) return false;
    const int keys = header.keyCount;
    // A track without keys passes before its component count is looked at, and stays empty.
    if (keys == 0) return true;
    // Each key is one time and its values, so 10 rotation keys need 10 * 5 * 4 = 200 bytes. This
    // check is why the reads in the loop go without their own.
    if (header.components != components || !m_file->Holds(keys, (1 + components) * sizeof(float))) return false;

    track->components = components;
    track->times.resize(keys);
    track->values.resize(track->times.size() * components);
    for (size_t key = 0; key < track->times.size(); ++key) {
        m_file->Take(track->times[key]);
        m_file->TakeBytes(&track->values[key * components], components * sizeof(float));
    }
    if (header.flags & kTrackHasTangents && !m_file->Take(track->tangents, int64_t{2} * keys * components)) {
        return false;
    }

    if (!(header.flags & kTrackHasKinds)) {
        track->kinds.assign(keys, header.defaultKind);
        // Tests the 16-bit value from the header, not the stored byte: 256 is stored as 0 and
        // would pass.
        return header.defaultKind < kTrackKindCount;
    }
    const auto isKnown = [](uint8_t kind) { return kind < kTrackKindCount; };
    // Five kinds are followed by three bytes of padding. There is a last key to leave out, because
    // a track without keys has returned above.
    return m_file->Take(track->kinds, keys) && m_file->Skip(PaddedToWords(keys) - keys) &&
           std::all_of(track->kinds.begin(), track->kinds.end() - 1, isKnown);  // no segment starts at the last key
}
