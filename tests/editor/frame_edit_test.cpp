/*
 * Checks AddMember and AddSubLine on a bare CKelControl, with no view or document. Each test
 * builds its own model, makes the edits and then reads the returned results and what changed in
 * the model: its lists, its next-number counters or its calculation status. Members meet by
 * position, so the expectations turn on what an edit reuses, adds or refuses.
 */
#include "editor/edit/FrameEdit.h"

#include <gtest/gtest.h>

#include "model/KelControl.h"

using namespace kel;

namespace {

struct Coords {
    double x, y;
};

Coords At(const CKelJoint* j) { return {j->GetCoord(0), j->GetCoord(1)}; }

}  // namespace

// The limit holds for each axis apart, not for the length: (9.9, 9.9) is about 14.0 mm long and
// still refused, while (10.0, 0.0) passes because one axis reaches 10.
TEST(AddMember, RefusesMembersUnderTenMillimetresEachWay) {
    struct Case {
        double x2, y2;
        AddMemberResult result;
    };
    const Case cases[] = {
        {5.0, 2000.0, AddMemberResult::added},
        {9.9, 9.9, AddMemberResult::tooShort},
        {-9.9, 9.9, AddMemberResult::tooShort},
        {10.0, 0.0, AddMemberResult::added},
        {0.0, -10.0, AddMemberResult::added},
        {0.0, 0.0, AddMemberResult::tooShort},
    };
    for (const Case& c : cases) {
        CKelControl m;
        // Starts as calculated, so that the 0 after an added member and the untouched 1 after a
        // refused one can be told apart.
        m.SetCalcStatus(1);
        EXPECT_EQ(AddMember(m, 0.0, 0.0, c.x2, c.y2), c.result) << c.x2 << " " << c.y2;
        const bool added = c.result == AddMemberResult::added;
        EXPECT_EQ(m.m_listElements.size(), added ? 1u : 0u);
        EXPECT_EQ(m.m_listJoints.size(), added ? 2u : 0u);
        EXPECT_EQ(m.GetCalcStatus(), added ? 0 : 1);
    }
}

TEST(AddMember, AChainSharesItsJointsAndTakesTheNextNumbers) {
    CKelControl m;
    // Counters set away from the list positions show that the numbers come from them.
    m.m_nNextJointNo = 7;
    m.m_nNextElementNo = 3;
    CKelElement* a = nullptr;
    CKelElement* b = nullptr;
    ASSERT_EQ(AddMember(m, 0.0, 0.0, 6000.0, 0.0, &a), AddMemberResult::added);
    ASSERT_EQ(AddMember(m, 6000.0, 0.0, 6000.0, 3000.0, &b), AddMemberResult::added);
    ASSERT_EQ(m.m_listJoints.size(), 3u);
    EXPECT_EQ(m.m_listJoints[0]->m_nNo, 7);
    EXPECT_EQ(m.m_listJoints[1]->m_nNo, 8);
    EXPECT_EQ(m.m_listJoints[2]->m_nNo, 9);
    EXPECT_EQ(m.m_nNextJointNo, 10);
    EXPECT_EQ(m.m_nNextElementNo, 5);
    EXPECT_EQ(a->m_nNo, 3);
    EXPECT_EQ(b->m_nNo, 4);
    EXPECT_EQ(a->GetJoint(1), b->GetJoint(0));
    EXPECT_EQ(b->GetJointNumber(0), 8);
    EXPECT_EQ(b->GetJointNumber(1), 9);
    EXPECT_EQ(At(b->GetJoint(1)).y, 3000.0);
    // Length (m) and direction are there.
    EXPECT_DOUBLE_EQ(b->GetLength(), 3.0);
    EXPECT_DOUBLE_EQ(b->m_dSin, 1.0);
}

TEST(AddMember, TheSameMemberTwiceIsRefusedTheReverseIsAnother) {
    CKelControl m;
    ASSERT_EQ(AddMember(m, 0.0, 0.0, 6000.0, 0.0), AddMemberResult::added);
    m.SetCalcStatus(1);
    EXPECT_EQ(AddMember(m, 0.0, 0.0, 6000.0, 1e-11), AddMemberResult::duplicate);
    EXPECT_EQ(m.m_listElements.size(), 1u);
    EXPECT_EQ(m.GetCalcStatus(), 1);
    EXPECT_EQ(m.m_nNextElementNo, 2);
    ASSERT_EQ(AddMember(m, 6000.0, 0.0, 0.0, 0.0), AddMemberResult::added);
    EXPECT_EQ(m.m_listElements.size(), 2u);
    EXPECT_EQ(m.m_listJoints.size(), 2u);  // on the same two joints
    EXPECT_EQ(m.m_listElements[1]->GetJoint(0), m.m_listElements[0]->GetJoint(1));
    // A point 1e-9 mm away is another joint.
    ASSERT_EQ(AddMember(m, 0.0, 1e-9, 0.0, 3000.0), AddMemberResult::added);
    // Two joints from before, plus (0, 1e-9) and (0, 3000); the 1e-11 mm above still counted as
    // the same point.
    EXPECT_EQ(m.m_listJoints.size(), 4u);
}

TEST(AddSubLine, OneLinePerKindAndPositionAxesApart) {
    CKelControl m;
    m.m_listSubLines.Emplace(0.0, 2);
    m.m_listSubLines.Emplace(0.0, 3);
    EXPECT_TRUE(AddSubLine(m, 0.0, kVerticalSubLine));  // the axis there does not count
    EXPECT_TRUE(AddSubLine(m, 3000.0, kVerticalSubLine));
    EXPECT_FALSE(AddSubLine(m, 3000.0 + 1e-11, kVerticalSubLine));
    EXPECT_TRUE(AddSubLine(m, 3000.0, kHorizontalSubLine));
    EXPECT_TRUE(AddSubLine(m, 3000.001, kVerticalSubLine));
    // Two axes and four accepted lines; the refused one added nothing. The axes hold indexes 0 and
    // 1, so index 3 is the second accepted line.
    ASSERT_EQ(m.m_listSubLines.size(), 6u);
    EXPECT_EQ(m.m_listSubLines[3]->GetPos(), 3000.0);
    EXPECT_EQ(m.m_listSubLines[4]->GetKind(), kHorizontalSubLine);
}
