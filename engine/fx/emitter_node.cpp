/*
 * Ties a nest's place in the emitter manager's lists to its node's stay in a scene. Binding looks
 * up parameters by name, makes a nest and lists it; joining or leaving a scene adds or removes
 * that same nest. The manager stores a bare pointer, so the nest is taken off the list before the
 * node gives up its reference.
 */
#include "engine/fx/emitter_node.h"

#include "engine/scene/scene.h"

namespace {

/// The manager's operations for each kind of nest.
template <class Nest>
struct Managed;

template <>
struct Managed<CKaPtcNest> {
    static constexpr auto kFind = &CKaEmitMng::FindParticleParam;
    static constexpr auto kAdd = &CKaEmitMng::AddPtcNest, kRemove = &CKaEmitMng::RemovePtcNest;
};

template <>
struct Managed<CKaRibbonNest> {
    static constexpr auto kFind = &CKaEmitMng::FindRibbonParam;
    static constexpr auto kAdd = &CKaEmitMng::AddRibNest, kRemove = &CKaEmitMng::RemoveRibNest;
};

}  // namespace

template <class Nest>
int EmitterNode<Nest>::BindEmitter(const char* name) {
    // The old nest goes first, so a failed bind leaves the node with none.
    DropNest();
    CKaScene* scene = GetScene();
    auto* parameters = scene ? (scene->GetEmitManager().*Managed<Nest>::kFind)(name) : nullptr;
    if (!parameters) return kNoSuchEmitter;

    m_nest = MakeRef<Nest>();
    if (!m_nest) return kOutOfMemory;
    m_nest->AttachParam(parameters);
    m_nest->SetOwner(this);
    // The node is in the scene already, so the nest is listed here by hand.
    OnJoinScene(*scene);
    return 0;
}

template <class Nest>
void EmitterNode<Nest>::DropNest() {
    if (!m_nest) return;
    // The qualified call skips virtual dispatch, as this also runs from the destructor.
    if (CKaScene* scene = GetScene()) EmitterNode::OnLeaveScene(*scene);
    m_nest->SetOwner(nullptr);  // others may keep it alive
    m_nest = nullptr;
}

template <class Nest>
void EmitterNode<Nest>::OnJoinScene(CKaScene& scene) {
    if (m_nest) (scene.GetEmitManager().*Managed<Nest>::kAdd)(m_nest.Get());
}

template <class Nest>
void EmitterNode<Nest>::OnLeaveScene(CKaScene& scene) {
    if (m_nest) (scene.GetEmitManager().*Managed<Nest>::kRemove)(m_nest.Get());
}

template class EmitterNode<CKaPtcNest>;
template class EmitterNode<CKaRibbonNest>;

int CKaNodePtcEmitter::SetEmitRate(float rate) {
    if (!GetNest()) return -1;
    GetNest()->SetEmitRate(rate);
    return 0;
}
