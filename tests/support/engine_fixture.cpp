/*
 * Runs a real engine for a test and reads back what it draws. SetUp starts the environment, loads
 * every effect file and then makes the scene, pass and camera that the drawing helpers use.
 * Effects and meshes take one path: they are written into a pack in memory, which is opened again,
 * and are then loaded from it by name. TearDown shuts the engine down and compares the count of
 * live objects with the one taken at the start.
 */
#include "tests/support/engine_fixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/scene/scene_manager.h"

namespace {

unsigned LiveObjects() { return uiRefInitCnt - uiRefExitCnt; }

}  // namespace

// Being near is not transitive: 0, 3 and 6 in a channel match their neighbours, but 0 does not
// match 6.
bool Rgb::operator==(const Rgb& other) const {
    constexpr int kTolerance = 3;
    return std::max({std::abs(r - other.r), std::abs(g - other.g), std::abs(b - other.b)}) <= kTolerance;
}

std::ostream& operator<<(std::ostream& out, const Rgb& color) {
    return out << '(' << color.r << ", " << color.g << ", " << color.b << ')';
}

GeometryDesc SquareGeometry(float halfSide) {
    GeometryDesc square;
    square.positions = {
        {-halfSide, -halfSide, 0}, {halfSide, -halfSide, 0}, {halfSide, halfSide, 0}, {-halfSide, halfSide, 0}};
    square.normals.assign(4, {0, 0, 1});
    square.uv0 = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    // Both triangles run counter-clockwise as seen from +z, which makes that side the front by
    // GL's default.
    square.groups = {{0, {0, 1, 2, 0, 2, 3}}};
    return square;
}

MeshDesc SquareMesh(uint32_t color, float halfSide) {
    MeshDesc mesh;
    mesh.materials.emplace_back().colors[0] = color;
    mesh.geometries = {SquareGeometry(halfSide)};
    mesh.nodes.resize(2);
    mesh.nodes[1].geometry = 0;
    return mesh;
}

void EngineTest::SetUp() {
    // Taken before Init, so that the engine's own objects must be gone at the end as well.
    m_objectsBefore = LiveObjects();

    ska_entry_param parameters;
    parameters.SetColorBit(24);
    parameters.NeedPBuffer(true);
    parameters.width = parameters.height = kSide;
    ASSERT_EQ(m_envi.Init(&parameters), 0) << m_log.Text();

    for (const auto& entry : std::filesystem::directory_iterator(TARN_EFFECTS_DIR)) {
        std::ifstream file(entry.path());
        LoadEffects({std::istreambuf_iterator<char>(file), {}});
    }

    m_scene = m_envi.GetSceneManager()->CreateScene();
    m_pass = m_envi.GetSceneManager()->CreateRenderPass("test");
    m_camera = Root().CreateSon_Camera("eye");
    m_camera->SetOrtho(kViewSide, kViewSide, 1, 100);
    m_camera->SetTrans({0, 0, 10});
    m_pass->BindCamera(m_camera);
}

void EngineTest::TearDown() {
    // TearDown runs even when SetUp gave up at Init, and then there may be no context to ask for
    // errors.
    if (m_envi.FindRender()) {
        EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
    }
    // The environment has to go before the count, since as a member it would outlive this check.
    m_envi.Exit();
    EXPECT_EQ(LiveObjects(), m_objectsBefore);
}

void EngineTest::AddFile(const std::string& path, const Bytes& content, ePackStorage storage) {
    m_files.AddFile(path, content, storage);
    // The pack is finished and opened anew for each file. OpenRes gets a bare pointer, and m_pack
    // keeps the bytes until the next call.
    m_pack = m_files.Finish();
    m_envi.OpenRes(m_pack.data(), kAgentMemory);
}

void EngineTest::LoadEffects(const std::string& ccf) {
    const std::string path = "effects" + std::to_string(++m_fileCount) + ".ccf";
    AddFile(path, ToBytes(ccf));
    m_envi.LoadCCFShader(path.c_str());
}

CKaMesh* EngineTest::LoadMesh(const MeshDesc& mesh) {
    // The counter is shared with LoadEffects, so no two generated names are the same.
    const std::string path = "mesh" + std::to_string(++m_fileCount) + ".mf";
    AddFile(path, WriteMesh(mesh));
    const int id = Resources().LoadMesh(path.c_str(), nullptr);
    EXPECT_GT(id, 0) << m_log.Text();
    return Resources().FindMesh(nullptr, id);
}

CKaNodeMesh* EngineTest::AddMesh(const MeshDesc& mesh, const CKEVec3& position) {
    CKaNodeMesh* node = Root().CreateSon_Mesh();
    node->BindMesh(LoadMesh(mesh));
    node->SetTrans(position);
    return node;
}

void EngineTest::DrawFrame(float dt) {
    Update(dt);
    EXPECT_EQ(m_pass->RenderDirect(), 0);
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
}

Rgb EngineTest::ColorAt(float x, float y) {
    // Maps -4..4 to 0..64: x = 0 gives column 32, and y = 3, negated because rows count downwards,
    // gives row 8. Points must lie inside the view, as x = 4 would already be column 64, the first
    // pixel of the next row.
    const auto toPixel = [](float coordinate) { return static_cast<int>((coordinate / kViewSide + 0.5f) * kSide); };
    return Screen().at(toPixel(-y) * kSide + toPixel(x));
}

std::vector<Rgb> EngineTest::Screen() {
    uint8_t rgba[kSide][kSide][4];
    glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, rgba);

    std::vector<Rgb> pixels;
    // GL returns the bottom row first, so the rows are taken in reverse.
    for (int row = kSide - 1; row >= 0; --row) {
        for (const auto& pixel : rgba[row]) pixels.push_back({pixel[0], pixel[1], pixel[2]});
    }
    return pixels;
}
