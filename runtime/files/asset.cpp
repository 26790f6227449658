/*
 * Opens an asset by name and reads it whole into an engine buffer.
 */
#include "runtime/files/asset.h"

#include <climits>

Asset OpenAsset(AAssetManager* manager, const char* name) {
    return Asset(manager && name ? AAssetManager_open(manager, name, AASSET_MODE_UNKNOWN) : nullptr);
}

FileData ReadAsset(AAsset* asset) {
    const int64_t length = AAsset_getLength(asset);
    if (length < 0 || length > INT_MAX) return {};  // a read reports its count as an int

    const auto size = static_cast<unsigned>(length);
    KaBuffer<uint8_t> bytes = AllocateBuffer<uint8_t>(size);
    // A short read drops the buffer here, so partly filled content never reaches the caller.
    if (!bytes || AAsset_read(asset, bytes.get(), size) != length) return {};
    return {std::move(bytes), size};
}
