#include <thread>

#include "tests/scenes/running_scene.h"

// As when the picker shows a preview while the home screen runs. This one is for ThreadSanitizer above all.
TEST(TwoScenes, TheSameWallpaperStartsRunsAndStopsOnTwoThreads) {
    const LogCapture log;
    AAssetManager assets{TARN_ASSETS_DIR};
    g_AssetMng = &assets;

    const auto live = [] {
        CSceneBase* scene = InitScene(nullptr, nullptr, nullptr, "any");
        ASSERT_TRUE(scene && scene->Envi().GetFileAgent(kAgentPack));
        DoPushMsg(scene, kHdrPackedPhoto, 0, 0, 0, 0);
        for (int frame = 0; frame < 10; ++frame) {
            DoPushMsg(scene, kSeaTouch, frame, frame, 0, 0);
            EXPECT_EQ(DoUpdate(scene), 0);
            EXPECT_EQ(DoRender(scene), 0);
            EXPECT_EQ(DoSwap(scene), 0);
        }
        EXPECT_EQ(DoClean(scene), 0);
    };
    std::thread preview(live);
    live();
    preview.join();

    g_AssetMng = nullptr;
    EXPECT_EQ(uiRefInitCnt, uiRefExitCnt);
}
