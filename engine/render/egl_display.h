#pragma once

#include <EGL/egl.h>

#include <mutex>

/// Gives back one successful `eglInitialize` without disturbing the display's other users.
void ReleaseDisplay(EGLDisplay display);

/// Keeps every other thread from changing or destroying a context of this library for as long as it lives. A thread
/// may hold it more than once.
class ContextLock {
public:
    ContextLock();
    ContextLock(const ContextLock&) = delete;
    ContextLock& operator=(const ContextLock&) = delete;

private:
    std::lock_guard<std::recursive_mutex> m_lock;
};

/// `eglMakeCurrent` under the `ContextLock`. Every change of context that this library makes goes through here.
bool MakeCurrent(EGLDisplay display, EGLSurface draw, EGLSurface read, EGLContext context);

/// Leaves this thread without a current context, so that GL calls go nowhere.
void ReleaseCurrentContext();

/// Puts back, when it dies, the context and surfaces that were current on this thread when it was made, or none.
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

/// Sets this thread's current context aside for as long as it lives.
class SuspendedContext : private RestoredContext {
public:
    SuspendedContext() { ReleaseCurrentContext(); }
};
