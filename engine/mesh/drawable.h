#pragma once

#include "math/matrix.h"

// What effects draw through, so that they need know nothing of mesh records or scene nodes.

class CKaNodeLight;
class CKaScene;
class CVaryingMatl;
struct CkmGeo;
struct CkmPoly;
struct ska_vvtx;

/// The vertex attribute slots that have a meaning.
enum eAttribSlot {
    kSlotPosition = 0,
    kSlotNormal = 1,
    kSlotTangent = 2,
    kSlotColor = 3,
    kSlotUV0 = 4,
    kSlotUV1 = 5,
};

constexpr int kLightsPerNode = 4;

/// One of the lights that shine on a node.
struct s_nm_light {
    float influence = 0;
    CKaNodeLight* light = nullptr;  // borrowed; null for an empty slot
};

/// The instance that a polygon group is drawn for.
class CKaNodeInterfaceBase {
public:
    virtual ~CKaNodeInterfaceBase() = default;

    /// Null when the vertices are in world space already.
    virtual const CKEMatrix* GetNodeMatrix() const = 0;
    /// Null for none.
    virtual const CVaryingMatl* GetMaterial() const = 0;
    virtual const s_nm_light* GetLight(int slot) const = 0;
    /// The eEffectDefines to draw with.
    virtual unsigned GetHint() const = 0;
    virtual CKaScene* GetScene() const = 0;
    virtual void GetDiffuse(CKEVec4* out) const = 0;
    /// The skinned copy of a geometry; null when it has none.
    virtual const ska_vvtx* GetVVUnit(int geometry) const = 0;
    /// `count` custom values from `first` on; null unless all of them exist.
    virtual const CKEVec4* GetCusVec(int first, int count) const = 0;
    virtual const CKEMatrix* GetCusMtx(int first, int count) const = 0;
};

/// The vertices and indices of a polygon group, in client memory or in buffer objects.
class CKaPolyInterfaceBase {
public:
    virtual ~CKaPolyInterfaceBase() = default;

    virtual int IsVBO() const = 0;
    virtual int SetVBO(bool on) = 0;

    /// Serves that node's skinned positions and normals until null is attached.
    virtual void AttachSoftSkin(const CKaNodeInterfaceBase* node) = 0;

    /// Returns the element buffer, or 0 with `*data` pointing at the indices.
    virtual int GetIB(int* count, int* type, int* reserved, const void** data) const = 0;

    /// Describes the stream for an eAttribSlot; -1 when there is none. In client memory `*data` is its address and the
    /// result 0. Otherwise `*data` is its offset in the one vertex buffer, which is the result for kSlotPosition.
    virtual int GetVB(int kind, int* components, int* type, int* stride, const void** data) const = 0;
};

/// A polygon group of a loaded mesh. Vertex colours are not served.
class CKaPolyInterfaceStaticMesh final : public CKaPolyInterfaceBase {
public:
    /// Both must stay where they are from now on.
    void Bind(const CkmPoly* group, const CkmGeo* geometry) {
        m_group = group;
        m_geometry = geometry;
    }

    int IsVBO() const override { return m_inBuffers; }
    int SetVBO(bool on) override;
    void AttachSoftSkin(const CKaNodeInterfaceBase* node) override;
    int GetIB(int* count, int* type, int* reserved, const void** data) const override;
    int GetVB(int kind, int* components, int* type, int* stride, const void** data) const override;

private:
    const CkmPoly* m_group = nullptr;
    const CkmGeo* m_geometry = nullptr;
    const ska_vvtx* m_skinned = nullptr;
    bool m_inBuffers = false;
};

/// Does nothing: simple meshes are drawn directly.
class CKaPolyInterfaceSimpleMesh final : public CKaPolyInterfaceBase {
public:
    int IsVBO() const override { return 0; }
    int SetVBO(bool) override { return 0; }
    void AttachSoftSkin(const CKaNodeInterfaceBase*) override {}
    int GetIB(int*, int*, int*, const void**) const override { return 0; }
    int GetVB(int, int*, int*, int*, const void**) const override { return 0; }
};

/// Coloured line segments in world space, with the camera that sees them.
class CKaLineInterfaceBase {
public:
    virtual int GetLineNumber() const = 0;
    virtual void GetLines(int index, CKEVec3& from, CKEVec3& to, CKEVec4& fromColor, CKEVec4& toColor) const = 0;

    /// Either output may be null.
    void GetMatries(CKEMatrix* view, CKEMatrix* projection) const {
        if (view) *view = m_view;
        if (projection) *projection = m_projection;
    }

protected:
    ~CKaLineInterfaceBase() = default;

    CKEMatrix m_projection = cIdenMtx, m_view = cIdenMtx;
};
