/*
 * Pins the conversion between UTF-8 and CP932 by exact bytes, both for literals in the source and
 * for text converted at run time. The strict converters give no result on bad input, while the
 * lenient decoder always goes on.
 */
#include "platform/core/Cp932.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp932, LiteralsBecomeCp932Bytes) {
    EXPECT_EQ(CP932("固定"), std::string("\x8C\xC5\x92\xE8"));
    EXPECT_EQ(CP932("積載"), std::string("\x90\xCF\x8D\xDA"));
    // The same site yields the same cached object.
    auto site = []() -> const std::string& { return CP932("地震"); };
    EXPECT_EQ(&site(), &site());
}

// Characters that distinguish CP932 from strict Shift_JIS.
TEST(Cp932, WindowsCharactersRoundTrip) {
    struct Case {
        const char* utf8;
        std::string cp932;
    } cases[] = {
        {"①", "\x87\x40"},
        {"～", "\x81\x60"},
        {"\\", "\x5C"},
        {"ｱ", "\xB1"},
        {"□-200x200x9.0", "\x81\xA0-200x200x9.0"},
        {"Ｈ形鋼SN.tbl", "\x82\x67\x8C\x60\x8D\x7C" "SN.tbl"},
    };
    for (const Case& c : cases) {
        auto to = kel::Utf8ToCp932(c.utf8);
        ASSERT_TRUE(to) << c.utf8;
        EXPECT_EQ(*to, c.cp932) << c.utf8;
        auto back = kel::Cp932ToUtf8(c.cp932);
        ASSERT_TRUE(back) << c.utf8;
        EXPECT_EQ(*back, c.utf8);
    }
}

TEST(Cp932, FailuresAreReported) {
    EXPECT_FALSE(kel::Cp932ToUtf8(std::string("\x8C", 1)));      // cut double-byte character
    // The literal is split because B is a hex digit and would otherwise join the escape before it.
    EXPECT_FALSE(kel::Cp932ToUtf8(std::string("A\xFF" "B", 3)));  // not a CP932 byte
    EXPECT_FALSE(kel::Utf8ToCp932("\xC3"));                       // broken UTF-8
    EXPECT_FALSE(kel::Utf8ToCp932("😀"));                         // no CP932 form
}

TEST(Cp932, LenientDecodingReplacesOnlyTheBadBytes) {
    // The bad byte becomes one U+FFFD (EF BF BD), and decoding resumes at the next byte.
    EXPECT_EQ(kel::Cp932ToUtf8Lenient(std::string("A\xFF\x8C\xC5\x92\xE8", 6)), "A\xEF\xBF\xBD固定");
    EXPECT_EQ(kel::Cp932ToUtf8Lenient(std::string("AB\x8C", 3)), "AB\xEF\xBF\xBD");
}

}  // namespace
