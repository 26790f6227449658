#include "runtime/bridge/framework.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/render/egl_display.h"
#include "engine/render/renderer.h"
#include "runtime/base/log.h"
#include "runtime/base/ref_counter.h"
#include "runtime/bridge/scene_base.h"
#include "runtime/bridge/scene_registry.h"
#include "runtime/env/entry_param.h"
#include "runtime/env/os_layer.h"

namespace {

constexpr int kNoContext = -1;

std::unique_ptr<CSceneBase> CreateScene(const char* config, const char* name, ska_entry_param& parameters) {
    const sSceneRegPack* slot = sSceneRegPack::Find(name);
    if (!slot) slot = sSceneRegPack::GetAny();
    if (!slot || !slot->factory) return nullptr;

    std::unique_ptr<CSceneBase> scene(slot->factory(parameters));
    // After the factory, so that the host has the last word.
    if (scene && config && *config) parameters.SetConfig(config);
    return scene;
}

CSceneBase* StartScene(std::unique_ptr<CSceneBase> scene, ska_entry_param& parameters, const char* logLine) {
    if (scene->PreCreate(parameters) < 0) return nullptr;
    scene->Init();
    KaLog(kLogWarning, "%s", logLine);
    scene->StartClock();
    return scene.release();
}

/// Runs `work(renderer)` as `step`, with the scene's context current; returns `failure` when that cannot be had.
template <class Work>
int RunFrameStep(CSceneBase& scene, eSceneStep step, int failure, Work work) {
    const StepScope scope(scene.Gate(), step);
    CKaGLRender* renderer = scene.Envi().GetRender(0);
    if (!renderer || renderer->BeginScene(0) < 0) return failure;
    const int result = work(*renderer);
    renderer->EndScene(0);
    return result;
}

void WaitUntilIdle(CSceneBase& scene) { const StepScope scope(scene.Gate(), kStepClean); }

}  // namespace

CSceneBase* InitScene(JNIEnv* env, jobject surface, const char* config, const char* name) {
    ska_entry_param parameters;
    std::unique_ptr<CSceneBase> scene = CreateScene(config, name, parameters);
    if (!scene) return nullptr;

    parameters.NeedPBuffer(surface == nullptr);
    if (surface) {
        parameters.SetNativeWindow(env, surface);
        if (!parameters.nativeWindow) return nullptr;
    }
    return StartScene(std::move(scene), parameters, "Scene Init end");
}

CSceneBase* InitSceneST(JNIEnv* env, const char* config, const char* name) {
    ska_entry_param parameters;
    std::unique_ptr<CSceneBase> scene = CreateScene(config, name, parameters);
    if (!scene) return nullptr;

    parameters.SetNativeWindow(env, nullptr);
    return StartScene(std::move(scene), parameters, "SceneST Init end");
}

int DoUpdate(CSceneBase* scene) {
    return RunFrameStep(*scene, kStepUpdate, kNoContext, [scene](CKaGLRender& renderer) {
        if (renderer.Resize(nullptr) != 0) scene->ReadResolution();
        scene->TickClock();
        const int result = scene->Update();
        scene->Gate().RetireMessages();
        return result;
    });
}

int DoRender(CSceneBase* scene) {
    return RunFrameStep(*scene, kStepRender, kNoContext, [scene](CKaGLRender&) { return scene->Render(); });
}

int DoSwap(CSceneBase* scene, uint32_t color) {
    return RunFrameStep(*scene, kStepSwap, 0, [color](CKaGLRender& renderer) {
        if (color != 0) {
            CKEVec4 clearColor;
            KEVec4ColorFromInt(&clearColor, color);
            renderer.ClearBuffer(&clearColor, kClearColor);
        }
        return renderer.Swap(0);
    });
}

int DoSnapShot(CSceneBase* scene, int width, int height, int format, void* pixels) {
    // The caller may be any thread, and the drawing thread cannot take back a context that stays current on it. Under
    // the lock until the caller's own context is back, the scene's context is never here when the drawing thread
    // reaches for it, so a snapshot fails no frame.
    const ContextLock exchange;
    const RestoredContext callersContext;
    CKaGLRender* renderer = scene->Envi().GetRender(0);
    if (renderer->BeginScene(0) == 0) renderer->Snapshot(width, height, format, static_cast<char*>(pixels));
    renderer->EndScene(0);
    return 0;
}

int DoClean(CSceneBase* scene) {
    if (!scene) return 0;
    WaitUntilIdle(*scene);

    CKaGLRender* renderer = scene->Envi().GetRender(0);
    // The scene's own context dies with it and the host's stays where it was, but a thread that closes a scene from
    // another context gets that one back, or none: a context left here would lock its owner out.
    std::optional<RestoredContext> callersContext;
    if (!renderer->IsContextCurrent()) callersContext.emplace();
    const int result = renderer->BeginScene(0);
    if (result < 0) KaLog(kLogFatal, "Clean,but MakeCur' Failed!");

    // The teardown deletes GL names, and in another context the same numbers name someone else's objects. The other
    // context is the caller's, which comes back at the end.
    if (!renderer->IsContextCurrent()) ReleaseCurrentContext();
    scene->Exit();
    scene->Envi().Exit();
    delete scene;

    KaLog(kLogInfo, "New: %d,Delete: %d,Release: %d,Malloc %d;", static_cast<int>(uiRefInitCnt),
          static_cast<int>(uiRefExitCnt), static_cast<int>(uiRefReleaseCnt), static_cast<int>(uiMallocSz));
    return result;
}

int SetFileManager(CSceneBase* scene, void* manager) {
    scene->Envi().GetOSInterface()->SetFileMng(manager);
    return 0;
}
