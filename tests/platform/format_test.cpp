/*
 * Checks kel::Format, which returns printf-style text of whatever length is needed, and
 * kel::ParseDouble, which accepts a text only if all of it is a finite decimal number. Both must
 * use a decimal point under a comma locale, so one test switches the process locale and restores
 * it.
 */
#include "platform/core/Format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

#include "tests/common/CommaLocale.h"

namespace {

TEST(Format, FormatsAnyLength) {
    EXPECT_EQ(kel::Format("%d-%s", 12, "ab"), "12-ab");
    std::string longText(5000, 'x');
    std::string out = kel::Format("[%s]%5.2f", longText.c_str(), 1.5);
    // Two brackets plus the five columns of %5.2f, where 1.5 becomes " 1.50".
    EXPECT_EQ(out.size(), 5000u + 2 + 5);
    EXPECT_EQ(out.substr(out.size() - 6), "] 1.50");
    EXPECT_EQ(kel::Format("%s", ""), "");
}

TEST(Format, IgnoresTheProcessLocale) {
    if (!kel::test::UseCommaLocale()) GTEST_SKIP() << "no comma locale on this machine";
    char native[32];
    std::snprintf(native, sizeof native, "%.2f", 1.5);
    EXPECT_STREQ(native, "1,50");  // the locale really is in force
    EXPECT_EQ(kel::Format("%.2f %10.3e %g", 1.5, -12345.678, 0.25), "1.50 -1.235e+04 0.25");
    double v = 0;
    EXPECT_TRUE(kel::ParseDouble("2.5", &v));
    EXPECT_EQ(v, 2.5);
    // The locale is process-wide, so leaving it switched would affect later tests; EXPECT failures
    // above still reach this call.
    kel::test::RestoreCLocale();
}

TEST(Format, ParseDoubleIsStrict) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", true, 1.5},   {" -2e3 ", true, -2000.0}, {"+.5", true, 0.5},
        {"", false, 0},       {"1.5x", false, 0},        {"inf", false, 0},
        {"nan", false, 0},    {"0x10", false, 0},        {"1,5", false, 0},
        {"1e999", false, 0},  {".", false, 0},           {"--1", false, 0},
    };
    for (const Case& c : cases) {
        double v = -99;
        EXPECT_EQ(kel::ParseDouble(c.text, &v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

}  // namespace
