#include "engine/render/egl_display.h"

#include <cstring>

// A process has one display, shared with the host and with the other library, so no count of ours could know all of
// its users. Android's EGL does that counting itself. Everywhere else `eglTerminate` would end their contexts too, so
// the display stays initialised until the process exits, which costs the same however many scenes come and go.
void ReleaseDisplay(EGLDisplay display) {
    const char* vendor = eglQueryString(display, EGL_VENDOR);
    if (vendor && std::strcmp(vendor, "Android") == 0) eglTerminate(display);
}

namespace {

// Mesa corrupts its memory when one thread makes a context current while another lets the same context go, and a
// phone's driver may share the weakness, so this library's changes of context take turns. Its contexts are made
// current by nothing else, but for one adopted from the host, whose own changes are the host's to order; the other
// library keeps a lock of its own for its contexts. A thread that draws takes the lock only when it moves from one
// scene's context to another's.
std::recursive_mutex& ContextMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

}  // namespace

ContextLock::ContextLock() : m_lock(ContextMutex()) {}

bool MakeCurrent(EGLDisplay display, EGLSurface draw, EGLSurface read, EGLContext context) {
    const ContextLock lock;
    return eglMakeCurrent(display, draw, read, context);
}

void ReleaseCurrentContext() {
    if (eglGetCurrentContext() == EGL_NO_CONTEXT) return;
    MakeCurrent(eglGetCurrentDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

RestoredContext::~RestoredContext() {
    // A context is current on one thread at a time, so one left behind here would lock its owner out.
    if (m_context == EGL_NO_CONTEXT) {
        ReleaseCurrentContext();
        return;
    }
    const bool unchanged = eglGetCurrentContext() == m_context && eglGetCurrentSurface(EGL_DRAW) == m_drawSurface &&
                           eglGetCurrentSurface(EGL_READ) == m_readSurface;
    if (!unchanged) MakeCurrent(m_display, m_drawSurface, m_readSurface, m_context);
}
