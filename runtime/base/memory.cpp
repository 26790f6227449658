#include "runtime/base/memory.h"

#include <cstdlib>

std::atomic<unsigned> uiMallocSz{0};

// malloc may answer a request for nothing with null, which callers would take for failure.
void* ka_malloc(size_t size) { return std::malloc(size > 0 ? size : 1); }

void ka_free(void* memory) { std::free(memory); }
