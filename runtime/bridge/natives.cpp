// The only door into the library. Each native converts its arguments, finds its scene and calls one framework step.

#include "runtime/bridge/natives.h"

#include <android/asset_manager_jni.h>
#include <android/bitmap.h>

#include <algorithm>
#include <iterator>

#include "engine/render/image_format.h"
#include "runtime/base/log.h"
#include "runtime/bridge/framework.h"
#include "runtime/bridge/scene_handle.h"
#include "runtime/bridge/scene_message.h"
#include "runtime/bridge/scene_registry.h"
#include "runtime/bridge/vm_monitor.h"
#include "runtime/env/os_layer.h"

namespace {

constexpr char kLogTag[] = "KAJNI";

// The meaning depends on the native: -2 is a failed lock from Snapshot but an unreadable array
// from SetArrayF.
enum eNativeResult {
    kNativeOk = 0,
    kNativeFailed = -1,
    kSnapshotNotLocked = -2,
    kArrayUnreadable = -2,
    kArrayOutOfMemory = -3,
    kArrayNothingCopied = -7,
};

// A format outside these four becomes kFormatNone, which callers have to expect: SetImage logs it
// and carries on, Snapshot passes it along.
int android_image_fmt_convert(int32_t bitmapFormat) {
    switch (bitmapFormat) {
        case ANDROID_BITMAP_FORMAT_RGBA_8888: return kFormatRGBA8888;
        case ANDROID_BITMAP_FORMAT_RGB_565: return kFormatRGB565;
        case ANDROID_BITMAP_FORMAT_RGBA_4444: return kFormatRGBA4444;
        case ANDROID_BITMAP_FORMAT_A_8: return kFormatAlpha8;
        default: return kFormatNone;
    }
}

/// The characters of a Java string; null for a null string or when the VM is out of memory.
class JavaText {
public:
    // A failed GetStringUTFChars leaves an exception pending, and JNI forbids calling it again in
    // that state. The check lets two of these objects stand in a row, as in StartScene: when the
    // first runs out of memory, the second stays null.
    JavaText(JNIEnv* env, jstring string)
        : m_env(env),
          m_string(string),
          m_chars(string && !env->ExceptionCheck() ? env->GetStringUTFChars(string, nullptr) : nullptr) {}
    ~JavaText() {
        if (m_chars) m_env->ReleaseStringUTFChars(m_string, m_chars);
    }
    JavaText(const JavaText&) = delete;
    JavaText& operator=(const JavaText&) = delete;

    const char* Get() const { return m_chars; }

private:
    JNIEnv* m_env;
    jstring m_string;
    const char* m_chars;
};

/// Keeps a Java bitmap's pixels in place; null when they could not be locked.
class LockedPixels {
public:
    LockedPixels(JNIEnv* env, jobject bitmap, const AndroidBitmapInfo& info) : m_env(env), m_bitmap(bitmap) {
        const int error = AndroidBitmap_lockPixels(env, bitmap, &m_pixels);
        // Remembered so that the destructor unlocks exactly when the lock was taken.
        m_locked = error >= 0;
        if (m_locked) {
            KaLog(kLogWarning, "BMP Info:s=%d x=%d y=%d", static_cast<int>(info.stride), static_cast<int>(info.width),
                  static_cast<int>(info.height));
        } else {
            KaLog(kLogFatal, "AndroidBitmap_lockPixels() failed ! error=%d", error);
        }
    }
    ~LockedPixels() {
        if (m_locked) AndroidBitmap_unlockPixels(m_env, m_bitmap);
    }
    LockedPixels(const LockedPixels&) = delete;
    LockedPixels& operator=(const LockedPixels&) = delete;

    void* Get() const { return m_locked ? m_pixels : nullptr; }

private:
    JNIEnv* m_env;
    jobject m_bitmap;
    void* m_pixels = nullptr;
    bool m_locked = false;
};

// Both ways to start a scene run through here. `start` gets a config that may be null and a name
// that is not; without a name it isn't called and the handle stays 0. Running out of memory on the
// config leaves the name null too, so that also ends with 0.
template <class Start>
jint StartScene(JNIEnv* env, jstring javaName, jstring javaConfig, Start start) {
    const JavaText config(env, javaConfig);
    const JavaText name(env, javaName);
    jint handle = 0;
    if (name.Get()) {
        handle = OpenSceneHandle(start(config.Get(), name.Get()));
        gKaLog.Print(kLogWarning, kLogTag, "3DApp Init:%s", name.Get());
    }
    gKaLog.Append(kLogWarning, kLogTag, "Init Over.");
    return handle;
}

jsize LengthOf(JNIEnv* env, jarray array) { return array ? env->GetArrayLength(array) : 0; }

// Clamps a copy to the Java array: 10 offered for a length of 4 gives 4 and a log line, while 3
// offered for a length of 8 gives 3 and leaves the tail as it was.
jsize CountThatFits(int offered, jsize length) {
    if (offered > length) KaLog(kLogError, "Java's array too short");
    return std::min(offered, length);
}

// The manager goes into one global, so the handle is unused; null clears it.
jint JNI_RA3D_SetAsset(JNIEnv* env, jobject, jint, jobject manager) {
    g_AssetMng = manager ? AAssetManager_fromJava(env, manager) : nullptr;
    return kNativeOk;
}

jstring JNI_RA3D_GetConfig(JNIEnv* env, jobject, jstring name) {
    const char* config = GlobalGetSceneConfig(JavaText(env, name).Get());
    // NewStringUTF must not run while the exception of a failed string conversion is pending, so
    // Java gets that exception instead. A null config reaches Java as an empty string.
    return env->ExceptionCheck() ? nullptr : env->NewStringUTF(config ? config : "");
}

jint JNI_RA3D_InitST(JNIEnv* env, jobject, jstring javaName, jstring javaConfig) {
    return StartScene(env, javaName, javaConfig,
                      [&](const char* config, const char* name) { return InitSceneST(env, config, name); });
}

jint JNI_RA3D_Init(JNIEnv* env, jobject, jobject surface, jstring javaName, jstring javaConfig) {
    return StartScene(env, javaName, javaConfig,
                      [&](const char* config, const char* name) { return InitScene(env, surface, config, name); });
}

jint JNI_RA3D_Deinit(JNIEnv*, jobject, jint handle) { return CloseSceneHandle(handle); }

// The lease spans the whole step, because DoUpdate must not race with the deletion of the scene in
// DoClean. Without a scene the answer is 0, which a scene's own result can equal.
jint JNI_RA3D_Update(JNIEnv*, jobject, jint handle, jint) {
    const SceneLease scene(handle);
    return scene ? DoUpdate(scene.Get()) : 0;
}

jint JNI_RA3D_Render(JNIEnv*, jobject, jint handle) {
    const SceneLease scene(handle);
    return scene ? DoRender(scene.Get()) : 0;
}

jint JNI_RA3D_PushMsg(JNIEnv*, jobject, jint handle, jint type, jdouble d0, jdouble d1, jdouble d2, jdouble d3) {
    const SceneLease scene(handle);
    return scene ? DoPushMsg(scene.Get(), type, d0, d1, d2, d3) : 0;
}

jint JNI_RA3D_SetImage(JNIEnv* env, jobject, jint handle, jint imageId, jobject bitmap) {
    const SceneLease scene(handle);
    if (!scene) return kNativeFailed;

    AndroidBitmapInfo info{};
    if (const int error = AndroidBitmap_getInfo(env, bitmap, &info); error < 0) {
        KaLog(kLogFatal, "AndroidBitmap_getInfo() failed ! error=%d", error);
        constexpr int kBlankSide = 4;
        // The scene still gets a message for this image id, one without a buffer, although Java is
        // told of the failure.
        DoPushMsg(scene.Get(), kMsgImage, imageId, msg_i2d(kBlankSide, kBlankSide), msg_i2d(0, 0), 0);
        return kNativeFailed;
    }
    const int format = android_image_fmt_convert(info.format);
    if (format == kFormatNone) KaLog(kLogFatal, "Bitmap format error!");
    // kFormatNone is not looked up but counted as one byte per pixel, and the bitmap still goes on
    // to DoPushImage.
    const uint32_t bytesPerPixel = format == kFormatNone ? 1 : kacf_to_glfmt(format).bytesPerPixel;

    // Stays locked until the return, by which time DoPushImage has made its copy. Locals are
    // destroyed in reverse order, so the pixels are unlocked before the lease ends.
    const LockedPixels pixels(env, bitmap, info);
    if (!pixels.Get()) return kNativeFailed;
    const BitmapView view{pixels.Get(), info.width, info.height, info.stride, bytesPerPixel, format};
    return DoPushImage(scene.Get(), imageId, view) ? kNativeOk : kNativeFailed;
}

jint JNI_RA3D_Snapshot(JNIEnv* env, jobject, jint handle, jobject bitmap) {
    const SceneLease scene(handle);
    AndroidBitmapInfo info{};
    if (!scene || AndroidBitmap_getInfo(env, bitmap, &info) < 0) return kNativeFailed;

    const LockedPixels pixels(env, bitmap, info);
    if (!pixels.Get()) return kSnapshotNotLocked;
    return DoSnapShot(scene.Get(), static_cast<int>(info.width), static_cast<int>(info.height),
                      android_image_fmt_convert(info.format), pixels.Get());
}

jint JNI_RA3D_SetArrayF(JNIEnv* env, jobject, jint handle, jint a, jint b, jfloatArray array) {
    const SceneLease scene(handle);
    if (!scene) return kNativeFailed;

    jfloat* values = array ? env->GetFloatArrayElements(array, nullptr) : nullptr;
    if (!values) return kArrayUnreadable;
    const bool queued = DoPushFloats(scene.Get(), a, b, values, env->GetArrayLength(array));
    // The message holds its own copy by now. JNI_ABORT skips writing the elements back, since
    // nothing here changed them.
    env->ReleaseFloatArrayElements(array, values, JNI_ABORT);
    return queued ? kNativeOk : kArrayOutOfMemory;
}

jint JNI_RA3D_GetArrayF(JNIEnv* env, jobject, jint handle, jint a, jint b, jfloatArray array) {
    const SceneLease scene(handle);
    if (!scene) return kNativeFailed;

    const SceneArray<float> offer = DoGetFloats(scene.Get(), a, b);
    const jsize length = LengthOf(env, array);
    // Also stops a null array, whose length counts as 0, from reaching JNI.
    if (offer.count == 0 || length == 0) return kArrayNothingCopied;
    env->SetFloatArrayRegion(array, 0, CountThatFits(offer.count, length), offer.values.get());
    // The number offered, not the number copied: with 10 offered to an array of 4, Java gets 4
    // values and the answer 10, which tells it how long an array it needs.
    return offer.count;
}

// Unlike the float version, this returns 0 whether or not something was copied; an array that is
// too short shows only in the log.
jint JNI_RA3D_GetArrayI(JNIEnv* env, jobject, jint handle, jint a, jint b, jintArray array) {
    const SceneLease scene(handle);
    if (!scene) return kNativeFailed;

    const SceneArray<int32_t> offer = DoGetInts(scene.Get(), a, b);
    const jsize count = CountThatFits(offer.count, LengthOf(env, array));
    if (count > 0) env->SetIntArrayRegion(array, 0, count, offer.values.get());
    return kNativeOk;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) return JNI_ERR;
    // Inside JNI_OnLoad, FindClass searches the class loader of the code that loads the library,
    // so application classes are found. A miss makes the load fail.
    jclass bridge = env->FindClass(BridgeClassName());
    if (!bridge) return JNI_ERR;
    // Before any native can start a scene.
    ShareContextLockThroughTheVm(vm, env);

    // RegisterNatives matches each row to a Java method by name and signature, and a row without a
    // match fails the load. The cast in Native hides a mismatch between signature and function
    // from the compiler, so the two have to change together: "(IIDDDD)I" stands for handle, type
    // and four doubles.
    const JNINativeMethod natives[] = {
        Native("SetAsset", "(ILandroid/content/res/AssetManager;)I", JNI_RA3D_SetAsset),
        Native("GetConfig", "(Ljava/lang/String;)Ljava/lang/String;", JNI_RA3D_GetConfig),
        Native("InitST", "(Ljava/lang/String;Ljava/lang/String;)I", JNI_RA3D_InitST),
        Native("Init", "(Landroid/view/Surface;Ljava/lang/String;Ljava/lang/String;)I", JNI_RA3D_Init),
        Native("Deinit", "(I)I", JNI_RA3D_Deinit),
        Native("Update", "(II)I", JNI_RA3D_Update),
        SwapNative(),
        Native("Render", "(I)I", JNI_RA3D_Render),
        Native("Msg", "(IIDDDD)I", JNI_RA3D_PushMsg),
        Native("SetImage", "(IILandroid/graphics/Bitmap;)I", JNI_RA3D_SetImage),
        Native("Snapshot", "(ILandroid/graphics/Bitmap;)I", JNI_RA3D_Snapshot),
        Native("SetArrayF", "(III[F)I", JNI_RA3D_SetArrayF),
        Native("GetArrayF", "(III[F)I", JNI_RA3D_GetArrayF),
        Native("GetArrayI", "(III[I)I", JNI_RA3D_GetArrayI),
    };
    return env->RegisterNatives(bridge, natives, std::size(natives)) < 0 ? JNI_ERR : JNI_VERSION_1_4;
}
