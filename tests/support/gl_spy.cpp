/*
 * Stands between the program and GL and EGL: the linker sends each wrapped call to a wrapper here,
 * which can reach the genuine function under its __real_ name. A wrapper first goes through
 * GlSpyAccess, which records the call in the spy of the calling thread and tells whether the call
 * is to fail. Apart from that, the wrappers that make and delete GL objects keep one tally for all
 * threads, whether or not a spy exists. Tests read the records from their spy and the tally from
 * LiveObjects.
 */
#include "tests/support/gl_spy.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <cassert>
#include <mutex>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

namespace {

// One for each thread, so a spy sees only the calls of the thread that made it, and its records
// need no lock.
thread_local GlSpy* activeSpy = nullptr;

std::mutex objectsMutex;
// The context and the kind belong to the key because GL numbers objects separately for each:
// texture 1 and buffer 1 can live side by side. Destroying a context removes nothing here, so what
// was not deleted before still counts. It is a multiset because a later context may get the same
// handle and give out the same names, and a leftover must not hide the new object.
std::multiset<std::tuple<EGLContext, std::string_view, GLuint>> liveObjects;

void NoteMade(std::string_view kind, GLuint name) {
    std::lock_guard lock(objectsMutex);
    // Zero is what GL returns when it could not create a shader or program, so there is nothing to
    // count.
    if (name != 0) liveObjects.emplace(eglGetCurrentContext(), kind, name);
}

void NoteDeleted(std::string_view kind, GLuint name) {
    std::lock_guard lock(objectsMutex);
    // The context must be the one that was current when the object was made, or the object goes on
    // counting as live. Zero and unknown names are passed over, as GL itself does.
    const auto found = liveObjects.find({eglGetCurrentContext(), kind, name});
    // Erasing by iterator takes out a single entry, where erasing by key would take all equal
    // ones.
    if (found != liveObjects.end()) liveObjects.erase(found);
}

}  // namespace

/// What the wrappers do with this thread's spy, if it has one.
struct GlSpyAccess {
    // The name under which the call is recorded and under which its failures are looked up.
    const char* function;

    /// Records the call. Returns false when it is to fail.
    template <class... Args>
    bool operator()(Args... args) const {
        // A call that is about to fail is recorded too.
        if (activeSpy) activeSpy->m_calls.emplace_back(function, args...);
        return Succeeds();
    }

    /// The same without a record.
    bool Succeeds() const {
        if (!activeSpy) return true;
        const auto failures = activeSpy->m_failures.find(function);
        // The number is how many calls are still to fail. With 2, the first call finds 2 and
        // fails, the second finds 1 and fails, and the third finds 0 and succeeds, as do those
        // after it.
        return failures == activeSpy->m_failures.end() || failures->second-- <= 0;
    }

    static bool PosingAsAndroid() { return activeSpy && activeSpy->m_posingAsAndroid; }
};

std::ostream& operator<<(std::ostream& out, const GlCall& call) {
    out << call.name << '(';
    for (size_t i = 0; i < call.args.size(); ++i) out << (i ? ", " : "") << call.args[i];
    return out << ')';
}

GlSpy::GlSpy() {
    // A thread can have one spy at a time; a second would take over the calls of the first.
    assert(!activeSpy);
    activeSpy = this;
}

GlSpy::~GlSpy() { activeSpy = nullptr; }

// Leaves the record empty, so that the next look at it covers only later calls.
std::vector<GlCall> GlSpy::TakeCalls() { return std::exchange(m_calls, {}); }

int GlSpy::Count(const std::string& function) const {
    return std::count_if(m_calls.begin(), m_calls.end(), [&](const GlCall& call) { return call.name == function; });
}

int GlSpy::LiveObjects() {
    std::lock_guard lock(objectsMutex);
    return static_cast<int>(liveObjects.size());
}

// CMake hands the linker a --wrap for each line below that starts with SPY.

#define SPY_CUSTOM(name, Result, parameters)    \
    extern "C" Result __real_##name parameters; \
    extern "C" Result __wrap_##name parameters

// `arguments` comes with its parentheses, so the same text calls the spy and then the real
// function. When the call is to fail, the real one is not reached and the caller gets Result():
// EGL_FALSE or a null handle, and nothing for void.
#define SPY(name, Result, parameters, arguments) \
    SPY_CUSTOM(name, Result, parameters) { return GlSpyAccess{#name} arguments ? __real_##name arguments : Result(); }

// The real call goes first, since only it fills in the names. Each name becomes a record of its
// own, so generating three textures leaves three records. The spy's answer is ignored: these calls
// cannot be made to fail.
#define SPY_GEN(name, kind)                                   \
    SPY_CUSTOM(name, void, (GLsizei count, GLuint * names)) { \
        __real_##name(count, names);                          \
        for (GLsizei i = 0; i < count; ++i) {                 \
            GlSpyAccess{#name}(names[i]);                     \
            NoteMade(kind, names[i]);                         \
        }                                                     \
    }

// Like SPY_GEN, this leaves one record for each name, not one for each call.
#define SPY_DELETE(name, kind)                                     \
    SPY_CUSTOM(name, void, (GLsizei count, const GLuint* names)) { \
        for (GLsizei i = 0; i < count; ++i) {                      \
            GlSpyAccess{#name}(names[i]);                          \
            NoteDeleted(kind, names[i]);                           \
        }                                                          \
        __real_##name(count, names);                               \
    }

// Shaders and programs share one set of names in GL, so they share one kind here. The record holds
// the arguments, not the name that was made.
#define SPY_CREATE(name, parameters, arguments)      \
    SPY_CUSTOM(name, GLuint, parameters) {           \
        GlSpyAccess{#name} arguments;                \
        const GLuint made = __real_##name arguments; \
        NoteMade("shader or program", made);         \
        return made;                                 \
    }

// Counts the object as gone on request, though GL keeps a shader that is still attached until its
// program lets go of it.
#define SPY_DESTROY(name)                         \
    SPY_CUSTOM(name, void, (GLuint object)) {     \
        GlSpyAccess{#name}(object);               \
        NoteDeleted("shader or program", object); \
        __real_##name(object);                    \
    }

// clang-format off
SPY(glEnable, void, (GLenum cap), (cap))
SPY(glDisable, void, (GLenum cap), (cap))
SPY(glBlendFunc, void, (GLenum source, GLenum destination), (source, destination))
SPY(glFrontFace, void, (GLenum mode), (mode))
SPY(glDepthMask, void, (GLboolean on), (on))
SPY(glUseProgram, void, (GLuint program), (program))
SPY(glActiveTexture, void, (GLenum unit), (unit))
SPY(glBindTexture, void, (GLenum target, GLuint name), (target, name))
SPY(glBindBuffer, void, (GLenum target, GLuint name), (target, name))
SPY(glBindFramebuffer, void, (GLenum target, GLuint name), (target, name))
SPY(glEnableVertexAttribArray, void, (GLuint index), (index))
SPY(glDisableVertexAttribArray, void, (GLuint index), (index))
SPY(glViewport, void, (GLint x, GLint y, GLsizei width, GLsizei height), (x, y, width, height))
SPY(glClearColor, void, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))
SPY(glClear, void, (GLbitfield mask), (mask))
SPY(glHint, void, (GLenum target, GLenum mode), (target, mode))
SPY(glDrawArrays, void, (GLenum mode, GLint first, GLsizei count), (mode, first, count))
SPY(glDrawElements, void, (GLenum mode, GLsizei count, GLenum type, const void* indices), (mode, count, type, indices))

SPY_GEN(glGenTextures, "texture")
SPY_GEN(glGenBuffers, "buffer")
SPY_GEN(glGenFramebuffers, "frame buffer")
SPY_GEN(glGenRenderbuffers, "render buffer")
SPY_DELETE(glDeleteTextures, "texture")
SPY_DELETE(glDeleteBuffers, "buffer")
SPY_DELETE(glDeleteFramebuffers, "frame buffer")
SPY_DELETE(glDeleteRenderbuffers, "render buffer")
SPY_CREATE(glCreateShader, (GLenum type), (type))
SPY_CREATE(glCreateProgram, (), ())
SPY_DESTROY(glDeleteShader)
SPY_DESTROY(glDeleteProgram)

SPY(eglGetDisplay, EGLDisplay, (EGLNativeDisplayType id), (id))
SPY(eglInitialize, EGLBoolean, (EGLDisplay d, EGLint* major, EGLint* minor), (d, major, minor))
SPY(eglGetConfigs, EGLBoolean, (EGLDisplay d, EGLConfig* out, EGLint size, EGLint* count), (d, out, size, count))
SPY(eglChooseConfig, EGLBoolean, (EGLDisplay d, const EGLint* list, EGLConfig* out, EGLint size, EGLint* count),
    (d, list, out, size, count))
SPY(eglCreateContext, EGLContext, (EGLDisplay d, EGLConfig config, EGLContext share, const EGLint* list),
    (d, config, share, list))
SPY(eglCreatePbufferSurface, EGLSurface, (EGLDisplay d, EGLConfig config, const EGLint* list), (d, config, list))
SPY(eglCreateWindowSurface, EGLSurface, (EGLDisplay d, EGLConfig config, EGLNativeWindowType w, const EGLint* list),
    (d, config, w, list))
SPY(eglMakeCurrent, EGLBoolean, (EGLDisplay d, EGLSurface draw, EGLSurface read, EGLContext c), (d, draw, read, c))
SPY(eglSwapBuffers, EGLBoolean, (EGLDisplay d, EGLSurface surface), (d, surface))
SPY(eglDestroyContext, EGLBoolean, (EGLDisplay d, EGLContext context), (d, context))
SPY(eglDestroySurface, EGLBoolean, (EGLDisplay d, EGLSurface surface), (d, surface))
// clang-format on

SPY_CUSTOM(eglQueryString, const char*, (EGLDisplay display, EGLint name)) {
    // Only the vendor is ever disguised; other names get the real answer.
    return name == EGL_VENDOR && GlSpyAccess::PosingAsAndroid() ? "Android" : __real_eglQueryString(display, name);
}

// Every update asks and nothing changes by it, so it is not recorded.
SPY_CUSTOM(eglQuerySurface, EGLBoolean, (EGLDisplay display, EGLSurface surface, EGLint name, EGLint* value)) {
    // On a failure asked for by the test, `value` is left untouched.
    return GlSpyAccess{"eglQuerySurface"}.Succeeds() && __real_eglQuerySurface(display, surface, name, value);
}

SPY_CUSTOM(eglTerminate, EGLBoolean, (EGLDisplay display)) {
    GlSpyAccess{"eglTerminate"}();
    // While posing as Android, this reports success and leaves the real display initialised.
    return GlSpyAccess::PosingAsAndroid() || __real_eglTerminate(display);
}
