#pragma once

#include <array>

#include "engine/scene/mesh_node.h"

/// Shows an effect one inner node of a mesh node, in one of its materials.
class CKaNodemeshInterface final : public CKaNodeInterfaceBase {
public:
    void SetNode(const CKaNodeMesh* node) { m_node = node; }
    /// A negative index means none.
    void SetMtxIndex(int innerNode) { m_innerNode = innerNode; }
    void SetMatlIndex(int material) { m_material = material; }
    /// The turns of billboard kinds 1 to 4, borrowed.
    void SetBillboard(const CKEMatrix* facing, const CKEMatrix* aboutX, const CKEMatrix* aboutY,
                      const CKEMatrix* aboutZ) {
        m_billboards = {facing, aboutX, aboutY, aboutZ};
    }

    /// The matrix of a billboard lasts until the next call.
    const CKEMatrix* GetNodeMatrix() const override;
    const CVaryingMatl* GetMaterial() const override {
        return m_material >= 0 ? &m_node->m_materials[m_material] : nullptr;
    }
    const s_nm_light* GetLight(int slot) const override { return &m_node->m_lights[slot]; }
    unsigned GetHint() const override { return m_node->GetHint(); }
    CKaScene* GetScene() const override { return m_node->GetScene(); }
    void GetDiffuse(CKEVec4* out) const override;
    const ska_vvtx* GetVVUnit(int geometry) const override { return m_node->m_skinned.GetUnit(geometry); }
    const CKEVec4* GetCusVec(int first, int count) const override;
    const CKEMatrix* GetCusMtx(int first, int count) const override;

private:
    const CKaNodeMesh* m_node = nullptr;
    int m_innerNode = 0, m_material = 0;
    std::array<const CKEMatrix*, 4> m_billboards{};
    mutable CKEMatrix m_turned;
};
