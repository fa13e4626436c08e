// Member stiffness against an explicit shear-flexible beam with rigid arms and end releases,
// closed forms, the member-load terms with releases, and the assembly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Cp932.h"
#include "tests/analysis/AnalysisFixture.h"

namespace {

using Stiffness = kel::test::AnalysisTest;
using Mat = std::vector<std::vector<double>>;

constexpr double kPi = 3.14159265358979323846;

// K_cc - K_ce K_ee^-1 K_ec for the first `keep` DOFs, by Gauss-Jordan on the others.
Mat Condense(Mat K, int keep) {
    const int n = static_cast<int>(K.size());
    // Each pass clears column p from the other rows, kept ones included, so after the last pass
    // the top-left block holds the condensed matrix. There is no pivot search: K[p][p] must be
    // non-zero when its turn comes. With K = {{4, 2}, {2, 2}} and keep = 1, f = 2 / 2 = 1 and the
    // result is 4 - 1 * 2 = 2.
    for (int p = keep; p < n; ++p) {
        for (int r = 0; r < n; ++r) {
            if (r == p) continue;
            const double f = K[r][p] / K[p][p];
            for (int c = 0; c < n; ++c) K[r][c] -= f * K[p][c];
        }
    }
    Mat out(keep, std::vector<double>(keep));
    for (int r = 0; r < keep; ++r)
        for (int c = 0; c < keep; ++c) out[r][c] = K[r][c];
    return out;
}

// One member in m and kN, so EI is in kNm2 and GAs in kN. `flexible` is the length between the
// faces, and Si and Sj are the rigid arms outside it, so the joints are flexible + Si + Sj apart.
struct Beam {
    double EI, GAs;  // GAs 0: no shear deformation
    double flexible, Si, Sj;
    int mode;        // 0: releases at the joints, else at the faces of the rigid zones
    // 0 is a rigid connection, 1 a pin and 2 a rotational spring. The value in `spring` is read
    // for condition 2 alone.
    int cond[2];
    double spring[2];
};

// Bending stiffness over (v_i, theta_i, v_j, theta_j) at the joint centres, built from the parts:
// a Timoshenko element between the faces, rigid arms to the joints and, at a released end, an
// extra rotation joined by the spring (none for a pin), condensed out at the end.
Mat Explicit(const Beam& b) {
    // Index of the extra rotation at each end, or -1 where the end is rigid. Extra DOFs are
    // numbered from 4 upwards, behind the four that are kept, because Condense() removes
    // everything after `keep`. Two released ends give n = 6.
    int extra[2] = {-1, -1};
    int n = 4;
    for (int end = 0; end < 2; ++end)
        if (b.cond[end] != 0) extra[end] = n++;
    Mat K(n, std::vector<double>(n, 0.0));
    // Element DOFs (v_a, theta_a, v_b, theta_b) as combinations of the model's DOFs.
    Mat B(4, std::vector<double>(n, 0.0));
    // A joint turning by theta moves its face sideways by the arm's signed length times theta. The
    // face at i lies ahead of its joint and the face at j behind it, hence the minus.
    const double S[2] = {b.Si, -b.Sj};
    for (int end = 0; end < 2; ++end) {
        const int v = 2 * end, th = 2 * end + 1;
        const int released = extra[end] >= 0 ? extra[end] : th;
        // In mode 0 the hinge sits at the joint, so the arm turns with the element's end.
        // Otherwise the hinge sits at the face and the arm turns with the joint. At a rigid end
        // both are the same rotation and the mode makes no difference.
        const int armTurns = b.mode == 0 ? released : th;
        B[v][v] = 1.0;
        B[v][armTurns] += S[end];
        B[th][released] = 1.0;
        if (b.cond[end] == 2) {
            // A spring s between the joint's rotation and the element's gives +s on both diagonals
            // and -s between them, so turning both by the same angle costs nothing. A pin adds
            // nothing here, which leaves the extra rotation held by the element alone.
            K[th][th] += b.spring[end];
            K[released][released] += b.spring[end];
            K[th][released] -= b.spring[end];
            K[released][th] -= b.spring[end];
        }
    }
    const double l = b.flexible;
    // phi is the ratio of shear to bending flexibility. Testing GAs first avoids a division by
    // zero, and phi = 0 turns the matrix below into the plain bending one, for example (4 + phi) *
    // l * l * f = 4 EI / l.
    const double phi = b.GAs > 0 ? 12.0 * b.EI / (b.GAs * l * l) : 0.0;
    const double f = b.EI / ((1.0 + phi) * l * l * l);
    const double ke[4][4] = {
        {12 * f, 6 * l * f, -12 * f, 6 * l * f},
        {6 * l * f, (4 + phi) * l * l * f, -6 * l * f, (2 - phi) * l * l * f},
        {-12 * f, -6 * l * f, 12 * f, -6 * l * f},
        {6 * l * f, (2 - phi) * l * l * f, -6 * l * f, (4 + phi) * l * l * f},
    };
    // Adds B^T ke B to the spring terms already in K, so K must not be cleared between the two
    // steps.
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            for (int p = 0; p < 4; ++p)
                for (int q = 0; q < 4; ++q) K[r][c] += B[p][r] * ke[p][q] * B[q][c];
    return Condense(K, 4);
}

// Lays out the member's coefficients in the DOF order of Explicit(). k[1] goes with translation,
// k[2] and k[3] couple it to the rotations at i and j, k[4] and k[5] are the rotation terms at i
// and j, and k[6] links the two rotations. k[0] is the axial stiffness and is not used here.
Mat FromCoefficients(const double k[7]) {
    return {{k[1], k[2], -k[1], k[3]},
            {k[2], k[4], -k[2], k[6]},
            {-k[1], -k[2], k[1], -k[3]},
            {k[3], k[6], -k[3], k[5]}};
}

// Entries compared relative to the largest; `floor` stands for it where all vanish.
void ExpectMatrix(const Mat& got, const Mat& want, double floor, const std::string& what) {
    // Starting from `floor` keeps the tolerance above zero when the wanted matrix vanishes, as it
    // does for pins at both ends.
    double scale = floor;
    for (const auto& row : want)
        for (double v : row) scale = std::max(scale, std::fabs(v));
    for (size_t r = 0; r < want.size(); ++r)
        for (size_t c = 0; c < want.size(); ++c)
            EXPECT_NEAR(got[r][c], want[r][c], 1e-10 * scale) << what << " [" << r << "][" << c << "]";
}

// Section values of the fixture in m and kN.
constexpr double kE = 205000.0 * 1000.0, kG = 79000.0 * 1000.0;
// The factors 1e-8 and 1e-4 take cm4 and cm2 to m4 and m2. With kE, where 205000 N/mm2 becomes
// 2.05e8 kN/m2, the strong axis has EI = 41000 kNm2.
constexpr double kIx = 20000e-8, kIy = 1700e-8, kA = 80e-4;
// About 21.3 cm2 for the strong axis and 34.7 cm2 for the weak one, converted to m2. They differ
// enough for a mix-up of the axes to show.
constexpr double kAsStrong = 40 * 0.8 / 1.5 * 1e-4, kAsWeak = 2 * 20 * 1.3 / 1.5 * 1e-4;

// Runs one member through 2 * 2 * 2 * 3 * 3 = 72 combinations. Each CalcStiffness() call has to
// work from the current settings alone, since the same member is reused and nothing is reset
// between the combinations.
TEST_F(Stiffness, EveryEndConditionPairAndBothRigidZoneModesMatchTheExplicitBeam) {
    Section();
    Joint(1, 0, 0);
    Joint(2, 4000, 0);
    CKelElement* e = Member(1, 1, 2);
    // Three different factors on bending, axial and shear stiffness, so that one applied to the
    // wrong term changes the result.
    e->m_dPhiI = 1.5;
    e->m_dPhiA = 0.8;
    e->m_dPhiAs = 0.9;
    m.LinkElementsToJoints();
    for (int mode : {0, 1}) {
        for (bool zones : {false, true}) {
            for (bool shear : {true, false}) {
                for (int ci = 0; ci < 3; ++ci) {
                    for (int cj = 0; cj < 3; ++cj) {
                        m.m_nRigidZoneMode = mode;
                        m.m_bIgnoreShear = !shear;
                        // The zones are unequal, as are the two springs below, so exchanged ends
                        // cannot pass. The setter takes mm, while the expected beam uses 0.5 and
                        // 0.3 m.
                        e->SetRigidZone(0, zones ? 500.0 : 0.0);
                        e->SetRigidZone(1, zones ? 300.0 : 0.0);
                        e->SetEndCondition(0, ci);
                        e->SetEndCondition(1, cj);
                        // Both springs are set whatever the end condition is. A rigid or pinned
                        // end has to ignore its value, as Explicit() does.
                        e->SetEndSpring(0, 5000.0);
                        e->SetEndSpring(1, 20000.0);
                        double K[36];
                        const std::string what = "mode " + std::to_string(mode) + " zones " +
                                                 std::to_string(zones) + " shear " + std::to_string(shear) +
                                                 " ends " + std::to_string(ci) + std::to_string(cj);
                        ASSERT_EQ(e->CalcStiffness(m, "", K), 0) << what;
                        const double Si = zones ? 0.5 : 0.0, Sj = zones ? 0.3 : 0.0;
                        // With zones 4.0 - 0.5 - 0.3 = 3.2 m can bend, shear and stretch; without
                        // them it is the whole 4 m.
                        const double lf = 4.0 - Si - Sj;
                        Beam b{kE * kIx * 1.5, shear ? kG * kAsStrong * 0.9 : 0.0, lf, Si, Sj, mode,
                               {ci, cj}, {5000.0, 20000.0}};
                        // b.EI / 64 is EI / L^3 for L = 4 m, the size of a translation term. It
                        // sets the tolerance for the pin-pin pairs, whose wanted matrix is zero
                        // apart from rounding.
                        ExpectMatrix(FromCoefficients(e->m_dStiff), Explicit(b), b.EI / 64.0, what);
                        // The axial term depends on the flexible length and the area factor, and
                        // not on the releases, the shear switch or the rigid zone mode.
                        EXPECT_NEAR(e->m_dStiff[0], kE * kA * 0.8 / lf, 1e-6) << what;
                    }
                }
            }
        }
    }
}

TEST_F(Stiffness, ClosedForms) {
    Section();
    Joint(1, 0, 0);
    Joint(2, 6000, 0);
    CKelElement* e = Member(1, 1, 2);
    m.LinkElementsToJoints();
    // phi is about 0.081 here, so shear lowers the translation term by some 7.5 percent, far more
    // than the tolerance.
    const double EI = kE * kIx, L = 6.0, phi = 12 * EI / (kG * kAsStrong * L * L);
    // The 6 m member less two zones of 0.5 m leaves l = 5 m.
    const double l = 5.0, S = 0.5;  // symmetric rigid zones
    // `si` is the spring at end i, in use where ci is 2, and `zone` is in mm and applies to both
    // ends. `k` is indexed like m_dStiff with entry 0 left at zero, because the axial term is
    // checked on its own.
    struct Case {
        const char* what;
        int ci, cj;
        double si;
        int ignoreShear;
        double zone;
        int mode;
        double k[7];  // k1.. k6 used
    };
    // The rigid zone rows carry the flexible part's 4 EI / l, 6 EI / l^2 and 12 EI / l^3 out to
    // the joints: each arm S adds S times a force to the moment, which gives the terms in S and S
    // * S. Both modes expect the same numbers, since the place of the hinge does not matter when
    // neither end is released.
    const Case cases[] = {
        {"rigid ends", 0, 0, 0, 1, 0, 1,
         {0, 12 * EI / (L * L * L), 6 * EI / (L * L), 6 * EI / (L * L), 4 * EI / L, 4 * EI / L, 2 * EI / L}},
        {"pin at j", 0, 1, 0, 1, 0, 1, {0, 3 * EI / (L * L * L), 3 * EI / (L * L), 0, 3 * EI / L, 0, 0}},
        {"pin at i", 1, 0, 0, 1, 0, 1, {0, 3 * EI / (L * L * L), 0, 3 * EI / (L * L), 0, 3 * EI / L, 0}},
        {"spring 0 at i is a pin", 2, 0, 0.0, 1, 0, 1,
         {0, 3 * EI / (L * L * L), 0, 3 * EI / (L * L), 0, 3 * EI / L, 0}},
        {"pins at both ends", 1, 1, 0, 0, 0, 1, {0, 0, 0, 0, 0, 0, 0}},
        {"shear-flexible", 0, 0, 0, 0, 0, 1,
         {0, 12 * EI / (L * L * L * (1 + phi)), 6 * EI / (L * L * (1 + phi)), 6 * EI / (L * L * (1 + phi)),
          (4 + phi) * EI / (L * (1 + phi)), (4 + phi) * EI / (L * (1 + phi)), (2 - phi) * EI / (L * (1 + phi))}},
        {"rigid zones as arms", 0, 0, 0, 1, S * 1000, 1,
         {0, 12 * EI / (l * l * l), 6 * EI / (l * l) + 12 * EI * S / (l * l * l),
          6 * EI / (l * l) + 12 * EI * S / (l * l * l),
          4 * EI / l + 12 * EI * S / (l * l) + 12 * EI * S * S / (l * l * l),
          4 * EI / l + 12 * EI * S / (l * l) + 12 * EI * S * S / (l * l * l),
          2 * EI / l + 12 * EI * S / (l * l) + 12 * EI * S * S / (l * l * l)}},
        {"rigid zones in the coefficients", 0, 0, 0, 1, S * 1000, 0,
         {0, 12 * EI / (l * l * l), 6 * EI / (l * l) + 12 * EI * S / (l * l * l),
          6 * EI / (l * l) + 12 * EI * S / (l * l * l),
          4 * EI / l + 12 * EI * S / (l * l) + 12 * EI * S * S / (l * l * l),
          4 * EI / l + 12 * EI * S / (l * l) + 12 * EI * S * S / (l * l * l),
          2 * EI / l + 12 * EI * S / (l * l) + 12 * EI * S * S / (l * l * l)}},
    };
    for (const Case& c : cases) {
        e->SetEndCondition(0, c.ci);
        e->SetEndCondition(1, c.cj);
        e->SetEndSpring(0, c.si);
        e->SetRigidZone(0, c.zone);
        e->SetRigidZone(1, c.zone);
        m.m_bIgnoreShear = c.ignoreShear;
        m.m_nRigidZoneMode = c.mode;
        double K[36];
        ASSERT_EQ(e->CalcStiffness(m, "", K), 0) << c.what;
        EXPECT_NEAR(e->m_dStiff[0], kE * kA / (L - 2 * c.zone / 1000), 1e-6) << c.what;
        // The tolerance is absolute, tied to the largest rotation term without zones or shear,
        // because several wanted coefficients are exactly zero.
        for (int k = 1; k < 7; ++k)
            EXPECT_NEAR(e->m_dStiff[k], c.k[k], 1e-9 * (4 * EI / l)) << c.what << " k" << k;
    }
}

// Follows the translation coefficient k1 while the axis, the shear modulus, the web and the unit
// system change one after another. The steps build on each other, so each value that must not
// carry over is set back before the next step.
TEST_F(Stiffness, ShearAreaAxisAndSwitches) {
    CSteel* sec = Section();
    Joint(1, 0, 0);
    Joint(2, 3000, 0);
    CKelElement* e = Member(1, 1, 2);
    m.LinkElementsToJoints();
    const double L = 3.0;
    // k1 of a member with rigid ends, where GAs = 0 means no shear deformation. On the strong axis
    // 12 EI / L^3 = 18222 kN/m falls to about 13759 kN/m with shear.
    auto k1 = [&](double EI, double GAs) {
        return 12 * EI / (L * L * L * (1 + (GAs > 0 ? 12 * EI / (GAs * L * L) : 0.0)));
    };
    double K[36];
    e->m_nSectionType = 1;  // weak axis
    ASSERT_EQ(e->CalcStiffness(m, "", K), 0);
    EXPECT_NEAR(e->m_dStiff[1], k1(kE * kIy, kG * kAsWeak), 1e-6);
    e->m_nSectionType = 0;
    ASSERT_EQ(e->CalcStiffness(m, "", K), 0);
    EXPECT_NEAR(e->m_dStiff[1], k1(kE * kIx, kG * kAsStrong), 1e-6);
    // A zero shear modulus means that shear deformation is left out, not that the member is
    // infinitely soft in shear. The same holds for a zero shear area below.
    e->SetShearModulus(0.0);
    ASSERT_EQ(e->CalcStiffness(m, "", K), 0);
    EXPECT_NEAR(e->m_dStiff[1], k1(kE * kIx, 0), 1e-6);
    e->SetShearModulus(79000.0);
    sec->m_dTw = 0.0;  // no web, no shear area
    ASSERT_EQ(e->CalcStiffness(m, "", K), 0);
    EXPECT_NEAR(e->m_dStiff[1], k1(kE * kIx, 0), 1e-6);

    // Gravitational units: E and G in kg/cm2 become t/m2.
    sec->m_dTw = 8.0;
    g_nUnitSystem = 0;
    // 1 kg/cm2 is 10 t/m2, so 2100000 becomes 2.1e7 and 810000 becomes 8.1e6.
    e->SetYoungModulus(2100000.0);
    e->SetShearModulus(810000.0);
    ASSERT_EQ(e->CalcStiffness(m, "", K), 0);
    EXPECT_NEAR(e->m_dStiff[1], k1(2.1e7 * kIx, 8.1e6 * kAsStrong), 1e-7);
    EXPECT_NEAR(e->m_dStiff[0], 2.1e7 * kA / L, 1e-6);
}

// The direction of 1.1 radians is neither horizontal nor vertical, so all terms of the rotation to
// global axes take part. The spring at j and the zone at i also make the two ends unequal, which a
// swap of ends would reveal.
TEST_F(Stiffness, GlobalMatrixOfATurnedMember) {
    Section();
    Joint(1, 1000, 2000);
    Joint(2, 1000 + 3000 * std::cos(1.1), 2000 + 3000 * std::sin(1.1));
    CKelElement* e = Member(1, 1, 2);
    e->SetEndCondition(1, 2);
    e->SetEndSpring(1, 8000.0);
    e->SetRigidZone(0, 200.0);
    m.LinkElementsToJoints();
    double K[36];
    ASSERT_EQ(e->CalcStiffness(m, "", K), 0);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_NEAR(K[r * 6 + c], K[c * 6 + r], 1e-6);
    // Rigid-body motions cost nothing: two translations and a turn about joint i (in m).
    const double dx = 3.0 * std::cos(1.1), dy = 3.0 * std::sin(1.1);
    // In the third motion both ends turn by 1, and joint j, at (dx, dy) from joint i, moves by
    // (-dy, dx). A wrong arm or a wrong sign in the rotation leaves a force behind.
    const double motions[3][6] = {{1, 0, 0, 1, 0, 0}, {0, 1, 0, 0, 1, 0}, {0, 0, 1, -dy, dx, 1}};
    for (const auto& u : motions) {
        for (int r = 0; r < 6; ++r) {
            double f = 0.0;
            for (int c = 0; c < 6; ++c) f += K[r * 6 + c] * u[c];
            EXPECT_NEAR(f, 0.0, 1e-6);
        }
    }
    // Local end forces of a stretch along the member: tension, N-i < 0 and N-j > 0.
    double kT[36];
    // With 1 as the second argument the columns still take global displacements, but the rows give
    // end forces in the member's own axes. It builds on the coefficients left by the
    // CalcStiffness() call above.
    ASSERT_EQ(e->MakeGlobalMatrix(kT, 1), 0);
    // Joint j moves 1 mm along the member. With 2.8 m of flexible length the axial stiffness is
    // 1640000 / 2.8 = 585714 kN/m, so the force is about 586 kN.
    const double d[6] = {0, 0, 0, 0.001 * std::cos(1.1), 0.001 * std::sin(1.1), 0};
    double f[6] = {};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) f[r] += kT[r * 6 + c] * d[c];
    EXPECT_NEAR(f[0], -e->m_dStiff[0] * 0.001, 1e-6);
    EXPECT_NEAR(f[3], e->m_dStiff[0] * 0.001, 1e-6);
    for (int k : {1, 2, 4, 5}) EXPECT_NEAR(f[k], 0.0, 1e-6);
}

TEST_F(Stiffness, MatMulRefusesLargeProductsAndMayOverwriteAnOperand) {
    const double A[6] = {1, 2, 3, 4, 5, 6};  // 2 x 3
    double B[6] = {1, 0, 0, 1, 1, 1};        // 3 x 2
    double R[4];
    // The sizes are the rows of A, the shared dimension and the columns of B, all stored row by
    // row. The first entry is 1 * 1 + 2 * 0 + 3 * 1 = 4.
    ASSERT_EQ(CKelElement::MatMul(2, 3, 2, A, B, R), 0);
    EXPECT_EQ(std::vector<double>(R, R + 4), (std::vector<double>{4, 5, 10, 11}));
    double S[4] = {1, 2, 3, 4};
    // The result replaces both operands. Writing entries straight into S would spoil values still
    // to be read: the second entry, 1 * 2 + 2 * 4 = 10, needs the old S[0] = 1 and not the new 7.
    ASSERT_EQ(CKelElement::MatMul(2, 2, 2, S, S, S), 0);
    EXPECT_EQ(std::vector<double>(S, S + 4), (std::vector<double>{7, 10, 15, 22}));
    std::vector<double> big(501 * 2, 1.0), out(501 * 501);
    // A product of 501 entries is refused, while the next line's 20 x 25 = 500 entries are
    // accepted.
    EXPECT_EQ(CKelElement::MatMul(1, 1, 501, big.data(), big.data(), out.data()), -1);
    EXPECT_EQ(CKelElement::MatMul(20, 1, 25, big.data(), big.data(), out.data()), 0);
}

// Members 1 to 4 each fail for a different reason: an unknown section, a joint that does not
// exist, two joints at the same place, and zones that use up the length. Assembly has to go on
// past each of them and report failure at the end.
TEST_F(Stiffness, MemberMessagesInOrderAndEveryFailingMemberReported) {
    Section();
    Joint(1, 0, 0, 1, 1, 1);
    Joint(2, 3000, 0);
    Joint(3, 3000, 0);
    Member(1, 1, 2, "NONE");
    Member(2, 1, 9);
    Member(3, 2, 3);
    CKelElement* zones = Member(4, 1, 2);
    // 1500 + 1500 mm is exactly the member's 3000 mm. No flexible length remains, so equality is
    // refused as well.
    zones->SetRigidZone(0, 1500.0);
    zones->SetRigidZone(1, 1500.0);
    CKelElement* good = Member(5, 1, 2);
    ASSERT_EQ(Number(), 0);
    ASSERT_EQ(m.AllocMatrix(), 0);
    EXPECT_EQ(m.AssembleAll(""), -1);
    EXPECT_EQ(m.m_arrMessages, (std::vector<std::string>{
                                   CP932("E 部材No1 断面が登録されていません"),
                                   CP932("E 部材No2 節点が異常です"),
                                   CP932("E 部材No3 部材長が０です"),
                                   CP932("E 部材No4 剛域長が部材長を超えています"),
                               }));
    // The good member was still assembled.
    EXPECT_NEAR(m.m_pMatrix[m.m_pDiag[0]], good->m_dStiff[0], 1e-6);
    double K[36];

    // Properties that are not numbers are refused for the member, not carried into the solution.
    m.m_arrMessages.clear();
    good->SetYoungModulus(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(good->CalcStiffness(m, "", K), -1);
    // Put back so that the infinite coordinate in the next step is the only bad input.
    good->SetYoungModulus(205000.0);
    m.m_listJoints[1]->SetCoord(1, std::numeric_limits<double>::infinity());
    EXPECT_EQ(good->CalcStiffness(m, "", K), -1);
    m.m_listJoints[1]->SetCoord(1, 0.0);
    EXPECT_EQ(m.m_arrMessages, (std::vector<std::string>{CP932("E 部材No5 部材剛性が異常です"),
                                                         CP932("E 部材No5 部材剛性が異常です")}));

    // A spring that cancels the rotation stiffness is a zero pivot: refused without a message.
    m.m_arrMessages.clear();
    // Run with rigid ends first, so that m_dStiff[4] holds the unreduced rotation stiffness at i
    // that the next step needs.
    ASSERT_EQ(good->CalcStiffness(m, "", K), 0);
    good->SetEndCondition(0, 2);
    // Releasing end i divides by k4 plus the spring, and this spring makes that sum zero. The
    // argument is read before the next call can overwrite m_dStiff.
    good->SetEndSpring(0, -good->m_dStiff[4]);
    EXPECT_EQ(good->CalcStiffness(m, "", K), -1);
    EXPECT_TRUE(m.m_arrMessages.empty());
}

// Fixed-end forces of a uniform load w with releases, from slope-deflection: a released end
// turns by theta against its fixed joint until the member moment equals the spring's.
struct EndForces {
    double Mi, Mj, Qi, Qj;
};
EndForces SlopeDeflection(double w, double L, double EI, const int cond[2], const double s[2]) {
    const double k4 = 4 * EI / L, k6 = 2 * EI / L;
    // Fixed-end moments of the uniform load, equal in size and opposite in sign.
    double F[2] = {w * L * L / 12, -w * L * L / 12};
    // Unknown rotations of the released ends; rigid ends stay at zero.
    double a[2][2] = {{1, 0}, {0, 1}}, rhs[2] = {0, 0};
    for (int end = 0; end < 2; ++end) {
        // A rigid end keeps its identity row with a zero right side, so its rotation comes out as
        // zero and the other end's equation needs no special case.
        if (cond[end] == 0) continue;
        const double spring = cond[end] == 2 ? s[end] : 0.0;
        // The moment on the member, F + k4 * t + k6 * (other rotation), must equal -spring * t.
        // Collecting the rotations gives this row, and a pin is the case spring = 0.
        a[end][end] = k4 + spring;
        a[end][1 - end] = k6;
        rhs[end] = -F[end];
    }
    // Cramer's rule for the two rotations. With pins at both ends det = k4^2 - k6^2 = 12 (EI /
    // L)^2, so it does not vanish.
    const double det = a[0][0] * a[1][1] - a[0][1] * a[1][0];
    const double t0 = (rhs[0] * a[1][1] - a[0][1] * rhs[1]) / det;
    const double t1 = (a[0][0] * rhs[1] - a[1][0] * rhs[0]) / det;
    // For w = 12, L = 5 and a pin at j, t1 = 25 / k4, so Mi = 25 + 12.5 = 37.5 and Mj = 0. The
    // shears are then 30 + 7.5 = 37.5 and 30 - 7.5 = 22.5.
    const double Mi = F[0] + k4 * t0 + k6 * t1, Mj = F[1] + k6 * t0 + k4 * t1;
    // Moments about each end give the shears.
    return {Mi, Mj, w * L / 2 + (Mi + Mj) / L, w * L / 2 - (Mi + Mj) / L};
}

TEST_F(Stiffness, MemberLoadTermsWithEveryEndConditionPair) {
    Section();
    Joint(1, 0, 0);
    Joint(2, 5000, 0);
    CKelElement* e = Member(1, 1, 2);
    CElementLoad* l = e->m_listLoads.Emplace();
    l->m_strCase = "G";
    l->m_dP[0] = 12.0;  // downward on a member drawn left to right
    // SlopeDeflection() knows bending only, so shear has to be off for the two to agree.
    m.m_bIgnoreShear = 1;
    m.LinkElementsToJoints();
    const double L = 5.0, w = 12.0, EI = kE * kIx;
    const double springs[2] = {30000.0, 7000.0};
    for (int ci = 0; ci < 3; ++ci) {
        for (int cj = 0; cj < 3; ++cj) {
            e->SetEndCondition(0, ci);
            e->SetEndCondition(1, cj);
            e->SetEndSpring(0, springs[0]);
            e->SetEndSpring(1, springs[1]);
            // Drops the record of the previous pair, so that the one found below was written by
            // this pass. Pointers to old records must not be used after this.
            e->DeleteCaseStresses();
            double K[36];
            ASSERT_EQ(e->CalcStiffness(m, "G", K), 0);
            const int cond[2] = {ci, cj};
            const EndForces want = SlopeDeflection(w, L, EI, cond, springs);
            const CElementStress* r = e->FindStress("G", 0);
            ASSERT_NE(r, nullptr);
            const std::string what = std::to_string(ci) + std::to_string(cj);
            EXPECT_NEAR(r->m_dM[0], want.Mi, 1e-9) << what;
            EXPECT_NEAR(r->m_dM[1], want.Mj, 1e-9) << what;
            EXPECT_NEAR(r->m_dQ[0], want.Qi, 1e-9) << what;
            EXPECT_NEAR(r->m_dQ[1], want.Qj, 1e-9) << what;
            // The midspan moment is that of a simply supported beam, -37.5 for each pair, and does
            // not follow the releases.
            EXPECT_NEAR(r->m_dM[2], -w * L * L / 8, 1e-9) << what;
            // Also the simply supported value, and without division by EI: 5 * 12 * 625 / 384 =
            // 97.66.
            EXPECT_NEAR(r->m_dMidDefl, 5 * w * L * L * L * L / 384, 1e-9) << what;
            EXPECT_EQ(r->m_dN[0], 0.0);
        }
    }
    // The textbook values among them.
    e->SetEndCondition(0, 0);
    e->SetEndCondition(1, 1);
    double K[36];
    // The G record of the last pass is still there, so the values below come out right only if the
    // load terms are replaced and not added up.
    ASSERT_EQ(e->CalcStiffness(m, "G", K), 0);
    const CElementStress* r = e->FindStress("G", 0);
    EXPECT_NEAR(r->m_dM[0], w * L * L / 8, 1e-9);
    EXPECT_NEAR(r->m_dM[1], 0.0, 1e-9);
    EXPECT_NEAR(r->m_dQ[0], 5 * w * L / 8, 1e-9);
    EXPECT_NEAR(r->m_dQ[1], 3 * w * L / 8, 1e-9);
}

TEST_F(Stiffness, LoadTermsPerCaseRecordsAndRefusedLoads) {
    Section();
    m.m_listCases.Emplace("G", "G", 1.0, 1.0, 1.0);
    m.m_listCases.Emplace("S", "S", 1.0, 1.0, 1.0);
    m.m_listCases.Emplace("K", "K", 1.0, 1.0, 1.0);
    Joint(1, 0, 0);
    Joint(2, 0, 4000);  // vertical: a GY load cannot be evaluated
    CKelElement* e = Member(7, 1, 2);
    auto add = [&](const char* symbol, int shape, int dir, double p) {
        CElementLoad* l = e->m_listLoads.Emplace();
        l->m_strCase = symbol;
        l->m_nShape = shape;
        l->m_nDirection = dir;
        l->m_dP[0] = p;
    };
    add("G", 0, 0, 10.0);
    add("G", 0, 2, 5.0);  // refused, the first still counts
    add("G", 0, 1, 2.0);  // axial
    add("S", 0, 2, 5.0);  // only a refused load
    // A record that exists beforehand with a marker value shows whether a case whose loads are all
    // refused gets overwritten.
    CElementStress* s = e->m_listCaseStress.Emplace();
    s->SetName("S");
    s->m_dM[0] = 99.0;
    m.LinkElementsToJoints();
    double K[36];
    // An empty case name works out the load terms of every case. A refused load produces a message
    // but does not make the call fail.
    ASSERT_EQ(e->CalcStiffness(m, "", K), 0);
    EXPECT_EQ(m.m_arrMessages, (std::vector<std::string>{CP932("E 部材No7 荷重形状が異常です(G)"),
                                                         CP932("E 部材No7 荷重形状が異常です(S)")}));
    ASSERT_EQ(e->m_listCaseStress.size(), 3u);  // S kept its place, G and K appended
    EXPECT_EQ(e->m_listCaseStress[0]->GetCaseName(), "S");
    EXPECT_EQ(e->m_listCaseStress[1]->GetCaseName(), "G");
    EXPECT_EQ(e->m_listCaseStress[2]->GetCaseName(), "K");
    EXPECT_EQ(s->m_dM[0], 99.0);  // nothing counted: left as it was
    const CElementStress* g = e->FindStress("G", 0);
    // wL^2 / 12 = 13.33 from the transverse load alone, so neither the refused load nor the axial
    // one reaches the moment.
    EXPECT_NEAR(g->m_dM[0], 10.0 * 16 / 12, 1e-9);
    // The axial load of 2 over 4 m is 8 in total, half to each end and with the same sign at both.
    EXPECT_NEAR(g->m_dN[0], -2.0 * 4 / 2, 1e-12);
    EXPECT_NEAR(g->m_dN[1], -2.0 * 4 / 2, 1e-12);
    const CElementStress* k = e->FindStress("K", 0);
    // A case without loads still gets a record, filled with zeros.
    EXPECT_EQ(k->m_dM[0], 0.0);
}

TEST_F(Stiffness, CantileversAgainstClosedForms) {
    struct Case {
        const char* what;
        int ignoreShear;
        double zoneI, zoneJ;
        int mode;
        double angle;  // of the member, radians
    };
    const Case cases[] = {
        {"bending only", 1, 0, 0, 1, 0.0},
        {"with shear", 0, 0, 0, 1, 0.0},
        {"turned, with shear", 0, 0, 0, 1, 2.3},
        {"rigid zone at the support", 0, 400, 0, 1, 0.0},
        {"rigid zone at the tip", 0, 0, 600, 1, 0.7},
        {"both zones, in the coefficients", 0, 400, 600, 0, 0.0},
    };
    const double L = 3.0, P = 10.0;
    for (const Case& c : cases) {
        // The model is emptied for each case, and the switches are set again afterwards.
        m.DeleteAll();
        m.m_bIgnoreShear = c.ignoreShear;
        m.m_nRigidZoneMode = c.mode;
        Section();
        const double cs = std::cos(c.angle), sn = std::sin(c.angle);
        Joint(1, 0, 0, 1, 1, 1);
        Joint(2, L * 1000 * cs, L * 1000 * sn);
        CKelElement* e = Member(1, 1, 2);
        e->SetRigidZone(0, c.zoneI);
        e->SetRigidZone(1, c.zoneJ);
        ASSERT_EQ(AssembleAndFactorize(), 0) << c.what;
        // Tip load P toward the local y axis.
        SolveFor({{2, 0, -P * sn}, {2, 1, P * cs}});
        const double EI = kE * kIx, GAs = c.ignoreShear ? 0.0 : kG * kAsStrong;
        const double Si = c.zoneI / 1000, Sj = c.zoneJ / 1000, l = L - Si - Sj;
        // The flexible part is a cantilever loaded at its far face by P and P*Sj.
        const double face = P * l * l * l / (3 * EI) + P * Sj * l * l / (2 * EI) + (GAs > 0 ? P * l / GAs : 0);
        const double turn = P * l * l / (2 * EI) + P * Sj * l / EI;
        // The rigid tip continues straight on from the far face, adding Sj * turn. The zone at the
        // support does not move, because joint 1 is fixed, and only shortens l. Without zones or
        // shear v = 10 * 27 / (3 * 41000) = 0.0022 m.
        const double v = face + Sj * turn;
        // Turns the global displacements back into the member's axes. The load has no part along
        // the member, so u must vanish at each angle.
        const double u = Displacement(2, 0) * cs + Displacement(2, 1) * sn;
        const double vt = -Displacement(2, 0) * sn + Displacement(2, 1) * cs;
        EXPECT_NEAR(vt, v, 1e-12 + 1e-9 * v) << c.what;
        EXPECT_NEAR(Displacement(2, 2), turn, 1e-9 * turn) << c.what;
        EXPECT_NEAR(u, 0.0, 1e-12) << c.what;
    }
}

TEST_F(Stiffness, AssemblyOfSharedEquationsAndSprings) {
    Section();
    // Joint 1 follows joint 2 in x: the member's two x DOFs share an equation.
    Joint(1, 0, 0, -2, 1, 1);
    CKelJoint* b = Joint(2, 4000, 0, 0, 2, 0);
    b->m_dSpring[1] = 1234.0;
    CKelElement* e = Member(1, 1, 2);
    ASSERT_EQ(Number(), 0);
    // Entries run joint by joint in the order x, y, rotation, and -1 marks a fixed DOF. Both x
    // entries are 0, the shared equation.
    EXPECT_EQ(Codes(), (std::vector<int>{0, -1, -1, 0, 1, 2}));
    ASSERT_EQ(m.AllocMatrix(), 0);
    ASSERT_EQ(m.AssembleAll(""), 0);
    // The member moves bodily in x, so k + k - 2k leaves exactly zero. Adding the coupling term
    // once instead of twice would leave k.
    EXPECT_EQ(m.m_pMatrix[m.m_pDiag[0]], 0.0);  // K00 + K33 + 2 K03
    m.AddJointSprings("");
    // Equation 1 is the y translation of joint 2. Its spring comes from AddJointSprings(), which
    // has to run after the assembly.
    EXPECT_NEAR(m.m_pMatrix[m.m_pDiag[1]], e->m_dStiff[1] + 1234.0, 1e-6);

    // Per-case springs come from the case record.
    b->m_bCaseSupport = 1;
    CJointDisp* w = b->m_listCaseDisp.Emplace();
    w->SetName("W");
    w->m_nSupport[1] = 2;
    w->m_dSpring[1] = 500.0;
    // The case has its own supports, so the equations are numbered and the matrix allocated again
    // before assembling for it.
    ASSERT_EQ(Number("W"), 0);
    ASSERT_EQ(m.AllocMatrix(), 0);
    ASSERT_EQ(m.AssembleAll("W"), 0);
    m.AddJointSprings("W");
    // The case's 500 takes the place of the joint's own 1234 and is not added to it.
    EXPECT_NEAR(m.m_pMatrix[m.m_pDiag[1]], e->m_dStiff[1] + 500.0, 1e-6);
}

TEST_F(Stiffness, GridFrameSolvesTheSameForBothJointOrders) {
    // The joint order changes the profile, not the answer.
    std::vector<double> sway[2];
    for (int order = 0; order < 2; ++order) {
        m.DeleteAll();
        kel::test::GridFrameOptions o;
        o.bays = 3;
        o.storeys = 4;
        o.floorByFloor = order == 0;
        kel::test::BuildGridFrame(m, o);
        ASSERT_EQ(AssembleAndFactorize(), 0);
        std::vector<Load> loads;
        // A push of 50 in x on the left column at each floor above the base.
        for (int y = 1; y <= o.storeys; ++y) loads.push_back({kel::test::GridJointNo(o, 0, y), 0, 50.0});
        SolveFor(loads);
        for (int y = 0; y <= o.storeys; ++y)
            for (int x = 0; x <= o.bays; ++x)
                for (int k = 0; k < 3; ++k) sway[order].push_back(Displacement(kel::test::GridJointNo(o, x, y), k));
    }
    ASSERT_EQ(sway[0].size(), sway[1].size());
    for (size_t i = 0; i < sway[0].size(); ++i) EXPECT_NEAR(sway[0][i], sway[1][i], 1e-12) << i;
    // Four floors of four joints with three values each lie below the roof, so index 48 is the x
    // displacement of its left joint. Without this check two all-zero solutions would pass.
    EXPECT_GT(sway[0][3 * 4 * 4], 1e-4);  // the roof moves
}

}  // namespace
