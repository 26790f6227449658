/*
 * Checks how textures, images, meshes and dynamic materials are found, loaded, shared and removed
 * by the resource manager. Each test puts small files into the fixture's pack, asks for them by
 * name or id, and compares the result code, the new log text or GL's own texture parameters. Ids
 * are part of the expectations: the noise texture takes id 1, so the first texture a test loads
 * gets 2. Later tests cover the numbered frames of dynamic materials and the position that runs
 * through them.
 */
#include <gmock/gmock.h>

#include <set>

#include "engine/scene/dynamic_material.h"
#include "engine/scene/simple_mesh_node.h"
#include "tests/engine/scene/resource_fixture.h"

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

using ResourceManager = ResourceTest;

// The effect shows the texture's alpha as grey. It moves each UV to the centre of its cell in a 16
// by 16 grid, for example 0.1 to 1.5 / 16, so that filtering cannot mix neighbours.
TEST_F(ResourceManager, TextureOneIsAnOrderedDither) {
    LoadEffects(R"(shader = { 9 = {
        name = "alpha"
        attrib = { aPosition = pos, aUV = uv0 }
        uniform = { uMatrix = { type = m4, src = obj_wvp }, uTexture = { type = i1, src = obj_txu0 } }
        vs = [[
            attribute vec4 aPosition; attribute vec2 aUV; uniform mat4 uMatrix; varying vec2 vUV;
            void main() { vUV = aUV; gl_Position = uMatrix * aPosition; }
        ]]
        fs = [[
            precision highp float; uniform sampler2D uTexture; varying vec2 vUV;
            void main() { gl_FragColor = texture2D(uTexture, (floor(vUV * 16.0) + 0.5) / 16.0).aaaa; }
        ]]
    } })");
    CKaTexture* noise = Resources().FindTexture("noiseImage", 0);
    EXPECT_EQ(noise->GetID(), 1);
    // The square is as large as the view, so the texture covers the whole screen once.
    CVaryingMatl& material = *AddMesh(SquareMesh(0xFFFFFFFF, kViewSide / 2))->GetMaterial(0);
    material.SetEffect(9);
    material.BindStaticTexture(0, noise);
    DrawFrame();

    constexpr int kStep = kSide / 16;
    const std::vector<Rgb> screen = Screen();
    std::vector<int> row, column;
    for (int i = 0; i < kSide; i += kStep) {
        row.push_back(screen[i].r);
        column.push_back(screen[i * kSide].r);
    }
    // Row and column differ, so a texture that is turned on its side would be noticed.
    EXPECT_THAT(row, ElementsAre(0, 192, 48, 240, 12, 204, 60, 252, 3, 195, 51, 243, 15, 207, 63, 255));
    EXPECT_THAT(column, ElementsAre(0, 128, 32, 160, 8, 136, 40, 168, 2, 130, 34, 162, 10, 138, 42, 170));
    std::set<int> values;
    for (const Rgb& pixel : screen) values.insert(pixel.r);
    // All 256 cells hold different levels, so each byte value occurs exactly once in the pattern.
    EXPECT_EQ(values.size(), 256u);
}

TEST_F(ResourceManager, TheNoiseQuadCoversTheShareOfTheScreenThatItIsTold) {
    // On a white background, every black pixel must come from the quad. The frame is drawn first
    // because the quad is drawn alone, on top of what is there.
    m_scene->GetParams().SetParamF("ClearColor", 3, 1.0, 1.0, 1.0);
    DrawFrame();
    CKaNodeSimpleMesh* quad = Resources().GetPublicNodeMesh(kPublicNoiseQuad);
    quad->vectors[1].x = 0.25f;
    m_pass->DrawNSMAlone(quad);

    const std::vector<Rgb> screen = Screen();
    EXPECT_EQ(std::count(screen.begin(), screen.end(), kBlack), kSide * kSide / 4);
    EXPECT_EQ(Resources().GetPublicNodeMesh(static_cast<ePublicMeshID>(5)), nullptr);
}

// The extension asked for does not matter: "red.png" finds red.zaz, and "torn" finds torn.jpg. The
// path comes back with a backslash, and the picture in the folder itself is taken, not the one in
// its subfolder.
TEST_F(ResourceManager, LoadImageSaysWhatWentWrong) {
    AddPicture("art/red.zaz");
    AddPicture("art/sub/red.zaz");
    // A JPEG that breaks off inside its first segment: it can be found and read, but not decoded.
    AddFile("art/torn.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0});
    const struct {
        const char* file;
        int result;
        const char *path, *log;
    } cases[] = {
        {"red.png", 0, "art\\red.zaz", "F/K3D: KE_RM:Image red.png Loaded.\n"},
        {"none", -1, "", "F/K3D: KE_RM:Image is missing.\n"},
        {"s*", -2, "", "F/K3D: KE_RM:Image Read error.\n"},  // matches the folder
        {"torn", -3, "", "F/K3D: KE_RM:Image Decode Error.\n"},
    };
    // Kept across the cases on purpose: the first one fills it, so the failures after it must
    // empty it again.
    Ref<CKaImage> image;
    for (const auto& c : cases) {
        std::string path;
        EXPECT_EQ(Resources().LoadImage(&image, c.file, "art", &path), c.result) << c.file;
        EXPECT_EQ(static_cast<bool>(image), c.result == 0) << c.file;
        EXPECT_EQ(path, c.path);
        EXPECT_THAT(NewLog(), EndsWith(c.log));
    }
}

TEST_F(ResourceManager, APictureIsLoadedOnceUnderItsPath) {
    AddPicture("art/red.zaz");
    AddFile("torn.zaz", Bytes(40, 1));
    EXPECT_EQ(Resources().LoadTexture("torn.zaz", kTextureLinear), 0);
    EXPECT_EQ(Resources().FindTexture("torn.zaz", 0), nullptr);

    EXPECT_EQ(Resources().LoadTexture("art/red.zaz", kTextureLinear), 2);
    // Another spelling of the same file leads to the same path and so to the same id. The first
    // filter stays, although this call asks for nearest.
    EXPECT_EQ(Resources().LoadTexture("red.png", kTextureNearest, "art"), 2);
    const CKaTexture* texture = Resources().FindTexture("art\\red.zaz", 0);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetRefCount(), 1);
    EXPECT_EQ(ParameterOf(texture, GL_TEXTURE_MAG_FILTER), GL_LINEAR);

    // A name takes precedence over the id: texture 2 exists, but no texture has this name, so
    // nothing is removed and the result is 1. With a null name the id decides, and a miss gives 2.
    EXPECT_EQ(Resources().RemoveTexture("red.zaz", 2), 1);
    EXPECT_EQ(Resources().RemoveTexture("art\\red.zaz", 0), 0);
    EXPECT_EQ(Resources().RemoveTexture(nullptr, 2), 2);
    EXPECT_EQ(Resources().LoadTexture("art/red.zaz", kTextureLinear), 3) << "ids are never reused";
}

// The lowest digit picks the wrap: 0 repeats, 1 clamps, 2 mirrors. The flags 0x100, 0x200 and
// 0x1300 above it all give linear filtering. Without pixel data the texture still gets its size.
TEST_F(ResourceManager, ATextureFromMemoryTakesFilterAndWrapFromItsFlags) {
    const struct {
        int flags;
        GLint filter, wrap;
    } cases[] = {
        {0x000, GL_NEAREST, GL_REPEAT},
        {0x100, GL_LINEAR, GL_REPEAT},
        {0x201, GL_LINEAR, GL_CLAMP_TO_EDGE},
        {0x1302, GL_LINEAR, GL_MIRRORED_REPEAT},
    };
    for (const auto& c : cases) {
        const int id = Resources().LoadTextureMem(nullptr, 8, 4, kFormatRGBA8888, c.flags);
        const CKaTexture* texture = Resources().FindTexture(nullptr, id);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(std::pair(texture->GetWidth(), texture->GetHeight()), std::pair(8, 4));
        EXPECT_EQ(ParameterOf(texture, GL_TEXTURE_MIN_FILTER), c.filter) << c.flags;
        EXPECT_EQ(ParameterOf(texture, GL_TEXTURE_WRAP_T), c.wrap) << c.flags;
    }
    EXPECT_EQ(Resources().LoadTextureMem(nullptr, 8, 4, kFormatNone, 0), 0);
}

TEST_F(ResourceManager, LoadMeshSaysWhatHappened) {
    AddFile("fish.mf", WriteMesh(SquareMesh()));
    AddFile("torn._mf", ToBytes("no mesh at all"));
    // The endings .mf and ._mf stand in for each other, in both directions. Failed loads use up no
    // id, so the first good mesh gets 1. Loading the same file without a name makes a second mesh,
    // because a mesh is recognised by its name and not by its file.
    const struct {
        const char *file, *name;
        int result;
        const char* lastLine;
    } steps[] = {
        {"none.mf", "fish", -4, "F/K3D: KE_RM:mesh not found: none.mf\n"},
        {"torn", "fish", -8, "F/K3D: KE_RM:mesh parse error: torn, 14\n"},
        {"fish._mf", "fish", 1, "W/K3D: KE_RM:mesh parse OK: fish._mf\n"},
        {"fish.mf", nullptr, 2, "W/K3D: KE_RM:mesh parse OK: fish.mf\n"},
    };
    for (const auto& step : steps) {
        // Drops what was logged before, so that the first line can be compared.
        NewLog();
        EXPECT_EQ(Resources().LoadMesh(step.file, step.name), step.result);
        const std::string firstLine = std::string("W/K3D: KE_RM:Will Load mesh ") + step.file;
        EXPECT_THAT(NewLog(), testing::AllOf(StartsWith(firstLine), EndsWith(step.lastLine)));
    }

    // The name is looked up before the file, so a missing file does no harm once "fish" is there.
    EXPECT_EQ(Resources().LoadMesh("none.mf", "fish"), 1);
    EXPECT_EQ(NewLog(), "W/K3D: KE_RM:mesh already insert: fish\n");
    // Mesh 1 exists, but the name given decides, and no mesh is called "shark".
    EXPECT_EQ(Resources().FindMesh("shark", 1), nullptr);
    EXPECT_EQ(NewLog(), "F/K3D: KE_RM:find mesh failed shark\n");
    EXPECT_EQ(Resources().RemoveMesh("shark", 1), 1);
}

TEST_F(ResourceManager, AMeshFindsItsTexturesBesideItself) {
    MeshDesc mesh = SquareMesh();
    // The first two are looked for in the mesh's own folder. A missing one leaves its unit empty
    // instead of failing the mesh. A leading question mark asks for a dynamic material, and
    // "?water" finds the one named "w".
    mesh.materials[0].textures = {"scales.png", "missing.png", "?water", ""};
    AddPicture("fish/scales.zaz");
    AddFile("fish/fish.mf", WriteMesh(mesh));
    const CDynaMaterial* water = Resources().CreateDynamicMaterial("w");

    CKaNodeMesh* node = Root().CreateSon_Mesh();
    node->BindMesh(nullptr, Resources().LoadMesh("fish/fish.mf", nullptr));
    DrawFrame();
    EXPECT_EQ(ColorAt(0, 0), kRed);
    EXPECT_EQ(node->GetMaterial(0)->GetUnit(1).kind, CKaMatlUnit::kNone);
    EXPECT_EQ(node->GetMaterial(0)->GetUnit(2).dynamic, water);
}

class DynamicMaterial : public ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        m_material = Resources().CreateDynamicMaterial("waves");
    }

    // Stays with the resource manager, which hands it out by name; the tests do not delete it.
    CDynaMaterial* m_material = nullptr;
};

TEST_F(DynamicMaterial, ANameIsGivenOnce) {
    EXPECT_EQ(Resources().CreateDynamicMaterial("waves"), nullptr);
    EXPECT_EQ(Resources().GetDynaMaterial("waves"), m_material);
}

// The count is the last frame number, so 3 gives the four frames 0 to 3. The question marks set
// the number of digits and so the limit: one allows 10 frames, two allow 100. In "w?-?" everything
// from the first mark to the last is replaced, so frame 12 is w012. A name without marks is a
// single frame.
TEST_F(DynamicMaterial, FramesKeepTheirNumbers) {
    for (const char* path : {"w0.zaz", "w2.zaz", "w07.zaz", "w012.zaz"}) AddPicture(path);
    const struct {
        const char* name;
        int count;
        size_t frames;
        std::vector<size_t> loaded;
    } cases[] = {
        {"w?.zaz", 3, 4, {0, 2}}, {"w?.zaz", 20, 10, {0, 2}}, {"w??.zaz", 150, 100, {7}}, {"w?-?.zaz", 12, 13, {12}},
        {"w?.zaz", -1, 0, {}},    {"w2.zaz", 5, 1, {0}},      {"none.zaz", 5, 0, {}},     {"", 5, 0, {}},
    };
    for (const auto& c : cases) {
        // Loading adds to the frames already there, so each case has to start from an empty
        // channel.
        m_material->ClearChannel(3);
        m_material->LoadChannelImage(3, c.name, c.count, kTextureLinear);
        const CDynaMaterial::Frames& frames = m_material->GetFrames(3);
        std::vector<size_t> loaded;
        for (size_t frame = 0; frame < frames.size(); ++frame) {
            // A missing picture leaves an empty place, so that later frames keep their numbers.
            if (frames[frame]) loaded.push_back(frame);
        }
        EXPECT_EQ(frames.size(), c.frames) << c.name;
        EXPECT_EQ(loaded, c.loaded) << c.name;
    }
}

TEST_F(DynamicMaterial, ABlankFrameIsLinearAndItsOwn) {
    m_material->LoadNullImage(0, 8, 4, kFormatRGB565);
    const CKaTexture* blank = m_material->GetFrames(0).at(0).Get();
    // Id 0 shows that the blank is not among the manager's numbered textures; the channel holds
    // the only reference.
    EXPECT_EQ(std::tuple(blank->GetWidth(), blank->GetID(), blank->GetRefCount()), std::tuple(8, 0, 1));
    EXPECT_EQ(ParameterOf(blank, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(ParameterOf(blank, GL_TEXTURE_WRAP_S), GL_REPEAT);
}

TEST_F(DynamicMaterial, APositionWrapsIntoTheFrames) {
    m_material->SetSpeed(1, 3.5f);
    m_material->LoadNullImage(1, 1, 1, kFormatRGB565);
    // With a single frame the answer is 0, whatever the position.
    EXPECT_EQ(m_material->AddSpeed(1, 0.25f), 0);

    // None of these pictures exist, but frames 0 to 2 still get their places behind the blank,
    // which makes four.
    m_material->LoadChannelImage(1, "w?.zaz", 2, kTextureLinear);
    // AddSpeed returns the sum without storing it, so both calls start from 3.5: 4.5 wraps to 0.5,
    // and -0.5 wraps to 3.5.
    EXPECT_EQ(m_material->AddSpeed(1, 1), 0.5f);
    EXPECT_EQ(m_material->AddSpeed(1, -4), 3.5f);
    m_material->SetSpeed(1, 0);
    // Adding 4 to such a tiny negative number rounds to 4 in a float, which would be one past the
    // last frame.
    EXPECT_LT(m_material->AddSpeed(1, -1e-9f), 4);
}

}  // namespace
