// Member deflections from the joint displacements and the member-load term, and their limits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "tests/common/ModelFixture.h"

namespace {

// Each test fills the stress and displacement records by hand and calls the deflection code
// directly, so no frame is solved. The model is one horizontal member, No. 7, 8000 mm long between
// joints 1 and 2. The globals are reset before and after, because the unit system and the message
// switch would otherwise carry over into other tests.
class DeflectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        CSteel* s = m.m_listSections.Emplace();
        s->m_strName = "H-400x200x8x13";
        s->m_dIx = 23700.0;
        s->m_dIy = 1740.0;
        kel::test::AddFullJoint(m, 1, 0, 0);
        kel::test::AddFullJoint(m, 2, 8000, 0);
        e = m.m_listElements.Emplace();
        e->SetNumber(7);
        e->SetJointNumber(0, 1);
        e->SetJointNumber(1, 2);
        e->m_nKind = 2;
        e->m_nSectionType = 0;
        // CalcMemberDeflections finds the sections by these names, so all three must match the
        // registered one.
        for (std::string& name : e->m_strSection) name = "H-400x200x8x13";
        m.LinkElementsToJoints();
        // The length comes after the joints have their coordinates and the member is linked to
        // them.
        e->CalcLength();
        // Handed straight to CalcMemberDeflection, which then needs no lookup by name.
        sections[0] = sections[1] = sections[2] = s;
    }
    void TearDown() override { ResetGlobals(); }

    // Displacements are in metres. The name ties the record to the stress record of the same case,
    // and joint no must exist because the lookup is used unchecked.
    CJointDisp* JointRecord(int no, const char* name, double dx, double dy) {
        CJointDisp* d = m.FindJoint(no)->m_listCaseDisp.Emplace();
        d->SetName(name);
        d->m_dDisp[0] = dx;
        d->m_dDisp[1] = dy;
        return d;
    }
    // A fixed-fixed 8 m beam under 10 kN/m: the load term 5wL⁴/384 and end moments ±wL²/12.
    CElementStress* UniformLoadRecord(const char* name, double w) {
        // CalcMemberDeflection replaces this load term, not yet divided by EI, with the deflection
        // in cm. For w = 10 it is 5·10·4096/384 = 533.333, the value later tests look for to show
        // that a record was left untouched.
        CElementStress* r = e->m_listCaseStress.Emplace();
        r->SetName(name);
        r->m_dMidDefl = 5.0 * w * 8 * 8 * 8 * 8 / 384.0;
        r->m_dM[0] = w * 64 / 12.0;
        r->m_dM[1] = -w * 64 / 12.0;
        return r;
    }

    CKelControl m;
    CKelElement* e = nullptr;
    CSteel* sections[3] = {nullptr, nullptr, nullptr};
};

// Traced for the first row: 533.333 kNm³ is 533.333e6 kNcm³, and over EI = 20500·23700 it gives
// 1.0977 cm. The end moments take back 0.8782, leaving 0.2195, which the factor 1.5 turns into
// 0.3293 cm downward, hence the minus sign. The weak-axis row divides by 2·1740 instead of 23700.
TEST_F(DeflectionTest, MidspanDeflectionOfAFixedBeam) {
    // The end moments take back 4/5 of the simple-beam sag: δ = -wL⁴/(384EI), times the factor.
    // SI: E = 205000/10 kN/cm2; gravitational: E = 2100000/1000 t/cm2; w 10 kN/m or 1 t/m.
    struct Case {
        const char* what;
        int unit, type;
        double phiI, w, expected;
    } cases[] = {
        {"steel H, factor 1.5", 1, 0, 1.0, 10.0, -1.5 * 0.219546499262},
        {"weak-axis H takes Iy with φI 2", 1, 1, 2.0, 10.0, -1.5 * 1.49518736567},
        {"solid rectangle, factor 8", 1, 6, 1.0, 10.0, -8.0 * 0.219546499262},
        {"gravitational", 0, 0, 1.0, 1.0, -1.5 * 0.214319201661},
    };
    m.m_dDeflFactorSteel = 1.5;
    m.m_dDeflFactorRC = 8.0;
    for (const Case& c : cases) {
        g_nUnitSystem = c.unit;
        e->m_dE = c.unit == 1 ? 205000.0 : 2100000.0;
        e->m_nSectionType = c.type;
        e->m_dPhiI = c.phiI;
        // Every row reuses the case name G, and the call overwrites the load term in place, so the
        // records of the row before have to go first.
        e->DeleteCaseStresses();
        for (int no : {1, 2}) m.FindJoint(no)->DeleteCaseDisps();
        CElementStress* r = UniformLoadRecord("G", c.w);
        // Both ends settle 1 cm: no relative displacement.
        JointRecord(1, "G", 0.0, -0.01);
        JointRecord(2, "G", 0.0, -0.01);
        EXPECT_EQ(m.CalcMemberDeflection(*e, sections, *r, 0), 0) << c.what;
        EXPECT_EQ(r->m_dDefl, 0.0) << c.what;
        EXPECT_NEAR(r->m_dMidDefl, c.expected, 1e-11) << c.what;
    }
}

// The result is end j minus end i, turned from m to cm, and the component of larger size is kept
// with its sign. In the settlement row x gives -0.1 and y gives -3.0, so -3.0 stays.
TEST_F(DeflectionTest, RelativeDisplacementOfTheEnds) {
    struct Case {
        const char* what;
        double xi, yi, xj, yj;
        int fixedYi;
        double expected;  // cm
    } cases[] = {
        {"sway governs", 0.0, 0.0, 0.021, 0.004, 0, 2.1},
        {"settlement governs, with its sign", 0.001, 0.0, 0.0, -0.03, 0, -3.0},
        {"a tie takes the vertical", 0.0, 0.0, 0.01, -0.01, 0, -1.0},
        {"a fixed DOF counts as still", 0.0, 0.5, 0.0, -0.02, 1, -2.0},
    };
    for (const Case& c : cases) {
        e->DeleteCaseStresses();
        for (int no : {1, 2}) m.FindJoint(no)->DeleteCaseDisps();
        // The joint outlives the row, so rows without the restraint must set it back to 0. With
        // it, the 0.5 m at end i is ignored and -0.02 m gives -2.0 cm instead of -52.
        m.FindJoint(1)->m_nSupport[1] = c.fixedYi;
        CElementStress* r = e->m_listCaseStress.Emplace();
        r->SetName("K");
        JointRecord(1, "K", c.xi, c.yi)->m_nSupport[1] = c.fixedYi;
        JointRecord(2, "K", c.xj, c.yj);
        EXPECT_EQ(m.CalcMemberDeflection(*e, sections, *r, 0), 0) << c.what;
        EXPECT_NEAR(r->m_dDefl, c.expected, 1e-12) << c.what;
        EXPECT_EQ(r->m_dMidDefl, 0.0) << c.what;  // no member load
    }
}

TEST_F(DeflectionTest, MembersWithoutDeflections) {
    CElementStress* r = UniformLoadRecord("G", 10.0);
    // Missing displacement records are not an error: the call returns 0 and leaves both values as
    // they were.
    r->m_dDefl = 0.7;
    // Without the joints' records of the case nothing changes.
    EXPECT_EQ(m.CalcMemberDeflection(*e, sections, *r, 0), 0);
    EXPECT_EQ(r->m_dDefl, 0.7);
    EXPECT_NEAR(r->m_dMidDefl, 533.333333333, 1e-8);
    // Tension members and members of kind 0 have none.
    for (int kind : {0, 3}) {
        e->m_nKind = kind;
        // Seeded with 0.7 so that a zero proves a write. The joints still have no records here, so
        // the kind is decided before their absence matters.
        r->m_dDefl = r->m_dMidDefl = 0.7;
        EXPECT_EQ(m.CalcMemberDeflection(*e, sections, *r, 0), 0);
        EXPECT_EQ(r->m_dDefl, 0.0);
        EXPECT_EQ(r->m_dMidDefl, 0.0);
    }
}

TEST_F(DeflectionTest, NoStiffnessStopsTheMember) {
    // φI multiplies the moment of inertia, so 0 leaves the member without bending stiffness.
    e->m_dPhiI = 0.0;
    CElementStress* first = UniformLoadRecord("G", 10.0);
    CElementStress* second = UniformLoadRecord("P", 10.0);
    // Both cases get joint records, otherwise the call would leave early with 0 and never come to
    // the stiffness.
    for (const char* c : {"G", "P"}) {
        JointRecord(1, c, 0, 0);
        JointRecord(2, c, 0, 0);
    }
    // With messages off, the failure shows in the return value alone.
    g_bCheckMessages = 0;
    EXPECT_EQ(m.CalcMemberDeflection(*e, sections, *first, 0), -1);
    EXPECT_TRUE(m.m_arrMessages.empty());

    // The driver switches messages on itself. It gives up the member at the first failing record,
    // so two bad cases leave one line in the log.
    m.CalcMemberDeflections();
    EXPECT_EQ(g_bCheckMessages, 1);
    EXPECT_EQ(m.m_arrMessages,
              (std::vector<std::string>{CP932("E 部材No7 EまたはIxが0です")}));
    EXPECT_NEAR(second->m_dMidDefl, 533.333333333, 1e-8);  // not reached

    // A member with an unregistered section is left alone.
    e->m_dPhiI = 1.0;
    e->m_strSection[1] = "missing";
    m.CalcMemberDeflections();
    EXPECT_NEAR(first->m_dMidDefl, 533.333333333, 1e-8);
}

TEST_F(DeflectionTest, DeflectionLimits) {
    // d is the larger of |d0| and |d1|; the limit is exceeded only strictly.
    struct Case {
        // Kind 1 is a column, 2 a beam and 3 a tension member.
        int kind;
        // Length in m, deflections in cm: 2.5 m over 250 and 2.0 m over 200 both give a limit of
        // exactly 1.0 cm. For the 0.9 row L/250 would be 0.8, so a column judged by the beam limit
        // would warn.
        double length, defl, mid;
        bool warns;
    } cases[] = {
        {2, 2.5, 1.0, 0.0, false},     // exactly L/250
        {2, 2.5, 0.0, -1.0001, true},  // the midspan value governs
        {2, 2.5, -0.5, 0.9, false},
        {1, 2.0, -1.0, 0.0, false},    // exactly L/200
        {1, 2.0, 1.001, 0.5, true},
        {1, 2.0, 0.0, 0.9, false},     // beyond L/250 but within L/200
        {3, 2.0, 5.0, 5.0, false},     // tension members have no limit
    };
    for (const Case& c : cases) {
        for (int messages : {1, 0}) {
            e->m_nKind = c.kind;
            e->m_dLength = c.length;
            CElementStress r;
            // The record's name ends up in the brackets of the warning.
            r.SetName("G+P");
            r.m_dDefl = c.defl;
            r.m_dMidDefl = c.mid;
            m.m_arrMessages.clear();
            g_bCheckMessages = messages;
            m.CheckDeflection(*e, r);
            std::vector<std::string> expected;
            if (c.warns && messages)
                expected.push_back(c.kind == 1 ? CP932("W 部材No7 柱の変形が1/200を越えた(G+P)")
                                               : CP932("W 部材No7 梁の変形が1/250を越えた(G+P)"));
            // The whole log is compared, so a surplus line fails as well as a missing one.
            EXPECT_EQ(m.m_arrMessages, expected)
                << "kind " << c.kind << " d0 " << c.defl << " d1 " << c.mid;
        }
    }
}

}  // namespace
