#include "runtime/bridge/scene_registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "runtime/bridge/framework.h"

namespace {

CSceneBase* MakeNothing(ska_entry_param&) { return nullptr; }

/// Lends a test an empty registry.
class SceneRegistry : public testing::Test {
protected:
    SceneRegistry() { Exchange(); }
    ~SceneRegistry() override { Exchange(); }

private:
    void Exchange() { std::swap_ranges(m_other, m_other + kSceneSlots, GlobalGetSceneRegPack()); }

    sSceneRegPack m_other[kSceneSlots] = {};
};

TEST_F(SceneRegistry, StartsNothingWhileEmpty) {
    EXPECT_EQ(sSceneRegPack::GetAny(), nullptr);
    EXPECT_EQ(InitScene(nullptr, nullptr, nullptr, "probe"), nullptr);
}

TEST_F(SceneRegistry, AnswersEachRegistrationWithItsSlotOrAReason) {
    const std::string longest(31, 'x'), tooLong(32, 'x');
    const struct {
        const char* name;
        int result;
    } cases[] = {{"a", 0}, {"a", -1}, {"A", 1}, {"", -1}, {nullptr, -2}, {tooLong.c_str(), -2}, {longest.c_str(), 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(GlobalRegisterSceneByName(c.name, nullptr, MakeNothing), c.result) << "row " << &c - cases;
    }

    for (int slot = 3; slot <= 16; ++slot) {
        EXPECT_EQ(GlobalRegisterSceneByName(std::to_string(slot).c_str(), "text", MakeNothing), slot);
    }
    EXPECT_STREQ(GlobalGetSceneConfig("15"), "text");
    EXPECT_EQ(GlobalGetSceneConfig("16"), nullptr);
    EXPECT_EQ(GlobalGetSceneConfig("a"), nullptr);
}

}  // namespace
