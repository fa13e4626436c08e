// The whole report of a frame calculated through to its member checks, byte for byte.
#include <gtest/gtest.h>

#include "GoldenFile.h"
#include "analysis/WorkTables.h"
#include "model/Globals.h"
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

}  // namespace
