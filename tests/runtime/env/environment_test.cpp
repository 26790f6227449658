#include <gmock/gmock.h>

#include "desktop/android/x11_window.h"
#include "engine/scene/scene_manager.h"
#include "tests/runtime/env/environment_fixture.h"

namespace {

constexpr char kExitLog[] =
    "I/K3D: KE_EV:Will Exit\nI/K3D: KE_EV:Kill FilePack\nI/K3D: KE_EV:Kill SceneMng\nI/K3D: KE_EV:Kill ResMng\n"
    "I/K3D: KE_EV:Kill Render\nI/K3D: KE_EV:Kill xOS\nI/K3D: KE_EV:Kill Log\n";

ska_entry_param OffScreen() {
    ska_entry_param parameters;
    parameters.NeedPBuffer(true);
    return parameters;
}

TEST_F(Environment, ExitReleasesAllThatItOwnsAndLeavesItEmpty) {
    const unsigned liveBefore = uiRefInitCnt - uiRefExitCnt;
    const ska_entry_param parameters = OffScreen();
    const Bytes pack = PackOf({"a"});
    ASSERT_EQ(m_envi.Init(&parameters), 0);
    EXPECT_FALSE(m_envi.IsInitializing());
    EXPECT_EQ(m_log.Count("W/K3D: KE_EV:Init Mdl\n"), 1);
    m_envi.OpenRes(pack.data(), kAgentMemory);
    m_envi.GetSceneManager()->CreateScene();
    m_envi.GetSceneManager()->CreateRenderPass("main");

    EXPECT_EQ(m_envi.Exit(), 0);
    EXPECT_EQ(uiRefInitCnt - uiRefExitCnt, liveBefore);
    EXPECT_EQ(m_envi.FindRender(), nullptr);
    EXPECT_EQ(m_envi.GetFileAgent(kAgentMemory), nullptr);
}

TEST_F(Environment, AFailedStartIsReportedAndMayBeTriedAgain) {
    ska_entry_param parameters;
    parameters.flags = kEntryAdoptContext;  // but none is current
    EXPECT_EQ(m_envi.Init(&parameters), -4);
    EXPECT_TRUE(m_envi.IsInitializing());
    m_envi.Exit();
    EXPECT_THAT(m_log.Text(), testing::EndsWith(kExitLog));

    m_envi.GetEntryParam() = OffScreen();
    EXPECT_NE(m_envi.GetRender(), nullptr);
    m_envi.Exit();
}

TEST_F(Environment, TheWindowIsReleasedOnce) {
    constexpr uintptr_t kWindow = 42;
    ANativeWindow* ours = AcquireX11Window(kWindow, 1, 1);
    m_envi.GetEntryParam().nativeWindow = AcquireX11Window(kWindow, 1, 1);
    m_envi.Exit();
    m_envi.Exit();
    EXPECT_EQ(CountX11WindowReferences(kWindow), 1);
    ANativeWindow_release(ours);
}

TEST_F(Environment, OnlyBitZeroIsADebugFlag) {
    const int steps[][3] = {{2, 3, 0}, {1, 1, 1}, {2, 0, 1}, {3, 2, 0}};
    for (const auto& [mask, value, debug] : steps) {
        m_envi.SetDebugFlag(mask, value);
        EXPECT_EQ(m_envi.GetEntryParam().debug, debug) << mask << ' ' << value;
    }
}

TEST_F(Environment, OpeningASourceReplacesTheOneBefore) {
    m_assets.Write("pack.bin", PackOf({"a"}));
    m_envi.OpenRes("pack.bin", kAgentPack);
    m_envi.OpenRes("none.bin", kAgentNone);
    EXPECT_NE(m_envi.GetFileAgent(kAgentPack), nullptr);
    EXPECT_EQ(m_envi.GetFileAgent(kAgentNone), nullptr);

    EXPECT_EQ(m_envi.OpenRes("none.bin", kAgentPack), 0);
    EXPECT_EQ(m_envi.GetFileAgent(kAgentPack), nullptr);
}

TEST_F(Environment, ASourceThatIsNoPackHasNoFiles) {
    m_assets.Write("pack.bin", "a");
    m_envi.OpenRes("pack.bin", kAgentPack);
    m_envi.OpenRes(nullptr, kAgentMemory);
    std::vector<std::string> found;
    EXPECT_EQ(m_envi.FixFilename("a", found, csImgExt, nullptr), kAgentNone);
    EXPECT_EQ(m_envi.FixFilename("*", found, nullptr, nullptr), kAgentNone);
}

TEST_F(Environment, FindsFilesByAgentThenFolderThenExtension) {
    const Bytes memory = PackOf({"both", "art/near", "pic.jpg", "sky.zaz", "m/x.ccf"});
    m_assets.Write("pack.bin", PackOf({"both", "near", "fish.mf", "pic.zaz", "s/a.ccf", "s/b.ccf", "art/s/c.ccf"}));
    for (const char* name : {"loose", "sky.png", "s/z.ccf"}) m_assets.Write(name, name);
    m_envi.GetOSInterface()->SetFileMng(&m_manager);
    m_envi.OpenRes(memory.data(), kAgentMemory);
    m_envi.OpenRes("pack.bin", kAgentPack);
    m_envi.OpenRes(nullptr, kAgentFolder);

    const struct {
        const char* name;
        const char* const* extensions;
        const char* folder;
        int agent;
        std::vector<std::string> found;
    } cases[] = {
        {"both", nullptr, nullptr, 0, {"both"}},
        {"near", nullptr, nullptr, 1, {"near"}},
        {"near", nullptr, "art", 0, {"art\\near"}},
        {"loose", nullptr, "art", 2, {"loose"}},
        {"S/A.ccf", nullptr, nullptr, 1, {"s\\a.ccf"}},
        {"fish._mf", csMdlExt, nullptr, 1, {"fish.mf"}},
        {"pic.png", csImgExt, nullptr, 1, {"pic.zaz"}},
        {"sky.png", csImgExt, nullptr, 2, {"sky.png"}},
        {"x", csShdExt, "m", 0, {"m\\x.ccf"}},
        {"s/*.ccf", nullptr, "art", 1, {"s\\a.ccf", "s\\b.ccf", "art\\s\\c.ccf"}},
        {"s/?.txt", csShdExt, nullptr, 3, {}},
        {"fish", nullptr, nullptr, 3, {}},
        {"art", csImgExt, nullptr, 3, {}},
    };
    std::vector<std::string> found;
    for (const auto& c : cases) {
        EXPECT_EQ(m_envi.FixFilename(c.name, found, c.extensions, c.folder), c.agent) << c.name;
        EXPECT_EQ(found, c.found) << c.name;
    }
}

}  // namespace
