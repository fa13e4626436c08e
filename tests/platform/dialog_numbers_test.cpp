/*
 * Pins how numbers typed into dialog fields are read and how values are shown there. The strict
 * parsers take a whole field or refuse it and leave the target alone, LeadingDouble takes what
 * number it finds at the front, and the formatters must produce text that the strict parser
 * accepts again.
 */
#include "platform/core/DialogNumbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "tests/common/CommaLocale.h"

namespace {

using kel::FormatDialogDouble;
using kel::ParseDialogDouble;
using kel::ParseDialogInt;

// Spaces and tabs around the number are dropped, a newline is not. A zero result is accepted where
// the number starts with the digit 0, as in "0.0" or "0e999"; "-0", ".0" and the underflowing
// "1e-400" are refused.
TEST(DialogNumbers, DoubleGrammar) {
    const char* refused[] = {
        "abc", "", " \t ", "-0", "+0", ".0", "-.0", "1.5x", "nan", "inf", "-inf", "infinity",
        "1e999", "-1e999", "0x10", "1e-400", ".", "-", "1e", "1e+", "e5", "1 2", "- 3", "1,5",
        "１", "1.5\n", "\n1", "1..2", "++1",
    };
    for (const char* text : refused) {
        double v = 42.0;
        EXPECT_FALSE(ParseDialogDouble(text, &v)) << '"' << text << '"';
        EXPECT_EQ(v, 42.0) << "a refusal leaves the value: " << text;
    }
    struct {
        const char* text;
        double value;
    } accepted[] = {
        {"  2.5\t", 2.5}, {"0", 0.0},     {"00.5", 0.5},   {".5", 0.5},        {"-3", -3.0},
        {"1e3", 1000.0},  {"1.", 1.0},    {"+.5", 0.5},    {"0.0", 0.0},       {"0e999", 0.0},
        {"-1E-2", -0.01}, {"1e+2", 100.0}, {"007", 7.0},   {"1.7976931348623157e308", 1.7976931348623157e308},
    };
    for (const auto& c : accepted) {
        double v = 42.0;
        EXPECT_TRUE(ParseDialogDouble(c.text, &v)) << '"' << c.text << '"';
        EXPECT_EQ(v, c.value) << c.text;
    }
}

// Values one past either end of int are refused, not wrapped. As with doubles, a signed zero is
// refused but "00" is fine.
TEST(DialogNumbers, IntGrammar) {
    const char* refused[] = {"", "-0", "+0", "1.0", "1e3", "0x10", "2147483648", "-2147483649",
                             "99999999999999999999", "12a", "- 1", "nan", " "};
    for (const char* text : refused) {
        int v = 42;
        EXPECT_FALSE(ParseDialogInt(text, &v)) << '"' << text << '"';
        EXPECT_EQ(v, 42) << text;
    }
    struct {
        const char* text;
        int value;
    } accepted[] = {{" 7\t", 7},       {"0", 0},   {"00", 0},  {"-4", -4}, {"+12", 12},
                    {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}};
    for (const auto& c : accepted) {
        int v = 42;
        EXPECT_TRUE(ParseDialogInt(c.text, &v)) << '"' << c.text << '"';
        EXPECT_EQ(v, c.value) << c.text;
    }
}

// There is no failure signal: no number gives 0, and so does overflow such as "1e999". An
// unfinished exponent is left off, so "1e+" reads as 1.
TEST(DialogNumbers, LeadingNumberOfAFreeTypedField) {
    struct {
        const char* text;
        double value;
    } cases[] = {
        {"30", 30.0},        {" \t-45.5", -45.5}, {"12.5deg", 12.5}, {"90度", 90.0},
        {"1e2x", 100.0},     {"1e", 1.0},         {"1e+", 1.0},      {"2.", 2.0},
        {".5.5", 0.5},       {"+.25", 0.25},      {"", 0.0},         {"-", 0.0},
        {".", 0.0},          {"abc", 0.0},        {"x12", 0.0},      {"--1", 0.0},
        {"nan", 0.0},        {"inf", 0.0},        {"0x1p4", 0.0},    {"1e999", 0.0},
        {"-1e999", 0.0},     {"１２", 0.0},       {"1,5", 1.0},      {"1 2", 1.0},
    };
    for (const auto& c : cases) EXPECT_EQ(kel::LeadingDouble(c.text), c.value) << '"' << c.text << '"';
}

TEST(DialogNumbers, DisplayReadsBack) {
    EXPECT_EQ(FormatDialogDouble(0.1), "0.1");
    EXPECT_EQ(FormatDialogDouble(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(FormatDialogDouble(1e-5), "1e-05");
    // Shown without its sign, because the parser refuses "-0".
    EXPECT_EQ(FormatDialogDouble(-0.0), "0");
    EXPECT_EQ(FormatDialogDouble(1234567.0), "1234567");
    EXPECT_EQ(FormatDialogDouble(-2.5e20), "-2.5e+20");
    EXPECT_EQ(kel::FormatDialogInt(-7), "-7");
    // 15 digits of the largest double would round up past it.
    EXPECT_EQ(FormatDialogDouble(-1.7976931348623157e308), "-1.7976931348623e+308");
    // Whatever finite value is shown can be confirmed unchanged.
    for (double v : {-0.0, 0.0, 1e-300, -5e-324, 1.7976931348623157e308, 1.0 / 3.0, -42.125}) {
        // Only success and sign are checked, not equality: 1/3 shown with 15 digits reads back as
        // a slightly different double.
        double back = 99.0;
        EXPECT_TRUE(ParseDialogDouble(FormatDialogDouble(v), &back)) << v;
        // Negative zero is shown as "0" and comes back positive, so its sign cannot match.
        if (v != 0.0) {
            EXPECT_EQ(std::signbit(back), std::signbit(v)) << v;
        }
    }
}

TEST(DialogNumbers, IgnoreTheProcessLocale) {
    if (!kel::test::UseCommaLocale()) GTEST_SKIP() << "no comma locale on this machine";
    double v = 0.0;
    EXPECT_TRUE(ParseDialogDouble("2.5", &v));
    EXPECT_EQ(v, 2.5);
    EXPECT_FALSE(ParseDialogDouble("2,5", &v));
    EXPECT_EQ(FormatDialogDouble(0.25), "0.25");
    EXPECT_EQ(kel::LeadingDouble("2,5"), 2.0);
    EXPECT_EQ(kel::LeadingDouble("2.5"), 2.5);
    // The locale belongs to the whole process, so it is put back for later tests. The checks above
    // are EXPECTs, which do not return early and so let this line run.
    kel::test::RestoreCLocale();
}

}  // namespace
