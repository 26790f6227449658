/*
 * Checks that GetFileMng prefers g_AssetMng and falls back to the object's own manager when that
 * is null.
 */
#include <gtest/gtest.h>

#include "desktop/android/asset_folder.h"
#include "runtime/env/os_layer.h"

TEST(OsFileManager, IsTheSharedOneWhereThereIsOne) {
    AAssetManager own, shared;
    COSAndroid os;
    os.SetFileMng(&own);
    g_AssetMng = &shared;
    EXPECT_EQ(os.GetFileMng(), &shared);
    g_AssetMng = nullptr;
    EXPECT_EQ(os.GetFileMng(), &own);
}
