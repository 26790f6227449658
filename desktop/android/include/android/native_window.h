#pragma once

#include <stdint.h>

/// Never defined: on the desktop a window's "address" is its X11 id, which is what EGL takes as a native window.
struct ANativeWindow;

enum {
    WINDOW_FORMAT_RGBA_8888 = 1,
    WINDOW_FORMAT_RGBX_8888 = 2,
    WINDOW_FORMAT_RGB_565 = 4,
};

#pragma GCC visibility push(default)
extern "C" {

/// The size in pixels that the window had when it was last acquired, or -EINVAL once it is fully released.
int32_t ANativeWindow_getWidth(ANativeWindow* window);
int32_t ANativeWindow_getHeight(ANativeWindow* window);

/// Returns 0, or -EINVAL for a released window, a negative value, or a size with just one side 0. It changes nothing:
/// under X11 the buffers have the window's size and the format of the EGL config.
int32_t ANativeWindow_setBuffersGeometry(ANativeWindow* window, int32_t width, int32_t height, int32_t format);

/// Gives back one reference.
void ANativeWindow_release(ANativeWindow* window);
}
#pragma GCC visibility pop
