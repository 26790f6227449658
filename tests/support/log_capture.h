#pragma once

#include <cstdio>
#include <string>
#include <string_view>

/// Collects what is logged while it lives. Start and end it while no other thread logs.
/// It swaps the `stderr` stream and leaves the descriptor alone, so sanitizer reports stay visible.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Everything logged so far, one line for each message.
    std::string Text() const;
    /// How often `part` occurs in that.
    int Count(std::string_view part) const;

private:
    char* m_text = nullptr;  // grown by the stream, freed by us
    size_t m_length = 0;
    std::FILE* m_stream;
    std::FILE* m_previous;
};
