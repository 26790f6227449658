// The native of tarn.host.WallpaperWindow.

#include <dlfcn.h>
#include <jawt_md.h>

namespace {

/// Takes JAWT from the copy that the window has loaded. Linking it would bring AWT's X11 half into headless runs.
bool FindAwt(JNIEnv* env, JAWT& awt) {
    void* library = dlopen("libjawt.so", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return false;
    const auto getAwt = reinterpret_cast<decltype(&JAWT_GetAWT)>(dlsym(library, "JAWT_GetAWT"));
    dlclose(library);
    awt.version = JAWT_VERSION_9;
    return getAwt && getAwt(env, &awt);
}

Drawable DrawableOf(JAWT_DrawingSurface* surface) {
    if (surface->Lock(surface) & JAWT_LOCK_ERROR) return None;
    Drawable drawable = None;
    if (JAWT_DrawingSurfaceInfo* info = surface->GetDrawingSurfaceInfo(surface)) {
        drawable = static_cast<JAWT_X11DrawingSurfaceInfo*>(info->platformInfo)->drawable;
        surface->FreeDrawingSurfaceInfo(info);
    }
    surface->Unlock(surface);
    return drawable;
}

}  // namespace

extern "C" JNIEXPORT jlong JNICALL Java_tarn_host_WallpaperWindow_x11Window(JNIEnv* env, jclass, jobject canvas) {
    JAWT awt{};
    JAWT_DrawingSurface* surface = FindAwt(env, awt) ? awt.GetDrawingSurface(env, canvas) : nullptr;
    if (!surface) return 0;
    const Drawable drawable = DrawableOf(surface);
    awt.FreeDrawingSurface(surface);
    return static_cast<jlong>(drawable);
}
