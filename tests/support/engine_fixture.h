#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/writers/mesh_writer.h"
#include "content/writers/pack_writer.h"
#include "engine/render/render_pass.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/resource_manager.h"
#include "engine/scene/scene.h"
#include "runtime/env/environment.h"
#include "tests/support/log_capture.h"

/// A pixel. Two are equal if no channel differs by more than a rounding error.
struct Rgb {
    int r, g, b;

    bool operator==(const Rgb& other) const;
    bool operator!=(const Rgb& other) const { return !(*this == other); }
};
std::ostream& operator<<(std::ostream& out, const Rgb& color);

constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255};

/// A colour as a mesh file has it.
constexpr uint32_t MeshColor(const Rgb& color, uint32_t alpha = 255) {
    return color.r | color.g << 8 | color.b << 16 | alpha << 24;
}

/// A square in the plane z = 0 that faces +z, with normals, and with the texture's first row at its top.
GeometryDesc SquareGeometry(float halfSide = 1);
/// A mesh whose inner node 1 draws that square in material 0, with the plain effect.
MeshDesc SquareMesh(uint32_t color = MeshColor(kWhite), float halfSide = 1);

/// A running engine on a small pbuffer, with its own effects loaded and a scene that clears to black. The camera stands
/// at z = 10 and sees, without perspective, the square from (-4, -4) to (4, 4).
///
/// Every test also checks that it left no GL error, and that every counted object died with the environment; so a
/// test must hold no reference past its body.
class EngineTest : public testing::Test {
protected:
    static constexpr int kSide = 64;
    static constexpr float kViewSide = 8;

    void SetUp() override;
    void TearDown() override;

    CKaGLRender& Renderer() { return *m_envi.GetRender(); }
    CKaResMng& Resources() { return *m_envi.GetResManager(); }
    CKaNodeBase& Root() { return *m_scene->GetRootNode(); }

    /// Puts a file into the pack that the environment reads.
    void AddFile(const std::string& path, const Bytes& content, ePackStorage storage = kPackStored);
    void LoadEffects(const std::string& ccf);
    /// Writes a mesh into the pack and loads it from there.
    CKaMesh* LoadMesh(const MeshDesc& mesh);
    /// The same, with an instance under the root.
    CKaNodeMesh* AddMesh(const MeshDesc& mesh, const CKEVec3& position = {0, 0, 0});

    void Update(float dt = 0.05f) { m_scene->Update(0, m_pass, dt); }
    /// Updates, and draws the screen.
    void DrawFrame(float dt = 0.05f);

    /// The pixel of the screen at which the camera, as it stands at first, sees a point.
    Rgb ColorAt(float x, float y);
    /// All of the screen, top row first.
    std::vector<Rgb> Screen();

    LogCapture m_log;
    CKaEnvi m_envi;
    CKaScene* m_scene = nullptr;
    CKaRenderPass* m_pass = nullptr;
    CKaNodeCamera* m_camera = nullptr;

private:
    PackWriter m_files;
    Bytes m_pack;
    int m_fileCount = 0;
    unsigned m_objectsBefore = 0;
};
