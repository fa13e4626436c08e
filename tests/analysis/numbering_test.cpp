// Joint index, equation numbers, dependencies and the skyline profile.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "analysis/WorkTables.h"
#include "platform/core/Cp932.h"
#include "tests/analysis/AnalysisFixture.h"

namespace {

using Numbering = kel::test::AnalysisTest;
using V = std::vector<int>;
using V64 = std::vector<std::int64_t>;

// The table has one entry per number up to the largest, so the list order 9, 1, 5, 1 gives ten
// entries holding list positions. Number 1 stands at positions 1 and 3, and the later one must not
// overwrite the first.
TEST_F(Numbering, JointIndexFollowsTheListAndKeepsTheFirstOfANumber) {
    Joint(9, 0, 0);
    Joint(1, 1000, 0);
    Joint(5, 2000, 0);
    Joint(1, 3000, 0);  // repeats a number
    ASSERT_EQ(m.NumberJoints(), 0);
    EXPECT_EQ(m.m_nMaxJointNo, 9);
    EXPECT_EQ(m.m_nJointCount, 4);
    EXPECT_EQ(m.m_pJointIndex, (V{-1, 1, -1, -1, -1, 2, -1, -1, -1, 0}));
    // Gaps inside the table (0 and 2) and numbers beyond either end must both come back as -1. 10
    // is the first number past the last entry, so it catches a bound that is off by one.
    for (int no : {-5, 0, 2, 10, INT_MAX}) EXPECT_EQ(m.JointIndexOf(no), -1) << no;
    EXPECT_EQ(m.JointIndexOf(1), 1);
    EXPECT_EQ(m.JointOfNumber(1), m.m_listJoints[1]);
}

TEST_F(Numbering, RepeatedJointNumberTakesNoEquationsAndNoMemberGeometry) {
    Section();
    Joint(1, 0, 0, 1, 1, 1);
    Joint(2, 4000, 0);
    CKelJoint* second = Joint(2, 9999, 9999);
    CKelElement* e = Member(1, 1, 2);
    e->SetJoint(1, second);  // a stale link must not win over the index
    ASSERT_EQ(Number(), 0);
    // Codes run three to a joint in list order: x, y, rotation. The repeated joint still has its
    // three places, but they hold -1, so no equation is numbered for it.
    EXPECT_EQ(Codes(), (V{-1, -1, -1, 0, 1, 2, -1, -1, -1}));
    ASSERT_EQ(m.AllocMatrix(), 0);
    ASSERT_EQ(m.AssembleAll(""), 0);
    EXPECT_EQ(e->GetJoint(1), m.m_listJoints[1]);
    // Joints 4000 apart give a length of 4.0. Measured to the repeated joint at (9999, 9999) it
    // would be about 14.1.
    EXPECT_DOUBLE_EQ(e->GetLength(), 4.0);
}

TEST_F(Numbering, TwoJointsOneMemberProfile) {
    Joint(1, 0, 0, 1, 1, 1);
    Joint(2, 3000, 0);
    Member(1, 1, 2);
    ASSERT_EQ(Number(), 0);
    EXPECT_EQ(Codes(), (V{-1, -1, -1, 0, 1, 2}));
    EXPECT_EQ(m.m_nLastEq, 2);
    // Entry c is where column c starts, and the entry after the last column is the total. Heights
    // 1, 2 and 3 therefore give 0, 1, 3, 6, and the height of a column is the difference of two
    // neighbours.
    EXPECT_EQ(V64(m.m_pDiag.begin(), m.m_pDiag.begin() + 4), (V64{0, 1, 3, 6}));
    EXPECT_EQ(m.m_nMatrixSize, 6);
    ASSERT_EQ(m.AllocMatrix(), 0);
    // The matrix is allocated with one term more than the profile needs, here 6 + 1.
    EXPECT_EQ(m.m_pMatrix.size(), 7u);
}

TEST_F(Numbering, ProfileHeightsComeFromSharedMembersOnly) {
    // 1 fixed, 2 and 3 free, 4 free but unconnected: columns of 4 keep height 1.
    Joint(1, 0, 0, 1, 1, 1);
    Joint(2, 0, 3000);
    Joint(3, 5000, 3000);
    Joint(4, 9000, 3000);
    Member(1, 1, 2);
    Member(2, 2, 3);
    Member(3, 3, 99);  // no such joint: adds nothing
    ASSERT_EQ(Number(), 0);
    // Three joints with three free directions make equations 0 to 8. Column 3, the x of joint 3,
    // is tied by member 2 to equation 0 of joint 2, so its height is 3 - 0 + 1 = 4.
    EXPECT_EQ(m.m_nLastEq, 8);
    // heights 1,2,3 for joint 2; 4,5,6 for joint 3 (reaching back to equation 0); 1,1,1 for 4
    EXPECT_EQ(V64(m.m_pDiag.begin(), m.m_pDiag.begin() + 10),
              (V64{0, 1, 3, 6, 10, 15, 21, 22, 23, 24}));
}

TEST_F(Numbering, DependentDegreesOfFreedom) {
    struct Case {
        const char* what;
        // 0 is free, 1 is fixed, and -n makes the direction follow the same direction of the joint
        // numbered n. A following direction takes no equation of its own but shares the code of
        // its master, which is -1 if the master is fixed.
        int state[4][3];  // joints 1..4, in list order 1, 2, 3, 4
        V codes;
    };
    // In the chain case the x of joint 2 follows joint 3, which follows joint 4. Joints 2 and 3
    // use up 0 to 3 for their y and rotation, the x of joint 4 becomes 4, and all three x codes
    // end as 4. A master that cannot be found leaves the direction free, with an equation of its
    // own.
    const Case cases[] = {
        {"y follows a fixed y", {{1, 1, 1}, {0, -1, 0}, {0, 0, 0}, {0, 0, 0}},
         {-1, -1, -1, 0, -1, 1, 2, 3, 4, 5, 6, 7}},
        {"chain through a later joint", {{1, 1, 1}, {-3, 0, 0}, {-4, 0, 0}, {0, 0, 0}},
         {-1, -1, -1, 4, 0, 1, 4, 2, 3, 4, 5, 6}},
        {"master that no joint carries", {{1, 1, 1}, {-77, 0, 0}, {0, 0, 0}, {0, 0, 0}},
         {-1, -1, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"state whose negation overflows", {{1, 1, 1}, {INT_MIN, 0, 0}, {0, 0, 0}, {0, 0, 0}},
         {-1, -1, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"spring and unknown positive states are free", {{1, 2, 1}, {7, 0, 0}, {0, 0, 0}, {0, 0, 0}},
         {-1, 0, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"rotation follows a joint dependent on a fixed one", {{1, 1, 1}, {0, 0, -1}, {0, 0, -2}, {0, 0, 0}},
         {-1, -1, -1, 0, 1, -1, 2, 3, -1, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        m.DeleteAll();
        for (int j = 0; j < 4; ++j) Joint(j + 1, 1000.0 * j, 0, c.state[j][0], c.state[j][1], c.state[j][2]);
        ASSERT_EQ(Number(), 0) << c.what;
        EXPECT_EQ(Codes(), c.codes) << c.what;
    }
}

TEST_F(Numbering, DependencyCyclesAreRefusedWithAMessagePerJoint) {
    struct Case {
        const char* what;
        int x[4];
        std::vector<std::string> messages;
    };
    // In the last case joint 1 leads to 2, 2 to 3, and 3 and 4 point at each other. Joints 1 and 2
    // are not part of the loop but can never reach a master, so they are reported too, in list
    // order.
    const Case cases[] = {
        {"joint on itself", {1, -2, 0, 0}, {CP932("E 節点No2 従属の指定が循環しています")}},
        {"two joints on each other", {1, -3, -2, 0},
         {CP932("E 節点No2 従属の指定が循環しています"), CP932("E 節点No3 従属の指定が循環しています")}},
        {"chain into a cycle", {-2, -3, -4, -3},
         {CP932("E 節点No1 従属の指定が循環しています"), CP932("E 節点No2 従属の指定が循環しています"),
          CP932("E 節点No3 従属の指定が循環しています"), CP932("E 節点No4 従属の指定が循環しています")}},
    };
    for (const Case& c : cases) {
        m.DeleteAll();
        // The whole log is compared below, so lines of the case before must be gone.
        m.m_arrMessages.clear();
        for (int j = 0; j < 4; ++j) Joint(j + 1, 1000.0 * j, 0, c.x[j], 1, 1);
        EXPECT_EQ(Number(), -1) << c.what;
        EXPECT_EQ(m.m_arrMessages, c.messages) << c.what;
        for (int code : Codes()) EXPECT_GE(code, -1) << c.what;  // no marker left behind
    }
}

TEST_F(Numbering, PerCaseSupportsAndExcludedMembers) {
    CKelJoint* a = Joint(1, 0, 0, 1, 1, 1);
    Joint(2, 0, 3000);
    Joint(3, 4000, 3000);
    // The joint's own supports stay fully fixed. The entry named W replaces them only when
    // numbering is done for W, which is why the first numbering still gives joint 1 three codes of
    // -1.
    a->m_bCaseSupport = 1;
    CJointDisp* w = a->m_listCaseDisp.Emplace();
    w->SetName("W");
    w->m_nSupport[0] = 0;  // free in x under W only
    w->m_nSupport[1] = w->m_nSupport[2] = 1;
    Member(1, 1, 2);
    CKelElement* brace = Member(2, 1, 3);
    ASSERT_EQ(Number(), 0);
    EXPECT_EQ(Codes(), (V{-1, -1, -1, 0, 1, 2, 3, 4, 5}));
    m.ResetDofCodes();
    ASSERT_EQ(m.NumberAndProfile("W"), 0);
    // The freed x of joint 1 comes first in the list and takes equation 0, which moves every later
    // equation up by one.
    EXPECT_EQ(Codes(), (V{0, -1, -1, 1, 2, 3, 4, 5, 6}));
    // The x of joint 3 is now equation 4. The brace ties it to equation 0, so its column has 4 - 0
    // + 1 = 5 terms.
    EXPECT_EQ(m.m_pDiag[5] - m.m_pDiag[4], 5);  // joint 3 reaches back to equation 0
    EXPECT_EQ(m.m_pDiag[1] - m.m_pDiag[0], 1);

    // An excluded member takes part again outside a tension-only run.
    brace->m_bExcluded = 1;
    m.ResetDofCodes();
    ASSERT_EQ(m.NumberAndProfile("W"), 0);
    EXPECT_EQ(m.m_pDiag[5] - m.m_pDiag[4], 5);
    m.m_bTensionOnly = 1;
    m.ResetDofCodes();
    ASSERT_EQ(m.NumberAndProfile("W"), 0);
    // Without the brace no member reaches joint 3, and its first column shrinks to the diagonal
    // alone.
    EXPECT_EQ(m.m_pDiag[5] - m.m_pDiag[4], 1);
}

TEST_F(Numbering, EverythingFixed) {
    Joint(1, 0, 0, 1, 1, 1);
    Joint(2, 3000, 0, 1, 1, 1);
    Member(1, 1, 2);
    ASSERT_EQ(Number(), 0);
    EXPECT_EQ(m.m_nLastEq, -1);
    // With no equation the size is still 1, so the allocation below yields two zero terms, which
    // the three solver steps must leave as they are.
    EXPECT_EQ(m.m_nMatrixSize, 1);
    ASSERT_EQ(m.AllocMatrix(), 0);
    m.Factorize();
    m.ForwardAndScale();
    m.BackSubstitute();
    EXPECT_EQ(m.m_pMatrix, (std::vector<double>{0.0, 0.0}));
}

TEST_F(Numbering, JointLimit) {
    for (int n = 1; n <= 15000; ++n) Joint(n, n, 0);
    EXPECT_EQ(m.NumberJoints(), 0);
    Joint(15001, 0, 1);
    // Exactly 15000 joints pass and the next one is refused. The log holds a single message, so
    // the accepted call wrote none.
    EXPECT_EQ(m.NumberJoints(), -1);
    EXPECT_EQ(m.m_arrMessages, std::vector<std::string>{CP932("E 節点数が15000を超えました")});
}

TEST_F(Numbering, ManyEquationsNeverTakenForADependency) {
    // 6000 free joints, then one following the last in x and one following the first in y.
    for (int n = 1; n <= 6000; ++n) Joint(n, n, 0);
    Joint(6001, 0, 1, -6000, 0, 0);
    Joint(6002, 0, 2, 0, -1, 0);
    ASSERT_EQ(Number(), 0);
    // The two added joints have six directions, two of which follow others, so four new equations
    // join the 18000 and the last is 18003.
    EXPECT_EQ(m.m_nLastEq, 18000 + 4 - 1);
    const V codes = Codes();
    for (int i = 0; i < 18000; ++i) ASSERT_EQ(codes[i], i);
    // The x of joint 6000 is equation 3 * 5999 = 17997. Equation numbers here run far beyond the
    // joint numbers, so the two must not be confused when dependencies are resolved.
    EXPECT_EQ(codes[18000], 17997);
    EXPECT_EQ(codes[18001], 18000);
    EXPECT_EQ(codes[18004], 1);
}

TEST_F(Numbering, ProfileTooLargeIsRefusedWithAMessage) {
    Section();
    Joint(1, 0, 0, 1, 1, 1);
    Joint(2, 3000, 0);
    Member(1, 1, 2);
    ASSERT_EQ(Number(), 0);
    const std::int64_t saved = kel::g_nMatrixTermLimit;
    // The allocation asks for the profile of 6 terms and the spare one, so a limit of 6 is just
    // too low.
    kel::g_nMatrixTermLimit = m.m_nMatrixSize;  // one term short
    EXPECT_EQ(m.AllocMatrix(), -1);
    // The limit is a global shared with other tests. It goes back before anything else is checked,
    // and the check above is an EXPECT so that a failure cannot skip this line.
    kel::g_nMatrixTermLimit = saved;
    EXPECT_TRUE(m.m_pMatrix.empty());
    EXPECT_EQ(m.m_arrMessages,
              std::vector<std::string>{CP932("E 計算に必要な記憶領域が確保できません")});
    // The solver steps and the assembly leave a missing matrix alone.
    m.Factorize();
    m.ForwardAndScale();
    m.BackSubstitute();
    EXPECT_EQ(m.AssembleAll(""), -1);
    // Freeing must also work when the matrix was never allocated, and it empties the other work
    // tables that numbering had filled.
    m.FreeWork();
    EXPECT_TRUE(m.m_pJointIndex.empty() && m.m_pDofCode.empty() && m.m_pDiag.empty() &&
                m.m_pVector.empty());
}

}  // namespace
