#pragma once

#include <android/native_window.h>
#include <jni.h>

#pragma GCC visibility push(default)
extern "C" {

/// Returns the window of an android.view.Surface with one more reference, or null when the surface has none.
ANativeWindow* ANativeWindow_fromSurface(JNIEnv* env, jobject surface);
}
#pragma GCC visibility pop
