/*
 * Checks how members are deleted, turned round and brought up to date after a joint moves, on
 * small models built afresh for each test. Deletion comes in two steps: a plan names the joints
 * that would go and the remaining joints that depend on them, without changing the model, and
 * DeleteMember then does the work one member at a time. Joints refer to each other by number, a
 * negative support state being the number depended on, so several tests turn on which numbers are
 * left. Load end terms are stored values and have to follow every change of length or direction.
 */
#include "editor/edit/MemberEdit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "editor/edit/FrameEdit.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"

using namespace kel;

namespace {

// Joints 1 (0, 0), 2 (0, 3000), 3 (6000, 3000), 4 (6000, 0); members 1 to 3 of a portal.
struct Portal {
    CKelControl m;
    CKelElement* member[3] = {};
    Portal() {
        const double pts[4][2] = {{0, 0}, {0, 3000}, {6000, 3000}, {6000, 0}};
        // Each member starts where the last one ended, and AddMember has to reuse the joint there:
        // six member ends give four joints. The joint numbers used in the tests rest on this.
        for (int i = 0; i < 3; ++i)
            AddMember(m, pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1], &member[i]);
    }
    // Gives the first joint in list order with this number, or null when there is none, which is
    // how the tests see that a joint has gone.
    CKelJoint* Joint(int no) {
        for (CKelJoint* j : m.m_listJoints)
            if (j->m_nNo == no) return j;
        return nullptr;
    }
};

// A uniform load along the member, with its end terms on a member of length L.
CElementLoad* AddLoad(CKelElement& e, double w) {
    CElementLoad* load = e.m_listLoads.Emplace();
    load->SetCaseName(std::string(1, 'G'));
    load->m_nShape = 0;
    load->m_dP[0] = w;
    // The length is in metres although coordinates are in millimetres: the 6000 beam gives 6.0.
    // The terms are stored in the load, so they are right only for the geometry of this moment.
    load->CalcEndForces(e.GetLength(), e.GetSin(), e.GetCos());
    return load;
}

}  // namespace

TEST(DeleteMember, TheOnlyMemberTakesBothJoints) {
    CKelControl m;
    CKelElement* e = nullptr;
    ASSERT_EQ(AddMember(m, 0, 0, 6000, 0, &e), AddMemberResult::added);
    DeleteMember(m, e);
    EXPECT_TRUE(m.m_listElements.empty());
    EXPECT_TRUE(m.m_listJoints.empty());
}

TEST(DeleteMember, ASharedJointStaysWithItsSupportsAndLoads) {
    Portal p;
    CKelJoint* shared = p.Joint(2);
    shared->m_nSupport[0] = 1;
    shared->m_listLoads.Emplace()->m_dLoad[0] = 5.0;
    DeleteMember(p.m, p.member[0]);
    ASSERT_EQ(p.m.m_listElements.size(), 2u);
    EXPECT_EQ(p.Joint(1), nullptr);
    // Compares the pointer, not just the number: the joint must be the same object, not a new one
    // put in its place.
    ASSERT_EQ(p.Joint(2), shared);
    EXPECT_EQ(shared->m_nSupport[0], 1);
    ASSERT_EQ(shared->m_listLoads.size(), 1u);
    EXPECT_EQ(shared->m_listLoads[0]->m_dLoad[0], 5.0);
    EXPECT_NE(p.Joint(3), nullptr);
    EXPECT_NE(p.Joint(4), nullptr);
}

TEST(PlanMemberDeletion, JointsGoWithTheLastMemberOnThemInOrder) {
    struct Case {
        std::vector<int> members;  // positions in the portal
        std::vector<int> joints;   // numbers that go
    };
    const Case cases[] = {
        {{0}, {1}},
        {{1}, {}},
        {{0, 1}, {1, 2}},  // joint 2 goes with the second of its two members
        {{1, 0}, {2, 1}},
        {{0, 1, 2}, {1, 2, 3, 4}},
    };
    // For {1, 0}, deleting the beam first takes no joint, as the columns still hold 2 and 3. The
    // left column then takes 1 and also 2, whose last member it has become.
    for (const Case& c : cases) {
        Portal p;
        std::vector<CKelElement*> members;
        for (int i : c.members) members.push_back(p.member[i]);
        const MemberDeletion plan = PlanMemberDeletion(p.m, members);
        // The numbers are copied out before the deletions below, because the plan points at joints
        // that DeleteMember removes.
        std::vector<int> numbers;
        for (const CKelJoint* j : plan.joints) numbers.push_back(j->m_nNo);
        // Both sides are sorted, so the set of joints is compared and not the order in which the
        // plan lists them.
        std::sort(numbers.begin(), numbers.end());
        std::vector<int> want = c.joints;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(numbers, want) << c.members.size() << " members from " << c.members[0];
        // Deleting them does what the plan said.
        for (CKelElement* e : members) DeleteMember(p.m, e);
        EXPECT_EQ(p.m.m_listJoints.size(), 4u - want.size());
        for (int no : want) EXPECT_EQ(p.Joint(no), nullptr);
    }
}

TEST(DeleteMember, DependentsOnADeletedJointBecomeFree) {
    Portal p;
    // Joint 3 depends on joint 1 in x (own state) and in rotation for one load case; joint 4 on
    // joint 2, which stays; joint 2 on 99, which never existed.
    p.Joint(3)->m_nSupport[0] = -1;
    // An ordinary support on the same joint, which has to survive when the dependence beside it is
    // cleared.
    p.Joint(3)->m_nSupport[1] = 1;
    CJointDisp* record = p.Joint(3)->m_listCaseDisp.Emplace();
    record->SetName("E");
    record->m_nSupport[2] = -1;
    p.Joint(4)->m_nSupport[0] = -2;
    p.Joint(2)->m_nSupport[1] = -99;

    const MemberDeletion plan = PlanMemberDeletion(p.m, {p.member[0]});
    // Joint 3 refers to joint 1 twice, in its own state and in a case record, but is listed once.
    ASSERT_EQ(plan.dependents.size(), 1u);
    EXPECT_EQ(plan.dependents[0], p.Joint(3));
    // Planning changes nothing.
    EXPECT_EQ(p.Joint(3)->m_nSupport[0], -1);

    DeleteMember(p.m, p.member[0]);
    // Only references to the deleted number turn into 0, in the own state and in the case record
    // alike. Those to joint 2, which stays, and to the unknown 99 are left alone.
    EXPECT_EQ(p.Joint(3)->m_nSupport[0], 0);
    EXPECT_EQ(p.Joint(3)->m_nSupport[1], 1);
    EXPECT_EQ(record->m_nSupport[2], 0);
    EXPECT_EQ(p.Joint(4)->m_nSupport[0], -2);
    EXPECT_EQ(p.Joint(2)->m_nSupport[1], -99);
}

TEST(DeleteMember, ANumberStillCarriedByAnotherJointKeepsItsDependents) {
    Portal p;
    // A stray joint without members that repeats number 1: dependents on 1 still point at it.
    CKelJoint* stray = p.m.m_listJoints.Emplace();
    // A dependence holds a number and no pointer, so after joint 1 of the portal has gone, -1
    // still finds this one. Clearing it would free joint 4 without need.
    stray->SetNumber(1);
    stray->SetCoord(0, 9000);
    p.Joint(4)->m_nSupport[0] = -1;
    EXPECT_TRUE(PlanMemberDeletion(p.m, {p.member[0]}).dependents.empty());
    DeleteMember(p.m, p.member[0]);
    EXPECT_EQ(p.Joint(4)->m_nSupport[0], -1);
}

TEST(DeleteMember, JointsThatGoTogetherAreNotReportedAsDependents) {
    Portal p;
    // Joint 1 depends on joint 2; both go when members 1 and 2 go.
    p.Joint(1)->m_nSupport[0] = -2;
    // Joint 3 stays while joint 1 goes, so it is the one dependent to report. Joint 1 also has a
    // dependence on a deleted joint, but goes itself.
    p.Joint(3)->m_nSupport[2] = -1;
    const MemberDeletion plan = PlanMemberDeletion(p.m, {p.member[0], p.member[1]});
    ASSERT_EQ(plan.dependents.size(), 1u);
    EXPECT_EQ(plan.dependents[0]->m_nNo, 3);
    EXPECT_EQ(JointNumberList(plan.dependents), "3");
}

TEST(DeleteMember, AMemberOnOneJointAtBothEndsDeletesItOnce) {
    CKelControl m;
    CKelJoint* j = m.m_listJoints.Emplace();
    j->SetNumber(1);
    CKelElement* e = m.m_listElements.Emplace();
    // Built by hand, since a member holds each end twice, as a number and as a pointer, and both
    // have to agree.
    e->SetJointNumber(0, 1);
    e->SetJointNumber(1, 1);
    e->SetJoint(0, j);
    e->SetJoint(1, j);
    // Both ends lead to the same joint, so taking the ends one after the other must not remove it
    // a second time.
    DeleteMember(m, e);
    EXPECT_TRUE(m.m_listJoints.empty());
    EXPECT_TRUE(m.m_listElements.empty());
}

TEST(SwapMemberEnds, JointsTurnRoundAndEveryPerEndValueKeepsItsIndex) {
    Portal p;
    CKelElement* beam = p.member[1];
    beam->SetEndCondition(0, 1);
    beam->SetEndSpring(0, 7.5);
    beam->SetRigidZone(1, 300.0);
    beam->m_strSection[0] = "H-400x200x8x13";
    beam->m_dLb[1] = 1500.0;
    CElementLoad* load = AddLoad(*beam, 10.0);
    // Copied before the swap, so that the load itself gets its new terms from SwapMemberEnds
    // alone, while the copy is worked out below from plain numbers.
    CElementLoad reference(*load);

    SwapMemberEnds(*beam);
    EXPECT_EQ(beam->GetJointNumber(0), 3);
    EXPECT_EQ(beam->GetJointNumber(1), 2);
    EXPECT_EQ(beam->GetJoint(0), p.Joint(3));
    EXPECT_EQ(beam->GetJoint(1), p.Joint(2));
    // The values stay with the index and not with the joint: the condition set at joint 2 now
    // applies at joint 3.
    EXPECT_EQ(beam->GetEndCondition(0), 1);
    EXPECT_EQ(beam->GetEndCondition(1), 0);
    EXPECT_EQ(beam->GetEndSpring(0), 7.5);
    EXPECT_EQ(beam->GetRigidZone(1), 300.0);
    EXPECT_EQ(beam->m_strSection[0], "H-400x200x8x13");
    EXPECT_EQ(beam->m_dLb[1], 1500.0);
    // The direction and the load's terms on the turned member.
    EXPECT_DOUBLE_EQ(beam->GetCos(), -1.0);
    EXPECT_DOUBLE_EQ(beam->GetLength(), 6.0);
    reference.CalcEndForces(6.0, beam->GetSin(), -1.0);
    EXPECT_DOUBLE_EQ(load->m_dCi, reference.m_dCi);
    EXPECT_DOUBLE_EQ(load->m_dQi, reference.m_dQi);
    EXPECT_DOUBLE_EQ(load->m_dNi, reference.m_dNi);
}

TEST(UpdateMemberGeometry, LengthDirectionAndLoadTermsFollowTheJoints) {
    Portal p;
    CKelElement* column = p.member[0];
    CElementLoad* load = AddLoad(*column, 10.0);
    // Moves the top of the column from 3000 to 4000, so its length goes from 3 to 4 while it stays
    // upright, with sine 1 and cosine 0.
    p.Joint(2)->SetCoord(1, 4000.0);
    UpdateMemberGeometry(*column);
    EXPECT_DOUBLE_EQ(column->GetLength(), 4.0);
    CElementLoad reference(*load);
    reference.CalcEndForces(4.0, 1.0, 0.0);
    EXPECT_DOUBLE_EQ(load->m_dCi, reference.m_dCi);
    EXPECT_DOUBLE_EQ(load->m_dQj, reference.m_dQj);
}

TEST(JointNumberList, NumbersInListOrderWithTheJapaneseComma) {
    Portal p;
    EXPECT_EQ(JointNumberList({}), "");
    // The numbers keep the order they are given in, here 3, 1, 4, and the separator stands only
    // between them. The expected text is in CP932, where that comma takes two bytes.
    EXPECT_EQ(JointNumberList({p.Joint(3), p.Joint(1), p.Joint(4)}), CP932("3、1、4"));
}
