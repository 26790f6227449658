/*
 * Follows messages from the posting calls through the scene's queue to the update that delivers
 * them. Numbers travel as doubles, some holding two 32-bit halves, and images or float arrays
 * travel as buffers that the message names by a token. The tests cover the queue's limit and
 * order, the refusal of bad sizes and tokens, and the freeing of each buffer.
 */
#include <cmath>
#include <cstring>

#include "tests/runtime/bridge/probe_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using Messages = ProbeTest;

// Splits a packed double into its low half first, then its high half.
std::pair<int, int> Halves(double packed) {
    int32_t high = 0;
    const int32_t low = msg_d2i(packed, &high);
    return {low, high};
}

TEST(MessageValues, PairsTravelInTheBitsOfADouble) {
    EXPECT_EQ(msg_i2d(0, 0x3FF00000), 1.0);
    // The low half of -1 must fill just the lower 32 bits: sign extension would overwrite the 2
    // above it.
    EXPECT_EQ(msg_d2l(msg_i2d(-1, 2)), 0x2FFFFFFFF);
    EXPECT_THAT(Halves(msg_i2d(1, 0x7FF00000)), Pair(1, 0x7FF00000));  // a signalling NaN
    EXPECT_THAT(Halves(-2.0), Pair(0, -0x40000000));
    EXPECT_EQ(msg_d2i(msg_i2d(-5, 9), nullptr), -5);
}

TEST(MessageValues, ConversionsRefuseWhatDoesNotFit) {
    // Integers are cut toward zero before the range check, so 2147483647.5 still fits and
    // 2147483648.0 does not. Out-of-range values and NaN give no value.
    const struct {
        double value;
        std::optional<int> asInt;
        std::optional<float> asFloat;
    } cases[] = {
        {-2.75, -2, -2.75f},
        {2147483647.5, INT32_MAX, 2147483648.0f},
        {2147483648.0, {}, 2147483648.0f},
        {-2147483648.5, INT32_MIN, -2147483648.0f},
        {-2147483649.0, {}, -2147483648.0f},
        {-1e39, {}, {}},
        {HUGE_VAL, {}, {}},
        {std::nan(""), {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MessageInt(c.value), c.asInt) << c.value;
        EXPECT_EQ(MessageFloat(c.value), c.asFloat) << c.value;
    }
}

TEST_F(Messages, AnUpdateSeesTheNewest128InOrderAndOnlyOnce) {
    for (int post = 1; post <= 200; ++post) DoPushMsg(scene, post, post, 0.5, -1, 1e300);
    ASSERT_EQ(DoUpdate(scene), 128);
    for (int i = 0; i < 128; ++i) {
        // The queue holds 128, so of 200 posts the first 72 are dropped and number 73 leads.
        EXPECT_EQ(scene->seen[i].type, 73 + i);
        EXPECT_THAT(scene->seen[i].d, ElementsAre(73 + i, 0.5, -1, 1e300));
    }
    EXPECT_EQ(DoUpdate(scene), 0);
}

TEST_F(Messages, AFailedUpdateKeepsThem) {
    PostType(scene, 1);
    EXPECT_EQ(WithoutContext([&] { return DoUpdate(scene); }), -1);
    PostType(scene, 2);
    EXPECT_THAT(TypesOfNextUpdate(), ElementsAre(1, 2));
}

TEST_F(Messages, AnImageArrivesWithoutItsRowPadding) {
    const char rows[] = "aabbcc--ddeeff";
    // Each row has 3 * 2 = 6 bytes of pixels in a stride of 8. The last row has no padding behind
    // it, so copying a full stride there would read past the array.
    ASSERT_TRUE(DoPushImage(scene, -9, {rows, 3, 2, 8, 2, 4}));
    ASSERT_THAT(TypesOfNextUpdate(), ElementsAre(32));

    const ProbeScene::Seen& image = scene->seen[0];
    EXPECT_EQ(image.d[0], -9);
    EXPECT_THAT(Halves(image.d[1]), Pair(3, 2));
    EXPECT_THAT(Halves(image.d[2]), Pair(4, testing::Ne(0)));
    EXPECT_EQ(std::string(image.bytes.begin(), image.bytes.end()), "aabbccddeeff");
}

TEST_F(Messages, AnImageOfImpossibleSizeIsRefused) {
    const uint32_t pixel = 0;
    const BitmapView bitmaps[] = {
        {&pixel, 0x10000, 0x10000, 0x40000, 4, 5},  // 0 bytes, modulo 2^32
        {&pixel, 0x40000001, 1, 4, 4, 5},           // a row of 4 bytes, likewise
        {&pixel, UINT32_MAX, UINT32_MAX, UINT32_MAX, 1, 7},
        {&pixel, 0, UINT32_MAX, 0, 4, 5},
        {&pixel, 2, 1, 4, 4, 5},  // rows longer than their stride
    };
    // The source is a single pixel, so each size must be refused before anything is copied.
    for (const BitmapView& bitmap : bitmaps) EXPECT_FALSE(DoPushImage(scene, 0, bitmap)) << &bitmap - bitmaps;
    EXPECT_EQ(DoUpdate(scene), 0);
}

TEST_F(Messages, AForgedRecordReachesNoBuffer) {
    PostPixel(scene, 0);
    DoUpdate(scene);
    // The high half holds the token of a buffer that has already been delivered.
    const int32_t spent = Halves(scene->seen.at(0).d[2]).second;

    // Tokens are easy to guess: the real record, queued last, gets the next one.
    for (const int32_t token : {spent, spent + 1}) {
        // Each record claims far more data than the real one-pixel buffer holds. Even with the
        // right token it must arrive empty and leave that buffer for the real record.
        DoPushMsg(scene, 32, 0, msg_i2d(4096, 4096), msg_i2d(5, token), 0);
        DoPushMsg(scene, 15, msg_i2d(4096, token), msg_i2d(65, 0), 0, 0);
    }
    PostPixel(scene, 0x07070707);
    ASSERT_EQ(DoUpdate(scene), 5);
    for (int i = 0; i < 4; ++i) EXPECT_THAT(scene->seen[i].bytes, IsEmpty());
    EXPECT_THAT(scene->seen[4].bytes, ElementsAre(7, 7, 7, 7));
}

TEST_F(Messages, BuffersAreFreedWhenDroppedIgnoredOrLeftInTheQueue) {
    const float values[] = {1, 2};
    for (int i = 0; i < 100; ++i) {
        PostPixel(scene, i);
        DoPushFloats(scene, 0, 0, values, 2);
    }
    // 200 buffers were posted, and the 72 dropped messages must have freed theirs.
    EXPECT_EQ(MessageBuffer::LiveCount(), 128);

    // The scene now ignores its buffers, so the update itself has to free them.
    scene->takesBuffers = false;
    DoUpdate(scene);
    EXPECT_EQ(MessageBuffer::LiveCount(), 0);

    PostPixel(scene, 0);
    EXPECT_EQ(MessageBuffer::LiveCount(), 1);
    // Closing the scene must free a buffer that no update has delivered.
    CloseSceneHandle(handle);
    EXPECT_EQ(MessageBuffer::LiveCount(), 0);
}

}  // namespace
