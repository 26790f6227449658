#include <gtest/gtest.h>

#include <cstdlib>

// Mesa is not built for ThreadSanitizer, which sees its locks but not its atomics and so finds races that are none.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions() {
    return "called_from_lib:swrast_dri.so\ncalled_from_lib:libEGL_mesa.so";
}

// Mesa 22 loses a buffer with each multisampled pbuffer. GlSpy counts the GL objects that the engine leaks.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so";
}

int main(int argc, char** argv) {
    // Mesa without a display, offering no more than the oldest phone does.
    setenv("EGL_PLATFORM", "surfaceless", 0);
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);

    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
