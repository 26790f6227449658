#pragma once

#include <EGL/egl.h>

/// Gives back one successful `eglInitialize` without disturbing the display's other users.
void ReleaseDisplay(EGLDisplay display);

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
