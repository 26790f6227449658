#pragma once

enum android_LogPriority {
    ANDROID_LOG_VERBOSE = 2,
    ANDROID_LOG_DEBUG = 3,
    ANDROID_LOG_INFO = 4,
    ANDROID_LOG_WARN = 5,
    ANDROID_LOG_ERROR = 6,
    ANDROID_LOG_FATAL = 7,
};

#pragma GCC visibility push(default)
extern "C" {

/// Writes "P/tag: message" to `stderr`, where P is the priority's letter. As on a phone, a message is cut at 1023
/// bytes, and each of its lines gets the prefix. Lines of different threads never mix. Returns 1.
int __android_log_print(int priority, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));
}
#pragma GCC visibility pop
