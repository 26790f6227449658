/*
 * Holds what a render pass keeps between frames: the bound camera and scene, the targets, the
 * post-processes and the canvas size they work at. A frame starts in RenderDirect or Render, which
 * refreshes the shared viewpoint from the camera and then runs targets. A target that draws takes
 * its view from there and calls back into the pass's _render. Without a bound camera nothing is
 * drawn. The screen stays at index 0 of the target list, and the loops rely on that.
 */
#include "engine/render/render_pass.h"

#include "engine/render/renderer.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/scene.h"
#include "math/scalar.h"
#include "math/view.h"
#include "runtime/base/bits.h"
#include "runtime/base/containers.h"
#include "runtime/env/environment.h"
#include "runtime/env/os_layer.h"

namespace {

std::unique_ptr<CKaPRTBase> MakeTarget(ePRTType type, CKaRenderPass* pass, int id) {
    switch (type) {
        case kPRTPlaneReflect: return std::make_unique<CKaPRTPlaneReflect>(pass, id);
        case kPRTDepth: return std::make_unique<CKaPRTDepth>(pass, id);
        case kPRTSolid: return std::make_unique<CKaPRTSolid>(pass, id);
        default: return nullptr;
    }
}

}  // namespace

CKaRenderPass::CKaRenderPass(CKaEnvi* envi) : m_envi(envi) {
    envi->GetOSInterface()->GetResolution(m_canvas.x, m_canvas.y);
    m_targets.push_back(std::make_unique<CKaPRTEmpty>(this, kScreenTarget));
    // Unlike a target from CreatePRT, this one has no texture until SetCanvasSize is called.
    m_targets.push_back(std::make_unique<CKaPRTNormal>(this, kCanvasTarget));
}

CKaRenderPass::~CKaRenderPass() { BindCamera(nullptr); }

int CKaRenderPass::BindCamera(CKaNodeCamera* camera) {
    CKaScene* scene = camera ? camera->GetScene() : nullptr;
    // The lists are emptied while m_scene still holds the old scene.
    m_lists.Clear();
    m_camera = Ref<CKaNodeCamera>::Share(scene ? camera : nullptr);
    m_scene = Ref<CKaScene>::Share(scene);
    return 0;
}

int CKaRenderPass::SetBillBias(const CKEQuaternion& rotation) {
    KEMatrixRotationQuaternion(&m_billboardBias, &rotation);
    return 0;
}

// Needs a bound camera; both callers check. It overwrites the one viewpoint that all targets
// share, so it must come before they run.
void CKaRenderPass::FollowCamera(float aspect) {
    m_camera->GetProjectMatrix(m_viewpoint.projection, aspect, 0);
    const CKEMatrix* view = m_camera->GetViewMatrix(&m_viewpoint.view);
    m_viewpoint.position = m_camera->GetVector(kCameraPosition);

    auto& [facing, aboutX, aboutY, aboutZ] = m_viewpoint.billboards;
    KEMatrixGetBillboard(&facing, view);
    KEMatrixGetBillboardLockX(&aboutX, view);
    KEMatrixGetBillboardLockY(&aboutY, view);
    KEMatrixGetBillboardLockZ(&aboutZ, view);
    // Matrices here apply from left to right, so the bias turns the billboard before the
    // camera-facing rotation does.
    for (CKEMatrix& billboard : m_viewpoint.billboards) billboard = m_billboardBias * billboard;
}

int CKaRenderPass::RenderDirect() {
    if (!m_camera) return kNotBound;
    FollowCamera(m_envi->GetOSInterface()->GetAspect());
    m_targets.front()->Run();
    return 0;
}

int CKaRenderPass::Render() {
    if (!m_camera) return kNotBound;
    FollowCamera(1);
    // Stopping above 0 leaves out the screen and keeps the unsigned index from wrapping.
    for (size_t index = m_targets.size() - 1; index > 0; --index) m_targets[index]->Run();
    return 0;
}

// --- Targets

int CKaRenderPass::SetCanvasSize(int width, int height, int format) {
    m_targetTexture = nullptr;
    m_canvas = {static_cast<int>(KEIGetNearestPower(width)), static_cast<int>(KEIGetNearestPower(height))};
    m_canvasFormat = format;
    // Targets get the size as asked, not the rounded one: for 1000 by 500 the canvas becomes 1024
    // by 512. A target created later takes the canvas's size.
    for (auto target = m_targets.rbegin(); target != m_targets.rend(); ++target)
        (*target)->RebuildTxu(width, height, format);
    return 0;
}

int CKaRenderPass::GetCanvasSize(siPos& size) const {
    size = m_canvas;
    return 0;
}

CKaPRTBase* CKaRenderPass::CreatePRT(ePRTType type, int id) {
    if (id <= kScreenTarget) return nullptr;
    // An id already in use returns its target as it is, whatever type was asked for.
    if (CKaPRTBase* existing = FindPRT(id)) return existing;

    std::unique_ptr<CKaPRTBase> target = MakeTarget(type, this, id);
    if (!target) return nullptr;
    target->RebuildTxu(m_canvas.x, m_canvas.y, m_canvasFormat);
    return m_targets.emplace_back(std::move(target)).get();
}

CKaPRTBase* CKaRenderPass::FindPRT(int id) const {
    for (const auto& target : m_targets) {
        if (target->GetID() == id) return target.get();
    }
    return nullptr;
}

int CKaRenderPass::DeletePRT(const CKaPRTBase* target, int id) {
    for (int index = static_cast<int>(m_targets.size()) - 1; index > 0; --index) {
        // Either match is enough, so a caller who deletes by id passes a null target, and one who
        // deletes by address passes an id that no target has.
        if (m_targets[index].get() != target && m_targets[index]->GetID() != id) continue;
        // Without the release, the erase below would destroy the target that the caller is to
        // receive.
        [[maybe_unused]] const CKaPRTBase* nowTheCallers = m_targets[index].release();
        m_targets.erase(m_targets.begin() + index);
        return index;
    }
    return 0;
}

// --- Post-processing

int CKaRenderPass::EnablePostProcess(const char* name, bool on) {
    const CKaPPBase* current = FindPostProcess(name);
    if (!on) {
        EraseIf(m_postProcesses, [current](const auto& process) { return process.get() == current; });
    } else if (std::unique_ptr<CKaPPBase> process = current ? nullptr : KaCreatePostProcess(name)) {
        process->SetDefaultParam();
        m_postProcesses.push_back(std::move(process));
    }

    // _render skips post-processing while this sum is 0, so it is recounted after each change to
    // the list.
    m_flipCount = 0;
    for (const auto& process : m_postProcesses) m_flipCount += process->GetFlipCount();
    return 0;
}

CKaPPBase* CKaRenderPass::FindPostProcess(const char* name) const {
    const int kind = GetPostProcessID(name);
    for (const auto& process : m_postProcesses) {
        if (process->GetKind() == kind) return process.get();
    }
    return nullptr;
}

int CKaRenderPass::SetTargetTxu(CKaTexture* texture) {
    m_targetTexture = Ref<CKaTexture>::Share(texture);
    // Null drops the texture but leaves the canvas at its last size and format.
    if (!texture) return 0;
    m_canvas = {texture->GetWidth(), texture->GetHeight()};
    m_canvasFormat = texture->GetFormat();
    return 0;
}

// --- Kept values

int CKaRenderPass::SetFlag(int mask, int value) {
    m_flags = ReplaceBits(m_flags, mask, value);
    return 0;
}

int CKaRenderPass::SetFading(float level) {
    m_fading = KEFClamp(level, 0, 1);
    return 0;
}

int CKaRenderPass::SetViewport(float left, float top, float right, float bottom) {
    // Stored as x, y, width and height, with y counted from the bottom. Left 0.25, top 0, right
    // 0.75, bottom 0.5 gives 0.25, 0.5, 0.5, 0.5.
    m_viewport = {left, 1 - bottom, right - left, bottom - top};
    return 0;
}

// --- Statistics

int CKaRenderPass::InitCounters() {
    m_envi->GetRender()->InitCounters();
    for (const auto& target : m_targets) target->InitCounters();
    return 0;
}

int CKaRenderPass::GetCounters(sStatistics* statistics) const {
    // Counts are kept per target and add up over frames until InitCounters; a deleted target takes
    // its own along.
    for (const auto& target : m_targets) {
        statistics->drawnGroups += target->counters.drawnGroups;
        statistics->culledNodes += target->counters.culledNodes;
    }
    return m_envi->GetRender()->GetCounters(statistics);
}
