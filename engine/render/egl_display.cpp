#include "engine/render/egl_display.h"

#include <atomic>
#include <cstring>
#include <mutex>

#include "runtime/base/log.h"

// A process has one display, shared with the host and with the other library, so no count of ours could know all of
// its users. Android's EGL does that counting itself. Everywhere else `eglTerminate` would end their contexts too, so
// the display stays initialised until the process exits, which costs the same however many scenes come and go.
void ReleaseDisplay(EGLDisplay display) {
    const char* vendor = eglQueryString(display, EGL_VENDOR);
    if (vendor && std::strcmp(vendor, "Android") == 0) eglTerminate(display);
}

namespace {

// Mesa corrupts its memory when one thread makes a context current while another lets the same context go, and a
// phone's driver may share the weakness, so changes of context take turns. A thread lets a context go by making any
// other current, whichever library's, so the lock must be one for the whole process; the bridge shares it. This
// library's own serves until then, as in a program without a Java VM, and for a thread that the shared one fails,
// which only a VM out of memory does. A thread that draws takes the lock only when it moves from one scene's context
// to another's.
std::mutex& OwnMutex() {
    // Never destroyed: host threads may still draw while the process exits.
    static auto* const mutex = new std::mutex;
    return *mutex;
}

std::atomic<const sSharedLock*> g_sharedLock{nullptr};

// What this thread holds, and how often it has taken it: only the outermost `ContextLock` takes and gives back.
thread_local const sSharedLock* t_heldShared = nullptr;
thread_local int t_holds = 0;

}  // namespace

void ShareContextLock(const sSharedLock& lock) { g_sharedLock.store(&lock, std::memory_order_release); }

ContextLock::ContextLock() {
    if (t_holds++ > 0) return;
    const sSharedLock* shared = g_sharedLock.load(std::memory_order_acquire);
    t_heldShared = shared && shared->Enter() ? shared : nullptr;
    if (!t_heldShared) OwnMutex().lock();
}

ContextLock::~ContextLock() {
    if (--t_holds > 0) return;
    if (t_heldShared) {
        t_heldShared->Leave();
    } else {
        OwnMutex().unlock();
    }
}

bool MakeCurrent(EGLDisplay display, EGLSurface draw, EGLSurface read, EGLContext context) {
    const ContextLock lock;
    return eglMakeCurrent(display, draw, read, context);
}

void ReleaseCurrentContext() {
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) return;
    MakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

RestoredContext::~RestoredContext() {
    // A context is current on one thread at a time, so one left behind here would lock its owner out. The caller's own
    // cannot come back once it or its surface has died, which a context destroyed elsewhere does as soon as it is let
    // go: then the caller keeps none.
    if (m_context != EGL_NO_CONTEXT) {
        const bool unchanged = eglGetCurrentContext() == m_context && eglGetCurrentSurface(EGL_DRAW) == m_drawSurface &&
                               eglGetCurrentSurface(EGL_READ) == m_readSurface;
        if (unchanged || MakeCurrent(m_display, m_drawSurface, m_readSurface, m_context)) return;
        KaLog(kLogError, "KE_GR:Caller's context did not come back; none is current.");
    }
    ReleaseCurrentContext();
}
