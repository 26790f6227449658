#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstdlib>

#include "desktop/android/asset_folder.h"
#include "runtime/bridge/framework.h"
#include "runtime/env/os_layer.h"
#include "scenes/sea/sea_scene.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/host_context.h"

/// The sea scene on the pack of a folder, in a context of its own with as deep a depth buffer as the scene asks for.
/// Each starts from the same random numbers, so two that are treated alike draw the same pictures.
class Aquarium {
public:
    Aquarium(const std::string& folder, int width, int height)
        : m_width(width), m_height(height), m_context(width, height, kDepthBits), m_assets{folder} {
        srand48(1);
        g_AssetMng = &m_assets;
        m_scene = InitSceneST(nullptr, nullptr, "sea");
        g_AssetMng = nullptr;
    }

    ~Aquarium() { EXPECT_EQ(DoClean(m_scene), 0); }

    CKaEnvi& Envi() { return m_scene->Envi(); }
    void Post(int type, double d0, double d1 = 0) { DoPushMsg(m_scene, type, d0, d1, 0, 0); }

    /// Updates so many times and draws once. The top row comes first.
    std::vector<Rgb> After(int frames) {
        for (int frame = 0; frame < frames; ++frame) EXPECT_EQ(DoUpdate(m_scene), 0);
        EXPECT_EQ(DoRender(m_scene), 0);

        std::vector<std::array<uint8_t, 4>> rgba(m_width * m_height);
        glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        EXPECT_EQ(DoSwap(m_scene), 0);
        EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});

        std::vector<Rgb> pixels;
        for (int y = m_height - 1; y >= 0; --y) {
            for (int x = 0; x < m_width; ++x) {
                const auto& pixel = rgba[y * m_width + x];
                pixels.push_back({pixel[0], pixel[1], pixel[2]});
            }
        }
        return pixels;
    }

private:
    static constexpr int kDepthBits = 16;

    int m_width, m_height;
    HostContext m_context;
    AAssetManager m_assets;
    CSceneBase* m_scene = nullptr;
};
