// A value that is not a finite number, in the input or on the way, never gives a result or
// rates a member: the calculation refuses it, and the check of a member stops on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "platform/core/Format.h"
#include "report/Report.h"
#include "tests/common/DesignFrame.h"
#include "tests/common/ReportScan.h"
#include "tests/report/GoldenFile.h"

namespace {

using kel::test::NotANumberLines;

// Ordered comparisons with NaN are false, so a test like ratio > 1.0 does not catch it and a bad
// member could pass as OK. That is why the code has to look for such values explicitly.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The seven lines of each of a member's records in the section-check tables, in report order.
std::vector<std::vector<std::string>> CheckBlocks(const CKelControl& m, int no) {
    // Works on the global report lines, so a report must have been made first. The member has to
    // exist, as the pointer is used unchecked.
    const CKelElement* e = m.FindElement(no);
    const std::string head =
        kel::Format("%3d %3d %3d ", no, e->GetJointNumber(0), e->GetJointNumber(1));
    std::vector<std::vector<std::string>> blocks;
    const std::vector<std::string>& lines = g_arrReportLines;
    // Written as i + 6 < size because size - 7 would wrap round to a huge unsigned number for a
    // report of fewer than seven lines.
    for (std::size_t i = 0; i + 6 < lines.size(); ++i) {
        // Other tables can begin a line with the same three numbers, so this match is only the
        // first filter; the verdict at the end of the sixth line settles it.
        if (lines[i].compare(0, head.size(), head) != 0) continue;
        const std::string& last = lines[i + 5];
        // Keeps size() - 2 from wrapping round on an empty or very short line.
        if (last.size() < 3) continue;
        const std::string verdict = last.substr(last.size() - 2);
        if (verdict == "OK" || verdict == "NG" || verdict == "--")
            blocks.emplace_back(lines.begin() + i, lines.begin() + i + 7);
    }
    return blocks;
}

std::vector<std::string> Verdicts(const CKelControl& m, int no) {
    // One entry per record of the member, in report order, taken from the last two characters of
    // the sixth line.
    std::vector<std::string> verdicts;
    for (const std::vector<std::string>& b : CheckBlocks(m, no))
        verdicts.push_back(b[5].substr(b[5].size() - 2));
    return verdicts;
}

// Returns void because ASSERT_EQ can only be used in such functions. The report is made even for a
// model whose calculation was refused, and must still return 0.
void Report(CKelControl& m, int input) {
    CReportOptions options;
    options.m_bPrintInput = input;
    // The model is reachable through the global only while the report is made.
    g_pControl = &m;
    ASSERT_EQ(m.MakeReport(options), 0);
    g_pControl = nullptr;
}

class FiniteValues : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override {
        // When the assertion in Report fails it returns before clearing the pointer, which would
        // then outlive the test's local model.
        g_pControl = nullptr;
        ResetGlobals();
    }
};

struct Spoilt {
    const char* what;
    // Takes the freshly built frame and damages one input; the generic lambdas below are
    // instantiated for CKelControl.
    std::function<void(CKelControl&)> spoil;
    const char* line;  // UTF-8
};

// Each row builds the frame anew, spoils it and runs both calculations. Both must return -1, set
// the status to -1 and log the one line that names the place.
TEST_F(FiniteValues, CalculationRefusesInputThatIsNotANumber) {
    const Spoilt cases[] = {
        {"NaN joint load", [](auto& m) { m.FindJoint(6)->m_listLoads[0]->m_dLoad[1] = kNaN; },
         "E 節点No6 荷重が異常です"},
        {"infinite joint load", [](auto& m) { m.FindJoint(4)->m_listLoads[0]->m_dLoad[0] = kInf; },
         "E 節点No4 荷重が異常です"},
        {"two loads of 1.7e308 on one joint",
         [](auto& m) {
             // Each load is finite, but their sum of 3.4e308 exceeds the largest double, about
             // 1.8e308. The row therefore needs the total on the joint to be checked, not just the
             // single loads.
             for (int k = 0; k < 2; ++k)
                 kel::test::AddJointLoad(m.FindJoint(5), "W", 1.7e308, 0.0, 0.0, "");
         },
         "E 節点No5 荷重が異常です"},
        {"NaN spring",
         [](auto& m) {
             // Support code 2 makes this degree of freedom a spring, which brings the stiffness
             // set next into play.
             m.FindJoint(1)->m_nSupport[0] = 2;
             m.FindJoint(1)->m_dSpring[0] = kNaN;
         },
         "E 節点No1 バネが異常です"},
        {"infinite spring",
         [](auto& m) {
             m.FindJoint(2)->m_nSupport[1] = 2;
             m.FindJoint(2)->m_dSpring[1] = -kInf;
         },
         "E 節点No2 バネが異常です"},
        {"NaN end spring",
         [](auto& m) {
             // End condition 2 does the same for a member end.
             m.FindElement(4)->SetEndCondition(1, 2);
             m.FindElement(4)->SetEndSpring(1, kNaN);
         },
         "E 部材No4 バネが異常です"},
        {"NaN coordinate", [](auto& m) { m.FindJoint(5)->SetCoord(0, kNaN); },
         "E 節点No5 座標が異常です"},
        {"NaN case factor", [](auto& m) { m.m_listCases[2]->m_dMomentFactor = kNaN; },
         "E 荷重ケースS 係数が異常です"},
        {"NaN member load", [](auto& m) { m.FindElement(5)->m_listLoads[0]->m_dP[0] = kNaN; },
         "E 部材No5 荷重が異常です(G)"},
        {"NaN increase ratio",
         [](auto& m) {
             // A case record made before the calculation carries input, here the increase ratio,
             // so it has to be checked along with the loads.
             CElementStress* r = m.FindElement(4)->m_listCaseStress.Emplace();
             r->SetName("G");
             r->m_dIncrease[2] = kNaN;
         },
         "E 部材No4 応力割増率が異常です(G)"},
        {"NaN Zx", [](auto& m) { m.FindSection("H-400x200x8x13", nullptr)->m_dZx = kNaN; },
         "E 断面H-400x200x8x13 断面性能が異常です"},
        {"NaN F", [](auto& m) { m.FindMaterial("SN400")->m_dF1 = kNaN; },
         "E 材質SN400 F値が異常です"},
        {"NaN lk", [](auto& m) { m.FindElement(1)->m_dLkFactor[0] = kNaN; },
         "E 部材No1 圧縮座屈長割増係数が異常です"},
        {"NaN lb", [](auto& m) { m.FindElement(4)->m_dLb1 = kNaN; },
         "E 部材No4 曲げ座屈長が異常です"},
        {"NaN direct C",
         [](auto& m) {
             CElementStress* r = m.FindElement(4)->m_listCombStress[0].Emplace();
             r->SetName("G+P");
             // Marks C as given directly instead of worked out from the moments, so the
             // calculation has to check it as input.
             r->m_bDirectC = 1;
             r->m_dC[0] = kNaN;
         },
         "E 部材No4 曲げモーメント修正係数が異常です(G+P)"},
        {"NaN deflection factor", [](auto& m) { m.m_dDeflFactorSteel = kNaN; },
         "E 基本条件 変形増大係数が異常です"},
        {"infinite displacement limit", [](auto& m) { m.m_dAbnormalDisp = kInf; },
         "E 基本条件 異常変位値が異常です"},
    };
    for (const Spoilt& c : cases) {
        for (int tensionOnly : {0, 1}) {
            // Settings and report lines of the previous pass must not reach this one.
            ResetGlobals();
            CKelControl m;
            kel::test::BuildDesignFrame(m);
            c.spoil(m);
            EXPECT_EQ(tensionOnly ? m.CalculateTensionOnly() : m.Calculate(), -1) << c.what;
            EXPECT_EQ(m.m_nCalcStatus, -1) << c.what;
            // Equality with a single line means that nothing else is logged before or after the
            // refusal.
            EXPECT_EQ(m.m_arrMessages, std::vector<std::string>{kel::LiteralToCp932(c.line)})
                << c.what;
            // The input tables are left out, so the scan looks at what the report shows apart from
            // them.
            Report(m, 0);
            EXPECT_TRUE(NotANumberLines().empty()) << c.what;
            EXPECT_TRUE(Verdicts(m, 4).empty()) << c.what;  // no results at all
        }
    }

    // The frame with its real values still gives its golden report.
    ResetGlobals();
    CKelControl good;
    kel::test::BuildDesignFrame(good);
    ASSERT_EQ(good.Calculate(), 0);
    Report(good, 1);
    kel::test::ExpectGoldenFile("calculated.txt", kel::test::JoinedReportLines());
}

TEST_F(FiniteValues, CheckNeverRatesOnAValueThatIsNotANumber) {
    // Values the check alone reads, spoilt after a good calculation, as a document read gives
    // them to the check: every check of the member stops with its line and shows "--".
    struct Case {
        const char* what;
        std::function<void(CKelControl&)> spoil;
        int member;
        const char* line;
    } cases[] = {
        {"NaN Zx", [](auto& m) { m.FindSection("H-400x200x8x13", nullptr)->m_dZx = kNaN; }, 4,
         "E 部材No4 断面検討の数値が異常です"},
        {"infinite Zx", [](auto& m) { m.FindSection("H-300x300x10x15", nullptr)->m_dZx = kInf; }, 1,
         "E 部材No1 断面検討の数値が異常です"},
        {"NaN F",
         [](auto& m) {
             // A copy under a new name, given to member 2 alone, so the members that use SN400
             // keep a valid material.
             CSteelRaw* own = m.m_listMaterials.Emplace(*m.FindMaterial("SN400"));
             own->m_strName = "SN400X";
             own->m_dF2 = kNaN;
             for (std::string& name : m.FindElement(2)->m_strMaterial) name = "SN400X";
         },
         2, "E 部材No2 断面検討の数値が異常です"},
        {"NaN lk", [](auto& m) { m.FindElement(1)->m_dLkFactor[0] = kNaN; }, 1,
         "E 部材No1 断面検討の数値が異常です"},
        {"NaN lb", [](auto& m) { m.FindElement(4)->m_dLb1 = kNaN; }, 4,
         "E 部材No4 断面検討の数値が異常です"},
        {"NaN direct C",
         [](auto& m) {
             // The record exists by now because the calculation made it. Only this one is spoilt,
             // yet all six verdicts of the member are expected to become "--".
             CElementStress* r = m.FindElement(4)->FindStress("G+P", 1);
             r->m_bDirectC = 1;
             r->m_dC[2] = kNaN;
         },
         4, "E 部材No4 断面検討の数値が異常です(G+P)"},
        {"NaN design moment", [](auto& m) { m.FindElement(5)->m_listCaseStress[0]->m_dM[0] = kNaN; },
         5, "E 部材No5 断面検討の数値が異常です(G+P)"},
    };
    for (const Case& c : cases) {
        ResetGlobals();
        CKelControl m;
        kel::test::BuildDesignFrame(m);
        // The calculation has to run on the sound frame, since it would refuse the spoilt one and
        // the check would have no results to work on.
        ASSERT_EQ(m.Calculate(), 0);
        Report(m, 0);
        // Shows that real verdicts were there before, so the "--" found later come from the spoilt
        // value.
        ASSERT_EQ(Verdicts(m, c.member).size(), 6u) << c.what;  // two long-term, four short-term
        c.spoil(m);
        // Leaves only the lines that the repeated check writes.
        m.m_arrMessages.clear();
        // Repeats the combinations and the check on the stored case results, without the solve and
        // its refusal of bad input.
        m.CalcCombinations(1);
        const std::string line = kel::LiteralToCp932(c.line);
        // Searched for instead of compared with the whole log, because other members may add lines
        // of their own, for instance those sharing the spoilt section.
        EXPECT_NE(std::find(m.m_arrMessages.begin(), m.m_arrMessages.end(), line),
                  m.m_arrMessages.end())
            << c.what;
        Report(m, 0);
        EXPECT_EQ(Verdicts(m, c.member), std::vector<std::string>(6, "--")) << c.what;
        // What the check worked out for the member: properties, allowables, ratios. (The lines
        // above show the combination as it came, the line below a C given directly as given.)
        for (const std::vector<std::string>& block : CheckBlocks(m, c.member)) {
            // The end is exclusive: this takes the third to the sixth line of the block, the sixth
            // being the one with the verdict.
            const std::vector<std::string> checked(block.begin() + 2, block.begin() + 6);
            EXPECT_EQ(NotANumberLines(checked), std::vector<std::string>{}) << c.what;
        }
    }
}

TEST_F(FiniteValues, ResultsThatOverflowAreNotStored) {
    struct Case {
        const char* what;
        // Here the inputs are all finite and pass the input checks; the overflow comes later, in
        // the solve, the end forces or the combination. With a factor of 1e308, for example, any
        // case value above about 1.8 goes beyond the range of a double.
        std::function<void(CKelControl&)> spoil;
        const char* line;
    } cases[] = {
        // A finite load on a soft spring whose displacement overflows in the solve.
        {"solution",
         [](auto& m) {
             // A joint apart from the frame, sprung in x and held otherwise. Load over stiffness
             // is of the order of 1e308 / 1e-3 = 1e311, too large for a double.
             CKelJoint* j = kel::test::AddJoint(m, 7, 20000, 0, 2, 1, 1);
             j->m_dSpring[0] = 1e-3;
             kel::test::AddJointLoad(j, "K", 1e308, 0, 0, "");
         },
         "E 節点No7 変位が異常です(K)"},
        // End forces of finite displacements that overflow.
        {"member forces", [](auto& m) { kel::test::AddJointLoad(m.FindJoint(4), "K", 1.7e308, 0, 0, ""); },
         "E 部材No4 応力が異常です(K)"},
        // Finite per-case results whose combination overflows.
        {"combination", [](auto& m) { m.m_listCases[0]->m_dMomentFactor = 1e308; },
         "E 部材No1 組み合わせ応力が異常です(G+P)"},
    };
    for (const Case& c : cases) {
        ResetGlobals();
        CKelControl m;
        kel::test::BuildDesignFrame(m);
        c.spoil(m);
        EXPECT_EQ(m.Calculate(), -1) << c.what;
        EXPECT_EQ(m.m_nCalcStatus, -1) << c.what;
        ASSERT_FALSE(m.m_arrMessages.empty()) << c.what;
        // Only the last line is compared, since earlier steps may have logged something before the
        // calculation stopped.
        EXPECT_EQ(m.m_arrMessages.back(), kel::LiteralToCp932(c.line)) << c.what;
        Report(m, 0);
        // Compared with an empty list instead of calling empty(), so a failure prints the
        // offending lines.
        EXPECT_EQ(NotANumberLines(), std::vector<std::string>{}) << c.what;
    }
}

}  // namespace
