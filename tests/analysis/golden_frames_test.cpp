// Frames with closed-form answers, calculated through the whole driver: displacements (m, rad),
// reactions and member end forces (kN, kNm) in the program's sign conventions, and the balance
// of reactions and loads in every case.
#include <gtest/gtest.h>

#include "platform/core/Cp932.h"
#include "tests/analysis/CalcFixture.h"

namespace {

using Golden = kel::test::CalcTest;

constexpr double kRel = 1e-9;  // frames whose answer the stiffness method gives exactly
constexpr double kAxial = 1e-6;  // frames whose closed form neglects axial strain

TEST_F(Golden, FixedBeamUnderUniformLoad) {
    // 6 m, 10 kN/m: one member (every DOF fixed, nothing to solve) and two (a free midspan).
    const double w = 10.0, L = 6.0;
    for (int members : {1, 2}) {
        m.DeleteElements();
        m.DeleteJoints();
        m.DeleteLoadCases();
        Case("G");
        Joint(1, 0, 0, 1, 1, 1);
        Joint(3, 6000, 0, 1, 1, 1);
        if (members == 1) {
            Bar(1, 1, 3);
            Uniform(1, "G", w);
        } else {
            Joint(2, 3000, 0);
            Bar(1, 1, 2);
            Bar(2, 2, 3);
            Uniform(1, "G", w);
            Uniform(2, "G", w);
        }
        ASSERT_EQ(m.Calculate(), 0) << members;
        EXPECT_EQ(m.m_nCalcStatus, 1);
        ExpectJoints("G", {{1, 0, 0, 0, 0, w * L / 2, w * L * L / 12},
                           {3, 0, 0, 0, 0, w * L / 2, -w * L * L / 12}},
                     kRel);
        if (members == 1) {
            ExpectMembers("G", {{1, w * L * L / 12, -w * L * L / 12, -w * L * L / 24, w * L / 2, w * L / 2, 0, 0}},
                          kRel);
        } else {
            ExpectJoints("G", {{2, 0, -w * L * L * L * L / (384 * kEI), 0, 0, 0, 0}}, kRel);
            ExpectMembers("G", {{1, 30, 15, -3.75, 30, 0, 0, 0}, {2, -15, -30, -3.75, 0, 30, 0, 0}}, kRel);
        }
        ExpectEquilibriumOfEveryCase();
        EXPECT_TRUE(m.m_arrMessages.empty());
    }
}

TEST_F(Golden, SimplySupportedBeamPropAndContinuousBeam) {
    const double w = 10.0, L = 6.0, wL3 = w * L * L * L / kEI;
    Case("S");  // simply supported, two members
    Case("P");  // propped cantilever
    Case("C");  // two equal spans
    // Three beams side by side in one model, each case loading one of them.
    Joint(1, 0, 0, 1, 1, 0);
    Joint(2, 3000, 0);
    Joint(3, 6000, 0, 0, 1, 0);
    Bar(1, 1, 2);
    Bar(2, 2, 3);
    Uniform(1, "S", w);
    Uniform(2, "S", w);

    Joint(11, 0, 10000, 1, 1, 1);
    Joint(12, 6000, 10000, 0, 1, 0);
    Bar(11, 11, 12);
    Uniform(11, "P", w);

    Joint(21, 0, 20000, 1, 1, 0);
    Joint(22, 6000, 20000, 0, 1, 0);
    Joint(23, 12000, 20000, 0, 1, 0);
    Bar(21, 21, 22);
    Bar(22, 22, 23);
    Uniform(21, "C", w);
    Uniform(22, "C", w);

    ASSERT_EQ(m.Calculate(), 0);
    ExpectJoints("S", {{1, 0, 0, -wL3 / 24, 0, 30, 0},
                       {2, 0, -5 * wL3 * L / 384, 0, 0, 0, 0},
                       {3, 0, 0, wL3 / 24, 0, 30, 0}},
                 kRel);
    ExpectMembers("S", {{1, 0, 45, -33.75, 30, 0, 0, 0}, {2, -45, 0, -33.75, 0, 30, 0, 0}}, kRel);
    ExpectJoints("P", {{11, 0, 0, 0, 0, 37.5, 45}, {12, 0, 0, wL3 / 48, 0, 22.5, 0}}, kRel);
    ExpectMembers("P", {{11, 45, 0, -22.5, 37.5, 22.5, 0, 0}}, kRel);
    ExpectJoints("C", {{21, 0, 0, -wL3 / 48, 0, 22.5, 0},
                       {22, 0, 0, 0, 0, 75, 0},
                       {23, 0, 0, wL3 / 48, 0, 22.5, 0}},
                 kRel);
    ExpectMembers("C", {{21, 0, -45, -22.5, 22.5, 37.5, 0, 0}, {22, 45, 0, -22.5, 37.5, 22.5, 0, 0}}, kRel);
    // The other beams stay at rest in each case.
    EXPECT_EQ(D(2, "P").m_dDisp[1], 0.0);
    EXPECT_EQ(S(21, "S").m_dM[0], 0.0);
    ExpectEquilibriumOfEveryCase();
}

class Portal : public Golden {
protected:
    // Columns 1-2 and 4-3 (drawn upward, 4 m), beam 2-3 (6 m), one section.
    void Build(int baseRotation) {
        Case("H");  // 100 kN to the right at joint 2
        Case("V");  // 10 kN/m on the beam
        Joint(1, 0, 0, 1, 1, baseRotation);
        Joint(2, 0, 4000);
        Joint(3, 6000, 4000);
        Joint(4, 6000, 0, 1, 1, baseRotation);
        Bar(1, 1, 2);
        Bar(2, 4, 3);
        Bar(3, 2, 3);
        Load(2, "H", 100, 0);
        Uniform(3, "V", 10);
        Inextensible();
    }
};

TEST_F(Portal, FixedBases) {
    Build(1);
    ASSERT_EQ(m.Calculate(), 0);
    // Slope-deflection with 2EI/h = 20500, 6EI/L = 41000: sway 0.0104065 m, joints turned by
    // 1.9512e-3 rad, column moments 120 at the base and 80 at the top.
    const double sway = 400.0 * 82000.0 / (6.0 * 20500.0 * 102500.0) * 4.0;
    const double turn = 3.0 * 20500.0 * (sway / 4.0) / 82000.0;
    ExpectJoints("H", {{1, 0, 0, 0, -50, -80.0 / 3, 120},
                       {2, sway, 0, -turn, 0, 0, 0},
                       {3, sway, 0, -turn, 0, 0, 0},
                       {4, 0, 0, 0, -50, 80.0 / 3, 120}},
                 kAxial);
    ExpectMembers("H", {{1, 120, 80, 20, 50, -50, -80.0 / 3, 80.0 / 3},
                        {2, 120, 80, 20, 50, -50, 80.0 / 3, -80.0 / 3},
                        {3, -80, -80, 0, -80.0 / 3, 80.0 / 3, 50, -50}},
                 kAxial);
    // Gravity: joints turned by 30/54666.7 rad, column moments 22.5 at the top, 11.25 at the base.
    const double g = 30.0 / (41000.0 + 41000.0 / 3.0);
    ExpectJoints("V", {{1, 0, 0, 0, 8.4375, 30, -11.25},
                       {2, 0, 0, -g, 0, 0, 0},
                       {3, 0, 0, g, 0, 0, 0},
                       {4, 0, 0, 0, -8.4375, 30, 11.25}},
                 kAxial);
    ExpectMembers("V", {{1, -11.25, -22.5, 5.625, -8.4375, 8.4375, 30, -30},
                        {2, 11.25, 22.5, -5.625, 8.4375, -8.4375, 30, -30},
                        {3, 22.5, -22.5, -22.5, 30, 30, 8.4375, -8.4375}},
                 kAxial);
    ExpectEquilibriumOfEveryCase();
}

TEST_F(Portal, PinnedBases) {
    Build(0);
    ASSERT_EQ(m.Calculate(), 0);
    // Sway H h^2 L/(12 EI) + H h^3/(6 EI); top joints turned by 3EI/h psi/(3EI/h + 6EI/L).
    const double sway = 100.0 * 16 * 6 / (12 * kEI) + 100.0 * 64 / (6 * kEI);
    const double top = 30750.0 * (sway / 4.0) / 71750.0;
    const double base = (3.0 * sway / 4.0 - top) / 2.0;
    ExpectJoints("H", {{1, 0, 0, -base, -50, -200.0 / 3, 0},
                       {2, sway, 0, -top, 0, 0, 0},
                       {3, sway, 0, -top, 0, 0, 0},
                       {4, 0, 0, -base, -50, 200.0 / 3, 0}},
                 kAxial);
    ExpectMembers("H", {{1, 0, 200, -100, 50, -50, -200.0 / 3, 200.0 / 3},
                        {2, 0, 200, -100, 50, -50, 200.0 / 3, -200.0 / 3},
                        {3, -200, -200, 0, -200.0 / 3, 200.0 / 3, 50, -50}},
                 kAxial);
    // Gravity: top joints turned by 30/(3EI/h + 2EI/L), column top moments 20.769.
    const double g = 30.0 / (30750.0 + 41000.0 / 3.0);
    const double mt = 30750.0 * g, h = mt / 4.0;
    ExpectJoints("V", {{1, 0, 0, g / 2, h, 30, 0},
                       {2, 0, 0, -g, 0, 0, 0},
                       {3, 0, 0, g, 0, 0, 0},
                       {4, 0, 0, -g / 2, -h, 30, 0}},
                 kAxial);
    ExpectMembers("V", {{1, 0, -mt, mt / 2, -h, h, 30, -30},
                        {2, 0, mt, -mt / 2, h, -h, 30, -30},
                        {3, mt, -mt, mt - 45, 30, 30, h, -h}},
                 kAxial);
    ExpectEquilibriumOfEveryCase();
    EXPECT_TRUE(m.m_arrMessages.empty());
}

TEST_F(Golden, RotationalEndSprings) {
    // A fixed beam joined to its supports by springs of 2EI/L: end moments halve to wL^2/24.
    const double w = 10.0, L = 6.0, k = 2.0 * kEI / L;
    Case("G");
    Joint(1, 0, 0, 1, 1, 1);
    Joint(2, 3000, 0);
    Joint(3, 6000, 0, 1, 1, 1);
    Bar(1, 1, 2, 2, 0)->SetEndSpring(0, k);
    Bar(2, 2, 3, 0, 2)->SetEndSpring(1, k);
    Uniform(1, "G", w);
    Uniform(2, "G", w);
    ASSERT_EQ(m.Calculate(), 0);
    const double M = 15.0;
    const double sag = 5 * w * L * L * L * L / (384 * kEI) - M * L * L / (8 * kEI);
    ExpectJoints("G", {{1, 0, 0, 0, 0, 30, M}, {2, 0, -sag, 0, 0, 0, 0}, {3, 0, 0, 0, 0, 30, -M}}, kRel);
    ExpectMembers("G", {{1, M, 30, -18.75, 30, 0, 0, 0}, {2, -30, -M, -18.75, 0, 30, 0, 0}}, kRel);
    ExpectEquilibriumOfEveryCase();
}

TEST_F(Golden, RigidZonesInBothForms) {
    // Cantilever of 4 m with rigid zones of 0.5 m at the support and 0.3 m at the tip: 50 kN
    // down at the tip bends the flexible 3.2 m only.
    const double P = 50.0, a = 3.2, s = 0.3;
    const double tip = P * a * a * a / (3 * kEI) + P * s * a * a / kEI + P * s * s * a / kEI;
    const double turn = P * a * a / (2 * kEI) + P * s * a / kEI;
    for (int mode : {1, 0}) {
        m.DeleteElements();
        m.DeleteJoints();
        m.DeleteLoadCases();
        m.m_nRigidZoneMode = mode;
        Case("G");
        Joint(1, 0, 0, 1, 1, 1);
        Joint(2, 4000, 0);
        CKelElement* e = Bar(1, 1, 2);
        e->SetRigidZone(0, 500);
        e->SetRigidZone(1, 300);
        e->SetPhiAn(1e5);
        Load(2, "G", 0, -P);
        ASSERT_EQ(m.Calculate(), 0) << mode;
        ExpectJoints("G", {{1, 0, 0, 0, 0, P, 4 * P}, {2, 0, -tip, -turn, 0, 0, 0}}, kAxial);
        ExpectMembers("G", {{1, 4 * P, 0, 2 * P, P, -P, 0, 0}}, kRel);
        ExpectEquilibriumOfEveryCase();
    }
}

TEST_F(Golden, TensionOnlyBracesInAPinnedPanel) {
    // 4 m by 3 m, every member pinned at both ends; the braces are tension members. Case R pushes
    // the top to the right, case L to the left.
    Case("R");
    Case("L");
    Joint(1, 0, 0, 1, 1, 0);
    Joint(2, 4000, 0, 1, 1, 0);
    Joint(3, 0, 3000);
    Joint(4, 4000, 3000);
    Bar(1, 1, 3, 1, 1);
    Bar(2, 2, 4, 1, 1);
    Bar(3, 3, 4, 1, 1);
    Bar(5, 1, 4, 1, 1)->m_nKind = 3;
    Bar(6, 2, 3, 1, 1)->m_nKind = 3;
    Load(3, "R", 100, 0);
    Load(4, "L", -100, 0);

    ASSERT_EQ(m.CalculateTensionOnly(), 0);
    EXPECT_EQ(m.m_bTensionOnly, 1);
    // With one diagonal the panel is a determinate truss: brace 125, beam 100, column 75;
    // displacements by virtual work.
    const double far = 100.0 / kEA * (4 + 25.0 / 16 * 5 + 9.0 / 16 * 3), near = far - 100.0 * 4 / kEA;
    const double drop = 75.0 * 3 / kEA;
    ExpectJoints("R", {{1, 0, 0, 0, -100, -75, 0},
                       {2, 0, 0, 0, 0, 75, 0},
                       {3, far, 0, 0, 0, 0, 0},
                       {4, near, -drop, 0, 0, 0, 0}},
                 kRel);
    ExpectMembers("R", {{1, 0, 0, 0, 0, 0, 0, 0},
                        {2, 0, 0, 0, 0, 0, 75, -75},
                        {3, 0, 0, 0, 0, 0, 100, -100},
                        {5, 0, 0, 0, 0, 0, -125, 125},
                        {6, 0, 0, 0, 0, 0, 0, 0}},
                 kRel);
    ExpectJoints("L", {{1, 0, 0, 0, 0, 75, 0},
                       {2, 0, 0, 0, 100, -75, 0},
                       {3, -near, -drop, 0, 0, 0, 0},
                       {4, -far, 0, 0, 0, 0, 0}},
                 kRel);
    ExpectMembers("L", {{1, 0, 0, 0, 0, 0, 75, -75},
                        {2, 0, 0, 0, 0, 0, 0, 0},
                        {3, 0, 0, 0, 0, 0, 100, -100},
                        {5, 0, 0, 0, 0, 0, 0, 0},
                        {6, 0, 0, 0, 0, 0, -125, 125}},
                 kRel);
    // The compressed brace of each case is out, with its record cleared; the members' own flags
    // are those of the last case.
    EXPECT_EQ(S(6, "R").m_bExcluded, 1);
    EXPECT_EQ(S(5, "R").m_bExcluded, 0);
    EXPECT_EQ(S(5, "L").m_bExcluded, 1);
    EXPECT_EQ(S(6, "L").m_bExcluded, 0);
    EXPECT_EQ(S(6, "R").m_dN[0], 0.0);
    EXPECT_EQ(m.FindElement(5)->m_bExcluded, 1);
    EXPECT_EQ(m.FindElement(6)->m_bExcluded, 0);
    ExpectEquilibriumOfEveryCase();
    // Free rotations of pinned joints are no instability.
    for (const std::string& line : m.m_arrMessages) ADD_FAILURE() << kel::Cp932ToUtf8Lenient(line);

    // The normal calculation keeps both braces, each taking half of the shear in this symmetric
    // panel, and forgets the exclusions.
    ASSERT_EQ(m.Calculate(), 0);
    EXPECT_EQ(m.m_bTensionOnly, 0);
    EXPECT_EQ(S(6, "R").m_bExcluded, 0);
    EXPECT_EQ(m.FindElement(5)->m_bExcluded, 0);
    EXPECT_LT(S(5, "R").m_dN[0], 0.0);
    EXPECT_GT(S(6, "R").m_dN[0], 0.0);
    EXPECT_NEAR(S(5, "R").m_dN[0] - S(6, "R").m_dN[0], -125.0, 1e-9);
    ExpectEquilibriumOfEveryCase();
}

}  // namespace
