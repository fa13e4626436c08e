// The whole report of a frame calculated through to its member checks, byte for byte.
#include <gtest/gtest.h>

#include "GoldenFile.h"
#include "model/Globals.h"
#include "report/Report.h"
#include "tests/common/DesignFrame.h"

namespace {

std::string CalculatedReport(int tensionOnly) {
    ResetGlobals();
    CKelControl model;
    kel::test::BuildDesignFrame(model);
    EXPECT_EQ(tensionOnly ? model.CalculateTensionOnly() : model.Calculate(), 0);
    EXPECT_EQ(model.m_bChecked, 1);
    g_pControl = &model;
    EXPECT_EQ(model.MakeReport(CReportOptions()), 0);
    g_pControl = nullptr;
    ResetGlobals();
    return kel::test::JoinedReportLines();
}

TEST(CalculatedReport, MatchesFileByteForByte) {
    kel::test::ExpectGoldenFile("calculated.txt", CalculatedReport(0));
}

TEST(CalculatedReport, TensionOnlyRunMatchesFileByteForByte) {
    kel::test::ExpectGoldenFile("calculated_tension_only.txt", CalculatedReport(1));
}

}  // namespace
