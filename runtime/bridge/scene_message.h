#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

#include "runtime/base/memory.h"

/// The message types that the natives make themselves. All others are agreed between a host and its scene.
/// A pair (low, high) is one double from `msg_i2d`.
enum eBridgeMessage {
    kMsgFloatArray = 15,  ///< d0 (element count, buffer token), d1 (65, 0), d2 (a, b).
    kMsgImage = 32,       ///< d0 image id, d1 (width, height), d2 (image format id, buffer token). Rows are packed.
};

/// The bytes that travel with a message. They belong to the record, not to the token written in it: they are freed
/// with the record unless the scene takes them, and no numbers in another record can reach them.
class MessageBuffer {
public:
    MessageBuffer() = default;
    MessageBuffer(KaBuffer<uint8_t> bytes, size_t size);
    MessageBuffer(MessageBuffer&& other) noexcept = default;
    MessageBuffer& operator=(MessageBuffer&& other) noexcept;
    ~MessageBuffer() { Take(); }

    /// Hands the bytes over. Null for a record that came through "Msg", and the second time.
    KaBuffer<uint8_t> Take();
    /// In bytes; 0 when there are none.
    size_t Size() const { return m_bytes ? m_size : 0; }
    /// What stands for the buffer in the record's doubles: opaque, and 0 only when there are no bytes.
    int32_t Token() const { return m_bytes ? m_token : 0; }

    /// How many buffers, in all scenes of this library, are neither taken nor freed.
    static int LiveCount();

private:
    KaBuffer<uint8_t> m_bytes;
    size_t m_size = 0;
    int32_t m_token = 0;
};

/// One message from the host. When it has a buffer, the natives wrote its doubles and they describe that buffer
/// truly; when it has none, they may be anything.
struct s_scene_msg {
    int32_t type = 0;
    double d0 = 0, d1 = 0, d2 = 0, d3 = 0;
    MessageBuffer buffer = {};
};

/// Messages in the order of their arrival. Only the newest `kLimit` are kept.
class MessageQueue {
public:
    static constexpr size_t kLimit = 128;

    MessageQueue();

    void Push(s_scene_msg message);
    void Clear() { m_records.clear(); }

    size_t size() const { return m_records.size(); }
    auto begin() { return m_records.begin(); }
    auto end() { return m_records.end(); }

private:
    std::vector<s_scene_msg> m_records;
};

/// The double whose bit pattern has `low` and `high` as its halves.
inline double msg_i2d(int32_t low, int32_t high) {
    const uint64_t bits = uint64_t{static_cast<uint32_t>(high)} << 32 | static_cast<uint32_t>(low);
    double packed;
    std::memcpy(&packed, &bits, sizeof packed);
    return packed;
}

/// The bit pattern of `packed`.
inline int64_t msg_d2l(double packed) {
    int64_t bits;
    std::memcpy(&bits, &packed, sizeof bits);
    return bits;
}

/// Undoes `msg_i2d`: returns the low half, and stores the high one unless `high` is null.
inline int32_t msg_d2i(double packed, int32_t* high) {
    const int64_t bits = msg_d2l(packed);
    if (high) *high = static_cast<int32_t>(bits >> 32);
    return static_cast<int32_t>(bits);
}

/// A value from the host as a float; nothing when it is not finite or too large for one.
inline std::optional<float> MessageFloat(double value) {
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(value);
}

/// A value from the host as an int, cut towards zero; nothing when it is not finite or too large for one.
inline std::optional<int> MessageInt(double value) {
    using Limits = std::numeric_limits<int>;
    if (!(value > Limits::min() - 1.0 && value < Limits::max() + 1.0)) return std::nullopt;
    return static_cast<int>(value);
}
