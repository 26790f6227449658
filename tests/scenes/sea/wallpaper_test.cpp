// The scene on its real pack.

#include <algorithm>

#include "tests/scenes/sea/aquarium.h"
#include "tests/support/gl_spy.h"

namespace {

int TrianglesIn(const std::vector<GlCall>& calls) {
    double indices = 0;
    for (const GlCall& call : calls) {
        if (call.name == "glDrawElements") indices += call.args[1];
    }
    return static_cast<int>(indices / 3);
}

TEST(SeaWallpaper, DrawsEveryKeyPointWithoutAFaultAndWithinItsBudget) {
    constexpr int kMostTriangles = 27500;  // 25,000 and a tenth
    constexpr int kFramesPerKeyPoint = 130;
    constexpr Rgb kClearColor{26, 153, 255};

    // Upright, and as wide as a phone on its side, which culls the least.
    for (const auto& [width, height] : {std::pair{18, 40}, {40, 18}}) {
        LogCapture log;
        GlSpy spy;
        Aquarium sea(TARN_ASSETS_DIR, width, height);
        EXPECT_EQ(log.Count("KE_RM:mesh parse OK"), 12) << log.Text();

        for (const double scroll : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            SCOPED_TRACE(testing::Message() << width << " x " << height << " at " << scroll);
            sea.Post(kSeaScroll, scroll);
            const std::vector<Rgb> picture = sea.After(kFramesPerKeyPoint);
            EXPECT_LE(TrianglesIn(spy.TakeCalls()), kMostTriangles);
            EXPECT_LT(std::count(picture.begin(), picture.end(), kClearColor), width * height / 20);
            EXPECT_EQ(std::count(picture.begin(), picture.end(), kBlack), 0);
        }
        // Opening the pack is the one piece of good news on the level of faults.
        EXPECT_EQ(log.Count("F/K3D"), log.Count("F/K3D: KE_EV:AssetOpen")) << log.Text();
    }
}

}  // namespace
