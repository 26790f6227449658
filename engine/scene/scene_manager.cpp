/*
 * Creates scenes and render passes for one environment, fills in their starting parameters, and
 * keeps a counted reference to them in the manager's two vectors. Callers get a bare pointer to
 * the object itself rather than to a vector slot, so it stays valid when a vector grows.
 */
#include "engine/scene/scene_manager.h"

#include "engine/render/render_pass.h"
#include "engine/scene/scene.h"

namespace {

constexpr skevec4 kTransparentBlack = {0, 0, 0, 0};

void SetDefaults(CKaParamMap& params) {
    constexpr skevec3 kAmbient = {0.3f, 0.3f, 0.3f}, kFogColor = {1, 1, 1};
    params.SetParamI("LightEnable", 1, 0);
    params.SetParamV3("LightAmbient", &kAmbient);
    params.SetParamI("FogMode", 1, 0);
    params.SetParamV3("FogColor", &kFogColor);
    params.SetParamF("FogDensity", 1, 0.0005);
    params.SetParamI("ClearMode", 1, kClearColor | kClearDepth);
    params.SetParamF("ClearDepth", 1, 1.0);
    params.SetParamV4("ClearColor", &kTransparentBlack);
}

}  // namespace

CKaSceneMng::CKaSceneMng(CKaEnvi* envi) : m_envi(envi) {}

CKaSceneMng::~CKaSceneMng() = default;

CKaScene* CKaSceneMng::CreateScene() {
    Ref<CKaScene> scene = MakeRef<CKaScene>(m_envi);
    if (!scene) return nullptr;
    // The defaults go in before the scene is handed out, so whatever the caller sets later
    // overrides them.
    SetDefaults(scene->GetParams());
    return m_scenes.emplace_back(std::move(scene)).Get();
}

CKaRenderPass* CKaSceneMng::CreateRenderPass(const char*) {
    Ref<CKaRenderPass> pass = MakeRef<CKaRenderPass>(m_envi);
    if (!pass) return nullptr;
    pass->GetParams().SetParamV4("FadeColor", &kTransparentBlack);
    return m_passes.emplace_back(std::move(pass)).Get();
}
