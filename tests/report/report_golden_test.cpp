// Whole reports of small frames compared byte for byte with CP932 files in tests/data/report.
// KEL_UPDATE_GOLDEN=1 rewrites the files from the current output instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "../common/CommaLocale.h"
#include "ReportModels.h"
#include "model/Globals.h"
#include "report/Report.h"

namespace {

using kel::test::ReportLevel;

struct GoldenCase {
    const char* file;
    ReportLevel level;
    int printing;
    int printUnit;  // of the model: 1 SI, 0 gravitational
};

void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.file; }

std::string Joined() {
    std::string s;
    for (const std::string& line : g_arrReportLines) s += line + "\n";
    return s;
}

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
    return Joined();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first differing line, for a readable failure.
std::string FirstDifference(const std::string& got, const std::string& want) {
    std::istringstream a(got), b(want);
    std::string la, lb;
    for (int n = 1;; ++n) {
        bool ha = static_cast<bool>(std::getline(a, la));
        bool hb = static_cast<bool>(std::getline(b, lb));
        if (!ha && !hb) return "no line differs (line ends?)";
        if (la != lb || ha != hb)
            return "line " + std::to_string(n) + ":\n  got  " + kel::Cp932ToUtf8Lenient(la) +
                   "\n  want " + kel::Cp932ToUtf8Lenient(lb);
    }
}

class ReportGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(ReportGolden, MatchesFileByteForByte) {
    const GoldenCase& c = GetParam();
    const std::string path = std::string(KEL_TEST_DATA) + "/report/" + c.file;
    const std::string got = MakeReportText(c);
    if (const char* update = std::getenv("KEL_UPDATE_GOLDEN"); update && *update == '1') {
        std::ofstream(path, std::ios::binary) << got;
        GTEST_SKIP() << "rewrote " << path;
    }
    const std::string want = ReadFile(path);
    ASSERT_FALSE(want.empty()) << path;
    EXPECT_TRUE(got == want) << FirstDifference(got, want);
}

TEST_P(ReportGolden, SameBytesUnderACommaDecimalLocale) {
    const GoldenCase& c = GetParam();
    const std::string plain = MakeReportText(c);
    if (!kel::test::UseCommaLocale()) GTEST_SKIP() << "no comma-decimal locale here";
    const std::string comma = MakeReportText(c);
    kel::test::RestoreCLocale();
    EXPECT_TRUE(plain == comma) << FirstDifference(comma, plain);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ReportGolden,
    ::testing::Values(GoldenCase{"uncalculated.txt", ReportLevel::uncalculated, 0, 1},
                      GoldenCase{"results.txt", ReportLevel::results, 0, 1},
                      GoldenCase{"checks.txt", ReportLevel::checks, 0, 1},
                      // SI input printed in gravitational units.
                      GoldenCase{"checks_printed.txt", ReportLevel::checks, 1, 0}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) {
        std::string name = info.param.file;
        return name.substr(0, name.find('.'));
    });

}  // namespace
