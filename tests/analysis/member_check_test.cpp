// The member design check on a small portal frame whose result records are filled by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "report/Report.h"
#include "report/ReportOptions.h"
#include "tests/common/CheckFixture.h"

namespace {

// Joints 1 (0, 0) and 4 (8000, 0) fixed, 2 (0, 4000) and 3 (8000, 4000) free; SI.
//   No1 column 1-2, H-300x300x10x15, SN490     No2 beam 2-3, H-400x200x8x13, SN400,
//   No3 column 4-3, H-300x300x10x15, SN400         lb 2 m at both ends, braced at midspan
//   No4 tension member 1-3, P-89.1x3.2, SN400  No5 other (not checked)
// One long-term combination "G+P" and one short-term "G+P+K"; the beam's short-term record
// has its C given directly (1.0, 1.2, 1.5).
class CheckFrame : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        ClearReportLines();
        g_pControl = &m;
        Build();
    }
    void TearDown() override {
        g_pControl = nullptr;
        ClearReportLines();
        ResetGlobals();
    }

    CKelElement* AddMember(int no, int i, int j, int kind, int type, const char* section,
                           const char* material) {
        CKelElement* e = kel::test::AddMember(m, no, i, j, kind, type, section);
        for (std::string& s : e->m_strMaterial) s = material;
        return e;
    }
    // Moments for the moment line, and the design forces M-i, M-j, M-c, Q-i, Q-j, N-i, N-j.
    static void Fill(CElementStress* r, const double (&d)[7]) {
        for (int i = 0; i < 3; ++i) r->m_dM[i] = d[i];
        for (int i = 0; i < 7; ++i) r->m_dDesign[i] = d[i];
    }

    void Build() {
        kel::test::AddMaterial(m, "SN400", 235, 215);
        kel::test::AddMaterial(m, "SN490", 325, 295);
        kel::test::AddCheckSection(m, "H-300x300x10x15", 0, 300, 300, 10, 15,
                                   {118.4, 27.0, 90.0, 13.1, 7.55, 8.24, 1350.0, 450.0});
        kel::test::AddCheckSection(m, "H-400x200x8x13", 0, 400, 200, 8, 13,
                                   {84.12, 29.92, 52.0, 16.8, 4.54, 5.29, 1190.0, 174.0});
        kel::test::AddCheckSection(m, "P-89.1x3.2", 2, 89.1, 0, 3.2, 0,
                                   {8.636, 4.318, 4.318, 3.04, 3.04, 0.0, 17.9, 17.9});
        kel::test::AddJoint(m, 1, 0, 0, 1, 1, 1);
        kel::test::AddJoint(m, 2, 0, 4000, 0, 0, 0);
        kel::test::AddJoint(m, 3, 8000, 4000, 0, 0, 0);
        kel::test::AddJoint(m, 4, 8000, 0, 1, 1, 1);
        AddMember(1, 1, 2, 1, 0, "H-300x300x10x15", "SN490");
        CKelElement* beam = AddMember(2, 2, 3, 2, 0, "H-400x200x8x13", "SN400");
        beam->m_dLb[0] = beam->m_dLb[1] = 2000.0;
        beam->m_bCentreBrace = 1;
        AddMember(3, 4, 3, 1, 0, "H-300x300x10x15", "SN400");
        AddMember(4, 1, 3, 3, 5, "P-89.1x3.2", "SN400");
        AddMember(5, 2, 4, 0, 0, "H-400x200x8x13", "SN400");
        m.LinkElementsToJoints();
        for (CKelElement* e : m.m_listElements) e->CalcLength();

        for (const char* c : {"G", "P", "K"}) m.m_listCases.Emplace(c, c, 1.0, 1.0, 1.0);
        m.m_nCaseCount = 3;
        m.m_pCaseUsed = {1, 1, 1};
        m.m_listLongComb.Emplace("G+P", 0, 0.0);
        m.m_listShortComb.Emplace("G+P+K", 0, 0.0);
        m.m_nCalcStatus = 1;
        static const double forces[5][2][7] = {
            {{30, 60, -15, -22.5, 22.5, 400, -400}, {150, 180, -15, -82.5, 82.5, 600, -600}},
            {{100, -110, -60, 80, 85, 20, -20}, {160, -40, -55, 95, 70, 20, -20}},
            {{-20, -40, 10, 15, -15, 300, -300}, {-140, -160, 10, 75, -75, -50, 50}},
            {{0.2, -0.2, 0, 0.05, 0.05, -30, 30}, {0.2, -0.2, 0, 0.05, 0.05, 20, -20}},
            {{500, 500, 500, 500, 500, 500, 500}, {500, 500, 500, 500, 500, 500, 500}},
        };
        int n = 0;
        for (CKelElement* e : m.m_listElements) {
            for (const char* c : {"G", "P", "K"}) e->m_listCaseStress.Emplace()->SetName(c);
            for (int k = 0; k < 2; ++k) {
                CElementStress* r = e->m_listCombStress[k].Emplace();
                r->SetName(k == 0 ? "G+P" : "G+P+K");
                Fill(r, forces[n][k]);
            }
            ++n;
        }
        CElementStress* direct = Member(2)->m_listCombStress[1][0];
        direct->m_bDirectC = 1;
        direct->m_dC[0] = 1.0;
        direct->m_dC[1] = 1.2;
        direct->m_dC[2] = 1.5;
        // Deflections, cm: column 1 sways 2.1 in K (L/200 = 2.0), the beam sags 3.3 short-term
        // (L/250 = 3.2); the tension member and the other member are not limited.
        Member(1)->m_listCaseStress[2]->m_dDefl = 2.1;
        Member(2)->m_listCombStress[0][0]->m_dMidDefl = -2.0;
        Member(2)->m_listCombStress[1][0]->m_dMidDefl = -3.3;
        Member(4)->m_listCombStress[1][0]->m_dDefl = 10.0;
        Member(5)->m_listCaseStress[0]->m_dMidDefl = 50.0;
    }

    CKelElement* Member(int no) { return m.FindElement(no); }

    // Every check value of every combination record, in a fixed order.
    std::vector<double> Snapshot() {
        std::vector<double> v;
        for (CKelElement* e : m.m_listElements)
            for (int k = 0; k < 2; ++k)
                for (const CElementStress* r : e->m_listCombStress[k]) {
                    auto add = [&](const double* a, int n) { v.insert(v.end(), a, a + n); };
                    add(r->m_dFb, 3);
                    add(r->m_dC, 3);
                    add(r->m_dBendRatio, 3);
                    add(r->m_dShearRatio, 2);
                    add(r->m_dAxialRatio, 2);
                    add(r->m_dCombRatio, 3);
                    add(r->m_dEquivRatio, 2);
                    add(r->m_dMaxRatio, 3);
                }
        return v;
    }

    // The verdicts of the report's section-check tables, in print order.
    std::vector<std::string> Verdicts() {
        CReportOptions options;
        EXPECT_EQ(m.MakeReport(options), 0);
        std::vector<std::string> v;
        for (std::string_view line : g_arrReportLines) {
            if (line.size() < 3 || line.find("1/") == std::string::npos) continue;
            const std::string tail(line.substr(line.size() - 3));
            if (tail == " OK" || tail == " NG" || tail == " --") v.push_back(tail.substr(1));
        }
        return v;
    }

    CKelControl m;
};

void ExpectClose(double actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

TEST_F(CheckFrame, EveryRatioAndVerdict) {
    m.CheckMembers(1);
    EXPECT_EQ(m.m_bChecked, 1);

    // Member allowables: Z, As, An, ft, fs, fc (long-term) and the rank, the same at every
    // position. λ: columns 400/7.55 = 52.980, beam 800/4.54 = 176.21, brace 894.43/3.04 = 294.22.
    struct Allowables {
        int no, rank;
        double z, as, an, ft, fs, fc;
    } members[] = {
        {1, 2, 1350, 27, 118.4, 21.66666667, 12.50925583, 17.25167142},
        {2, 1, 1190, 29.92, 84.12, 15.66666667, 9.045154217, 3.010823367},
        {3, 2, 1350, 27, 118.4, 15.66666667, 9.045154217, 13.28767555},
        {4, 1, 17.9, 4.318, 8.636, 15.66666667, 9.045154217, 1.0799676},
    };
    for (const Allowables& x : members) {
        const CKelElement* e = Member(x.no);
        for (int p = 0; p < 3; ++p) {
            const std::string what = "member " + std::to_string(x.no) + " p " + std::to_string(p);
            EXPECT_EQ(e->m_nWidthThickRank[p], x.rank) << what;
            ExpectClose(e->m_dZ[p], x.z, what);
            ExpectClose(e->m_dAs[p], x.as, what);
            ExpectClose(e->m_dAn[p], x.an, what);
            EXPECT_NEAR(e->m_dFt[p], x.ft, 1e-8) << what;
            EXPECT_NEAR(e->m_dFs[p], x.fs, 1e-8) << what;
            EXPECT_NEAR(e->m_dFc[p], x.fc, 1e-8) << what;
        }
    }

    // Worked out from the design forces of Build with the formulas of the allowables test.
    struct Record {
        int no, list;
        double fb[3], c[3], bend[3], shear[2], axial[2], comb[3], equiv[2], max[3];
    } records[] = {
        {1, 0, {21.66666667, 21.66666667, 21.66666667}, {2.3, 2.3, 2.3}, {0.1025641026, 0.2051282051, 0.05128205128}, {0.06661733875, 0.06661733875}, {0.1958290473, 0.1958290473}, {0.2983931498, 0.4009572524, 0.2471110986}, {0.2669355101, 0.3671476533}, {0.2983931498, 0.4009572524, 0.2471110986}},
        {1, 1, {32.5, 32.5, 32.5}, {2.3, 2.3, 2.3}, {0.3418803419, 0.4102564103, 0.03418803419}, {0.1628423836, 0.1628423836}, {0.1958290473, 0.1958290473}, {0.5377093892, 0.6060854575, 0.2300170815}, {0.5237632629, 0.5891342867}, {0.5377093892, 0.6060854575, 0.2300170815}},
        {2, 0, {15.66666667, 15.66666667, 14.58196207}, {1.986671875, 1.91166064, 2.3}, {0.5363847667, 0.5900232433, 0.3457708081}, {0.2956054399, 0.3140807799}, {0, 0}, {0.5363847667, 0.5900232433, 0.3457708081}, {0.6124468908, 0.6684116725}, {0.6124468908, 0.6684116725, 0.3457708081}},
        {2, 1, {23.5, 23.5, 21.69375}, {1, 1.2, 1.5}, {0.5721437511, 0.1430359378, 0.2130497834}, {0.2340209733, 0.1724365066}, {0, 0}, {0.5721437511, 0.1430359378, 0.2130497834}, {0.6181539354, 0.2240393454}, {0.6181539354, 0.2240393454, 0.2130497834}},
        {3, 0, {15.66666667, 15.66666667, 15.66666667}, {2.3, 2.3, 2.3}, {0.09456264775, 0.1891252955, 0.04728132388}, {0.0614202414, 0.0614202414}, {0.1906867589, 0.1906867589}, {0.2852494067, 0.3798120544, 0.2379680828}, {0.2635504095, 0.3561916644}, {0.2852494067, 0.3798120544, 0.2379680828}},
        {3, 1, {23.5, 23.5, 23.5}, {2.3, 2.3, 2.3}, {0.4412923562, 0.5043341214, 0.03152088258}, {0.204734138, 0.204734138}, {0.01797009776, 0.01797009776}, {0.4592624539, 0.5223042191, 0.04949098034}, {0.5028300596, 0.5609971164}, {0.5028300596, 0.5609971164, 0.04949098034}},
        {4, 0, {15.66666667, 15.66666667, 15.66666667}, {1, 1, 1}, {0.07131819803, 0.07131819803, 0}, {0.001280181039, 0.001280181039}, {0.2217338602, 0.2217338602}, {0.2930520583, 0.2930520583, 0.2217338602}, {0.2930548545, 0.2930548545}, {0.2930548545, 0.2930548545, 0.2217338602}},
        {4, 1, {23.5, 23.5, 23.5}, {1, 1, 1}, {0.04754546535, 0.04754546535, 0}, {0.000853454026, 0.000853454026}, {1.429602755, 1.429602755}, {1.477148221, 1.477148221, 1.429602755}, {0.1460963405, 0.1460963405}, {1.477148221, 1.477148221, 1.429602755}},
    };
    for (const Record& x : records) {
        const CElementStress* r = Member(x.no)->m_listCombStress[x.list][0];
        const std::string what = "member " + std::to_string(x.no) + " " + r->m_strName;
        auto expect = [&](const double* actual, const double* expected, int n, const char* name) {
            for (int p = 0; p < n; ++p)
                EXPECT_NEAR(actual[p], expected[p], 1e-8 * std::max(1.0, std::fabs(expected[p])))
                    << what << " " << name << "[" << p << "]";
        };
        expect(r->m_dFb, x.fb, 3, "fb");
        expect(r->m_dC, x.c, 3, "C");
        expect(r->m_dBendRatio, x.bend, 3, "bending");
        expect(r->m_dShearRatio, x.shear, 2, "shear");
        expect(r->m_dAxialRatio, x.axial, 2, "axial");
        expect(r->m_dCombRatio, x.comb, 3, "combined");
        expect(r->m_dEquivRatio, x.equiv, 2, "equivalent");
        expect(r->m_dMaxRatio, x.max, 3, "largest");
    }
    // The other member is not rated: its records keep what they held.
    EXPECT_EQ(Member(5)->m_listCombStress[0][0]->m_dFb[0], 0.0);

    const std::vector<std::string> log = {
        CP932("W 部材No4 断面検討がNGです(G+P+K)"),
        CP932("W 部材No1 柱の変形が1/200を越えた(K)"),
        CP932("W 部材No2 梁の変形が1/250を越えた(G+P+K)"),
    };
    EXPECT_EQ(m.m_arrMessages, log);
    EXPECT_EQ(Verdicts(), (std::vector<std::string>{"OK", "OK", "OK", "OK", "OK", "OK", "OK", "NG"}));

    // The recomputation after a document read: the same values and not one new line.
    const std::vector<double> first = Snapshot();
    m.CheckMembers(0);
    EXPECT_EQ(g_bCheckMessages, 0);
    EXPECT_EQ(Snapshot(), first);
    EXPECT_EQ(m.m_arrMessages, log);
    EXPECT_EQ(m.m_bChecked, 1);
}

// A member the check cannot rate: its message, no check value left in any of its records (so
// the report shows "--"), and the other members still rated.
TEST_F(CheckFrame, ZeroPropertiesStopTheMember) {
    struct Case {
        const char* what;
        std::function<void(CKelControl&)> spoil;
        int member;
        std::vector<const char*> messages;
    } cases[] = {
        {"unregistered material at the centre",
         [](CKelControl& c) { c.FindElement(2)->m_strMaterial[2] = "SN999"; }, 2,
         {"E 部材No2 材質が登録されていません"}},
        {"unregistered material at i",
         [](CKelControl& c) { c.FindElement(1)->m_strMaterial[0] = "SS400"; }, 1,
         {"E 部材No1 材質が登録されていません"}},
        {"no radius of gyration: a column without fc",
         [](CKelControl& c) { c.m_listSections[0]->m_dix = 0.0; }, 1,
         {"E 部材No1 fcが0です", "E 部材No3 fcが0です"}},
        {"no area", [](CKelControl& c) { c.m_listSections[1]->m_dAn = 0.0; }, 2,
         {"E 部材No2 Anが0です"}},
        {"no strength: no fb, ft or fs",
         [](CKelControl& c) { c.FindElement(4)->m_strMaterial[1] = "ZERO"; }, 4,
         {"E 部材No4 fbが0です", "E 部材No4 fsが0です"}},
        {"no section modulus", [](CKelControl& c) { c.m_listSections[2]->m_dZx = 0.0; }, 4,
         {"E 部材No4 Zが0です"}},
        {"no shear area", [](CKelControl& c) { c.m_listSections[2]->m_dAwx = 0.0; }, 4,
         {"E 部材No4 Asが0です"}},
        // A web over 40 mm takes the second strength, here none: only fs is zero.
        {"no shear allowable",
         [](CKelControl& c) {
             c.m_listSections[0]->m_dTw = 45.0;
             c.m_listMaterials[1]->m_dF2 = 0.0;
         },
         1, {"E 部材No1 fsが0です"}},
    };
    for (const Case& c : cases) {
        for (int messages = 1; messages >= 0; --messages) {
            m.DeleteAll();
            Build();
            kel::test::AddMaterial(m, "ZERO", 0, 0);
            c.spoil(m);
            // Values of an earlier check must not survive.
            for (int k = 0; k < 2; ++k)
                for (CElementStress* r : Member(c.member)->m_listCombStress[k])
                    r->m_dFb[0] = r->m_dMaxRatio[0] = r->m_dBendRatio[2] = 0.5;

            m.CheckMembers(messages);
            std::vector<std::string> expected;
            if (messages)
                for (const char* line : c.messages) expected.push_back(kel::LiteralToCp932(line));
            std::vector<std::string> strength(m.m_arrMessages.begin(),
                                              m.m_arrMessages.end());
            strength.erase(std::remove_if(strength.begin(), strength.end(),
                                          [](const std::string& l) { return l[0] == 'W'; }),
                           strength.end());
            EXPECT_EQ(strength, expected) << c.what << " messages " << messages;
            EXPECT_EQ(m.m_bChecked, 1) << c.what;

            for (int k = 0; k < 2; ++k)
                for (const CElementStress* r : Member(c.member)->m_listCombStress[k])
                    for (int p = 0; p < 3; ++p) {
                        EXPECT_EQ(r->m_dFb[p], 0.0) << c.what;
                        EXPECT_EQ(r->m_dBendRatio[p], 0.0) << c.what;
                        EXPECT_EQ(r->m_dMaxRatio[p], 0.0) << c.what;
                    }
            // Member 2's direct C stays; computed C at the ends are back to 1.0.
            EXPECT_EQ(Member(2)->m_listCombStress[1][0]->m_dC[1], 1.2) << c.what;
        }
        const std::vector<std::string> verdicts = Verdicts();
        ASSERT_EQ(verdicts.size(), 8u) << c.what;
        for (int list = 0; list < 2; ++list)
            EXPECT_EQ(verdicts[list * 4 + c.member - 1], "--") << c.what;
    }
}

TEST_F(CheckFrame, OnlyColumnsBeamsAndTensionMembersOfSteelAreRated) {
    // Solid rectangles and circles and members of kind 0 are left out; a member with an
    // unregistered section is skipped without a message.
    Member(1)->m_nSectionType = 6;
    Member(2)->m_nSectionType = 7;
    Member(3)->m_nKind = 0;
    Member(4)->m_strSection[1] = "P-missing";
    for (CKelElement* e : m.m_listElements) e->m_listCombStress[0][0]->m_dMaxRatio[0] = 0.25;
    m.CheckMembers(1);
    EXPECT_EQ(m.m_bChecked, 0);
    for (int no : {1, 2, 3, 5}) EXPECT_EQ(Member(no)->m_listCombStress[0][0]->m_dMaxRatio[0], 0.25);
    EXPECT_EQ(Member(4)->m_listCombStress[0][0]->m_dMaxRatio[0], 0.0);
    // The deflection limits still hold for the solid sections.
    EXPECT_EQ(m.m_arrMessages,
              (std::vector<std::string>{CP932("W 部材No1 柱の変形が1/200を越えた(K)"),
                                        CP932("W 部材No2 梁の変形が1/250を越えた(G+P+K)")}));
}

TEST_F(CheckFrame, MissingCompressiveAllowableRatesNg) {
    // A tension member under compression with fc 0 (no radius of gyration): 9.999 in the axial
    // and combined ratios; in tension the same member passes on ft.
    m.m_listSections[2]->m_dix = 0.0;
    m.CheckMembers(1);
    const CElementStress* shortTerm = Member(4)->m_listCombStress[1][0];
    EXPECT_EQ(shortTerm->m_dAxialRatio[0], 9.999);
    EXPECT_EQ(shortTerm->m_dCombRatio[2], 9.999);
    EXPECT_EQ(shortTerm->m_dEquivRatio[0], 0.0);
    EXPECT_EQ(shortTerm->m_dMaxRatio[0], 9.999);
    const CElementStress* longTerm = Member(4)->m_listCombStress[0][0];
    EXPECT_NEAR(longTerm->m_dAxialRatio[0], 30.0 / 8.636 / (23.5 / 1.5), 1e-12);
    EXPECT_EQ(m.m_arrMessages[0], CP932("W 部材No4 断面検討がNGです(G+P+K)"));
}

}  // namespace
