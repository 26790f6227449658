/*
 * Checks that a memory pack, a pack file and the asset folder each log their opening.
 */
#include "tests/runtime/env/environment_fixture.h"

TEST_F(Environment, OpensTheProcessesAssetsAndLogsEachSource) {
    const Bytes pack = PackOf({"a"});
    m_envi.OpenRes(pack.data(), kAgentMemory);
    m_envi.OpenRes("none.bin", kAgentPack);
    m_envi.OpenRes(nullptr, kAgentFolder);
    EXPECT_NE(m_envi.GetFileAgent(kAgentFolder), nullptr);

    // Opening the folder again without the shared manager drops the earlier agent and logs it as
    // missing.
    g_AssetMng = nullptr;
    m_envi.OpenRes(nullptr, kAgentFolder);
    EXPECT_EQ(m_envi.GetFileAgent(kAgentFolder), nullptr);
    for (const std::string what : {"Mem Inited", "Pack Inited", "Folder Inited", "Folder Missing"}) {
        EXPECT_EQ(m_log.Count("W/K3D: KE_EV:FA " + what + ".\n"), 1) << what;
    }
}
