/*
 * Gives an effect the matrix, tint and custom values of one inner node of a mesh node. The mesh
 * node, the indices and the billboard turns are set beforehand, and each call reads the mesh node
 * afresh. Only a billboard's matrix is worked out here, in a member that the next such call
 * overwrites.
 */
#include "engine/scene/mesh_node_interface.h"

namespace {

template <class T>
const T* RangeOf(const std::vector<T>& values, int first, int count) {
    // The sum is taken as size_t, so it cannot overflow an int. Of 4 values, first 2 with count 2
    // fits (4 <= 4), while count 3 gives null.
    const bool exists = first >= 0 && count >= 0 && static_cast<size_t>(first) + count <= values.size();
    return exists ? values.data() + first : nullptr;
}

/// Undoes a matrix's rotation, whatever its scale.
skematrix InverseRotationOf(const skematrix& m) {
    skematrix rotation = KEMatrixFromAxes(KENormalized(KEMatrixRow3(m, 0)), KENormalized(KEMatrixRow3(m, 1)),
                                          KENormalized(KEMatrixRow3(m, 2)));
    return *KEMatrixTranspose(&rotation, &rotation);
}

}  // namespace

const CKEMatrix* CKaNodemeshInterface::GetNodeMatrix() const {
    if (m_innerNode < 0) return nullptr;

    const CkmNode& node = m_node->m_mesh->nodes[m_innerNode];
    const CKaNodeMesh::InnerNode& inner = m_node->m_inner[m_innerNode];
    const size_t kind = node.BillboardKind();
    if (kind == 0) return inner.matrix;

    // A kind that names no turn gets the node's plain transform.
    const CKEMatrix* turn = kind <= m_billboards.size() ? m_billboards[kind - 1] : nullptr;
    // A billboard's matrix is its parent's, so undoing that rotation leaves the turn alone to
    // decide which way the node faces.
    const skematrix unturn = InverseRotationOf(*inner.matrix);
    m_turned = node.Compose(inner.pose, turn, &unturn) * *inner.matrix;
    return &m_turned;
}

void CKaNodemeshInterface::GetDiffuse(CKEVec4* out) const {
    if (const CVaryingMatl* material = GetMaterial()) {
        KEVec4Modulate(out, &material->GetDiffuse(), &m_node->GetWorldColor());
    } else {
        *out = m_node->GetDiffuse();
    }
}

const CKEVec4* CKaNodemeshInterface::GetCusVec(int first, int count) const {
    return RangeOf(m_node->customVectors, first, count);
}

const CKEMatrix* CKaNodemeshInterface::GetCusMtx(int first, int count) const {
    return RangeOf(m_node->customMatrices, first, count);
}
