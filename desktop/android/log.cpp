/*
 * Formats a message into a fixed buffer and prints it to `stderr` line by line. Each line goes out
 * in a single `fprintf`, which locks the stream for the whole call.
 */
#include <android/log.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string_view>

namespace {

constexpr size_t kMessageCapacity = 1024;

char LetterOf(int priority) {
    const bool known = priority >= ANDROID_LOG_VERBOSE && priority <= ANDROID_LOG_FATAL;
    // The letters follow the order of the priorities: WARN is 5, and 5 - 2 = 3 picks 'W'.
    return known ? "VDIWEF"[priority - ANDROID_LOG_VERBOSE] : '?';
}

}  // namespace

int __android_log_print(int priority, const char* tag, const char* format, ...) {
    char message[kMessageCapacity] = "";
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof message, format, arguments);
    va_end(arguments);

    std::string_view rest = message;
    // Runs at least once, so an empty message still prints its prefix.
    do {
        const size_t length = std::min(rest.find('\n'), rest.size());
        std::fprintf(stderr, "%c/%s: %.*s\n", LetterOf(priority), tag ? tag : "", static_cast<int>(length),
                     rest.data());
        // Skips the newline as well, if there is one. "a\n" leaves nothing and prints one line,
        // with no empty line after it.
        rest.remove_prefix(std::min(length + 1, rest.size()));
    } while (!rest.empty());
    return 1;
}
