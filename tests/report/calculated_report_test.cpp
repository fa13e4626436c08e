// The whole report of a frame calculated through to its member checks, byte for byte.
#include <gtest/gtest.h>

#include "GoldenFile.h"
#include "analysis/WorkTables.h"
#include "model/Globals.h"
#include "platform/core/LineFormat.h"
#include "report/Report.h"
#include "tests/common/DesignFrame.h"

namespace {

std::string CalculatedReport(int tensionOnly, bool portable = false) {
    ResetGlobals();
    kel::g_bPortableFactorization = portable;
    CKelControl model;
    kel::test::BuildDesignFrame(model);
    EXPECT_EQ(tensionOnly ? model.CalculateTensionOnly() : model.Calculate(), 0);
    EXPECT_EQ(model.m_bChecked, 1);
    g_pControl = &model;
    EXPECT_EQ(model.MakeReport(CReportOptions()), 0);
    g_pControl = nullptr;
    kel::g_bPortableFactorization = false;
    ResetGlobals();
    return kel::test::JoinedReportLines();
}

TEST(CalculatedReport, MatchesFileByteForByte) {
    kel::test::ExpectGoldenFile("calculated.txt", CalculatedReport(0));
}

TEST(CalculatedReport, TensionOnlyRunMatchesFileByteForByte) {
    kel::test::ExpectGoldenFile("calculated_tension_only.txt", CalculatedReport(1));
}

TEST(CalculatedReport, SameTextFromEitherFactorisationBuild) {
    // The builds differ in rounding only, which no printed digit may show.
    for (int tensionOnly : {0, 1}) {
        const std::string native = CalculatedReport(tensionOnly), portable = CalculatedReport(tensionOnly, true);
        EXPECT_TRUE(native == portable) << kel::test::FirstDifference(portable, native);
    }
}

// The report of the calculated frame through the formatter and through snprintf, for every
// number format and unit a user can choose, on the screen and printed in the other units.
TEST(CalculatedReport, SameBytesAsPrintfInEveryNumberFormat) {
    ResetGlobals();
    CKelControl model;
    kel::test::BuildDesignFrame(model);
    ASSERT_EQ(model.Calculate(), 0);
    g_pControl = &model;
    auto report = [&](bool viaPrintf) {
        kel::g_bFormatWithPrintf = viaPrintf;
        EXPECT_EQ(model.MakeReport(CReportOptions()), 0);
        kel::g_bFormatWithPrintf = false;
        return kel::test::JoinedReportLines();
    };
    for (int printing : {0, 1}) {
        g_bPrinting = printing;
        model.m_nPrintUnit = printing ? 0 : 1;
        for (int format : {0, 1}) {
            for (int decimals : {0, 1, 2, 3, 4, 6, 9}) {
                model.m_nStressFormat = model.m_nDispFormat = format;
                model.m_nStressDecimals = model.m_nDispDecimals = decimals;
                model.m_nForceUnit = decimals % 2;
                model.m_nMomentUnit = model.m_nDispUnit = decimals % 3;
                const std::string fast = report(false), printf = report(true);
                EXPECT_TRUE(fast == printf) << "format " << format << " decimals " << decimals
                                            << " printing " << printing << "\n"
                                            << kel::test::FirstDifference(fast, printf);
            }
        }
    }
    g_pControl = nullptr;
    ResetGlobals();
}

}  // namespace
