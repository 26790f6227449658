#pragma once

#include <array>
#include <vector>

#include "engine/mesh/mesh.h"
#include "engine/render/render_state.h"

class CDynaMaterial;
class CKaNodeMesh;
class CKaRenderPass;
class CKaResMng;

/// The alpha that divides opaque from translucent.
constexpr float kOpaqueAlpha = 0.95f;

enum eTranslucency { kOpaque = 1, kTranslucent = 2 };

/// What one texture unit of a material samples.
struct CKaMatlUnit {
    enum eKind { kNone = 0, kStatic = 1, kDynamic = 2, kRenderTarget = 3 };

    eKind kind = kNone;
    Ref<CKaTexture> texture;           // kStatic
    CDynaMaterial* dynamic = nullptr;  // kDynamic; borrowed from the resource manager
    int targetID = 0;                  // kRenderTarget
    int targetTexture = 0;

    void SetNone() { *this = {}; }
    /// A null texture, or a name that no dynamic material has, leaves the unit without anything.
    void SetStatic(CKaTexture* newTexture);
    void SetDyna(const char* name, const CKaResMng* resources);
    void SetPRT(int id, int textureIndex);
};

/// A mesh node's own copy of one of its mesh's materials, free to change. Units are numbered 0 to 3.
class CVaryingMatl {
public:
    explicit CVaryingMatl(CKaNodeMesh* owner = nullptr) : m_owner(owner) {}

    /// Becomes a copy of `material`, or (null) plain white.
    void Copy(const CkmMaterial* material);

    int SetEffect(int id);
    /// Sets the eBlendMode.
    int SetFilterMode(int mode);
    void SetDiffuse(const CKEVec4& color);
    int BindStaticTexture(int unit, CKaTexture* texture);
    int BindDynamicTexture(int unit, const char* name);
    /// Samples a texture of the render target with that id, in whichever pass draws the material.
    int BindPRTTexture(int unit, int id, int textureIndex);

    /// Values for the effect's "mu_" uniforms. Entries that are skipped start as zeros.
    int SetUniVector(unsigned index, const CKEVec4& value);
    int SetUniMatrix(unsigned index, const CKEMatrix& value);
    const std::vector<CKEVec4>& GetUniVectors() const { return m_vectors; }
    const std::vector<CKEMatrix>& GetUniMatrices() const { return m_matrices; }

    int GetEffect() const { return m_effect; }
    int GetBlendMode() const { return m_blendMode; }
    bool IsOneSided() const { return m_flags & kMaterialOneSided; }
    const CKEVec4& GetDiffuse() const { return m_colors[0]; }
    const CKEVec4& GetColor(int index) const { return m_colors[index]; }
    float GetValue(int index) const { return m_values[index]; }
    const CKaMatlUnit& GetUnit(int unit) const { return m_units[unit]; }
    /// The material it was copied from, or null.
    const CkmMaterial* GetSource() const { return m_source; }

    /// An eTranslucency. The odd blend modes are those that let the background through by alpha.
    int GetTranslateFlag() const { return m_blendMode & 1 || GetDiffuse().w < kOpaqueAlpha ? kTranslucent : kOpaque; }

    /// Writes each unit's texture, or null, into `out`. The entry of a dynamic unit is left as it is.
    void GetTxuPointer(CKaTexture** out, const CKaRenderPass* pass) const;
    /// 0 if the material samples the render target with that id, and so cannot be drawn into it; else 1.
    int CheckTxu(int id) const;

    /// These do nothing.
    void Clear() {}
    void Update() {}

private:
    CKaScene* GetScene() const;
    const CKaResMng* GetResources() const;
    /// Makes the scene sort its nodes anew. Returns 0.
    int Changed();
    /// Call it whenever a unit changes.
    void NoteUnits();

    CKaNodeMesh* m_owner;
    int16_t m_effect = 0;
    int16_t m_blendMode = kBlendOff;
    int16_t m_flags = 0;
    uint16_t m_usedUnits = 0;  // a bit for each unit that holds something
    std::array<CKEVec4, kMaterialColors> m_colors{};
    std::array<float, kMaterialValues> m_values{};
    std::array<CKaMatlUnit, kMaterialUnits> m_units;
    std::vector<CKEVec4> m_vectors;
    std::vector<CKEMatrix> m_matrices;
    const CkmMaterial* m_source = nullptr;
};
