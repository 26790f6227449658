/*
 * Turns a mesh's description into the bytes of a chunked file. Each writer fills a fixed record
 * and appends it, followed by whatever data of varying length belongs to it; where the record
 * depends on that data, the data waits in a buffer of its own. Names go into one string table,
 * shared by the whole file, and the records hold only their indices. The table grows as the other
 * chunks are written, so it must be the last chunk to be made. At the end the chunks are joined
 * behind a header for the file.
 */
#include "content/writers/mesh_writer.h"

#include <algorithm>
#include <cmath>

namespace {

// Takes the block by value, since it pads its own copy; the bytes that this adds are zeros.
void AppendPadded(Bytes& out, Bytes block) {
    block.resize(static_cast<size_t>(PaddedToWords(block.size())));
    AppendArray(out, block);
}

template <class T>
int32_t CountOf(const std::vector<T>& records) {
    return static_cast<int32_t>(records.size());
}

/// Collects the names while the other chunks are written.
class StringTable {
public:
    int32_t IndexOf(const std::string& name) {
        if (name.empty()) return -1;
        // A name that is not found yields the table's size, which is just the index that it gets
        // when it is pushed: with two names held, a new one becomes 2. A repeated name gets its
        // first index again.
        const auto index = static_cast<int32_t>(std::find(m_names.begin(), m_names.end(), name) - m_names.begin());
        if (index == CountOf(m_names)) m_names.push_back(name);
        return index;
    }

    bool IsEmpty() const { return m_names.empty(); }

    Bytes Payload() const {
        std::vector<uint32_t> offsets;
        Bytes block;
        // Offsets count from the start of the text block, not of the chunk. The names "ab" and "c"
        // give the offsets 0 and 3 and a block of 5 bytes, NULs included.
        for (const std::string& name : m_names) offsets.push_back(AppendText(block, name));
        Bytes out;
        Append(out, MeshStringsHeader{static_cast<uint32_t>(offsets.size()), EndOffset(block)});
        AppendArray(out, offsets);
        AppendArray(out, block);
        return out;
    }

private:
    std::vector<std::string> m_names;
};

void WriteCamera(Bytes& out, const std::string& name, StringTable& strings) {
    MeshCameraRecord record{};
    record.name = strings.IndexOf(name);
    Append(out, record);
}

void WriteMaterial(Bytes& out, const MaterialDesc& material, StringTable& strings) {
    MeshMaterialRecord record{};
    record.name = strings.IndexOf(material.name);
    record.effect = material.effect;
    record.flags = material.flags;
    record.blendMode = material.blendMode;
    std::copy(material.colors.begin(), material.colors.end(), record.colors);
    std::copy(material.values.begin(), material.values.end(), record.values);
    // Textures share the string table with the names of materials and nodes; a unit without a
    // texture gets -1.
    for (int unit = 0; unit < kMaterialUnits; ++unit) record.textures[unit] = strings.IndexOf(material.textures[unit]);
    Append(out, record);
}

void WriteGroup(Bytes& out, const GroupDesc& group) {
    MeshGroupRecord record{};
    record.material = group.material;
    record.indexCount = CountOf(group.indices);
    Append(out, record);
    AppendArray(out, group.indices);
}

// The table goes unused here, but `WriteMesh` calls its list writers with the same three
// arguments.
void WriteGeometry(Bytes& out, const GeometryDesc& geometry, StringTable&) {
    MeshGeometryRecord record{};
    // The streams wait here because the record goes out before them and must already say which
    // ones follow.
    Bytes streams;
    const auto addStream = [&](eMeshStreams flag, const auto& stream) {
        if (!stream.empty()) record.streams |= flag;
        AppendArray(streams, stream);
    };
    // The flags tell only which streams are present, so the order of these calls is the order in
    // the file. Positions have no flag and are written ahead of these.
    addStream(kStreamNormals, geometry.normals);
    addStream(kStreamColors, geometry.colors);
    addStream(kStreamUV0, geometry.uv0);
    addStream(kStreamUV1, geometry.uv1);

    // A copy, as the bounds join the blocks and the description must stay as it is.
    std::vector<ExtraBlockDesc> blocks = geometry.extraBlocks;
    if (geometry.hasBounds) {
        blocks.push_back({kExtraBlockBounds});
        // `BoundsOf` runs even if bounds are given, because `value_or` takes its argument
        // ready-made; the result is then dropped.
        Append(blocks.back().payload, geometry.bounds.value_or(BoundsOf(geometry.positions)));
    }

    record.vertexCount = CountOf(geometry.positions);
    record.groupCount = CountOf(geometry.groups);
    record.skin = geometry.skin;
    record.extraBlockCount = CountOf(blocks);
    Append(out, record);
    for (const ExtraBlockDesc& block : blocks) {
        Append(out, MeshExtraBlockHeader{CountOf(block.payload), block.type});
        AppendArray(out, block.payload);
    }
    AppendArray(out, geometry.positions);
    AppendArray(out, streams);
    for (const GroupDesc& group : geometry.groups) WriteGroup(out, group);
}

void WriteTrack(Bytes& out, const TrackDesc& track, uint16_t components) {
    MeshTrackHeader header{};
    header.keyCount = static_cast<uint16_t>(track.keys.size());
    if (!track.tangents.empty()) header.flags |= kTrackHasTangents;
    if (!track.kinds.empty()) header.flags |= kTrackHasKinds;
    header.defaultKind = track.defaultKind;
    // This states how many values each key has, but the keys below are written with as many as
    // they hold. An explicit count can therefore differ from the data, which suits a description
    // of a faulty file.
    header.components = track.components.value_or(components);
    Append(out, header);
    for (const KeyDesc& key : track.keys) {
        Append(out, key.time);
        AppendArray(out, key.values);
    }
    AppendArray(out, track.tangents);
    // Kinds are single bytes, so they are padded to keep what follows on a word boundary.
    AppendPadded(out, track.kinds);
}

void WriteNode(Bytes& out, const NodeDesc& node, StringTable& strings) {
    MeshNodeRecord record{};
    record.name = strings.IndexOf(node.name);
    record.parent = node.parent;
    record.geometry = node.geometry;
    record.skin = node.skin;
    // A plain assignment, so it must stay ahead of the parts, which add their own flags to it.
    record.flags = node.billboard << kNodeBillboardShift;
    record.timeline = node.timeline;

    // As with the streams of a geometry, the flags are complete only when the last part has been
    // added, yet the record comes first in the file.
    Bytes parts;
    const auto addPart = [&](eMeshNodeFlags flag, const auto& part) {
        if (!part) return;
        record.flags |= flag;
        Append(parts, *part);
    };
    const auto addTrack = [&](eMeshNodeFlags flag, const std::optional<TrackDesc>& track, uint16_t components) {
        if (!track) return;
        record.flags |= flag;
        WriteTrack(parts, *track, components);
    };
    // Nothing marks a part but its flag in the record, so the order of these calls is part of the
    // format. An absent part takes up no space.
    addPart(kNodeScalePivot, node.scalePivot);
    addPart(kNodeScale, node.scale);
    addPart(kNodeScaleOffset, node.scaleOffset);
    addPart(kNodeRotationPivot, node.rotationPivot);
    addPart(kNodeOrientation, node.orientation);
    addPart(kNodeRotation, node.rotation);
    addPart(kNodeRotationOffset, node.rotationOffset);
    addPart(kNodeTranslation, node.translation);
    // The last number is the count of values in a key: three for a vector, four for a quaternion
    // and one for visibility.
    addTrack(kNodeScaleTrack, node.scaleTrack, 3);
    addTrack(kNodeRotationTrack, node.rotationTrack, 4);
    addTrack(kNodeTranslationTrack, node.translationTrack, 3);
    addTrack(kNodeVisibilityTrack, node.visibilityTrack, 1);

    Append(out, record);
    AppendArray(out, parts);
}

void WriteBspNode(Bytes& out, const BspNodeDesc& node) {
    MeshBspRecord record{};
    record.kind = node.kind;
    if (node.kind == kBspLeaf) {
        record.node = node.node;
    } else {
        record.split = node.split;
    }
    // Leaves write their children too; these are -1 unless the description sets them.
    std::copy(node.children.begin(), node.children.end(), record.children);
    Append(out, record);
}

Bytes VisualPayload(const MeshDesc& mesh, StringTable& strings) {
    MeshVisualHeader header{};
    header.nodeCount = CountOf(mesh.nodes);
    // These two counts are narrowed to 16 bits, so neither list can hold more than 32767 entries
    // and still be counted rightly.
    header.bspNodeCount = static_cast<int16_t>(mesh.bspNodes.size());
    header.drawingListLength = static_cast<int16_t>(mesh.drawingList.size());

    Bytes out;
    Append(out, header);
    for (const NodeDesc& node : mesh.nodes) WriteNode(out, node, strings);
    for (const BspNodeDesc& node : mesh.bspNodes) WriteBspNode(out, node);
    AppendArray(out, mesh.drawingList);
    return out;
}

void WriteSequence(Bytes& out, const SequenceDesc& sequence, StringTable& strings) {
    MeshSequenceRecord record{};
    record.name = strings.IndexOf(sequence.name);
    record.mode = sequence.mode;
    record.start = sequence.start;
    record.end = sequence.end;
    Append(out, record);
}

void WriteSkin(Bytes& out, const SkinDesc& skin, StringTable&) {
    MeshSkinRecord record{};
    record.boneCount = CountOf(skin.bones);
    record.vertexCount = CountOf(skin.influences);
    record.geometry = skin.geometry;
    Bytes counts;
    for (const auto& ofVertex : skin.influences) {
        // The lists are written end to end, and the counts tell where each vertex's list stops.
        // Lists of 2, 1 and 3 give a total of 6 and the bytes 2, 1, 3. A byte can count up to 255
        // influences for one vertex.
        record.influenceCount += CountOf(ofVertex);
        counts.push_back(static_cast<uint8_t>(ofVertex.size()));
    }

    Append(out, record);
    AppendArray(out, skin.bones);
    for (const auto& ofVertex : skin.influences) AppendArray(out, ofVertex);
    AppendPadded(out, counts);
}

}  // namespace

MeshBounds BoundsOf(const std::vector<skevec3>& points) {
    MeshBounds bounds{};
    if (points.empty()) return bounds;

    // Pointers to members let one body serve the three axes. The loop must finish before the
    // radius is measured, as that needs the whole centre.
    for (float skevec3::*axis : {&skevec3::x, &skevec3::y, &skevec3::z}) {
        const auto isLower = [axis](const skevec3& a, const skevec3& b) { return a.*axis < b.*axis; };
        const auto [lowest, highest] = std::minmax_element(points.begin(), points.end(), isLower);
        bounds.min.*axis = (*lowest).*axis;
        bounds.max.*axis = (*highest).*axis;
        bounds.center.*axis = (bounds.min.*axis + bounds.max.*axis) / 2;
    }
    const skevec3& center = bounds.center;
    for (const skevec3& p : points) {
        // For (0, 0, 0), (4, 0, 0) and (0, 3, 0) the box's centre is (2, 1.5, 0) and the radius
        // 2.5.
        bounds.radius = std::max(bounds.radius, std::hypot(p.x - center.x, p.y - center.y, p.z - center.z));
    }
    return bounds;
}

Bytes WriteMesh(const MeshDesc& mesh) {
    std::vector<Bytes> chunks;
    StringTable strings;
    // Writes a count and then the items, all into one chunk. An empty list makes no chunk at all,
    // not one with a count of zero.
    const auto addList = [&](eMeshChunk tag, const auto& items, auto write) {
        if (items.empty()) return;
        Bytes payload;
        Append(payload, CountOf(items));
        for (const auto& item : items) write(payload, item, strings);
        chunks.push_back(WriteMeshChunk(tag, payload));
    };

    if (mesh.base) {
        // This chunk is the record's bare bytes, without a count in front.
        chunks.push_back(WriteMeshChunk(kChunkBase, Bytes(std::begin(mesh.base->unused), std::end(mesh.base->unused))));
    }
    addList(kChunkCameras, mesh.cameras, WriteCamera);
    addList(kChunkMaterials, mesh.materials, WriteMaterial);
    addList(kChunkGeometries, mesh.geometries, WriteGeometry);
    // Three lists share this chunk, so any one of them calls for it; the others are then written
    // with a count of zero.
    if (!mesh.nodes.empty() || !mesh.bspNodes.empty() || !mesh.drawingList.empty()) {
        chunks.push_back(WriteMeshChunk(kChunkVisual, VisualPayload(mesh, strings)));
    }
    addList(kChunkSequences, mesh.sequences, WriteSequence);
    addList(kChunkSkins, mesh.skins, WriteSkin);
    // Moved further up, this would miss the names that later chunks add, and their indices would
    // point past the table.
    if (!strings.IsEmpty()) chunks.push_back(WriteMeshChunk(kChunkStrings, strings.Payload()));
    return WriteMeshFile(chunks);
}

Bytes WriteMeshChunk(uint32_t tag, const Bytes& payload) {
    Bytes out;
    // The length is that of the payload alone, without this header.
    Append(out, MeshChunkHeader{tag, EndOffset(payload)});
    AppendArray(out, payload);
    return out;
}

Bytes WriteMeshFile(const std::vector<Bytes>& chunks) {
    Bytes body;
    for (const Bytes& chunk : chunks) AppendArray(body, chunk);

    Bytes out;
    // Unlike a chunk's, the file's length includes its own header, so a file without chunks states
    // the size of the header and not zero.
    Append(out, MeshChunkHeader{kMeshMagic, static_cast<uint32_t>(sizeof(MeshChunkHeader) + body.size())});
    AppendArray(out, body);
    return out;
}
