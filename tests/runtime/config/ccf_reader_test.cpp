#include <gtest/gtest.h>

#include <sstream>

#include "runtime/config/config_pack.h"

namespace {

using namespace std::string_literals;

std::string Describe(const CCPCell& cell) {
    std::ostringstream out;
    if (cell.GetKind() == kCellNumber) out << cell.GetFloat();
    if (cell.GetKind() == kCellString) out << '<' << cell.GetString() << '>';
    for (const auto& [key, son] : cell.GetIntSons()) out << ' ' << key << '=' << Describe(*son);
    for (const auto& [name, son] : cell.GetNamedSons()) out << ' ' << name << '=' << Describe(*son);
    return cell.GetKind() == kCellNode ? '{' + out.str().erase(0, 1) + '}' : out.str();
}

class CcfReader : public testing::Test {
protected:
    CcfReader() { m_pack.SetSourceType(kCfgFileCcf); }

    int ErrorOf(const std::string& text) {
        const std::vector<char> unterminated(text.begin(), text.end());
        const int result = m_pack.LoadFromMem(unterminated.data(), static_cast<int>(unterminated.size()));
        const int error = m_pack.GetLoadErrorCode(nullptr, nullptr);
        EXPECT_EQ(result, error ? -8 : 0) << text;
        EXPECT_EQ(m_pack.GetRoot() == nullptr, error != 0) << text;
        return error;
    }

    void ExpectTrees(std::initializer_list<std::pair<std::string, std::string>> cases) {
        for (const auto& [text, tree] : cases) {
            ASSERT_EQ(ErrorOf(text), 0) << text;
            EXPECT_EQ(Describe(*m_pack.GetRoot()), tree) << text;
        }
    }

    CConfigPack m_pack;
};

TEST_F(CcfReader, BuildsTreesFromKeysAndValues) {
    ExpectTrees({
        {"a = 1, b : two; c = 'x y' d={1 2 3}", "{a=1 b=<two> c=<x y> d={1=1 2=2 3=3}}"},
        {"1 2.5 3", "{1=1 2=2.5 3=3}"},
        {"7 a=1 8 'b' 9 {} 4,,", "{1=7 2=8 3=<b> 4=9 5={} 6=4 a=1}"},
        {"'p' 'q' 2 = a 'r' 4 = b", "{1=<p> 2=<a> 3=<q> 4=<b> 5=<r>}"},
        {"5 = {} -3 = 1 1e1 = 2", "{-3=1 5={} 10=2}"},
        {"_a.b-c+1x = e5", "{_a.b-c+1x=<e5>}"},
        {"x = 1", "{0=1}"},
        {"0x10 + -.5 1.5e2", "{1=16 2=0 3=-0.5 4=150}"},
        {" ", "{}"},
        {"1\0 2"s, "{1=1}"},
    });
}

TEST_F(CcfReader, UpdatesWithNumbersAndNamesButReplacesWithStringsAndBlocks) {
    ExpectTrees({
        {"a=1 a=2 b=p b=q", "{a=2 b=<q>}"},
        {"a='s' a=1 b=1 b=name c={} c=1", "{a=<s> b=1 c={}}"},
        {"a=1 a='s' b=name b={}", "{a=<s> b={}}"},
    });
}

TEST_F(CcfReader, HoldsNumbersInSinglePrecision) {
    ASSERT_EQ(ErrorOf("0.1"), 0);
    EXPECT_EQ(m_pack.GetRoot()->GetSonFloat(1), static_cast<double>(0.1f));
}

TEST_F(CcfReader, TakesAnIntegerBeyondIntForAValue) {
    ExpectTrees({{"3e9 -3e9 1e99 -2147483648 = 1", "{-2147483648=1 1=3e+09 2=-3e+09 3=inf}"}});
    EXPECT_EQ(ErrorOf("2147483648 = 1"), -11);
}

TEST_F(CcfReader, SkipsComments) {
    ExpectTrees({
        {"1# a\n2@ b\r3// c\n4 // d", "{1=1 2=2 3=3 4=4}"},
        {"a/* * / **/=/*/ 5 */1", "{a=1}"},
        {"1 /* 2", "{1=1}"},
    });
}

TEST_F(CcfReader, ReadsStrings) {
    ExpectTrees({
        {"\"it's\\n\n#\" '\"' ''", "{1=<it's\\n\n#> 2=<\"> 3=<>}"},
        {R"([[\65]] [[a[0]=b]\]]] [[\\\q\66\67z]] [[\65601]])", R"({1=<A> 2=<a[0]=b]]> 3=<\BCz> 4=<A>})"},
    });
}

TEST_F(CcfReader, DetectsTheEncoding) {
    const std::string tree = "{a=<\xE2\x82\xAC>}";
    ExpectTrees({
        {"a='\xE2\x82\xAC'", tree},
        {"\xEF\xBB\xBF"
         "a='\xE2\x82\xAC'",
         tree},
        {"\xFF\xFE"
         "a\0=\0'\0\xAC\x20'\0"s,
         tree},
        {"\xFE\xFF\0a\0=\0'\x20\xAC\0'"s, tree},
        {"\xFF\xFE"
         "7\0"
         "8"s,
         "{1=7}"},
    });
}

TEST_F(CcfReader, PassesBrokenUtf8ThroughAndCutsCodePointsTo16Bits) {
    ExpectTrees({
        {"'\xE9t\x80\xFF'", "{1=<\xC3\xA9t\xC2\x80\xC3\xBF>}"},
        {"'\xF0\x90\x81\x81\xF8\x88\x80\x81\x82\xFC\x84\x80\x80\x81\x83'", "{1=<ABC>}"},
        {"1 #\xE2\x82", "{1=1}"},
    });
}

TEST_F(CcfReader, ReportsWhyATextIsMalformed) {
    const std::pair<const char*, int> cases[] = {
        {"a", -1},          {"a {}", -1},    {"{a}", -1},     {"a }", -1},         {"a 1", -2},
        {"a b", -3},        {"a 'b'", -4},   {"[a", -5},      {"[", -5},           {"a = 'b", -6},
        {"[[a]", -6},       {"[[\\", -6},    {"[[\\0]]", -7}, {"[[\\65536]]", -7}, {"[[\\65", -8},
        {"]", -9},          {"/a", -10},     {"/", -10},      {"= 1", -11},        {"a = = 1", -11},
        {"1.5 = 1", -11},   {"1, = 1", -11}, {"a,", -12},     {"1 = ;", -12},      {"a =", -13},
        {"{a = }", -14},    {"a = }", -14},  {"{", -15},      {"}", -15},          {"{a =", -15},
        {"{{a b}}", -3},    {"a = $", -256}, {"\x7F", -256},  {"a\xC3\xA9", -256}, {"\xEF\xBBz", -256},
        {"\xFF\xFE", -256},
    };
    for (const auto& [text, code] : cases) EXPECT_EQ(ErrorOf(text), code) << text;
}

TEST_F(CcfReader, ReportsWhereItStopped) {
    const struct {
        const char* text;
        int line, column;
    } cases[] = {
        {"a = $", 0, 5},
        {"a = {\r\n\r\n\n  b c }", 1, 6},
        {"1\n \n'\xC3\xA9'$", 2, 4},
    };
    for (const auto& c : cases) {
        EXPECT_NE(ErrorOf(c.text), 0);
        int line = -1, column = -1;
        m_pack.GetLoadErrorCode(&line, &column);
        EXPECT_EQ(std::pair(line, column), std::pair(c.line, c.column)) << c.text;
    }
}

TEST_F(CcfReader, LimitsNesting) {
    const auto nested = [](size_t depth) { return std::string(depth, '{') + std::string(depth, '}'); };
    EXPECT_EQ(ErrorOf(nested(64) + nested(64)), 0);
    EXPECT_EQ(ErrorOf(nested(65)), -16);
    EXPECT_EQ(ErrorOf(nested(1'000'000)), -16);
}

TEST(ConfigPack, NeedsAReaderAndAText) {
    CConfigPack pack;
    EXPECT_EQ(pack.LoadFromMem("1", 0), -1);

    pack.SetSourceType(kCfgFileCcf);
    for (const char* nothing : {"", static_cast<const char*>(nullptr)}) {
        ASSERT_EQ(pack.LoadFromMem("a = 12", 0), 0);
        EXPECT_EQ(pack.GetRoot()->GetSonFloat("a"), 12);
        EXPECT_EQ(pack.LoadFromMem(nothing, 0), -1);
        EXPECT_EQ(pack.GetRoot(), nullptr);
    }

    ASSERT_EQ(pack.LoadFromMem("1", -1), 0);
    pack.SetSourceType(static_cast<eCfgPackFileType>(1));
    EXPECT_EQ(pack.GetRoot(), nullptr);
    int line = -1;
    EXPECT_EQ(pack.GetLoadErrorCode(&line, nullptr), 0);
    EXPECT_EQ(line, -1);
}

}  // namespace
