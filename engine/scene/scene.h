#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/fx/emitter_manager.h"
#include "engine/scene/node.h"
#include "engine/scene/param_map.h"

class CKaEnvi;
class CKaRenderPass;

/// One world: a tree of nodes, layered nodes outside that tree, emitters and parameters.
class CKaScene final : public CRefCounter {
public:
    explicit CKaScene(CKaEnvi* envi);

    /// Advances everything by `dt` seconds and fills the pass's sort lists with this scene's nodes, if they have
    /// changed. A pass without a camera has only the layers ordered. Returns 0.
    int Update(int, CKaRenderPass* pass, float dt);

    CKaNodeBase* GetRootNode() const { return m_root.Get(); }
    CKaParamMap& GetParams() { return m_params; }
    CKaEmitMng& GetEmitManager() { return m_emitters; }
    CKaResMng* GetResources() const;

    /// Null if the scene has no such camera.
    CKaNodeCamera* FindCamera(const char* name) const;
    /// Finds nothing.
    CKaNodeBase* FindNodeByName(const wchar_t*, CKaNodeBase*) const { return nullptr; }

    /// The eEffectDefines that nodes take as they are appended.
    void SetRenderHint(unsigned hint) { m_renderHint = hint; }
    unsigned GetRenderHint() const { return m_renderHint; }

    // --- Layered nodes

    /// Makes a node of the eNodeKind mesh, simple mesh or letter, in layer 1 with depth test and writes; null for any
    /// other kind. The scene owns it.
    CKaNodeBase* CreateLayeredMesh(const char* name, int kind);
    /// Takes a layered node out of the scene and hands the scene's reference to the caller. Returns 0.
    int RemoveLayeredMesh(CKaNodeBase* node);
    /// By name, or (null) by its place in the list; null if there is none.
    CKaNodeBase* GetLayeredMesh(const char* name, int index) const;
    /// In drawing order, and with a bit for each layer in use, as of the last update.
    const std::vector<Ref<CKaNodeBase>>& GetLayeredMeshes() const { return m_layered; }
    unsigned GetLayerBits() const { return m_layerBits; }

    // --- For nodes and passes

    /// Sort lists are rebuilt when either counter has moved.
    void NoteStructureChange() { ++m_structureCounter; }
    void NoteTransformChange() { ++m_transformCounter; }
    void NoteLayerChange() { m_layersChanged = true; }
    unsigned GetStructureCounter() const { return m_structureCounter; }
    unsigned GetTransformCounter() const { return m_transformCounter; }

    void AddCamera(CKaNodeCamera* camera);
    void RemoveCamera(const CKaNodeCamera* camera);
    /// Nodes report these as they update.
    void AddLight(CKaNodeLight* light) { m_lights.push_back(light); }
    void AddLitMesh(CKaNodeMesh* mesh) { m_litMeshes.push_back(mesh); }

    /// Lists that show this scene are told when nodes leave it.
    void AttachLists(CKaSortNodes* lists) { m_lists.push_back(lists); }
    void DetachLists(const CKaSortNodes* lists);
    /// Takes a subtree out of the scene and drops every pointer into it, after which it may die.
    void Expel(CKaNodeBase& subtree);

private:
    ~CKaScene() override;

    void OrderLayers();
    void OfferLights();

    CKaEnvi* m_envi;
    CKaParamMap m_params;
    CKaEmitMng m_emitters;
    Ref<CKaNodeBase> m_root;
    std::vector<Ref<CKaNodeBase>> m_layered;

    // All borrowed.
    std::map<std::string, CKaNodeCamera*, std::less<>> m_cameras;
    std::vector<CKaNodeLight*> m_lights;
    std::vector<CKaNodeMesh*> m_litMeshes;
    std::vector<CKaSortNodes*> m_lists;

    unsigned m_renderHint = 0;
    unsigned m_layerBits = 0;
    unsigned m_structureCounter = 0, m_transformCounter = 0;
    bool m_layersChanged = false;
};
