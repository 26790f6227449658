// The renderer's context and surface: bring-up, make-current, swap and teardown.

#include <android/native_window.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/effect/effect.h"
#include "engine/render/egl_display.h"
#include "engine/render/gles_config.h"
#include "engine/render/renderer.h"
#include "runtime/base/log.h"
#include "runtime/env/environment.h"
#include "runtime/env/os_layer.h"

namespace {

// The values are negative because the callers test for `< 0`. Initial turns any of them into -1.
enum eBringUpError {
    kNoDisplay = -1,
    kDisplayNotInitialized = -2,
    kNoUsableConfig = -4,
    kConfigIdNotFound = -5,
    kNoSurface = -32,
    kNotMadeCurrent = -33,
};

// Initial and the destructor both ask this, so the flag must not change in between: the answer
// decides whether the EGL objects are the renderer's to destroy.
bool AdoptsContext(const ska_entry_param& parameters) { return parameters.flags & kEntryAdoptContext; }

int OpenDisplay(const ska_entry_param& wanted, EGLDisplay& opened) {
    EGLDisplay display = eglGetDisplay(static_cast<EGLNativeDisplayType>(wanted.displayId));
    if (!display) display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (!display) {
        KaLog(kLogFatal, "KE_GR:eglGetDisplay Failed.");
        return kNoDisplay;
    }
    KaLog(kLogError, "KE_GR:eglGetDisplay Pass %d.Wnd=%d", LogHandle(display), !wanted.pbuffer);

    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        KaLog(kLogFatal, "KE_GR: eglInitialize Failed.");
        return kDisplayNotInitialized;
    }
    KaLog(kLogError, "KE_GR: eglInitialize Pass:%d,%d", major, minor);
    // The binding is per thread and decides which kind of context eglCreateContext makes, so it
    // has to come before CreateContext.
    eglBindAPI(EGL_OPENGL_ES_API);
    // Written on success alone, so after an error InitGL still holds a null display and has
    // nothing to close.
    opened = display;
    return 0;
}

EGLContext CreateContext(EGLDisplay display, EGLConfig config) {
    // Without the version attribute EGL would make an OpenGL ES 1 context, which has no shaders.
    constexpr EGLint kAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, kAttributes);
    KaLog(kLogWarning, "KE_GR:Context=%d (0==failed)", LogHandle(context));
    return context;
}

EGLSurface CreatePbuffer(EGLDisplay display, EGLConfig config, const ska_entry_param& wanted) {
    const EGLint attributes[] = {EGL_WIDTH, wanted.width, EGL_HEIGHT, wanted.height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, attributes);
    if (!surface) KaLog(kLogFatal, "KE_GR:eglCreatePbufferSurface Failed.");
    return surface;
}

EGLSurface CreateWindowSurface(EGLDisplay display, EGLConfig config, const ska_entry_param& wanted) {
    const int format = wanted.HasAlpha() ? WINDOW_FORMAT_RGBA_8888 : WINDOW_FORMAT_RGBX_8888;
    // Width and height 0 keep the window's own size, so just the pixel format changes. This must
    // precede the creation of the surface that uses the buffers.
    if (wanted.nativeWindow) ANativeWindow_setBuffersGeometry(wanted.nativeWindow, 0, 0, format);
    KaLog(kLogWarning, "KE_GR:Config ID: %d", LogHandle(config));

    const auto window = reinterpret_cast<EGLNativeWindowType>(wanted.nativeWindow);
    if (EGLSurface surface = eglCreateWindowSurface(display, config, window, nullptr)) return surface;
    KaLog(kLogWarning, "KE_GR:eglCreateWindowSurface Failed.1");

    // Some drivers take the null window for the screen.
    EGLSurface surface = eglCreateWindowSurface(display, config, EGLNativeWindowType{}, nullptr);
    if (!surface) KaLog(kLogFatal, "KE_GR:eglCreateWindowSurface Failed.2");
    return surface;
}

/// Gives back those of the three that exist, and clears them so that nothing is given back twice.
void CloseEgl(EGLDisplay& display, EGLSurface& surface, EGLContext& context) {
    // A context that is current elsewhere dies when that thread lets it go, which must not happen at the same time.
    const ContextLock lock;
    if (context) eglDestroyContext(display, std::exchange(context, EGL_NO_CONTEXT));
    if (surface) eglDestroySurface(display, std::exchange(surface, EGL_NO_SURFACE));
    // The display goes last because the two calls above still need its handle.
    if (display) ReleaseDisplay(std::exchange(display, EGL_NO_DISPLAY));
}

void LogCompressedFormats() {
    constexpr size_t kLongestLine = 511;

    GLint count = 0;
    glGetIntegerv(GL_NUM_COMPRESSED_TEXTURE_FORMATS, &count);
    std::vector<GLint> formats(count);
    if (count > 0) glGetIntegerv(GL_COMPRESSED_TEXTURE_FORMATS, formats.data());

    std::string line = "CmpTxuFormats: ";
    for (const GLint format : formats) {
        const std::string item = std::to_string(format) + ", ";
        // Stops at a whole item instead of cutting a number in two. The heading takes 15
        // characters and a five-digit format 7 with its separator, so 70 formats fit (505) and the
        // 71st would make 512.
        if (line.size() + item.size() > kLongestLine) break;
        line += item;
    }
    KaLog(kLogWarning, "%s", line.c_str());
}

/// The state cache starts out believing in a fresh context, which one that the host has used is not.
void ResetInheritedState(int width, int height) {
    // Covers the state whose cached start value is a real one: texture 0, no attribute arrays,
    // program 0. The switches, modes and buffer names start at values that match no ordinary
    // request, so their first use reaches GL anyway. The loop leaves the last unit active, which
    // does no harm because m_activeUnit is still unknown.
    for (int unit = 0; unit < CKaGLRender::kTextureUnits; ++unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    for (int slot = 0; slot < CKaGLRender::kAttribSlots; ++slot) glDisableVertexAttribArray(slot);
    glUseProgram(0);
    glViewport(0, 0, width, height);
}

}  // namespace

int CKaGLRender::Initial() {
    ska_entry_param& parameters = m_envi->GetEntryParam();
    // A null id asks eglGetDisplay for the default display, whatever the host had put here.
    parameters.displayId = nullptr;

    if (AdoptsContext(parameters)) {
        if (!AdoptCurrentContext()) return -1;
    } else {
        if (InitGL(m_display, m_config, m_surface, m_context) < 0) return -1;
        KaLog(kLogWarning, "KE_GR:Init OK.");
    }
    // The size is published for both ways of starting. InitEffect follows last because it sets GL
    // state and needs the context that either branch has made current.
    m_envi->GetOSInterface()->SetResolution(m_width, m_height);
    return InitEffect();
}

bool CKaGLRender::AdoptCurrentContext() {
    // The host must have made its context current on this thread before Initial. These handles are
    // borrowed, and the destructor leaves them alone.
    m_display = eglGetCurrentDisplay();
    m_surface = eglGetCurrentSurface(EGL_DRAW);
    m_context = eglGetCurrentContext();
    if (!m_context || !m_surface) return false;

    ReadSurfaceSize();
    ResetInheritedState(m_width, m_height);
    KaLog(kLogWarning, "KE_GR:Init(ST mode):(%d %d):(%d %d %d)", m_width, m_height, LogHandle(m_display),
          LogHandle(m_surface), LogHandle(m_context));
    return true;
}

void CKaGLRender::ReadSurfaceSize() {
    eglQuerySurface(m_display, m_surface, EGL_WIDTH, &m_width);
    eglQuerySurface(m_display, m_surface, EGL_HEIGHT, &m_height);
}

int CKaGLRender::InitGL(EGLDisplay& display, EGLConfig& config, EGLSurface& surface, EGLContext& context) {
    // The arguments are the renderer's own members. Clearing them first lets `fail` close just
    // what this attempt has created, and leaves null handles for the destructor after a failure.
    display = config = surface = context = nullptr;
    const ska_entry_param& wanted = m_envi->GetEntryParam();
    const auto fail = [&](int error) {
        CloseEgl(display, surface, context);
        return error;
    };

    // This one returns without `fail`, since no display has been handed over yet.
    if (const int error = OpenDisplay(wanted, display); error < 0) return error;
    if (const int error = FindConfig(display, config); error < 0) return fail(error);
    context = CreateContext(display, config);
    surface = wanted.pbuffer ? CreatePbuffer(display, config, wanted) : CreateWindowSurface(display, config, wanted);
    KaLog(kLogWarning, "KE_GR:Surface Prepared.");
    if (!surface) return fail(kNoSurface);
    // A failed context is noticed here, after the surface has been tried, so when both fail the
    // error is kNoSurface. From here on GL calls work on this thread.
    if (!context || !MakeCurrent(display, surface, surface, context)) return fail(kNotMadeCurrent);

    m_pbuffer = wanted.pbuffer;
    // A pbuffer has the size that was asked for, while a window decides its own and must be
    // queried.
    if (m_pbuffer) {
        m_width = wanted.width;
        m_height = wanted.height;
        KaLog(kLogWarning, "KE_GR: Pbuf-Size: w=%d,h=%d", m_width, m_height);
    } else {
        ReadSurfaceSize();
        KaLog(kLogWarning, "KE_GR: Wnd-Size: w=%d,h=%d", m_width, m_height);
    }
    LogCompressedFormats();
    return 0;
}

int CKaGLRender::FindConfig(EGLDisplay display, EGLConfig& config) {
    const ska_entry_param& wanted = m_envi->GetEntryParam();
    // An automatic choice that finds nothing falls through to the ranking below. InitGL passes
    // `config` in as null; an old value would be returned here unexamined.
    if (wanted.flags & kEntryAutoConfig) config = AutomaticConfig(display, wanted);
    if (config) return 0;

    // The ranking works on descriptions and yields an id, which is then turned back into a handle.
    // EGL numbers its configurations from 1, so 0 is free to mean that none is usable.
    const int id = ChooseConfig(display);
    if (id == 0) {
        KaLog(kLogWarning, "KE_GR:ChooseCfg Failed!");
        return kNoUsableConfig;
    }
    config = ConfigWithId(display, id);
    if (!config) {
        KaLog(kLogWarning, "KE_GR:Choose ID Failed!");
        return kConfigIdNotFound;
    }
    return 0;
}

int CKaGLRender::ChooseConfig(EGLDisplay display) {
    KaLog(kLogInfo, "KE_GR:Choose GLES2 Config.");
    const ska_entry_param& wanted = m_envi->GetEntryParam();
    std::vector<ska_gles_config> usable = UsableConfigs(display, wanted);
    if (usable.empty()) return 0;

    const int id = BestConfigId(std::move(usable), wanted);
    KaLog(kLogWarning, "KE_GR:Choosed:[%d].", id);
    return id;
}

void CKaGLRender::InitDefaultTexture() {
    constexpr GLubyte kWhite[] = {255, 255, 255, 255};
    // In OpenGL ES name 0 is a texture object that can have storage like any other. GLNameOf gives
    // 0 for a null texture, so such a bind ends up here.
    BindForUpload(0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, kWhite);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
}

// Without the first test a renderer that has no context would match a thread that has none, since
// both are EGL_NO_CONTEXT.
bool CKaGLRender::IsContextCurrent() const { return m_context && eglGetCurrentContext() == m_context; }

int CKaGLRender::BeginScene(int) {
    // Every step begins here, and drivers take locks and may flush even for an eglMakeCurrent that changes nothing.
    if (IsContextCurrent() && eglGetCurrentSurface(EGL_DRAW) == m_surface) return 0;
    if (MakeCurrent(m_display, m_surface, m_surface, m_context)) return 0;

    KaLog(kLogFatal, "MakCur Failed: %d %d %d", LogHandle(m_display), LogHandle(m_surface), LogHandle(m_context));
    return -1;
}

// EGL expects the surface to be current on the calling thread, so BeginScene comes before this.
int CKaGLRender::Swap(int) { return eglSwapBuffers(m_display, m_surface) ? 0 : -1; }

CKaGLRender::~CKaGLRender() {
    KaLog(kLogWarning, "KE_GR:Render Exit.");
    // Runs in both modes: even in a borrowed context the effects and the frame buffer belong to
    // the renderer.
    ReleaseObjects();
    if (AdoptsContext(m_envi->GetEntryParam())) {
        KaLog(kLogInfo, "KE_GR:(ST Mode)Destroy.");
        return;
    }
    // EGL puts off destroying a context while it is current, so this thread lets go of it first.
    if (IsContextCurrent()) ReleaseCurrentContext();
    CloseEgl(m_display, m_surface, m_context);
    KaLog(kLogInfo, "KE_GR:EGL Destory.");
}
