#pragma once

#include "engine/fx/emitter_manager.h"
#include "engine/scene/node.h"

/// A node that owns a nest, which is listed with the emitter manager for as long as the node is in a scene.
template <class Nest>
class EmitterNode : public CKaNodeBase {
public:
    enum eBindError { kNoSuchEmitter = -1, kOutOfMemory = -2 };
    /// Drops the nest and starts a new one with the parameters of that name. Returns 0 or an eBindError.
    int BindEmitter(const char* name);
    /// Null while nothing is bound.
    Nest* GetNest() const { return m_nest.Get(); }

protected:
    explicit EmitterNode(eNodeKind kind) : CKaNodeBase(kind) {}
    ~EmitterNode() override { DropNest(); }

private:
    void OnJoinScene(CKaScene& scene) override;
    void OnLeaveScene(CKaScene& scene) override;
    void DropNest();

    Ref<Nest> m_nest;
};

extern template class EmitterNode<CKaPtcNest>;
extern template class EmitterNode<CKaRibbonNest>;

class CKaNodePtcEmitter final : public EmitterNode<CKaPtcNest> {
public:
    CKaNodePtcEmitter() : EmitterNode(kParticleNode) {}

    /// Particles per second, for this node alone. Returns -1 while nothing is bound.
    int SetEmitRate(float rate);
};

class CKaNodeRibEmitter final : public EmitterNode<CKaRibbonNest> {
public:
    CKaNodeRibEmitter() : EmitterNode(kRibbonNode) {}
};
