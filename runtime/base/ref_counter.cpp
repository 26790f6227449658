/*
 * Keeps the process-wide object counts and deletes an object once Release gives back its last
 * reference.
 */
#include "runtime/base/ref_counter.h"

std::atomic<unsigned> uiRefInitCnt{0}, uiRefExitCnt{0}, uiRefReleaseCnt{0};

CRefCounter::CRefCounter() { uiRefInitCnt.fetch_add(1, std::memory_order_relaxed); }

CRefCounter::~CRefCounter() { uiRefExitCnt.fetch_add(1, std::memory_order_relaxed); }

int CRefCounter::Release() {
    if (--m_refCount > 0) return 0;
    delete this;
    // Touches only a global, as the members are gone.
    uiRefReleaseCnt.fetch_add(1, std::memory_order_relaxed);
    return 1;
}
