// What a frame must not cost, once the wallpaper has shown all it has.

#include <GLES2/gl2.h>
#include <gmock/gmock.h>

#include <cmath>

#include "tests/scenes/allocation_counter.h"
#include "tests/scenes/running_scene.h"
#include "tests/support/gl_spy.h"

namespace {

constexpr int kFramesPerSwipe = 100;
constexpr int kPicturesPerSwipe = 7;

/// The user swipes to and fro between the home screens. Each scene ignores what is meant for the other.
void PostGestures(RunningScene& scene, int frame) {
    const int step = frame % kFramesPerSwipe;
    const double position = std::abs(frame % (2 * kFramesPerSwipe) - kFramesPerSwipe) / double{kFramesPerSwipe};
    const double finger = position * RunningScene::kSide;
    scene.Post(kHdrOffset, position);
    scene.Post(kSeaScroll, position);
    if (step % 20 == 0) scene.Post(kHdrTouchDown, finger, RunningScene::kSide / 2);
    scene.Post(step % 20 < 10 ? kHdrTouchMove : kHdrTouchUp, finger, finger);
}

/// Draws only so many of the frames, since that is slow on an emulated processor. False if a step fails.
bool Play(RunningScene& scene, int frames, int pictures) {
    for (int frame = 0; frame < frames; ++frame) {
        PostGestures(scene, frame);
        if (frame % (frames / pictures) == 0 ? !scene.RunFrame() : DoUpdate(scene.Get()) != 0) return false;
    }
    return true;
}

/// Follows the state that the renderer caches through the calls that set it.
class CachedState {
public:
    /// Returns those of the calls that changed nothing.
    std::vector<GlCall> Follow(const std::vector<GlCall>& calls) {
        std::vector<GlCall> idle;
        for (const GlCall& call : calls) {
            const std::optional<Key> key = KeyOf(call);
            if (!key) continue;
            const auto [entry, isFirst] = m_lastCalls.try_emplace(*key, call);
            if (!isFirst && std::exchange(entry->second, call) == call) idle.push_back(call);
            if (call.name == "glActiveTexture") m_activeUnit = call.args[0];
        }
        return idle;
    }

private:
    using Key = std::pair<std::string, double>;

    /// The piece of state that a call sets, if that is a cached one.
    std::optional<Key> KeyOf(const GlCall& call) const {
        const std::string& name = call.name;
        if (name == "glEnable" || name == "glDisable") return Key{"capability", call.args[0]};
        if (name.find("VertexAttribArray") != std::string::npos) return Key{"array", call.args[0]};
        if (name == "glBindBuffer") return Key{name, call.args[0]};
        if (name == "glBindTexture") return Key{name, m_activeUnit};
        for (const char* single : {"glBlendFunc", "glFrontFace", "glDepthMask", "glUseProgram", "glActiveTexture"}) {
            if (name == single) return Key{name, 0};
        }
        return std::nullopt;
    }

    std::map<Key, GlCall> m_lastCalls;
    double m_activeUnit = GL_TEXTURE0;
};

TEST(SteadyFrame, AllocatesNothing) {
    constexpr int kFrames = 2000, kPictures = 23;  // longer than any swimmer's round
    RunningScene scene;
    ASSERT_TRUE(Play(scene, kFramesPerSwipe, kPicturesPerSwipe));

    const unsigned before = AllocationCount();
    const bool played = Play(scene, kFrames, kPictures);
    EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_TRUE(played);
}

TEST(SteadyFrame, SetsNoStateToTheValueItHas) {
    GlSpy spy;
    CachedState state;
    RunningScene scene;
    ASSERT_TRUE(scene.RunFrame());
    state.Follow(spy.TakeCalls());

    ASSERT_TRUE(Play(scene, kFramesPerSwipe, kPicturesPerSwipe));
    EXPECT_GT(spy.Count("glDrawElements"), 0);
    EXPECT_THAT(state.Follow(spy.Calls()), testing::IsEmpty());
}

// The count depends on how the program is linked, which differs from build to build.
TEST(AllocationCount, SeesEveryWayToAllocate) {
    [[maybe_unused]] static const void* volatile escaped;  // or the compiler would leave the allocations out
    const struct {
        const char* way;
        void (*allocate)();
    } cases[] = {
        {"new", [] { escaped = std::make_unique<int>().get(); }},
        {"new[]", [] { escaped = std::make_unique<int[]>(2).get(); }},
        {"nothrow new", [] { escaped = std::unique_ptr<int>(new (std::nothrow) int).get(); }},
        {"ka_malloc", [] { escaped = AllocateBuffer<int>(2).get(); }},
        {"the library's own code", [] { escaped = std::string().append(100, 'x').data(); }},
    };
    for (const auto& c : cases) {
        const unsigned before = AllocationCount();
        c.allocate();
        EXPECT_GT(AllocationCount(), before) << c.way;
    }
}

}  // namespace
