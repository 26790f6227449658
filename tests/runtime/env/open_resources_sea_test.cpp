/*
 * Checks that the folder agent needs a manager set on the OS interface itself, while a pack opens
 * without one, and that no KE_EV:FA line appears.
 */
#include "tests/runtime/env/environment_fixture.h"

TEST_F(Environment, OpensTheFolderOnlyThroughItsOwnManagerAndLogsNothing) {
    m_assets.Write("pack.bin", PackOf({"a"}));
    m_envi.OpenRes("pack.bin", kAgentPack);
    m_envi.OpenRes(nullptr, kAgentFolder);
    EXPECT_NE(m_envi.GetFileAgent(kAgentPack), nullptr);
    EXPECT_EQ(m_envi.GetFileAgent(kAgentFolder), nullptr);

    m_envi.GetOSInterface()->SetFileMng(&m_manager);
    m_envi.OpenRes(nullptr, kAgentFolder);
    EXPECT_NE(m_envi.GetFileAgent(kAgentFolder), nullptr);
    EXPECT_EQ(m_log.Count("KE_EV:FA"), 0);
}
