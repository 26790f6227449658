#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>

/// The allocation pair for buffers that change hands: file data, pixels, message payloads.
/// `ka_malloc` returns null on failure; `ka_free` accepts null.
void* ka_malloc(size_t size);
void ka_free(void* memory);

/// Reported when a scene closes. Nothing adds to it.
extern std::atomic<unsigned> uiMallocSz;

/// The most that a size stated in a file may make us allocate.
constexpr size_t kMaxBufferSize = size_t{256} << 20;

struct KaFree {
    void operator()(void* memory) const { ka_free(memory); }
};

/// An owned array from `ka_malloc`.
template <class T>
using KaBuffer = std::unique_ptr<T[], KaFree>;

/// Allocates `count` uninitialised elements; null when the size overflows or memory runs out.
template <class T>
KaBuffer<T> AllocateBuffer(uint64_t count) {
    static_assert(std::is_trivially_copyable_v<T>);
    if (count > PTRDIFF_MAX / sizeof(T)) return nullptr;
    return KaBuffer<T>(static_cast<T*>(ka_malloc(static_cast<size_t>(count) * sizeof(T))));
}
