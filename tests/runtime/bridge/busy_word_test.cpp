/*
 * Checks how posting threads and the updating thread take turns on one scene. A post made during
 * an update is held back until that update ends, yet back-to-back frames must still let posters
 * in.
 */
#include <thread>

#include "tests/runtime/bridge/probe_fixture.h"

namespace {

using BusyWord = ProbeTest;

void Linger() { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

TEST_F(BusyWord, AMessageWaitsForTheUpdateAndIsSeenByTheNext) {
    std::thread poster;
    scene->onUpdate = [&] {
        poster = std::thread(PostType, scene, 1);
        // Gives the poster about 20 ms to try while the update is still running.
        for (int i = 0; i < 20; ++i) Linger();
    };
    EXPECT_THAT(TypesOfNextUpdate(), testing::IsEmpty());
    poster.join();

    scene->onUpdate = nullptr;
    EXPECT_THAT(TypesOfNextUpdate(), testing::ElementsAre(1));
}

TEST_F(BusyWord, FramesWithoutAPauseDoNotStarveAPoster) {
    constexpr int kPosts = 100;
    scene->onUpdate = Linger;
    std::thread poster([this] {
        for (int i = 0; i < kPosts; ++i) {
            Linger();
            PostType(scene, i);
        }
    });

    int seen = 0;
    // The cap turns starvation into a failed count instead of an endless loop.
    for (int frame = 0; frame < 100 * kPosts && seen < kPosts; ++frame) seen += DoUpdate(scene);
    poster.join();
    EXPECT_EQ(seen, kPosts);
}

}  // namespace
