#pragma once

#include <EGL/egl.h>

/// A GLES 2 context on a pbuffer, such as a host brings along. It starts out current on the thread that makes it.
class HostContext {
public:
    /// Without `depthBits` the pbuffer may have no depth buffer at all.
    HostContext(int width, int height, EGLint depthBits = 0) {
        // clang-format off
        const EGLint kConfig[] = {
            EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
            EGL_RED_SIZE, 8,
            EGL_ALPHA_SIZE, 8,
            EGL_DEPTH_SIZE, depthBits,
            EGL_NONE,
        };
        // clang-format on
        constexpr EGLint kVersion[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};

        EGLConfig config = nullptr;
        EGLint count = 0;
        eglInitialize(m_display, nullptr, nullptr);
        eglChooseConfig(m_display, kConfig, &config, 1, &count);
        m_surface = eglCreatePbufferSurface(m_display, config, size);
        m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, kVersion);
        MakeCurrent();
    }

    ~HostContext() {
        if (IsCurrent()) eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(m_display, m_context);
        eglDestroySurface(m_display, m_surface);
    }

    HostContext(const HostContext&) = delete;
    HostContext& operator=(const HostContext&) = delete;

    bool MakeCurrent() const { return eglMakeCurrent(m_display, m_surface, m_surface, m_context); }
    bool IsCurrent() const {
        return eglGetCurrentContext() == m_context && eglGetCurrentSurface(EGL_DRAW) == m_surface;
    }

private:
    EGLDisplay m_display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLSurface m_surface = EGL_NO_SURFACE;
    EGLContext m_context = EGL_NO_CONTEXT;
};
