#pragma once

#include <jni.h>
#include <stdint.h>

enum {
    ANDROID_BITMAP_RESULT_SUCCESS = 0,
    ANDROID_BITMAP_RESULT_BAD_PARAMETER = -1,
    ANDROID_BITMAP_RESULT_JNI_EXCEPTION = -2,
};

enum AndroidBitmapFormat {
    ANDROID_BITMAP_FORMAT_NONE = 0,
    ANDROID_BITMAP_FORMAT_RGBA_8888 = 1,
    ANDROID_BITMAP_FORMAT_RGB_565 = 4,
    ANDROID_BITMAP_FORMAT_RGBA_4444 = 7,
    ANDROID_BITMAP_FORMAT_A_8 = 8,
};

struct AndroidBitmapInfo {
    uint32_t width, height;
    uint32_t stride;  ///< Bytes from one row to the next.
    int32_t format;
    uint32_t flags;
};

// Each call takes an android.graphics.Bitmap and returns SUCCESS, BAD_PARAMETER for a null bitmap, or JNI_EXCEPTION
// when the bitmap cannot do what is asked. The outputs may be null.
#pragma GCC visibility push(default)
extern "C" {

int AndroidBitmap_getInfo(JNIEnv* env, jobject bitmap, AndroidBitmapInfo* info);
/// The pixels stay at their address until the matching unlock.
int AndroidBitmap_lockPixels(JNIEnv* env, jobject bitmap, void** pixels);
int AndroidBitmap_unlockPixels(JNIEnv* env, jobject bitmap);
}
#pragma GCC visibility pop
