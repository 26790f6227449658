// The natives of tarn.host.Offscreen.

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <jni.h>

#include <memory>

namespace {

constexpr EGLint kChannelBits = 8;
constexpr EGLint kDepthBits = 16;
constexpr EGLint kAntialiasingSamples = 4;
constexpr EGLint kMaxConfigs = 256;

/// Mesa's display that needs no window system or, with another driver, the default one. It is never terminated, which
/// would end it for the other pbuffers too.
EGLDisplay OpenDisplay() {
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (eglInitialize(display, nullptr, nullptr)) return display;
    display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    return eglInitialize(display, nullptr, nullptr) ? display : EGL_NO_DISPLAY;
}

EGLConfig FindConfig(EGLDisplay display, EGLint samples) {
    // clang-format off
    const EGLint wanted[] = {
        EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
        EGL_RED_SIZE, kChannelBits,
        EGL_DEPTH_SIZE, kDepthBits,
        EGL_SAMPLES, samples,
        EGL_NONE,
    };
    // clang-format on
    EGLConfig configs[kMaxConfigs];
    EGLint count = 0;
    if (!eglChooseConfig(display, wanted, configs, kMaxConfigs, &count)) return nullptr;

    // EGL puts deeper colours first.
    for (EGLint i = 0; i < count; ++i) {
        EGLint red = 0;
        if (eglGetConfigAttrib(display, configs[i], EGL_RED_SIZE, &red) && red == kChannelBits) return configs[i];
    }
    return nullptr;
}

class Pbuffer {
public:
    Pbuffer(EGLint width, EGLint height, bool antialiased) {
        EGLConfig config = antialiased ? FindConfig(m_display, kAntialiasingSamples) : nullptr;
        if (!config) config = FindConfig(m_display, 0);
        if (!config) return;

        const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
        const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
        m_surface = eglCreatePbufferSurface(m_display, config, size);
        m_context = eglCreateContext(m_display, config, EGL_NO_CONTEXT, version);
    }

    ~Pbuffer() {
        if (eglGetCurrentContext() == m_context) {
            eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        if (m_context) eglDestroyContext(m_display, m_context);
        if (m_surface) eglDestroySurface(m_display, m_surface);
    }

    Pbuffer(const Pbuffer&) = delete;
    Pbuffer& operator=(const Pbuffer&) = delete;

    bool MakeCurrent() const {
        return m_surface && m_context && eglMakeCurrent(m_display, m_surface, m_surface, m_context);
    }

    /// Hands the frame to the driver, as a window's swap does. A swap of a pbuffer does nothing, and without a flush
    /// Mesa's llvmpipe holds on to every frame until the picture is read.
    bool Present() const {
        if (eglGetCurrentContext() != m_context && !MakeCurrent()) return false;
        glFlush();
        return true;
    }

private:
    EGLDisplay m_display = OpenDisplay();
    EGLSurface m_surface = EGL_NO_SURFACE;
    EGLContext m_context = EGL_NO_CONTEXT;
};

GLuint BoundName(GLenum binding) {
    GLint name = 0;
    glGetIntegerv(binding, &name);
    return static_cast<GLuint>(name);
}

/// Reads through a copy, because Mesa's software renderer averages a pixel's samples when it copies but takes only the
/// first when it reads. Puts back the bindings, which the engine caches.
void ReadResolved(GLsizei width, GLsizei height, void* rgba) {
    const GLuint oldTexture = BoundName(GL_TEXTURE_BINDING_2D);
    const GLuint oldFramebuffer = BoundName(GL_FRAMEBUFFER_BINDING);

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, width, height, 0);

    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);

    glBindFramebuffer(GL_FRAMEBUFFER, oldFramebuffer);
    glBindTexture(GL_TEXTURE_2D, oldTexture);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
}

}  // namespace

extern "C" {

JNIEXPORT jlong JNICALL Java_tarn_host_Offscreen_create(JNIEnv*, jclass, jint width, jint height,
                                                        jboolean antialiased) {
    auto pbuffer = std::make_unique<Pbuffer>(width, height, antialiased);
    return pbuffer->MakeCurrent() ? reinterpret_cast<jlong>(pbuffer.release()) : 0;
}

JNIEXPORT jboolean JNICALL Java_tarn_host_Offscreen_readPixels(JNIEnv* env, jclass, jlong pbuffer, jint width,
                                                               jint height, jobject rgba) {
    if (!reinterpret_cast<Pbuffer*>(pbuffer)->MakeCurrent()) return JNI_FALSE;
    ReadResolved(width, height, env->GetDirectBufferAddress(rgba));
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_tarn_host_Offscreen_present(JNIEnv*, jclass, jlong pbuffer) {
    return reinterpret_cast<Pbuffer*>(pbuffer)->Present() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_tarn_host_Offscreen_glError(JNIEnv*, jclass) { return static_cast<jint>(glGetError()); }

JNIEXPORT void JNICALL Java_tarn_host_Offscreen_destroy(JNIEnv*, jclass, jlong pbuffer) {
    delete reinterpret_cast<Pbuffer*>(pbuffer);
}
}
