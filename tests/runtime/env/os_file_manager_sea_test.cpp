/*
 * Checks that GetFileMng returns just the manager set on the object, and null before that, despite
 * g_AssetMng.
 */
#include <gtest/gtest.h>

#include "desktop/android/asset_folder.h"
#include "runtime/env/os_layer.h"

TEST(OsFileManager, IsNeverTheSharedOne) {
    AAssetManager own, shared;
    g_AssetMng = &shared;
    COSAndroid os;
    EXPECT_EQ(os.GetFileMng(), nullptr);
    os.SetFileMng(&own);
    EXPECT_EQ(os.GetFileMng(), &own);
    g_AssetMng = nullptr;
}
