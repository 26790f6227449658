// The native of tarn.host.Main.

#include <jni.h>

#include <cstdio>

extern "C" JNIEXPORT jboolean JNICALL Java_tarn_host_Main_redirectLog(JNIEnv* env, jclass, jstring file) {
    const char* path = env->GetStringUTFChars(file, nullptr);
    if (!path) return JNI_FALSE;
    std::FILE* log = std::fopen(path, "w");
    env->ReleaseStringUTFChars(file, path);
    if (!log) return JNI_FALSE;

    // Only the C stream moves. Java writes to descriptor 2 itself, so the host's own lines still reach the user.
    std::setvbuf(log, nullptr, _IOLBF, BUFSIZ);
    stderr = log;
    return JNI_TRUE;
}
