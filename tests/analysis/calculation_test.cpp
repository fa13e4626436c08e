// The calculation driver: validation and its messages, the status and the work tables on every
// way out, supports per load case, reactions of DOFs that follow fixed ones, springs, the
// diagram maxima and the warnings of a run.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/WorkTables.h"
#include "platform/core/Cp932.h"
#include "tests/analysis/CalcFixture.h"

namespace {

using Calculation = kel::test::CalcTest;
using Lines = std::vector<std::string>;

// The calculation keeps its messages in CP932 while the expected texts here are UTF-8 literals, so
// both sides only compare after this conversion. Order and count are kept, which lets a test check
// the whole list at once.
Lines Utf8(const Lines& cp932) {
    Lines out;
    for (const std::string& s : cp932) out.push_back(kel::Cp932ToUtf8Lenient(s));
    return out;
}

// Checked after finished, refused and stopped runs alike, because each of these ways out has to
// leave the five tables empty.
bool WorkTablesReleased(const CKelControl& m) {
    return m.m_pJointIndex.empty() && m.m_pDofCode.empty() && m.m_pDiag.empty() &&
           m.m_pVector.empty() && m.m_pMatrix.empty();
}

// A cantilever from joint 1 (fixed) to joint 2, 10 kN down at the tip in case G.
void Cantilever(CKelControl& m, double length = 4000.0) {
    // The section is only named here, not registered: a bare CKelControl also needs H-400 added
    // before it can be solved, as the refusal loop does. Lengths are in mm.
    m.m_listCases.Emplace("G", "G", 1.0, 1.0, 1.0);
    kel::test::AddJoint(m, 1, 0, 0, 1, 1, 1);
    CKelJoint* tip = kel::test::AddJoint(m, 2, length, 0, 0, 0, 0);
    kel::test::AddMember(m, 1, 1, 2, 0, 0, "H-400");
    kel::test::AddJointLoad(tip, "G", 0.0, -10.0, 0.0, "");
}

// Each row breaks one thing in a sound cantilever and lists the complete messages, so an extra,
// missing or misordered line fails too. Both entry points, Calculate and CalculateTensionOnly,
// must refuse in the same way.
TEST_F(Calculation, RefusalsInTheirOrderWithStatusAndWorkTables) {
    struct Refusal {
        const char* what;
        std::function<void(CKelControl&)> spoil;
        Lines messages;
    } refusals[] = {
        {"no member", [](CKelControl& m) { m.DeleteElements(); }, {"E 部材がありません"}},
        {"no joint", [](CKelControl& m) { m.DeleteJoints(); }, {"E 節点がありません"}},
        {"no load case", [](CKelControl& m) { m.DeleteLoadCases(); }, {"E 荷重が登録されていません"}},
        {"loads of no case",
         [](CKelControl& m) { m.FindJoint(2)->m_listLoads[0]->SetCaseName("X"); },
         {"E 荷重が登録されていません"}},
        {"a case without supports, used or not",
         [](CKelControl& m) {
             // K carries no load and gets a record without any support, while G stays fully fixed.
             // The run must still be refused, so a registered case needs supports even when
             // nothing uses it.
             m.m_listCases.Emplace("K", "K", 1.0, 1.0, 1.0);
             CKelJoint* j = m.FindJoint(1);
             j->m_bCaseSupport = 1;
             kel::test::AddCaseSupport(j, "G", 1, 1, 1, 0.0);
             kel::test::AddCaseSupport(j, "K", 0, 0, 0, 0.0);
         },
         {"E 支持条件が設定されていません"}},
        {"dependency cycle",
         [](CKelControl& m) {
             // A negative support code names the joint to follow: joint 2 follows joint 3 in x and
             // joint 3 follows joint 2 in x. Neither leads to a DOF with its own number, and each
             // joint on the loop gets its own line.
             m.FindJoint(2)->m_nSupport[0] = -3;
             kel::test::AddJoint(m, 3, 0, 1000, -2, 0, 0);
         },
         {"E 節点No2 従属の指定が循環しています", "E 節点No3 従属の指定が循環しています"}},
        {"unregistered sections",
         [](CKelControl& m) {
             // One unregistered name among a member's three sections is enough for a message.
             // Member 2 uses the missing name throughout and still gets a single line, and the
             // stiffness error follows once after both.
             m.FindElement(1)->m_strSection[2] = "none";
             kel::test::AddMember(m, 2, 2, 1, 0, 0, "none");
         },
         {"E 部材No1 断面が登録されていません", "E 部材No2 断面が登録されていません",
          "E 部材剛性が異常です"}},
        {"too many joints",
         [](CKelControl& m) {
             // Joints 1 and 2 exist already, so adding 3 to 15001 gives 15001 joints, exactly one
             // above the limit.
             for (int no = 3; no <= 15001; ++no) kel::test::AddJoint(m, no, no * 10.0, 1000.0, 1, 1, 1);
         },
         {"E 節点数が15000を超えました"}},
        {"matrix too large",
         [](CKelControl&) { kel::g_nMatrixTermLimit = 2; },
         {"E 計算に必要な記憶領域が確保できません"}},
    };
    for (const Refusal& r : refusals) {
        for (int tensionOnly : {0, 1}) {
            // A fresh model for each pass, since spoiling may delete members, joints or cases and
            // the second entry point needs the same starting state.
            CKelControl model;
            Cantilever(model);
            kel::test::AddHSection(model, "H-400", 400, 200, 8, 13, 80.0, 20000.0, 1700.0);
            // Message and status of a supposed earlier successful run: the refusal has to replace
            // both, not append to the one or leave the other at 1.
            model.m_arrMessages = {"stale"};
            model.m_nCalcStatus = 1;
            r.spoil(model);
            const int result = tensionOnly ? model.CalculateTensionOnly() : model.Calculate();
            // Restored before the checks and for every row, otherwise the lowered limit would
            // reach the following runs and tests in this process.
            kel::g_nMatrixTermLimit = INT64_MAX;
            EXPECT_EQ(result, -1) << r.what;
            EXPECT_EQ(model.m_nCalcStatus, -1) << r.what;
            // The flag tells which entry point ran last, and it must be set even though the run
            // was refused.
            EXPECT_EQ(model.m_bTensionOnly, tensionOnly) << r.what;
            EXPECT_EQ(Utf8(model.m_arrMessages), r.messages) << r.what;
            EXPECT_TRUE(WorkTablesReleased(model)) << r.what;
        }
    }
}

// A load that cannot be evaluated gives an E message but does not stop the run: the result is
// still 0 and the status 1, so an E line alone does not mean failure.
TEST_F(Calculation, FinishedRunReleasesTablesPurgesSectionsAndGoesOnAfterABadLoad) {
    Cantilever(m);
    kel::test::AddHSection(m, "unused", 300, 150, 6.5, 9, 46.78, 7210, 508);
    kel::test::AddHSection(m, "end", 300, 150, 6.5, 9, 46.78, 7210, 508);
    kel::test::AddHSection(m, "start", 300, 150, 6.5, 9, 46.78, 7210, 508);
    m.FindElement(1)->m_strSection[0] = "start";
    m.FindElement(1)->m_strSection[1] = "end";
    // A GY load on a vertical member cannot be evaluated: reported and left out.
    Joint(3, 4000, 3000);
    // Joint 3 stands straight above joint 2, from (4000, 0) to (4000, 3000), which makes member 2
    // vertical and its GY load invalid.
    Bar(2, 2, 3);
    Uniform(2, "G", 5.0);
    m.m_arrMessages = {"stale"};
    ASSERT_EQ(m.Calculate(), 0);
    EXPECT_EQ(m.m_nCalcStatus, 1);
    EXPECT_TRUE(WorkTablesReleased(m));
    EXPECT_EQ(Utf8(m.m_arrMessages), Lines{"E 部材No2 荷重形状が異常です(G)"});
    std::vector<std::string> names;
    for (const CSteel* s : m.m_listSections) names.push_back(s->m_strName);
    // The section no member names is gone. "start" and "end" are held by the first two names of
    // member 1 and H-400 by its third, so purging has to look at all three positions.
    EXPECT_EQ(names, (std::vector<std::string>{"H-400", "end", "start"}));
    // With its load left out, the vertical bar carries no axial force, so its top moves vertically
    // exactly as the cantilever tip does.
    EXPECT_NEAR(D(3, "G").m_dDisp[1], D(2, "G").m_dDisp[1], 1e-12);
    ExpectEquilibrium("G");
}

// Portal of four joints; joint 4's base differs per case when perCase is set: fixed in G,
// pinned in K, on a vertical spring in W; otherwise it is given the supports of `only`.
void PortalWithBase(CKelControl& m, bool perCase, const std::string& only) {
    // All four cases are registered even when the model is built for one of them, so the per-case
    // and single-case models differ only in the base supports and the loads.
    for (const char* c : {"G", "K", "W", "U"}) m.m_listCases.Emplace(c, c, 1.0, 1.0, 1.0);
    m.m_bIgnoreShear = 0;
    kel::test::AddHSection(m, "H-400", 400, 200, 8, 13, 80.0, 20000.0, 1700.0);
    kel::test::AddMaterial(m, "SN400", 235.0, 215.0);
    kel::test::AddJoint(m, 1, 0, 0, 1, 1, 1);
    CKelJoint* top = kel::test::AddJoint(m, 2, 0, 4000, 0, 0, 0);
    CKelJoint* right = kel::test::AddJoint(m, 3, 6000, 4000, 0, 0, 0);
    CKelJoint* base = kel::test::AddJoint(m, 4, 6000, 0, 1, 1, 1);
    kel::test::AddMember(m, 1, 1, 2, 1, 0, "H-400");
    kel::test::AddMember(m, 2, 4, 3, 1, 0, "H-400");
    CKelElement* beam = kel::test::AddMember(m, 3, 2, 3, 2, 0, "H-400");
    // Support codes: 0 is free, 1 fixed and 2 a spring, whose constant is ky for the vertical DOF.
    // U gets full fixity although it has no load, because a case without supports would make the
    // whole run refuse.
    struct Support {
        const char* symbol;
        int sx, sy, sm;
        double ky;
    } supports[] = {{"G", 1, 1, 1, 0.0}, {"K", 1, 1, 0, 0.0}, {"W", 1, 2, 1, 20000.0}, {"U", 1, 1, 1, 0.0}};
    for (const Support& s : supports) {
        if (perCase) {
            base->m_bCaseSupport = 1;
            kel::test::AddCaseSupport(base, s.symbol, s.sx, s.sy, s.sm, s.ky);
        } else if (only == s.symbol) {
            base->m_nSupport[0] = s.sx;
            base->m_nSupport[1] = s.sy;
            base->m_nSupport[2] = s.sm;
            base->m_dSpring[1] = s.ky;
        }
    }
    // With perCase set, G, K and W each get their loads in one model; otherwise only the named
    // case does. U never gets any.
    auto wanted = [&](const char* c) { return perCase || only == c; };
    if (wanted("G")) kel::test::AddMemberLoad(beam, "G", 0, 2, {12.0}, "");
    if (wanted("K")) kel::test::AddJointLoad(top, "K", 80.0, 0.0, 0.0, "");
    if (wanted("W")) {
        kel::test::AddJointLoad(right, "W", -30.0, -40.0, 5.0, "");
        kel::test::AddMemberLoad(beam, "W", 0, 0, {-3.0}, "");
    }
}

TEST_F(Calculation, SupportsPerCaseGiveWhatSeparateModelsGive) {
    PortalWithBase(m, true, "");
    ASSERT_EQ(m.Calculate(), 0);
    EXPECT_TRUE(m.m_arrMessages.empty());
    for (const char* c : {"G", "K", "W"}) {
        // The reference model holds the same frame with the supports of case c as plain joint
        // supports, so any difference comes from the per-case handling.
        CKelControl alone;
        PortalWithBase(alone, false, c);
        ASSERT_EQ(alone.Calculate(), 0) << c;
        for (int no = 1; no <= 4; ++no) {
            // The second argument picks the result list: 0 is the load cases, 1 the long-term and
            // 2 the short-term combinations.
            const CJointDisp* a = m.FindJoint(no)->FindDisp(c, 0);
            const CJointDisp* b = alone.FindJoint(no)->FindDisp(c, 0);
            for (int k = 0; k < 3; ++k) {
                EXPECT_DOUBLE_EQ(a->m_dDisp[k], b->m_dDisp[k]) << c << " joint " << no << " " << k;
                EXPECT_DOUBLE_EQ(a->m_dReact[k], b->m_dReact[k]) << c << " joint " << no << " " << k;
            }
        }
        for (int no = 1; no <= 3; ++no) {
            const CElementStress* a = m.FindElement(no)->FindStress(c, 0);
            const CElementStress* b = alone.FindElement(no)->FindStress(c, 0);
            for (int p = 0; p < 3; ++p) EXPECT_DOUBLE_EQ(a->m_dM[p], b->m_dM[p]) << c << " member " << no;
            for (int p = 0; p < 2; ++p) {
                EXPECT_DOUBLE_EQ(a->m_dQ[p], b->m_dQ[p]) << c << " member " << no;
                EXPECT_DOUBLE_EQ(a->m_dN[p], b->m_dN[p]) << c << " member " << no;
            }
            EXPECT_DOUBLE_EQ(a->m_dDefl, b->m_dDefl) << c << " member " << no;
            EXPECT_DOUBLE_EQ(a->m_dMidDefl, b->m_dMidDefl) << c << " member " << no;
        }
    }
    // The pinned base turns in K only; the spring carries the load in W; U is not solved.
    EXPECT_EQ(D(4, "G").m_dDisp[2], 0.0);
    EXPECT_NE(D(4, "K").m_dDisp[2], 0.0);
    // The reaction opposes the displacement: a base pushed down by d metres gets 20000 times d
    // upwards. The next check keeps this one from passing as zero equals zero.
    EXPECT_NEAR(D(4, "W").m_dReact[1], -20000.0 * D(4, "W").m_dDisp[1], 1e-9);
    EXPECT_NE(D(4, "W").m_dReact[1], 0.0);
    for (int no = 1; no <= 4; ++no)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(D(no, "U").m_dDisp[k], 0.0);
    ExpectEquilibriumOfEveryCase();
}

// Reusing a factorisation must not show in the results, so each case is compared with a separate
// model that factorised its own matrix.
TEST_F(Calculation, ACaseWithTheSupportsOfTheOneBeforeTakesItsFactorisation) {
    // G and K fixed at the base (K shares G's matrix), W on its spring, U unused.
    PortalWithBase(m, true, "");
    // The case record holds the supports as well as the results. Fixing the rotation turns K's
    // base from 1, 1, 0 into 1, 1, 1, the same as G's, and it has to be done before the run.
    CJointDisp* k = m.FindJoint(4)->FindDisp("K", 0);
    k->m_nSupport[2] = 1;
    ASSERT_EQ(m.Calculate(), 0);
    EXPECT_TRUE(m.m_arrMessages.empty());
    for (const char* c : {"G", "K", "W"}) {
        CKelControl alone;
        PortalWithBase(alone, false, c);
        // PortalWithBase gives K a pinned base, so the reference needs the same change; without it
        // a pinned frame would be compared with a fixed one.
        if (std::string(c) == "K") alone.FindJoint(4)->m_nSupport[2] = 1;
        ASSERT_EQ(alone.Calculate(), 0) << c;
        for (int no = 1; no <= 4; ++no)
            for (int d = 0; d < 3; ++d) {
                EXPECT_DOUBLE_EQ(D(no, c).m_dDisp[d], alone.FindJoint(no)->FindDisp(c, 0)->m_dDisp[d]) << c << no;
                EXPECT_DOUBLE_EQ(D(no, c).m_dReact[d], alone.FindJoint(no)->FindDisp(c, 0)->m_dReact[d]) << c << no;
            }
        for (int no = 1; no <= 3; ++no) {
            const CElementStress* a = m.FindElement(no)->FindStress(c, 0);
            const CElementStress* b = alone.FindElement(no)->FindStress(c, 0);
            for (int p = 0; p < 3; ++p) EXPECT_DOUBLE_EQ(a->m_dM[p], b->m_dM[p]) << c << " member " << no;
            for (int p = 0; p < 2; ++p) EXPECT_DOUBLE_EQ(a->m_dQ[p], b->m_dQ[p]) << c << " member " << no;
            EXPECT_DOUBLE_EQ(a->m_dMidDefl, b->m_dMidDefl) << c << " member " << no;
        }
    }
    // A second run over the same records comes out the same.
    const double before = D(2, "K").m_dDisp[0];
    // The records already hold results from the first run. An exact match shows they are reset and
    // not added to, and that the solution repeats bit for bit.
    ASSERT_EQ(m.Calculate(), 0);
    EXPECT_EQ(D(2, "K").m_dDisp[0], before);
    ExpectEquilibriumOfEveryCase();
}

// Cases are solved in the order they were registered: G, K, W, U. The cycle exists only in K, so
// G's results are already stored when the run stops, while W is never reached and stays at zero.
TEST_F(Calculation, StoppedPerCaseRunKeepsTheCasesSolvedBeforeIt) {
    PortalWithBase(m, true, "");
    // K's supports make joint 4 follow joint 2 in x, which follows joint 4: no numbering.
    m.FindJoint(4)->FindDisp("K", 0)->m_nSupport[0] = -2;
    m.FindJoint(2)->m_bCaseSupport = 1;
    kel::test::AddCaseSupport(m.FindJoint(2), "K", -4, 0, 0, 0.0);
    // Once joint 2 takes its supports per case, its other cases need records too; here they leave
    // it free, as in the plain portal.
    for (const char* c : {"G", "W", "U"}) kel::test::AddCaseSupport(m.FindJoint(2), c, 0, 0, 0, 0.0);
    EXPECT_EQ(m.Calculate(), -1);
    EXPECT_EQ(m.m_nCalcStatus, -1);
    EXPECT_TRUE(WorkTablesReleased(m));
    EXPECT_NE(D(2, "G").m_dDisp[1], 0.0);
    EXPECT_EQ(D(2, "W").m_dDisp[0], 0.0);
}

TEST_F(Calculation, DependentOnAFixedDofBooksItsLoadsAtTheFixedMaster) {
    // Joint 3 follows joint 4 in y directly and, through joint 5, in x; joint 4 is a support
    // with no member, at the same place. The same beam with joint 3 fixed itself must give the
    // same reactions.
    auto build = [](CKelControl& model, bool chained) {
        model.m_listCases.Emplace("G", "G", 1.0, 1.0, 1.0);
        model.m_bIgnoreShear = 0;
        kel::test::AddHSection(model, "H-400", 400, 200, 8, 13, 80.0, 20000.0, 1700.0);
        kel::test::AddJoint(model, 1, 0, 0, 1, 1, 1);
        CKelJoint* mid = kel::test::AddJoint(model, 2, 3000, 0, 0, 0, 0);
        // In x the chain runs from joint 3 to 5 to the fixed joint 4, in y straight from 3 to 4.
        // The rotation stays free in both variants.
        CKelJoint* end = chained ? kel::test::AddJoint(model, 3, 6000, 0, -5, -4, 0)
                                 : kel::test::AddJoint(model, 3, 6000, 0, 1, 1, 0);
        if (chained) {
            kel::test::AddJoint(model, 4, 6000, 0, 1, 1, 1);
            kel::test::AddJoint(model, 5, 6000, 0, -4, 0, 1);
        }
        CKelElement* a = kel::test::AddMember(model, 1, 1, 2, 0, 0, "H-400");
        kel::test::AddMember(model, 2, 2, 3, 0, 0, "H-400");
        kel::test::AddMemberLoad(a, "G", 0, 2, {10.0}, "");
        kel::test::AddJointLoad(end, "G", 15.0, -20.0, 3.0, "");
        kel::test::AddJointLoad(mid, "G", 0.0, -8.0, 0.0, "");
    };
    CKelControl direct;
    build(direct, false);
    ASSERT_EQ(direct.Calculate(), 0);
    build(m, true);
    ASSERT_EQ(m.Calculate(), 0);
    const CJointDisp& want = *direct.FindJoint(3)->FindDisp("G", 0);
    // Only x and y are passed on to joint 4, so the rotation is left out here and compared
    // separately below. Joint 3 itself must show no reaction, or the force would be counted twice.
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(D(4, "G").m_dReact[k], want.m_dReact[k], 1e-9) << k;
        EXPECT_EQ(D(3, "G").m_dReact[k], 0.0) << k;
        EXPECT_EQ(D(3, "G").m_dDisp[k], 0.0) << k;
    }
    // Guards the comparison above: the 15 kN pull on the end joint has to produce a horizontal
    // reaction, otherwise both sides could be zero.
    EXPECT_NE(want.m_dReact[0], 0.0);
    EXPECT_NEAR(D(3, "G").m_dDisp[2], want.m_dDisp[2], 1e-12);
    EXPECT_NEAR(D(1, "G").m_dReact[2], direct.FindJoint(1)->FindDisp("G", 0)->m_dReact[2], 1e-9);
    ExpectEquilibriumOfEveryCase();
}

TEST_F(Calculation, SpringReactionAndTheDiagramMaxima) {
    // Cantilever of 1 m with a tip spring as stiff as the beam (3EI/L^3): each takes half.
    Cantilever(m, 1000.0);
    CKelJoint* tip = m.FindJoint(2);
    tip->m_nSupport[1] = 2;
    // With L = 1 m the beam's tip stiffness 3EI/L^3 is simply 3EI, in the same kN and m units as
    // the spring constant.
    tip->m_dSpring[1] = 3.0 * kEI;
    ASSERT_EQ(m.Calculate(), 0);
    // Beam and spring act in parallel, 6EI together. Each carries 5 kN of the 10, and the beam's 5
    // kN on a 1 m arm gives the 5 kNm at the fixed end. This holds for bending only; shear
    // flexibility would shift the split.
    const double d = -10.0 / (2.0 * 3.0 * kEI);
    EXPECT_NEAR(D(2, "G").m_dDisp[1], d, 1e-15);
    EXPECT_NEAR(D(2, "G").m_dReact[1], 5.0, 1e-9);
    EXPECT_NEAR(D(1, "G").m_dReact[1], 5.0, 1e-9);
    EXPECT_NEAR(D(1, "G").m_dReact[2], 5.0, 1e-9);
    // The spring DOF counts; the tip rotation, larger here, and the fixed DOFs do not.
    ASSERT_GT(std::fabs(D(2, "G").m_dDisp[2]), std::fabs(d));
    // m_dMaxDisp is the largest absolute translation, so the downward tip movement counts as
    // positive.
    EXPECT_DOUBLE_EQ(m.m_dMaxDisp, std::fabs(D(2, "G").m_dDisp[1]));
    EXPECT_NEAR(m.m_dMaxMoment, 5.0, 1e-9);
    // The combinations raise them too.
    m.m_listShortComb.Emplace("3*G", 0, 0.0);
    ASSERT_EQ(m.Calculate(), 0);
    // The case record keeps the unfactored value, so the maximum is three times that, and the
    // moment becomes 3 x 5 = 15.
    EXPECT_DOUBLE_EQ(m.m_dMaxDisp, 3.0 * std::fabs(D(2, "G").m_dDisp[1]));
    EXPECT_NEAR(m.m_dMaxMoment, 15.0, 1e-9);
    ExpectEquilibrium("G");
}

TEST_F(Calculation, AbnormalDisplacementWarnings) {
    // A column and a beam cantilevered from joint 1; case X pushes the column top sideways,
    // case Y pushes the beam tip down. Limits in mm, strictly exceeded.
    Case("X");
    Case("Y");
    Joint(1, 0, 0, 1, 1, 1);
    Joint(2, 0, 3000);
    Joint(3, 4000, 0);
    Bar(1, 1, 2);
    Bar(2, 1, 3);
    Load(2, "X", 10, 0);
    Load(3, "Y", 0, -10);
    // This first run only measures the two displacements; the limits below are derived from them,
    // so they sit exactly at or just under the real values.
    ASSERT_EQ(m.Calculate(), 0);
    // Displacements are stored in m and the limit is in mm. The beam tip moves down, hence the
    // sign change.
    const double dx = D(2, "X").m_dDisp[0] * 1000.0, dy = -D(3, "Y").m_dDisp[1] * 1000.0;
    struct Limit {
        double mm;
        Lines warnings;
    } limits[] = {
        {0.0, {"W 部材No1 水平変位が異常です(X)", "W 部材No2 鉛直変位が異常です(Y)"}},
        {dx, {"W 部材No2 鉛直変位が異常です(Y)"}},
        {dy * 0.999, {"W 部材No2 鉛直変位が異常です(Y)"}},
        {dy, {}},
    };
    // The second row relies on this: a limit equal to dx silences the column, since equal is not
    // exceeded, but the larger beam deflection must still be reported.
    ASSERT_LT(dx, dy);
    for (const Limit& l : limits) {
        m.m_dAbnormalDisp = l.mm;
        ASSERT_EQ(m.Calculate(), 0);
        EXPECT_EQ(Utf8(m.m_arrMessages), l.warnings) << l.mm;
    }
}

TEST_F(Calculation, UnstableFramesAreWarnedOfOncePerFactorisation) {
    // Instability lines name a joint, whereas the displacement warnings name a member. Counting by
    // this prefix keeps the latter out, as a swaying frame may raise them as well.
    const std::string line = "W 節点No";
    struct Frame {
        const char* what;
        std::function<void(kel::test::CalcTest&, CKelControl&)> build;
        int warnings;
    };
    // Both bases are pinned. With beamEnds 0 the rigid beam corners keep the frame stable; with 1
    // the beam is pinned as well, leaving four hinges and nothing to resist sideways movement.
    auto portal = [](CKelControl& m, int beamEnds) {
        m.m_listCases.Emplace("H", "H", 1.0, 1.0, 1.0);
        m.m_listCases.Emplace("V", "V", 1.0, 1.0, 1.0);
        kel::test::AddJoint(m, 1, 0, 0, 1, 1, 0);
        CKelJoint* top = kel::test::AddJoint(m, 2, 0, 4000, 0, 0, 0);
        kel::test::AddJoint(m, 3, 6000, 4000, 0, 0, 0);
        kel::test::AddJoint(m, 4, 6000, 0, 1, 1, 0);
        kel::test::AddMember(m, 1, 1, 2, 0, 0, "H-400");
        kel::test::AddMember(m, 2, 4, 3, 0, 0, "H-400");
        CKelElement* beam = kel::test::AddMember(m, 3, 2, 3, 0, 0, "H-400");
        beam->SetEndCondition(0, beamEnds);
        beam->SetEndCondition(1, beamEnds);
        kel::test::AddJointLoad(top, "H", 10.0, 0.0, 0.0, "");
        kel::test::AddMemberLoad(beam, "V", 0, 2, {10.0}, "");
        return top;
    };
    Frame frames[] = {
        {"portal", [&](auto&, CKelControl& m) { portal(m, 0); }, 0},
        // Pinned bases and a beam pinned at both ends sway freely: one line for both cases.
        {"sway mechanism", [&](auto&, CKelControl& m) { portal(m, 1); }, 1},
        // A moment on the free rotation of a joint where every member is pinned.
        {"loaded free rotation",
         [&](auto&, CKelControl& m) {
             portal(m, 0);
             // Members 2 and 3 both end at joint 3, so end index 1 is the joint 3 side of each.
             // With both pinned, no member resists its rotation: the 2 kNm moment there brings a
             // warning, and the same frame without it must bring none.
             m.FindElement(2)->SetEndCondition(1, 1);
             m.FindElement(3)->SetEndCondition(1, 1);
             kel::test::AddJointLoad(m.FindJoint(3), "V", 0.0, 0.0, 2.0, "");
         },
         1},
        {"unloaded free rotation",
         [&](auto&, CKelControl& m) {
             portal(m, 0);
             m.FindElement(2)->SetEndCondition(1, 1);
             m.FindElement(3)->SetEndCondition(1, 1);
         },
         0},
        // An inclined short bar pinned to a fixed joint: rounding leaves its sideways pivot
        // above the zero test, yet nothing holds the joint that way.
        {"inclined bar",
         [&](auto&, CKelControl& m) {
             m.m_listCases.Emplace("G", "G", 1.0, 1.0, 1.0);
             kel::test::AddJoint(m, 1, 0, 0, 1, 1, 1);
             // Only the two translations are free. The load below is about 10 kN and points almost
             // along the bar, as 8.75 / 4.85 = 1.804 matches the tangent of the angle, so its
             // sideways part is close to zero.
             CKelJoint* j = kel::test::AddJoint(m, 2, 1000 * std::cos(1.0646508), 1000 * std::sin(1.0646508), 0, 0, 1);
             CKelElement* e = kel::test::AddMember(m, 1, 1, 2, 0, 0, "H-400");
             e->SetPhiAn(100.0);
             e->SetEndCondition(0, 1);
             e->SetEndCondition(1, 1);
             kel::test::AddJointLoad(j, "G", 4.85, 8.75, 0.0, "");
         },
         1},
    };
    for (const Frame& f : frames) {
        for (int perCase : {0, 1}) {
            CKelControl model;
            f.build(*this, model);
            // The members have already named the section; it only has to be registered by the time
            // Calculate runs.
            kel::test::AddHSection(model, "H-400", 400, 200, 8, 13, 80.0, 20000.0, 1700.0);
            // Supports per case number and factorise once per case: still one line.
            if (perCase) model.m_listJoints[0]->m_bCaseSupport = 1;
            // An unstable DOF is a warning, not a refusal: the run still finishes with result 0
            // and status 1.
            ASSERT_EQ(model.Calculate(), 0) << f.what;
            EXPECT_EQ(model.m_nCalcStatus, 1) << f.what;
            int count = 0;
            for (const std::string& s : Utf8(model.m_arrMessages)) {
                if (s.compare(0, line.size(), line) != 0) continue;
                ++count;
                EXPECT_NE(s.find("不安定な自由度があります"), std::string::npos) << s;
            }
            EXPECT_EQ(count, f.warnings) << f.what << (perCase ? " per case" : "");
        }
    }
}

}  // namespace
