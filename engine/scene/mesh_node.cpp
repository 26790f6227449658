#include "engine/scene/mesh_node.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/light_node.h"
#include "engine/scene/resource_manager.h"
#include "engine/scene/scene.h"
#include "engine/scene/sort_lists.h"
#include "runtime/base/log.h"

namespace {

constexpr float kTimePerUpdate = 5;
constexpr float kFadeFactor = 0.75f;
constexpr float kLeastFadeWeight = 0.02f;
constexpr float kInvisibleAlpha = 0.05f;
constexpr float kFarAway = 1e10f;
constexpr float kRadiusPerDiagonal = 0.4f;

skevec3 Min(const skevec3& a, const skevec3& b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
skevec3 Max(const skevec3& a, const skevec3& b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
skevec3 Abs(const skevec3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

/// A box along the world's axes.
struct Extent {
    skevec3 min, max;
};

/// Carries a geometry's bounds into the world and returns their extent there. An affine matrix keeps edges parallel,
/// so one corner and three edges give all the rest.
Extent PlaceBox(const MeshBounds& bounds, const skematrix& matrix, sNodeCullInfo& box) {
    const skevec3 size = bounds.min - bounds.max;
    const skevec3 x = KEMatrixRow3(matrix, 0) * size.x, y = KEMatrixRow3(matrix, 1) * size.y,
                  z = KEMatrixRow3(matrix, 2) * size.z;
    const skevec3 first = KETransformPoint(matrix, bounds.max), last = first + x + y + z;
    const skevec3 reach = Abs(KETransformDirection(matrix, CKEVec3(bounds.radius)));
    box = {{first, first + x, first + y, first + x + y, first + z, first + x + z, first + y + z, last},
           KETransformPoint(matrix, bounds.center),
           std::max({reach.x, reach.y, reach.z})};

    const skevec3 middle = (first + last) * 0.5f, half = (Abs(x) + Abs(y) + Abs(z)) * 0.5f;
    return {middle - half, middle + half};
}

void LogMissingGeometry(const CKaMesh& mesh, const CkmNode& node) {
    if (node.record.skin < 0) {
        KaLog(kLogFatal, "KE_NOD:SKIN CTRL ID=-1!");
    } else if (mesh.skins.empty()) {
        KaLog(kLogFatal, "KE_NOD:SKIN MISSING!");
    }
}

}  // namespace

void sNodeCullInfo::Set(const skevec3* min, const skevec3* max) {
    const skevec3 a = *min, b = *max;
    corners[0] = {a.x, a.y, a.z}, corners[1] = {b.x, a.y, a.z};
    corners[2] = {a.x, b.y, a.z}, corners[3] = {b.x, b.y, a.z};
    corners[4] = {a.x, a.y, b.z}, corners[5] = {b.x, a.y, b.z};
    corners[6] = {a.x, b.y, b.z}, corners[7] = {b.x, b.y, b.z};
}

CKaNodeMesh::CKaNodeMesh() : CKaNodeBase(kMeshNode) { ResetTimelines(); }

// --- The mesh

int CKaNodeMesh::BindMesh(CKaMesh* mesh) {
    m_mesh = Ref<CKaMesh>::Share(mesh);
    m_inner.assign(mesh ? mesh->nodes.size() : 0, {});
    m_skinned.Bind(mesh);
    m_materials.clear();
    ResetTimelines();
    if (CKaScene* scene = GetScene()) scene->NoteStructureChange();
    if (!mesh) return 0;

    m_materials.reserve(mesh->materials.size());
    for (const CkmMaterial& material : mesh->materials) m_materials.emplace_back(this).Copy(&material);
    if (m_materials.empty()) m_materials.emplace_back(this).Copy(nullptr);
    return mesh->GetID();
}

int CKaNodeMesh::BindMesh(const char* name, int id) {
    const CKaResMng* resources = GetResources();
    return BindMesh(resources ? resources->FindMesh(name, id) : nullptr);
}

CVaryingMatl* CKaNodeMesh::GetMaterial(int index) {
    return m_mesh && static_cast<size_t>(index) < m_mesh->materials.size() ? &m_materials[index] : nullptr;
}

const CKEMatrix* CKaNodeMesh::GetNodeMatrix(int index) const {
    return static_cast<size_t>(index) < m_inner.size() ? &m_inner[index].matrix : &GetWorldMatrix();
}

const sNodeCullInfo* CKaNodeMesh::GetCullInfo(int index) const {
    return static_cast<size_t>(index) < m_inner.size() ? &m_inner[index].box : nullptr;
}

// --- Update

int CKaNodeMesh::Update(int flags, CKaSortNodes* lists, float dt) {
    UpdateSelf(dt);

    const bool rebuild = flags & kUpdateRebuildLists;
    if (rebuild) {
        AppendLight(nullptr);
        if (CKaScene* scene = GetScene()) scene->AddLitMesh(this);
    }

    if (m_playing) AdvanceTimelines();
    if (!m_inner.empty()) {
        PoseInnerNodes();
        UpdateBoxes();
        if (m_skinned.GetCount() > 0) RefleshBoneVertex();
        if (rebuild && lists) EnterLists(*lists);
    }
    return GetSons().empty() ? 0 : UpdateSon(flags, lists, dt);
}

void CKaNodeMesh::AdvanceTimelines() {
    for (CKaTimeline& timeline : m_timelines) {
        if (timeline.sequence < 0) continue;
        timeline.time =
            m_mesh->sequences[timeline.sequence].GetNextTime(timeline.time + timeline.speed * kTimePerUpdate);
        timeline.weight *= kFadeFactor;
        if (timeline.weight < kLeastFadeWeight) timeline.weight = 0;
    }
}

void CKaNodeMesh::PoseInnerNodes() {
    m_inner[0].matrix = GetWorldMatrix();
    for (size_t index = 0; index < m_inner.size(); ++index) {
        const CkmNode& node = m_mesh->nodes[index];
        InnerNode& inner = m_inner[index];
        if (node.HasTracks()) {
            const CKaTimeline& timeline = m_timelines[node.record.timeline];
            node.Animate(timeline.time, timeline.weight, &inner.pose);
            inner.visible = index == 0 || node.GetVisible(timeline.time, timeline.weight, &inner.pose);
        }
        if (index == 0) continue;  // the root's transform is this node's

        // A billboard's own transform needs the camera, and so waits until it is drawn.
        const skematrix& parent = m_inner[std::max(node.record.parent, 0)].matrix;
        const bool followsParent = node.BillboardKind() || !node.HasTransform();
        inner.matrix = followsParent ? parent : node.Compose(inner.pose, nullptr, nullptr) * parent;
    }
}

void CKaNodeMesh::UpdateBoxes() {
    Extent whole = {CKEVec3(kFarAway), CKEVec3(-kFarAway)};
    for (const int index : m_mesh->drawingList.nodes) {
        if (index < 0) continue;
        const CkmNode& node = m_mesh->nodes[index];
        const int geometry = m_mesh->GeometryOf(node);
        if (geometry < 0) {
            LogMissingGeometry(*m_mesh, node);
            continue;
        }
        const Extent part = PlaceBox(m_mesh->geometries[geometry].bounds, m_inner[index].matrix, m_inner[index].box);
        whole = {Min(whole.min, part.min), Max(whole.max, part.max)};
    }

    sNodeCullInfo& box = m_inner[0].box;
    box.Set(&whole.min, &whole.max);
    box.center = (whole.min + whole.max) * 0.5f;
    box.radius = kRadiusPerDiagonal * KELength(whole.max - whole.min);
}

void CKaNodeMesh::RefleshBoneVertex() {
    if (m_mesh) m_skinned.Deform(*m_mesh, [this](int node) -> const skematrix& { return m_inner[node].matrix; });
}

void CKaNodeMesh::EnterLists(CKaSortNodes& lists) {
    const float alpha = GetWorldColor().w;
    int kinds = 0;
    if (alpha > kOpaqueAlpha) {
        for (size_t index = 0; index < m_mesh->materials.size(); ++index)
            kinds |= m_materials[index].GetTranslateFlag();
    } else if (alpha > kInvisibleAlpha) {
        kinds = kTranslucent;
    }
    if (kinds & kOpaque) lists.AddNode(this, false);
    if (kinds & kTranslucent) lists.AddNode(this, true);
}

// --- Animation

void CKaNodeMesh::ResetTimelines() {
    m_timelines = {};
    m_timelines[0].speed = 1;
    m_playing = 0;
}

const s_ckm_sequ* CKaNodeMesh::SequenceOf(int slot) const {
    const int sequence = m_timelines[slot].sequence;
    return sequence >= 0 ? &m_mesh->sequences[sequence] : nullptr;
}

int CKaNodeMesh::SetAnimateID(int slot, int sequence, int flags) {
    CKaTimeline& timeline = m_timelines[slot];
    if (!m_mesh || static_cast<size_t>(sequence) >= m_mesh->sequences.size()) {
        timeline.sequence = -1;
        m_playing &= ~(1u << slot);
        return kNoSequence;
    }
    if (sequence == timeline.sequence && !(flags & kAnimateRestart)) return kAlreadyPlaying;

    timeline.weight = timeline.sequence < 0 || flags & kAnimateCut ? 0 : 1;
    timeline.sequence = sequence;
    timeline.time = m_mesh->sequences[sequence].start;
    m_playing |= 1u << slot;
    return 0;
}

int CKaNodeMesh::SetAnimateTime(int slot, float fraction) {
    const s_ckm_sequ* sequence = SequenceOf(slot);
    if (!sequence) return kNoSequence;
    m_timelines[slot].time = sequence->GetTimeAbs(fraction);
    return 0;
}

int CKaNodeMesh::SetAnimateSpeed(int slot, float speed) {
    if (!SequenceOf(slot)) return kNoSequence;
    m_timelines[slot].speed = speed;
    return 0;
}

float CKaNodeMesh::GetAnimateTime(int slot) const {
    const s_ckm_sequ* sequence = SequenceOf(slot);
    return sequence ? sequence->GetTimePct(m_timelines[slot].time) : 0;
}

float CKaNodeMesh::GetAnimateDuration(int slot) const {
    const s_ckm_sequ* sequence = SequenceOf(slot);
    return sequence ? sequence->GetDuration() : 0;
}

// --- Lights

int CKaNodeMesh::AppendLight(CKaNodeLight* light) {
    if (!light) {
        if (m_lights[0].light) m_lights = {};
        return 0;
    }
    const auto holdsIt = [light](const s_nm_light& slot) { return slot.light == light; };
    if (std::any_of(m_lights.begin(), m_lights.end(), holdsIt)) return 0;

    // An empty slot has influence 0, so a light that has none finds no place.
    const float influence = light->GetInfluence(this);
    const auto isWeaker = [influence](const s_nm_light& slot) { return slot.influence < influence; };
    const auto place = std::find_if(m_lights.begin(), m_lights.end(), isWeaker);
    if (place == m_lights.end()) return 0;

    std::move_backward(place, m_lights.end() - 1, m_lights.end());
    *place = {influence, light};
    return 0;
}

void CKaNodeMesh::DropForeignLights() {
    const auto isForeign = [this](const s_nm_light& slot) {
        return slot.light && slot.light->GetScene() != GetScene();
    };
    std::fill(std::remove_if(m_lights.begin(), m_lights.end(), isForeign), m_lights.end(), s_nm_light{});
}
