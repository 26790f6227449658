/*
 * Places a mesh in the scene: it animates the mesh's inner nodes, computes their world matrices,
 * answers culling questions about them and keeps the strongest lights that reach it. BindMesh sets
 * up the state for a mesh, and from then on each update advances the timelines, poses the inner
 * nodes, deforms the skin and, when the lists are rebuilt, enters the node for drawing. Culling
 * reads the matrices of the last update, and m_posed guards it until there has been one. Timelines
 * refer to sequences of the bound mesh by index, so binding another resets them.
 */
#include "engine/scene/mesh_node.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

/// Element i of corner 0, the bounds' maximum, in world space. Both ways of placing it use this one sum, so that they
/// round alike.
float FirstCorner(const skevec3& max, const skematrix& matrix, int i) {
    return max.x * matrix.m[i] + max.y * matrix.m[4 + i] + max.z * matrix.m[8 + i] + matrix.m[12 + i];
}

/// An affine matrix keeps edges parallel, so one corner and three edges give all the rest. The sums run over whole
/// rows, which the compiler turns into SIMD code.
void PlaceCorners(const MeshBounds& bounds, const skematrix& matrix, skevec3 (&corners)[kSolidCorners]) {
    // The size is negative, as the edges run from the maximum to the minimum. In a corner's
    // number, bit 0 moves it to the minimum in x, bit 1 in y and bit 2 in z, so corner 5 has the
    // least x and z and the greatest y.
    const skevec3 max = bounds.max, size = bounds.min - max;
    float rows[kSolidCorners][4];
    for (int i = 0; i < 4; ++i) {
        const float x = matrix.m[i], y = matrix.m[4 + i], z = matrix.m[8 + i];
        rows[0][i] = FirstCorner(max, matrix, i);
        rows[1][i] = rows[0][i] + size.x * x;
        rows[2][i] = rows[0][i] + size.y * y;
        rows[3][i] = rows[1][i] + size.y * y;
#pragma GCC unroll 4
        for (int k = 0; k < 4; ++k) rows[4 + k][i] = rows[k][i] + size.z * z;
    }
#pragma GCC unroll 8
    // Each row has four floats, and the copy takes the first three, leaving out w.
    for (int k = 0; k < kSolidCorners; ++k) std::memcpy(&corners[k], rows[k], sizeof(skevec3));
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
    for (int k = 0; k < kSolidCorners; ++k) {
        // A set bit picks the maximum here, so corner 0 is the minimum, the reverse of the order
        // in PlaceCorners.
        corners[k] = {(k & 1 ? max : min)->x, (k & 2 ? max : min)->y, (k & 4 ? max : min)->z};
    }
}

CKaNodeMesh::CKaNodeMesh() : CKaNodeBase(kMeshNode) { ResetTimelines(); }

// --- The mesh

int CKaNodeMesh::BindMesh(CKaMesh* mesh) {
    m_mesh = Ref<CKaMesh>::Share(mesh);
    m_inner.assign(mesh ? mesh->nodes.size() : 0, {});
    LinkInnerNodes();
    // The inner matrices hold nothing computed until the next update, so culling must not read
    // them before that.
    m_posed = false;
    // Found out once here, so that an update walks the drawing list for a report only if there is
    // something to tell.
    m_missingGeometry =
        mesh && std::any_of(mesh->drawingList.nodes.begin(), mesh->drawingList.nodes.end(),
                            [mesh](int index) { return index >= 0 && mesh->GeometryOf(mesh->nodes[index]) < 0; });
    m_skinned.Bind(mesh);
    m_materials.clear();
    ResetTimelines();
    if (CKaScene* scene = GetScene()) scene->NoteStructureChange();
    if (!mesh) return 0;

    m_materials.reserve(mesh->materials.size());
    for (const CkmMaterial& material : mesh->materials) m_materials.emplace_back(this).Copy(&material);
    // A mesh without materials is drawn with one default entry. GetMaterial goes by the mesh's own
    // count and so does not hand it out.
    if (m_materials.empty()) m_materials.emplace_back(this).Copy(nullptr);
    return mesh->GetID();
}

int CKaNodeMesh::BindMesh(const char* name, int id) {
    const CKaResMng* resources = GetResources();
    return BindMesh(resources ? resources->FindMesh(name, id) : nullptr);
}

CVaryingMatl* CKaNodeMesh::GetMaterial(int index) {
    // A negative index becomes a huge size_t and fails the same comparison.
    return m_mesh && static_cast<size_t>(index) < m_mesh->materials.size() ? &m_materials[index] : nullptr;
}

const CKEMatrix* CKaNodeMesh::GetNodeMatrix(int index) const {
    // An index outside the mesh gets the place of the node itself.
    return static_cast<size_t>(index) < m_inner.size() ? m_inner[index].matrix : &GetWorldMatrix();
}

std::optional<sNodeCullInfo> CKaNodeMesh::GetCullInfo(int index) const {
    if (static_cast<size_t>(index) >= m_inner.size()) return std::nullopt;
    // Once posed, the root's index stands for the whole mesh, not for the root's own geometry.
    if (m_posed && index == 0) return WholeBox();

    sNodeCullInfo box{};
    // Before the first update, or for an inner node without geometry, the box stays all zeros.
    if (!GetCorners(index, box.corners)) return box;

    const InnerNode& inner = m_inner[index];
    const MeshBounds& bounds = m_mesh->geometries[m_mesh->GeometryOf(m_mesh->nodes[index])].bounds;
    // The radius goes through the matrix as the vector (r, r, r), and the largest component of the
    // result counts: radius 3 under a uniform scale of 2 gives 6.
    const skevec3 reach = KETransformDirection(*inner.matrix, CKEVec3(bounds.radius));
    box.center = KETransformPoint(*inner.matrix, bounds.center);
    box.radius = std::max({std::fabs(reach.x), std::fabs(reach.y), std::fabs(reach.z)});
    return box;
}

bool CKaNodeMesh::GetCorners(int index, skevec3 (&corners)[kSolidCorners]) const {
    const int geometry = m_posed ? m_mesh->GeometryOf(m_mesh->nodes[index]) : -1;
    if (geometry < 0) return false;
    PlaceCorners(m_mesh->geometries[geometry].bounds, *m_inner[index].matrix, corners);
    return true;
}

bool CKaNodeMesh::IsInView(int index, const sKECULLINFO& frustum, const sKEPlaneRows& rows) const {
    if (!m_posed) return false;
    const int geometry = m_mesh->GeometryOf(m_mesh->nodes[index]);
    // Without geometry there is no box to test, so the inner node counts as visible. Before the
    // first update, by contrast, nothing does.
    if (geometry < 0) return true;

    // Corner 0 of the box, which alone decides most boxes.
    const skematrix& matrix = *m_inner[index].matrix;
    const skevec3& max = m_mesh->geometries[geometry].bounds.max;
    const skevec3 first{FirstCorner(max, matrix, 0), FirstCorner(max, matrix, 1), FirstCorner(max, matrix, 2)};
    // One corner inside all planes proves that part of the box is in view. If it is outside, the
    // box may still reach in, so all eight corners have to be tested. Both arguments have to
    // describe the same frustum.
    if (KEPlaneRowsContain(rows, first)) return true;

    skevec3 corners[kSolidCorners];
    PlaceCorners(m_mesh->geometries[geometry].bounds, matrix, corners);
    return KECullBox(&frustum, corners, nullptr) & kCullVisible;
}

sNodeCullInfo CKaNodeMesh::WholeBox() const {
    // The bounds start inside out, so that the first corner replaces both.
    skevec3 min = CKEVec3(kFarAway), max = -min;
    for (const int index : m_mesh->drawingList.nodes) {
        skevec3 corners[kSolidCorners];
        // Negative entries in the drawing list name no inner node, and those without geometry add
        // nothing to the box.
        if (index < 0 || !GetCorners(index, corners)) continue;
        for (const skevec3& corner : corners) {
            min = Min(min, corner);
            max = Max(max, corner);
        }
    }

    // The radius is taken from the box's diagonal: a diagonal of 10 gives a radius of 4, so the
    // sphere does not reach the corners.
    sNodeCullInfo box{{}, (min + max) * 0.5f, kRadiusPerDiagonal * KELength(max - min)};
    box.Set(&min, &max);
    return box;
}

// --- Update

int CKaNodeMesh::Update(int flags, CKaSortNodes* lists, float dt) {
    // The root's matrix is this node's world matrix, so it has to be current before the inner
    // nodes are posed.
    UpdateSelf(dt);

    const bool rebuild = flags & kUpdateRebuildLists;
    if (rebuild) {
        // The light slots are emptied before the node registers with the scene again, so that
        // lights from the previous rebuild do not linger.
        AppendLight(nullptr);
        if (CKaScene* scene = GetScene()) scene->AddLitMesh(this);
    }

    // A set bit implies a bound mesh with a valid sequence, which AdvanceTimelines relies on.
    if (m_playing) AdvanceTimelines();
    if (!m_inner.empty()) {
        PoseInnerNodes();
        if (m_missingGeometry) ReportMissingGeometry();
        m_posed = true;
        // Deforming reads the inner matrices, so it has to follow the posing.
        if (m_skinned.GetCount() > 0) RefleshBoneVertex();
        if (rebuild && lists) EnterLists(*lists);
    }
    return GetSons().empty() ? 0 : UpdateSon(flags, lists, dt);
}

void CKaNodeMesh::AdvanceTimelines() {
    for (CKaTimeline& timeline : m_timelines) {
        if (timeline.sequence < 0) continue;
        // Time moves by a fixed step per update, whatever dt is: at speed 2 it advances by 10.
        timeline.time =
            m_mesh->sequences[timeline.sequence].GetNextTime(timeline.time + timeline.speed * kTimePerUpdate);
        // The blend that SetAnimateID starts at 1 shrinks to 0.75, 0.5625 and so on. It drops
        // below the threshold in the fourteenth update and becomes exactly 0.
        timeline.weight *= kFadeFactor;
        if (timeline.weight < kLeastFadeWeight) timeline.weight = 0;
    }
}

void CKaNodeMesh::LinkInnerNodes() {
    if (m_inner.empty()) return;

    // The root's place is this node's. A billboard's own transform needs the camera, and so waits until it is drawn.
    m_inner[0].matrix = &GetWorldMatrix();
    // An inner node without a transform of its own shares its parent's matrix, which may itself be
    // shared from further up. This needs parents to come before their children in the mesh. A
    // negative parent means the root. The pointers lead into m_inner, so they have to be linked
    // again whenever it is refilled.
    for (size_t index = 1; index < m_inner.size(); ++index) {
        const CkmNode& node = m_mesh->nodes[index];
        InnerNode& inner = m_inner[index];
        inner.matrix =
            node.HasTransform() && !node.BillboardKind() ? &inner.own : m_inner[std::max(node.record.parent, 0)].matrix;
    }
}

void CKaNodeMesh::PoseInnerNodes() {
    const CkmNode* node = m_mesh->nodes.data();
    InnerNode* const root = m_inner.data();

    // The root always shows. Its own tracks count only if it is a billboard.
    if (node->BillboardKind()) Animate(*node, *root);

    for (InnerNode *inner = root + 1, *end = root + m_inner.size(); inner != end; ++inner) {
        ++node;
        // An inner node without tracks keeps the visibility it has.
        if (node->HasTracks()) inner->visible = Animate(*node, *inner);
        if (inner->matrix == &inner->own) {
            // The parent's matrix was finished earlier in this same pass, since parents come
            // first. Nodes that share a matrix need no work here.
            inner->own = node->Compose(inner->pose, nullptr, nullptr) * *root[std::max(node->record.parent, 0)].matrix;
        }
    }
}

/// Samples an inner node's tracks on its timeline, and tells whether it shows.
bool CKaNodeMesh::Animate(const CkmNode& node, InnerNode& inner) const {
    // Each inner node names its timeline, so parts of one mesh can play different sequences at the
    // same time.
    const CKaTimeline& timeline = m_timelines[node.record.timeline];
    node.Animate(timeline.time, timeline.weight, &inner.pose);
    return node.GetVisible(timeline.time, timeline.weight, &inner.pose);
}

void CKaNodeMesh::ReportMissingGeometry() const {
    for (const int index : m_mesh->drawingList.nodes) {
        if (index >= 0 && m_mesh->GeometryOf(m_mesh->nodes[index]) < 0)
            LogMissingGeometry(*m_mesh, m_mesh->nodes[index]);
    }
}

void CKaNodeMesh::RefleshBoneVertex() {
    // The skin takes each inner node's current world matrix, so a call before the first update
    // would find matrices that were never computed.
    if (m_mesh) m_skinned.Deform(*m_mesh, [this](int node) -> const skematrix& { return *m_inner[node].matrix; });
}

void CKaNodeMesh::EnterLists(CKaSortNodes& lists) {
    // Above kOpaqueAlpha the materials decide, and a mesh that has both kinds enters both lists.
    // Between the thresholds the whole mesh counts as translucent. At 0.05 or less it enters
    // neither and is not drawn from them.
    const float alpha = GetWorldColor().w;
    int kinds = 0;
    if (alpha > kOpaqueAlpha) {
        if (m_mesh->materials.empty()) return;  // the plain white stand-in does not count
        for (const CVaryingMatl& material : m_materials) kinds |= material.GetTranslateFlag();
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
    // One bit for each slot that has a sequence. While none is set, Update skips the timelines.
    m_playing = 0;
}

const s_ckm_sequ* CKaNodeMesh::SequenceOf(int slot) const {
    const int sequence = m_timelines[slot].sequence;
    // A stored sequence that is not negative is a valid index into the bound mesh: SetAnimateID
    // checks it, and BindMesh resets the slots.
    return sequence >= 0 ? &m_mesh->sequences[sequence] : nullptr;
}

int CKaNodeMesh::SetAnimateID(int slot, int sequence, int flags) {
    CKaTimeline& timeline = m_timelines[slot];
    // A sequence that does not exist, such as -1, stops the slot. It then has nothing to blend
    // from when the next one starts.
    if (!m_mesh || static_cast<size_t>(sequence) >= m_mesh->sequences.size()) {
        timeline.sequence = -1;
        m_playing &= ~(1u << slot);
        return kNoSequence;
    }
    // Asking again for the running sequence lets it run on, so a caller may repeat the request in
    // every frame.
    if (sequence == timeline.sequence && !(flags & kAnimateRestart)) return kAlreadyPlaying;

    // Weight 1 starts a fade from the previous pose, and 0 switches at once, either on request or
    // because the slot was idle. The test needs the old sequence number, so it comes before the
    // assignment.
    timeline.weight = timeline.sequence < 0 || flags & kAnimateCut ? 0 : 1;
    timeline.sequence = sequence;
    timeline.time = m_mesh->sequences[sequence].start;
    m_playing |= 1u << slot;
    return 0;
}

int CKaNodeMesh::SetAnimateTime(int slot, float fraction) {
    const s_ckm_sequ* sequence = SequenceOf(slot);
    if (!sequence) return kNoSequence;
    // The fraction refers to the sequence's own span and is stored as absolute time.
    // GetAnimateTime converts it back.
    m_timelines[slot].time = sequence->GetTimeAbs(fraction);
    return 0;
}

int CKaNodeMesh::SetAnimateSpeed(int slot, float speed) {
    if (!SequenceOf(slot)) return kNoSequence;
    // The speed belongs to the slot and outlasts a change of sequence, as SetAnimateID does not
    // touch it.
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
        // Slots are filled from the front, so an empty first one means that all are empty.
        if (m_lights[0].light) m_lights = {};
        return 0;
    }
    // A light of this node's own scene is dropped when it leaves; one of another would be kept after it has gone.
    if (!GetScene() || light->GetScene() != GetScene()) return 0;
    const auto holdsIt = [light](const s_nm_light& slot) { return slot.light == light; };
    if (std::any_of(m_lights.begin(), m_lights.end(), holdsIt)) return 0;

    // An empty slot has influence 0, so a light that has none finds no place.
    const float influence = light->GetInfluence(this);
    const auto isWeaker = [influence](const s_nm_light& slot) { return slot.influence < influence; };
    // The slots are sorted from strongest to weakest. A light as strong as one already held goes
    // behind it.
    const auto place = std::find_if(m_lights.begin(), m_lights.end(), isWeaker);
    if (place == m_lights.end()) return 0;

    // The rest move back by one and the last falls out: after 0.9, 0.5 and 0.2, a light of 0.6
    // takes the second slot.
    std::move_backward(place, m_lights.end() - 1, m_lights.end());
    *place = {influence, light};
    return 0;
}

void CKaNodeMesh::DropForeignLights() {
    const auto isForeign = [this](const s_nm_light& slot) {
        return slot.light && slot.light->GetScene() != GetScene();
    };
    // The lights that stay close up in their order and the tail is emptied, which keeps the slots
    // sorted and filled from the front as AppendLight expects.
    std::fill(std::remove_if(m_lights.begin(), m_lights.end(), isForeign), m_lights.end(), s_nm_light{});
}
