/*
 * Drives the whole panorama scene through its bridge calls on a 54 by 96 context and judges the
 * pixels read back, the log and the GL calls. Wallpaper creates the scene, runs it through its
 * fade-in and passes messages on; After advances it, renders and returns a Frame. The destructor
 * looks for leaks, so each test checks for them too. Unpack and Pack take files out of the real
 * pack and build altered packs, which a temporary folder offers to another Wallpaper.
 */
#include "scenes/hdr/hdr_scene.h"

#include <GLES2/gl2.h>
#include <gmock/gmock.h>

#include <cmath>
#include <map>

#include "content/writers/mesh_writer.h"
#include "content/writers/pack_writer.h"
#include "content/writers/zaz_writer.h"
#include "desktop/android/asset_folder.h"
#include "engine/scene/resource_manager.h"
#include "runtime/bridge/framework.h"
#include "runtime/env/os_layer.h"
#include "tests/support/gl_spy.h"
#include "tests/support/host_context.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using testing::Each;
using testing::HasSubstr;

constexpr int kWidth = 54, kHeight = 96;
constexpr int kFadeFrames = 14;

struct Pixel {
    uint8_t r, g, b, a;

    // Alpha is left out, so frames and Each() compare colours only.
    bool operator==(const Pixel& other) const { return r == other.r && g == other.g && b == other.b; }
};

struct Frame {
    /// Both run from 0 to 1, starting at the top left.
    Pixel At(double across, double down) const {
        // glReadPixels delivers the bottom row first, hence 1 - down: At(0.5, 0.95) is row 4,
        // column 27, index 4 * 54 + 27 = 243.
        return pixels[static_cast<int>((1 - down) * kHeight) * kWidth + static_cast<int>(across * kWidth)];
    }
    bool operator==(const Frame& other) const { return pixels == other.pixels; }

    std::vector<Pixel> pixels = std::vector<Pixel>(kWidth * kHeight);
};

// 0.3 * 255 = 76.5, so either rounding, 76 or 77, is accepted.
MATCHER(IsClearColor, "") { return arg.r == arg.g && arg.g == arg.b && std::abs(arg.r - 0.3 * 255) < 1; }

/// The scene, faded in, on the resources of a folder. It must leave neither a GL error nor an object behind.
class Wallpaper {
public:
    explicit Wallpaper(const std::string& folder = TARN_ASSETS_DIR) : m_assets{folder} {
        g_AssetMng = &m_assets;
        // m_context and m_assets are constructed before this body runs, so both are ready when the
        // scene starts.
        scene = InitSceneST(nullptr, nullptr, "hdr");
        After(kFadeFrames);
    }

    ~Wallpaper() {
        EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
        // The scene goes first, while the context and the asset manager still exist; only then can
        // the counts below show what was left behind.
        DoClean(scene);
        g_AssetMng = nullptr;
        EXPECT_EQ(uiRefInitCnt, uiRefExitCnt);
        EXPECT_EQ(GlSpy::LiveObjects(), 0);
        EXPECT_EQ(MessageBuffer::LiveCount(), 0);
    }

    void Post(int type, double d0 = 0, double d1 = 0, double d2 = 0, double d3 = 0) {
        DoPushMsg(scene, type, d0, d1, d2, d3);
    }

    Frame After(int frames) {
        // The updates are not rendered one by one: only the state after the last is drawn and read
        // back.
        for (int i = 0; i < frames; ++i) EXPECT_EQ(DoUpdate(scene), 0);
        EXPECT_EQ(DoRender(scene), 0);
        Frame frame;
        m_context.MakeCurrent();
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, frame.pixels.data());
        return frame;
    }

    Frame ShowPacked(double number) {
        Post(kHdrPackedPhoto, number);
        return After(1);
    }

    LogCapture log;
    CSceneBase* scene = nullptr;

private:
    HostContext m_context{kWidth, kHeight};
    AAssetManager m_assets;
};

using Files = std::map<std::string, Bytes>;

/// Files of the real pack.
Files Unpack(std::initializer_list<const char*> names) {
    // Starts a scene of its own on the default assets. Call it before creating another Wallpaper,
    // because its destructor clears g_AssetMng and expects no live GL objects.
    Wallpaper wallpaper;
    Files files;
    for (const char* name : names) {
        const FileData file = wallpaper.scene->Envi().GetFileAgent(kAgentPack)->ReadFile(name);
        files[name].assign(file.bytes.get(), file.bytes.get() + file.size);
    }
    return files;
}

Bytes Pack(const Files& files) {
    PackWriter pack;
    for (const auto& [name, content] : files) pack.AddFile(name, content);
    return pack.Finish();
}

Bytes FirstHalf(Bytes bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

TEST(HdrScene, ShowsEachPanoramaOfItsPack) {
    Wallpaper wallpaper;
    // Without a photo the faded-in scene is black.
    EXPECT_THAT(wallpaper.After(1).pixels, Each(Pixel{}));

    const Frame lake = wallpaper.ShowPacked(0);
    const Pixel sunset = lake.At(0.58, 0.55), water = lake.At(0.5, 0.95);
    EXPECT_TRUE(sunset.r > 240 && sunset.g > 200 && sunset.b < sunset.g);
    EXPECT_LT(water.r, 130);

    const Frame dunes = wallpaper.ShowPacked(1);
    const Pixel sky = dunes.At(0.8, 0.1), sand = dunes.At(0.2, 0.9);
    EXPECT_GT(sky.b, 2 * sky.r);
    EXPECT_GT(sand.r, 2 * sand.b);

    const Frame night = wallpaper.ShowPacked(2);
    const Pixel aurora = night.At(0.3, 0.3), dark = night.At(0.6, 0.05);
    EXPECT_GT(aurora.g, 3 * aurora.r / 2);
    EXPECT_LT(dark.g, 80);

    EXPECT_EQ(wallpaper.log.Count("hdr image id=2, 02.zaz"), 1);
    EXPECT_EQ(wallpaper.log.Count("hdr image over"), 3);
    EXPECT_EQ(wallpaper.log.Count("KE_EF:"), 0) << wallpaper.log.Text();
}

TEST(HdrScene, ThePanoramasCloseOnThemselves) {
    Wallpaper wallpaper;
    for (const char* name : {"00.zaz", "01.zaz", "02.zaz"}) {
        Ref<CKaImage> image;
        ASSERT_EQ(wallpaper.scene->Envi().GetResManager()->LoadImage(&image, name), 0) << name;
        const ska_image_mips& level = image->GetLevels()[0];
        ASSERT_EQ(std::pair(level.width, level.height), std::pair(2048, 1024));
        EXPECT_EQ(std::pair(image->GetWrapModeS(), image->GetWrapModeT()),
                  (std::pair<int, int>(kWrapRepeat, kWrapClamp)));

        // Sums the difference in green between two columns over all rows. Pixels are tightly
        // packed RGB, so + 1 picks green.
        const auto contrast = [&](int left, int right) {
            int sum = 0;
            for (int y = 0; y < level.height; ++y) {
                const uint8_t* green = level.data.get() + y * level.width * 3 + 1;
                sum += std::abs(green[left * 3] - green[right * 3]);
            }
            return sum;
        };
        // The edges differ less than columns that are three apart.
        EXPECT_LT(contrast(level.width - 1, 0), contrast(0, 3)) << name;
    }
}

TEST(HdrScene, TheSphereHasNoGapWhereverItIsTurned) {
    Wallpaper wallpaper;
    wallpaper.Post(kHdrSettings, 170, 1, kControlFree, kTouchOff);
    wallpaper.After(1);
    // A single red pixel covers the whole sphere, so a hole or seam would show as another colour.
    const Pixel red = {255, 0, 0, 255};
    DoPushImage(wallpaper.scene, 0, {&red, 1, 1, sizeof red, sizeof red, kFormatRGBA8888});
    wallpaper.After(kFadeFrames);
    for (int step = 0; step < 12; ++step) {
        wallpaper.Post(kHdrTouchMove, step * kWidth * 0.27, step * kHeight * 0.41);
        ASSERT_THAT(wallpaper.After(1).pixels, Each(red)) << step;
    }
}

TEST(HdrScene, WithoutItsResourcesItShowsTheClearColourAndSaysWhy) {
    const Files whole = Unpack({"bl._mf", "s/photo.ccf"});
    const Bytes &mesh = whole.at("bl._mf"), &effect = whole.at("s/photo.ccf");
    // A mesh of one triangle whose group has material -1, that is none: it gets past loading and
    // fails at the next stage.
    MeshDesc bare;
    bare.geometries.emplace_back().positions = {{-9, -9, 1}, {9, -9, 1}, {0, 9, 1}};
    bare.geometries[0].groups = {{-1, {0, 1, 2}}};
    bare.nodes.emplace_back().geometry = 0;

    const char* noMesh = "hdr mesh bl._mf of res.bin is missing or damaged";
    // The cases break one stage after another: pack, mesh, material, effect. The log must name the
    // stage that failed. An empty pack means that no file is written.
    const struct {
        Bytes pack;
        const char* complaint;
    } cases[] = {
        {{}, "hdr pack res.bin is missing"},
        {ToBytes("not a pack at all, though long enough to be one"), noMesh},
        {Pack({{"s/photo.ccf", effect}}), noMesh},
        {Pack({{"s/photo.ccf", effect}, {"bl._mf", FirstHalf(mesh)}}), noMesh},
        {Pack({{"s/photo.ccf", effect}, {"bl._mf", WriteMesh(bare)}}), "hdr material of bl._mf is missing"},
        {Pack({{"s/photo.ccf", FirstHalf(effect)}, {"bl._mf", mesh}}), "hdr effect of bl._mf is missing"},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        if (!c.pack.empty()) folder.Write("res.bin", c.pack);
        Wallpaper wallpaper(folder.Path());
        const Pixel white = {255, 255, 255, 255};
        DoPushImage(wallpaper.scene, 0, {&white, 1, 1, sizeof white, sizeof white, kFormatRGBA8888});
        // An image, settings and a packed photo are still sent, since a scene without resources
        // must take them and keep drawing.
        wallpaper.Post(kHdrSettings, 60, 2, kControlFree, kTouchOff);
        EXPECT_THAT(wallpaper.ShowPacked(0).pixels, Each(IsClearColor())) << c.complaint;
        EXPECT_THAT(wallpaper.log.Text(), HasSubstr(c.complaint));
    }
}

TEST(HdrScene, IgnoresMessagesWithUnusableValues) {
    Wallpaper wallpaper;
    const Frame before = wallpaper.ShowPacked(0);
    // A value let through could move or change the picture, and the later frame must equal this
    // one exactly.
    for (double bad : {double{NAN}, double{INFINITY}, -1e300}) {
        wallpaper.Post(kHdrTouchMove, bad, 0);
        wallpaper.Post(kHdrTouchMove, 0, bad);
        wallpaper.Post(kHdrOffset, bad);
        wallpaper.Post(kHdrSettings, bad, 3, 0, 2);
        wallpaper.Post(kHdrSettings, 40, bad, 0, 2);
        wallpaper.Post(kHdrPackedPhoto, bad);
    }
    // These places hold whole numbers, and 3e9 is above INT_MAX, 2,147,483,647.
    for (double bad : {double{NAN}, 3e9}) {
        wallpaper.Post(kHdrSettings, 40, 3, bad, 2);
        wallpaper.Post(kHdrSettings, 40, 3, 0, bad);
        wallpaper.Post(kHdrPackedPhoto, bad);
    }
    const float values[] = {1, 2};
    DoPushFloats(wallpaper.scene, 0, 0, values, 2);
    EXPECT_TRUE(wallpaper.After(3) == before);
    // An unusable number is dropped without being reported as a missing image.
    EXPECT_EQ(wallpaper.log.Count("hdr image not found"), 0);

    // A bad press does not spoil the drag that it interrupts, and values that are not used do not matter.
    wallpaper.Post(kHdrTouchDown, 0, 0, NAN, NAN);
    wallpaper.Post(kHdrTouchDown, NAN, NAN);
    wallpaper.Post(kHdrTouchMove, 0, 20, NAN, NAN);
    EXPECT_FALSE(wallpaper.After(1) == before);
}

TEST(HdrScene, KeepsItsPictureWhenAPackedPhotoCannotBeShown) {
    constexpr int kTooWide = 40000;
    // 0x07E0 is pure green in RGB565: the six middle bits are set.
    const auto plain = [](int width, int height) { return std::vector<uint16_t>(width * height, 0x07E0); };
    Files files = Unpack({"bl._mf", "s/photo.ccf", "00.zaz"});
    // From here the files fail in different ways: cut in half, no picture, no levels, too wide,
    // and a second level that lacks its last byte. 100 and -1 hold the same picture as 99, but
    // their numbers lie outside the accepted range. 42 is not in the pack.
    files["01.zaz"] = FirstHalf(files["00.zaz"]);
    files["02.zaz"] = ToBytes("no picture");
    files["03.zaz"] = ZazWriter().Finish();
    files["04.zaz"] = ZazWriter().AddRaw(plain(kTooWide, 1), kTooWide, 1, kZazRaw565).Finish();
    files["05.zaz"] = ZazWriter().AddRaw(plain(2, 2), 2, 2, kZazRaw565).AddRaw(plain(1, 1), 1, 1, kZazRaw565).Finish();
    files["05.zaz"].pop_back();
    files["99.zaz"] = files["100.zaz"] = files["-1.zaz"] = ZazWriter().AddRaw(plain(1, 1), 1, 1, kZazRaw565).Finish();
    TempFolder folder;
    folder.Write("res.bin", Pack(files));

    Wallpaper wallpaper(folder.Path());
    const Frame before = wallpaper.ShowPacked(0);
    int refusals = 0;
    for (int number : {1, 2, 3, 4, 5, 42, 100, -1}) {
        EXPECT_TRUE(wallpaper.ShowPacked(number) == before) << number;
        EXPECT_EQ(wallpaper.log.Count("hdr image not found"), ++refusals) << number;
    }
    // 99.9 is cut to 99, the last number accepted.
    EXPECT_GT(wallpaper.ShowPacked(99.9).At(0.5, 0.5).g, 250);
}

TEST(HdrScene, KeepsItsPictureWhenPixelsCannotBeShown) {
    constexpr uint32_t kTooWide = 40000;
    const Bytes pixels(kTooWide);
    Wallpaper wallpaper;
    const Frame before = wallpaper.ShowPacked(0);

    // The push succeeds although the image cannot be shown: the refusal appears in the log, not in
    // the return value.
    ASSERT_TRUE(DoPushImage(wallpaper.scene, 0, {pixels.data(), kTooWide, 1, kTooWide, 1, kFormatAlpha8}));
    ASSERT_TRUE(DoPushImage(wallpaper.scene, 0, {pixels.data(), 4, 4, 4, 1, kFormatNone}));
    // Posted by hand, this message has 0 where the pixel buffer belongs; the scene has to refuse
    // it without reading pixels.
    wallpaper.Post(kMsgImage, 0, msg_i2d(4, 4), msg_i2d(kFormatRGB565, 0));
    wallpaper.Post(kMsgImage, 0, msg_i2d(4, 4), msg_i2d(kFormatRGB565, 0x1234));  // a forged buffer
    EXPECT_TRUE(wallpaper.After(1) == before);
    EXPECT_EQ(wallpaper.log.Count("hdr image refused"), 4);
}

TEST(HdrScene, AFrameIsOneDraw) {
    Wallpaper wallpaper;
    wallpaper.ShowPacked(0);
    wallpaper.Post(kHdrOffset, 0.7);
    // Created after the photo is up, so that only the next frame is counted. The offset before it
    // asks for a new view.
    GlSpy spy;
    wallpaper.After(1);
    EXPECT_EQ(spy.Count("glDrawElements"), 1);
}

}  // namespace
