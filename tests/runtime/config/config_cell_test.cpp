#include "runtime/config/config_cell.h"

#include <gmock/gmock.h>

#include <climits>
#include <thread>

namespace {

using testing::ElementsAre;

std::vector<uint16_t> WideTextOf(const CCPCell& cell) {
    std::vector<uint16_t> units;
    for (const uint16_t* unit = cell.GetStringW(); *unit; ++unit) units.push_back(*unit);
    return units;
}

TEST(ConfigCell, KeepsTheKindOfItsFirstValue) {
    CCPCell number, text, node;
    number.SetFloat(1.5);
    text.SetString("2.5");
    node.SetSonFloat("a", 1);
    for (CCPCell* other : {&text, &node}) other->SetFloat(9);
    for (CCPCell* other : {&number, &node}) other->SetString("9");

    EXPECT_EQ(number.GetKind(), kCellNumber);
    EXPECT_STREQ(number.GetString(), "1.5");
    EXPECT_THAT(WideTextOf(number), ElementsAre());
    EXPECT_EQ(text.GetKind(), kCellString);
    EXPECT_EQ(text.GetFloat(), 2.5);
    EXPECT_EQ(node.GetKind(), kCellNode);
    EXPECT_EQ(node.GetFloat(), 0);
    EXPECT_STREQ(node.GetString(), "");
}

TEST(ConfigCell, PrintsNumbersPerThreadAndNothingForHugeOnes) {
    EXPECT_STREQ(CCPCell::MakeNumber(1e300)->GetString(), "");
    const char* zero = CCPCell::MakeNumber(0)->GetString();
    std::thread([] { CCPCell::MakeNumber(7)->GetString(); }).join();
    EXPECT_STREQ(zero, "0.0");
}

TEST(ConfigCell, HoldsATextInBothWidths) {
    CCPCell cell;
    cell.SetString("\xC3\xA9t");
    EXPECT_THAT(WideTextOf(cell), ElementsAre(0xE9, 't'));
    EXPECT_EQ(cell.GetFloat(), 0);

    const uint16_t price[] = {'4', 0x20AC, 0};
    cell.SetStringW(price);
    EXPECT_STREQ(cell.GetString(), "4\xE2\x82\xAC");
    EXPECT_THAT(WideTextOf(cell), ElementsAre('4', 0x20AC));
    EXPECT_EQ(cell.GetFloat(), 4);

    cell.SetStringW(nullptr);
    EXPECT_THAT(WideTextOf(cell), ElementsAre());
    EXPECT_STREQ(cell.GetString(), "4\xE2\x82\xAC");
}

TEST(ConfigCell, ReplacesAndRemovesSons) {
    CCPCell node;
    node.AddSon("a", CCPCell::MakeNumber(1));
    node.AddSon("a", CCPCell::MakeNumber(2));
    node.SetSonStr(1, "one");
    node.SetSonFloat(1, 5);
    EXPECT_EQ(node.GetSonFloat("a", -1), 2);
    EXPECT_EQ(node["a"]->GetParent(), &node);
    EXPECT_STREQ(node.GetSonString(1, "none"), "one");

    node.AddSon("a", nullptr);
    EXPECT_EQ(node.RemoveSon("a"), -1);
    EXPECT_EQ(node.RemoveSon(1), 0);
    EXPECT_EQ(node.GetSonFloat("a", -1), -1);
    EXPECT_STREQ(node.GetSonString(1, "none"), "none");
    EXPECT_STREQ(node.GetSonString(1, nullptr), "");

    node.SetSonFloat("b", 1);
    node.SetSonFloat(2, 1);
    EXPECT_EQ(node.ClearSon(), 0);
    EXPECT_FALSE(node["b"] || node[2]);
}

TEST(ConfigCell, LeavesARefusedSonWithTheCaller) {
    for (eCfgCellType kind : {kCellNumber, kCellString}) {
        CCPCell leaf(kind);
        auto son = CCPCell::MakeNumber(1);
        EXPECT_EQ(leaf.AddSon(1, std::move(son)), nullptr);
        EXPECT_NE(son, nullptr);
        EXPECT_EQ(leaf.SetSonStr("a", "b"), nullptr);
        EXPECT_EQ(leaf.ClearSon(), -1);
    }
}

TEST(ConfigCell, TellsWhetherItsKeysRunWithoutAGap) {
    const struct {
        std::vector<int> keys;
        int gapless, low, high;
    } cases[] = {
        {{3, 1, 2}, 1, 1, 3},
        {{1, 3}, 0, 1, 3},
        {{}, 0, 0, 0},
        {{INT_MIN, INT_MAX}, 0, INT_MIN, INT_MAX},
    };
    for (const auto& c : cases) {
        CCPCell node;
        for (int key : c.keys) node.SetSonFloat(key, 0);
        int low = -1, high = -1;
        EXPECT_EQ(node.GetIntKeyRange(&low, &high), c.gapless);
        EXPECT_EQ(std::pair(low, high), std::pair(c.low, c.high));
    }
}

TEST(ConfigCell, ImportsAndExportsArraysInKeyOrder) {
    const int integers[] = {1, 2, 16'777'217};
    const float reals[] = {0.5f};
    CCPCell node;
    node.SetSonStr(9, "last");
    node.SetSonStr(0, "first");
    node.SetSonFloat("named", 7);
    node.ImportIntArray(integers, 3);
    node.ImportFloatArray(reals, 1);

    std::vector<double> numbers{99};
    std::vector<std::string> texts{"stale"};
    EXPECT_EQ(node.GetFloatArray(numbers), 3);
    EXPECT_THAT(numbers, ElementsAre(0.5, 2, 16'777'216));
    EXPECT_EQ(node.GetStringArray(texts), 2);
    EXPECT_THAT(texts, ElementsAre("first", "last"));
}

}  // namespace
