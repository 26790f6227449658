#pragma once

#include <memory>
#include <vector>

#include "engine/mesh/drawing_order.h"
#include "engine/render/post_process.h"
#include "engine/render/render_target.h"
#include "engine/scene/param_map.h"
#include "engine/scene/sort_lists.h"
#include "math/quaternion.h"

class CKaNodeBase;
class CKaNodemeshInterface;
class CKaNodeSimpleMesh;
struct sNodeCullInfo;

/// From which list `DrawNode` is drawing.
enum eDrawStage { kStageOpaque = 0, kStageBlended = 0x1000, kStageLayered = 0x2000 };

/// Draws one scene, through one camera, onto the screen or into off-screen targets.
/// Operations without a result of their own return 0.
class CKaRenderPass final : public CRefCounter {
public:
    explicit CKaRenderPass(CKaEnvi* envi);

    /// Binds a camera and its scene. One that is null or has no scene leaves the pass unbound.
    int BindCamera(CKaNodeCamera* camera);
    CKaNodeCamera* GetCamera() const { return m_camera.Get(); }
    CKaScene* GetScene() const { return m_scene.Get(); }
    CKaEnvi* GetEnvi() const { return m_envi; }
    CKaParamMap& GetParams() { return m_params; }
    CKaSortNodes& GetSortLists() { return m_lists; }

    /// A turn that every billboard makes before it faces the camera.
    int SetBillBias(const CKEQuaternion& rotation);
    /// As of the last frame drawn.
    const Viewpoint& GetViewpoint() const { return m_viewpoint; }

    // --- Drawing

    static constexpr int kNotBound = -1;
    static constexpr int kTargetNotReady = -2;

    /// Draws the screen, at the surface's aspect. Returns 0 or kNotBound.
    int RenderDirect();
    /// Draws the off-screen targets, the newest first, at aspect 1. Returns 0 or kNotBound.
    int Render();
    /// Covers the screen with the texture of the target at that place in the list.
    int Show(int index);
    int DrawNSMAlone(const CKaNodeSimpleMesh* node);

    /// For the targets, once they have set their viewpoint. Returns 0 or kTargetNotReady.
    int _render(CKaPRTBase* target);
    /// Draws the scene's layered nodes of one layer.
    int RenderQueue(int layer, CKaPRTBase* target);
    /// Draws those groups of a mesh node that belong to an eDrawStage.
    int DrawNode(const CKaNodeBase* node, CKaPRTBase* target, int stage);

    // --- Targets

    /// Gives every target textures of that size. The canvas, which starts at the screen's size, is rounded up to
    /// powers of two, and the target texture is dropped.
    int SetCanvasSize(int width, int height, int format);
    int GetCanvasSize(siPos& size) const;

    /// The target with that id, made at the canvas's size if it is new. Null for an id below 1 or an unknown type.
    CKaPRTBase* CreatePRT(ePRTType type, int id);
    CKaPRTBase* FindPRT(int id) const;
    /// Takes a target off the list, by address or by id, and leaves it to the caller to delete. Returns its former
    /// place, or 0 for none: the screen stays.
    int DeletePRT(const CKaPRTBase* target, int id);

    // --- Post-processing

    /// Post-processes start with their default parameters and run in the order in which they were enabled. They
    /// work at the canvas's size, which does not follow the screen's, and their result is stretched over the target.
    int EnablePostProcess(const char* name, bool on);
    CKaPPBase* FindPostProcess(const char* name) const;

    /// The texture (null: a pooled one) that takes the scene before it is post-processed, and keeps it. The canvas
    /// takes its size and format. While one is set, the clear colour's red is 1.
    int SetTargetTxu(CKaTexture* texture);
    /// Does nothing.
    int SetTargetTxu(int, int, int) { return 0; }
    CKaTexture* GetTargetTxu() const { return m_targetTexture.Get(); }

    // --- Values that are kept for the pass's users; drawing reads none of them

    int SetFlag(int mask, int value);
    int FlagCheck(int bits) const { return (m_flags & bits) == bits; }
    int SetFading(float level);
    float GetFading() const { return m_fading; }
    int SetViewport(float left, float top, float right, float bottom);
    const CKEVec4& GetViewport() const { return m_viewport; }

    // --- Statistics

    int InitCounters();
    /// Adds to the record.
    int GetCounters(sStatistics* statistics) const;

private:
    ~CKaRenderPass() override;

    CKaGLRender& Renderer() const;
    void FollowCamera(float aspect);

    int DrawScene(CKaPRTBase& target, CKaTexture* destination);
    int DrawProcessed(CKaPRTBase& target, int processCount);
    void Clear();
    void DrawLayer(int layer, CKaPRTBase& target, bool depthWriteAfter);
    bool DrawGroup(CkmPoly& group, CKaNodemeshInterface& instance, bool fading, CKaPRTBase& target, int stage);
    void DrawDebugBox(const sNodeCullInfo& box, const CKaPRTBase& target);

    CKaEnvi* m_envi;
    Ref<CKaScene> m_scene;
    Ref<CKaNodeCamera> m_camera;
    CKaSortNodes m_lists{this};
    CBspHelper m_order;
    ParamLookup m_clearMode, m_clearColor;

    Viewpoint m_viewpoint;
    CKEMatrix m_billboardBias = cIdenMtx;

    siPos m_canvas{};
    int m_canvasFormat = kFormatRGB888;
    std::vector<std::unique_ptr<CKaPRTBase>> m_targets;
    std::vector<std::unique_ptr<CKaPPBase>> m_postProcesses;
    int m_flipCount = 0;
    Ref<CKaTexture> m_targetTexture;

    CKaParamMap m_params;
    int m_flags = 0;
    float m_fading = 0;
    CKEVec4 m_viewport{0, 0, 1, 1};
};
