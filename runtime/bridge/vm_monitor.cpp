#include "runtime/bridge/vm_monitor.h"

#include "engine/render/egl_display.h"

namespace {

// The libraries of a process share no symbol and no memory, but one Java VM, in which an interned string is one object
// for every class loader and library.
constexpr char kMonitorName[] = "tarn: one change of EGL context at a time";

JavaVM* g_vm = nullptr;
jobject g_monitor = nullptr;

JNIEnv* ThisThreadsEnv() {
    JNIEnv* env = nullptr;
    return g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) == JNI_OK ? env : nullptr;
}

bool EnterMonitor() {
    // A thread that the VM does not know has no monitors, and JNI enters none while an exception is pending.
    JNIEnv* env = ThisThreadsEnv();
    return env && !env->ExceptionCheck() && env->MonitorEnter(g_monitor) == JNI_OK;
}

void LeaveMonitor() { ThisThreadsEnv()->MonitorExit(g_monitor); }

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
