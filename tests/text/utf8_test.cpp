#include "text/utf8.h"

#include <gtest/gtest.h>

namespace quillabee::testing {
namespace {

TEST(Utf8, EncodesOneToFourBytes) {
    EXPECT_EQ(utf8::encode(U'A'), "A");
    EXPECT_EQ(utf8::encode(U'\u00E9'), "\xC3\xA9");
    EXPECT_EQ(utf8::encode(U'\u20A7'), "\xE2\x82\xA7");
    EXPECT_EQ(utf8::encode(U'\U0001F600'), "\xF0\x9F\x98\x80");
    EXPECT_EQ(utf8::encode(static_cast<char32_t>(0xD800)), "\xEF\xBF\xBD");
}

TEST(Utf8, DecodesAndReplacesBrokenSequences) {
    EXPECT_EQ(utf8::decode("a\xC3\xA9\xE2\x82\xA7\xF0\x9F\x98\x80"), U"a\u00E9\u20A7\U0001F600");
    EXPECT_EQ(utf8::decode("\xC3"), U"\uFFFD");             // cut short
    EXPECT_EQ(utf8::decode("\xC3x"), U"\uFFFDx");           // broken by an ASCII byte
    EXPECT_EQ(utf8::decode("\x80"), U"\uFFFD");             // a lone continuation byte
    EXPECT_EQ(utf8::decode("\xE0\x80\xAF"), U"\uFFFD");     // overlong
    EXPECT_EQ(utf8::decode("\xED\xA0\x80"), U"\uFFFD");     // a surrogate
    EXPECT_EQ(utf8::decode("\xF4\x90\x80\x80"), U"\uFFFD"); // beyond U+10FFFF
    EXPECT_EQ(utf8::decode("\xFFz"), U"\uFFFDz");           // never a lead byte
}

} // namespace
} // namespace quillabee::testing
