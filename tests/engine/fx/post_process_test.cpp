/*
 * Checks the chain of named post-processes that a render pass sends its picture through, mostly by
 * reading back pixels. Kinds come from a process-wide registry of eight places, so a test that
 * adds some must put back its earlier copy. Enable turns a kind on in the current pass and returns
 * its live parameters, DrawFrame runs the chain, and ColorAt and PixelAt read the screen in scene
 * units or pixels. SetScreen floods the surface with blue, which marks what no frame has covered.
 * Some tests call Apply directly with a ska_post_pack; without a target it draws its source to the
 * screen.
 */
#include <gmock/gmock.h>

#include "engine/effect/effect.h"
#include "engine/effect/effect_ids.h"
#include "engine/scene/scene_manager.h"
#include "runtime/env/os_layer.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/gl_spy.h"

namespace {

constexpr Rgb Grey(int level) { return {level, level, level}; }
// The usual luma weights of 0.299 for red and 0.587 for green: 255 * 0.299 = 76 and 255 * 0.587 =
// 150.
constexpr Rgb kFadedRed = Grey(76), kFadedGreen = Grey(150);

// --- The registry

TEST(PostProcessRegistry, MakesNumberedInstancesByExactName) {
    EXPECT_EQ(GetPostProcessID("Fade"), 0);
    EXPECT_EQ(GetPostProcessID("Blur"), 1);
    EXPECT_EQ(GetPostProcessID("Bloom"), 2);
    EXPECT_EQ(GetPostProcessID("bloom"), -1);
    EXPECT_EQ(GetPostProcessID(""), 3);

    const auto first = KaCreatePostProcess("Bloom");
    for (const char* name : {"", "bloom", static_cast<const char*>(nullptr)}) EXPECT_FALSE(KaCreatePostProcess(name));
    const auto second = KaCreatePostProcess("Bloom");
    // The failed requests in between use up no serial number.
    EXPECT_EQ(second->GetSerial(), first->GetSerial() + 1);
    EXPECT_EQ(second->GetKind(), 2);
}

TEST(PostProcessRegistry, HoldsEightKindsAndCutsLongNames) {
    // `auto` makes this a copy, although the registry is returned by reference. It is needed at
    // the end, since the five new entries would leave later tests no free place.
    const auto builtIn = ka_getpp_reg_lib();
    const PostProcessFactory barren = [] { return std::unique_ptr<CKaPPBase>(); };

    // Three kinds are built in, so five more fit at 3 to 7 and the sixth is refused. Equal names
    // are not refused: all five are cut to the same 31 characters, and a search finds the first.
    for (const int place : {3, 4, 5, 6, 7, -1}) EXPECT_EQ(ka_append_pp(std::string(40, 'x').c_str(), 0, barren), place);
    EXPECT_EQ(GetPostProcessID(std::string(31, 'x').c_str()), 3);
    // The name is found, but its factory returns null, and that is passed on to the caller.
    EXPECT_FALSE(KaCreatePostProcess(std::string(31, 'x').c_str()));
    ka_getpp_reg_lib() = builtIn;
}

// --- The chain

/// A red square in the middle, and a green one above and to the right of it, which shows a picture that is flipped.
class PostProcess : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        AddMesh(SquareMesh(MeshColor(kRed)));
        AddMesh(SquareMesh(MeshColor(kGreen), 0.75f), {3, 3, 0});
    }

    void TearDown() override {
        EXPECT_EQ(m_log.Count("KE_EF:"), 0) << m_log.Text();
        EngineTest::TearDown();
    }

    // The name must be registered: EnablePostProcess answers 0 for an unknown one as well, and the
    // search would then yield null. The reference serves until the process is disabled.
    CKaParamMap& Enable(const char* name) {
        EXPECT_EQ(m_pass->EnablePostProcess(name, true), 0);
        return m_pass->FindPostProcess(name)->GetParams();
    }

    /// A pbuffer cannot change its size, so the screen becomes the bottom left part of it.
    void SetScreen(int width, int height) {
        m_width = width;
        m_height = height;
        m_envi.GetOSInterface()->SetResolution(width, height);
        const CKEVec4 outside(0, 0, 1, 1);
        Renderer().ClearBuffer(&outside, kClearColor);
    }

    /// Replaces the pass by one that is made for such a screen, on which a unit is eight pixels either way.
    void StartOnScreen(int width, int height) {
        SetScreen(width, height);
        m_camera->SetOrtho(kViewSide * width / kSide, kViewSide * height / kSide, 1, 100);
        m_pass = m_envi.GetSceneManager()->CreateRenderPass("oblong");
        m_pass->BindCamera(m_camera);
    }

    /// The pixel that lies so far to the right of the screen's centre, and above it.
    Rgb PixelAt(int x, int y) { return Screen().at((kSide - 1 - m_height / 2 - y) * kSide + m_width / 2 + x); }

    CKaTexture* MakeCanvas(int width, int height, KaBuffer<uint8_t> pixels = nullptr) {
        const int id = Resources().LoadTextureMem(std::move(pixels), width, height, kFormatRGBA8888, kTextureLinear);
        return Resources().FindTexture(nullptr, id);
    }

    int m_width = kSide, m_height = kSide;
};

// Half a share mixes evenly: red becomes (255 + 76) / 2 = 166, and the other channels (0 + 76) / 2
// = 38.
TEST_F(PostProcess, FadeTakesTheColourOutByItsShareUntilItIsDisabled) {
    CKaParamMap& parameters = Enable("Fade");
    DrawFrame();
    EXPECT_EQ(ColorAt(0, 0), kFadedRed);
    EXPECT_EQ(ColorAt(3, 3), kFadedGreen);
    EXPECT_EQ(ColorAt(3, -3), kBlack);

    parameters.SetParamF("Grey", 1, 0.5);
    // Enabling what is already enabled keeps the instance and its parameters.
    EXPECT_EQ(&Enable("Fade"), &parameters);
    DrawFrame();
    EXPECT_EQ(ColorAt(0, 0), (Rgb{166, 38, 38}));

    // This drops the instance together with its 0.5, so `parameters` must not be used from here
    // on.
    EXPECT_EQ(m_pass->EnablePostProcess("Fade", false), 0);
    EXPECT_EQ(m_pass->FindPostProcess("Fade"), nullptr);
    DrawFrame();
    EXPECT_EQ(ColorAt(0, 0), kRed);

    Enable("Fade");
    DrawFrame();
    EXPECT_EQ(ColorAt(0, 0), kFadedRed) << "the defaults again";
}

TEST_F(PostProcess, BloomSpreadsWhatIsBrightAndSparesWhatIsDim) {
    const Rgb dim{20, 40, 50};
    AddMesh(SquareMesh(MeshColor(dim)), {-3, -3, 0});
    CKaParamMap& parameters = Enable("Bloom");
    float defaults[4];
    parameters.GetParamF("BloomSub", &defaults[0], 1);
    parameters.GetParamF("BloomBlur", &defaults[1], 1);
    parameters.GetParamF("BloomAdd", &defaults[2], 2);
    EXPECT_THAT(defaults, testing::ElementsAre(0.1f, 0.0078125f, 1, 1));

    DrawFrame();
    // The red square covers pixels -8 to 7, so this is the first one outside.
    const Rgb halo = PixelAt(8, 0);
    EXPECT_GT(halo.r, 40);
    EXPECT_EQ(halo, (Rgb{halo.r, 0, 0}));
    for (const auto& [x, y] : {std::pair{-9, 0}, {0, 8}, {0, -9}}) EXPECT_EQ(PixelAt(x, y), halo) << x << ", " << y;
    EXPECT_EQ(PixelAt(14, 0), kBlack);
    EXPECT_EQ(ColorAt(0, 0), kRed);
    EXPECT_EQ(ColorAt(-3, -3), dim);
    // The green square ends at 3.75, so what shows here is its glow, close to the right edge. A
    // blur that wrapped around would carry it to the left edge, which is read next.
    EXPECT_GT(ColorAt(3.9f, 3).g, 0);
    EXPECT_EQ(ColorAt(-3.99f, 3), kBlack) << "the glow wraps around the edge";

    parameters.SetParamF("BloomSub", 1, 0.5);
    // The first value of BloomAdd weighs the picture and the second the glow. The glow fits c * (c
    // - BloomSub)^2: full red gives 0.5^2 = 0.25, doubled 128, on top of a quarter of the picture,
    // 64.
    parameters.SetParamF("BloomAdd", 2, 0.25, 2.0);
    DrawFrame();
    EXPECT_EQ(ColorAt(0, 0), (Rgb{64 + 128, 0, 0}));
}

// The screen is twice as wide as high, so a blur measured as the same share of both sides would
// reach twice as many pixels sideways. Equal distances in pixels must glow about equally.
TEST_F(PostProcess, BloomIsRoundOnAnOblongScreen) {
    StartOnScreen(64, 32);
    Enable("Bloom").SetParamF("BloomBlur", 1, 0.02);
    DrawFrame();
    EXPECT_GT(PixelAt(10, 0).r, 15);
    EXPECT_NEAR(PixelAt(10, 0).r, PixelAt(0, 10).r, 5);
}

// One column in eight is white. Its glow is 0.9^2 of 255, and spread over eight columns that makes
// 25.8, so 26, wherever the lines stand. Dark parts must be taken out before averaging: an average
// of 0.125 would hardly exceed the threshold of 0.1. Shrinking by skipping columns would make the
// result depend on the shift.
TEST_F(PostProcess, BloomDoesNotFlickerAsThinLinesMove) {
    constexpr int kWidth = 1024, kPeriod = 8, kChannels = 4;
    const auto bloom = KaCreatePostProcess("Bloom");
    // An instance made outside a pass starts without parameters of its own accord, so the defaults
    // have to be set before one is changed.
    bloom->SetDefaultParam();
    bloom->GetParams().SetParamF("BloomAdd", 2, 0.0, 1.0);

    for (const int shift : {0, 4}) {
        auto pixels = AllocateBuffer<uint8_t>(kWidth * kChannels);
        for (int i = 0; i < kWidth * kChannels; ++i) pixels[i] = i / kChannels % kPeriod == shift ? 255 : 0;
        ska_post_pack pack{&m_envi, MakeCanvas(kWidth, 1, std::move(pixels))};
        EXPECT_EQ(bloom->Apply(pack), 0);
        EXPECT_EQ(ColorAt(0, 0), Grey(26)) << shift;
    }
}

TEST_F(PostProcess, RunInTheOrderInWhichTheyWereEnabled) {
    // Red glows strongly as long as it is red, and hardly at all once it is a dark grey.
    Enable("Bloom");
    Enable("Blur");
    Enable("Fade");
    DrawFrame();
    const Rgb halo = PixelAt(8, 0);
    EXPECT_GT(halo.r, 12);
    EXPECT_EQ(halo, Grey(halo.r));
    EXPECT_EQ(ColorAt(0, 0), kFadedRed);

    // Disabling and enabling again moves Bloom to the end, behind Fade. The grey of the green
    // square, 150 or 0.588, then glows by 0.588 * 0.488^2 = 0.14, which is 36. The red one's grey
    // of 76 gives 3 at most, too little to reach beyond its edge.
    m_pass->EnablePostProcess("Bloom", false);
    Enable("Bloom");
    DrawFrame();
    EXPECT_EQ(PixelAt(8, 0), kBlack);
    EXPECT_EQ(ColorAt(3, 3), Grey(150 + 36));
}

TEST_F(PostProcess, BlurAndUnknownNamesLeaveThePictureUnchanged) {
    // Overlaps the red square at another depth, so a canvas that lacked a depth buffer could
    // settle the overlap differently from the screen.
    AddMesh(SquareMesh(MeshColor(kBlue), 2), {0, 0, -1});
    DrawFrame();
    const std::vector<Rgb> plain = Screen();

    Enable("Blur");
    EXPECT_EQ(m_pass->EnablePostProcess("Sharpen", true), 0);
    EXPECT_EQ(m_pass->EnablePostProcess("Fade", false), 0);
    EXPECT_EQ(m_pass->FindPostProcess("Sharpen"), nullptr);
    // Wipes the earlier frame, which would otherwise pass for a new one if nothing were drawn.
    SetScreen(kSide, kSide);
    DrawFrame();
    EXPECT_EQ(Screen(), plain);

    // Nor does the way through a canvas by itself, which takes a depth buffer.
    Enable("Fade").SetParamF("Grey", 1, 0.0);
    SetScreen(kSide, kSide);
    DrawFrame();
    EXPECT_EQ(Screen(), plain);
}

TEST_F(PostProcess, FillAScreenOfAnySizeAlsoAfterItHasChanged) {
    const auto expectInPlace = [&](const char* when) {
        SCOPED_TRACE(when);
        DrawFrame();
        const int right = m_width / 2, top = m_height / 2;
        // The camera keeps the view of the 60 x 36 screen, so the square stretches with the
        // screen: half its sides are 8 and 8 pixels at first, then 5 and 13 on 40 x 62. The probes
        // keep off the edge itself, because these divisions round down.
        const int edgeX = 8 * m_width / 60, edgeY = 8 * m_height / 36;  // of the red square
        EXPECT_EQ(PixelAt(edgeX - 2, edgeY - 2), kFadedRed);
        EXPECT_EQ(PixelAt(1 - edgeX, 1 - edgeY), kFadedRed);
        EXPECT_EQ(PixelAt(edgeX + 2, 0), kBlack);
        EXPECT_EQ(PixelAt(0, edgeY + 2), kBlack);
        EXPECT_EQ(PixelAt(-right, -top), kBlack);
        EXPECT_EQ(PixelAt(right - 1, top - 1), kBlack);
        EXPECT_EQ(PixelAt(right, 0), kBlue) << "beyond the screen";
        EXPECT_EQ(PixelAt(0, top), kBlue) << "beyond the screen";
    };
    // Takes away the green square, the last mesh added, which would lie around the corner that is
    // expected to be black.
    Root().RemoveSonNode(Root().GetSons().back().Get());
    StartOnScreen(60, 36);
    Enable("Fade");
    // A glow weighed by 0 leaves the colours as they are, while Bloom still takes its place in the
    // chain.
    Enable("Bloom").SetParamF("BloomAdd", 2, 1.0, 0.0);
    expectInPlace("at first");

    SetScreen(40, 62);
    expectInPlace("turned");
    m_pass->SetCanvasSize(40, 62, kFormatRGB565);
    expectInPlace("with a canvas to match");
}

TEST_F(PostProcess, ReachAnOffScreenTargetOfAnotherSizeThanTheCanvas) {
    m_pass->SetCanvasSize(48, 24, kFormatRGB888);
    Enable("Fade");
    Update();
    // Clears the whole surface after Update, so that the blue checked below proves that Render
    // drew nothing on the screen. Show then brings up the finished picture.
    SetScreen(kSide, kSide);
    EXPECT_EQ(m_pass->Render(), 0);
    EXPECT_EQ(ColorAt(0, 0), kBlue) << "the screen is left alone";

    m_pass->Show(1);
    EXPECT_EQ(ColorAt(0, 0), kFadedRed);
    EXPECT_EQ(ColorAt(3, 3), kFadedGreen);
}

TEST_F(PostProcess, LeaveTheUnprocessedSceneInTheTargetTexture) {
    CKaTexture* texture = MakeCanvas(32, 32);
    m_pass->SetTargetTxu(texture);
    Enable("Fade");
    DrawFrame();
    EXPECT_EQ(ColorAt(3, 3), kFadedGreen);
    EXPECT_EQ(ColorAt(3, -3), kFadedRed) << "such a pass clears to red";

    // Without SetDefaultParam this Fade has no share of grey and copies its source unchanged,
    // which makes the texture readable through the screen. A processed texture would show grey
    // here.
    CKaPPFade copy;
    ska_post_pack pack{&m_envi, texture};
    EXPECT_EQ(copy.Apply(pack), 0);
    EXPECT_EQ(ColorAt(3, 3), kGreen);
}

/// A kind that draws the picture through an effect of its own.
template <int kEffect>
class Recolour final : public CKaPPBase {
public:
    void SetDefaultParam() override {}
    // A null target stands for the screen, so the same step serves in the middle of a chain and at
    // its end.
    int Apply(ska_post_pack& pack) override { return DrawStep(*pack.envi, kEffect, pack.target, pack.source) ? 0 : -1; }
};

/// With two more kinds that draw, "Rotate" (red to blue, green to red, blue to green) and "Invert".
class PostProcessChain : public PostProcess {
protected:
    static constexpr int kEffectRotate = 300, kEffectInvert = 301;

    void SetUp() override {
        PostProcess::SetUp();
        // Each effect keeps the alpha of the picture, so that inverting changes the colour alone.
        // In "color.gbr" the new blue is the old red.
        LoadEffects("shader = {" + Recolouring(kEffectRotate, "color.gbr") +
                    Recolouring(kEffectInvert, "1.0 - color.rgb") + "}");
        ka_append_pp("Rotate", 0,
                     [] { return std::unique_ptr<CKaPPBase>(std::make_unique<Recolour<kEffectRotate>>()); });
        ka_append_pp("Invert", 0,
                     [] { return std::unique_ptr<CKaPPBase>(std::make_unique<Recolour<kEffectInvert>>()); });
    }

    void TearDown() override {
        ka_getpp_reg_lib() = m_builtIn;
        PostProcess::TearDown();
    }

private:
    /// An effect that writes `rgb`, made of the picture's `color`.
    static std::string Recolouring(int id, const std::string& rgb) {
        const std::string body = "vec4 color = texture2D(uPicture, vUV); gl_FragColor = vec4(" + rgb + ", color.a);";
        return std::to_string(id) + R"( = {
            attrib = { aPosition = pos, aUV = uv0 }
            uniform = { uPicture = { type = i1, src = obj_w } }
            vs = [[
                attribute vec4 aPosition;
                attribute vec2 aUV;
                varying vec2 vUV;
                void main() { vUV = aUV; gl_Position = aPosition; }
            ]]
            fs = [[
                precision mediump float;
                uniform sampler2D uPicture;
                varying vec2 vUV;
                void main() { )" +
               body + R"( }
            ]]
        })";
    }

    // Copied when the fixture is constructed, which is before SetUp adds the two kinds.
    const std::array<PostProcessEntry, 8> m_builtIn = ka_getpp_reg_lib();
};

// Chains of three and four cover both an odd and an even number of passes between textures. In the
// first, red turns blue, then yellow, and fades to 255 * 0.886 = 226; green turns red, then cyan,
// 255 * 0.701 = 179. In the second, green turns magenta, 255 * 0.413 = 105, and rotating a grey
// changes nothing.
TEST_F(PostProcessChain, OfAnyLengthLeaveTheTargetTextureAsItIsAndEndOnTheTarget) {
    const struct {
        std::vector<std::string> chain;
        bool targetTexture;
        Rgb red, green;  // what becomes of the two squares
    } cases[] = {
        {{"Rotate", "Invert", "Fade"}, true, Grey(226), Grey(179)},
        {{"Invert", "Fade", "Rotate", "Bloom"}, true, Grey(179), Grey(105)},
        {{"Rotate", "Invert", "Fade"}, false, Grey(226), Grey(179)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.chain) + (c.targetTexture ? " into a target texture" : ""));
        // A new pass under its own name for each case, so that no process stays enabled from the
        // one before.
        m_pass = m_envi.GetSceneManager()->CreateRenderPass(("chain" + std::to_string(&c - cases)).c_str());
        m_pass->BindCamera(m_camera);
        CKaTexture* texture = c.targetTexture ? MakeCanvas(32, 32) : nullptr;
        m_pass->SetTargetTxu(texture);
        for (const std::string& name : c.chain) {
            CKaParamMap& parameters = Enable(name.c_str());
            if (name == "Bloom") parameters.SetParamF("BloomAdd", 2, 1.0, 0.0);  // no glow
        }
        DrawFrame();
        EXPECT_EQ(ColorAt(0, 0), c.red);
        EXPECT_EQ(ColorAt(3, 3), c.green);
        if (!texture) continue;

        CKaPPFade copy;  // without its parameters
        ska_post_pack pack{&m_envi, texture};
        EXPECT_EQ(copy.Apply(pack), 0);
        EXPECT_EQ(ColorAt(0, 0), kRed);
        EXPECT_EQ(ColorAt(3, 3), kGreen);
    }
}

TEST_F(PostProcess, MakeNoFurtherObjectsAfterTheFirstFrame) {
    Enable("Bloom");
    Enable("Fade");
    DrawFrame();
    // Counted after a first frame, which may create what the chain needs. Any growth in the second
    // would repeat with each frame.
    const int objects = GlSpy::LiveObjects();
    DrawFrame();
    EXPECT_EQ(GlSpy::LiveObjects(), objects);
}

// --- Missing effects

TEST(PostProcessWithoutEffects, StopsAtTheFirstMissingStepAndIsLeftOutOfTheChain) {
    ska_entry_param parameters;
    parameters.NeedPBuffer(true);
    parameters.width = parameters.height = 8;
    LogCapture log;
    CKaEnvi envi;
    ASSERT_EQ(envi.Init(&parameters), 0);

    CKaScene* scene = envi.GetSceneManager()->CreateScene();
    const CKEVec4 green(0, 1, 0, 1);
    scene->GetParams().SetParamV4("ClearColor", &green);
    CKaRenderPass* pass = envi.GetSceneManager()->CreateRenderPass("bare");
    pass->BindCamera(scene->GetRootNode()->CreateSon_Camera("eye"));
    pass->EnablePostProcess("Fade", true);
    pass->EnablePostProcess("Bloom", true);

    ska_post_pack pack{&envi};
    EXPECT_EQ(pass->FindPostProcess("Fade")->Apply(pack), -1);
    GlSpy spy;
    for (const int step : {0, 1, 2, 3}) {
        // Empties the record, so that the counts below belong to this round alone.
        spy.TakeCalls();
        EXPECT_EQ(pass->FindPostProcess("Bloom")->Apply(pack), -1 - step);
        EXPECT_EQ(spy.Count("glDrawElements"), step);
        EXPECT_EQ(spy.Count("glGenTextures"), step == 0 ? 2 : 0) << "its two textures go back to the pool";

        pass->RenderDirect();
        uint8_t pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_EQ((Rgb{pixel[0], pixel[1], pixel[2]}), kGreen);

        auto effect = MakeRef<CKaEffect2>();
        effect->SetID(kEffectBloomExtract + step);
        effect->SetVS("attribute vec4 p; void main() { gl_Position = p; }");
        effect->SetFS("void main() { gl_FragColor = vec4(1.0); }");
        effect->AppendAttrib("p", 0);
        envi.GetRender()->AppendEffect2(std::move(effect));
    }
    envi.Exit();
}

}  // namespace
