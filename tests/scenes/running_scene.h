#pragma once

#include <EGL/egl.h>
#include <gtest/gtest.h>

#include "desktop/android/asset_folder.h"
#include "runtime/bridge/framework.h"
#include "runtime/env/os_layer.h"
#include "scenes/hdr/hdr_scene.h"
#include "scenes/sea/sea_scene.h"
#include "tests/support/log_capture.h"

/// The wallpaper that this program is linked with, on its real pack. Its log is swallowed.
class RunningScene {
public:
    /// Of the pbuffer that a scene makes for itself.
    static constexpr int kSide = 16;

    enum eContext { kOwnContext, kCurrentContext };
    explicit RunningScene(eContext context = kOwnContext) {
        constexpr char kOnlyScene[] = "any";  // an unknown name means the first
        g_AssetMng = &m_assets;
        m_scene = context == kOwnContext ? InitScene(nullptr, nullptr, nullptr, kOnlyScene)
                                         : InitSceneST(nullptr, nullptr, kOnlyScene);
        EXPECT_TRUE(m_eglReady && m_scene && m_scene->Envi().GetFileAgent(kAgentPack)) << m_log.Text();
    }

    ~RunningScene() {
        EXPECT_EQ(DoClean(m_scene), 0);
        g_AssetMng = nullptr;
    }

    CSceneBase* Get() const { return m_scene; }

    void Post(int type, double d0 = 0, double d1 = 0, double d2 = 0, double d3 = 0) {
        DoPushMsg(m_scene, type, d0, d1, d2, d3);
    }

    /// Updates, renders and swaps. False if a step fails.
    bool RunFrame() { return DoUpdate(m_scene) == 0 && DoRender(m_scene) == 0 && DoSwap(m_scene) == 0; }

private:
    // Loads Mesa before stderr is swapped: what it brings along may keep the stream that it first sees.
    const bool m_eglReady = eglInitialize(eglGetDisplay(EGL_DEFAULT_DISPLAY), nullptr, nullptr);
    LogCapture m_log;
    AAssetManager m_assets{TARN_ASSETS_DIR};
    CSceneBase* m_scene = nullptr;
};
