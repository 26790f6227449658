/*
 * Checks conversion between UTF-8 and 16-bit units, where a lone surrogate such as 0xD83D survives
 * both ways as three bytes.
 */
#include "runtime/base/utf8.h"

#include <gtest/gtest.h>

namespace {

using Units = std::vector<uint16_t>;

TEST(Utf8, ConvertsBothWaysAtEachChangeOfLength) {
    const std::string text = "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\xA0\xBD\xEF\xBF\xBF";
    const uint16_t units[] = {0x7F, 0x80, 0x7FF, 0x800, 0xD83D, 0xFFFF, 0};
    EXPECT_EQ(DecodeUtf8(text), Units(units, std::end(units) - 1));
    EXPECT_EQ(EncodeUtf8(units), text);
}

TEST(Utf8, DropsASequenceThatIsCutShort) {
    // Decoding ends at the bad sequence, so the 'z' is lost too.
    for (const char* text : {"a\xC3", "a\xE2", "a\xE2\x82", "a\x80z"}) EXPECT_EQ(DecodeUtf8(text), Units{'a'}) << text;
}

}  // namespace
