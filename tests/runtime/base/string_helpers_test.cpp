/*
 * Pins down the text helpers: number conversion, path handling, splitting, trimming, comparison
 * and wildcard matching. Most tests run a table of inputs with exact results, because the helpers
 * differ from their C library namesakes in ways that callers can see. Output strings often start
 * as "stale" to show that they are overwritten. The wildcard matcher is also compared with a slow
 * but simple matcher defined here, over every short text and pattern from a small alphabet.
 */
#include "runtime/base/string_helpers.h"

#include <gmock/gmock.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "tests/support/temp_folder.h"

namespace {

using testing::ElementsAre;

TEST(NumberText, AtoiWantsTheWholeTextToBeANumber) {
    // Text that is not wholly a number gives 0, so callers cannot tell it from a real zero. A
    // leading zero does not mean octal: "012" is 12. Large values keep their low 32 bits:
    // 4294967298 is 2^32 + 2 and gives 2.
    const std::pair<const char*, int> cases[] = {
        {"-12", -12},
        {"0x1F", 31},
        {"0XfF", 255},
        {"0b101", 5},
        {"-0x10", -16},
        {"012", 12},
        {"12a", 0},
        {" 5", 0},
        {"+5", 0},
        {"0x", 0},
        {"0b12", 0},
        {"", 0},
        {"-", 0},
        {"1.0", 0},
        {"0xFFFFFFFF", -1},
        {"4294967298", 2},
        {"-2147483648", INT_MIN},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(KaSF::atoi(text), value) << text;
}

TEST(NumberText, ItoaPadsAndStaysInsideItsBuffer) {
    // The length includes the terminator, and when space runs out the leading digits are lost
    // first. With length 4, 12345 keeps "345", while -12345 spends one place on the sign and keeps
    // "-45". The minimum counts digits without the sign, so -5 with 2 becomes "-05".
    const struct {
        int value, minDigits, length;
        const char* text;
    } cases[] = {
        {7, 3, 32, "007"},
        {-45, 0, 32, "-45"},
        {-5, 2, 32, "-05"},
        {0, 0, 32, "0"},
        {INT_MIN, 0, 12, "-2147483648"},
        {12345, 0, 4, "345"},
        {-12345, 0, 4, "-45"},
        {1, 9, 3, "01"},
        {-1, 0, 1, ""},
    };
    for (const auto& c : cases) {
        std::vector<char> buffer(c.length);
        EXPECT_STREQ(KaSF::itoa(c.value, c.minDigits, buffer.data(), c.length), c.text);
    }
}

TEST(NumberText, FtoaTruncatesToSevenDecimalsWithinItsRange) {
    // Marks an error variable that was not written: a zero value leaves it alone, other values
    // that convert set it to 0.
    constexpr int kUntouched = 99;
    // 100.00390625 loses its eighth decimal without rounding. -2147483520 is the float next to
    // -2^31 on the side of zero, so it still fits, while 2^31 gives null and -1. A value too small
    // for seven decimals gives null and -2.
    const struct {
        float value;
        const char* text;
        int error;
    } cases[] = {
        {0, "0.0", kUntouched},
        {-0.0f, "0.0", kUntouched},
        {2, "2.0", 0},
        {100.25f, "100.25", 0},
        {-0.5f, "-0.5", 0},
        {0.1f, "0.0999999", 0},
        {100.00390625f, "100.0039062", 0},
        {0x1p-23f, "0.0000001", 0},
        {-2147483520.0f, "-2147483520.0", 0},
        {0x1p31f, nullptr, -1},
        {NAN, nullptr, -1},
        {1e-8f, nullptr, -2},
    };
    for (const auto& c : cases) {
        int error = kUntouched;
        EXPECT_STREQ(KaSF::ftoa(c.value, nullptr, &error), c.text);
        EXPECT_EQ(error, c.error) << c.value;
    }
}

TEST(NumberText, EachThreadPrintsIntoBuffersOfItsOwn) {
    int error;
    // A null buffer selects storage inside the helper. The two pointers must still show the first
    // thread's results after the other thread has printed its own.
    const char* integer = KaSF::itoa(1, 0, nullptr, 0);
    const char* real = KaSF::ftoa(2.5f, nullptr, &error);
    std::thread([&] {
        KaSF::itoa(8, 0, nullptr, 0);
        KaSF::ftoa(9, nullptr, &error);
    }).join();
    EXPECT_STREQ(integer, "1");
    EXPECT_STREQ(real, "2.5");
}

TEST(NumberText, ParsesAPointWhereTheHostWritesAComma) {
    const TempFolder folder;
    // Builds a comma locale in the temporary folder, so the test does not depend on which locales
    // the machine has installed. LOCPATH is needed just while setlocale loads it.
    ASSERT_EQ(std::system(("localedef -i de_DE -f ISO-8859-1 '" + folder.Path() + "/comma'").c_str()), 0);
    setenv("LOCPATH", folder.Path().c_str(), 1);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "comma"), nullptr);
    unsetenv("LOCPATH");

    EXPECT_EQ(ParseNumber("2.5"), 2.5);
    // Parsing stops at the comma. The strtod line then proves that the comma locale was really in
    // force and still is.
    EXPECT_EQ(ParseNumber("2,5"), 2);
    EXPECT_EQ(std::strtod("2,5", nullptr), 2.5) << "the host keeps its locale";
    // The locale belongs to the whole process, so later tests need it put back.
    std::setlocale(LC_NUMERIC, "C");
}

TEST(Paths, AreFixedNormalizedAndSplit) {
    // Folders come back in lower case with a closing backslash, while the name keeps its case. '@'
    // and '[' are the neighbours of 'A' and 'Z' in ASCII, so they catch a case range that is one
    // too wide.
    const struct {
        const char *path, *fixed, *normalized, *folder, *name;
    } cases[] = {
        {"Art/Sea\\Fish.MF", "art\\sea\\fish.mf", "art\\sea\\fish.mf\\", "art\\sea\\", "Fish.MF"},
        {"S/", "s\\", "s\\", "s\\", ""},
        {"/A", "\\a", "\\a\\", "", "A"},
        {"\xC4@[", "\xC4@[", "\xC4@[\\", "", "\xC4@["},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        std::string fixed = c.path, normalized = c.path, folder = "stale", name = c.path;
        KaSF::FixPath(fixed);
        KaSF::NormalizePath(normalized);
        // The input points into the same string that receives the name, so the helper must finish
        // reading the path before it overwrites it.
        KaSF::SplitPathName(name.c_str(), &folder, &name);
        EXPECT_THAT((std::vector{fixed, normalized, folder, name}),
                    ElementsAre(c.fixed, c.normalized, c.folder, c.name));
        EXPECT_EQ(KaSF::GetPath(c.path), c.folder);
    }
}

TEST(Paths, AreJoinedWithOneSeparator) {
    // A null folder or name counts as empty, and an empty folder adds no separator.
    const struct {
        const char *folder, *name, *path;
    } cases[] = {
        {"S", "A.ccf", "s\\a.ccf"}, {"s/", "t/a", "s\\t\\a"}, {"", "A", "a"},
        {nullptr, "A", "a"},        {"s", nullptr, "s\\"},
    };
    for (const auto& c : cases) {
        std::string path = "stale";
        KaSF::ConcatPathName(path, c.folder, c.name);
        EXPECT_EQ(path, c.path);
    }
}

TEST(Paths, LoseOnlyTheLastExtensionOfTheName) {
    // The dot in "v1.0/a" belongs to the folder and is no extension. The path is put in lower
    // case, but the new extension keeps its own.
    const struct {
        const char *before, *extension, *after;
    } cases[] = {
        {"S/a.ccf", ".MF", "s\\a.MF"},
        {"v1.0/a", ".mf", "v1.0\\a.mf"},
        {"a.b.c", "", "a.b"},
        {"a", ".mf", "a.mf"},
    };
    for (const auto& c : cases) {
        std::string path = c.before;
        KaSF::ReplaceExtName(path, c.extension);
        EXPECT_EQ(path, c.after);
    }
}

TEST(Text, SplitsIntoNonEmptyTokens) {
    std::vector<std::string> tokens{"stale"};
    KaSF::Split(";a b;;c,d", tokens, ";,");
    EXPECT_THAT(tokens, ElementsAre("a b", "c", "d"));
    // Null separators mean white space, so the semicolon stays inside its token.
    KaSF::Split(" a\tb;c ", tokens, nullptr);
    EXPECT_THAT(tokens, ElementsAre("a", "b;c"));
    KaSF::Split(";", tokens, ";");
    EXPECT_THAT(tokens, ElementsAre());
}

TEST(Text, IsTrimmedAtBothEnds) {
    for (auto [text, trimmed] : {std::pair<std::string, std::string>{" \ta b\r\n", "a b"}, {" \n", ""}, {"", ""}}) {
        KaSF::Trim(text);
        EXPECT_EQ(text, trimmed);
    }
}

TEST(Text, WideTwinsFollowTheSameRules) {
    // U+0141 has the low byte 0x41, which is 'A'; lower-casing that looked at one byte alone would
    // change it.
    std::wstring path = L" Art/\u0141.JPG\n";
    KaSF::TrimW(path);
    EXPECT_EQ(KaSF::GetPathW(path.c_str()), L"art\\");
    KaSF::ReplaceExtNameW(path, L".zaz");
    std::vector<std::wstring> parts;
    KaSF::SplitW(path, parts, L"\\.");
    EXPECT_THAT(parts, ElementsAre(L"art", L"\u0141", L"zaz"));
}

TEST(Text, ComparesWithoutCaseAndWithTheSignReversed) {
    EXPECT_EQ(KaSF::StrCmpI("Fish", "fISH"), 0);
    EXPECT_EQ(KaSF::StrCmpI("abc", "ABD"), 1);
    // The end of a text counts as 0, so the result is 'B' - 0 = 66, positive because the first
    // text sorts earlier. Bytes are compared as unsigned: 0xE9 gives -233, not 23.
    EXPECT_EQ(KaSF::StrCmpI("a", "aB"), 'B');
    EXPECT_EQ(KaSF::StrCmpI("a\xE9", "a"), -0xE9);
    EXPECT_EQ(KaSF::StrCmpNI("abc", "ABD", 2), 0);
    // A negative count compares nothing.
    EXPECT_EQ(KaSF::StrCmpNI("a", "b", -1), 0);
}

TEST(Matching, KnowsCaseAndMissingArguments) {
    EXPECT_EQ(KaSF::Matching("a.ccf", "*.ccf", false), 1);
    // A star stands for at least one character, so it cannot be empty here.
    EXPECT_EQ(KaSF::Matching(".ccf", "*.ccf", false), 0);
    EXPECT_EQ(KaSF::Matching("A.CCF", "*.ccf", false), 0);
    EXPECT_EQ(KaSF::Matching("A.CcF", "*.cCf", true), 1);
    EXPECT_EQ(KaSF::Matching("a", "", false), 1);
    EXPECT_EQ(KaSF::Matching("a", nullptr, false), 1);
    EXPECT_EQ(KaSF::Matching(nullptr, "*", false), 0);
}

// The reference matcher, which defines the rules by plain recursion. A star takes one character
// and then either stays for more or gives way to the rest of the pattern, so it takes at least
// one. Once either string ends, both must have ended. Its time can grow exponentially, so it suits
// short inputs only.
bool MatchesByTryingEverything(const char* text, const char* pattern) {
    if (!*text || !*pattern) return *text == *pattern;
    if (*pattern == '*' && MatchesByTryingEverything(text + 1, pattern)) return true;
    return (*pattern == '*' || *pattern == '?' || *pattern == *text) &&
           MatchesByTryingEverything(text + 1, pattern + 1);
}

// Lists the words by length, shortest first, extending the list while reading it. The loop can
// therefore stop at the first word of full length. For "ab" and 6 that makes 1 + 2 + 4 + ... + 64
// = 127 words. The alphabet must not be empty.
std::vector<std::string> AllWords(std::string_view alphabet, size_t maxLength) {
    std::vector<std::string> words{""};
    for (size_t i = 0; words[i].size() < maxLength; ++i) {
        for (char c : alphabet) words.push_back(words[i] + c);
    }
    return words;
}

TEST(Matching, AgreesWithExhaustiveSearchOnEveryShortCase) {
    const auto texts = AllWords("ab", 6);
    for (const std::string& pattern : AllWords("ab?*", 5)) {
        // Matching accepts any text for an empty pattern, while the reference accepts just the
        // empty text.
        if (pattern.empty()) continue;
        for (const std::string& text : texts) {
            ASSERT_EQ(KaSF::Matching(text.c_str(), pattern.c_str(), false),
                      MatchesByTryingEverything(text.c_str(), pattern.c_str()))
                << text << " against " << pattern;
        }
    }
}

TEST(Matching, FinishesWhereExhaustiveSearchNeverWould) {
    // No 'b' occurs in the text, so plain backtracking would have to try every way to share out
    // 250 letters among the stars before giving up.
    const std::string stars(40, '*');
    EXPECT_EQ(KaSF::Matching(std::string(250, 'a').c_str(), (stars + "b" + stars).c_str(), false), 0);
}

}  // namespace
