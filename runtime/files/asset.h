#pragma once

#include <android/asset_manager.h>

#include <memory>

#include "runtime/files/file_agent.h"

struct AssetCloser {
    void operator()(AAsset* asset) const { AAsset_close(asset); }
    void operator()(AAssetDir* folder) const { AAssetDir_close(folder); }
};

using Asset = std::unique_ptr<AAsset, AssetCloser>;
using AssetDir = std::unique_ptr<AAssetDir, AssetCloser>;

/// Null when there is no such asset, no manager or no name.
Asset OpenAsset(AAssetManager* manager, const char* name);

/// The whole of a freshly opened asset. The bytes are null when memory runs out or the read comes up short.
FileData ReadAsset(AAsset* asset);
