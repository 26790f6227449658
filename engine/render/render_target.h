#pragma once

#include <array>

#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "math/frustum.h"
#include "math/geometry.h"

class CKaRenderPass;

/// The ids of the two targets that every pass has.
enum eBuiltInTarget { kScreenTarget = 0, kCanvasTarget = 1 };

/// The kinds of target that `CKaRenderPass::CreatePRT` adds.
enum ePRTType : int { kPRTPlaneReflect = 0, kPRTDepth = 1, kPRTSolid = 2 };

enum eRenderTargetFlags { kTargetMirrored = 1, kTargetSolid = 2 };

/// How a camera sees the world.
struct Viewpoint {
    CKEMatrix view = cIdenMtx, projection = cIdenMtx;
    CKEVec3 position{0, 0, 0};
    /// Turns toward the camera: freely, and about x, y or z only.
    std::array<CKEMatrix, 4> billboards = {cIdenMtx, cIdenMtx, cIdenMtx, cIdenMtx};
};

/// One destination of a render pass, with the viewpoint from which it was last drawn.
class CKaPRTBase {
public:
    virtual ~CKaPRTBase();
    CKaPRTBase(const CKaPRTBase&) = delete;
    CKaPRTBase& operator=(const CKaPRTBase&) = delete;

    /// Draws the pass's scene into the target, from the pass's current viewpoint. Returns the pass's result.
    virtual int Run();

    /// Makes or resizes the target's textures; there are none before. Returns 0.
    virtual int RebuildTxu(int width, int height, int format);
    virtual int GetTextureNum() const { return 1; }
    virtual CKaTexture* GetTexture(int /*index*/) const { return m_color.Get(); }

    CKaRenderPass* GetPass() const { return m_pass; }
    int GetID() const { return m_id; }
    /// 1 if all of these eRenderTargetFlags are set.
    int CheckFlag(int flags) const { return (m_flags & flags) == flags; }

    const CKEMatrix* GetViewMtx() const { return &m_viewpoint.view; }
    const CKEMatrix* GetPrjMtx() const { return &m_viewpoint.projection; }
    const CKEMatrix* GetViewPrjMtx() const { return &m_viewProjection; }
    const CKEMatrix* GetBillMtx(int index) const { return &m_viewpoint.billboards[index]; }
    const CKEVec3& GetCameraPos() const { return m_viewpoint.position; }
    const sKECULLINFO& GetFrustum() const { return m_frustum; }
    /// The same planes, for testing points.
    const sKEPlaneRows& GetFrustumRows() const { return m_frustumRows; }

    void InitCounters() { counters = {}; }
    sStatistics counters;

protected:
    CKaPRTBase(CKaRenderPass* pass, int id, int flags = 0) : m_pass(pass), m_id(id), m_flags(flags) {}

    int Draw(const Viewpoint& viewpoint, const sKECULLINFO& frustum);
    /// Resizes the texture in `slot`, or makes and registers one.
    void Rebuild(Ref<CKaTexture>& slot, int width, int height, int format, int resizeFlags) const;
    static void Discard(Ref<CKaTexture>& slot);

    Ref<CKaTexture> m_color;

private:
    CKaRenderPass* m_pass;  // borrowed; a target must not be used after its pass has died
    int m_id;
    int m_flags;
    Viewpoint m_viewpoint;
    CKEMatrix m_viewProjection = cIdenMtx;
    sKECULLINFO m_frustum{};
    sKEPlaneRows m_frustumRows{};
};

/// The screen.
class CKaPRTEmpty final : public CKaPRTBase {
public:
    CKaPRTEmpty(CKaRenderPass* pass, int id) : CKaPRTBase(pass, id) {}

    /// Does nothing: the screen needs no texture.
    int RebuildTxu(int, int, int) override { return 0; }
    int GetTextureNum() const override { return 0; }
};

/// The scene as the camera sees it.
class CKaPRTNormal final : public CKaPRTBase {
public:
    CKaPRTNormal(CKaRenderPass* pass, int id) : CKaPRTBase(pass, id) {}
};

/// The scene as seen in a flat mirror, without what lies behind the mirror.
class CKaPRTPlaneReflect final : public CKaPRTBase {
public:
    CKaPRTPlaneReflect(CKaRenderPass* pass, int id) : CKaPRTBase(pass, id, kTargetMirrored) {}

    /// In world space; y = 0 until it is set.
    void SetPlane(const CKEPlane& plane) { KEPlaneNormalize(&m_plane, &plane); }
    int Run() override;

private:
    skeplane m_plane = {0, 1, 0, 0};
};

class CKaPRTDepth final : public CKaPRTBase {
public:
    CKaPRTDepth(CKaRenderPass* pass, int id) : CKaPRTBase(pass, id) {}

    /// Draws nothing.
    int Run() override { return 0; }
};

/// The opaque part of the scene. Its second texture has the depth format, but is not drawn into.
class CKaPRTSolid final : public CKaPRTBase {
public:
    CKaPRTSolid(CKaRenderPass* pass, int id) : CKaPRTBase(pass, id, kTargetSolid) {}
    ~CKaPRTSolid() override { Discard(m_depth); }

    int RebuildTxu(int width, int height, int format) override;
    int GetTextureNum() const override { return m_depth ? 2 : 1; }
    CKaTexture* GetTexture(int index) const override { return index == 0 ? m_color.Get() : m_depth.Get(); }

    /// Makes or drops the depth texture. The next rebuild makes it in any case.
    void SetNeedDepth(bool need);

private:
    Ref<CKaTexture> m_depth;
};
