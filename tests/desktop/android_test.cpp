/*
 * Tests the desktop implementations of three Android services: the log, the asset manager and the
 * native window. Log output is compared as exact text, and assets are read from a temporary folder
 * that the fixture fills anew for each test. Window references are counted by X11 id, and the
 * window tests share one id, so each must release all that it acquires.
 */
#include <android/log.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "desktop/android/asset_folder.h"
#include "desktop/android/x11_window.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The message passes through "%s", so a percent sign in it is printed as it stands.
std::string Logged(int priority, const char* tag, const std::string& message) {
    const LogCapture log;
    __android_log_print(priority, tag, "%s", message.c_str());
    return log.Text();
}

TEST(AndroidLog, GivesEveryLineItsPriorityLetterAndTag) {
    // A newline at the end adds no empty line, but an empty line inside the text gets its own
    // prefix. An unknown priority shows as a question mark, and a null tag as nothing.
    const struct {
        int priority;
        const char* tag;
        const char* message;
        const char* output;
    } cases[] = {
        {ANDROID_LOG_INFO, "K3D", "100%d", "I/K3D: 100%d\n"},
        {ANDROID_LOG_WARN, "K3D", "", "W/K3D: \n"},
        {ANDROID_LOG_ERROR, "K3D", "ends\n", "E/K3D: ends\n"},
        {ANDROID_LOG_FATAL, "T", "a\n\nb", "F/T: a\nF/T: \nF/T: b\n"},
        {99, nullptr, "odd", "?/: odd\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(Logged(c.priority, c.tag, c.message), c.output);
}

TEST(AndroidLog, CutsALongMessage) {
    EXPECT_EQ(Logged(ANDROID_LOG_INFO, "T", std::string(5000, 'x')), "I/T: " + std::string(1023, 'x') + "\n");
}

class AndroidAssets : public testing::Test {
protected:
    AndroidAssets() {
        for (const std::string name : {"b.txt", "a..txt", "sub/c.txt", "sub/deeper/d.txt"}) {
            // Each file holds its own name, so the bytes read tell which file was opened.
            m_root.Write("assets/" + name, name);
        }
        // Lies beside the asset folder, as the target of paths that lead out of it.
        m_root.Write("secret", "outside");
    }

    // An asset that does not open gives nullopt, which keeps it apart from an empty one.
    std::optional<std::string> Read(const std::string& name) {
        AAsset* asset = AAssetManager_open(&m_manager, name.c_str(), AASSET_MODE_BUFFER);
        if (!asset) return std::nullopt;
        std::string bytes(AAsset_getLength(asset), '\0');
        AAsset_read(asset, bytes.data(), bytes.size());
        AAsset_close(asset);
        return bytes;
    }

    std::vector<std::string> List(const std::string& folder) {
        std::vector<std::string> names;
        AAssetDir* list = AAssetManager_openDir(&m_manager, folder.c_str());
        while (const char* name = AAssetDir_getNextFileName(list)) names.push_back(name);
        AAssetDir_close(list);
        return names;
    }

    // Must stay before m_manager, whose initializer uses its path.
    TempFolder m_root;
    AAssetManager m_manager{m_root.Path() + "/assets"};
};

TEST_F(AndroidAssets, OpensOnlyFilesInsideTheFolderByTheirExactName) {
    for (const char* name : {"b.txt", "a..txt", "sub/c.txt"}) EXPECT_EQ(Read(name), name);
    // From the asset folder, sub/../../secret goes one down and two up, and so would reach the
    // file outside.
    for (const char* name : {"", "none", "B.TXT", "sub", "sub\\c.txt", "../secret", "sub/../../secret"}) {
        EXPECT_EQ(Read(name), std::nullopt) << name;
    }
    EXPECT_EQ(Read(m_root.Path() + "/secret"), std::nullopt);
}

TEST_F(AndroidAssets, ReadsInPiecesUpToTheEnd) {
    AAsset* asset = AAssetManager_open(&m_manager, "b.txt", AASSET_MODE_STREAMING);
    ASSERT_NE(asset, nullptr);
    char text[8] = {};
    // The file has 5 bytes: 3 come first, then the 2 that are left although 4 are asked for, then
    // 0 at the end.
    EXPECT_EQ(AAsset_read(asset, text, 3), 3);
    EXPECT_EQ(AAsset_read(asset, text + 3, 4), 2);
    EXPECT_EQ(AAsset_read(asset, text, 3), 0);
    EXPECT_STREQ(text, "b.txt");
    // The length is that of the whole file, not of what is left to read.
    EXPECT_EQ(AAsset_getLength(asset), 5);
    AAsset_close(asset);
}

TEST_F(AndroidAssets, ListsFilesOnly) {
    EXPECT_THAT(List(""), ElementsAre("a..txt", "b.txt"));
    EXPECT_THAT(List("sub"), ElementsAre("c.txt"));
    for (const char* folder : {"none", "b.txt", "..", m_root.Path().c_str()}) {
        EXPECT_THAT(List(folder), IsEmpty()) << folder;
    }
}

// Becomes the pointer value itself, so a window is a handle and not an address to read from.
constexpr uintptr_t kWindowId = 0x400007;

TEST(AndroidWindow, IsItsX11IdAndLastsUntilTheLastRelease) {
    EXPECT_EQ(AcquireX11Window(0, 30, 40), nullptr);
    ANativeWindow* window = AcquireX11Window(kWindowId, 30, 40);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(window), kWindowId);
    // The same id gives the same pointer, adds a reference and replaces the size, which the checks
    // below then find as 50 by 60.
    EXPECT_EQ(AcquireX11Window(kWindowId, 50, 60), window);
    EXPECT_EQ(CountX11WindowReferences(kWindowId), 2);

    ANativeWindow_release(window);
    EXPECT_EQ(ANativeWindow_getWidth(window), 50);
    EXPECT_EQ(ANativeWindow_getHeight(window), 60);

    ANativeWindow_release(window);
    EXPECT_EQ(CountX11WindowReferences(kWindowId), 0);
    EXPECT_EQ(ANativeWindow_getWidth(window), -EINVAL);
    EXPECT_EQ(ANativeWindow_setBuffersGeometry(window, 0, 0, WINDOW_FORMAT_RGBX_8888), -EINVAL);
}

TEST(AndroidWindow, RefusesHalfAGeometry) {
    ANativeWindow* window = AcquireX11Window(kWindowId, 30, 40);
    // Width and height must be both zero or both positive, and the format must not be negative.
    const struct {
        int width, height, format, result;
    } cases[] = {
        {0, 0, WINDOW_FORMAT_RGBA_8888, 0}, {8, 8, 0, 0}, {8, 0, 0, -EINVAL}, {-8, -8, 0, -EINVAL}, {0, 0, -1, -EINVAL},
    };
    for (const auto& c : cases) {
        // `c` refers into the array, so the subtraction gives the index of the case.
        EXPECT_EQ(ANativeWindow_setBuffersGeometry(window, c.width, c.height, c.format), c.result) << &c - cases;
    }
    ANativeWindow_release(window);
}

}  // namespace
