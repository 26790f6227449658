/*
 * Prefers the process-wide asset manager over the stored one, the reverse of GetFile.
 */
#include "runtime/env/os_layer.h"

void* COSAndroid::GetFileMng() const {
    AAssetManager* processWide = g_AssetMng.load();
    return processWide ? processWide : m_assetManager;
}
