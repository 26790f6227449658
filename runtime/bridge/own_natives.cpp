// libtarn_hdr: its bridge class, and a "Swap" that takes a clear colour.

#include "runtime/bridge/framework.h"
#include "runtime/bridge/natives.h"
#include "runtime/bridge/scene_handle.h"

namespace {

jint JNI_RA3D_Swap(JNIEnv*, jobject, jint handle, jint color, jint) {
    const SceneLease scene(handle);
    return scene ? DoSwap(scene.Get(), static_cast<uint32_t>(color)) : 0;
}

}  // namespace

const char* BridgeClassName() { return TARN_HDR_BRIDGE_CLASS; }

JNINativeMethod SwapNative() { return Native("Swap", "(III)I", JNI_RA3D_Swap); }
