/*
 * Keeps the changeable material of one mesh node: colours, blend mode, effect uniforms and what
 * each texture unit samples. Copy fills it from a mesh's material, and the setters then alter it.
 * Those that can affect how nodes are sorted report to the scene through the owner. m_usedUnits
 * sums up the units for the two queries at the end, so each change to a unit is followed by
 * NoteUnits.
 */
#include "engine/mesh/material.h"

#include <algorithm>

#include "engine/render/render_pass.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/resource_manager.h"
#include "engine/scene/scene.h"

namespace {

template <class T>
int Store(std::vector<T>& values, size_t index, const T& value) {
    // The resize below may move the storage, which would leave `value` dangling if it referred to
    // an element.
    const T copy = value;  // it may be one of the values
    // Writing index 5 into two values grows the vector to six.
    if (index >= values.size()) values.resize(index + 1);
    values[index] = copy;
    return 0;
}

}  // namespace

// Assigning a whole new unit also resets the fields of the other kinds, so no old dynamic material
// or target id lingers.
void CKaMatlUnit::SetStatic(CKaTexture* newTexture) {
    *this = {newTexture ? kStatic : kNone, Ref<CKaTexture>::Share(newTexture)};
}

void CKaMatlUnit::SetDyna(const char* name, const CKaResMng* resources) {
    // The name is looked up once, at binding, and the pointer is kept. Without resources, as for a
    // material with no owner, the unit ends up empty.
    CDynaMaterial* found = resources && name ? resources->GetDynaMaterial(name) : nullptr;
    *this = {found ? kDynamic : kNone, nullptr, found};
}

void CKaMatlUnit::SetPRT(int id, int textureIndex) { *this = {kRenderTarget, nullptr, nullptr, id, textureIndex}; }

void CVaryingMatl::Copy(const CkmMaterial* material) {
    // Only the pointer is kept, so the source must outlive its use through GetSource. Unlike the
    // setters, Copy does not notify the scene, and custom uniform values stay as they were.
    m_source = material;
    if (!material) {
        constexpr CKEVec4 kWhite(1.0f), kNothing(0.0f);
        m_effect = m_flags = 0;
        m_colors = {kWhite, kNothing, kNothing, kNothing, kWhite, kWhite};
        m_values.back() = 1;
        m_units[0].SetNone();
        NoteUnits();
        return;
    }

    const MeshMaterialRecord& record = material->record;
    m_effect = record.effect;
    m_blendMode = record.blendMode;
    m_flags = record.flags;
    for (int i = 0; i < kMaterialColors; ++i) m_colors[i].FromInt32(record.colors[i]);
    std::copy_n(record.values, kMaterialValues, m_values.begin());

    for (int unit = 0; unit < kMaterialUnits; ++unit) {
        const std::string& name = material->dynamicNames[unit];
        name.empty() ? m_units[unit].SetStatic(material->textures[unit].Get())
                     : m_units[unit].SetDyna(name.c_str(), GetResources());
    }
    NoteUnits();
}

CKaScene* CVaryingMatl::GetScene() const { return m_owner ? m_owner->GetScene() : nullptr; }

const CKaResMng* CVaryingMatl::GetResources() const { return m_owner ? m_owner->GetResources() : nullptr; }

int CVaryingMatl::Changed() {
    // A material without an owner has no scene to tell, and changes quietly.
    if (CKaScene* scene = GetScene()) scene->NoteStructureChange();
    return 0;
}

void CVaryingMatl::NoteUnits() {
    m_usedUnits = 0;
    for (int unit = 0; unit < kMaterialUnits; ++unit) {
        // Units 0 and 2 in use give binary 101, which is 5.
        if (m_units[unit].kind != CKaMatlUnit::kNone) m_usedUnits |= 1u << unit;
    }
}

int CVaryingMatl::SetEffect(int id) {
    m_effect = id;
    return Changed();
}

int CVaryingMatl::SetFilterMode(int mode) {
    m_blendMode = mode;
    return Changed();
}

void CVaryingMatl::SetDiffuse(const CKEVec4& color) {
    // Alpha helps decide between opaque and translucent, so a change of it calls for a new sort;
    // red, green and blue do not. The test must come before the old colour is overwritten.
    if (color.w != GetDiffuse().w) Changed();
    m_colors[0] = color;
}

int CVaryingMatl::BindStaticTexture(int unit, CKaTexture* texture) {
    m_units[unit].SetStatic(texture);
    NoteUnits();
    return Changed();
}

int CVaryingMatl::BindDynamicTexture(int unit, const char* name) {
    m_units[unit].SetDyna(name, GetResources());
    NoteUnits();
    return Changed();
}

int CVaryingMatl::BindPRTTexture(int unit, int id, int textureIndex) {
    m_units[unit].SetPRT(id, textureIndex);
    NoteUnits();
    return Changed();
}

int CVaryingMatl::SetUniVector(unsigned index, const CKEVec4& value) { return Store(m_vectors, index, value); }

int CVaryingMatl::SetUniMatrix(unsigned index, const CKEMatrix& value) { return Store(m_matrices, index, value); }

// `out` needs room for kMaterialUnits entries.
void CVaryingMatl::GetTxuPointer(CKaTexture** out, const CKaRenderPass* pass) const {
    // Every draw asks, and most units hold nothing, which is known without looking at them.
    if (m_usedUnits == 0) {
        std::fill_n(out, kMaterialUnits, nullptr);
        return;
    }
    for (int index = 0; index < kMaterialUnits; ++index) {
        const CKaMatlUnit& unit = m_units[index];
        if (!(m_usedUnits >> index & 1)) {
            out[index] = nullptr;
        } else if (unit.kind == CKaMatlUnit::kRenderTarget) {
            // The target is looked up at each call because the unit stores only an id, which each
            // pass resolves for itself. No pass, or no such target, gives null.
            const CKaPRTBase* target = pass ? pass->FindPRT(unit.targetID) : nullptr;
            out[index] = target ? target->GetTexture(unit.targetTexture) : nullptr;
        } else if (unit.kind != CKaMatlUnit::kDynamic) {
            out[index] = unit.texture.Get();
        }
    }
}

int CVaryingMatl::CheckTxu(int id) const {
    const auto samplesIt = [id](const CKaMatlUnit& unit) {
        // The texture index does not matter: sampling any texture of the target counts.
        return unit.kind == CKaMatlUnit::kRenderTarget && unit.targetID == id;
    };
    return id == kScreenTarget || m_usedUnits == 0 || std::none_of(m_units.begin(), m_units.end(), samplesIt);
}
