/*
 * Drives the global logger and compares what reaches the captured output and the log file. The
 * file is a second destination between SetLogFileName and Exit, while the captured output receives
 * entries with or without it.
 */
#include "runtime/base/log.h"

#include <gtest/gtest.h>

#include <thread>

#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(Log, WritesEachSeverityUnderItsTag) {
    const LogCapture log;
    KaLog(kLogInfo, "%d fish", 10);
    // The argument is printed as it stands, not formatted a second time; Append likewise takes its
    // text literally.
    gKaLog.Print(kLogWarning, "Own", "%s", "%d");
    gKaLog.Append(kLogError, nullptr, "%d %s %n");
    gKaLog.Append(0x103, nullptr, "first category");
    gKaLog.Append(0x2000, nullptr, "last category");
    gKaLog.Append(0xFF00, nullptr, "no category");
    EXPECT_EQ(log.Text(),
              "I/K3D: 10 fish\nW/Own: %d\nE/K3D: %d %s %n\n"
              "F/K3D: first category\nI/K3D: last category\nI/K3D: no category\n");
}

TEST(Log, CopiesToTheFileOnlyWhileItIsOpen) {
    const TempFolder folder;
    const LogCapture log;
    // Opening must replace the old contents, since the file is later compared as a whole.
    folder.Write("log", "stale");
    ASSERT_EQ(gKaLog.SetLogFileName((folder.Path() + "/log").c_str()), 0);
    for (int level : {kLogInfo, kLogWarning, kLogError}) KaLog(level, "%d", level);
    // The file entry is cut to 1023 characters.
    KaLog(kLogFatal, "%s", std::string(2000, 'a').c_str());
    gKaLog.Exit();
    KaLog(kLogInfo, "late");

    EXPECT_EQ(folder.Read("log"),
              "Kavro 3D Log File.\r\n\r\n[INF] 0\r\n[WRN] 1\r\n[ERR] 2\r\n[FAT] " + std::string(1023, 'a') + "\r\n");
    EXPECT_EQ(log.Count("late"), 1);
    EXPECT_EQ(gKaLog.SetLogFileName((folder.Path() + "/missing/log").c_str()), -1);
}

TEST(Log, TwoThreadsMayWriteAndCloseAtOnce) {
    constexpr int kRounds = 500;
    const TempFolder folder;
    const LogCapture log;
    const auto scene = [&] {
        for (int i = 0; i < kRounds; ++i) {
            // Both threads keep reopening the same path, so the file's contents are unpredictable
            // and just the captured entries are counted: 2 * 500 = 1000.
            gKaLog.SetLogFileName((folder.Path() + "/log").c_str());
            KaLog(kLogInfo, "frame");
            gKaLog.Exit();
        }
    };
    std::thread preview(scene);
    scene();
    preview.join();
    EXPECT_EQ(log.Count("I/K3D: frame\n"), 2 * kRounds);
}

}  // namespace
