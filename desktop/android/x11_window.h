#pragma once

#include <android/native_window.h>

#pragma GCC visibility push(default)

/// Returns the native window for an X11 window id, with one more reference; null for the id 0.
ANativeWindow* AcquireX11Window(uintptr_t id, int32_t width, int32_t height);

/// How many references to that window have not been released.
int CountX11WindowReferences(uintptr_t id);

#pragma GCC visibility pop
