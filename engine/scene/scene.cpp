/*
 * Keeps a world of nodes up to date and feeds the sort lists of the pass that draws it. Each
 * Update orders the layers if needed, lets the nodes advance and report their lights and lit
 * meshes, offers those lights to the meshes, and sorts the lists if they were rebuilt. Lights,
 * meshes, cameras and lists are held as bare pointers, so a subtree must go through Expel before
 * it may die.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <utility>

#include "engine/fx/text_node.h"
#include "engine/render/render_pass.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/light_node.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/simple_mesh_node.h"
#include "runtime/base/containers.h"
#include "runtime/env/environment.h"

namespace {

bool _layer_order(const Ref<CKaNodeBase>& a, const Ref<CKaNodeBase>& b) {
    // The layer decides first and the priority only within it: (1, 9) comes before (2, 0).
    return std::pair(a->GetTransKind(), a->GetPriority()) < std::pair(b->GetTransKind(), b->GetPriority());
}

bool HoldsLight(const CKaNodeBase& node) {
    if (node.GetKind() == kLightNode) return true;
    const auto& sons = node.GetSons();
    return std::any_of(sons.begin(), sons.end(), [](const Ref<CKaNodeBase>& son) { return HoldsLight(*son); });
}

/// Reaches every mesh node below, whether or not it is lit by the scene: any may have been given a light by hand.
void DropForeignLights(CKaNodeBase& node) {
    if (node.GetKind() == kMeshNode) static_cast<CKaNodeMesh&>(node).DropForeignLights();
    for (const Ref<CKaNodeBase>& son : node.GetSons()) DropForeignLights(*son);
}

Ref<CKaNodeBase> MakeLayeredNode(int kind) {
    switch (kind) {
        case kMeshNode: return MakeRef<CKaNodeMesh>();
        case kSimpleMeshNode: return MakeRef<CKaNodeSimpleMesh>();
        case kLetterNode: return MakeRef<CKaNodeLetter>();
        default: return nullptr;
    }
}

}  // namespace

CKaScene::CKaScene(CKaEnvi* envi) : m_envi(envi), m_emitters(envi), m_root(Ref<CKaNodeBase>::Adopt(new CKaNodeBase)) {
    m_root->m_name = "root";
    m_root->SetScene(this);
}

CKaScene::~CKaScene() {
    // Others may keep any of the nodes alive.
    m_root->SetScene(nullptr);
    for (const Ref<CKaNodeBase>& node : m_layered) node->SetScene(nullptr);
}

CKaResMng* CKaScene::GetResources() const { return m_envi->GetResManager(); }

int CKaScene::Update(int, CKaRenderPass* pass, float dt) {
    // Done before the pass is checked, so that the layers get ordered even when there is no
    // camera.
    if (std::exchange(m_layersChanged, false)) OrderLayers();
    if (!pass || !pass->GetCamera()) return 0;

    CKaSortNodes& lists = pass->GetSortLists();
    const bool rebuild = lists.Update(this) != CKaSortNodes::kUnchanged;
    // Lights are collected afresh in each update, but lit meshes only on a rebuild. In between,
    // the meshes of the last rebuild are used again.
    m_lights.clear();
    if (rebuild) {
        m_litMeshes.clear();
        // Taken before the animators run, so that their changes count. Otherwise a node that they fade would spend
        // every other frame in the list for its previous alpha, and might not be drawn at all.
        lists.TakeSnapshot(*this);
    }

    for (const Ref<CKaNodeBase>& node : m_layered) node->Update(0, &lists, dt);
    m_root->Update(rebuild ? kUpdateRebuildLists : 0, &lists, dt);
    // Must follow both rounds of updates, since it is during them that nodes report their lights.
    OfferLights();

    if (rebuild) {
        lists.SetCameraPlane(nullptr);
        lists.Sort();
    }
    return m_emitters.Update(dt);
}

/// This reaches every node of the sort lists too, since each is among the lit meshes.
void CKaScene::OfferLights() {
    // The light reported last is offered first: after A and B, each mesh gets B and then A.
    for (auto light = m_lights.rbegin(); light != m_lights.rend(); ++light) {
        for (CKaNodeMesh* mesh : m_litMeshes) mesh->AppendLight(*light);
    }
}

void CKaScene::Expel(CKaNodeBase& subtree) {
    // This has to come first, because everything below recognises the nodes that left by their
    // scene no longer being this one. The nodes must still be alive here, as the tests read them.
    subtree.SetScene(nullptr);
    NoteStructureChange();

    const auto hasLeft = [this](const CKaNodeBase* node) { return node->GetScene() != this; };
    EraseIf(m_lights, hasLeft);
    EraseIf(m_litMeshes, hasLeft);
    // Meshes that stay may hold a light from the subtree. Walking all of them is needed only if it
    // contained one.
    if (HoldsLight(subtree)) {
        DropForeignLights(*m_root);
        for (const Ref<CKaNodeBase>& node : m_layered) DropForeignLights(*node);
    }
    for (CKaSortNodes* lists : m_lists) lists->DropForeignNodes(this);
}

void CKaScene::DetachLists(const CKaSortNodes* lists) {
    EraseIf(m_lists, [lists](const CKaSortNodes* each) { return each == lists; });
}

// --- Cameras

void CKaScene::AddCamera(CKaNodeCamera* camera) { m_cameras[camera->GetName()] = camera; }

void CKaScene::RemoveCamera(const CKaNodeCamera* camera) { m_cameras.erase(camera->GetName()); }

CKaNodeCamera* CKaScene::FindCamera(const char* name) const {
    const auto entry = m_cameras.find(name ? name : "");
    return entry != m_cameras.end() ? entry->second : nullptr;
}

// --- Layered nodes

CKaNodeBase* CKaScene::CreateLayeredMesh(const char* name, int kind) {
    // The node is appended at the end and sorted into place by the next Update, so its index may
    // change then.
    NoteLayerChange();
    Ref<CKaNodeBase> node = MakeLayeredNode(kind);
    if (!node) return nullptr;

    if (name) node->m_name = name;
    node->SetScene(this);
    node->SetTransKind(kLayerBeforeOpaque);
    node->SetLayerFlag(kLayerAllFlags, kLayerDepthTest);
    return m_layered.emplace_back(std::move(node)).Get();
}

int CKaScene::RemoveLayeredMesh(CKaNodeBase* node) {
    NoteLayerChange();
    const auto isIt = [node](const Ref<CKaNodeBase>& each) { return each.Get() == node; };
    const auto place = std::find_if(m_layered.begin(), m_layered.end(), isIt);
    // Nodes are compared by address only, so an unknown pointer is never followed.
    if (place == m_layered.end()) return 0;

    // Detach empties the entry without giving up its reference, so erasing the entry does not
    // destroy the node before Expel uses it.
    CKaNodeBase* nowTheCallers = place->Detach();
    m_layered.erase(place);
    Expel(*nowTheCallers);
    return 0;
}

CKaNodeBase* CKaScene::GetLayeredMesh(const char* name, int index) const {
    // A negative index becomes a huge one in the cast and gives null. With a name, the first match
    // in list order wins.
    if (!name) return static_cast<size_t>(index) < m_layered.size() ? m_layered[index].Get() : nullptr;
    for (const Ref<CKaNodeBase>& node : m_layered) {
        if (node->GetName() == name) return node.Get();
    }
    return nullptr;
}

void CKaScene::OrderLayers() {
    // The stable sort keeps nodes of equal layer and priority in their previous order, so their
    // drawing order does not change from one sort to the next.
    std::stable_sort(m_layered.begin(), m_layered.end(), _layer_order);
    m_layerBits = 0;
    for (const Ref<CKaNodeBase>& node : m_layered) {
        const int layer = node->GetTransKind();
        // Layers outside the range get no bit, which also keeps them from being used as a shift
        // count.
        if (layer >= kLayerFirst && layer <= kLayerLast) m_layerBits |= 1u << layer;
    }
}
