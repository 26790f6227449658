/*
 * Times frames of the engine: the sea wallpaper with Mesa and with GL stubbed out, then a grid of
 * turning triangles whose update, building and drawing are measured apart. Crowd sets up the
 * environment, mesh, camera and pass once; Build hangs the instances under a group node,
 * TurnAndUpdate and Draw make a frame of them, and Clear removes the group. GlmTurningBoxes does
 * comparable matrix work on plain arrays, as a yardstick for the update.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "bench/crowd.h"
#include "bench/gl_stubs.h"
#include "content/writers/mesh_writer.h"
#include "content/writers/pack_writer.h"
#include "engine/render/render_pass.h"
#include "engine/render/renderer.h"
#include "engine/scene/camera_node.h"
#include "engine/scene/mesh_node.h"
#include "engine/scene/resource_manager.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "runtime/bridge/framework.h"
#include "runtime/env/environment.h"

namespace {

// UpdateTurningNodes and GlmTurningBoxes must share this count, because their whole times are
// divided by each other.
constexpr int kTurningNodes = 1000;

// --- The sea wallpaper, on a pbuffer of 16 x 16

class Sea {
public:
    Sea() {
        if (!m_scene) std::abort();
        Frame();  // builds the programs
    }
    ~Sea() { DoClean(m_scene); }

    void Frame() {
        DoUpdate(m_scene);
        DoRender(m_scene);
    }

private:
    CSceneBase* m_scene = InitScene(nullptr, nullptr, "", "sea");
};

void SeaFrameOnMesa(benchmark::State& state) {
    Sea sea;
    for (int frame = 0; frame < 3; ++frame) sea.Frame();  // Mesa compiles as it first meets each state
    // Waits for the warm-up frames, whose pending work would otherwise count towards the first
    // timed one.
    glFinish();
    for (auto _ : state) {
        sea.Frame();
        // GL may queue its work, so without this the loop would time little more than handing over
        // the commands.
        glFinish();
    }
}
BENCHMARK(SeaFrameOnMesa)->UseRealTime();

void SeaFrameStubbed(benchmark::State& state) {
    Sea sea;
    // Made after the sea, so that its first frame ran on real GL, and destroyed before it, so that
    // the cleanup does too.
    const StubbedGl stubbed;
    for (auto _ : state) sea.Frame();
}
BENCHMARK(SeaFrameStubbed)->UseRealTime();

// --- Many instances of a small mesh, all in view

Bytes MakePack() {
    MeshDesc mesh;
    mesh.materials.resize(1);
    mesh.geometries.resize(1);
    mesh.geometries[0].positions.assign(std::begin(kTriangle), std::end(kTriangle));
    mesh.geometries[0].groups = {{0, {0, 1, 2}}};
    mesh.nodes.resize(2);
    mesh.nodes[1].geometry = 0;

    PackWriter pack;
    pack.AddFile("triangle.mf", WriteMesh(mesh));
    return pack.Finish();
}

class Crowd {
public:
    Crowd() {
        ska_entry_param parameters;
        parameters.NeedPBuffer(true);
        if (m_envi.Init(&parameters) < 0) std::abort();
        // The pack in memory has to be open before LoadMesh asks for "triangle", which it holds as
        // triangle.mf.
        m_envi.OpenRes(m_pack.data(), kAgentMemory);
        m_envi.OpenRes("respack.bin", kAgentPack);
        m_envi.LoadCCFShader("s/plain.ccf");
        m_mesh = m_envi.GetResManager()->FindMesh(nullptr, m_envi.GetResManager()->LoadMesh("triangle", nullptr));
        if (!m_mesh || !m_envi.GetRender()->CallEffect(0)) std::abort();

        m_scene = m_envi.GetSceneManager()->CreateScene();
        m_pass = m_envi.GetSceneManager()->CreateRenderPass("bench");
        CKaNodeCamera* camera = m_scene->GetRootNode()->CreateSon_Camera();
        camera->SetPerspective(kFieldOfView, kNear, kFar);
        m_pass->BindCamera(camera);
    }
    ~Crowd() { m_envi.Exit(); }

    // Starts a new group each time and forgets the last, so a Clear belongs between two calls;
    // otherwise the old nodes stay in the scene but no longer turn.
    void Build(int count) {
        m_group = m_scene->GetRootNode()->CreateSon();
        for (int index = 0; index < count; ++index) {
            CKaNodeMesh* node = m_group->CreateSon_Mesh();
            node->BindMesh(m_mesh);
            node->SetTrans(PlaceOf(index));
        }
    }
    // m_group must not be used after this until Build sets it again.
    void Clear() { m_scene->GetRootNode()->RemoveSonNode(m_group); }

    void TurnAndUpdate() {
        // All the nodes share one turn, so the sine and cosine are computed once a frame. The
        // angle grows before it is used: the first frame turns by 0.05.
        const skequat turn = TurnAt(m_angle += kStep);
        for (const Ref<CKaNodeBase>& node : m_group->GetSons()) node->SetRotateQuaternion(turn);
        m_scene->Update(0, m_pass, kStep);
    }
    void Draw() { m_pass->RenderDirect(); }
    /// Out of line, so that a profile can tell the frames apart from the rest.
    [[gnu::noinline]] void Frame() {
        TurnAndUpdate();
        Draw();
    }
    /// The groups that one frame draws.
    unsigned CountDrawn() {
        // Starts from fresh counters, so that the result covers this frame alone. The frame is a
        // real one and moves the angle on.
        m_pass->InitCounters();
        TurnAndUpdate();
        Draw();
        sStatistics counted;
        m_pass->GetCounters(&counted);
        return counted.drawnGroups;
    }

private:
    // Declared before m_envi, so it is filled before the constructor's body opens it and is
    // destroyed after the environment, which was handed a bare pointer into it.
    const Bytes m_pack = MakePack();
    CKaEnvi m_envi;
    CKaMesh* m_mesh;
    CKaScene* m_scene;
    CKaRenderPass* m_pass;
    CKaNodeBase* m_group = nullptr;
    float m_angle = 0;
};

void UpdateTurningNodes(benchmark::State& state) {
    Crowd crowd;
    crowd.Build(kTurningNodes);
    for (auto _ : state) crowd.TurnAndUpdate();
}
BENCHMARK(UpdateTurningNodes);

/// The least that any engine does for such nodes, boxes included; this one's update leaves the boxes to drawing.
[[gnu::flatten]] void GlmTurningBoxes(benchmark::State& state) {
    struct Box {
        glm::vec3 position, scale{1};
        glm::quat rotation;
        glm::mat4 world;
        glm::vec3 corners[8];
    };
    std::vector<Box> boxes(kTurningNodes);
    for (int index = 0; index < kTurningNodes; ++index)
        boxes[index].position = {PlaceOf(index).x, PlaceOf(index).y, -20};
    glm::mat4 parent(1);
    glm::vec3 corners[8];
    // The bits of k pick the signs: 5 is 101 in binary, which gives the corner (1, -1, 1).
    for (int k = 0; k < 8; ++k) corners[k] = {k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1};
    // Once their addresses have escaped, ClobberMemory makes the compiler assume that these values
    // may have changed, so it cannot work the matrices out in advance.
    for (void* data : std::initializer_list<void*>{boxes.data(), &parent, corners}) benchmark::DoNotOptimize(data);

    float angle = 0;
    for (auto _ : state) {
        const skequat turn = TurnAt(angle += kStep);
        for (Box& box : boxes) box.rotation = {turn.w, turn.x, turn.y, turn.z};
        benchmark::ClobberMemory();
        for (Box& box : boxes) {
            // The scale is applied first, then the rotation. The position can go straight into the
            // last column, as neither of them has put anything there.
            glm::mat4 local = glm::scale(glm::mat4_cast(box.rotation), box.scale);
            local[3] = {box.position, 1};
            box.world = parent * local;
            for (int k = 0; k < 8; ++k) box.corners[k] = box.world * glm::vec4(corners[k], 1);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(GlmTurningBoxes);

void BuildNodes(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) {
        // Timed by hand: pausing the library's timer costs as much as building many nodes.
        const auto start = std::chrono::steady_clock::now();
        crowd.Build(state.range(0));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // Outside the timed span, and needed so that each pass builds into an empty scene.
        crowd.Clear();
    }
}
BENCHMARK(BuildNodes)->Arg(100)->Arg(10000)->UseManualTime();

void UpdateAndDrawNodes(benchmark::State& state) {
    Crowd crowd;
    crowd.Build(state.range(0));
    // The check below works under the stubs as well, because it reads the pass's own counters.
    // Each node has one group, so 100 nodes must give 100.
    const StubbedGl stubbed;
    // The first frame builds the program.
    if (crowd.CountDrawn() != state.range(0)) state.SkipWithError("not every node is in view");
    for (auto _ : state) crowd.Frame();
}
BENCHMARK(UpdateAndDrawNodes)->Arg(100)->Arg(10000);

}  // namespace
