#include "runtime/bridge/vm_monitor.h"

#include <utility>

#include "engine/render/egl_display.h"

namespace {

// The libraries of a process share no symbol and no memory, but one Java VM, in which an interned string is one object
// for every class loader and library. Java code that holds its monitor holds up the drawing of both.
constexpr char kMonitorName[] = "tarn: one change of EGL context at a time";

JavaVM* g_vm = nullptr;
jobject g_monitor = nullptr;
// Whether this thread was attached to take the monitor, and is to be detached when it gives it back.
thread_local bool t_attachedForTheMonitor = false;

JNIEnv* ThisThreadsEnv() {
    JNIEnv* env = nullptr;
    return g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK ? env : nullptr;
}

bool EnterMonitor() {
    JNIEnv* env = ThisThreadsEnv();
    if (!env) {
        // A thread has monitors only while the VM knows it.
        if (g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return false;
        t_attachedForTheMonitor = true;
    }
    // JNI enters no monitor while an exception is pending, so one that the caller has is set aside meanwhile.
    jthrowable pending = env->ExceptionOccurred();
    if (pending) env->ExceptionClear();
    const bool entered = env->MonitorEnter(g_monitor) == JNI_OK;
    if (!entered) env->ExceptionClear();
    if (pending) {
        env->Throw(pending);
        env->DeleteLocalRef(pending);
    }
    if (!entered && std::exchange(t_attachedForTheMonitor, false)) g_vm->DetachCurrentThread();
    return entered;
}

void LeaveMonitor() {
    ThisThreadsEnv()->MonitorExit(g_monitor);
    if (std::exchange(t_attachedForTheMonitor, false)) g_vm->DetachCurrentThread();
}

constexpr sSharedLock kVmMonitor{EnterMonitor, LeaveMonitor};

/// The VM's one string with this text, as a global reference; null, with no exception left, when it cannot be had.
jobject Interned(JNIEnv* env, const char* text) {
    jobject interned = nullptr;
    if (jstring local = env->NewStringUTF(text)) {
        jclass stringClass = env->GetObjectClass(local);
        if (jmethodID intern = env->GetMethodID(stringClass, "intern", "()Ljava/lang/String;")) {
            jobject canonical = env->CallObjectMethod(local, intern);
            if (canonical && !env->ExceptionCheck()) interned = env->NewGlobalRef(canonical);
            env->DeleteLocalRef(canonical);
        }
        env->DeleteLocalRef(stringClass);
        env->DeleteLocalRef(local);
    }
    env->ExceptionClear();
    return interned;
}

}  // namespace

void ShareContextLockThroughTheVm(JavaVM* vm, JNIEnv* env) {
    if (g_monitor) return;
    g_monitor = Interned(env, kMonitorName);
    if (!g_monitor) return;
    g_vm = vm;
    ShareContextLock(kVmMonitor);
}
