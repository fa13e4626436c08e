/*
 * Holds kel::LineFormat to the output of kel::Format, byte for byte. A LineFormat is built once
 * from a format string and then called with arguments, so the tests build one and run tables of
 * values, random numbers and whole report lines through it, with kel::Format supplying the
 * expected text. Formats for which printf defines no result are compared with literal strings
 * instead. The last test flips the global g_bFormatWithPrintf and must put it back.
 */
#include "platform/core/LineFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Format.h"

namespace {

// Values at the rounding boundaries of every precision the report prints, signs and zeros,
// and the extremes of the double range.
const std::vector<double> kReals = {
    0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, -0.125, 1.005, 2.675, 0.045, 0.0005, 9.9995,
    9.99949999, 99999.995, 0.049999999999999996, 1e-5, -1e-5, -4e-7, 5e-13, 123456789.98765432,
    -987654.3215, 1e15, 1e22, 1e100, -1e300, 4.9406564584124654e-324, 2.2250738585072014e-308,
    1.7976931348623157e308, 9.80665, 98.0665, 0.999999999, -0.9999999, 5.55, 3.0e-310,
    std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::quiet_NaN(), -std::numeric_limits<double>::quiet_NaN()};

// Every number format the report uses, and the neighbours of their flags.
const std::vector<const char*> kRealFormats = {
    "%11.0f", "%11.1f", "%11.2f", "%11.3f", "%11.4f", "%11.5f", "%11.6f", "%11.10f", "%+.0f",
    "%+.2f",  "%+.4f",  "%+.9f",  "%11.3e", "%+11.3e", "%.3e",   "%e",     "%f",     "%8.0f",
    "%5.0f",  "%7.3f",  "%10.3f", "%10.1f", "%8.2f",   "%.0f",   "%.1f",   "%-8.2f", "%08.2f",
    "%+08.2f", "% .3e", "%-12.4e", "%012.3e", "%1.0f", "%.15f", "%.20e"};

// Stored as long long, but each entry lies within int, so the cast in the test loses nothing.
const std::vector<long long> kIntegers = {0, 1, -1, 7, 9, 10, 99, 100, 999, 1000, -999, -1000,
                                          12345, 65535, INT_MAX, INT_MIN};
const std::vector<const char*> kIntegerFormats = {"%d", "%1d", "%2d", "%3d", "%4d", "%-5d",
                                                  "%05d", "%+d", "% d", "%.3d", "%.0d", "%+06d"};

// The two overloads keep the argument's own type, since a %f conversion needs a double and a %d
// conversion an int.
std::string Printf(const char* format, double v) { return kel::Format(format, v); }
std::string Printf(const char* format, int v) { return kel::Format(format, v); }

TEST(LineFormat, NumbersAreThoseOfPrintf) {
    for (const char* f : kRealFormats) {
        const kel::LineFormat format(f);
        // Comparing text rather than numbers makes padding and the sign of zero count, and lets
        // NaN be checked although NaN never equals itself.
        for (double v : kReals) EXPECT_EQ(format(v), Printf(f, v)) << f << " " << v;
    }
    for (const char* f : kIntegerFormats) {
        const kel::LineFormat format(f);
        for (long long v : kIntegers)
            EXPECT_EQ(format(static_cast<int>(v)), Printf(f, static_cast<int>(v))) << f << " " << v;
    }
}

TEST(LineFormat, RandomAndHalfwayValuesAtEveryPrecision) {
    // Binary fractions are exact halfway cases for the decimals after them (ties to even).
    std::vector<double> values;
    // An odd k divided by 2^j has exactly j decimals, the last one a 5, so printing j-1 decimals
    // is a true tie. For k=1 and j=3 the value is 0.125, and %.2f gives 0.12; k=3 gives 0.375 and
    // 0.38. Adding 0, 1000 or 2000 keeps the tie and lengthens the integer part.
    for (int j = 1; j <= 12; ++j)
        for (int k = 1; k < 40; k += 2) values.push_back(std::ldexp(k, -j) + (j % 3) * 1000.0);
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced with
    // the same standard library.
    std::mt19937_64 random(15);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> exponent(-25, 22);
    for (int i = 0; i < 4000; ++i) {
        const double v = mantissa(random) * std::pow(10.0, exponent(random));
        values.push_back(i % 2 ? v : -v);
    }
    for (int precision = 0; precision <= 18; ++precision) {
        const std::string f = "%." + std::to_string(precision) + "f";
        const kel::LineFormat format(f);
        // ASSERT stops at the first mismatch; with thousands of values at each precision, EXPECT
        // could flood the log.
        for (double v : values) ASSERT_EQ(format(v), Printf(f.c_str(), v)) << f << " " << v;
    }
}

TEST(LineFormat, WholeReportLinesAreThoseOfPrintf) {
    // Two characters in four bytes. Widths count bytes as printf does, so %22s puts 18 spaces
    // before them and %6s puts two.
    const std::string name = "H-400x200x8x13", cp932 = "\x8c\xc5\x92\xe8";  // 固定
    struct Line {
        const char* format;
        std::string got, want;
    };
    // With the arguments used below, -0.0 keeps its sign as "-0.0000", 1.23456e-3 becomes "0.0012"
    // and 2.5e-5 becomes "0.0000", each padded to eleven columns.
    const kel::LineFormat row("%4d%2c %11.4f%11.4f%11.4f");
    const kel::LineFormat member("%3d %3d %3d %22s%3s%22s%3s%22s%3s");
    const kel::LineFormat ratios("%11s %11.3f%c%10.3f%c%10.3f%c");
    const kel::LineFormat legend("  <%s> (%s) 100%% %s");
    const kel::LineFormat buckling("%11s       %.0f/%.0f/%.0f%11.1f%11.1f%11.1f");
    const kel::LineFormat truncated("[%.3s|%-6s|%6s]");
    EXPECT_EQ(row(12, 'S', -0.0, 1.23456e-3, 2.5e-5), kel::Format("%4d%2c %11.4f%11.4f%11.4f", 12, 'S', -0.0, 1.23456e-3, 2.5e-5));
    EXPECT_EQ(member(1, 2, 3, name.c_str(), "FA", "", "", cp932.c_str(), "FD"),
              kel::Format("%3d %3d %3d %22s%3s%22s%3s%22s%3s", 1, 2, 3, name.c_str(), "FA", "", "",
                          cp932.c_str(), "FD"));
    // 0.9995 and -1.0005 look like ties at three decimals but have no exact binary form, so the
    // stored value decides the rounding, not the decimal spelling.
    EXPECT_EQ(ratios("", 1.0, '*', 0.9995, ' ', -1.0005, '*'),
              kel::Format("%11s %11.3f%c%10.3f%c%10.3f%c", "", 1.0, '*', 0.9995, ' ', -1.0005, '*'));
    EXPECT_EQ(legend(cp932.c_str(), "G+P", "x"), kel::Format("  <%s> (%s) 100%% %s", cp932.c_str(), "G+P", "x"));
    EXPECT_EQ(buckling("", 1.0, 0.0, 1.0, 12.25, 0.05, 3000.0),
              kel::Format("%11s       %.0f/%.0f/%.0f%11.1f%11.1f%11.1f", "", 1.0, 0.0, 1.0, 12.25, 0.05, 3000.0));
    EXPECT_EQ(truncated("abcdef", "ab", cp932.c_str()), kel::Format("[%.3s|%-6s|%6s]", "abcdef", "ab", cp932.c_str()));
}

// The later cases use literal expectations because printf leaves a missing argument, or one of the
// wrong type, undefined and so can't serve as the reference.
TEST(LineFormat, OtherConversionsAndOddFormats) {
    // Conversions the formatter leaves to printf still come out as printf's.
    EXPECT_EQ(kel::LineFormat("%g|%5.2G|%x|%#o")(0.25, 1e-9, 255, 8), kel::Format("%g|%5.2G|%x|%#o", 0.25, 1e-9, 255, 8));
    // A missing argument prints as zero or empty; a lone '%' at the end stays.
    EXPECT_EQ(kel::LineFormat("%d|%s|%.1f")(), "0||0.0");
    EXPECT_EQ(kel::LineFormat("100%")(), "100%");
    EXPECT_EQ(kel::LineFormat("no conversion")(), "no conversion");
    // An integer for a real conversion and the reverse are converted, not reinterpreted.
    EXPECT_EQ(kel::LineFormat("%.1f %d")(2, 3.7), "2.0 3");
}

TEST(LineFormat, ThePrintfRouteGivesTheSame) {
    // The switch is global, so it covers both construction and call of the first formatter and is
    // cleared before the second one is built. Left on, the comparison would test the printf route
    // against itself.
    kel::g_bFormatWithPrintf = true;
    const std::string viaPrintf = kel::LineFormat("%4d%2c %11.3e|%-5s|%+.2f")(7, 'S', -1234.5, "ab", 0.005);
    kel::g_bFormatWithPrintf = false;
    // -1234.5 is an exact tie at %.3e and goes to the even digit, -1.234e+03, while 0.005 is
    // stored slightly above its decimal value and prints as +0.01.
    EXPECT_EQ(viaPrintf, kel::LineFormat("%4d%2c %11.3e|%-5s|%+.2f")(7, 'S', -1234.5, "ab", 0.005));
    EXPECT_EQ(viaPrintf, kel::Format("%4d%2c %11.3e|%-5s|%+.2f", 7, 'S', -1234.5, "ab", 0.005));
}

}  // namespace
