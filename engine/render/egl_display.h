#pragma once

#include <EGL/egl.h>

/// Gives back one successful `eglInitialize` without disturbing the display's other users.
void ReleaseDisplay(EGLDisplay display);

/// A lock that this library can share with others in the process. `Enter` returns false, and takes nothing, when the
/// calling thread cannot have it, in which case the thread takes this library's own lock instead.
struct sSharedLock {
    bool (*Enter)();
    void (*Leave)();
};

/// From now on the `ContextLock` is `lock`, which must live as long as the library, wherever the calling thread can
/// have it. Call it before any scene starts.
void ShareContextLock(const sSharedLock& lock);

/// Keeps every other thread from changing or destroying a context for as long as it lives: those of this library, and
/// those of every library that shares the lock. A thread may hold it more than once.
class ContextLock {
public:
    ContextLock();
    ~ContextLock();
    ContextLock(const ContextLock&) = delete;
    ContextLock& operator=(const ContextLock&) = delete;
};

/// `eglMakeCurrent` under the `ContextLock`. Every change of context that this library makes goes through here.
bool MakeCurrent(EGLDisplay display, EGLSurface draw, EGLSurface read, EGLContext context);

/// Leaves this thread without a current context, so that GL calls go nowhere.
void ReleaseCurrentContext();

/// Puts back, when it dies, the context and surfaces that were current on this thread when it was made, or none. When
/// they can no longer be made current, it logs so once and leaves the thread with none.
class RestoredContext {
public:
    RestoredContext() = default;
    ~RestoredContext();
    RestoredContext(const RestoredContext&) = delete;
    RestoredContext& operator=(const RestoredContext&) = delete;

private:
    EGLDisplay m_display = eglGetCurrentDisplay();
    EGLSurface m_drawSurface = eglGetCurrentSurface(EGL_DRAW);
    EGLSurface m_readSurface = eglGetCurrentSurface(EGL_READ);
    EGLContext m_context = eglGetCurrentContext();
};
