#pragma once

#include <gtest/gtest.h>

#include "content/writers/pack_writer.h"
#include "desktop/android/asset_folder.h"
#include "runtime/env/environment.h"
#include "runtime/env/os_layer.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

/// An environment that has not been started, in a process whose assets are an empty folder.
class Environment : public testing::Test {
protected:
    Environment() { g_AssetMng = &m_manager; }
    ~Environment() override { g_AssetMng = nullptr; }

    static Bytes PackOf(std::initializer_list<const char*> paths) {
        PackWriter pack;
        for (const char* path : paths) pack.AddFile(path, ToBytes(path));
        return pack.Finish();
    }

    LogCapture m_log;
    TempFolder m_assets;
    AAssetManager m_manager{m_assets.Path()};
    CKaEnvi m_envi;
};
