/*
 * Keeps the tree of nodes and derives each node's world matrix and colour. Setters only store
 * values and mark the local matrix as stale; the next update rebuilds it, combines it with what
 * the parent offers, and then goes on to the sons, which read the result. A parent owns its sons
 * through references, while a son's pointers to its parent and scene are borrowed and have to be
 * cleared when it is detached. Changes to the tree go through checks first, then tell the scene.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/fx/emitter_node.h"
#include "engine/fx/text_node.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/light_node.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/scene.h"
#include "engine/scene/simple_mesh_node.h"
#include "runtime/base/bits.h"

CKaNodeBase::~CKaNodeBase() {
    for (const Ref<CKaNodeBase>& son : m_sons) son->m_parent = nullptr;  // others may keep it alive
}

CKaResMng* CKaNodeBase::GetResources() const { return m_scene ? m_scene->GetResources() : nullptr; }

int CKaNodeBase::Update(int flags, CKaSortNodes* lists, float dt) {
    UpdateSelf(dt);
    return UpdateSon(flags, lists, dt);
}

int CKaNodeBase::UpdateSon(int flags, CKaSortNodes* lists, float dt) {
    for (const Ref<CKaNodeBase>& son : m_sons) son->Update(flags, lists, dt);
    return 0;
}

void CKaNodeBase::UpdateWorld() {
    if (std::exchange(m_localDirty, false)) {
        KEMatrixCombineSRT(&m_local, &m_scale, &m_rotation, &m_translation);
        // The comparison is exact, so skipping the product for an identity gives the same matrix
        // as computing it.
        m_localIsIdentity = std::equal(std::begin(m_local.m), std::end(m_local.m), std::begin(cIdenMtx.m));
    }

    // Many nodes hang from one that does not move them, such as the root, which a product would only copy.
    const skematrix* parent = m_parent ? m_parent->GetNodeMatrix(m_parentIndex) : nullptr;
    // The flag describes only the parent's own world matrix. A parent may offer another one, as a
    // mesh node does for its inner nodes, so the address is compared before the flag is believed.
    const bool parentIsIdentity = !parent || (parent == &m_parent->m_world && m_parent->m_worldIsIdentity);
    if (parentIsIdentity) {
        m_world = m_local;
    } else {
        KEMatrixMultiplyAffine(&m_world, &m_local, parent);
    }
    // Two matrices that cancel each other out leave this false, which costs the sons a product but
    // no accuracy.
    m_worldIsIdentity = parentIsIdentity && m_localIsIdentity;
    // Colours multiply component by component down the tree: a diffuse of 0.5 under a world colour
    // of 0.5 gives 0.25.
    KEVec4Modulate(&m_worldColor, m_parent ? &m_parent->m_worldColor : &cScaleE, &m_diffuse);
}

// --- Transform and colour

void CKaNodeBase::NoteTransformChange() {
    m_localDirty = true;
    if (m_scene) m_scene->NoteTransformChange();
}

void CKaNodeBase::SetTrans(const CKEVec3& translation) {
    m_translation = translation;
    NoteTransformChange();
}

void CKaNodeBase::SetScale(const CKEVec3& scale) {
    m_scale = scale;
    NoteTransformChange();
}

void CKaNodeBase::SetRotateQuaternion(const CKEQuaternion& rotation) {
    m_rotation = rotation;
    NoteTransformChange();
}

void CKaNodeBase::SetMatrix(const CKEMatrix& local) {
    KEFSplitMatrix(&local, &m_scale, &m_rotation, &m_translation);
    NoteTransformChange();
}

void CKaNodeBase::SetDiffuse(const CKEVec4& color) {
    // The local matrix stays valid, as colour has no part in it; the world colour is recomputed by
    // every update anyway.
    m_diffuse = color;
    if (m_scene) m_scene->NoteTransformChange();
}

// --- Drawing

void CKaNodeBase::SetHint(unsigned mask, unsigned value, bool recursive) {
    m_hint = ReplaceBits(m_hint, mask, value);
    if (!recursive) return;
    for (const Ref<CKaNodeBase>& son : m_sons) son->SetHint(mask, value, true);
}

void CKaNodeBase::NoteLayerChange() {
    if (m_scene) m_scene->NoteLayerChange();
}

void CKaNodeBase::SetTransKind(_eTransKinds layer) {
    m_layer = layer;
    NoteLayerChange();
}

void CKaNodeBase::SetPriority(int priority) {
    m_priority = static_cast<int16_t>(priority);
    NoteLayerChange();
}

void CKaNodeBase::SetLayerFlag(int mask, int value) {
    if (m_parent) return;
    m_layerFlags = ReplaceBits(m_layerFlags, mask, value);
    NoteLayerChange();
}

// --- The tree

void CKaNodeBase::SetScene(CKaScene* scene) {
    // The leaving hook runs while m_scene still names the old scene, and the joining hook once it
    // names the new one, so either can use GetScene. A node goes through both before its sons do.
    if (m_scene) OnLeaveScene(*m_scene);
    m_scene = scene;
    if (m_scene) OnJoinScene(*m_scene);
    for (const Ref<CKaNodeBase>& son : m_sons) son->SetScene(scene);
}

bool CKaNodeBase::Contains(const CKaNodeBase* node) const {
    while (node && node != this) node = node->m_parent;
    // A node counts as containing itself, and null is contained by none.
    return node != nullptr;
}

void CKaNodeBase::CollectCameraNames(std::vector<std::string>& names) const {
    if (m_kind == kCameraNode) names.push_back(m_name);
    for (const Ref<CKaNodeBase>& son : m_sons) son->CollectCameraNames(names);
}

/// True if every camera of the subtree would have a name of its own in that scene.
bool CKaNodeBase::CanJoin(const CKaScene* scene) const {
    // Within the same scene the subtree's cameras would be found there and clash with themselves.
    if (!scene || scene == m_scene) return true;
    std::vector<std::string> names;
    CollectCameraNames(names);
    return std::none_of(names.begin(), names.end(), [&](const std::string& name) {
        // The count catches two cameras of the subtree that share a name, which the scene cannot
        // know of yet.
        return scene->FindCamera(name.c_str()) || std::count(names.begin(), names.end(), name) > 1;
    });
}

int CKaNodeBase::AppendSonNode(Ref<CKaNodeBase> son, int index) {
    // The last test also refuses a node as its own son. Without it the tree could close into a
    // ring, and walks along it would not end.
    if (!son || son->m_parent || son->m_scene || son->Contains(this)) return kBadSon;
    if (!son->CanJoin(m_scene)) return kCameraNameTaken;

    // The parent is set before the scene, so that the joining hooks already see where the node
    // hangs.
    son->m_parent = this;
    son->m_parentIndex = index;
    if (m_scene) {
        son->SetScene(m_scene);
        son->m_hint = m_scene->GetRenderHint();
        m_scene->NoteStructureChange();
    }
    m_sons.push_back(std::move(son));
    return 0;
}

int CKaNodeBase::RemoveSonNode(CKaNodeBase* son) {
    const auto place =
        std::find_if(m_sons.begin(), m_sons.end(), [son](const auto& each) { return each.Get() == son; });
    if (place == m_sons.end()) return 0;

    son->m_parent = nullptr;
    son->m_parentIndex = 0;
    // This has to precede the erase, which may drop the last reference and destroy the son.
    if (m_scene) m_scene->Expel(*son);
    m_sons.erase(place);
    return 0;
}

int CKaNodeBase::ReplaceDad(CKaNodeBase* newParent, int index) {
    if (!newParent && m_scene) newParent = m_scene->GetRootNode();
    if (!m_parent || !newParent) return kNoParent;
    if (Contains(newParent)) return kWouldBeCycle;
    if (!CanJoin(newParent->m_scene)) return kCameraClash;

    skematrix toParent;
    if (!KEMatrixInverse(&toParent, &newParent->m_world, nullptr)) return kSingularParent;
    // World times the inverse of the new parent's world is the local matrix that leads back to the
    // same place. Without rotation or scale, a node at x = 10 moved under a parent at x = 4 gets a
    // local x of 6.
    SetMatrix(m_world * toParent);

    // The old parent may hold the only other reference, so without this one the node would die
    // between removal and appending.
    auto self = Ref<CKaNodeBase>::Share(this);
    m_parent->RemoveSonNode(this);
    return newParent->AppendSonNode(std::move(self), index);
}

template <class Node>
Node* CKaNodeBase::Create(const char* name, int index) {
    Ref<Node> son = MakeRef<Node>();
    Node* created = son.Get();
    // The name must be in place before appending, which compares camera names.
    if (created && name) created->m_name = name;
    // A failed allocation arrives as a null son and is refused like any other bad one. A refused
    // node is released with the reference that was moved into the call.
    return AppendSonNode(std::move(son), index) == 0 ? created : nullptr;
}

CKaNodeBase* CKaNodeBase::CreateSon(const char* name, int index) { return Create<CKaNodeBase>(name, index); }
CKaNodeMesh* CKaNodeBase::CreateSon_Mesh(const char* name, int index) { return Create<CKaNodeMesh>(name, index); }
CKaNodeLight* CKaNodeBase::CreateSon_Light(const char* name, int index) { return Create<CKaNodeLight>(name, index); }
CKaNodeCamera* CKaNodeBase::CreateSon_Camera(const char* name, int index) { return Create<CKaNodeCamera>(name, index); }
CKaNodeLetter* CKaNodeBase::CreateSon_Letter(const char* name, int index) { return Create<CKaNodeLetter>(name, index); }

CKaNodeSimpleMesh* CKaNodeBase::CreateSon_SmpMesh(const char* name, int index) {
    return Create<CKaNodeSimpleMesh>(name, index);
}

CKaNodePtcEmitter* CKaNodeBase::CreateSon_PtcEmitter(const char* name, int index) {
    return Create<CKaNodePtcEmitter>(name, index);
}

CKaNodeRibEmitter* CKaNodeBase::CreateSon_RibEmitter(const char* name, int index) {
    return Create<CKaNodeRibEmitter>(name, index);
}
