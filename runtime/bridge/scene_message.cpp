/*
 * Keeps a count of the buffers that still hold bytes, and bounds the queue of messages that
 * carries them.
 */
#include "runtime/bridge/scene_message.h"

#include <atomic>
#include <utility>

namespace {

constexpr size_t kReservedRecords = 32;

std::atomic<int> liveBuffers{0};

int32_t NextToken() {
    static std::atomic<uint32_t> issued{0};
    // Lies between 1 and INT32_MAX, so it never looks like the 0 of an empty buffer.
    return static_cast<int32_t>(issued++ % INT32_MAX + 1);
}

}  // namespace

MessageBuffer::MessageBuffer(KaBuffer<uint8_t> bytes, size_t size)
    : m_bytes(std::move(bytes)), m_size(size), m_token(NextToken()) {
    if (m_bytes) ++liveBuffers;
}

MessageBuffer& MessageBuffer::operator=(MessageBuffer&& other) noexcept {
    // Frees the bytes held so far and takes them off the count. The bytes moved in are counted
    // already.
    Take();
    m_bytes = std::move(other.m_bytes);
    m_size = other.m_size;
    m_token = other.m_token;
    return *this;
}

KaBuffer<uint8_t> MessageBuffer::Take() {
    if (m_bytes) --liveBuffers;
    return std::move(m_bytes);
}

int MessageBuffer::LiveCount() { return liveBuffers; }

MessageQueue::MessageQueue() { m_records.reserve(kReservedRecords); }

void MessageQueue::Push(s_scene_msg message) {
    // Dropping the oldest record also frees its buffer.
    if (m_records.size() == kLimit) m_records.erase(m_records.begin());
    m_records.push_back(std::move(message));
}
