/*
 * Swaps `stderr` for a memory stream and searches a copy of its text.
 */
#include "tests/support/log_capture.h"

#include <cstdlib>
#include <utility>

LogCapture::LogCapture() : m_stream(open_memstream(&m_text, &m_length)), m_previous(std::exchange(stderr, m_stream)) {}

LogCapture::~LogCapture() {
    stderr = m_previous;
    // Closing still flushes into `m_text`, so the free comes last.
    std::fclose(m_stream);
    std::free(m_text);
}

std::string LogCapture::Text() const {
    flockfile(m_stream);  // a write from another thread could move the text
    // Only a flush brings `m_text` and `m_length` up to date.
    std::fflush(m_stream);
    std::string text(m_text, m_length);
    funlockfile(m_stream);
    return text;
}

int LogCapture::Count(std::string_view part) const {
    const std::string text = Text();
    int count = 0;
    // Steps by one, so overlaps count: "aa" is twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}
