/*
 * Checks that a bounded reader gives out values, ranges and texts just where they lie wholly
 * inside its seven bytes.
 */
#include "runtime/base/byte_reader.h"

#include <gtest/gtest.h>

namespace {

constexpr uint8_t kData[] = {'a', 0, 'b', 1, 2, 3, 4};

TEST(ByteReader, ReadsUnalignedRecordsUpToTheLastByte) {
    const ByteReader reader(kData, sizeof kData);
    EXPECT_EQ(reader.At<uint32_t>(3), 0x04030201u);
    EXPECT_FALSE(reader.At<uint32_t>(4));
    EXPECT_FALSE(ByteReader(nullptr, 8).At<uint8_t>(0));
}

TEST(ByteReader, RefusesRangesThatWrap) {
    const ByteReader reader(kData, sizeof kData);
    EXPECT_TRUE(reader.Contains(sizeof kData, 0));
    // 2 + UINT64_MAX wraps to 1, so a check on the plain sum would let it pass.
    EXPECT_FALSE(reader.Contains(2, UINT64_MAX));
    EXPECT_FALSE(reader.Contains(UINT64_MAX, 2));
    EXPECT_EQ(reader.Bytes(uint64_t{1} << 32, 1), nullptr);
}

TEST(ByteReader, GivesOnlyTerminatedTexts) {
    const ByteReader reader(kData, sizeof kData);
    EXPECT_EQ(reader.TextAt(0, 2), "a");
    // The limit of one byte leaves out the terminator.
    EXPECT_FALSE(reader.TextAt(0, 1));
    EXPECT_FALSE(reader.TextAt(2));
}

}  // namespace
