#pragma once

#include <jni.h>

#include <cstddef>
#include <cstdint>

#include "runtime/base/memory.h"

class CSceneBase;

// The life of a scene, step by step. Update, render, swap and snapshot belong on the thread that draws; messages and
// array requests may come from any thread. Where `DoClean` may race with them, go through scene_handle.h.

/// Starts the scene registered as `name` (an unknown name means the first scene) on a Java Surface or, when that is
/// null, on a pbuffer. `config` is for `ska_entry_param::SetConfig` and may be null. Returns null on failure.
CSceneBase* InitScene(JNIEnv* env, jobject surface, const char* config, const char* name);
/// The same on the context and surface that are current on this thread, which stay the caller's.
CSceneBase* InitSceneST(JNIEnv* env, const char* config, const char* name);

/// Hands the scene its messages and advances it. Returns its result, or -1 when its context cannot be made current.
int DoUpdate(CSceneBase* scene);
/// Returns the scene's result, or -1 when its context cannot be made current.
int DoRender(CSceneBase* scene);
/// Shows the frame, after clearing it to `color` (0xAABBGGRR) unless that is 0; libtarn_sea never passes one.
/// Returns -1 when the swap fails, else 0, even when the context cannot be made current.
int DoSwap(CSceneBase* scene, uint32_t color = 0);
/// Leaves `pixels` as they are: the renderer reads nothing back. Leaves the calling thread's current context as it
/// found it. Returns 0.
int DoSnapShot(CSceneBase* scene, int width, int height, int format, void* pixels);
/// Ends and deletes the scene, which may be null. Returns 0, or -1 when that had to be done without its context.
int DoClean(CSceneBase* scene);

/// Queues a message without a buffer, whatever its type. Returns 0.
int DoPushMsg(CSceneBase* scene, int type, double d0, double d1, double d2, double d3);

/// Pixels in someone else's memory.
struct BitmapView {
    const void* pixels;
    uint32_t width, height;
    uint32_t stride;  ///< Bytes from one row to the next.
    uint32_t bytesPerPixel;
    int format;  ///< Image format id.
};

/// Queues a copy of the pixels as `kMsgImage`. Returns false when the sizes make no sense or memory runs out.
bool DoPushImage(CSceneBase* scene, int imageId, const BitmapView& bitmap);
/// Queues a copy of the floats as `kMsgFloatArray`. Returns false when memory runs out.
bool DoPushFloats(CSceneBase* scene, int a, int b, const float* values, int count);

/// A scene's answer to an array request; `count` is 0 when it has none.
template <class T>
struct SceneArray {
    KaBuffer<T> values;
    int count = 0;
};

/// Ask `CSceneBase::GetArray`, once no update or render is running.
SceneArray<float> DoGetFloats(CSceneBase* scene, int a, int b);
SceneArray<int32_t> DoGetInts(CSceneBase* scene, int a, int b);

/// Gives the scene's OS layer an AAssetManager of its own. Returns 0.
int SetFileManager(CSceneBase* scene, void* manager);
