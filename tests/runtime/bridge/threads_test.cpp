// What these tests cannot see for themselves, ThreadSanitizer does.

#include <algorithm>
#include <atomic>
#include <thread>

#include "tests/runtime/bridge/probe_fixture.h"

namespace {

using Threads = ProbeTest;

constexpr int kTouch = 16;

/// Threads that call on a scene in every way that a host may, until its handle is closed.
class Producers {
public:
    explicit Producers(int32_t handle) {
        Start(handle, [](CSceneBase* scene, int n) { DoPushMsg(scene, kTouch, n, n, n, n); });
        Start(handle, [](CSceneBase* scene, int n) { EXPECT_TRUE(PostPixel(scene, (n & 0xFF) * 0x01010101u)); });
        Start(handle, [](CSceneBase* scene, int n) {
            const float value = 0;
            EXPECT_TRUE(DoPushFloats(scene, n, n, &value, 1));
        });
        Start(handle, [](CSceneBase* scene, int) {
            EXPECT_EQ(DoGetFloats(scene, ProbeScene::kAskHalves, 3).count, 3);
            EXPECT_EQ(DoGetInts(scene, ProbeScene::kAskSize, 0).count, 2);
        });
    }

    ~Producers() {
        for (std::thread& thread : m_threads) thread.join();
    }

    bool AllHaveCalled() const { return m_experienced == m_threads.size(); }

private:
    void Start(int32_t handle, void (*call)(CSceneBase*, int)) {
        m_threads.emplace_back([this, handle, call] {
            for (int n = 0;; ++n) {
                const SceneLease scene(handle);
                if (!scene) return;
                call(scene.Get(), n);
                if (n == 0) ++m_experienced;
                std::this_thread::yield();
            }
        });
    }

    std::vector<std::thread> m_threads;
    std::atomic<size_t> m_experienced{0};
};

void ExpectIntact(const ProbeScene::Seen& message) {
    if (message.type == kTouch) {
        EXPECT_THAT(message.d, testing::Each(message.d[0]));
    } else {
        ASSERT_EQ(message.bytes.size(), 4u);
        EXPECT_THAT(message.bytes, testing::Each(message.bytes[0]));
    }
}

/// Runs frames among producers until the scene has seen that many messages, and closes it under them.
void RunAndClose(int32_t handle, ProbeScene* scene, int messages) {
    std::atomic<int> inside{0};
    scene->onUpdate = scene->onRender = scene->onArray = scene->onExit = [&inside] {
        EXPECT_EQ(inside.fetch_add(1, std::memory_order_relaxed), 0) << "two steps at once";
        std::this_thread::yield();
        inside.fetch_sub(1, std::memory_order_relaxed);
    };

    const Producers producers(handle);
    while (messages > 0 || !producers.AllHaveCalled()) {
        messages -= DoUpdate(scene);
        std::for_each(scene->seen.begin(), scene->seen.end(), ExpectIntact);
        EXPECT_EQ(DoRender(scene), ProbeScene::kRenderResult);
        EXPECT_EQ(DoSwap(scene), 0);
    }
    EXPECT_EQ(CloseSceneHandle(handle), 0);
}

TEST_F(Threads, ProducersPostDuringFrames) { RunAndClose(handle, scene, 2000); }

TEST_F(Threads, TwoScenesStartRunAndCloseSideBySide) {
    const auto lives = [](const char* config) {
        for (int life = 0; life < 8; ++life) {
            ProbeScene* probe = StartProbe(config);
            ASSERT_NE(probe, nullptr);
            RunAndClose(OpenSceneHandle(probe), probe, 20);
        }
    };
    std::thread other(lives, "x_AA$t;sa$1;sb$2");
    lives("x_COLOR_TYPE$5650;sc$3");
    other.join();
}

TEST_F(Threads, ClosingWaitsForTheCallUnderWayAndRefusesLaterOnes) {
    std::atomic<bool> exited{false};
    scene->onExit = [&] { exited = true; };

    std::thread closer;
    {
        const SceneLease call(handle);
        closer = std::thread([this] { CloseSceneHandle(handle); });
        while (SceneLease(handle)) std::this_thread::yield();

        EXPECT_EQ(CloseSceneHandle(handle), 0);
        PostPixel(call.Get(), 0);
        EXPECT_EQ(DoUpdate(call.Get()), 1);
        EXPECT_FALSE(exited);
    }
    closer.join();
    EXPECT_TRUE(exited);
}

}  // namespace
