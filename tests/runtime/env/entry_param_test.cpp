#include "runtime/env/entry_param.h"

#include <gtest/gtest.h>

#include "tests/support/log_capture.h"

namespace {

using Map = std::map<std::string, std::string>;

TEST(EntryParam, SettersKeepEachFieldWithinItsValues) {
    using P = ska_entry_param;
    const struct {
        void (P::*set)(int);
        uint8_t P::*field;
        std::map<int, int> results;
    } setters[] = {
        {&P::SetColorBit, &P::colorBits, {{16, 16}, {24, 24}, {32, 32}, {33, 16}, {256 + 24, 16}}},
        {&P::SetColorBit, &P::colorType, {{16, '1'}, {24, '0'}, {32, '@'}, {33, '1'}}},
        {&P::SetColorType, &P::colorBits, {{0x4444, 16}, {0x5551, 16}, {0x8880, 24}, {0x8888, 32}, {0x9999, 16}}},
        {&P::SetColorType, &P::colorType, {{0x4444, 'A'}, {0x5551, 'B'}, {0x5650, '1'}, {0x8880, '0'}, {0x9999, '1'}}},
        {&P::SetDepthBit, &P::depthBits, {{0, 0}, {8, 16}, {16, 16}, {24, 24}, {32, 16}}},
        {&P::SetStencilBit, &P::stencilBits, {{4, 0}, {8, 8}, {16, 0}}},
        {&P::SetAALevel, &P::aaLevel, {{-1, 0}, {3, 3}, {9, 4}}},
        {&P::SetFilterLevel, &P::filterLevel, {{-1, 0}, {2, 2}, {7, 3}}},
        {&P::SetLockOritation, &P::lockOrientation, {{-1, 0}, {1, 1}, {2, 2}, {3, 2}}},
    };
    for (const auto& setter : setters) {
        P parameters;
        for (const auto& [given, stored] : setter.results) {
            (parameters.*setter.set)(given);
            EXPECT_EQ(parameters.*setter.field, stored) << "row " << &setter - setters << ", given " << given;
        }
    }
}

TEST(EntryParam, DefaultSparesTheFlagsAndTheMap) {
    ska_entry_param parameters;
    parameters.SetConfig("x_AUTO_CONFIG$t;x_COLOR_TYPE$8888;x_AA$t;sname$value");
    parameters.SetNativeWindow(nullptr, nullptr);
    parameters.NeedPBuffer(true);

    parameters.Default();
    EXPECT_EQ(parameters.flags, 3u);
    EXPECT_EQ(parameters.config, (Map{{"name", "value"}}));
    EXPECT_EQ(parameters.colorType, '1');
    EXPECT_EQ(parameters.aaLevel, 0);
    EXPECT_EQ(parameters.pbuffer, 0);
}

TEST(EntryParam, ConfigAppliesTheEnginesKeys) {
    const struct {
        const char* text;
        char colorType;
        int aaLevel;
        uint32_t flags;
    } cases[] = {
        {"", '0', 2, 2},
        {"x_COLOR_TYPE$4444", 'A', 2, 2},
        {"x_COLOR_TYPE$1234", '1', 2, 2},
        {"x_COLOR_TYPE$\xff\x01 z", '1', 2, 2},
        {"x_COLOR_TYPE$XXXX", '1', 2, 2},
        {"x_COLOR_TYPE$hhhh", '1', 2, 2},
        {"x_COLOR_TYPE$(888", '1', 2, 2},
        {"x_COLOR_TYPE$4D44", '1', 2, 2},
        {"x_COLOR_TYPE$43D4", '1', 2, 2},
        {"x_COLOR_TYPE$8888", '@', 2, 2},
        {"x_COLOR_TYPE$888;x_COLOR_TYPE$88888", '0', 2, 2},
        {"x_AA$true;x_AUTO_CONFIG$t", '0', 1, 3},
        {"x_AA$yes;x_AUTO_CONFIG$t;x_AUTO_CONFIG$True", '0', 0, 2},
        {"x_aa$t;x_AAA$t;x_AA$", '0', 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ska_entry_param parameters;
        parameters.SetColorBit(24);
        parameters.SetAALevel(2);
        parameters.SetFlag(2, 2);
        EXPECT_EQ(parameters.SetConfig(c.text), 0);
        EXPECT_EQ(parameters.colorType, c.colorType);
        EXPECT_EQ(parameters.aaLevel, c.aaLevel);
        EXPECT_EQ(parameters.flags, c.flags);
        EXPECT_EQ(parameters.config, Map{});
    }
}

TEST(EntryParam, ConfigReplacesTheMapWithTheOtherKeys) {
    const struct {
        const char* text;
        Map stored;
    } cases[] = {
        {"_AA$t", {{"AA", "t"}}},
        {nullptr, {}},
        {"sname$a$b", {{"name", "a$b"}}},
        {";;;", {}},
        {";sk$1;;sj$%s;sk$3;", {{"j", "%s"}, {"k", "3"}}},
        {"a$1;ab$;$ab;plain", {}},
    };
    const LogCapture log;
    ska_entry_param parameters;
    for (const auto& c : cases) {
        parameters.SetConfig(c.text);
        EXPECT_EQ(parameters.config, c.stored) << "row " << &c - cases;
    }
    EXPECT_EQ(log.Count("I/K3D: ConfigParam(j):%s\n"), 1);
}

}  // namespace
