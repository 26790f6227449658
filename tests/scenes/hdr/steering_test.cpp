/*
 * Checks how scroll offsets and finger drags become a yaw and a pitch, frame by frame. Each test
 * makes its own Steering, feeds it modes, offsets or touches, and reads the angles that Advance()
 * returns, so every reading also moves time on by a frame. Drag() supplies the touches and leaves
 * Release() to the caller. Settle() runs long enough for what is left of a motion to vanish within
 * the tolerance of Shows().
 */
#include "scenes/hdr/steering.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

constexpr float kMaxTilt = 1.3f;

Steering InModes(int controlMode, int touchMode) {
    Steering steering;
    steering.SetModes(controlMode, touchMode);
    return steering;
}

/// Leaves the finger down.
void Drag(Steering& steering, skevec2 by) {
    // Starts away from the middle, so that angles taken from the finger's position instead of its
    // movement would come out wrong.
    const skevec2 start = {-0.25f, 0.125f};
    steering.Press(start);
    // Two equal moves make the last step, which sets the coasting speed, half of the whole drag.
    steering.Move(start + by / 2);
    steering.Move(start + by);
}

skevec2 Settle(Steering& steering) {
    // The slowest coasting here keeps 0.9 of its speed a frame, and 0.9^200 is below 1e-9.
    for (int frame = 0; frame < 200; ++frame) steering.Advance();
    return steering.Advance();
}

testing::AssertionResult Shows(skevec2 angles, skevec2 expected) {
    // A NaN makes this comparison false, so it counts as a failure.
    if (std::fabs(angles.x - expected.x) + std::fabs(angles.y - expected.y) < 1e-4f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "yaw " << angles.x << ", pitch " << angles.y;
}

TEST(Steering, TheYawHalvesItsWayToTheOffset) {
    Steering steering;
    steering.SetOffset(1);
    // An offset of 1 aims at a yaw of 3, and each frame covers half of what is left: 1.5, then
    // 2.25, then 2.625. The middle, 0.5, aims at 0, and an offset of 0 at -3.
    for (float yaw : {1.5f, 2.25f, 2.625f}) EXPECT_TRUE(Shows(steering.Advance(), {yaw, 0}));
    steering.SetOffset(0.5);
    EXPECT_TRUE(Shows(Settle(steering), {0, 0}));
}

TEST(Steering, OnlyTheFreeModeForgetsAnOffset) {
    for (int mode : {kControlFree, kControlYaw}) {
        Steering steering = InModes(mode, kTouchCoast);
        steering.SetOffset(0);
        EXPECT_TRUE(Shows(Settle(steering), {0, 0}));
        steering.SetModes(kControlOffset, kTouchCoast);
        // The offset was set while another mode hid it. Coming from the yaw mode it still takes
        // effect, while the free mode has dropped it and leaves the yaw at 0.
        EXPECT_TRUE(Shows(Settle(steering), {mode == kControlFree ? 0.0f : -3.0f, 0}));
    }
}

TEST(Steering, EachModeAnswersADragInItsOwnWay) {
    // The last step of the drag is (0.2, 0.1). With an inertia of 0.8 it coasts 5 times as far, with 0.9 ten times.
    const struct {
        int controlMode, touchMode;
        // Read with the finger still down, then one and two frames after its release, then at
        // rest. The spring keeps 7/8 of the tilt a frame: 0.2, 0.175, 0.153125. Coasting in the
        // free mode ends at 0.4 + 5 * 0.2 = 1.4, in the yaw mode at 0.4 + 10 * 0.2 = 2.4.
        skevec2 held, released, next, settled;
    } cases[] = {
        {kControlOffset, kTouchOff, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {kControlOffset, kTouchSpring, {0, 0.2f}, {0, 0.175f}, {0, 0.153125f}, {0, 0}},
        {kControlOffset, kTouchCoast, {0, 0.3f}, {0, 0.38f}, {0, 0.444f}, {0, 0.7f}},
        {kControlOffset, 3, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
        {kControlFree, kTouchOff, {0.4f, 0.2f}, {0.4f, 0.2f}, {0.6f, 0.3f}, {1.4f, 0.7f}},
        {kControlYaw, kTouchOff, {0.4f, 0}, {0.4f, 0}, {0.6f, 0}, {2.4f, 0}},
        {3, kTouchCoast, {0, 0}, {0, 0}, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "modes " << c.controlMode << ", " << c.touchMode);
        Steering steering = InModes(c.controlMode, c.touchMode);
        Drag(steering, {0.4f, 0.2f});
        EXPECT_TRUE(Shows(steering.Advance(), c.held));
        steering.Release();
        EXPECT_TRUE(Shows(steering.Advance(), c.released));
        EXPECT_TRUE(Shows(steering.Advance(), c.next));
        EXPECT_TRUE(Shows(Settle(steering), c.settled));
    }
}

TEST(Steering, TheOffsetModeNeverTiltsPastThePole) {
    for (int touchMode : {kTouchSpring, kTouchCoast}) {
        Steering steering = InModes(kControlOffset, touchMode);
        // Short of the limit with speed to spare, far beyond it, and back while the last tilt is still there.
        for (float distance : {1.2f, -3.0f, 3.0f, -1.2f}) {
            // The same object takes all four drags, so each one starts from whatever tilt and
            // speed the one before has left.
            Drag(steering, {0, distance});
            for (int frame = 0; frame < 20; ++frame) {
                const float pitch = steering.Advance().y;
                EXPECT_LE(std::fabs(pitch), kMaxTilt) << distance;
                // Staying within the limit is not enough for the long drags: by the twentieth
                // frame they must rest on it, on the side they were dragged to.
                if (std::fabs(distance) > 2 && frame == 19) {
                    EXPECT_FLOAT_EQ(pitch, std::copysign(kMaxTilt, distance));
                }
            }
            steering.Release();
            EXPECT_LE(std::fabs(steering.Advance().y), kMaxTilt) << distance;
        }
    }
}

TEST(Steering, APressStopsTheCoasting) {
    Steering steering = InModes(kControlFree, kTouchOff);
    Drag(steering, {0.4f, 0.2f});
    steering.Release();
    // Without this press the drag would coast on to (1.4, 0.7), as in the table above.
    steering.Press({});
    steering.Release();
    EXPECT_TRUE(Shows(Settle(steering), {0.4f, 0.2f}));
}

TEST(Steering, NewSettingsLeaveNothingOfADrag) {
    Steering steering;
    Drag(steering, {0.8f, 0});
    steering.Release();
    steering.SetModes(kControlFree, kTouchOff);
    EXPECT_TRUE(Shows(Settle(steering), {0, 0}));
    // A new touch must not bring the old drag's speed back either.
    steering.Press({});
    steering.Release();
    EXPECT_TRUE(Shows(Settle(steering), {0, 0}));

    // A finger that stays down starts afresh from where it is.
    steering.Press({});
    steering.Move({0.5f, 0});
    steering.SetModes(kControlFree, kTouchOff);
    // Counts from 0.5, the last place before the modes were set, which gives 0.1. The 0.5 moved
    // earlier is gone.
    steering.Move({0.6f, 0});
    EXPECT_TRUE(Shows(steering.Advance(), {0.1f, 0}));
}

TEST(Steering, TheOffsetModeStartsLevel) {
    Steering steering = InModes(kControlFree, kTouchOff);
    Drag(steering, {0, 2});
    steering.Release();
    steering.SetModes(kControlOffset, kTouchCoast);
    // Read on the very first frame, so the tilt of 2 has to be dropped at once and not eased out.
    EXPECT_TRUE(Shows(steering.Advance(), {0, 0}));
}

TEST(Steering, AMoveWithoutAPressStartsFromTheMiddleOfTheScreen) {
    Steering steering = InModes(kControlFree, kTouchOff);
    steering.Move({0.25f, -0.5f});
    EXPECT_TRUE(Shows(steering.Advance(), {0.25f, -0.5f}));
}

TEST(Steering, RecoversFromAnOverflow) {
    Steering steering = InModes(kControlFree, kTouchOff);
    Drag(steering, {FLT_MAX, 0});
    steering.Release();
    // The drag alone reaches FLT_MAX, and coasting adds to it. A yaw that stayed infinite or NaN
    // could never be halved back to 3.
    steering.Advance();
    steering.SetModes(kControlOffset, kTouchOff);
    steering.SetOffset(1);
    EXPECT_TRUE(Shows(Settle(steering), {3, 0}));
}

}  // namespace
