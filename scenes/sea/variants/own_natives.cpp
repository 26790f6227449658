// libtarn_sea: its bridge class, and a "Swap" that takes only the handle.

#include "runtime/bridge/framework.h"
#include "runtime/bridge/natives.h"
#include "runtime/bridge/scene_handle.h"

namespace {

jint JNI_RA3D_Swap(JNIEnv*, jobject, jint handle) {
    const SceneLease scene(handle);
    return scene ? DoSwap(scene.Get()) : 0;
}

}  // namespace

const char* BridgeClassName() { return TARN_SEA_BRIDGE_CLASS; }

JNINativeMethod SwapNative() { return Native("Swap", "(I)I", JNI_RA3D_Swap); }
