#include <thread>

#include "tests/runtime/bridge/probe_fixture.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PendingQueue : public ProbeTest {
protected:
    /// Runs `step` while another thread posts the types `first` to `last`, and returns from doing so.
    void PostDuring(int (*step)(CSceneBase*), int first, int last) {
        scene->onUpdate = scene->onRender = [&] {
            std::thread([&] {
                for (int type = first; type <= last; ++type) PostType(scene, type);
            }).join();
        };
        step(scene);
        scene->onUpdate = scene->onRender = nullptr;
    }
};

TEST_F(PendingQueue, AMessagePostedDuringAnUpdateIsSeenByTheNext) {
    PostType(scene, 1);
    PostDuring(DoUpdate, 2, 3);
    EXPECT_THAT(scene->SeenTypes(), ElementsAre(1));

    PostType(scene, 4);
    EXPECT_THAT(TypesOfNextUpdate(), ElementsAre(2, 3, 4));
    EXPECT_THAT(TypesOfNextUpdate(), IsEmpty());
}

TEST_F(PendingQueue, AMessagePostedDuringARenderIsSeenAfterLaterOnes) {
    DoUpdate(scene);
    PostDuring(DoRender, 1, 1);
    PostType(scene, 2);
    EXPECT_THAT(TypesOfNextUpdate(), ElementsAre(2));
    EXPECT_THAT(TypesOfNextUpdate(), ElementsAre(1));
}

TEST_F(PendingQueue, AFailedUpdateDoesNotExchangeTheQueues) {
    PostDuring(DoRender, 1, 1);
    EXPECT_EQ(WithoutContext([&] { return DoUpdate(scene); }), -1);
    PostType(scene, 2);
    EXPECT_THAT(TypesOfNextUpdate(), ElementsAre(2));
    EXPECT_THAT(TypesOfNextUpdate(), ElementsAre(1));
}

TEST_F(PendingQueue, EachQueueHasItsOwnLimit) {
    PostType(scene, 0);
    PostDuring(DoRender, 1, 130);
    EXPECT_THAT(TypesOfNextUpdate(), ElementsAre(0));
    ASSERT_EQ(DoUpdate(scene), 128);
    EXPECT_EQ(scene->seen.front().type, 3);
}

TEST_F(PendingQueue, ClosingFreesPendingBuffers) {
    scene->onRender = [&] { PostPixel(scene, 0); };
    DoRender(scene);
    EXPECT_EQ(MessageBuffer::LiveCount(), 1);
    CloseSceneHandle(handle);
    EXPECT_EQ(MessageBuffer::LiveCount(), 0);
}

}  // namespace
