#include "tests/scenes/allocation_counter.h"

#include <atomic>
#include <cstddef>
#include <new>

namespace {

std::atomic<unsigned> allocations{0};

}  // namespace

unsigned AllocationCount() { return allocations; }

// CMake hands the linker a --wrap for each of these symbols. SIZE_CODE is how a mangled name spells size_t.
#define COUNT(name, symbol, parameters, arguments)            \
    void* Real##name parameters __asm__("__real_" symbol);    \
    void* Counted##name parameters __asm__("__wrap_" symbol); \
    void* Counted##name parameters {                          \
        ++allocations;                                        \
        return Real##name arguments;                          \
    }

// The linker refuses hidden wrappers for what shared libraries call too, although it leaves their calls alone.
#pragma GCC visibility push(default)
COUNT(Malloc, "malloc", (size_t size), (size))
COUNT(New, "_Znw" SIZE_CODE, (size_t size), (size))
COUNT(NewArray, "_Zna" SIZE_CODE, (size_t size), (size))
COUNT(TryNew, "_Znw" SIZE_CODE "RKSt9nothrow_t", (size_t size, const std::nothrow_t& tag), (size, tag))
COUNT(TryNewArray, "_Zna" SIZE_CODE "RKSt9nothrow_t", (size_t size, const std::nothrow_t& tag), (size, tag))
#pragma GCC visibility pop
