#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

/// A file in the making. Records go in as they lie in memory, which is how `ByteReader` takes them out.
using Bytes = std::vector<uint8_t>;

inline Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

/// The offset at which the next append will land.
inline uint32_t EndOffset(const Bytes& out) { return static_cast<uint32_t>(out.size()); }

/// Like every append here, returns the offset of what it added.
inline uint32_t AppendZeros(Bytes& out, size_t count) {
    const uint32_t offset = EndOffset(out);
    out.resize(out.size() + count);
    return offset;
}

template <class T>
uint32_t AppendArray(Bytes& out, const T* records, size_t count) {
    static_assert(std::is_trivially_copyable_v<T>);
    const uint32_t offset = AppendZeros(out, count * sizeof(T));
    if (count > 0) std::memcpy(out.data() + offset, records, count * sizeof(T));
    return offset;
}

template <class T>
uint32_t AppendArray(Bytes& out, const std::vector<T>& records) {
    return AppendArray(out, records.data(), records.size());
}

template <class T>
uint32_t Append(Bytes& out, const T& record) {
    return AppendArray(out, &record, 1);
}

/// Appends the text and a terminating NUL.
inline uint32_t AppendText(Bytes& out, std::string_view text) {
    const uint32_t offset = AppendArray(out, text.data(), text.size());
    out.push_back(0);
    return offset;
}

/// Pads with zeros up to a multiple of `alignment`.
inline void AlignTo(Bytes& out, size_t alignment) {
    AppendZeros(out, (alignment - out.size() % alignment) % alignment);
}

/// Replaces a record appended earlier, once the offsets that it holds are known.
template <class T>
void Overwrite(Bytes& out, size_t offset, const T& record) {
    static_assert(std::is_trivially_copyable_v<T>);
    assert(offset + sizeof(T) <= out.size());
    std::memcpy(out.data() + offset, &record, sizeof(T));
}
