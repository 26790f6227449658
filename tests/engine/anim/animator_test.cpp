/*
 * Tests how interpolators drive a node. A test fills an interpolator with keys, starts it with Go,
 * updates the node by chosen time steps and compares the transform or colour that results. Time
 * adds up over the steps, so the order of the checks within a test matters.
 */
#include "engine/anim/animator.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "math/scalar.h"
#include "tests/math/near.h"

namespace {

class Animator : public testing::Test {
protected:
    struct Key {
        float time, x, tangent = 0;
    };

    /// Gives the node a new translation interpolator, with keys along x.
    CKaIntplTrans& Slide(const std::vector<Key>& keys) {
        // Removing the old interpolator first makes the next call create a new one, with no keys,
        // kind or play state from an earlier case.
        m_animator.KillIntpTrans();
        CKaIntplTrans& slide = *m_animator.GetIntpTrans(true);
        for (const Key& key : keys) slide.SetValueF3(key.time, CKEVec3(key.x, 0, 0), CKEVec3(key.tangent, 0, 0));
        return slide;
    }

    /// Updates the node and says where along x it then is.
    float Step(float dt) {
        m_node->Update(0, nullptr, dt);
        return m_node->GetWorldPos().x;
    }

    Ref<CKaNodeBase> m_node = MakeRef<CKaNodeBase>();
    // Refers into the node, so m_node must be declared before it.
    CKaAnimator& m_animator = m_node->GetAnimator();
};

TEST_F(Animator, PlaysAsOftenAsItIsTold) {
    constexpr int kPlaying = CKaIntplBase::kPlaying, kStopped = CKaIntplBase::kStopped;
    // The keys below last 2 in all. With 3 loops a single step of 4.5 uses up two and lands at
    // 0.5, where x is 5 and one loop is left. A count of 0 still plays once, and -1 is not counted
    // down.
    const struct {
        int loops;
        std::vector<float> steps;
        float x;
        int state, loopsLeft;
    } cases[] = {
        {1, {0.5f, 1}, 20, kPlaying, 1}, {1, {1, 1}, 30, kStopped, 0},      {1, {1.5f, 1, 1}, 30, kStopped, 0},
        {0, {2.5f}, 30, kStopped, 0},    {2, {1.5f, 1}, 5, kPlaying, 1},    {3, {4.5f}, 5, kPlaying, 1},
        {3, {1e30f}, 30, kStopped, 0},   {-1, {2.5f, 20}, 5, kPlaying, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::pair(c.loops, c.steps)));
        CKaIntplTrans& slide = Slide({{0, 0}, {1, 10}, {2, 30}});
        slide.Go(c.loops);
        for (const float dt : c.steps) Step(dt);
        EXPECT_FLOAT_EQ(m_node->GetWorldPos().x, c.x);
        EXPECT_EQ(slide.GetState(), c.state);
        EXPECT_EQ(slide.GetLoops(), c.loopsLeft);
    }
}

TEST_F(Animator, PlaysBackward) {
    CKaIntplTrans& slide = Slide({{0, 0}, {2, 20}});
    slide.SetDirection(CKaIntplBase::kBackward);
    slide.Go(1);
    // Playing starts at the end, so after 0.5 the time is 1.5 and x is 15. The step of 5 then
    // passes the start and stops there.
    EXPECT_FLOAT_EQ(Step(0.5f), 15);
    EXPECT_FLOAT_EQ(Step(5), 0);
}

TEST_F(Animator, ImposesItsValueForAsLongAsItHasKeys) {
    CKaIntplTrans& slide = Slide({{0, 1}, {2, 21}});
    EXPECT_FLOAT_EQ(Step(1), 1) << "a new one is paused";
    slide.Go(1);
    Step(0.5f);
    slide.Pause();
    // The update overwrites this 99 even during the pause, with the value at time 0.5: 1 + 20 *
    // 0.25 = 6.
    m_node->SetTrans({99, 0, 0});
    EXPECT_FLOAT_EQ(Step(1), 6);

    slide.Clear();
    m_node->SetTrans({99, 0, 0});
    EXPECT_EQ(Step(1), 99);
    m_animator.KillIntpTrans();
    EXPECT_EQ(m_animator.GetIntpTrans(false), nullptr);
}

TEST_F(Animator, EachKindBlendsInItsOwnWay) {
    // Kind 0 changes over halfway between the keys. Kind 2 uses the tangents 192 and 256 as
    // slopes, and kind 3 uses them as its two middle control points; the weights noted below apply
    // in turn to 64, 128, 192 and 256.
    const struct {
        int kind;
        float time, x;
    } cases[] = {
        {0, 0.49f, 64},
        {0, 0.5f, 128},
        {5, 0.25f, 64},
        {1, 0.25f, 80},
        {2, 0.25f, 54 + 20 + 27 - 12},  // the weights are 54, 10, 9 and -3 sixty-fourths
        {3, 0.25f, 27 + 2 + 81 + 36},   // 27, 1, 27 and 9
    };
    for (const auto& c : cases) {
        // The keys are 1 apart, so the time is also the fraction between them.
        CKaIntplTrans& slide = Slide({{0, 64, 192}, {1, 128, 256}});
        slide.SetKind(c.kind);
        slide.Go(1);
        EXPECT_FLOAT_EQ(Step(c.time), c.x) << c.kind << " at " << c.time;
    }
}

TEST_F(Animator, CopesWithOddKeys) {
    // Before the first key the line through the first two is carried back: 20 - 10 * 1 = 10. If
    // those two share a time there is no slope, and the first value stands. From a shared time
    // onward the later key counts. A length of 0 must neither be divided by nor loop forever.
    const struct {
        const char* name;
        std::vector<Key> keys;
        int loops;
        float time, x;
    } cases[] = {
        {"a single key", {{3, 7}}, 1, 1, 7},
        {"before the first key", {{2, 20}, {4, 40}}, 1, 1, 10},
        {"before equal first keys", {{2, 1}, {2, 5}, {4, 9}}, 1, 1, 1},
        {"on equal first keys", {{0, 1}, {0, 5}, {4, 9}}, 1, 0, 5},
        {"after equal last keys", {{0, 1}, {2, 5}, {2, 9}}, 1, 3, 9},
        {"no length", {{0, 1}, {0, 5}}, 2, 1, 5},
        {"no length, endless", {{0, 1}, {0, 5}}, -1, 1, 5},
    };
    for (const auto& c : cases) {
        Slide(c.keys).Go(c.loops);
        EXPECT_FLOAT_EQ(Step(c.time), c.x) << c.name;
    }
}

TEST_F(Animator, TurnsTheNode) {
    // SetValueF4 takes a quaternion and SetValueF3 angles in radians. Both return the number of
    // keys.
    CKaIntplRott& turn = *m_animator.GetIntpRotate(true);
    EXPECT_EQ(turn.SetValueF4(0, CKEVec4(0, 0, 0, 1), nullptr), 1);
    EXPECT_EQ(turn.SetValueF3(3, CKEVec3(0, 0, kPi / 2), nullptr), 2);
    const auto xAxisAfter = [&](int kind, float dt) {
        turn.SetKind(kind);
        Step(dt);
        return KEMatrixRow3(m_node->GetWorldMatrix(), 0);
    };
    turn.Go(1);
    EXPECT_TRUE(Near(xAxisAfter(CKaIntplBase::kLinear, 1), {0.86603f, 0.5f, 0}, 1e-4f));
    // The time is now 2 of 3, where the linear kind would give 60 degrees, yet the node keeps the
    // 30 of the step before.
    EXPECT_TRUE(Near(xAxisAfter(CKaIntplBase::kHermite, 1), {0.86603f, 0.5f, 0}, 1e-4f));
    // No time passes, but 2 of 3 is beyond halfway, so this kind takes the second key, a quarter
    // turn.
    EXPECT_TRUE(Near(xAxisAfter(CKaIntplBase::kStep, 0), {0, 1, 0}, 1e-4f));
}

TEST_F(Animator, ScalesAndTintsTheNode) {
    CKaIntplScale& grow = *m_animator.GetIntpScale(true);
    grow.SetValueF3(0, CKEVec3(1, 1, 1), nullptr);
    grow.SetValueF3(1, CKEVec3(3, 5, 7), nullptr);
    EXPECT_EQ(grow.SetValueF1(2, 9, 0), 2) << "adds no key";
    EXPECT_EQ(grow.SetValueF4(2, CKEVec4(9), nullptr), -1);
    grow.Go(1);

    CKaIntplDiffuse& tint = *m_animator.GetIntpDiffuse(true);
    // One number is an alpha over white, and three are a colour with alpha 1, so the keys are (1,
    // 1, 1, 0), (1, 0, 0, 1) and (0, 0, 1, 0.5).
    tint.SetValueF1(0, 0, 0);
    tint.SetValueF3(1, CKEVec3(1, 0, 0), nullptr);
    tint.SetValueF4(2, CKEVec4(0, 0, 1, 0.5f), nullptr);
    tint.Go(1);

    Step(0.5f);
    EXPECT_TRUE(Near(m_node->GetScale(), {2, 3, 4}));
    EXPECT_TRUE(Near(m_node->GetWorldColor(), {1, 0.5f, 0.5f, 0.5f}));
    // The time is now 1.5, halfway between the second and third colours.
    Step(1);
    EXPECT_TRUE(Near(m_node->GetWorldColor(), {0.5f, 0, 0.5f, 0.75f}));
}

}  // namespace
