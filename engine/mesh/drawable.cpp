/*
 * Tells drawing code where the indices and vertex streams of a polygon group lie. Positions and
 * normals come from a skinned copy while one is attached, the UV streams always from the geometry.
 * Bind must come first, since the getters read through both of its pointers.
 */
#include "engine/mesh/drawable.h"

#include "engine/mesh/mesh.h"
#include "engine/mesh/skinning.h"

namespace {

const SXBuffer* StreamOf(int kind, const CkmGeo& geometry, const ska_vvtx* skinned) {
    switch (kind) {
        case kSlotPosition: return skinned ? &skinned->positions : &geometry.positions;
        case kSlotNormal: return skinned ? &skinned->normals : &geometry.normals;
        case kSlotUV0: return &geometry.uv0;
        case kSlotUV1: return &geometry.uv1;
        default: return nullptr;
    }
}

}  // namespace

int CKaPolyInterfaceStaticMesh::SetVBO(bool on) {
    m_inBuffers = on;
    return 0;
}

void CKaPolyInterfaceStaticMesh::AttachSoftSkin(const CKaNodeInterfaceBase* node) {
    // With buffers on, the call changes nothing, even for null, so detach a skin before
    // SetVBO(true).
    if (!m_inBuffers) m_skinned = node ? node->GetVVUnit(m_group->geometry) : nullptr;
}

int CKaPolyInterfaceStaticMesh::GetIB(int* count, int* type, int* reserved, const void** data) const {
    // Here glName alone decides, not SetVBO. Null data beside a buffer name is offset 0 to GL.
    const SXBuffer& indices = m_group->indices;
    *count = indices.count;
    *type = indices.type;
    *reserved = 0;
    *data = indices.glName ? nullptr : indices.data.get();
    return static_cast<int>(indices.glName);
}

int CKaPolyInterfaceStaticMesh::GetVB(int kind, int* components, int* type, int* stride, const void** data) const {
    const SXBuffer* stream = StreamOf(kind, *m_geometry, m_skinned);
    // Tangents and colours end here, with the outputs unwritten.
    if (!stream) return -1;

    *components = stream->components;
    *type = stream->type;
    *stride = stream->stride;
    if (m_inBuffers) {
        *data = reinterpret_cast<const void*>(stream->offset);  // as GL takes it
        return stream->count > 0 ? static_cast<int>(stream->glName) : -1;
    }
    *data = stream->data.get();
    return stream->data ? 0 : -1;
}
