#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>

/// The severity, in bits 0-1 of a level word. Bits 8-15 may name a category from 1 to 32.
enum eLogLevel { kLogInfo, kLogWarning, kLogError, kLogFatal };

constexpr int kLogCategoryShift = 8;

/// Writes to the Android log and, while one is open, to a log file. Any thread may call it at any time.
class CKaLog {
public:
    ~CKaLog() { Exit(); }

    /// Writes `message` as it stands, unless its category is masked. A null tag is the default one. Returns 0.
    int Append(int level, const char* tag, const char* message);
    /// Formats up to 1023 characters and writes them, whatever the category. Returns 0.
    int Print(int level, const char* tag, const char* format, ...) __attribute__((format(printf, 4, 5)));

    /// Closes the log file and starts a new one, or none for null. Returns 0, or -1 when it cannot be opened.
    int SetLogFileName(const char* path);
    /// Closes the log file. Later messages still reach the Android log.
    void Exit() { SetLogFileName(nullptr); }

private:
    bool IsMasked(int level) const;

    std::mutex m_fileLock;
    std::FILE* m_file = nullptr;  // owned
    const uint32_t m_categoryMask = UINT32_MAX;
};

/// Needs no code to initialise it, so static constructors may log.
extern CKaLog gKaLog;

/// `gKaLog.Print` under the default tag.
void KaLog(int level, const char* format, ...) __attribute__((format(printf, 2, 3)));

/// The low 32 bits of a handle, for messages that show it with "%d".
inline int LogHandle(const void* handle) { return static_cast<int>(reinterpret_cast<uintptr_t>(handle)); }
