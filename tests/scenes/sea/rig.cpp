// The natives of tarn.test.Rig, which make runs of the built libraries repeatable and show a thread's context.

#include <EGL/egl.h>
#include <dlfcn.h>
#include <jni.h>

#include <cstdlib>
#include <utility>

#define EXPORTED extern "C" __attribute__((visibility("default")))

namespace {

struct Interlude {
    JNIEnv* env = nullptr;
    jobject action = nullptr;  // a global reference to a Runnable
};
thread_local Interlude t_interlude;

void Play(const Interlude& interlude) {
    JNIEnv& env = *interlude.env;
    env.CallVoidMethod(interlude.action, env.GetMethodID(env.GetObjectClass(interlude.action), "run", "()V"));
    if (env.ExceptionCheck()) env.ExceptionDescribe();
    env.DeleteGlobalRef(interlude.action);
}

}  // namespace

/// The first thing that an update or a render asks of EGL.
EXPORTED EGLContext eglGetCurrentContext() {
    static const auto real =
        reinterpret_cast<EGLContext (*)()>(dlsym(dlopen("libEGL.so.1", RTLD_NOW), "eglGetCurrentContext"));
    if (t_interlude.action) Play(std::exchange(t_interlude, {}));
    return real();
}

/// Puts this library's symbols before those of EGL, for the libraries that are loaded later.
EXPORTED jint JNI_OnLoad(JavaVM*, void*) {
    Dl_info self;
    const bool promoted =
        dladdr(reinterpret_cast<void*>(&Play), &self) && dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_GLOBAL);
    return promoted ? JNI_VERSION_1_6 : JNI_ERR;
}

EXPORTED void Java_tarn_test_Rig_restartRandomNumbers(JNIEnv*, jclass) { srand48(1); }

EXPORTED jboolean Java_tarn_test_Rig_hasCurrentContext(JNIEnv*, jclass) {
    return eglGetCurrentContext() != EGL_NO_CONTEXT ? JNI_TRUE : JNI_FALSE;
}

EXPORTED void Java_tarn_test_Rig_duringNextStep(JNIEnv* env, jclass, jobject action) {
    t_interlude = {env, env->NewGlobalRef(action)};
}
