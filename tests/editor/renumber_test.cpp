/*
 * Tests how joints and members get new numbers, either all at once by their position or one by one
 * as the user clicks them. A joint's number is also stored in the members that end there and,
 * negated, in the supports that depend on it, so most tests check that those references still name
 * the same joint afterwards. The fixture builds small frames in a model and keeps pointers to the
 * objects in the order they were made, which lets a test follow an object whatever its number
 * becomes.
 */
#include "editor/edit/Renumber.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "model/Globals.h"
#include "model/KelControl.h"

namespace {

// The model owns the joints and members; j and e merely point into its lists. Whoever empties the
// model has to clear both vectors as well, or they are left pointing at deleted objects.
class RenumberTest : public ::testing::Test {
protected:
    // Global state is reset before and after each test, so no test depends on what ran before it.
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }

    // Takes the next free number from the model and moves the counter on, so joints are numbered
    // from wherever the counter stands.
    CKelJoint* AddJoint(double x, double y) {
        CKelJoint* j = m.m_listJoints.Emplace();
        j->SetNumber(m.m_nNextJointNo++);
        j->SetCoord(0, x);
        j->SetCoord(1, y);
        return j;
    }
    // Each end is stored twice, as a number and as a pointer. Renumbering has to keep the two in
    // step.
    CKelElement* AddMember(CKelJoint* a, CKelJoint* b) {
        CKelElement* e = m.m_listElements.Emplace();
        e->SetNumber(m.m_nNextElementNo++);
        e->SetJointNumber(0, a->m_nNo);
        e->SetJointNumber(1, b->m_nNo);
        e->SetJoint(0, a);
        e->SetJoint(1, b);
        return e;
    }
    // Joints made in the order (0, 0), (0, 3000), (6000, 3000), (6000, 0), as the portal is
    // drawn: left column up, beam, right column down.
    void MakePortal() {
        // Appends to j and e, so indices 0 to 3 mean the portal's joints only if both were empty
        // before.
        for (auto [x, y] : {std::pair{0.0, 0.0}, {0.0, 3000.0}, {6000.0, 3000.0}, {6000.0, 0.0}})
            j.push_back(AddJoint(x, y));
        e.push_back(AddMember(j[0], j[1]));
        e.push_back(AddMember(j[1], j[2]));
        e.push_back(AddMember(j[2], j[3]));
    }
    std::vector<int> JointNumbers() const {
        std::vector<int> v;
        for (const CKelJoint* p : j) v.push_back(p->m_nNo);
        return v;
    }
    std::vector<int> MemberNumbers() const {
        std::vector<int> v;
        for (const CKelElement* p : e) v.push_back(p->m_nNo);
        return v;
    }
    // Each member's stored joint numbers are those of its joint objects.
    void ExpectMembersFollowJoints() const {
        // Needs both pointers of every member to be set, so tests that remove a joint cannot use
        // it.
        for (const CKelElement* p : m.m_listElements)
            for (int end = 0; end < 2; ++end)
                EXPECT_EQ(p->GetJointNumber(end), p->GetJoint(end)->m_nNo) << "member " << p->m_nNo;
    }

    CKelControl m;
    std::vector<CKelJoint*> j;
    std::vector<CKelElement*> e;
};

// By columns the joints are sorted by x and then y: (0, 0), (0, 3000), (6000, 0), (6000, 3000).
// The joint made third is therefore last and gets 4. By rows y comes first, and (6000, 0) moves up
// to second place.
TEST_F(RenumberTest, PortalJointsByColumnsAndByRows) {
    struct Case {
        int direction;
        int start;
        std::vector<int> numbers;  // of the joints in the order they were made
    } cases[] = {
        {kel::kNumberByColumns, 1, {1, 2, 4, 3}},
        {kel::kNumberByRows, 1, {1, 3, 4, 2}},
        {kel::kNumberByColumns, 101, {101, 102, 104, 103}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " start " << c.start);
        m.DeleteAll();
        j.clear();
        e.clear();
        // The counters are set by hand so that every case starts from members 1 to 3.
        m.m_nNextJointNo = m.m_nNextElementNo = 1;
        MakePortal();
        ASSERT_TRUE(kel::AutoNumberJoints(m, c.direction, c.start));
        EXPECT_EQ(JointNumbers(), c.numbers);
        // The counter goes to the first number after the new ones, even when they start at 101.
        EXPECT_EQ(m.m_nNextJointNo, c.start + 4);
        ExpectMembersFollowJoints();
        EXPECT_EQ(MemberNumbers(), (std::vector<int>{1, 2, 3}));  // members keep theirs
        EXPECT_EQ(m.m_nNextElementNo, 4);
    }
}

TEST_F(RenumberTest, OnlyExactlyEqualCoordinatesFallBackToTheOtherOne) {
    j.push_back(AddJoint(0.01, 0.0));
    j.push_back(AddJoint(0.0, 3000.0));
    j.push_back(AddJoint(0.01, -1.0));
    j.push_back(AddJoint(-0.0, 2999.0));  // -0.0 equals 0.0
    ASSERT_TRUE(kel::AutoNumberJoints(m, kel::kNumberByColumns, 1));
    // There is no tolerance: 0.01 is a column of its own to the right of 0. Within x = 0 the joint
    // at 2999 comes before the one at 3000, and at 0.01 the one at -1 comes before the one at 0,
    // which gives 4, 2, 3, 1.
    EXPECT_EQ(JointNumbers(), (std::vector<int>{4, 2, 3, 1}));
    ASSERT_TRUE(kel::AutoNumberJoints(m, kel::kNumberByRows, 1));
    EXPECT_EQ(JointNumbers(), (std::vector<int>{2, 4, 1, 3}));
}

TEST_F(RenumberTest, PortalMembersByTheirMidpoints) {
    MakePortal();
    ASSERT_TRUE(kel::AutoNumberMembers(m, kel::kNumberByColumns, 1));
    EXPECT_EQ(MemberNumbers(), (std::vector<int>{1, 2, 3}));  // x 0, 3000, 6000
    ASSERT_TRUE(kel::AutoNumberMembers(m, kel::kNumberByRows, 7));
    // The two columns tie at 1500, so x decides between them and the left one gets 7.
    EXPECT_EQ(MemberNumbers(), (std::vector<int>{7, 9, 8}));  // y 1500, 1500, then the beam
    EXPECT_EQ(m.m_nNextElementNo, 10);
    EXPECT_EQ(JointNumbers(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(m.m_nNextJointNo, 5);
}

TEST_F(RenumberTest, AMemberWithAMissingJointSortsAtItsOtherEnd) {
    MakePortal();
    e[0]->SetJoint(1, nullptr);
    e[0]->SetJointNumber(1, 99);  // names no joint: stands at (0, 0)
    e[2]->SetJoint(0, nullptr);   // found by its number: midpoint (6000, 1500)
    ASSERT_TRUE(kel::AutoNumberMembers(m, kel::kNumberByRows, 1));
    // The heights to compare are 0 for the first member, 3000 for the beam and 1500 for the last,
    // so the beam goes to the end.
    EXPECT_EQ(MemberNumbers(), (std::vector<int>{1, 3, 2}));
    // The end without a pointer is still tied to its joint by number, so it must be updated
    // through the old number.
    ASSERT_TRUE(kel::AutoNumberJoints(m, kel::kNumberByRows, 1));
    EXPECT_EQ(e[0]->GetJointNumber(1), 99);  // no joint to follow
    EXPECT_EQ(e[2]->GetJointNumber(0), 4);   // (6000, 3000) is now 4
}

TEST_F(RenumberTest, NothingToRenumberChangesNothing) {
    m.m_nNextJointNo = 7;
    m.m_nNextElementNo = 9;
    // An empty model gives false and leaves the counters alone, even though a start of 1 was asked
    // for.
    EXPECT_FALSE(kel::AutoNumberJoints(m, kel::kNumberByColumns, 1));
    EXPECT_FALSE(kel::AutoNumberMembers(m, kel::kNumberByRows, 1));
    EXPECT_EQ(m.m_nNextJointNo, 7);
    EXPECT_EQ(m.m_nNextElementNo, 9);

    // Numbers beyond the int range are not given.
    MakePortal();
    // Four joints from INT_MAX - 3 would just fit, the last getting INT_MAX, but the counter would
    // then need INT_MAX + 1. The call is refused before any number changes. Starting one lower is
    // accepted and leaves the counter at INT_MAX itself.
    EXPECT_FALSE(kel::AutoNumberJoints(m, kel::kNumberByColumns, INT_MAX - 3));
    EXPECT_FALSE(kel::AutoNumberMembers(m, kel::kNumberByColumns, INT_MAX - 2));
    EXPECT_EQ(JointNumbers(), (std::vector<int>{7, 8, 9, 10}));
    EXPECT_EQ(MemberNumbers(), (std::vector<int>{9, 10, 11}));
    EXPECT_TRUE(kel::AutoNumberJoints(m, kel::kNumberByColumns, INT_MAX - 4));
    EXPECT_EQ(m.m_nNextJointNo, INT_MAX);
}

TEST_F(RenumberTest, ADependentSupportFollowsItsMaster) {
    MakePortal();
    // The joint at (0, 3000) moves sideways with the one at (6000, 3000), now number 3.
    j[1]->m_nSupport[0] = -3;
    j[1]->m_nSupport[2] = -99;  // a master no joint carries is left alone
    j[0]->m_nSupport[0] = j[0]->m_nSupport[1] = 1;
    j[1]->m_bCaseSupport = 1;
    CJointDisp* record = j[1]->m_listCaseDisp.Emplace();
    record->m_strName = "G";
    // The columns run exchanges the numbers 3 and 4, and this record refers to both. Each
    // reference must be translated once from the old numbers; replacing 3 by 4 and then 4 by 3
    // would leave both pointing at the same joint.
    record->m_nSupport[0] = -3;
    record->m_nSupport[1] = -4;
    CJointDisp* other = j[3]->m_listCaseDisp.Emplace();  // the flag is off, the record follows too
    other->m_strName = "G";
    other->m_nSupport[2] = -2;

    ASSERT_TRUE(kel::AutoNumberJoints(m, kel::kNumberByColumns, 1));
    ASSERT_EQ(JointNumbers(), (std::vector<int>{1, 2, 4, 3}));
    EXPECT_EQ(j[1]->m_nSupport[0], -4);
    EXPECT_EQ(j[1]->m_nSupport[1], 0);
    EXPECT_EQ(j[1]->m_nSupport[2], -99);
    EXPECT_EQ(j[0]->m_nSupport[0], 1);
    EXPECT_EQ(record->m_nSupport[0], -4);
    EXPECT_EQ(record->m_nSupport[1], -3);
    // Its master keeps the number 2 in this run, so the value stays the same. It is the run by
    // rows that shows the record being followed, when it becomes -13.
    EXPECT_EQ(other->m_nSupport[2], -2);

    // Rows: (6000, 3000) becomes 4 again, (0, 3000) 3; the dependency names the same joint.
    ASSERT_TRUE(kel::AutoNumberJoints(m, kel::kNumberByRows, 11));
    ASSERT_EQ(JointNumbers(), (std::vector<int>{11, 13, 14, 12}));
    EXPECT_EQ(j[1]->m_nSupport[0], -14);
    EXPECT_EQ(record->m_nSupport[1], -12);
    EXPECT_EQ(other->m_nSupport[2], -13);
}

TEST_F(RenumberTest, ADependencyOnARepeatedNumberFollowsTheFirstHolder) {
    MakePortal();
    j[3]->SetNumber(1);  // two joints numbered 1: lookups find the first, at (0, 0)
    j[2]->m_nSupport[1] = -1;
    ASSERT_TRUE(kel::AutoNumberJoints(m, kel::kNumberByRows, 1));
    EXPECT_EQ(JointNumbers(), (std::vector<int>{1, 3, 4, 2}));
    // The first holder is numbered 1 again. Following the second one, at (6000, 0), would have
    // given -2.
    EXPECT_EQ(j[2]->m_nSupport[1], -1);
}

// Giving a number that is taken makes the two joints swap. C asks for 1, so A receives C's old 3;
// A then asks for 2 and B receives 3. When B is clicked it already has 3 and nothing moves, but
// its selection is still cleared.
TEST_F(RenumberTest, ManualJointsClickedCThenAThenB) {
    CKelJoint* a = AddJoint(0.0, 0.0);
    CKelJoint* b = AddJoint(0.0, 3000.0);
    CKelJoint* c = AddJoint(6000.0, 3000.0);
    j = {a, b, c};
    e.push_back(AddMember(a, b));
    e.push_back(AddMember(b, c));
    a->m_nSupport[0] = -3;  // follows C
    for (CKelJoint* p : j) p->SetSelected(1);

    struct Click {
        CKelJoint* joint;
        std::vector<int> numbers;  // A, B, C afterwards
    } clicks[] = {{c, {3, 2, 1}}, {a, {2, 3, 1}}, {b, {2, 3, 1}}};
    int next = 1;
    for (const Click& click : clicks) {
        SCOPED_TRACE(testing::Message() << "number " << next);
        kel::ExchangeJointNumber(m, *click.joint, next++);
        EXPECT_EQ(JointNumbers(), click.numbers);
        EXPECT_EQ(click.joint->IsSelected(), 0);
        // The support refers to C and follows it from 3 to 1 in the first click, although A itself
        // is renumbered in the same step.
        EXPECT_EQ(a->m_nSupport[0], -c->m_nNo);
        ExpectMembersFollowJoints();
        // Swapping numbers among the three joints leaves the highest at 3, so the counter does not
        // move.
        EXPECT_EQ(m.m_nNextJointNo, 4);
    }
    EXPECT_EQ(e[0]->GetJointNumber(0), 2);
    EXPECT_EQ(e[1]->GetJointNumber(1), 1);
}

TEST_F(RenumberTest, ManualNumbersLeaveTheNextNumberAboveEveryNumber) {
    MakePortal();
    j[3]->SetNumber(40);
    kel::ExchangeJointNumber(m, *j[0], 2);  // exchanged with the joint numbered 2
    EXPECT_EQ(JointNumbers(), (std::vector<int>{2, 1, 3, 40}));
    // The counter is worked out from the highest number present, here 40. Once that joint becomes
    // 7 it falls back to 8.
    EXPECT_EQ(m.m_nNextJointNo, 41);
    ExpectMembersFollowJoints();
    kel::ExchangeJointNumber(m, *j[3], 7);  // nobody held 7
    EXPECT_EQ(JointNumbers(), (std::vector<int>{2, 1, 3, 7}));
    EXPECT_EQ(m.m_nNextJointNo, 8);

    e[1]->SetNumber(30);
    for (CKelElement* p : e) p->SetSelected(1);
    kel::ExchangeMemberNumber(m, *e[2], 1);
    EXPECT_EQ(MemberNumbers(), (std::vector<int>{3, 30, 1}));
    EXPECT_EQ(m.m_nNextElementNo, 31);
    EXPECT_EQ(e[2]->IsSelected(), 0);
    // This member lost its number 1 in the exchange and took 3, but it was not the one clicked and
    // stays selected.
    EXPECT_EQ(e[0]->IsSelected(), 1);
    kel::ExchangeMemberNumber(m, *e[1], 2);
    EXPECT_EQ(MemberNumbers(), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(m.m_nNextElementNo, 4);
    EXPECT_EQ(JointNumbers(), (std::vector<int>{2, 1, 3, 7}));  // joints untouched
}

TEST(StableSortByKey, EqualKeysKeepTheirOrderAndNaNComesLast) {
    const double nan = std::nan("");
    // The third value is the place in the original list, which makes the order of equal keys
    // visible after sorting.
    std::vector<kel::NumberSortRecord> r = {
        {2.0, nan, 0}, {nan, 1.0, 1}, {1.0, 1.0, 2}, {2.0, 0.0, 3}, {1.0, 5.0, 4}, {nan, 0.0, 5}};
    // NaN compares false with everything, so a plain less-than would give a sort no consistent
    // order; such keys are placed last instead. The two of them keep their order, 1 before 5.
    kel::StableSortByKey(r, 0);
    std::vector<std::size_t> order;
    for (const auto& x : r) order.push_back(x.index);
    EXPECT_EQ(order, (std::vector<std::size_t>{2, 4, 0, 3, 1, 5}));
    // Sorts the result of the first pass, not the original list: 2 comes before 1 at key 1.0
    // because the first pass left them so. Sorting by the minor key and then by the major one thus
    // orders by both.
    kel::StableSortByKey(r, 1);
    order.clear();
    for (const auto& x : r) order.push_back(x.index);
    EXPECT_EQ(order, (std::vector<std::size_t>{3, 5, 2, 1, 4, 0}));
}

}  // namespace
