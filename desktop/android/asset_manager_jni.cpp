#include <android/asset_manager_jni.h>

#include <map>
#include <mutex>

#include "desktop/android/asset_folder.h"
#include "desktop/android/java_object.h"

AAssetManager* AAssetManager_fromJava(JNIEnv* env, jobject assetManager) {
    if (!assetManager) return nullptr;
    const std::string folder = JavaObject(env, assetManager).Bytes("folder");

    // Callers never release a manager, so each folder gets one that lasts as long as the process.
    static std::mutex mutex;
    static std::map<std::string, AAssetManager> managers;
    const std::lock_guard lock(mutex);
    return &managers.try_emplace(folder, AAssetManager{folder}).first->second;
}
