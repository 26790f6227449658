#pragma once

#include <EGL/egl.h>

/// Gives back one successful `eglInitialize` without disturbing the display's other users.
void ReleaseDisplay(EGLDisplay display);

/// Leaves this thread without a current context, so that GL calls go nowhere.
void ReleaseCurrentContext();

/// Sets this thread's current context aside for as long as it lives.
class SuspendedContext {
public:
    SuspendedContext() { ReleaseCurrentContext(); }
    ~SuspendedContext();
    SuspendedContext(const SuspendedContext&) = delete;
    SuspendedContext& operator=(const SuspendedContext&) = delete;

private:
    EGLDisplay m_display = eglGetCurrentDisplay();
    EGLSurface m_drawSurface = eglGetCurrentSurface(EGL_DRAW);
    EGLSurface m_readSurface = eglGetCurrentSurface(EGL_READ);
    EGLContext m_context = eglGetCurrentContext();
};
