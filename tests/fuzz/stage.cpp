#include "tests/fuzz/stage.h"

#include <cstdlib>

#include "engine/effect/effect_reader.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/scene_manager.h"
#include "tests/fuzz/samples.h"
#include "tests/support/host_context.h"

namespace {

constexpr int kSide = 4;
constexpr float kFrameSeconds = 0.05f;

unsigned LiveObjects() { return uiRefInitCnt - uiRefExitCnt; }

/// All stages share one context, since making one takes far longer than any input.
void OpenContext() {
    setenv("EGL_PLATFORM", "surfaceless", 1);
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
    // For so few pixels, interpreting a shader is much faster than generating code for it.
    setenv("GALLIUM_DRIVER", "softpipe", 1);
    setenv("DRAW_USE_LLVM", "false", 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
    static const HostContext kContext(kSide, kSide);
}

}  // namespace

Stage::Stage(const std::vector<Bytes>& effects) : m_objectsBefore(LiveObjects()) {
    OpenContext();
    ska_entry_param parameters;
    parameters.flags = kEntryAdoptContext;
    if (m_envi.Init(&parameters) < 0) std::abort();

    for (const Bytes& text : effects) ReadEffects(text.data(), text.size(), "", *m_envi.GetRender());
    for (const char* path : kSampleTextures) SetFile(path, SampleTexture());

    m_scene = m_envi.GetSceneManager()->CreateScene();
    m_scene->GetParams().SetParamI("ClearMode", 1, 0);  // nobody looks, and clearing is most of a frame's cost
    m_pass = m_envi.GetSceneManager()->CreateRenderPass("stage");
    CKaNodeCamera* camera = Root().CreateSon_Camera("eye");
    camera->SetTrans({0, 0, 10});
    m_pass->BindCamera(camera);
}

Stage::~Stage() {
    m_envi.Exit();
    if (LiveObjects() != m_objectsBefore) std::abort();
}

void Stage::SetFile(const char* path, const Bytes& content) {
    m_files.AddFile(path, content);
    m_pack = m_files.Finish();
    m_envi.OpenRes(m_pack.data(), kAgentMemory);
}

void Stage::DrawFrame() {
    m_scene->Update(0, m_pass, kFrameSeconds);
    m_pass->RenderDirect();
}

void Stage::DropLayered(CKaNodeBase* node) {
    m_scene->RemoveLayeredMesh(node);
    node->Release();
}
