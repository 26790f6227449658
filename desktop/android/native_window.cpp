/*
 * Tracks X11 windows in a table shared by the whole process, with the size and the number of
 * references of each. Acquiring adds or refreshes an entry and releasing removes it with the last
 * reference. The queries work on a copy from `StateOf`, and `g_mutex` guards each access to the
 * table.
 */
#include <android/native_window_jni.h>

#include <cassert>
#include <cerrno>
#include <map>
#include <mutex>

#include "desktop/android/java_object.h"
#include "desktop/android/x11_window.h"

namespace {

// The defaults are also the answers for a window that is not in the table: an error as its size,
// and no references.
struct WindowState {
    int32_t width = -EINVAL;
    int32_t height = -EINVAL;
    int references = 0;
};

std::mutex g_mutex;
std::map<const ANativeWindow*, WindowState> g_windows;

// The pointer is only the id in another type and must never be dereferenced.
ANativeWindow* WindowOf(uintptr_t id) { return reinterpret_cast<ANativeWindow*>(id); }

// Takes the mutex itself, so it must not be called with the lock held.
WindowState StateOf(const ANativeWindow* window) {
    const std::lock_guard lock(g_mutex);
    const auto found = g_windows.find(window);
    return found == g_windows.end() ? WindowState{} : found->second;
}

}  // namespace

ANativeWindow* AcquireX11Window(uintptr_t id, int32_t width, int32_t height) {
    if (id == 0) return nullptr;
    const std::lock_guard lock(g_mutex);
    // Inserts an entry with 0 references for a new window, so the first acquisition makes it 1.
    // For a known window the new size replaces the old one for all holders.
    WindowState& state = g_windows[WindowOf(id)];
    state = {width, height, state.references + 1};
    return WindowOf(id);
}

int CountX11WindowReferences(uintptr_t id) { return StateOf(WindowOf(id)).references; }

ANativeWindow* ANativeWindow_fromSurface(JNIEnv* env, jobject surface) {
    if (!surface) return nullptr;
    const JavaObject fields(env, surface);
    return AcquireX11Window(static_cast<uintptr_t>(fields.Long("window")), fields.Int("width"), fields.Int("height"));
}

int32_t ANativeWindow_getWidth(ANativeWindow* window) { return StateOf(window).width; }

int32_t ANativeWindow_getHeight(ANativeWindow* window) { return StateOf(window).height; }

int32_t ANativeWindow_setBuffersGeometry(ANativeWindow* window, int32_t width, int32_t height, int32_t format) {
    // 0 x 0 is accepted, but 0 x 5 is not.
    const bool validSize = (width == 0 && height == 0) || (width > 0 && height > 0);
    return StateOf(window).references > 0 && validSize && format >= 0 ? 0 : -EINVAL;
}

void ANativeWindow_release(ANativeWindow* window) {
    const std::lock_guard lock(g_mutex);
    const auto found = g_windows.find(window);
    assert(found != g_windows.end() && "released more often than acquired");
    // Erasing the entry is what makes later size queries return -EINVAL. Where asserts are
    // compiled out, releasing an unknown window does nothing.
    if (found != g_windows.end() && --found->second.references == 0) g_windows.erase(found);
}

// Gives 0 for the id 0, which is never entered in the table, and for a window that is fully
// released.
extern "C" JNIEXPORT jint JNICALL Java_android_view_Surface_countReferences(JNIEnv*, jclass, jlong window) {
    return CountX11WindowReferences(static_cast<uintptr_t>(window));
}
