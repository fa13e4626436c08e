// Member stiffness with rigid zones, shear deformation and end releases, and the member-load
// terms with the same releases.
#include <algorithm>
#include <cmath>
#include <string>

#include "model/Globals.h"
#include "model/KelControl.h"
#include "model/KelElement.h"
#include "model/Steel.h"
#include "platform/core/Cp932.h"
#include "platform/core/Format.h"

namespace {

// Release codes of the member-load correction, one per row of end conditions.
enum { kReleaseNone = -1 };

// The format must take one integer, since the number is the single argument passed on.
void AddMemberMessage(CKelControl& model, const std::string& format, int no) {
    model.m_arrMessages.push_back(kel::Format(format.c_str(), no));
}

}  // namespace

// The product is built in a local buffer and copied out at the end, so result may be the same
// array as A or B. Sizes of zero or less, or more than 500 result entries, return -1 and leave
// result untouched.
int CKelElement::MatMul(int rows, int inner, int cols, const double* A, const double* B,
                        double* result) {
    if (rows <= 0 || inner <= 0 || cols <= 0 || rows * cols > 500) return -1;
    double product[500];
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            double sum = 0.0;
            for (int k = 0; k < inner; ++k) sum += A[r * inner + k] * B[k * cols + c];
            product[r * cols + c] = sum;
        }
    }
    std::copy(product, product + rows * cols, result);
    return 0;
}

// Builds k*T or T'*k*T from the seven coefficients in m_dStiff, so CalcStiffness must have filled
// them first. With localOnly set, K takes global displacements to end forces in member axes;
// otherwise both sides are global.
int CKelElement::MakeGlobalMatrix(double K[36], int localOnly) const {
    const double* s = m_dStiff;
    const double k[36] = {
        s[0], 0.0,   0.0,   -s[0], 0.0,   0.0,    //
        0.0,  s[1],  s[2],  0.0,   -s[1], s[3],   //
        0.0,  s[2],  s[4],  0.0,   -s[2], s[6],   //
        -s[0], 0.0,  0.0,   s[0],  0.0,   0.0,    //
        0.0,  -s[1], -s[2], 0.0,   s[1],  -s[3],  //
        0.0,  s[3],  s[6],  0.0,   -s[3], s[5],
    };
    // T is block-diagonal with the blocks ((c, n, 0), (-n, c, 0), (0, 0, 1)): each entry of
    // k*T and of T'*(k*T) is the sum of the block's two or one terms, added from 0.0 in the
    // order of the full product, whose other terms are zeros that change no bit of it.
    const double c = m_dCos, n = m_dSin;
    double kT[36];
    for (int r = 0; r < 6; ++r) {
        const double* row = k + 6 * r;
        double* out = kT + 6 * r;
        for (int o = 0; o < 6; o += 3) {
            out[o + 0] = 0.0 + row[o] * c + row[o + 1] * -n;
            out[o + 1] = 0.0 + row[o] * n + row[o + 1] * c;
            out[o + 2] = 0.0 + row[o + 2] * 1.0;
        }
    }
    if (localOnly) {
        std::copy(kT, kT + 36, K);
        return 0;
    }
    // Applying T' mixes the first two rows of each end and leaves the rotation row alone. For a
    // vertical member, c = 0 and n = 1, K[0] becomes s[1] and K[7] becomes s[0]: the axial
    // stiffness has moved to the second global direction.
    for (int o = 0; o < 6; o += 3) {
        for (int q = 0; q < 6; ++q) {
            const double a = kT[6 * o + q], b = kT[6 * (o + 1) + q];
            K[6 * (o + 0) + q] = 0.0 + c * a + -n * b;
            K[6 * (o + 1) + q] = 0.0 + n * a + c * b;
            K[6 * (o + 2) + q] = 0.0 + 1.0 * kT[6 * (o + 2) + q];
        }
    }
    return 0;
}

// Sums the member's loads of one case and corrects the end moments for the releases. The
// coefficients in k must be those before any release, and di and dj the end's own coefficient plus
// its spring, already checked by the caller because they divide here.
void CKelElement::SumLoadTerms(CKelControl& model, const std::string& caseName, const double k[7],
                               double di, double dj, int release, int position) {
    CElementStress* record = model.CaseStress(*this, position, caseName);
    if (!record) {
        record = m_listCaseStress.Emplace();
        record->SetName(caseName);
        const int slot = model.m_caseStresses.SlotOf(caseName);
        // A record without a valid position or slot still belongs to the member's list; it is just
        // not entered in the model's table.
        if (position >= 0 && slot >= 0)
            model.m_caseStresses.Added(static_cast<std::size_t>(position), static_cast<std::size_t>(slot), record);
    }
    double Mi = 0.0, Mj = 0.0, Mc = 0.0, Qi = 0.0, Qj = 0.0, Ni = 0.0, Nj = 0.0, D = 0.0;
    int counted = 0;
    for (CElementLoad* load : m_listLoads) {
        if (load->m_strCase != caseName) continue;
        // A load that fails is reported and left out, while the member's other loads of the case
        // still count.
        if (load->CalcEndForces(m_dLength, m_dSin, m_dCos) != 0) {
            model.m_arrMessages.push_back(kel::Format(
                CP932("E 部材No%d 荷重形状が異常です(%s)").c_str(), m_nNo, caseName.c_str()));
            continue;
        }
        Mi -= load->m_dCi;
        Mj -= load->m_dCj;
        Mc += load->m_dM0;
        Qi -= load->m_dQi;
        Qj -= load->m_dQj;
        Ni -= load->m_dNi;
        Nj -= load->m_dNj;
        D += load->m_dDefl;
        ++counted;
    }
    // Without a usable load the record keeps the values it already had.
    if (counted == 0) return;

    const double k4 = k[4], k5 = k[5], k6 = k[6];
    switch (release) {
    // Spring at end i: the end turns by t = Mi / di and sheds moment at both ends. With k4 = 4, k6
    // = 2, a spring of 4 and Mi = 8, di is 8 and t is 1, so Mi falls to 4 and Mj loses 2.
    case 0: {
        const double t = Mi / di;
        Mi -= t * k4;
        Mj -= t * k6;
        break;
    }
    case 1: {
        const double t = Mj / dj;
        Mi -= t * k6;
        Mj -= t * k5;
        break;
    }
    // Both ends turn at once, so h and g solve the pair di*h + k6*g = Mi and k6*h + dj*g = Mj. At
    // a pinned end di is just k4 and the subtraction takes the whole moment away, up to rounding.
    case 2: {
        const double D2 = di * dj - k6 * k6;
        const double h = (Mi * dj - Mj * k6) / D2, g = (Mj * di - Mi * k6) / D2;
        Mi -= h * k4 + g * k6;
        Mj -= h * k6 + g * k5;
        break;
    }
    // A pin sheds its whole moment, set to exactly zero instead of by subtraction, and passes the
    // share k6 / k4 to the other end.
    case 3: {
        const double t = Mi / k4;
        Mi = 0.0;
        Mj -= t * k6;
        break;
    }
    case 4: {
        const double t = Mj / k5;
        Mi -= t * k6;
        Mj = 0.0;
        break;
    }
    case 5:
        Mi = Mj = 0.0;
        break;
    default:
        break;
    }
    // The shear pair comes from the moments after the release correction, so this has to follow
    // the switch. Adding v at one end and taking it from the other leaves Qi + Qj unchanged.
    const double v = (Mi + Mj) / m_dLength;
    Qi += v;
    Qj -= v;
    record->m_dM[0] = Mi;
    record->m_dM[1] = Mj;
    record->m_dM[2] = Mc;
    record->m_dQ[0] = Qi;
    record->m_dQ[1] = Qj;
    record->m_dN[0] = Ni;
    record->m_dN[1] = Nj;
    record->m_dMidDefl = D;
}

// Works out the seven member coefficients, condenses the end releases out of them, records the
// load terms on the way and expands the result into K. An empty caseName handles the loads of all
// cases. A failure returns -1 before m_dStiff is written, so the earlier coefficients stay; load
// terms may already have been recorded by then.
int CKelElement::CalcStiffness(CKelControl& model, const std::string& caseName, double K[36], int position) {
    const CSteel* section = model.FindSection(m_strSection[2], nullptr);
    if (!section) {
        AddMemberMessage(model, CP932("E 部材No%d 断面が登録されていません"), m_nNo);
        return -1;
    }
    for (int end = 0; end < 2; ++end) {
        // Once the joints are indexed the index decides, so that the geometry comes from the
        // very joint whose equations the member is assembled into.
        if (!model.m_pJointIndex.empty() || !m_pJoint[end])
            m_pJoint[end] = model.JointOfNumber(m_nJointNo[end]);
        if (!m_pJoint[end]) {
            AddMemberMessage(model, CP932("E 部材No%d 節点が異常です"), m_nNo);
            return -1;
        }
    }
    // A failure from here on returns with K all zero.
    std::fill(K, K + 36, 0.0);

    const double unit = g_nUnitSystem == 1 ? 1000.0 : 10.0;
    const double E = m_dE * unit, G = m_dG * unit;
    const int weak = m_nSectionType == 1;
    const double I = (weak ? section->m_dIy : section->m_dIx) * m_dPhiI / 1e8;
    const double As = section->GetShearArea(weak) * m_dPhiAs / 1e4;
    const double A = section->m_dAn * m_dPhiA / 1e4;
    const double Si = m_dRigidZone[0] / 1000.0, Sj = m_dRigidZone[1] / 1000.0;

    if (CalcLength() != 0) {
        AddMemberMessage(model, CP932("E 部材No%d 部材長が０です"), m_nNo);
        return -1;
    }
    const double L = m_dLength;
    const double lf = L - Si - Sj;
    // The flexible length divides the axial term, so it must be positive. A length of 5 with zones
    // of 600 and 400 gives 5 - 0.6 - 0.4 = 4.
    if (lf <= 0.0) {
        AddMemberMessage(model, CP932("E 部材No%d 剛域長が部材長を超えています"), m_nNo);
        return -1;
    }

    // Mode 0 takes the rigid zones into the coefficients over the whole length; otherwise the
    // flexible part alone is condensed and the rigid arms are added afterwards.
    const bool arms = model.m_nRigidZoneMode != 0;
    const double li = arms ? 0.0 : Si / L, lj = arms ? 0.0 : Sj / L;
    const double Lw = arms ? lf : L;
    // These are six times the integrals of (1-x)^2, x(1-x) and x^2 over the flexible part, from li
    // to 1 - lj. Without rigid zones they are 2, 1 and 2; with no shear term det is then 3, rii is
    // 2 and rij is 1, which gives the familiar 4EI/L and 2EI/L.
    const double fii = 2.0 * (std::pow(1.0 - li, 3) - lj * lj * lj);
    const double fij = 1.0 - 3.0 * (li * li + lj * lj) + 2.0 * (li * li * li + lj * lj * lj);
    const double fjj = 2.0 * (std::pow(1.0 - lj, 3) - li * li * li);
    // A zero shear area or shear modulus means no shear deformation, which also avoids dividing by
    // zero.
    const double phi = IsZero(As) || IsZero(G) || model.m_bIgnoreShear
                           ? 0.0
                           : 6.0 * E * I * lf / (G * As * Lw * Lw * Lw);
    const double a = fii + phi, b = fjj + phi, c = fij - phi;
    const double det = a * b - c * c;
    const double rii = 3.0 * b / det, rjj = 3.0 * a / det, rij = 3.0 * c / det;
    const double ci = (rii + rij) / 3.0, cj = (rjj + rij) / 3.0, cs = (ci + cj) / 2.0;
    const double EI = E * I;
    // Order: axial, transverse, transverse with rotation i and with rotation j, rotation i,
    // rotation j, and the coupling of the two rotations. The axial term uses the flexible length
    // in both modes.
    double k[7] = {
        E * A / lf,
        12.0 * EI * cs / (Lw * Lw * Lw),
        6.0 * EI * ci / (Lw * Lw),
        6.0 * EI * cj / (Lw * Lw),
        2.0 * EI * rii / Lw,
        2.0 * EI * rjj / Lw,
        2.0 * EI * rij / Lw,
    };
    // The release formulas read this copy, so the order in which k is updated does not matter, and
    // the load terms see the unreleased member.
    const double k0[7] = {k[0], k[1], k[2], k[3], k[4], k[5], k[6]};

    auto sumLoads = [&](double di, double dj, int release) {
        if (!caseName.empty()) {
            SumLoadTerms(model, caseName, k0, di, dj, release, position);
            return;
        }
        for (const CStressName* lc : model.m_listCases)
            SumLoadTerms(model, lc->m_strSymbol, k0, di, dj, release, position);
    };

    // Code 1 is a pin and 2 a spring; a pair that matches none of the branches is treated as
    // unreleased.
    const int ci_ = m_nEndCond[0], cj_ = m_nEndCond[1];
    const double si = m_dEndSpring[0], sj = m_dEndSpring[1];
    if (ci_ == 2 && cj_ == 0) {
        const double d = si + k0[4];
        if (IsZero(d)) return -1;
        sumLoads(d, 0.0, 0);
        // Each coefficient loses the product of its two couplings with the released rotation,
        // divided by d. With k4 = k5 = 4, k6 = 2 and a spring of 4, d is 8, and k4, k5 and k6
        // become 2, 3.5 and 1.
        k[1] -= k0[2] * k0[2] / d;
        k[2] -= k0[2] * k0[4] / d;
        k[3] -= k0[2] * k0[6] / d;
        k[4] -= k0[4] * k0[4] / d;
        k[5] -= k0[6] * k0[6] / d;
        k[6] -= k0[4] * k0[6] / d;
    } else if (ci_ == 0 && cj_ == 2) {
        const double d = sj + k0[5];
        if (IsZero(d)) return -1;
        sumLoads(0.0, d, 1);
        k[1] -= k0[3] * k0[3] / d;
        k[2] -= k0[3] * k0[6] / d;
        k[3] -= k0[3] * k0[5] / d;
        k[4] -= k0[6] * k0[6] / d;
        k[5] -= k0[5] * k0[5] / d;
        k[6] -= k0[5] * k0[6] / d;
    } else if ((ci_ == 2 && cj_ == 1) || (ci_ == 1 && cj_ == 2) || (ci_ == 2 && cj_ == 2)) {
        // A pin counts as a spring of nothing.
        const double di = (ci_ == 2 ? si : 0.0) + k0[4];
        const double dj = (cj_ == 2 ? sj : 0.0) + k0[5];
        const double D = di * dj - k0[6] * k0[6];
        if (IsZero(D)) return -1;
        sumLoads(di, dj, 2);
        // The pairs (g1, g2), (p, r) and (q, t) are the slips at ends i and j caused by unit
        // transverse movement, rotation i and rotation j. With end i pinned, p is 1 and r is 0, so
        // k[4] vanishes.
        const double g1 = (k0[2] * dj - k0[3] * k0[6]) / D, g2 = (k0[3] * di - k0[2] * k0[6]) / D;
        const double p = (k0[4] * dj - k0[6] * k0[6]) / D, q = (k0[6] * dj - k0[5] * k0[6]) / D;
        const double r = (k0[6] * di - k0[4] * k0[6]) / D, t = (k0[5] * di - k0[6] * k0[6]) / D;
        k[1] -= k0[2] * g1 + k0[3] * g2;
        k[2] -= k0[2] * p + k0[3] * r;
        k[3] -= k0[2] * q + k0[3] * t;
        k[4] -= k0[4] * p + k0[6] * r;
        k[5] -= k0[6] * q + k0[5] * t;
        k[6] -= k0[4] * q + k0[6] * t;
    } else if (ci_ == 1 && cj_ == 0) {
        if (IsZero(k0[4])) return -1;
        sumLoads(0.0, 0.0, 3);
        k[1] -= k0[2] * k0[2] / k0[4];
        k[3] -= k0[2] * k0[6] / k0[4];
        k[5] -= k0[6] * k0[6] / k0[4];
        // The pinned rotation carries nothing, so its coefficients are set to exact zeros.
        k[2] = k[4] = k[6] = 0.0;
    } else if (ci_ == 0 && cj_ == 1) {
        if (IsZero(k0[5])) return -1;
        sumLoads(0.0, 0.0, 4);
        k[1] -= k0[3] * k0[3] / k0[5];
        k[2] -= k0[3] * k0[6] / k0[5];
        k[4] -= k0[6] * k0[6] / k0[5];
        k[3] = k[5] = k[6] = 0.0;
    } else if (ci_ == 1 && cj_ == 1) {
        // With both ends pinned only the axial coefficient remains.
        sumLoads(0.0, 0.0, 5);
        k[1] = k[2] = k[3] = k[4] = k[5] = k[6] = 0.0;
    } else {
        sumLoads(0.0, 0.0, kReleaseNone);
    }

    // Moves the end rotations from the faces of the flexible part to the joints. In mode 0 the
    // coefficients already hold the zones. k[2] and k[3] change last because the lines above need
    // their old values: with k1 = 12, k2 = 6, k4 = 4, Si = 0.5 and Sj = 0, k4 becomes 4 + 3 + 6 =
    // 13 and then k2 becomes 12.
    if (arms && (Si > 0.0 || Sj > 0.0)) {
        k[6] += Si * k[1] * Sj + Si * k[3] + Sj * k[2];
        k[4] += Si * Si * k[1] + 2.0 * Si * k[2];
        k[5] += Sj * Sj * k[1] + 2.0 * Sj * k[3];
        k[2] += Si * k[1];
        k[3] += Sj * k[1];
    }
    // Non-finite properties (a damaged file) would spread through the whole solution unseen.
    const double checked[10] = {k[0], k[1], k[2], k[3], k[4], k[5], k[6], L, m_dCos, m_dSin};
    for (double v : checked) {
        if (!std::isfinite(v)) {
            AddMemberMessage(model, CP932("E 部材No%d 部材剛性が異常です"), m_nNo);
            return -1;
        }
    }
    // MakeGlobalMatrix reads m_dStiff, so the copy has to come first.
    std::copy(k, k + 7, m_dStiff);
    return MakeGlobalMatrix(K, 0);
}
