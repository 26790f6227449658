#pragma once

#include <android/asset_manager.h>

#include <string>

/// On the desktop, an application's assets are the files of a folder.
struct AAssetManager {
    std::string folder;
};
