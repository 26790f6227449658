/*
 * Sends each unmasked message to the Android log and, while one is open, to a log file. Formatted
 * calls go through PrintList, which fills a stack buffer and hands it to Append. The mutex guards
 * only the file, so it cannot be closed in the middle of a write.
 */
#include "runtime/base/log.h"

#include <android/log.h>

#include <cstdarg>

namespace {

constexpr char kDefaultTag[] = "K3D";
constexpr int kSeverityMask = 3;
constexpr int kCategoryMask = 0xFF;
constexpr int kCategoryCount = 32;
constexpr size_t kMessageSize = 1024;

// Indexed by severity, so the order must match eLogLevel.
constexpr struct {
    int priority;
    const char* filePrefix;
} info_cls[] = {
    {ANDROID_LOG_INFO, "[INF] "},
    {ANDROID_LOG_WARN, "[WRN] "},
    {ANDROID_LOG_ERROR, "[ERR] "},
    {ANDROID_LOG_FATAL, "[FAT] "},
};

int PrintList(CKaLog& log, int level, const char* tag, const char* format, va_list arguments) {
    char message[kMessageSize];
    if (std::vsnprintf(message, sizeof message, format, arguments) < 0) message[0] = '\0';
    // Dropping the category bits leaves category 0, which is never masked.
    return log.Append(level & kSeverityMask, tag, message);
}

}  // namespace

CKaLog gKaLog;

bool CKaLog::IsMasked(int level) const {
    // Level 0x0502 is category 5, tested at bit 4. The range check also keeps the shift within 0
    // to 31.
    const int category = (level >> kLogCategoryShift) & kCategoryMask;
    return category >= 1 && category <= kCategoryCount && !(m_categoryMask >> (category - 1) & 1);
}

int CKaLog::Append(int level, const char* tag, const char* message) {
    if (IsMasked(level)) return 0;
    if (!message) message = "";

    const auto& severity = info_cls[level & kSeverityMask];
    // Passed through "%s" so that percent signs in the message are not read as a format.
    __android_log_print(severity.priority, tag ? tag : kDefaultTag, "%s", message);

    const std::lock_guard lock(m_fileLock);
    if (m_file) std::fprintf(m_file, "%s%s\r\n", severity.filePrefix, message);
    return 0;
}

int CKaLog::Print(int level, const char* tag, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int result = PrintList(*this, level, tag, format, arguments);
    va_end(arguments);
    return result;
}

int CKaLog::SetLogFileName(const char* path) {
    const std::lock_guard lock(m_fileLock);
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
    if (!path) return 0;

    m_file = std::fopen(path, "w");
    if (!m_file) return -1;
    std::fputs("Kavro 3D Log File.\r\n\r\n", m_file);
    return 0;
}

void KaLog(int level, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    PrintList(gKaLog, level, nullptr, format, arguments);
    va_end(arguments);
}
