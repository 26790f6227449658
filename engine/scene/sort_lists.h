#pragma once

#include <vector>

#include "runtime/base/ref_counter.h"

class CKaNodeCamera;
class CKaNodeLight;
class CKaNodeMesh;
class CKaRenderPass;
class CKaScene;

struct sSortNode {
    sSortNode(CKaNodeMesh* meshNode, unsigned place) : arrival(place), node(meshNode) {}

    float key = 0;      // depth in front of the camera
    unsigned arrival;   // settles ties, which would otherwise flicker from frame to frame
    CKaNodeMesh* node;  // borrowed; the scene takes a node off the lists when it leaves
};

/// The mesh nodes that a pass draws. The lists are kept from frame to frame until something in the scene changes.
class CKaSortNodes {
public:
    enum eChange { kUnchanged = 0, kTransformsChanged = 1, kStructureChanged = 2 };

    explicit CKaSortNodes(const CKaRenderPass* owner);
    ~CKaSortNodes();
    CKaSortNodes(const CKaSortNodes&) = delete;
    CKaSortNodes& operator=(const CKaSortNodes&) = delete;

    /// Empties the lists if the scene has changed since `TakeSnapshot`, or if another scene filled them last. Returns
    /// an eChange.
    int Update(CKaScene* scene);
    /// Empties the lists and makes the next `Update` report a change.
    void Clear();
    /// Notes the state of the scene from which the lists are built.
    void TakeSnapshot(const CKaScene& scene);

    void AddNode(CKaNodeMesh* node, bool blended) {
        std::vector<sSortNode>& list = blended ? m_blended : m_opaque;
        list.emplace_back(node, list.size());
    }
    /// Takes off the nodes that do not belong to that scene.
    void DropForeignNodes(const CKaScene* scene);

    /// Measures the blended nodes' depths from a camera, or (null) from that of the pass.
    void SetCameraPlane(const CKaNodeCamera* camera);
    /// Orders the blended list far to near.
    void Sort();
    /// Offers a light to every node. Returns 0.
    int BindLight(CKaNodeLight* light);

    const std::vector<sSortNode>& GetOpaque() const { return m_opaque; }
    const std::vector<sSortNode>& GetBlended() const { return m_blended; }

private:
    const CKaRenderPass* m_owner;
    Ref<CKaScene> m_source;  // which fills the lists, and tells them of the nodes that leave it
    unsigned m_structureSeen = 0, m_transformsSeen = 0;
    std::vector<sSortNode> m_opaque, m_blended;
};
