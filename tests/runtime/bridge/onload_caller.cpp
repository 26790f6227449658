// The native of tarn.test.NativesTest.Stranger, which sees what a library's JNI_OnLoad returns. When the JVM calls it,
// a Java error that it leaves pending hides its result.

#include <dlfcn.h>
#include <jni.h>

namespace {

constexpr jint kNothingToCall = 0;

}  // namespace

/// Opens the library at `path`, calls its JNI_OnLoad as the JVM would from the calling class, closes it again and
/// returns the result; kNothingToCall when there is no such library or function. Drops a pending Java error.
extern "C" JNIEXPORT jint JNICALL Java_tarn_test_NativesTest_00024Stranger_onLoad(JNIEnv* env, jclass, jstring path) {
    const char* file = env->GetStringUTFChars(path, nullptr);
    void* library = file ? dlopen(file, RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (file) env->ReleaseStringUTFChars(path, file);
    if (!library) return kNothingToCall;

    jint result = kNothingToCall;
    JavaVM* vm = nullptr;
    if (const auto onLoad = reinterpret_cast<jint (*)(JavaVM*, void*)>(dlsym(library, "JNI_OnLoad"));
        onLoad && env->GetJavaVM(&vm) == JNI_OK) {
        result = onLoad(vm, nullptr);
        env->ExceptionClear();
    }
    dlclose(library);
    return result;
}
