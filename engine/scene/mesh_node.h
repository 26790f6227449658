#pragma once

#include <array>
#include <optional>

#include "engine/mesh/material.h"
#include "engine/mesh/skinning.h"
#include "engine/scene/node.h"
#include "math/frustum.h"

/// Plays one of the mesh's sequences.
struct CKaTimeline {
    int sequence = -1;  // negative: empty
    float time = 0;
    float weight = 0;  // how much of the last pose still shows
    float speed = 0;
};

/// A box around some geometry, in world space.
struct sNodeCullInfo {
    skevec3 corners[kSolidCorners];
    skevec3 center;
    float radius;

    /// Sets the corners alone, to those of a box along the axes.
    void Set(const skevec3* min, const skevec3* max);
};

/// An instance of a mesh: its animation, materials and lights.
class CKaNodeMesh final : public CKaNodeBase {
public:
    /// The state of one of the mesh's own nodes, as of the last update.
    struct InnerNode {
        /// In world space. The root's is this node's world matrix; one that has no transform of its own, or that is a
        /// billboard, shares its parent's.
        const CKEMatrix* matrix = nullptr;
        CKEMatrix own{};
        s_laststatus pose{};
        bool visible = true;
    };

    CKaNodeMesh();

    int Update(int flags, CKaSortNodes* lists, float dt) override;
    /// That of the inner node with this index, if there is one.
    const CKEMatrix* GetNodeMatrix(int index) const override;

    // --- The mesh

    /// Starts afresh with a mesh, or (null) none. Returns the mesh's id, or 0.
    int BindMesh(CKaMesh* mesh);
    /// Finds the mesh by name, or (null) by id.
    int BindMesh(const char* name, int id);
    CKaMesh* GetMesh() const { return m_mesh.Get(); }

    /// -1 and null when the mesh has no such material.
    int FindMaterial(const char* name) const { return m_mesh ? m_mesh->FindMaterial(name) : -1; }
    CVaryingMatl* GetMaterial(int index);

    const InnerNode& GetInnerNode(int index) const { return m_inner[index]; }
    /// The box of an inner node as of the last update, and zeros before the first; nothing if there is no such node.
    /// Box 0 holds the whole mesh. The boxes follow from the inner nodes' matrices, so they are worked out on request.
    std::optional<sNodeCullInfo> GetCullInfo(int index) const;
    /// The corners of the bounds of an inner node's geometry, in world space as of the last update. False, with
    /// nothing written, if it has no geometry or there has been no update.
    bool GetCorners(int index, skevec3 (&corners)[kSolidCorners]) const;
    /// Whether the bounds of an inner node's geometry are in view, which they are as soon as one corner is. Before the
    /// first update nothing is; an inner node without geometry always is. `rows` are those of `frustum`.
    bool IsInView(int index, const sKECULLINFO& frustum, const sKEPlaneRows& rows) const;

    /// Values for the effects' "cu_" uniforms, for the scene to fill.
    std::vector<CKEVec4> customVectors;
    std::vector<CKEMatrix> customMatrices;

    // --- Animation. Slots run from 0 to 7, and at speed 1 a slot advances 5 units of the mesh's time per update.

    enum eAnimateFlags { kAnimateCut = 1, kAnimateRestart = 2 };
    enum eAnimateError { kNoSequence = -1, kAlreadyPlaying = -2 };
    /// Starts a sequence, fading over from the one before unless told to cut. One that does not exist empties the slot.
    int SetAnimateID(int slot, int sequence, int flags);
    /// Times are fractions of the sequence. The setters return kNoSequence for an empty slot.
    int SetAnimateTime(int slot, float fraction);
    int SetAnimateSpeed(int slot, float speed);

    int GetAnimateID(int slot) const { return m_timelines[slot].sequence; }
    float GetAnimateTime(int slot) const;
    float GetAnimateSpeed(int slot) const { return m_timelines[slot].speed; }
    float GetAnimateDuration(int slot) const;
    const CKaTimeline& GetTimeline(int slot) const { return m_timelines[slot]; }

    /// Deforms the skinned geometry, into world space, by the inner nodes' matrices.
    void RefleshBoneVertex();

    // --- Lights

    /// Offers a light, which is kept if it is among the four strongest. Null empties all slots. Returns 0.
    int AppendLight(CKaNodeLight* light);
    /// Strongest first.
    const std::array<s_nm_light, kLightsPerNode>& GetLights() const { return m_lights; }
    /// Forgets the lights that have left this node's scene.
    void DropForeignLights();

private:
    friend class CKaNodemeshInterface;

    void OnLeaveScene(CKaScene&) override { AppendLight(nullptr); }

    void ResetTimelines();
    void LinkInnerNodes();
    const s_ckm_sequ* SequenceOf(int slot) const;
    void AdvanceTimelines();
    void PoseInnerNodes();
    bool Animate(const CkmNode& node, InnerNode& inner) const;
    void ReportMissingGeometry() const;
    sNodeCullInfo WholeBox() const;
    void EnterLists(CKaSortNodes& lists);

    // What every frame reads comes first.
    Ref<CKaMesh> m_mesh;
    std::vector<InnerNode> m_inner;
    std::vector<CVaryingMatl> m_materials;  // at least one while a mesh is bound
    bool m_posed = false;                   // an update has run since the mesh was bound
    bool m_missingGeometry = false;         // some node of the drawing list has none
    unsigned m_playing = 0;                 // a bit for each timeline that is not empty
    CVaryingVertex m_skinned;
    std::array<s_nm_light, kLightsPerNode> m_lights;
    std::array<CKaTimeline, kTimelineCount> m_timelines;
};
