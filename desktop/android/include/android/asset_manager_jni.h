#pragma once

#include <android/asset_manager.h>
#include <jni.h>

#pragma GCC visibility push(default)
extern "C" {

/// Returns the native side of an android.content.res.AssetManager, or null for a null object. The caller must keep
/// the Java object alive for as long as it uses the result.
AAssetManager* AAssetManager_fromJava(JNIEnv* env, jobject assetManager);
}
#pragma GCC visibility pop
