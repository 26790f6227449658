#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "file records are little-endian and read as they lie");

/// Bounds-checked access to borrowed file data. Records are copied out, so the data needs no alignment.
/// Offsets and lengths are 64-bit, so that sums and products of a file's 32-bit fields cannot wrap.
class ByteReader {
public:
    ByteReader() = default;
    ByteReader(const void* data, size_t size) : m_data(static_cast<const uint8_t*>(data)), m_size(data ? size : 0) {}

    size_t Size() const { return m_size; }

    bool Contains(uint64_t offset, uint64_t length) const { return offset <= m_size && length <= m_size - offset; }

    /// The address of a range; null unless all of it lies inside.
    const uint8_t* Bytes(uint64_t offset, uint64_t length) const {
        return Contains(offset, length) ? m_data + offset : nullptr;
    }

    /// Copies a range; false, and nothing copied, unless all of it lies inside.
    bool Copy(uint64_t offset, void* out, uint64_t length) const {
        if (!Contains(offset, length)) return false;
        if (length > 0) std::memcpy(out, m_data + offset, static_cast<size_t>(length));
        return true;
    }

    template <class T>
    std::optional<T> At(uint64_t offset) const {
        static_assert(std::is_trivially_copyable_v<T>);
        T record;
        if (!Copy(offset, &record, sizeof(T))) return std::nullopt;
        return record;
    }

    /// The text at `offset`, provided that its terminator lies inside the data and within `limit` bytes.
    std::optional<std::string_view> TextAt(uint64_t offset, uint64_t limit = UINT64_MAX) const {
        for (uint64_t length = 0; length < limit && Contains(offset, length + 1); ++length) {
            if (m_data[offset + length] == 0) {
                return std::string_view(reinterpret_cast<const char*>(m_data + offset), static_cast<size_t>(length));
            }
        }
        return std::nullopt;
    }

private:
    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
};
