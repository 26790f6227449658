/*
 * Implements the Android side of the OS layer: surface size, whole-asset reads, sleeping and clock
 * readings. An asset read picks a manager, opens the asset and hands its buffer to the caller. The
 * time and date calls go through one wall-clock helper, and Sleep and GetMTime count in the same
 * tick.
 */
#include "runtime/env/os_layer.h"

#include <ctime>

#include "runtime/base/log.h"
#include "runtime/files/asset.h"

namespace {

constexpr int kAssetLogLevel = 1 << kLogCategoryShift | kLogFatal;
constexpr int kNoTimeText = 2;
constexpr int64_t kNanosecondsPerTick = 1'024'000;
constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;

// The realtime clock follows changes to the system time, so readings can jump back and do not suit
// measuring spans.
timespec Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

std::tm LocalTime() {
    const time_t seconds = Now().tv_sec;
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

}  // namespace

std::atomic<AAssetManager*> g_AssetMng{nullptr};

// Both sides are converted before dividing, since integer division would turn 1920 by 1080 into 1.
float COSAndroid::GetAspect() const { return static_cast<float>(m_width) / static_cast<float>(m_height); }

int COSAndroid::GetResolution(int& width, int& height) const {
    width = m_width;
    height = m_height;
    return 0;
}

int COSAndroid::SetResolution(int width, int height) {
    m_width = width;
    m_height = height;
    return 0;
}

void COSAndroid::SetFileMng(void* manager) { m_assetManager = static_cast<AAssetManager*>(manager); }

int COSAndroid::GetFile(void** data, unsigned* size, const char* name) {
    *data = nullptr;
    *size = 0;

    AAssetManager* manager = m_assetManager ? m_assetManager : g_AssetMng.load();
    if (!manager) {
        KaLog(kLogFatal, "KE_EV:AssetMng=NULL");
        return kFileFailed;
    }
    const Asset asset = OpenAsset(manager, name);
    if (!asset) {
        gKaLog.Append(kAssetLogLevel, nullptr, "KE_EV:AssetOpen Fail.");
        return kFileFailed;
    }

    FileData content = ReadAsset(asset.get());
    KaLog(kAssetLogLevel, "KE_EV:AssetOpen:'%s' Len=%d.", name, static_cast<int>(AAsset_getLength(asset.get())));
    // An empty asset and a failed read both arrive with size 0. Returning before the release lets
    // `content` free whatever buffer it holds.
    if (content.size == 0) return kFileFailed;

    *data = content.bytes.release();
    *size = content.size;
    return kFileOk;
}

int COSAndroid::Sleep(unsigned ticks) {
    // The constant is 64 bits wide, so the product is too: 1000 ticks make 1,024,000,000 ns, split
    // below into 1 s and 24,000,000 ns.
    const int64_t nanoseconds = ticks * kNanosecondsPerTick;
    timespec duration{};
    duration.tv_sec = static_cast<time_t>(nanoseconds / kNanosecondsPerSecond);
    duration.tv_nsec = static_cast<long>(nanoseconds % kNanosecondsPerSecond);
    return nanosleep(&duration, nullptr);
}

int COSAndroid::GetTimeStr(char*, int, int) const { return kNoTimeText; }

int COSAndroid::GetTime(int* hour, int* minute, int* second) const {
    const std::tm now = LocalTime();
    if (hour) *hour = now.tm_hour;
    if (minute) *minute = now.tm_min;
    if (second) *second = now.tm_sec;
    return 0;
}

int COSAndroid::GetDate(int* year, int* month, int* day) const {
    const std::tm now = LocalTime();
    if (year) *year = now.tm_year;
    if (month) *month = now.tm_mon;
    if (day) *day = now.tm_mday;
    return 0;
}

// Falls back to 0 as each second begins, so a difference of two readings must allow for the wrap.
// For example, 500,000,000 ns give 488.
int COSAndroid::GetMTime() const { return static_cast<int>(Now().tv_nsec / kNanosecondsPerTick); }
