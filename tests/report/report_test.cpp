/*
 * Checks the report at three depths: helper functions on their own, the formats, scales and
 * headings the model returns, and single lines of whole reports made from small frames. The
 * fixture publishes its model through g_pControl, and MakeReport writes into the shared buffer
 * g_arrReportLines, where the tests look for exact CP932 lines. A successful report replaces the
 * one before, so a test can change the model and report again. Since unit system, print mode and
 * lines are global, the fixture resets them around each test, and a test sets its own values
 * afterwards.
 */
#include "report/Report.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ReportModels.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "platform/core/Format.h"

namespace {

using kel::test::ReportLevel;

class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        ClearReportLines();
        // Comes after the reset, so that the reset cannot undo it.
        g_pControl = &m;
    }
    void TearDown() override {
        // The model is a member of the fixture and dies soon after this, so the global must not
        // keep its address.
        g_pControl = nullptr;
        ResetGlobals();
        ClearReportLines();
    }

    // Two joints, one beam between them, one load case; nothing calculated.
    void BuildBeam() {
        m.m_listCases.Emplace("G", CP932("固定"), 1.0, 1.0, 1.0);
        // The case count and the use flags are set by hand, with one flag for the one case.
        // Without its flag the case would not be reported.
        m.m_nCaseCount = 1;
        m.m_pCaseUsed = {1};
        kel::test::AddJoint(m, 1, 0, 0, 1, 1, 1);
        kel::test::AddJoint(m, 2, 5000, 0, 0, 0, 0);
        // No section record is added to this model; the member carries just the section name.
        kel::test::AddMember(m, 1, 1, 2, 2, 0, "H-300x150x6.5x9");
        m.LinkElementsToJoints();
        m.m_listElements[0]->CalcLength();
    }

    // ASSERT_EQ leaves only this method. After a failure the calling test goes on and reads
    // whatever lines the buffer holds.
    void Report() { ASSERT_EQ(m.MakeReport(options), 0); }

    // Compares whole lines, so leading blanks and padding count. The first match wins; -1 means
    // there is none.
    std::ptrdiff_t Find(const std::string& line) const {
        auto it = std::find(g_arrReportLines.begin(), g_arrReportLines.end(), line);
        return it == g_arrReportLines.end() ? -1 : it - g_arrReportLines.begin();
    }
    bool Has(const std::string& line) const { return Find(line) >= 0; }
    // The line after the one given, or "" when there is none.
    std::string After(const std::string& line, int n = 1) const {
        // An empty result can mean that the line is missing, that the report ends there or that
        // the following line is itself empty. A test that must tell these apart also checks the
        // position.
        std::ptrdiff_t i = Find(line);
        if (i < 0 || i + n >= static_cast<std::ptrdiff_t>(g_arrReportLines.size())) return "";
        return std::string(g_arrReportLines[static_cast<std::size_t>(i + n)]);
    }

    CKelControl m;
    CReportOptions options;
};

// The larger deflection governs: length 600 with 0.5 and 1.0 gives 600 / 1.0 = 600, and the
// asterisk marks the second value. A ratio such as 1.0 / 1e-7 = 1e7 is over the limit and prints
// dashes, while 999999.8 is under it and rounds up to seven digits.
TEST(ReportHelpers, DeflectionRatioTexts) {
    struct Case {
        double length, d1, d2;
        const char* text;
    } cases[] = {
        {600.0, 0.5, 0.5, "1/1200 "},   // a tie takes the first value and the blank
        {600.0, 0.5, 1.0, "1/600*"},    // the second governs
        {600.0, 1.0, 0.5, "1/600 "},
        {600.0, 0.0, 0.0, "1/--- "},
        {600.0, 5e-11, 0.0, "1/--- "},  // below the zero test
        {1.0, 1e-7, 0.0, "1/--- "},     // ratio beyond 999999.9
        {999999.8, 1.0, 0.0, "1/1000000 "},  // just below the limit
        {999999.9, 1.0, 0.0, "1/--- "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDeflectionRatio(c.length, c.d1, c.d2), c.text)
            << c.length << " " << c.d1 << " " << c.d2;
}

TEST(ReportHelpers, CodeTexts) {
    EXPECT_EQ(GetMemberKindName(0), CP932("その他"));
    EXPECT_EQ(GetMemberKindName(1), CP932("柱材"));
    EXPECT_EQ(GetMemberKindName(2), CP932("梁材"));
    EXPECT_EQ(GetMemberKindName(3), CP932("引張材"));
    EXPECT_EQ(GetMemberKindName(4), "????");
    EXPECT_EQ(GetMemberKindName(-1), "????");

    const char* ranks[] = {"", "FA", "FB", "FC", "FD", ""};
    for (int r = 0; r <= 5; ++r) {
        // Starts with a text, so that the empty result for ranks 0 and 5 proves the function has
        // overwritten it.
        std::string text = "x";
        FormatWidthThickRank(r, &text);
        EXPECT_EQ(text, ranks[r]) << r;
    }

    // The printed code is not the stored one: 16, 17 and 255 print as 3, 4 and 5, while a stored 3
    // is unknown and prints a question mark. With rule 1, only shape 255 shows the rule; the
    // others show a dash.
    const std::pair<int, const char*> shapes[] = {{0, "0"},  {1, "1"},  {2, "2"}, {16, "3"},
                                                  {17, "4"}, {255, "5"}, {3, "?"}};
    for (auto [shape, code] : shapes) {
        EXPECT_EQ(FormatSectionShapeCode(static_cast<std::uint8_t>(shape)), code) << shape;
        EXPECT_EQ(FormatFbRuleCode(static_cast<std::uint8_t>(shape), 1), shape == 255 ? "1" : "-");
    }
    EXPECT_EQ(FormatFbRuleCode(255, 0), "0");
    EXPECT_EQ(FormatFbRuleCode(255, 2), "2");
    EXPECT_EQ(FormatFbRuleCode(255, 3), "?");
}

TEST(ReportHelpers, SortKeepsTheListOrderOfEqualNumbers) {
    int a, b, c, d, e;  // only their addresses matter
    auto* pa = reinterpret_cast<CObject*>(&a);
    auto* pb = reinterpret_cast<CObject*>(&b);
    auto* pc = reinterpret_cast<CObject*>(&c);
    auto* pd = reinterpret_cast<CObject*>(&d);
    auto* pe = reinterpret_cast<CObject*>(&e);
    // Numbers 3 and 1 occur twice. pa must stay before pc and pb before pe, which a sort that is
    // not stable could break.
    ReportEntry table[] = {{3, pa}, {1, pb}, {3, pc}, {2, pd}, {1, pe}};
    SortByNumber(table, 5);
    const ReportEntry want[] = {{1, pb}, {1, pe}, {2, pd}, {3, pa}, {3, pc}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(table[i].m_nNo, want[i].m_nNo) << i;
        EXPECT_EQ(table[i].m_pObject, want[i].m_pObject) << i;
    }
}

TEST(ReportHelpers, LineBufferWidthCountsCp932Bytes) {
    ClearReportLines();
    AddReportLine("abc");
    AddReportLine(CP932("節点ｱ"));  // two kanji and one half-width katakana: 5 bytes
    // Adds a line but leaves the width at 5, so the width is that of the widest line, not of the
    // last one.
    AddReportLine("");
    EXPECT_EQ(g_arrReportLines.size(), 3u);
    EXPECT_EQ(g_nReportWidth, 5);
    ClearReportLines();
    EXPECT_TRUE(g_arrReportLines.empty());
    EXPECT_EQ(g_nReportWidth, 0);
}

TEST_F(ReportTest, NumberFormatsAndScales) {
    // Format 0 is exponent notation, format 1 fixed notation. With a sign, the exponent form keeps
    // its width of 11 but the fixed form drops it.
    struct Case {
        int format, decimals, bSigned;
        const char* text;
    } formats[] = {
        {0, 2, 0, "%11.3e"}, {0, 2, 1, "%+11.3e"}, {1, 2, 0, "%11.2f"},
        {1, 2, 1, "%+.2f"},  {1, 0, 0, "%11.0f"},  {1, 0, 1, "%+.0f"},
    };
    for (const Case& c : formats) {
        m.m_nStressFormat = c.format;
        m.m_nStressDecimals = c.decimals;
        m.m_nDispFormat = c.format;
        m.m_nDispDecimals = c.decimals;
        // Null pointers ask for the format text alone, without the scales.
        EXPECT_EQ(m.GetForceFormat(nullptr, nullptr, c.bSigned), c.text);
        EXPECT_EQ(m.GetDispFormat(nullptr, c.bSigned), c.text);
    }

    // The moment scale contains the force scale: force unit 1 gives 1000 and moment unit 1 another
    // 100, together 1e5. Moment unit 5 gets the same factor of 1000 as unit 2, and so does
    // displacement unit 7 below.
    struct Scale {
        int forceUnit, momentUnit;
        double force, moment;
    } scales[] = {{0, 0, 1.0, 1.0}, {0, 1, 1.0, 100.0}, {0, 2, 1.0, 1000.0},
                  {1, 0, 1000.0, 1000.0}, {1, 1, 1000.0, 1e5}, {1, 5, 1000.0, 1e6}};
    for (const Scale& s : scales) {
        m.m_nForceUnit = s.forceUnit;
        m.m_nMomentUnit = s.momentUnit;
        double f = 0, mo = 0;
        m.GetForceFormat(&f, &mo, 0);
        EXPECT_EQ(f, s.force);
        EXPECT_EQ(mo, s.moment);
    }
    for (auto [unit, scale] : {std::pair{0, 1.0}, {1, 100.0}, {2, 1000.0}, {7, 1000.0}}) {
        m.m_nDispUnit = unit;
        double l = 0;
        m.GetDispFormat(&l, 0);
        EXPECT_EQ(l, scale);
    }
}

TEST_F(ReportTest, ForceUnitConversion) {
    // From system 0 to 1 the value is multiplied by 9.80665 times the factor, and from 1 to 0 it
    // is divided by that. So 1000 kg/cm2 with factor 0.01 gives 1000 * 0.0980665 = 98.0665 N/mm2.
    struct Case {
        int printing, input, print;
        double factor, value, want;
    } cases[] = {
        {0, 0, 1, 1.0, 2.0, 2.0},                 // screen: never converted
        {1, 1, 1, 1.0, 2.0, 2.0},                 // same system
        {1, 0, 1, 1.0, 1.0, 9.80665},             // t to kN
        {1, 0, 1, 10.0, 1.0, 98.0665},            // t/cm2 to N/mm2
        {1, 0, 1, 0.01, 1000.0, 98.0665},         // kg/cm2 to N/mm2
        {1, 1, 0, 1.0, 9.80665, 1.0},             // kN to t
        {1, 1, 0, 10.0, 98.0665, 1.0},            // N/mm2 to t/cm2
        {1, 1, 2, 1.0, 2.0, 2.0},                 // unknown print system
    };
    for (const Case& c : cases) {
        g_bPrinting = c.printing;
        g_nUnitSystem = c.input;
        m.m_nPrintUnit = c.print;
        EXPECT_NEAR(ConvertForceUnit(c.value, c.factor), c.want, 1e-12)
            << c.printing << c.input << c.print << " " << c.factor;
    }
}

TEST_F(ReportTest, ResultSetHeadings) {
    m.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
    std::string name = "stale";
    EXPECT_EQ(m.GetResultSetHeading(0, 3, &name), CP932("  <基本 W>"));
    EXPECT_EQ(name, "W");
    EXPECT_EQ(m.GetResultSetHeading(1, 0, &name), CP932("  <長期 G+P>"));
    EXPECT_EQ(name, "G+P");
    // Kind 7 is treated like 2, as a short-term combination; the count for kind 9 below follows
    // the same rule.
    EXPECT_EQ(m.GetResultSetHeading(7, 4, &name), CP932("  <短期 G+P-K>"));
    EXPECT_EQ(name, "G+P-K");
    // Indexes just past each list, and a negative one. The default set has five cases, one
    // long-term and five short-term combinations, so 5, 1 and 5 are the first invalid ones. The
    // name must come back empty, not stale.
    for (auto [kind, index] : {std::pair{0, 5}, {0, -1}, {1, 1}, {2, 5}}) {
        name = "stale";
        EXPECT_EQ(m.GetResultSetHeading(kind, index, &name), "  <??}");
        EXPECT_EQ(name, "");
    }
    EXPECT_EQ(m.GetResultSetCount(0), 5);
    EXPECT_EQ(m.GetResultSetCount(1), 1);
    EXPECT_EQ(m.GetResultSetCount(9), 5);
}

TEST_F(ReportTest, NoMemberOrNoJointKeepsTheEarlierReport) {
    AddReportLine("earlier report");
    kel::test::AddJoint(m, 1, 0, 0, 1, 1, 1);
    EXPECT_EQ(m.MakeReport(options), -1);
    // Now the other half: a member but no joint.
    m.m_listJoints.Clear();
    kel::test::AddMember(m, 1, 1, 2, 2, 0, "H");
    EXPECT_EQ(m.MakeReport(options), -1);
    // A refused report must leave both the lines and the width untouched; the text kept here is 14
    // bytes wide.
    ASSERT_EQ(g_arrReportLines.size(), 1u);
    EXPECT_EQ(g_arrReportLines[0], "earlier report");
    EXPECT_EQ(g_nReportWidth, 14);
}

TEST_F(ReportTest, ScreenReportStartsWithHeaderOrFirstSection) {
    BuildBeam();
    Report();
    EXPECT_EQ(g_arrReportLines.front(), CP932("名　　　称 : "));
    // Without the title block the report opens directly with the input section.
    options.m_bPrintTitle = 0;
    Report();
    EXPECT_EQ(g_arrReportLines.front(), CP932("□□ 入力データ □□"));
}

TEST_F(ReportTest, ResultsOnlyWhileTheStatusIsValid) {
    const std::string title = CP932("□□ 解析結果 □□");
    BuildBeam();
    for (int status : {0, -1}) {
        m.m_nCalcStatus = status;
        Report();
        EXPECT_FALSE(Has(title)) << status;
        EXPECT_TRUE(Has(CP932("□□ 入力データ □□")));
    }
    // The title stands even when the only chosen part then writes nothing.
    m.m_nCalcStatus = 1;
    // The values go by the field order of CReportOptions, here the first and the sixth switch. A
    // field inserted between them would change what this selects.
    options = CReportOptions{1, 0, 0, 0, 0, 1, 0, 0};
    Report();
    EXPECT_EQ(After(title), "");
    // The title and one empty line must be the last two lines. If the title were missing, Find
    // would give -1 and the sum would be 1, so this also catches what the empty result above
    // cannot.
    EXPECT_EQ(Find(title) + 2, static_cast<std::ptrdiff_t>(g_arrReportLines.size()));
}

TEST_F(ReportTest, DisplacementsInMillimetresAndForcesInNewtonCentimetres) {
    BuildBeam();
    m.m_nCalcStatus = 1;
    m.m_nDispUnit = 2;
    m.m_nDispFormat = 1;
    m.m_nDispDecimals = 2;
    m.m_nForceUnit = 1;
    m.m_nMomentUnit = 1;
    m.m_nStressDecimals = 0;
    CJointDisp* d = m.m_listJoints[1]->m_listCaseDisp.Emplace();
    d->SetName("G");
    // 0.0123 m times 1000 prints as 12.30.
    d->m_dDisp[0] = 0.0123;
    d->m_dDisp[1] = -0.0123;
    d->m_dDisp[2] = 0.25;  // radians stay unscaled
    CElementStress* s = m.m_listElements[0]->m_listCaseStress.Emplace();
    s->SetName("G");
    // 0.0015 times 1e5 is 150 Ncm, and the shear of 0.25 below times 1000 is 250 N; both print
    // without decimals.
    s->SetMoment(0, 0.0015);
    s->SetShear(0, 0.25);
    Report();
    EXPECT_TRUE(Has("   2         12.30     -12.30       0.25"));
    EXPECT_TRUE(Has("   MaxD-X=      12.30 (No 2)"));
    EXPECT_TRUE(Has("   MaxD-Y=     -12.30 (No 2)"));
    EXPECT_TRUE(Has(CP932("                 M       : 曲げモーメント　(Ncm) i/j/c=i端/j端/中央")));
    EXPECT_TRUE(Has("  1   1   2         150          0          0        250          0          0          0"));
}

TEST_F(ReportTest, LargestDisplacementTiesNameTheLowerNumber) {
    BuildBeam();
    m.m_nCalcStatus = 1;
    kel::test::AddJoint(m, 0, 0, 0, 0, 0, 0);  // a lower number later in the list
    for (CKelJoint* j : m.m_listJoints) {
        CJointDisp* d = j->m_listCaseDisp.Emplace();
        d->SetName("G");
        // Joints 2 and 0 tie at -0.002, and joint 0 is named although it stands last in the list.
        // The value beats the 0.0 of joint 1, so size decides and the sign is only printed. In the
        // second direction all three tie at zero.
        d->m_dDisp[0] = j->m_nNo == 1 ? 0.0 : -0.002;
        d->m_dDisp[1] = 0.0;
    }
    Report();
    EXPECT_TRUE(Has("   MaxD-X= -2.000e-03 (No 0)"));
    EXPECT_TRUE(Has("   MaxD-Y=  0.000e+00 (No 0)"));
}

TEST_F(ReportTest, CasesBeyondTheLoadScanAreNotReported) {
    kel::test::BuildReportModel(m, ReportLevel::checks, &options);
    // A case added after the calculation, with records named after it.
    m.m_listCases.Emplace("Z", "new", 1.0, 1.0, 1.0);
    // The use table still has five entries, so the sixth case lies past its end and must count as
    // unused, even with records in its name.
    for (CKelJoint* j : m.m_listJoints) j->m_listCaseDisp.Emplace()->SetName("Z");
    for (CKelElement* e : m.m_listElements) {
        CElementStress* s = e->m_listCaseStress.Emplace();
        s->SetName("Z");
        s->m_dIncrease[0] = 2.0;
    }
    const std::string displacements = "  No        D-X        D-Y        D-M";
    Report();
    EXPECT_FALSE(Has(CP932("  <基本 Z>")));
    // The first result set stands two lines below the column heading, so this shows which set the
    // table begins with.
    EXPECT_EQ(After(displacements, 2), CP932("  <基本 G>"));

    // Without any table no case is in use; the combinations are still reported.
    m.m_pCaseUsed.clear();
    Report();
    EXPECT_EQ(After(displacements, 2), CP932("  <長期 G+P>"));
    // The ratios of 1.5 for W and 2.0 for Z are still stored, but neither case is in use, so the
    // table stays away.
    EXPECT_FALSE(Has(CP932("                Ratio : 応力割増率")));
}

TEST_F(ReportTest, UnratedMembersShowNoRatiosAndNoVerdict) {
    kel::test::BuildReportModel(m, ReportLevel::checks, &options);
    CKelElement* column = m.FindElement(1);
    CKelElement* beam = m.FindElement(2);
    // The check stopped at a zero fc of the column; a beam's fc plays no part.
    column->m_dFc[1] = 0.0;
    beam->m_dFc[1] = 0.0;
    Report();
    // Ranks 1, 2 and 3, which FillChecks gives member 1, print as FA, FB and FC. The later lines
    // of the member's block are reached by their distance from this one.
    const std::string columnHead = kel::Format("  1   1   2 %22s%3s%22s%3s%22s%3s",
                                               "H-300x150x6.5x9", "FA", "H-300x150x6.5x9", "FB",
                                               "H-300x150x6.5x9", "FC");
    std::ptrdiff_t at = Find(columnHead);
    // Stops the test before -1 could be used as an index.
    ASSERT_GE(at, 0);
    const std::string ratios(g_arrReportLines[static_cast<std::size_t>(at + 4)]);
    const std::string verdict(g_arrReportLines[static_cast<std::size_t>(at + 5)]);
    EXPECT_EQ(ratios, "      SN400      0.0000     0.0000     0.0000     0.0000     0.0000     0.0000     0.0000");
    // The line must be at least 78 bytes long, or substr throws. From there on it holds the last
    // ratio and the dashes where the verdict would be.
    EXPECT_EQ(verdict.substr(78), "     0.0000 --");
    EXPECT_EQ(verdict.substr(0, 67), "                 0.0000     0.0000     0.0000     0.0000     0.0000");
    // Every set of the column, none of the beam's.
    int columnVerdicts = 0, dashes = 0;
    for (std::string_view line : g_arrReportLines) {
        // The length test keeps size() - 3 from wrapping around on short lines.
        if (line.size() > 3 && line.compare(line.size() - 3, 3, " --") == 0) ++dashes;
    }
    for (int k = 0; k < 2; ++k) columnVerdicts += static_cast<int>(column->m_listCombStress[k].size());
    const int boxVerdicts = static_cast<int>(m.FindElement(3)->m_listCombStress[0].size() +
                                             m.FindElement(3)->m_listCombStress[1].size());
    // Exactly the sets of members 1 and 3 end in dashes. A beam set that did so because of its
    // zero fc would make the count too high.
    EXPECT_EQ(dashes, columnVerdicts + boxVerdicts);
}

TEST_F(ReportTest, NoCheckTablesWithoutARatedMember) {
    kel::test::BuildReportModel(m, ReportLevel::checks, &options);
    // The check values stay in the members; clearing this flag alone must remove the tables, while
    // the member stresses remain.
    m.m_bChecked = 0;
    Report();
    EXPECT_FALSE(Has(CP932("□ 断面検討")));
    EXPECT_FALSE(Has(" BNo  i - j      長さ       lb-i       lb-j       lb-c        lb-c      lk-x       lk-y"));
    EXPECT_TRUE(Has(CP932("□ 部材応力")));
}

TEST_F(ReportTest, StressIncreaseTableOnlyWhenARatioDiffers) {
    kel::test::BuildReportModel(m, ReportLevel::checks, &options);
    const std::string legend = CP932("                Ratio : 応力割増率");
    Report();
    EXPECT_TRUE(Has(legend));
    // A difference of 5e-11 is within the tolerance and counts as 1. This record is the only one
    // the model gives another ratio, so the whole table disappears.
    m.FindElement(1)->FindStress("W", 0)->m_dIncrease[0] = 1.0 + 5e-11;
    m.FindElement(1)->FindStress("W", 0)->m_dIncrease[1] = 1.0;
    Report();
    EXPECT_FALSE(Has(legend));
}

TEST_F(ReportTest, LoadSectionsNeedLoadsAndCases) {
    kel::test::BuildReportModel(m, ReportLevel::uncalculated, &options);
    const std::string joints = CP932("□ 節点荷重");
    const std::string members = CP932("□ 部材荷重");
    struct Case {
        int flags, cases;
        // The loads stay in the model throughout. Flag 1 lets the joint table through and flag 2
        // the member table, and a case count of zero suppresses both.
        bool joints, members;
    } cases[] = {{3, 5, true, true}, {1, 5, true, false}, {2, 5, false, true}, {3, 0, false, false}};
    for (const Case& c : cases) {
        m.m_nLoadFlags = c.flags;
        m.m_nCaseCount = c.cases;
        Report();
        EXPECT_EQ(Has(joints), c.joints) << c.flags << " " << c.cases;
        EXPECT_EQ(Has(members), c.members) << c.flags << " " << c.cases;
    }
}

TEST_F(ReportTest, DamagedLoadCodesPrintWithoutLegend) {
    BuildBeam();
    m.m_nLoadFlags = 2;
    // Load type 9 is unknown and prints as its number, and direction 7 prints as question marks.
    // Type 255 in the next line is direct input and prints as 7.
    kel::test::AddMemberLoad(m.m_listElements[0], "G", 9, 7, {1, 2}, "");
    kel::test::AddMemberLoad(m.m_listElements[0], "G", 255, 0, {1, 2, 3, 4, 5, 6}, "");
    Report();
    EXPECT_TRUE(Has("  1   1   2  9 ??     1.00     2.00     0.00     0.00     0.00     0.00"));
    EXPECT_TRUE(Has("  1   1   2  7 LY     1.00     2.00     3.00     4.00     5.00     6.00"));
    // Only the direct-input type is explained.
    const std::string line7 = CP932("             T = 7 直接入力　　P1..5 = CL,CR,Mo,QL,QR (kNm,kN)");
    // The explanation follows the last load row directly and an empty line follows it, so type 9
    // gets no explanation of its own.
    EXPECT_EQ(After("  1   1   2  7 LY     1.00     2.00     3.00     4.00     5.00     6.00"), line7);
    EXPECT_EQ(After(line7), "");
}

TEST_F(ReportTest, PrintModeConvertsGravitationalInputToSi) {
    // System 0 is gravitational. Together with print unit 1 this makes the printed report convert,
    // while the screen report keeps the values as entered.
    g_nUnitSystem = 0;
    BuildBeam();
    m.m_nPrintUnit = 1;
    // Five decimals show the factor in full: the load of 1.0 t prints as 9.80665 kN.
    m.m_nStressDecimals = 5;
    m.m_nLoadFlags = 1;
    m.m_arrMessages = {"E something"};
    CKelElement* e = m.m_listElements[0];
    e->SetYoungModulus(1000.0);
    e->SetShearModulus(2000.0);
    e->SetRigidZone(0, 150.0);
    kel::test::AddJointLoad(m.m_listJoints[1], "G", 1.0, 0.0, 0.0, "");

    Report();
    // On the screen the messages come before everything else; the printed report below puts them
    // last, under a title of their own.
    ASSERT_EQ(g_arrReportLines.front(), "E something");
    EXPECT_TRUE(Has("   2     1.00000    0.00000    0.00000 "));
    EXPECT_TRUE(Has(CP932("             E     : ヤング係数　　　　　(kg/cm2)")));

    g_bPrinting = 1;
    Report();
    EXPECT_EQ(g_arrReportLines.front(), CP932("名　　　称 : "));
    EXPECT_TRUE(Has(CP932("入力　単位 : 重力単位")));  // the input system, also on paper
    EXPECT_TRUE(Has("   2     9.80665    0.00000    0.00000 "));
    EXPECT_TRUE(Has(CP932("           Wx : 水平力　　　　　(kN)")));
    EXPECT_TRUE(Has(CP932("             E     : ヤング係数　　　　　(N/mm2)")));
    // E and G by 0.0980665; coordinates and rigid zones as entered.
    EXPECT_TRUE(Has("  1   1   2   0/0   1   2  0       98     196  150    0        0.0        0.0  1.000  1.000  1.000"));
    EXPECT_TRUE(Has("   2     5000.00       0.00    0   0   0         0.0        0.0        0.0"));
    ASSERT_GE(g_arrReportLines.size(), 3u);
    const std::size_t n = g_arrReportLines.size();
    EXPECT_EQ(g_arrReportLines[n - 3], CP932("□□ メッセージ □□"));
    EXPECT_EQ(g_arrReportLines[n - 2], "");
    EXPECT_EQ(g_arrReportLines[n - 1], "E something");
    // The unit globals follow the system of the printed report, not that of the input.
    EXPECT_EQ(g_nReportUnitSystem, 1);
    EXPECT_EQ(g_strUnitStress, "N/mm2");
}

TEST_F(ReportTest, PrintModeConvertsCheckedStresses) {
    g_nUnitSystem = 0;
    kel::test::BuildReportModel(m, ReportLevel::checks, &options);
    m.m_nPrintUnit = 1;
    m.m_nStressDecimals = 4;
    CKelElement* beam = m.FindElement(2);
    CElementStress* r = beam->m_listCombStress[0][0];
    // Printed with two decimals, 1.0 times 98.0665 gives 98.07 N/mm2. The value replaces what
    // FillChecks stored, so it must be set after the model is built.
    r->m_dFb[0] = 1.0;  // t/cm2
    beam->m_dFs[0] = 1.0;
    g_bPrinting = 1;
    Report();
    std::ptrdiff_t at = Find(kel::Format("  2   2   3 %22s%3s%22s%3s%22s%3s", "H-400x200x8x13", "FB",
                                         "H-400x200x8x13", "FC", "H-400x200x8x13", "FD"));
    ASSERT_GE(at, 0);
    // Three lines below the member's heading stand the allowable stresses: the material and the
    // first fb at the start of the line, the first fs in the 11 bytes from offset 45.
    const std::string allowables(g_arrReportLines[static_cast<std::size_t>(at + 3)]);
    EXPECT_EQ(allowables.substr(0, 23), "      SN400       98.07");
    EXPECT_EQ(allowables.substr(45, 11), "      98.07");
}

}  // namespace
