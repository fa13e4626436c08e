// Whole reports of small frames compared byte for byte with CP932 files in tests/data/report.
#include <gtest/gtest.h>

#include "../common/CommaLocale.h"
#include "GoldenFile.h"
#include "ReportModels.h"
#include "model/Globals.h"
#include "report/Report.h"

namespace {

using kel::test::ReportLevel;

// A golden file together with the model level and output mode that produce its text.
struct GoldenCase {
    const char* file;
    ReportLevel level;
    int printing;
    int printUnit;  // of the model: 1 SI, 0 gravitational
};

// GoogleTest finds this by argument-dependent lookup and names the file in its messages instead of
// dumping the bytes of the struct.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.file; }

// Printing and g_pControl are set after the reset, so nothing from an earlier test reaches the
// report. The pointer is cleared before the local model dies. The lines are joined after the
// second reset, so ResetGlobals must leave the line buffer alone.
std::string MakeReportText(const GoldenCase& c) {
    ResetGlobals();
    CKelControl model;
    CReportOptions options;
    kel::test::BuildReportModel(model, c.level, &options);
    model.m_nPrintUnit = c.printUnit;
    g_pControl = &model;
    g_bPrinting = c.printing;
    EXPECT_EQ(model.MakeReport(options), 0);
    g_pControl = nullptr;
    ResetGlobals();
    return kel::test::JoinedReportLines();
}

class ReportGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(ReportGolden, MatchesFileByteForByte) {
    const GoldenCase& c = GetParam();
    kel::test::ExpectGoldenFile(c.file, MakeReportText(c));
}

TEST_P(ReportGolden, SameBytesUnderACommaDecimalLocale) {
    const GoldenCase& c = GetParam();
    // Made before the locale changes, so it serves as the reference.
    const std::string plain = MakeReportText(c);
    if (!kel::test::UseCommaLocale()) GTEST_SKIP() << "no comma-decimal locale here";
    const std::string comma = MakeReportText(c);
    // Restored before the comparison, so later tests run in the C locale whatever the outcome.
    kel::test::RestoreCLocale();
    EXPECT_TRUE(plain == comma) << kel::test::FirstDifference(comma, plain);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ReportGolden,
    ::testing::Values(GoldenCase{"uncalculated.txt", ReportLevel::uncalculated, 0, 1},
                      GoldenCase{"results.txt", ReportLevel::results, 0, 1},
                      GoldenCase{"checks.txt", ReportLevel::checks, 0, 1},
                      // SI input printed in gravitational units.
                      GoldenCase{"checks_printed.txt", ReportLevel::checks, 1, 0}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) {
        // Test names may hold only letters, digits and underscores, so the extension goes:
        // checks_printed.txt becomes checks_printed.
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

}  // namespace
