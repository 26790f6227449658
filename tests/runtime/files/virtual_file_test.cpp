/*
 * Checks the cursor of CKaVFile over memory and over files. Read hands out what is left and then
 * fails, ReadAllTxt looks ahead without moving, and Take and Skip either get everything or leave
 * the position alone.
 */
#include "runtime/files/virtual_file.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/support/temp_folder.h"

namespace {

TEST(VirtualFile, ReadsWhatIsLeftAndThenFails) {
    CKaVFile file("abcde", 5);
    char text[8] = "";
    EXPECT_EQ(file.Read(text, 0), 0);
    EXPECT_EQ(file.Read(text, -3), -3);
    EXPECT_EQ(file.Read(text, 2), 2);

    std::string rest;
    EXPECT_EQ(file.ReadAllTxt(rest), 3);
    EXPECT_EQ(rest, "cde");
    // Three bytes are still left, since ReadAllTxt did not advance.
    EXPECT_EQ(file.Read(text + 2, INT_MAX), 3);
    EXPECT_STREQ(text, "abcde");

    EXPECT_EQ(file.Read(text, 1), -1);
    EXPECT_EQ(file.ReadAllTxt(rest), 0);
    EXPECT_EQ(rest, "");
}

TEST(VirtualFile, SeeksOnlyWithinItsData) {
    // Origin 0 is the start, 1 the current position 2 and 2 the end 5, so -1 from the end gives 4.
    // A target outside 0 to 5 leaves the position at 2, and an unknown origin returns -1.
    const struct {
        int offset, origin, result;
    } cases[] = {{0, 0, 0},       {5, 0, 5}, {6, 0, 2},  {-1, 0, 2},      {-2, 1, 0}, {-3, 1, 2},
                 {INT_MAX, 1, 2}, {0, 2, 5}, {-1, 2, 4}, {INT_MIN, 2, 2}, {0, 3, -1}, {0, -1, -1}};
    for (const auto& c : cases) {
        CKaVFile file("abcde", 5);
        file.Skip(2);
        EXPECT_EQ(file.Seek(c.offset, static_cast<enKaPos>(c.origin)), c.result) << c.offset << " from " << c.origin;
        EXPECT_EQ(file.GetPosition(), c.result < 0 ? 2 : c.result);
    }
}

TEST(VirtualFile, TakesAllOrNothing) {
    CKaVFile file("\x01\x02\x03\x04\x05", 5);
    std::vector<uint16_t> words;
    // Three words need 6 bytes of 5, and the size of INT64_MAX words would overflow.
    for (const int64_t count : {int64_t{3}, int64_t{-1}, INT64_MAX}) EXPECT_FALSE(file.Take(words, count)) << count;
    EXPECT_FALSE(file.Skip(UINT64_MAX));

    EXPECT_TRUE(file.Skip(1));
    EXPECT_TRUE(file.Take(words, 2));
    // Read from the odd offset 1, low byte first.
    EXPECT_EQ(words, (std::vector<uint16_t>{0x0302, 0x0504}));
    EXPECT_FALSE(file.Take(words[0]));
}

TEST(VirtualFile, IsEmptyWithoutAReadableSource) {
    const TempFolder folder;
    folder.Write("text", "abc");
    folder.Write("empty", "");
    std::string text;
    CKaVFile((folder.Path() + "/text").c_str()).ReadAllTxt(text);
    EXPECT_EQ(text, "abc");

    for (const char* name : {"/empty", "/none", "/"}) EXPECT_FALSE(CKaVFile((folder.Path() + name).c_str()).IsValid());
    EXPECT_FALSE(CKaVFile(nullptr, 5).IsValid());
    EXPECT_FALSE(CKaVFile("abc", -1).IsValid());
}

}  // namespace
