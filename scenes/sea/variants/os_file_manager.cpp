/*
 * Hands out the stored asset manager as an untyped pointer.
 */
#include "runtime/env/os_layer.h"

void* COSAndroid::GetFileMng() const { return m_assetManager; }
