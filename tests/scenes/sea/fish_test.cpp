/*
 * Swims single fish by calling CFish::Update() a known number of times and compares position,
 * direction, colour and animation speed with values worked out by hand. Launch() prepares a fish
 * on a node with a looping animation, Swim() advances it, and Facing() reads the direction back
 * from the node. The counts matter throughout: the first update after Launch() without a preroll
 * only puts the fish at its start, and the movement begins with the second.
 */
#include "scenes/sea/fish.h"

#include "tests/math/near.h"
#include "tests/support/engine_fixture.h"

namespace {

// A full round takes 551 updates: one that restarts the fish and 550 that move it.
constexpr int kPeriod = 550;
constexpr CKEVec3 kOrigin{24, 3, 9};

class Swimmer : public EngineTest {
protected:
    /// Sets off along -z from two units above kOrigin, at a tenth of a unit a frame times its factor.
    CFish Launch(float turn, float preroll = 0, float speedFactor = 1) {
        MeshDesc mesh = SquareMesh();
        mesh.sequences = {{"beat", kSequenceLoop, 0, 100}};
        CFish fish;
        fish.node = AddMesh(mesh);
        fish.node->SetAnimateID(0, 0, 0);
        fish.speedFactor = speedFactor;
        // Only the direction counts, as the speed is handed to Init(): the length of 7 shows up in
        // no distance below.
        fish.velocity = {0, 0, -7};
        fish.Init(&kOrigin, 0.1f, turn, 2, preroll);
        return fish;
    }

    static void Swim(CFish& fish, int frames) {
        for (int frame = 0; frame < frames; ++frame) fish.Update();
    }

    /// Where the node's nose, its +z, points.
    skevec3 Facing(const CFish& fish) {
        // This is the fixture's Update(), which brings the world matrix up to date. It does not
        // move the fish on.
        Update();
        return KEMatrixRow3(fish.node->GetWorldMatrix(), 2);
    }
};

TEST_F(Swimmer, SwimsItsPeriodAndStartsOver) {
    CFish fish = Launch(0, 0, 1.2f);
    EXPECT_TRUE(Near(Facing(fish), {0, 0, -1}));

    for (int round = 0; round < 2; ++round) {
        Swim(fish, 1);
        EXPECT_TRUE(Near(fish.node->GetTrans(), {24, 5, 9}));
        Swim(fish, kPeriod);
        // 550 steps of 0.1 * 1.2 make 66 units.
        EXPECT_TRUE(Near(fish.node->GetTrans(), {24, 5, 9 - 66}, 0.01f));
    }
    EXPECT_FLOAT_EQ(fish.node->GetAnimateSpeed(0), 2.4f);
}

TEST_F(Swimmer, FollowsACircleNoseFirst) {
    // The radius is the speed divided by the turn, about 33.3 units. A positive turn bends the
    // path towards -x.
    constexpr float kTurn = 0.003f, kRadius = 0.1f / kTurn;
    CFish fish = Launch(kTurn);
    for (int round = 0; round < 2; ++round) {
        Swim(fish, 500);
        const float angle = 500 * kTurn;
        EXPECT_TRUE(Near(Facing(fish), {-std::sin(angle), 0, -std::cos(angle)}, 1e-3f));
        const skevec3 onCircle{24 - kRadius * (1 - std::cos(angle)), 5, 9 - kRadius * std::sin(angle)};
        EXPECT_TRUE(Near(fish.node->GetTrans(), onCircle, 0.1f));
        // Completes the 551 updates of the round, so that the next one begins with the restart.
        Swim(fish, kPeriod + 1 - 500);
    }
}

TEST_F(Swimmer, HasSwumItsPrerollAlready) {
    const CFish early = Launch(0.003f, 0.5f);
    CFish patient = Launch(0.003f);
    Swim(patient, 275);
    // Half of the period is 275 updates. The first sets the countdown to 550 and the other 274
    // lower it to 276.
    EXPECT_EQ(early.countdown, kPeriod - 274);
    EXPECT_TRUE(Near(early.node->GetTrans(), patient.node->GetTrans()));
}

TEST_F(Swimmer, FadesNearItsRestartsOnlyIfToldTo) {
    const struct {
        int countdown;
        // Fading in, alpha is the number of steps since the restart divided by 16, which makes 31
        // / 16 = 1.9375 at 519, and from 518 on it is 1. Fading out, it is the countdown divided
        // by 32.
        float alpha;
    } cases[] = {{550, 0}, {549, 1 / 16.0f}, {519, 1.9375f}, {518, 1}, {32, 1}, {31, 31 / 32.0f}, {0, 0}};

    CFish fish = Launch(0);
    Swim(fish, 1);
    EXPECT_TRUE(Near(fish.node->GetDiffuse(), CKEVec4(1.0f)));

    fish.flags = CFish::kFadesNearRestarts;
    Swim(fish, kPeriod);
    for (const auto& c : cases) {
        // The first of these updates wraps the countdown from 0 to 550. After that it only falls,
        // so the cases must stay in descending order.
        fish.Update();
        Swim(fish, fish.countdown - c.countdown);
        EXPECT_TRUE(Near(fish.node->GetDiffuse(), {0.8f, 0.8f, 0.8f, c.alpha})) << c.countdown;
    }
}

TEST_F(Swimmer, DartsWhenStartledAndStaysALittleQuicker) {
    const struct {
        int frame;
        float haste;
    } cases[] = {{1, 1.1847f}, {26, 3.9999f}, {52, 1.06f}, {200, 1.06f}};

    CFish fish = Launch(0);
    fish.Startle();
    Swim(fish, 1);  // a restart leaves the pulse alone
    int frame = 0;
    for (const auto& c : cases) {
        // Stops one frame short of the case, since the measured step is the frame itself. From
        // frame 1 to 26 that is 24 updates.
        Swim(fish, c.frame - std::exchange(frame, c.frame) - 1);
        const float before = fish.position.z;
        Swim(fish, 1);
        EXPECT_NEAR(before - fish.position.z, 0.1f * c.haste, 1e-4f) << c.frame;
        EXPECT_NEAR(fish.node->GetAnimateSpeed(0), 2 * c.haste, 1e-3f) << c.frame;
    }
}

TEST_F(Swimmer, KeepsItsPitchOnAPathThatItWasGivenEvenWithoutAMesh) {
    CFish fish;
    fish.node = Root().CreateSon_Mesh();
    fish.period = 10;
    fish.countdown = 3;
    fish.position = {5, 0, 0};
    fish.velocity = fish.startVelocity = {2, 0, 0};
    fish.pitch = -0.4f;

    Swim(fish, 3);
    EXPECT_TRUE(Near(fish.node->GetTrans(), {11, 0, 0}));
    // A negative pitch lifts the nose.
    EXPECT_TRUE(Near(Facing(fish), {std::cos(0.4f), std::sin(0.4f), 0}, 1e-3f));
    EXPECT_EQ(fish.node->customMatrices.size(), 1u);
    // The countdown has run out, so this update returns the fish to its start, which was left at
    // the origin.
    Swim(fish, 1);
    EXPECT_TRUE(Near(fish.node->GetTrans(), {0, 0, 0}));
}

}  // namespace
