// Load combinations: the expression and term syntax, the joint and member forms with case
// factors and stress increase ratios, the records of both lists, and what a failed step leaves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Cp932.h"
#include "tests/analysis/AnalysisFixture.h"

namespace {

// Per-case values of one joint and one member: case c (G, P, S, W, K) holds 10^c times a base
// value, so every sum of factored cases reads off its factors digit by digit.
class Combination : public kel::test::AnalysisTest {
protected:
    static constexpr const char* kCases[] = {"G", "P", "S", "W", "K"};

    void SetUp() override {
        AnalysisTest::SetUp();
        double scale = 1.0;
        for (const char* c : kCases) {
            CStressName* lc = m.m_listCases.Emplace(c, c, 1.0, 1.0, 1.0);
            if (std::string(c) == "W") {
                lc->m_dMomentFactor = 0.5;
                lc->m_dShearFactor = 0.25;
                lc->m_dAxialFactor = 2.0;
            }
            CJointDisp* d = joint->m_listCaseDisp.Emplace();
            d->SetName(c);
            for (int k = 0; k < 3; ++k) {
                d->m_dDisp[k] = scale * (k + 1);
                d->m_dReact[k] = -scale * (k + 4);
            }
            CElementStress* s = member->m_listCaseStress.Emplace();
            s->SetName(c);
            for (int p = 0; p < 3; ++p) s->m_dM[p] = scale * (p + 1);
            for (int p = 0; p < 2; ++p) {
                s->m_dQ[p] = scale * (p + 4);
                s->m_dN[p] = scale * (p + 6);
            }
            s->m_dDefl = scale * 8;
            s->m_dMidDefl = scale * 9;
            scale *= 10.0;
        }
        joint->FindDisp("G", 0)->m_nSupport[0] = 1;
        joint->FindDisp("W", 0)->m_nSupport[0] = 2;
        joint->FindDisp("W", 0)->m_nSupport[1] = -7;
        joint->FindDisp("K", 0)->m_nSupport[2] = 2;
        CElementStress* w = member->FindStress("W", 0);
        w->m_dIncrease[0] = 1.5;
        w->m_dIncrease[1] = 1.25;
        w->m_dIncrease[2] = 1.1;
    }

    CKelJoint* joint = Joint(1, 0, 0);
    CKelElement* member = Member(1, 1, 1);
};

TEST_F(Combination, TermsAndTokens) {
    struct Term {
        const char* text;
        double factor;
        const char* symbol;
    } terms[] = {
        {"0.35*S", 0.35, "S"}, {"2*G*1.5", 3.0, "G"},  {"G*P", 1.0, "P"},   {"1.2G", 1.0, "1.2G"},
        {"*G", 1.0, "*G"},     {"1e2*G", 1.0, "G"},    {"2**G", 2.0, "*G"}, {" 0.5 * K ", 0.5, "K"},
        {"2", 2.0, ""},        {".5*G", 0.5, "G"},     {"x1*3", 3.0, "x1"}, {"1/4*G", 1.0, "G"},
        {"..*G", 0.0, "G"},    {"G*", 1.0, "G"},
    };
    for (const Term& t : terms) {
        std::string symbol = "stale";
        EXPECT_DOUBLE_EQ(m.ParseTerm(t.text, symbol), t.factor) << t.text;
        EXPECT_EQ(symbol, t.symbol) << t.text;
    }
    std::string symbol;
    EXPECT_EQ(m.ParseTerm(CP932("0.5*地震"), symbol), 0.5);
    EXPECT_EQ(symbol, CP932("地震"));

    for (const char* letter : {"G", "z", "1e2", "a.5", "\x82\x60"}) EXPECT_EQ(CKelControl::IsSymbolToken(letter), 1.0) << letter;
    for (const char* number : {"12", "0.35", "*", "", "1/2"}) EXPECT_EQ(CKelControl::IsSymbolToken(number), 0.0) << number;

    double fM, fQ, fN;
    EXPECT_EQ(m.FindCaseFactors("W", fM, fQ, fN), 0);
    EXPECT_EQ(fM, 0.5);
    EXPECT_EQ(fQ, 0.25);
    EXPECT_EQ(fN, 2.0);
    for (const char* none : {"X", "", "w"}) {
        EXPECT_EQ(m.FindCaseFactors(none, fM, fQ, fN), -1) << none;
        EXPECT_EQ(fM + fQ + fN, 3.0) << none;
    }
}

TEST_F(Combination, ExpressionsInTheJointForm) {
    struct Expression {
        const char* text;
        int result;
        double dx;  // D-X: the factors of G, P, S, W, K as digits
    } expressions[] = {
        {"G+P+0.35*S+W", 0, 1000 + 35 + 10 + 1},
        {"-K", 0, -10000},
        {"G+-K", 0, 1 - 10000},
        {"G + P", 0, 11},
        {"G--P", 0, 1 - 10},
        {"+G-+P", 0, 11},  // of several signs the last one counts
        {"2*G*1.5-0.5*W", 0, 3 - 500},
        {"1e2*G", 0, 1},
        {"G+2", -1, 1},
        {"*G", -1, 0},
        {"G+X+P", -1, 11},
        {"g", -1, 0},
        {"   ", 0, 0},
        {"", 0, 0},
        {"G*P", 0, 10},
    };
    for (const Expression& e : expressions) {
        CJointDisp target;
        EXPECT_EQ(m.ParseCombination(joint->m_listCaseDisp, e.text, target), e.result) << e.text;
        EXPECT_DOUBLE_EQ(target.m_dDisp[0], e.dx) << e.text;
        EXPECT_DOUBLE_EQ(target.m_dDisp[2], 3 * e.dx) << e.text;
        EXPECT_DOUBLE_EQ(target.m_dReact[1], -5 * e.dx) << e.text;
    }

    // Support states: the OR of what the summed cases hold, a dependency counting as free.
    CJointDisp target;
    EXPECT_EQ(m.ParseCombination(joint->m_listCaseDisp, "G+W+K", target), 0);
    EXPECT_EQ(target.m_nSupport[0], 3);
    EXPECT_EQ(target.m_nSupport[1], 0);
    EXPECT_EQ(target.m_nSupport[2], 2);

    // A case the joint has no record of adds nothing and does not fail.
    m.m_listCases.Emplace("E", "E", 1.0, 1.0, 1.0);
    CJointDisp other;
    EXPECT_EQ(m.ParseCombination(joint->m_listCaseDisp, "G+E", other), 0);
    EXPECT_DOUBLE_EQ(other.m_dDisp[0], 1.0);
}

TEST_F(Combination, MemberFormTakesCaseFactorsAndIncreaseRatios) {
    CElementStress t;
    ASSERT_EQ(m.ParseCombination(member->m_listCaseStress, "G+2*W", t), 0);
    // W (x1000) with moments x0.5, shears x0.25, axial forces x2, deflections as they are.
    const double w = 2 * 1000;
    EXPECT_DOUBLE_EQ(t.m_dM[0], 1 + 0.5 * w * 1);
    EXPECT_DOUBLE_EQ(t.m_dM[2], 3 + 0.5 * w * 3);
    EXPECT_DOUBLE_EQ(t.m_dQ[1], 5 + 0.25 * w * 5);
    EXPECT_DOUBLE_EQ(t.m_dN[0], 6 + 2.0 * w * 6);
    EXPECT_DOUBLE_EQ(t.m_dDefl, 8 + w * 8);
    EXPECT_DOUBLE_EQ(t.m_dMidDefl, 9 + w * 9);
    // Design forces: the same, each times the increase ratio of its position (i, j, centre).
    const double want[7] = {1 + 0.5 * w * 1 * 1.5,  2 + 0.5 * w * 2 * 1.25, 3 + 0.5 * w * 3 * 1.1,
                            4 + 0.25 * w * 4 * 1.5, 5 + 0.25 * w * 5 * 1.25, 6 + 2.0 * w * 6 * 1.5,
                            7 + 2.0 * w * 7 * 1.25};
    for (int p = 0; p < 7; ++p) EXPECT_DOUBLE_EQ(t.m_dDesign[p], want[p]) << p;
}

TEST_F(Combination, RecordsOfBothListsAreClearedAndRefilled) {
    m.m_listLongComb.Emplace("G+P", 0, 0.0);
    m.m_listShortComb.Emplace("G+P", 0, 0.0);
    m.m_listShortComb.Emplace("G+P+K", 0, 0.0);
    m.m_listShortComb.Emplace(" ", 0, 0.0);
    m.m_listShortComb.Emplace("G+P+K", 0, 0.0);  // twice: one record, refilled, not summed twice
    // Earlier records: stale values go, the user's C given directly stays.
    CElementStress* old = member->m_listCombStress[1].Emplace();
    old->SetName("G+P+K");
    old->m_dM[0] = old->m_dDesign[6] = old->m_dMidDefl = 99.0;
    old->m_bDirectC = 1;
    old->m_dC[0] = 1.75;
    CJointDisp* oldDisp = joint->m_listCombDisp[1].Emplace();
    oldDisp->SetName("G+P+K");
    oldDisp->m_dReact[2] = 99.0;
    oldDisp->m_nSupport[1] = 2;

    EXPECT_EQ(m.CombineJoints(), 0);
    EXPECT_EQ(m.CombineMembers(), 0);
    ASSERT_EQ(joint->m_listCombDisp[0].size(), 1u);
    ASSERT_EQ(joint->m_listCombDisp[1].size(), 3u);
    ASSERT_EQ(member->m_listCombStress[1].size(), 3u);
    EXPECT_DOUBLE_EQ(joint->FindDisp("G+P", 1)->m_dDisp[0], 11.0);
    EXPECT_DOUBLE_EQ(joint->FindDisp("G+P", 2)->m_dDisp[0], 11.0);
    EXPECT_EQ(joint->FindDisp("G+P+K", 2), oldDisp);
    EXPECT_DOUBLE_EQ(oldDisp->m_dReact[2], -6.0 * 10011);
    EXPECT_EQ(oldDisp->m_nSupport[1], 0);
    EXPECT_EQ(member->FindStress("G+P+K", 2), old);
    EXPECT_DOUBLE_EQ(old->m_dM[0], 10011.0);
    EXPECT_DOUBLE_EQ(old->m_dDesign[6], 7.0 * 10011);
    EXPECT_DOUBLE_EQ(old->m_dMidDefl, 9.0 * 10011);
    EXPECT_EQ(old->m_dC[0], 1.75);
    const CElementStress* blank = member->FindStress(" ", 2);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->m_dM[0], 0.0);
    EXPECT_EQ(blank->m_dC[2], 1.0);
    EXPECT_EQ(blank->m_dIncrease[1], 1.0);
    // The diagram maxima take the combinations in.
    EXPECT_DOUBLE_EQ(m.m_dMaxMoment, 3.0 * 10011);
    EXPECT_DOUBLE_EQ(m.m_dMaxDisp, 2.0 * 10011);
}

TEST_F(Combination, FailedStepLeavesNoCheckOfAnEarlierCalculation) {
    m.m_listLongComb.Emplace("G+P", 0, 0.0);
    m.m_listShortComb.Emplace("G+Q", 0, 0.0);  // no case Q
    m.m_bChecked = 1;
    for (int k = 0; k < 2; ++k) {
        CElementStress* r = member->m_listCombStress[k].Emplace();
        r->SetName(k == 0 ? "G+P" : "G+Q");
        r->m_dMaxRatio[0] = r->m_dBendRatio[2] = r->m_dFb[1] = 0.8;
        r->m_dC[0] = 1.3;
    }
    // A record of a combination no longer in the lists is cleared too.
    CElementStress* gone = member->m_listCombStress[1].Emplace();
    gone->SetName("G-P");
    gone->m_dEquivRatio[1] = 0.9;

    EXPECT_NE(m.CalcCombinations(1), 0);
    EXPECT_EQ(m.m_bChecked, 0);
    for (int k = 0; k < 2; ++k) {
        for (const CElementStress* r : member->m_listCombStress[k]) {
            EXPECT_EQ(r->m_dMaxRatio[0], 0.0) << r->m_strName;
            EXPECT_EQ(r->m_dBendRatio[2], 0.0) << r->m_strName;
            EXPECT_EQ(r->m_dFb[1], 0.0) << r->m_strName;
            EXPECT_EQ(r->m_dEquivRatio[1], 0.0) << r->m_strName;
            EXPECT_EQ(r->m_dC[0], 1.0) << r->m_strName;
        }
    }
    // The terms that could be evaluated are in.
    EXPECT_DOUBLE_EQ(member->FindStress("G+Q", 2)->m_dM[0], 1.0);
    EXPECT_DOUBLE_EQ(member->FindStress("G+P", 1)->m_dM[0], 11.0);
    EXPECT_TRUE(m.m_arrMessages.empty());
}

}  // namespace
