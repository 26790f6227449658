#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Mesa without a display, offering no more than the oldest phone does.
    setenv("EGL_PLATFORM", "surfaceless", 0);
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);

    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
