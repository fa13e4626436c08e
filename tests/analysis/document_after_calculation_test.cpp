// A document written after a calculation and read back: the combinations, the checks, the
// diagram maxima and the message log come out as the calculation left them, with no new lines.
#include <gtest/gtest.h>

#include <string>

#include "model/DocumentFile.h"
#include "model/Globals.h"
#include "platform/core/Cp932.h"
#include "tests/common/DesignFrame.h"

namespace {

// The parameter chooses the calculation: 0 runs the normal one, 1 the tension-only one.
class DocumentAfterCalculation : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }
};

// Values are compared for exact equality, without a tolerance: what was written must come back as
// the same double. The text in at names the member and the combination in a failure.
void ExpectSameRecord(const CElementStress& a, const CElementStress& b, const std::string& at) {
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(a.m_dM[p], b.m_dM[p]) << at;
        EXPECT_EQ(a.m_dC[p], b.m_dC[p]) << at;
        EXPECT_EQ(a.m_dFb[p], b.m_dFb[p]) << at;
        EXPECT_EQ(a.m_dBendRatio[p], b.m_dBendRatio[p]) << at;
        EXPECT_EQ(a.m_dCombRatio[p], b.m_dCombRatio[p]) << at;
        EXPECT_EQ(a.m_dMaxRatio[p], b.m_dMaxRatio[p]) << at;
    }
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(a.m_dQ[p], b.m_dQ[p]) << at;
        EXPECT_EQ(a.m_dN[p], b.m_dN[p]) << at;
        EXPECT_EQ(a.m_dShearRatio[p], b.m_dShearRatio[p]) << at;
        EXPECT_EQ(a.m_dAxialRatio[p], b.m_dAxialRatio[p]) << at;
        EXPECT_EQ(a.m_dEquivRatio[p], b.m_dEquivRatio[p]) << at;
    }
    for (int p = 0; p < 7; ++p) EXPECT_EQ(a.m_dDesign[p], b.m_dDesign[p]) << at;
    EXPECT_EQ(a.m_dDefl, b.m_dDefl) << at;
    EXPECT_EQ(a.m_dMidDefl, b.m_dMidDefl) << at;
}

TEST_P(DocumentAfterCalculation, GivesTheSameCombinationsChecksAndLog) {
    // Used both to pick the calculation and as the value expected in the flag of the document read
    // back.
    const int tensionOnly = GetParam();
    CKelControl calculated;
    kel::test::BuildDesignFrame(calculated);
    ASSERT_EQ(tensionOnly ? calculated.CalculateTensionOnly() : calculated.Calculate(), 0);
    // These are assertions because the comparisons below would prove little on a model without
    // results, and two empty logs would be equal in any case.
    ASSERT_EQ(calculated.m_nCalcStatus, 1);
    ASSERT_EQ(calculated.m_bChecked, 1);
    ASSERT_FALSE(calculated.m_arrMessages.empty());  // the frame has warnings to keep

    std::string bytes;
    ASSERT_TRUE(kel::MakeDocumentBytes(calculated, &bytes, nullptr));
    // A fresh model, so whatever it holds afterwards came through the bytes or was worked out
    // while reading them.
    CKelControl read;
    ASSERT_EQ(kel::ReadDocumentBytes(bytes, read, nullptr), kel::ReadResult::ok);

    EXPECT_EQ(read.m_arrMessages, calculated.m_arrMessages);
    EXPECT_EQ(read.m_nCalcStatus, 1);
    EXPECT_EQ(read.m_bTensionOnly, tensionOnly);
    EXPECT_EQ(read.m_bChecked, 1);
    EXPECT_EQ(read.m_pCaseUsed, calculated.m_pCaseUsed);
    EXPECT_EQ(read.m_nLoadFlags, 3);
    EXPECT_EQ(read.m_dMaxDisp, calculated.m_dMaxDisp);
    EXPECT_EQ(read.m_dMaxMoment, calculated.m_dMaxMoment);
    // The loop indexes both lists with the same i, so a difference in size has to end the test
    // before it.
    ASSERT_EQ(read.m_listElements.size(), calculated.m_listElements.size());
    for (std::size_t i = 0; i < read.m_listElements.size(); ++i) {
        const CKelElement* a = read.m_listElements[i];
        const CKelElement* b = calculated.m_listElements[i];
        for (int k = 0; k < 2; ++k) {
            // Stops here for the same reason: r runs over both record lists at once.
            ASSERT_EQ(a->m_listCombStress[k].size(), b->m_listCombStress[k].size());
            for (std::size_t r = 0; r < a->m_listCombStress[k].size(); ++r)
                ExpectSameRecord(*a->m_listCombStress[k][r], *b->m_listCombStress[k][r],
                                 "member " + std::to_string(a->m_nNo) + " " + a->m_listCombStress[k][r]->m_strName);
        }
    }
    for (std::size_t i = 0; i < read.m_listJoints.size(); ++i)
        for (int k = 0; k < 2; ++k)
            for (std::size_t r = 0; r < read.m_listJoints[i]->m_listCombDisp[k].size(); ++r)
                for (int d = 0; d < 3; ++d) {
                    // Joints are paired by position in the list, and d runs over the three degrees
                    // of freedom. The support codes are compared too because a displacement record
                    // keeps its own copy of them.
                    const CJointDisp* a = read.m_listJoints[i]->m_listCombDisp[k][r];
                    const CJointDisp* b = calculated.m_listJoints[i]->m_listCombDisp[k][r];
                    EXPECT_EQ(a->m_dDisp[d], b->m_dDisp[d]);
                    EXPECT_EQ(a->m_dReact[d], b->m_dReact[d]);
                    EXPECT_EQ(a->m_nSupport[d], b->m_nSupport[d]);
                }
    // Nothing saved changed on the way.
    std::string again;
    // Writing the read model again also covers saved fields that are not compared one by one
    // above.
    ASSERT_TRUE(kel::MakeDocumentBytes(read, &again, nullptr));
    // Compared as a plain truth value, since EXPECT_EQ would print both documents in full on a
    // failure.
    EXPECT_TRUE(again == bytes);
}

// A plain TEST_F on the parameterised fixture runs once and must not call GetParam(), which is
// valid only inside a TEST_P.
TEST_F(DocumentAfterCalculation, DiagramMaximaOfTheCasesComeBack) {
    // Without combinations the maxima are the solved cases' own.
    CKelControl calculated;
    kel::test::BuildDesignFrame(calculated);
    // Has to come before the calculation, which would otherwise take the combinations into
    // account.
    calculated.DeleteCombinations();
    ASSERT_EQ(calculated.Calculate(), 0);
    // Rules out a trivial pass in which both maxima are zero.
    ASSERT_GT(calculated.m_dMaxDisp, 0.0);
    std::string bytes;
    ASSERT_TRUE(kel::MakeDocumentBytes(calculated, &bytes, nullptr));
    CKelControl read;
    ASSERT_EQ(kel::ReadDocumentBytes(bytes, read, nullptr), kel::ReadResult::ok);
    EXPECT_EQ(read.m_dMaxDisp, calculated.m_dMaxDisp);
    EXPECT_EQ(read.m_dMaxMoment, calculated.m_dMaxMoment);
}

INSTANTIATE_TEST_SUITE_P(Runs, DocumentAfterCalculation, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // GoogleTest puts this text into the test's name, so it may hold only
                             // letters, digits and underscores and must differ between parameters.
                             return info.param ? std::string("TensionOnly") : std::string("Normal");
                         });

}  // namespace
