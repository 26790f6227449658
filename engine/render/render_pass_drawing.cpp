// How a pass draws one target.

#include <algorithm>
#include <optional>

#include "engine/effect/effect.h"
#include "engine/effect/effect_ids.h"
#include "engine/fx/text_node.h"
#include "engine/render/buffer_pools.h"
#include "engine/render/debug_box.h"
#include "engine/render/render_pass.h"
#include "engine/scene/mesh_node_interface.h"
#include "engine/scene/resource_manager.h"
#include "engine/scene/scene.h"
#include "engine/scene/simple_mesh_node.h"
#include "runtime/base/log.h"
#include "runtime/env/environment.h"
#include "runtime/env/os_layer.h"

namespace {

struct GroupState {
    int blendMode;
    eFaceMode faces;
};

/// How a group with that material (which may be null) is drawn in a stage; nothing if it belongs to another.
/// All groups of a node that is fading are translucent.
std::optional<GroupState> StateOf(const CVaryingMatl* material, bool fading, int stage) {
    const int blendMode = material ? material->GetBlendMode() : kBlendOff;
    if (stage == kStageLayered) return GroupState{blendMode, kFacesAll};
    if (!material) return fading ? std::nullopt : std::optional(GroupState{kBlendOff, kFacesAll});

    const bool translucent = fading || material->GetTranslateFlag() == kTranslucent;
    if (translucent != (stage == kStageBlended)) return std::nullopt;

    const eFaceMode bothSides = translucent ? kFacesBackThenFront : kFacesAll;
    return GroupState{translucent && blendMode == kBlendOff ? kBlendAlpha : blendMode,
                      material->IsOneSided() ? kFacesFront : bothSides};
}

/// The box of a skin's node says nothing about where its bones take it, nor that of a billboard how it will turn.
bool IsCulled(const CKaNodeMesh& meshNode, int index, const CkmNode& node, const CKaPRTBase& target) {
    return node.record.geometry >= 0 && !node.BillboardKind() &&
           !meshNode.IsInView(index, target.GetFrustum(), target.GetFrustumRows());
}

/// Leaves GL as whoever draws next may expect it.
void RestoreDefaults(CKaGLRender& renderer) {
    renderer.RetrieveRenderTarget();
    renderer.SetBlendMode(kBlendOff);
    renderer.SetCull(kCullOff);
    renderer.SetDepthTest(false);
    renderer.SetDepthWrite(true);
    renderer.SetAttribArrays(0);
    renderer.BindVertexBuffer(0);
    renderer.BindIndexBuffer(0);
}

int NotReady(CKaGLRender& renderer) {
    KaLog(kLogFatal, "RT not ready.");
    renderer.RetrieveRenderTarget();
    return CKaRenderPass::kTargetNotReady;
}

}  // namespace

CKaGLRender& CKaRenderPass::Renderer() const { return *m_envi->GetRender(); }

int CKaRenderPass::_render(CKaPRTBase* target) {
    if (!m_scene) return kNotBound;

    if (m_flipCount > 0) {
        const auto draws = [this](const auto& process) { return process->CanDraw(Renderer()); };
        const int processCount = std::count_if(m_postProcesses.begin(), m_postProcesses.end(), draws);
        if (processCount > 0) return DrawProcessed(*target, processCount);

        // With nothing to carry a picture from there to the target, each gets its own.
        if (m_targetTexture && DrawScene(*target, m_targetTexture.Get()) < 0) return kTargetNotReady;
    }
    return DrawScene(*target, target->GetTexture(0));
}

/// Draws the scene into the target texture or a pooled canvas, and hands the processed picture back and forth between
/// two pooled canvases; the last process writes it to the target.
int CKaRenderPass::DrawProcessed(CKaPRTBase& target, int processCount) {
    // The target texture keeps the scene, so with it only a chain of three or more needs a second canvas.
    const int canvasCount = !m_targetTexture || processCount > 2 ? 2 : 1;
    CKaColorBuffer* pool = m_envi->GetResManager()->GetColorBuffer(m_canvas.x, m_canvas.y, m_canvasFormat);
    const BorrowedTextures pooled(pool, canvasCount);
    if (!pooled[0] || (canvasCount == 2 && !pooled[1])) return NotReady(Renderer());
    CKaTexture* picture = m_targetTexture ? m_targetTexture.Get() : pooled[1];
    if (DrawScene(target, picture) < 0) return kTargetNotReady;

    const float aspect = target.GetID() == kScreenTarget ? m_envi->GetOSInterface()->GetAspect() : 1;
    for (const auto& process : m_postProcesses) {
        if (!process->CanDraw(Renderer())) continue;
        CKaTexture* spare = picture == pooled[0] ? pooled[1] : pooled[0];
        ska_post_pack pack{m_envi, picture, --processCount > 0 ? spare : target.GetTexture(0), aspect};
        if (process->Apply(pack) == 0) picture = spare;
    }
    return 0;
}

int CKaRenderPass::DrawScene(CKaPRTBase& target, CKaTexture* destination) {
    CKaGLRender& renderer = Renderer();
    if (renderer.SetRenderTarget(destination, nullptr, CKaGLRender::kTargetPooledDepth, nullptr) < 0) {
        return NotReady(renderer);
    }
    renderer.SetDepthWrite(true);
    Clear();

    DrawLayer(kLayerBeforeOpaque, target, true);
    for (const sSortNode& entry : m_lists.GetOpaque()) DrawNode(entry.node, &target, kStageOpaque);
    DrawLayer(kLayerAfterOpaque, target, false);

    if (!target.CheckFlag(kTargetSolid)) {
        DrawLayer(kLayerBeforeBlended, target, false);
        for (const sSortNode& entry : m_lists.GetBlended()) DrawNode(entry.node, &target, kStageBlended);
        DrawLayer(kLayerAfterBlended, target, false);
        m_scene->GetEmitManager().Render(&target);
    }
    RestoreDefaults(renderer);
    return 0;
}

void CKaRenderPass::Clear() {
    const int mode = m_clearMode.Read(m_scene->GetParams(), "ClearMode").As<int>();
    if (mode == 0) return;

    auto color = m_clearColor.Read(m_scene->GetParams(), "ClearColor").As<CKEVec4>();
    if (m_targetTexture) color.x = 1;
    Renderer().ClearBuffer(&color, mode);
}

/// Layered nodes set their own depth state, so this then sets that of the next stage.
void CKaRenderPass::DrawLayer(int layer, CKaPRTBase& target, bool depthWriteAfter) {
    if (m_scene->GetLayerBits() >> layer & 1) RenderQueue(layer, &target);
    Renderer().SetDepthTest(true);
    Renderer().SetDepthWrite(depthWriteAfter);
}

int CKaRenderPass::RenderQueue(int layer, CKaPRTBase* target) {
    if (!m_scene) return 0;

    CKaGLRender& renderer = Renderer();
    for (const Ref<CKaNodeBase>& node : m_scene->GetLayeredMeshes()) {
        if (node->GetTransKind() != layer) continue;
        renderer.SetDepthWrite(!(node->GetLayerFlags() & kLayerNoDepthWrite));
        renderer.SetDepthTest((node->GetLayerFlags() & kLayerDepthTest) != 0);

        if (node->GetKind() == kSimpleMeshNode) {
            DrawNSMAlone(static_cast<const CKaNodeSimpleMesh*>(node.Get()));
        } else if (node->GetKind() != kLetterNode) {
            DrawNode(node.Get(), target, kStageLayered);
        } else if (CKaEffect2* effect = renderer.CallEffect(kEffectText)) {
            effect->DrawWords(static_cast<const CKaNodeLetter*>(node.Get()), target);
        }
    }
    return 0;
}

int CKaRenderPass::DrawNode(const CKaNodeBase* node, CKaPRTBase* target, int stage) {
    if (node->GetKind() != kMeshNode) return 0;
    const auto& meshNode = static_cast<const CKaNodeMesh&>(*node);
    CKaMesh* mesh = meshNode.GetMesh();
    if (!mesh) return 0;

    const auto& [facing, aboutX, aboutY, aboutZ] = m_viewpoint.billboards;
    CKaNodemeshInterface instance;
    instance.SetNode(&meshNode);
    instance.SetBillboard(&facing, &aboutX, &aboutY, &aboutZ);
    const bool fading = node->GetWorldColor().w <= kOpaqueAlpha;

    const auto drawInnerNode = [&](int index) {
        const CkmNode& shared = mesh->nodes[index];
        const int geometry = mesh->GeometryOf(shared);
        if (!meshNode.GetInnerNode(index).visible || geometry < 0) return;
        if (IsCulled(meshNode, index, shared, *target)) {
            ++target->counters.culledNodes;
            return;
        }

        instance.SetMtxIndex(shared.record.geometry >= 0 ? index : -1);  // a skin is in world space already
        for (CkmPoly& group : mesh->geometries[geometry].groups) {
            if (DrawGroup(group, instance, fading, *target, stage) && m_envi->GetEntryParam().debug) {
                DrawDebugBox(*meshNode.GetCullInfo(index), *target);
            }
        }
    };

    if (stage & kStageBlended && !mesh->bspTree.nodes.empty()) {
        m_order.Init(&mesh->bspTree, &target->GetCameraPos(), &node->GetWorldMatrix());
        for (int index = m_order.GetIndex(); index >= 0; index = m_order.GetIndex()) drawInnerNode(index);
    } else {
        // As the drawing order reads the list, a negative entry ends it.
        for (const int index : mesh->drawingList.nodes) {
            if (index < 0) break;
            drawInnerNode(index);
        }
    }
    return 0;
}

/// False if the group is left out.
bool CKaRenderPass::DrawGroup(CkmPoly& group, CKaNodemeshInterface& instance, bool fading, CKaPRTBase& target,
                              int stage) {
    instance.SetMatlIndex(group.material);
    const CVaryingMatl* material = instance.GetMaterial();
    const std::optional<GroupState> state = StateOf(material, fading, stage);
    if (!state || (material && !material->CheckTxu(target.GetID()))) return false;

    ++target.counters.drawnGroups;
    CKaGLRender& renderer = Renderer();
    renderer.SetBlendMode(state->blendMode);
    if (CKaEffect2* effect = renderer.CallEffect(material ? material->GetEffect() : kEffectPlain)) {
        group.drawable.AttachSoftSkin(&instance);
        effect->DrawPoly(&group.drawable, &instance, &target, state->faces);
        group.drawable.AttachSoftSkin(nullptr);
    }
    return true;
}

void CKaRenderPass::DrawDebugBox(const sNodeCullInfo& box, const CKaPRTBase& target) {
    CKaDebugCollisionBox lines;
    lines.SetMatrix(*target.GetViewMtx(), *target.GetPrjMtx());
    lines.SetCullInfo(box);
    if (CKaEffect2* effect = Renderer().CallEffect(kEffectPlain)) {
        Renderer().BindTexture2D(0, 0);  // white, where the group's own texture would tint the lines
        effect->DrawLines(&lines);
    }
}

int CKaRenderPass::DrawNSMAlone(const CKaNodeSimpleMesh* node) {
    if (CKaEffect2* effect = Renderer().CallEffect(node->GetSimpleMesh().effect)) effect->DrawSimpleMesh(node);
    return 0;
}

int CKaRenderPass::Show(int index) {
    CKaNodeSimpleMesh* quad = m_envi->GetResManager()->GetPublicNodeMesh(kPublicTextureQuad);
    if (!quad) return 0;

    const CKaTexture* texture =
        static_cast<size_t>(index) < m_targets.size() ? m_targets[index]->GetTexture(0) : nullptr;
    if (texture) {
        // The picture is square, so the quad is stretched to a square that covers the screen.
        const float aspect = m_envi->GetOSInterface()->GetAspect();
        quad->textureIDs = {texture->GetID()};
        quad->vectors = {aspect > 1 ? CKEVec4(1, aspect, 0, 0) : CKEVec4(1 / aspect, 1, 0, 0),
                         CKEVec4(0.5f / m_canvas.x, 0.25f / m_canvas.y, 0, 0)};
    }
    Renderer().SetRenderTarget(nullptr, nullptr, 0, nullptr);
    return DrawNSMAlone(quad);
}
