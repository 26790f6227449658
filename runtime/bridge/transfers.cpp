// The steps of framework.h that carry data between the host and a scene.

#include <algorithm>
#include <cstring>
#include <utility>

#include "runtime/base/log.h"
#include "runtime/bridge/framework.h"
#include "runtime/bridge/scene_base.h"

namespace {

constexpr int kFloatElements = 65;  // How a `kMsgFloatArray` record names its element type.

// Holds the gate for the push alone. Callers fill their buffer beforehand, so that copying a large
// image keeps no other step waiting.
void Post(CSceneBase& scene, s_scene_msg message) {
    const StepScope scope(scene.Gate(), kStepPost);
    scene.Gate().Push(std::move(message));
}

void LogFirstWords(const uint8_t* bytes, size_t size) {
    uint32_t words[4];
    if (size < sizeof words) return;
    std::memcpy(words, bytes, sizeof words);
    KaLog(kLogWarning, "BMP data: %x %x %x %x ", words[0], words[1], words[2], words[3]);
}

/// Copies the rows without their padding; no bytes on failure.
MessageBuffer PackRows(const BitmapView& bitmap) {
    // The record and the engine count in ints.
    const uint64_t rowSize = uint64_t{bitmap.width} * bitmap.bytesPerPixel;
    // A row of 100 pixels at 4 bytes takes 400 bytes, which fits a stride of 416 but not one of
    // 396. Row size and height are also checked singly, because a zero in one makes the product 0
    // however large the other is.
    if (rowSize > bitmap.stride || std::max<uint64_t>({rowSize, bitmap.height, rowSize * bitmap.height}) > INT32_MAX) {
        return {};
    }
    const size_t size = static_cast<size_t>(rowSize * bitmap.height);
    KaBuffer<uint8_t> packed = AllocateBuffer<uint8_t>(size);
    if (!packed) return {};

    const auto* rows = static_cast<const uint8_t*>(bitmap.pixels);
    for (size_t y = 0; y < bitmap.height; ++y) {
        // With rows of 400 bytes and a stride of 416, row 2 is read from byte 832 and written at
        // byte 800.
        std::copy_n(rows + y * bitmap.stride, rowSize, packed.get() + y * rowSize);
    }
    LogFirstWords(packed.get(), size);
    return {std::move(packed), size};
}

// `T` only says how the scene's untyped block is read. No element is converted, so it must match
// what `GetArray` wrote for (a, b).
template <class T>
SceneArray<T> RequestArray(CSceneBase& scene, eSceneStep step, int a, int b) {
    const StepScope scope(scene.Gate(), step);
    int count = 0;
    void* data = nullptr;
    scene.GetArray(a, b, &count, &data);
    // Takes ownership of the block even when the count is unusable; a negative count, or one
    // without data, becomes 0.
    return {KaBuffer<T>(static_cast<T*>(data)), data ? std::max(count, 0) : 0};
}

}  // namespace

int DoPushMsg(CSceneBase* scene, int type, double d0, double d1, double d2, double d3) {
    const StepScope scope(scene->Gate(), kStepPost);
    return scene->PushMsg(type, d0, d1, d2, d3);
}

bool DoPushImage(CSceneBase* scene, int imageId, const BitmapView& bitmap) {
    MessageBuffer pixels = PackRows(bitmap);
    if (pixels.Token() == 0) return false;

    const double size = msg_i2d(static_cast<int32_t>(bitmap.width), static_cast<int32_t>(bitmap.height));
    // The token has to be read before the buffer moves into the record, since an emptied buffer
    // answers 0.
    const double content = msg_i2d(bitmap.format, pixels.Token());
    Post(*scene, {kMsgImage, static_cast<double>(imageId), size, content, 0, std::move(pixels)});
    return true;
}

bool DoPushFloats(CSceneBase* scene, int a, int b, const float* values, int count) {
    // Multiplied in 64 bits, because 1073741824 floats already make 4294967296 bytes, one more
    // than 32 bits can express.
    const uint64_t size = uint64_t{static_cast<uint32_t>(count)} * sizeof(float);
    KaBuffer<uint8_t> bytes = AllocateBuffer<uint8_t>(size);
    if (!bytes) return false;
    // The record gets its own copy, so the caller may reuse `values` as soon as this returns.
    std::copy_n(reinterpret_cast<const uint8_t*>(values), size, bytes.get());

    MessageBuffer copy(std::move(bytes), static_cast<size_t>(size));
    const double content = msg_i2d(count, copy.Token());
    Post(*scene, {kMsgFloatArray, content, msg_i2d(kFloatElements, 0), msg_i2d(a, b), 0, std::move(copy)});
    return true;
}

SceneArray<float> DoGetFloats(CSceneBase* scene, int a, int b) {
    return RequestArray<float>(*scene, kStepReadFloats, a, b);
}

SceneArray<int32_t> DoGetInts(CSceneBase* scene, int a, int b) {
    return RequestArray<int32_t>(*scene, kStepReadInts, a, b);
}
