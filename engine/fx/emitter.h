#pragma once

#include <string>
#include <vector>

#include "engine/fx/force.h"
#include "engine/fx/key_table.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"

// What particles and ribbons have in common. Each is described in a pack, which the resource manager turns into a
// shared set of parameters; a node that binds such a set gets a nest, which holds what has been emitted.

class CKaEmitMng;
class CKaNodeBase;

enum eEmitterFlags {
    /// A particle's quad is spanned by its own direction and side.
    kEmitOwnAxes = 0,
    /// It is spanned by the x and z axes of the pass's billboard turn, and so faces the camera when the pass's
    /// `SetBillBias` is a quarter turn about x. A positive turn puts the texture's first row at the top.
    kEmitBillboards = 8,
};

enum eEmitterSpace {
    /// Emitted at the node's place, and left behind when it moves.
    kEmitInWorld = 0,
    /// Emitted at the origin, and drawn through the node's matrix: with kEmitBillboards, its translation only.
    /// A ribbon without that flag stays at the origin.
    kEmitInNode = 1,
};

struct EmitterSettings {
    static constexpr size_t kMostForces = 4;

    /// Ignored once there are kMostForces.
    void AppendForce(const CKaForceParam* force) {
        if (forces.size() < kMostForces) forces.push_back(*force);
    }

    uint8_t flags = kEmitOwnAxes;
    uint8_t blendMode = kBlendAlpha;
    uint8_t space = kEmitInWorld;
    float emitRate = 1;  // per second
    float lifeTime = 0;  // in seconds
    std::vector<CKaForceParam> forces;
};

/// What a pack has beside its settings. A key's t is a particle's remaining life, or the place along a ribbon.
template <class Scale>
struct EmitterPack {
    std::string name, textureFile;
    KeyList<skevec4> colorKeys;
    KeyList<Scale> scaleKeys;
};

/// What a set of parameters has beside its settings.
template <class Scale>
class EmitterLook : public CRefCounter {
public:
    void CountColor(CKEVec4* out, float t) const { *out = colors.At(t); }

    /// Without keys, the colour runs from transparent black at 0 to white at 1, and the scale is `unit`.
    void InstallKeys(EmitterPack<Scale>& pack, eEqualKeys equalKeys, const Scale& unit) {
        colors.Install(pack.colorKeys, equalKeys, {0, 0, 0, 0}, {1, 1, 1, 1});
        scales.Install(pack.scaleKeys, equalKeys, unit, unit);
    }

    Ref<CKaTexture> texture;  // may be null
    KeyTable<skevec4> colors;
    KeyTable<Scale> scales;
};

/// The live state of one emitter.
class EmitterNest : public CRefCounter {
public:
    /// Emits what is due after `dt` seconds, and ages and moves all there is. A step that is not finite does nothing.
    /// Returns 0.
    virtual int Update(float dt) = 0;

    /// Sets the bits under `mask` that select the global forces, and returns the new mask.
    unsigned SetAffect(unsigned mask, unsigned value);
    void SetEmitRate(float rate) { m_emitRate = rate; }
    float GetLastStep() const { return m_lastStep; }

    /// Both are borrowed, and null while there is none.
    void SetOwner(const CKaNodeBase* node) { m_owner = node; }
    void SetManager(const CKaEmitMng* manager) { m_manager = manager; }
    /// The identity for a nest without a node.
    const skematrix& GetOwnerMatrix() const;

protected:
    /// Notes a step, and returns how many elements are due in it.
    int BeginStep(float dt);
    skevec3 StartPosition(const EmitterSettings& settings) const;

    const CKaEmitMng* m_manager = nullptr;
    unsigned m_affectMask = 1;

private:
    const CKaNodeBase* m_owner = nullptr;
    float m_emitRate = 0;
    float m_due = 0;  // the fraction of an element that is left over
    float m_lastStep = 0;
};
