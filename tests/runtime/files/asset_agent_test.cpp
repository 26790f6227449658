/*
 * Exercises CFileAgentAndroid over a real folder of assets: opening, listing, changing folders and
 * reading. The fixture's files contain their own paths, so a returned text tells which file was
 * opened. Names are case-sensitive, either separator is accepted, and listed names can go straight
 * back to ReadFile while the current folder stays the same.
 */
#include "runtime/files/asset_agent.h"

#include <gmock/gmock.h>

#include "desktop/android/asset_folder.h"
#include "tests/support/temp_folder.h"

namespace {

using testing::UnorderedElementsAre;

class AssetAgent : public testing::Test {
protected:
    AssetAgent() {
        for (const char* name : {"top.ccf", "s/a.ccf", "s/b.ccf", "s/c.CCF", "Art/font/f.txt"}) {
            m_folder.Write(name, name);
        }
    }

    std::string TextOf(const char* path) {
        const FileData file = m_agent.ReadFile(path);
        return file.bytes ? std::string(file.bytes.get(), file.bytes.get() + file.size) : "failed";
    }

    TempFolder m_folder;
    AAssetManager m_manager{m_folder.Path()};
    CFileAgentAndroid m_agent{&m_manager};
};

TEST_F(AssetAgent, OpensFilesUnderEitherSeparator) {
    EXPECT_EQ(TextOf("s/a.ccf"), "s/a.ccf");
    EXPECT_EQ(TextOf("Art\\font\\f.txt"), "Art/font/f.txt");
    EXPECT_EQ(m_agent.IsExist("s\\a.ccf", nullptr, kItemFile), 1);
    // Wrong case, a folder, a missing file and an empty path all fail, and the failure clears the
    // stale pointer.
    for (const char* missing : {"S/a.ccf", "s", "s/z", ""}) {
        void* data = this;
        EXPECT_EQ(m_agent.IsExist(missing, nullptr, kItemAny), 0) << missing;
        EXPECT_EQ(m_agent.GetFile(missing, &data, nullptr, nullptr), -1) << missing;
        EXPECT_EQ(data, nullptr);
    }
}

TEST_F(AssetAgent, ReadsAnEmptyFile) {
    m_folder.Write("empty", "");
    EXPECT_EQ(TextOf("empty"), "");
}

TEST_F(AssetAgent, ListsNamesThatItCanOpen) {
    std::vector<std::string> names;
    EXPECT_EQ(m_agent.EnumItems("s\\*.ccf", names, kItemAny), 2);
    // The return value is the length of the whole list, which is appended to: two names from
    // before plus top.ccf make 3. c.CCF is skipped.
    EXPECT_EQ(m_agent.EnumItems("*.ccf", names, kItemAny), 3);
    EXPECT_THAT(names, UnorderedElementsAre("s\\a.ccf", "s\\b.ccf", "top.ccf"));
    for (const std::string& name : names) EXPECT_NE(TextOf(name.c_str()), "failed") << name;
}

TEST_F(AssetAgent, WorksFromItsCurrentFolderAndCanReturnToIt) {
    ASSERT_EQ(m_agent.SetCurrPath("Art\\"), 0);
    const std::string saved = m_agent.GetCurrPath();
    EXPECT_EQ(saved, "Art/");
    m_agent.SetCurrPath("s");
    EXPECT_EQ(TextOf("a.ccf"), "s/a.ccf");
    // Null leads back to the root. The "s" above was taken from the root too, not from Art.
    m_agent.SetCurrPath(nullptr);
    EXPECT_EQ(TextOf("top.ccf"), "top.ccf");

    m_agent.SetCurrPath(saved.c_str());
    std::vector<std::string> names;
    ASSERT_EQ(m_agent.EnumItems("font/*", names, kItemAny), 1);
    EXPECT_EQ(TextOf(names[0].c_str()), "Art/font/f.txt");
}

TEST_F(AssetAgent, TakesAShortReadForAFailure) {
    const Asset asset = OpenAsset(&m_manager, "top.ccf");
    // The asset was opened with 7 bytes; cutting the file to 3 makes the read come up short.
    m_folder.Write("top.ccf", "top");
    const FileData file = ReadAsset(asset.get());
    EXPECT_EQ(file.bytes, nullptr);
    EXPECT_EQ(file.size, 0u);
}

TEST_F(AssetAgent, HasNoTypedValues) {
    int integer = 1;
    std::string text = "stale";
    EXPECT_EQ(m_agent.GetInt("top.ccf", &integer), -1);
    EXPECT_EQ(m_agent.GetString("top.ccf", &text), -1);
    // Both outputs are reset although the calls return -1.
    EXPECT_EQ(integer, 0);
    EXPECT_EQ(text, "");
}

}  // namespace
