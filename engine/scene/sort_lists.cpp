/*
 * Keeps the opaque and blended mesh nodes of a pass between frames and empties both lists when the
 * source scene changes. A frame starts with Update; when it reports a change, the caller has to
 * refill the lists through AddNode and record the counters with TakeSnapshot. SetCameraPlane must
 * run before Sort, which orders by the depths it writes.
 */
#include "engine/scene/sort_lists.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_pass.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/scene.h"
#include "runtime/base/containers.h"

CKaSortNodes::CKaSortNodes(const CKaRenderPass* owner) : m_owner(owner) {}

CKaSortNodes::~CKaSortNodes() {
    if (m_source) m_source->DetachLists(this);
}

int CKaSortNodes::Update(CKaScene* scene) {
    if (scene != m_source.Get()) {
        if (m_source) m_source->DetachLists(this);
        m_source = Ref<CKaScene>::Share(scene);
        scene->AttachLists(this);
        // The counters of two scenes cannot be compared, so a switch of scene counts as a
        // structure change outright.
        Clear();
        return kStructureChanged;
    }
    // Structure is tested first, so that the larger change is reported when both counters have
    // moved.
    const int change = scene->GetStructureCounter() != m_structureSeen    ? kStructureChanged
                       : scene->GetTransformCounter() != m_transformsSeen ? kTransformsChanged
                                                                          : kUnchanged;
    if (change != kUnchanged) Clear();
    return change;
}

void CKaSortNodes::Clear() {
    m_opaque.clear();
    m_blended.clear();
    m_structureSeen = 0;
}

void CKaSortNodes::TakeSnapshot(const CKaScene& scene) {
    m_structureSeen = scene.GetStructureCounter();
    m_transformsSeen = scene.GetTransformCounter();
}

void CKaSortNodes::DropForeignNodes(const CKaScene* scene) {
    const auto isForeign = [scene](const sSortNode& entry) { return entry.node->GetScene() != scene; };
    EraseIf(m_opaque, isForeign);
    EraseIf(m_blended, isForeign);
}

void CKaSortNodes::SetCameraPlane(const CKaNodeCamera* camera) {
    if (!camera) camera = m_owner->GetCamera();
    if (!camera) return;

    const CKEMatrix& view = *camera->GetViewMatrix();
    for (sSortNode& entry : m_blended) {
        // The camera looks along its negative z, so a node at view z -5 gets depth 5.
        const float depth = -KETransformPoint(view, entry.node->GetWorldPos()).z;
        entry.key = std::isnan(depth) ? 0 : depth;  // a key that compares with nothing would derail the sort
    }
}

void CKaSortNodes::Sort() {
    std::sort(m_blended.begin(), m_blended.end(), [](const sSortNode& a, const sSortNode& b) {
        // Keys 5, 2, 5 with arrivals 0, 1, 2 come out as arrivals 0, 2, 1.
        return a.key != b.key ? a.key > b.key : a.arrival < b.arrival;
    });
}

int CKaSortNodes::BindLight(CKaNodeLight* light) {
    for (const sSortNode& entry : m_blended) entry.node->AppendLight(light);
    for (const sSortNode& entry : m_opaque) entry.node->AppendLight(light);
    return 0;
}
