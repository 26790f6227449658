// The crowd of frame_bench.cpp, drawn by a peer engine through its null driver: the same mesh, grid, camera and turn.

#include <benchmark/benchmark.h>
#include <irrlicht.h>

#include "bench/crowd.h"

namespace {

using namespace irr;

/// A mesh of one buffer holding the triangle, with the peer's default material.
scene::SMesh* MakeTriangle() {
    auto* buffer = new scene::SMeshBuffer;
    for (const skevec3& corner : kTriangle) {
        buffer->Vertices.push_back(video::S3DVertex(corner.x, corner.y, corner.z, 0, 0, 1, video::SColor(~0u), 0, 0));
    }
    for (u16 index = 0; index < 3; ++index) buffer->Indices.push_back(index);
    buffer->recalculateBoundingBox();

    auto* mesh = new scene::SMesh;
    mesh->addMeshBuffer(buffer);
    buffer->drop();
    mesh->recalculateBoundingBox();
    return mesh;
}

class PeerCrowd {
public:
    explicit PeerCrowd(int count) {
        SIrrlichtCreationParameters parameters;
        parameters.DriverType = video::EDT_NULL;
        parameters.WindowSize = {16, 16};
        parameters.LoggingLevel = ELL_NONE;
        m_device = createDeviceEx(parameters);
        if (!m_device) std::abort();
        m_scenes = m_device->getSceneManager();

        scene::ICameraSceneNode* camera = m_scenes->addCameraSceneNode(nullptr, {0, 0, 0}, {0, 0, -1});
        camera->setFOV(kFieldOfView);
        camera->setAspectRatio(kAspect);
        camera->setNearValue(kNear);
        camera->setFarValue(kFar);
        camera->setUpVector({kCameraUp.x, kCameraUp.y, kCameraUp.z});

        scene::SMesh* mesh = MakeTriangle();
        m_group = m_scenes->addEmptySceneNode();
        for (int index = 0; index < count; ++index) {
            const skevec3 place = PlaceOf(index);
            m_scenes->addMeshSceneNode(mesh, m_group, -1, {place.x, place.y, place.z});
        }
        mesh->drop();
    }
    ~PeerCrowd() { m_device->drop(); }
    PeerCrowd(const PeerCrowd&) = delete;
    PeerCrowd& operator=(const PeerCrowd&) = delete;

    /// The peer's nodes turn by angles, so the turn is converted once a frame. Out of line, as the engine's frame is.
    [[gnu::noinline]] void TurnAndDraw() {
        const skequat turn = TurnAt(m_angle += kStep);
        core::vector3df angles;
        core::quaternion(turn.x, turn.y, turn.z, turn.w).toEuler(angles);
        angles *= core::RADTODEG;
        for (scene::ISceneNode* node : m_group->getChildren()) node->setRotation(angles);
        m_scenes->drawAll();
    }

    /// The triangles that one frame "draws".
    u32 CountDrawn() {
        video::IVideoDriver* driver = m_device->getVideoDriver();
        driver->beginScene();
        TurnAndDraw();
        driver->endScene();
        return driver->getPrimitiveCountDrawn();
    }

private:
    IrrlichtDevice* m_device;
    scene::ISceneManager* m_scenes;
    scene::ISceneNode* m_group;
    float m_angle = 0;
};

/// Animates, places, culls and "draws" every node.
void IrrlichtNodes(benchmark::State& state) {
    PeerCrowd crowd(static_cast<int>(state.range(0)));
    if (crowd.CountDrawn() != state.range(0)) state.SkipWithError("not every node is in view");
    for (auto _ : state) crowd.TurnAndDraw();
}
BENCHMARK(IrrlichtNodes)->Arg(100)->Arg(10000);

}  // namespace
