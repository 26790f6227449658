#pragma once

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "math/matrix.h"
#include "math/quaternion.h"

class CKaNodeCamera;
class CKaNodeLetter;
class CKaNodeLight;
class CKaNodeMesh;
class CKaNodePtcEmitter;
class CKaNodeRibEmitter;
class CKaNodeSimpleMesh;
class CKaResMng;
class CKaScene;
class CKaSortNodes;

enum eNodeKind {
    kPlainNode = 0,
    kMeshNode = 1,
    kLightNode = 2,
    kCameraNode = 3,
    kSimpleMeshNode = 4,
    kLetterNode = 5,
    kParticleNode = 8,
    kRibbonNode = 9,
};

/// When a pass draws a layered node. The first and the last layer are never drawn.
enum _eTransKinds : int16_t {
    kLayerFirst = 0,
    kLayerBeforeOpaque = 1,
    kLayerAfterOpaque = 2,
    kLayerBeforeBlended = 3,
    kLayerAfterBlended = 4,
    kLayerLast = 5,
};

enum eLayerFlags { kLayerNoDepthWrite = 1, kLayerDepthTest = 2, kLayerAllFlags = 3 };

enum eUpdateFlags { kUpdateRebuildLists = 0x100 };

/// A node of a scene's tree, and by itself one that merely groups others. Its world matrix is
/// scale * rotation * translation * what its parent offers it, as of the last update.
class CKaNodeBase : public CRefCounter {
public:
    CKaNodeBase() : CKaNodeBase(kPlainNode) {}

    eNodeKind GetKind() const { return m_kind; }
    const std::string& GetName() const { return m_name; }
    /// Each is null while the node has none.
    CKaNodeBase* GetParent() const { return m_parent; }
    CKaScene* GetScene() const { return m_scene; }
    CKaResMng* GetResources() const;

    /// Animates the node, derives its world matrix and colour, and goes on to its sons. `flags` are eUpdateFlags, and
    /// `dt` is in seconds. Returns 0.
    virtual int Update(int flags, CKaSortNodes* lists, float dt);
    int UpdateSon(int flags, CKaSortNodes* lists, float dt);

    // --- Transform and colour

    void SetTrans(const CKEVec3& translation);
    void SetScale(const CKEVec3& scale);
    void SetScale(float scale) { SetScale(CKEVec3(scale)); }
    void SetRotateQuaternion(const CKEQuaternion& rotation);
    void SetRotateEuler(const CKEVec3& angles) { SetRotateQuaternion(CKEQuaternion(angles.x, angles.y, angles.z)); }
    /// Keeps only what scale, rotation and translation can express.
    void SetMatrix(const CKEMatrix& local);
    void SetDiffuse(const CKEVec4& color);

    const CKEVec3& GetTrans() const { return m_translation; }
    const CKEVec3& GetScale() const { return m_scale; }
    const CKEQuaternion& GetRotation() const { return m_rotation; }
    const CKEVec4& GetDiffuse() const { return m_diffuse; }
    CKaAnimator& GetAnimator() { return m_animator; }

    const CKEMatrix& GetWorldMatrix() const { return m_world; }
    CKEVec3 GetWorldPos() const { return KEMatrixRow3(m_world, kTranslationRow); }
    void GetWorldPos(CKEVec3& out) const { out = GetWorldPos(); }
    /// The diffuse colour times those of all ancestors.
    const CKEVec4& GetWorldColor() const { return m_worldColor; }
    /// The matrix that a son appended with that index hangs from.
    virtual const CKEMatrix* GetNodeMatrix(int /*index*/) const { return &m_world; }

    // --- Drawing

    /// Sets the eEffectDefines under `mask`.
    void SetHint(unsigned mask, unsigned value, bool recursive);
    unsigned GetHint() const { return m_hint; }

    /// Layered nodes are drawn by layer, and within one by ascending priority.
    void SetTransKind(_eTransKinds layer);
    void SetPriority(int priority);
    /// Sets the eLayerFlags under `mask`, unless the node has a parent.
    void SetLayerFlag(int mask, int value);
    int GetTransKind() const { return m_layer; }
    int GetPriority() const { return m_priority; }
    int GetLayerFlags() const { return m_layerFlags; }

    /// For the application; the engine never looks at it.
    void SetUserData(void* data) { m_userData = data; }
    void* GetUserData() const { return m_userData; }

    // --- The tree

    enum eTreeError { kBadSon = -1, kCameraNameTaken = -2 };
    /// Attaches a node with its whole subtree, giving the node the scene's render hint. Returns 0, kCameraNameTaken,
    /// or kBadSon for one that has a place already or is an ancestor of this node.
    int AppendSonNode(Ref<CKaNodeBase> son, int index = 0);
    /// Detaches a son, if it is one, and releases it. Returns 0.
    int RemoveSonNode(CKaNodeBase* son);
    const std::vector<Ref<CKaNodeBase>>& GetSons() const { return m_sons; }

    enum eMoveError { kNoParent = -1, kWouldBeCycle = -2, kSingularParent = -3, kCameraClash = -4 };
    /// Moves the node under another parent (null: the root), keeping its place in the world as of the last update.
    /// Returns 0, or an eMoveError with nothing changed.
    int ReplaceDad(CKaNodeBase* newParent, int index = 0);

    /// Each appends a new node, which this one owns; `name` may be null. The result is null when memory runs out, or
    /// when the scene has a camera of that name (or of none) already.
    CKaNodeBase* CreateSon(const char* name = nullptr, int index = 0);
    CKaNodeMesh* CreateSon_Mesh(const char* name = nullptr, int index = 0);
    CKaNodeLight* CreateSon_Light(const char* name = nullptr, int index = 0);
    CKaNodeCamera* CreateSon_Camera(const char* name = nullptr, int index = 0);
    CKaNodeSimpleMesh* CreateSon_SmpMesh(const char* name = nullptr, int index = 0);
    CKaNodeLetter* CreateSon_Letter(const char* name = nullptr, int index = 0);
    CKaNodePtcEmitter* CreateSon_PtcEmitter(const char* name = nullptr, int index = 0);
    CKaNodeRibEmitter* CreateSon_RibEmitter(const char* name = nullptr, int index = 0);

protected:
    explicit CKaNodeBase(eNodeKind kind) : m_kind(kind), m_animator(this) {}
    ~CKaNodeBase() override;

    /// The part of `Update` that concerns this node alone.
    void UpdateSelf(float dt) {
        m_animator.Update(dt);
        UpdateWorld();
    }
    void UpdateWorld();
    /// The matrix that this node hangs from.
    const skematrix& GetParentMatrix() const { return m_parent ? *m_parent->GetNodeMatrix(m_parentIndex) : cIdenMtx; }

    /// Called as the node enters a scene, and as it leaves it.
    virtual void OnJoinScene(CKaScene&) {}
    virtual void OnLeaveScene(CKaScene&) {}

private:
    friend class CKaScene;

    template <class Node>
    Node* Create(const char* name, int index);
    /// Moves the whole subtree into a scene or (null) out of it.
    void SetScene(CKaScene* scene);
    bool Contains(const CKaNodeBase* node) const;
    bool CanJoin(const CKaScene* scene) const;
    void CollectCameraNames(std::vector<std::string>& names) const;
    void NoteTransformChange();
    void NoteLayerChange();

    // In the order of use, for the cache: what drawing reads comes first, with the world matrix on a line of its own,
    // then the rest of what an update reads.
    const eNodeKind m_kind;
    CKaNodeBase* m_parent = nullptr;  // borrowed; it clears this when it dies
    CKaScene* m_scene = nullptr;      // the same
    int m_parentIndex = 0;
    unsigned m_hint = 0;
    bool m_localDirty = false;
    bool m_localIsIdentity = true, m_worldIsIdentity = true;  // equal element by element, as of the last update
    CKEVec4 m_worldColor{1, 1, 1, 1};
    alignas(64) CKEMatrix m_world = cIdenMtx;
    CKEMatrix m_local = cIdenMtx;

    CKEVec3 m_translation{0, 0, 0};
    CKEVec3 m_scale{1, 1, 1};
    CKEQuaternion m_rotation = cQuatE;
    CKEVec4 m_diffuse{1, 1, 1, 1};
    std::vector<Ref<CKaNodeBase>> m_sons;
    CKaAnimator m_animator;

    int m_layerFlags = 0;
    int16_t m_layer = kLayerFirst, m_priority = 0;
    void* m_userData = nullptr;
    std::string m_name;
};
