#pragma once

#include <gmock/gmock.h>

#include "engine/render/egl_display.h"
#include "runtime/bridge/framework.h"
#include "runtime/bridge/scene_handle.h"
#include "tests/runtime/bridge/probe_scene.h"
#include "tests/support/gl_spy.h"
#include "tests/support/log_capture.h"

/// A probe on a pbuffer of its own.
inline ProbeScene* StartProbe(const char* config = nullptr) {
    return static_cast<ProbeScene*>(InitScene(nullptr, nullptr, config, "probe"));
}

/// Posts a picture of one pixel.
inline bool PostPixel(CSceneBase* scene, uint32_t pixel) {
    return DoPushImage(scene, 0, {&pixel, 1, 1, sizeof pixel, sizeof pixel, 5});
}

inline void PostType(CSceneBase* scene, int type) { DoPushMsg(scene, type, 0, 0, 0, 0); }

/// Runs `step` while its scene's context cannot be made current.
template <class Step>
int WithoutContext(Step step) {
    ReleaseCurrentContext();
    GlSpy spy;
    spy.Fail("eglMakeCurrent");
    return step();
}

/// One running probe, which must leave no message buffer behind.
class ProbeTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(scene, nullptr) << log.Text(); }

    void TearDown() override {
        CloseSceneHandle(handle);
        EXPECT_EQ(MessageBuffer::LiveCount(), 0);
    }

    std::vector<int> TypesOfNextUpdate() {
        DoUpdate(scene);
        return scene->SeenTypes();
    }

    LogCapture log;
    ProbeScene* scene = StartProbe();
    int32_t handle = OpenSceneHandle(scene);
};
