/*
 * Runs COSAndroid against folders of assets, a fixed clock and a sleep that returns at once, so
 * that results are exact. Clock and sleep are swapped by the linker, not through the object. The
 * fixture offers two asset managers over sibling folders and a log capture. It clears g_AssetMng
 * at the end, because the global would otherwise point at a destroyed member.
 */
#include "runtime/env/os_layer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "desktop/android/asset_folder.h"
#include "runtime/base/memory.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

// The linker hands the OS layer this clock, which stands at 2001-09-09 01:46:40.5 UTC, and a sleep that only takes
// note.
extern "C" int __wrap_clock_gettime(clockid_t, timespec* now) {
    *now = {1'000'000'000, 500'000'000};
    return 0;
}

static timespec g_slept;

extern "C" int __wrap_nanosleep(const timespec* duration, timespec*) {
    g_slept = *duration;
    return 0;
}

namespace {

class OsLayer : public testing::Test {
protected:
    OsLayer() {
        m_folder.Write("own/file", "own");
        m_folder.Write("own/empty", "");
        m_folder.Write("shared/file", "shared");
    }
    ~OsLayer() override { g_AssetMng = nullptr; }

    // Starts with stale outputs, so that "failed" proves that GetFile returned -1 and also cleared
    // both pointer and size. On success the KaBuffer takes over the bytes.
    std::string TextOf(const char* name) {
        void* data = this;
        unsigned size = 99;
        if (m_os.GetFile(&data, &size, name) == -1 && !data && size == 0) return "failed";
        const KaBuffer<char> text(static_cast<char*>(data));
        return std::string(text.get(), size);
    }

    TempFolder m_folder;
    AAssetManager m_own{m_folder.Path() + "/own"}, m_shared{m_folder.Path() + "/shared"};
    LogCapture m_log;
    COSAndroid m_os;
};

TEST_F(OsLayer, ReadsThroughItsOwnManagerBeforeTheSharedOne) {
    g_AssetMng = &m_shared;
    EXPECT_EQ(TextOf("file"), "shared");
    m_os.SetFileMng(&m_own);
    EXPECT_EQ(TextOf("file"), "own");
    // The shared file has six bytes, so Len=3 can only come from the second read.
    EXPECT_EQ(m_log.Count("F/K3D: KE_EV:AssetOpen:'file' Len=3.\n"), 1);
}

TEST_F(OsLayer, SaysWhyAnAssetWasNotRead) {
    EXPECT_EQ(TextOf("file"), "failed");
    m_os.SetFileMng(&m_own);
    EXPECT_EQ(TextOf("missing"), "failed");
    EXPECT_EQ(TextOf("empty"), "failed");
    EXPECT_EQ(m_log.Text(),
              "F/K3D: KE_EV:AssetMng=NULL\nF/K3D: KE_EV:AssetOpen Fail.\nF/K3D: KE_EV:AssetOpen:'empty' Len=0.\n");
}

TEST_F(OsLayer, KnowsTheShapeOfItsSurface) {
    m_os.SetResolution(480, 800);
    int width = 0, height = 0;
    m_os.GetResolution(width, height);
    EXPECT_EQ(std::pair(width, height), std::pair(480, 800));
    EXPECT_FLOAT_EQ(m_os.GetAspect(), 0.6f);
}

TEST_F(OsLayer, TellsTheLocalTime) {
    setenv("TZ", "WEST+3", 1);
    tzset();
    int year, month, day, hour, minute, second;
    m_os.GetDate(&year, &month, &day);
    m_os.GetTime(&hour, &minute, &second);
    // Three hours behind UTC, 01:46 on the 9th is 22:46 on the 8th. Years count from 1900 and
    // months from 0.
    EXPECT_EQ(std::tie(year, month, day, hour, minute, second), std::tuple(101, 8, 8, 22, 46, 40));
    // 500,000 microseconds / 1024 = 488.28, cut to 488.
    EXPECT_EQ(m_os.GetMTime(), 488);
    EXPECT_EQ(m_os.GetDate(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(m_os.GetTime(nullptr, nullptr, nullptr), 0);
}

TEST_F(OsLayer, SleepsInTicksOf1024Microseconds) {
    m_os.Sleep(5);
    EXPECT_EQ(g_slept.tv_nsec, 5'120'000);
    // The product, 5,120,001,024 microseconds, no longer fits 32 bits and must be split into
    // seconds and nanoseconds.
    m_os.Sleep(5'000'001);
    EXPECT_EQ(g_slept.tv_sec, 5120);
    EXPECT_EQ(g_slept.tv_nsec, 1'024'000);
}

}  // namespace
