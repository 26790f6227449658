/*
 * Answers the NDK's bitmap calls from the fields of the Java object, read through `JavaObject`.
 * Null arguments are refused first, then states that do not allow the call. The count of locks
 * lives in the Java object's "locks" field, so each successful lock needs one unlock.
 */
#include <android/bitmap.h>

#include "desktop/android/java_object.h"

int AndroidBitmap_getInfo(JNIEnv* env, jobject bitmap, AndroidBitmapInfo* info) {
    if (!env || !bitmap) return ANDROID_BITMAP_RESULT_BAD_PARAMETER;
    const JavaObject fields(env, bitmap);
    if (!fields.Boolean("readable")) return ANDROID_BITMAP_RESULT_JNI_EXCEPTION;

    const auto size = [&](const char* name) { return static_cast<uint32_t>(fields.Int(name)); };
    if (info) *info = {size("width"), size("height"), size("stride"), fields.Int("format"), 0};
    return ANDROID_BITMAP_RESULT_SUCCESS;
}

int AndroidBitmap_lockPixels(JNIEnv* env, jobject bitmap, void** pixels) {
    if (!env || !bitmap) return ANDROID_BITMAP_RESULT_BAD_PARAMETER;
    const JavaObject fields(env, bitmap);
    if (fields.Boolean("recycled")) return ANDROID_BITMAP_RESULT_JNI_EXCEPTION;

    // The lock counts even when the caller passes no `pixels`, so an unlock is still due.
    fields.AddToInt("locks", 1);
    // The local reference to the buffer ends with `fields`, but the address remains usable while
    // the Java side keeps the buffer alive.
    if (pixels) *pixels = env->GetDirectBufferAddress(fields.Object("pixels", "Ljava/nio/ByteBuffer;"));
    return ANDROID_BITMAP_RESULT_SUCCESS;
}

int AndroidBitmap_unlockPixels(JNIEnv* env, jobject bitmap) {
    if (!env || !bitmap) return ANDROID_BITMAP_RESULT_BAD_PARAMETER;
    const JavaObject fields(env, bitmap);
    // Refuses an unlock that has no lock to match.
    if (fields.Int("locks") == 0) return ANDROID_BITMAP_RESULT_JNI_EXCEPTION;

    fields.AddToInt("locks", -1);
    return ANDROID_BITMAP_RESULT_SUCCESS;
}
