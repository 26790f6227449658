// A wallpaper runs for days, and is started and stopped all the time. Nothing may pile up or stay behind.

#include <GLES2/gl2.h>

#include <cfloat>
#include <climits>
#include <random>

#include "engine/render/image_format.h"
#include "runtime/base/ref_counter.h"
#include "tests/scenes/running_scene.h"
#include "tests/support/gl_spy.h"
#include "tests/support/host_context.h"

namespace {

int CountedObjects() { return static_cast<int>(uiRefInitCnt - uiRefExitCnt); }

/// Sends what a host might, and what none should: the same on every run.
class UnrulyHost {
public:
    void Pester(RunningScene& scene) {
        while (OneIn(2)) PostMessage(scene);
        if (OneIn(50)) PostPhoto(scene);
        if (OneIn(500)) scene.Post(kHdrPackedPhoto, Below(4));
        if (OneIn(100)) TradeArrays(scene);
        if (OneIn(500)) Flood(scene);
    }

    void PostPhoto(RunningScene& scene) {
        constexpr int kFormats[] = {kFormatRGBA8888, kFormatRGB565, kFormatRGBA4444, kFormatAlpha8};
        constexpr uint32_t kWiderThanAnyTexture = 70000;
        const int format = Pick(kFormats);
        const uint32_t bytesPerPixel = kacf_to_glfmt(format).bytesPerPixel;
        const uint32_t width = OneIn(20) ? kWiderThanAnyTexture : Below(40), height = Below(8);
        const uint32_t stride = width * bytesPerPixel + Below(4);
        const std::vector<uint8_t> pixels(stride * height + 1, Below(256));
        EXPECT_TRUE(DoPushImage(scene.Get(), Below(3), {pixels.data(), width, height, stride, bytesPerPixel, format}));
    }

private:
    uint32_t Below(uint32_t limit) { return m_random() % limit; }
    bool OneIn(uint32_t odds) { return Below(odds) == 0; }

    template <class T, size_t kCount>
    T Pick(const T (&choices)[kCount]) {
        return choices[Below(kCount)];
    }

    double Value() {
        constexpr double kHostile[] = {NAN,      INFINITY, -INFINITY, DBL_MAX, -DBL_MAX, DBL_TRUE_MIN, FLT_MAX,
                                       -FLT_MAX, 1e19,     INT_MAX,   INT_MIN, 1e10,     -1,           -0.0};
        switch (Below(8)) {
            case 0: return Pick(kHostile);
            case 1: return msg_i2d(Below(64), Below(64));  // passes for a size, or for a format and a token
            case 2:
            case 3: return Below(4);  // a mode
            case 4:
            case 5: return Below(101) / 100.0;           // a scroll position
            default: return Below(RunningScene::kSide);  // a pixel
        }
    }

    void PostMessage(RunningScene& scene) {
        constexpr int kTypes[] = {kSeaTouch,   kSeaScroll, kHdrTouchDown, kHdrTouchMove, kHdrTouchMove,
                                  kHdrTouchUp, kHdrOffset, kHdrSettings,  kMsgImage,     kMsgFloatArray,
                                  0,           INT_MIN};
        const double values[] = {Value(), Value(), Value(), Value()};
        scene.Post(Pick(kTypes), values[0], values[1], values[2], values[3]);
        // Sound numbers are left to Pester, which sends few: decoding a packed photo takes as long as many frames.
        if (OneIn(20) && !(values[0] > -1 && values[0] < 4)) scene.Post(kHdrPackedPhoto, values[0]);
    }

    void TradeArrays(RunningScene& scene) {
        constexpr float kFloats[] = {1, NAN, -FLT_MAX};
        EXPECT_TRUE(DoPushFloats(scene.Get(), 0, 1, kFloats, Below(std::size(kFloats) + 1)));
        DoGetFloats(scene.Get(), 0, 1);
        DoGetInts(scene.Get(), -1, INT_MAX);
    }

    /// Pushes a photo out of the queue before the scene has seen it.
    void Flood(RunningScene& scene) {
        PostPhoto(scene);
        for (size_t count = 0; count < MessageQueue::kLimit; ++count) PostMessage(scene);
    }

    std::mt19937 m_random;
};

class Soak : public testing::Test {
protected:
    static void ExpectNothingLeft() {
        EXPECT_EQ(CountedObjects(), 0);
        EXPECT_EQ(GlSpy::LiveObjects(), 0);
        EXPECT_EQ(MessageBuffer::LiveCount(), 0);
    }

    void Run(RunningScene& scene, int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            m_host.Pester(scene);
            ASSERT_TRUE(scene.RunFrame()) << "frame " << frame;
            ASSERT_EQ(glGetError(), GLenum{GL_NO_ERROR}) << "frame " << frame;
            ASSERT_EQ(MessageBuffer::LiveCount(), 0) << "frame " << frame;
        }
    }

    UnrulyHost m_host;
};

TEST_F(Soak, TenThousandFramesPileNothingUp) {
    constexpr int kFrames = 10000, kFramesToSeeAll = 1000;  // a program is built when its effect first comes into view
    {
        RunningScene scene;
        const int counted = CountedObjects();
        Run(scene, kFramesToSeeAll);
        const int glObjects = GlSpy::LiveObjects();

        Run(scene, kFrames - kFramesToSeeAll);
        EXPECT_EQ(CountedObjects(), counted);
        EXPECT_EQ(GlSpy::LiveObjects(), glObjects);
    }
    ExpectNothingLeft();
}

TEST_F(Soak, AHundredStartsAndStopsLeaveNothingBehind) {
    constexpr int kCycles = 100;
    for (int cycle = 0; cycle < kCycles && !HasFailure(); ++cycle) {
        SCOPED_TRACE(cycle);
        std::optional<HostContext> context;
        if (cycle % 2) context.emplace(RunningScene::kSide, RunningScene::kSide);
        {
            RunningScene scene(context ? RunningScene::kCurrentContext : RunningScene::kOwnContext);
            m_host.Pester(scene);
            EXPECT_EQ(DoUpdate(scene.Get()), 0);
            if (cycle % 3 == 0) Run(scene, 2);  // not always: the driver takes long over each new context's programs
            m_host.PostPhoto(scene);            // still queued at the stop
        }
        ExpectNothingLeft();
    }
}

}  // namespace
