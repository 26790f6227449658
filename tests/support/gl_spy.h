#pragma once

#include <map>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

/// One call as the spy saw it. Write the expected ones the same way: `GlCall("glEnable", GL_BLEND)`.
struct GlCall {
    template <class... Args>
    explicit GlCall(const char* function, Args... values) : name(function) {
        (Append(values), ...);
    }

    bool operator==(const GlCall& other) const { return name == other.name && args == other.args; }

    std::string name;
    /// The numbers only; pointers are left out. glGen* and glDelete* count once for each name, which is the argument.
    std::vector<double> args;

private:
    template <class T>
    void Append([[maybe_unused]] T value) {
        if constexpr (std::is_arithmetic_v<T>) args.push_back(static_cast<double>(value));
    }
};

std::ostream& operator<<(std::ostream& out, const GlCall& call);

/// While it lives, records the GL and EGL calls that this thread makes on their way to Mesa; gl_spy.cpp lists which.
/// Link `tarn_gl_spy` to use it.
class GlSpy {
public:
    GlSpy();
    ~GlSpy();
    GlSpy(const GlSpy&) = delete;
    GlSpy& operator=(const GlSpy&) = delete;

    const std::vector<GlCall>& Calls() const { return m_calls; }
    /// The calls so far, which the spy then forgets.
    std::vector<GlCall> TakeCalls();
    int Count(const std::string& function) const;

    /// Makes the next `times` calls of an EGL function fail without reaching Mesa. The renderer does not call
    /// eglMakeCurrent for a context that is current already.
    void Fail(const std::string& function, int times = 1) { m_failures[function] = times; }
    /// From now on EGL names Android as its vendor and, as if the display had other users, survives eglTerminate.
    void PoseAsAndroid() { m_posingAsAndroid = true; }

    /// Textures, buffers, frame and render buffers, shaders and programs that were made and not deleted in their own
    /// context. Counted on all threads, with or without a spy.
    static int LiveObjects();

private:
    friend struct GlSpyAccess;

    std::vector<GlCall> m_calls;
    std::map<std::string, int> m_failures;
    bool m_posingAsAndroid = false;
};
