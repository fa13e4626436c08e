// A member load reduced to the end and midspan terms of a single span.
#include <algorithm>
#include <cmath>
#include <utility>

#include "model/KelElement.h"
#include "model/Steel.h"

namespace {

// The values m_nDirection is compared with: LY across the member, LX along it, GY and GX split by
// the member's cosine and sine.
enum { kLY = 0, kLX = 1, kGY = 2, kGX = 3 };

// More slab panels than this along one member can only be a mistaken entry; it would also make
// the loop below run for ever.
constexpr double kMaxSlabPanels = 10000.0;

// How a force of the load's direction splits: transverse and axial share of a unit force, and
// the factor f that turns a length along the loaded projection into the true length (x / f).
struct Split {
    double t;
    double ax;
    double f;
};

// With s = 0.6 and c = 0.8, kGY gives t = 0.8, ax = -0.6 and f = 0.8: a projection of 4 is a true
// length of 5. f must not be 0, which CalcEndForces ensures by refusing a member without
// projection.
Split SplitOf(int direction, double s, double c) {
    switch (direction) {
    case kLX:
        return {0.0, 1.0, 1.0};
    case kGY:
        return {c, -s, std::fabs(c)};
    case kGX:
        return {s, c, std::fabs(s)};
    default:
        return {1.0, 0.0, 1.0};
    }
}

// An unknown direction counts as kLY, so the branches below meet only the four known values.
int Dir(int direction) {
    return direction == kLX || direction == kGY || direction == kGX ? direction : kLY;
}

}  // namespace

// p acts per length of projection, hence the factor f in qt and qa. For kGY with p = 10, Lp = 4, s
// = 0.6, c = 0.8: l = 5, qt = 6.4, qa = -4.8, so each Q gets -16 and each N gets -12. C holds the
// fixed-end moment at i, the simple-span midspan moment and the fixed-end moment at j; m_dDefl is
// the midspan deflection times EI.
void CElementLoad::AddUniform(double p, double Lp, double C[3], double Q[2], double N[2]) {
    const Split d = SplitOf(Dir(m_nDirection), m_dCalcSin, m_dCalcCos);
    const double l = Lp / d.f;
    const double qt = p * d.f * d.t;
    const double qa = p * d.f * d.ax;
    N[0] += qa * l / 2.0;
    N[1] += qa * l / 2.0;
    if (Dir(m_nDirection) == kLX) return;
    C[0] += -qt * l * l / 12.0;
    C[1] += -qt * l * l / 8.0;
    C[2] += qt * l * l / 12.0;
    Q[0] += -qt * l / 2.0;
    Q[1] += -qt * l / 2.0;
    m_dDefl += 5.0 * qt * l * l * l * l / 384.0;
}

// a is the true distance from end i. With l = 4, a = 1, P = 8: C gets -4.5, -4 and 1.5, Q gets -6
// and -2.
void CElementLoad::AddPointLoad(double l, double a, double P, double C[3], double Q[2]) {
    if (IsZero(P)) return;
    const double b = l - a;
    C[0] += -P * a * b * b / (l * l);
    C[2] += P * a * a * b / (l * l);
    C[1] += a < l / 2.0 ? -P * a / 2.0 : -P * b / 2.0;
    Q[0] += -P * b / l;
    Q[1] += -P * a / l;
    // The midspan formula holds for the distance to the nearer end; a load beyond midspan is taken
    // as its mirror image.
    const double x = a <= l / 2.0 ? a : b;
    m_dDefl += P * x * (3.0 * l * l - 4.0 * x * x) / 48.0;
}

// The forces are totals, so only their positions are converted by f, unlike the intensities of
// distributed loads. A zero force is skipped, which lets a caller fill unused places with zeros.
void CElementLoad::AddThreePointLoads(double P1, double a1, double P2, double a2, double P3,
                                      double a3, double Lp, double C[3], double Q[2],
                                      double N[2]) {
    const int dir = Dir(m_nDirection);
    const Split d = SplitOf(dir, m_dCalcSin, m_dCalcCos);
    const double l = Lp / d.f;
    const double loads[3][2] = {{P1, a1}, {P2, a2}, {P3, a3}};
    for (const auto& pa : loads) {
        const double P = pa[0];
        if (IsZero(P)) continue;
        const double a = pa[1] / d.f;
        // An axial point load counts only in the N terms.
        if (dir != kLX) AddPointLoad(l, a, P * d.t, C, Q);
        if (dir != kLY) {
            N[0] += P * d.ax * (l - a) / l;
            N[1] += P * d.ax * a / l;
        }
    }
}

// q acts per true length; a and b are the unloaded lengths at ends i and j. Ri and Rj are
// simple-span reactions: l = 10, a = 2, b = 4, q = 3 loads 4 and gives 7.2 and 4.8, together 12.
void CElementLoad::AddPartialUniform(double q, double a, double b, double l, double C[3],
                                     double Q[2], double N[2]) {
    const int dir = Dir(m_nDirection);
    const double e = l - a - b;
    const double eps = e / l, al = a / l, be = b / l;
    const double Ri = q * e * (2.0 * b + e) / (2.0 * l);
    const double Rj = q * e * (2.0 * a + e) / (2.0 * l);
    if (dir == kLX) {
        N[0] += Ri;
        N[1] += Rj;
        return;
    }
    const double half = l / 2.0, l3 = l * l * l;
    double mid, defl;
    // The midspan moment is taken from the side free of load where there is one. If the load
    // straddles midspan, its part left of it is deducted: in the example above 7.2 * 5 - 3 * 3 * 3
    // / 2 = 22.5.
    if (a >= half) {
        mid = Ri * half;
        defl = (l3 * Ri / 12.0) * ((2.0 - eps * eps - 2.0 * eps * be - 2.0 * be * be) / 2.0 - 0.25);
    } else if (half < a + e) {
        mid = Ri * half - q * (half - a) * (half - a) / 2.0;
        defl = (l3 * Ri / 12.0) * ((2.0 - eps * eps - 2.0 * eps * be - 2.0 * be * be) / 2.0 - 0.25) +
               q * l3 * l * std::pow(0.5 - al, 4) / 24.0;
    } else {
        mid = Rj * half;
        defl = (l3 * Rj / 12.0) * ((2.0 - eps * eps - 2.0 * eps * al - 2.0 * al * al) / 2.0 - 0.25);
    }
    C[1] += -mid;
    Q[0] += -Ri;
    Q[1] += -Rj;
    m_dDefl += defl;
    // Fixed-end moments. With a = b = 0 the bracket is 2/3, which gives q * l * l / 12 as in
    // AddUniform.
    const double k = q * l * l * eps / 8.0;
    const double Fi = k * ((2.0 * be + eps) * (2.0 * be + eps) * (2.0 * al + eps) +
                           (eps * eps / 3.0) * (2.0 - 6.0 * be - 3.0 * eps));
    const double Fj = k * ((2.0 * al + eps) * (2.0 * al + eps) * (2.0 * be + eps) +
                           (eps * eps / 3.0) * (2.0 - 6.0 * al - 3.0 * eps));
    C[0] += -Fi;
    C[2] += Fj;
    // q is already the transverse share, so the axial share follows from the ratio ax / t of
    // SplitOf. CalcEndForces has refused a zero divisor for the direction concerned.
    if (dir == kGX) {
        N[0] += Ri * m_dCalcCos / m_dCalcSin;
        N[1] += Rj * m_dCalcCos / m_dCalcSin;
    } else if (dir == kGY) {
        N[0] += -Ri * m_dCalcSin / m_dCalcCos;
        N[1] += -Rj * m_dCalcSin / m_dCalcCos;
    }
}

// The intensity rises from 0 at distance a to q at distance b from the far end. For l = 6, a = b =
// 0, q = 3 the reactions are 3 and 6 and the midspan moment is 6.75.
void CElementLoad::AddPartialTriangle(double q, double a, double b, double l, double C[3],
                                      double Q[2], double N[2], int mirrored) {
    const int dir = Dir(m_nDirection);
    // A falling triangle is the rising one seen from the other end.
    if (mirrored) std::swap(a, b);
    // After the swap the formulas work from the low end of the triangle; i and j lead Q and N back
    // to the real ends. Midspan is the same point from both ends, so mid and defl need no such
    // step.
    const int i = mirrored ? 1 : 0, j = 1 - i;
    const double e = l - a - b;
    const double eps = e / l, al = a / l, be = b / l;
    const double g = 3.0 * be + eps;
    const double K = 10.0 * g * g * g + 45.0 * eps * eps * be + 17.0 * eps * eps * eps;
    const double Ri = (q * e / 6.0) * (3.0 * be + eps);
    const double Rj = (q * e / 6.0) * (3.0 * al + 2.0 * eps);
    if (dir == kLX) {
        N[i] += Ri;
        N[j] += Rj;
        return;
    }
    const double half = l / 2.0, l3 = l * l * l;
    double mid, defl;
    if (a >= half) {
        mid = Ri * half;
        defl = (l3 * Ri / 6.0) * (0.5 - 0.125) - (l3 * q * e / 3240.0) * K / 2.0;
    } else if (half < a + e) {
        // This branch requires a < half < a + e, so e is above zero where it divides.
        mid = Ri * half - q * std::pow(half - a, 3) / (6.0 * e);
        defl = (l3 * Ri / 6.0) * (0.5 - 0.125) - (l3 * q * e / 3240.0) * K / 2.0 +
               (l3 * l * l * q / (120.0 * e)) * std::pow(0.5 - al, 5);
    } else {
        mid = Rj * half;
        defl = -(l3 * Rj / 6.0) / 8.0 + (l3 * q * e / 3240.0) * K / 2.0 -
               (l3 * q * e / 72.0) * (2.0 * g * g + eps * eps - 4.0 * g) / 2.0;
    }
    C[1] += -mid;
    m_dDefl += defl;
    // Over the full span Fi is q * l * l / 30 and Fj is q * l * l / 20.
    const double k = q * l * l * eps / 6.0;
    const double Fi = k * (g * g / 3.0 + eps * eps / 6.0 - g * g * g / 9.0 -
                           17.0 * eps * eps * eps / 90.0 - eps * eps * be / 2.0);
    const double Fj = k * (g * g * g / 9.0 + 17.0 * eps * eps * eps / 90.0 + eps * eps * be / 2.0 -
                           2.0 * g * g / 3.0 - eps * eps / 3.0 + g);
    // C keeps its signs by real end, negative at i and positive at j, so a mirrored load exchanges
    // the values but not the signs.
    if (mirrored) {
        C[2] += Fi;
        C[0] += -Fj;
    } else {
        C[0] += -Fi;
        C[2] += Fj;
    }
    Q[i] += -Ri;
    Q[j] += -Rj;
    if (dir == kGX) {
        N[i] += Ri * m_dCalcCos / m_dCalcSin;
        N[j] += Rj * m_dCalcCos / m_dCalcSin;
    } else if (dir == kGY) {
        N[i] += -Ri * m_dCalcSin / m_dCalcCos;
        N[j] += -Rj * m_dCalcSin / m_dCalcCos;
    }
}

void CElementLoad::AddPartialTrapezoid(double qA, double qB, double a, double b, double Lp,
                                       double C[3], double Q[2], double N[2]) {
    const int dir = Dir(m_nDirection);
    const Split d = SplitOf(dir, m_dCalcSin, m_dCalcCos);
    const double conv = d.f * (dir == kLX ? d.ax : d.t);
    const double qa = qA * conv, qb = qB * conv;
    const double l = Lp / d.f, at = a / d.f, bt = b / d.f;
    // A uniform part of the smaller magnitude plus a triangle for the rest: 2 to 5 becomes 2 and a
    // rising 3, 5 to 2 becomes 2 and a falling 3. With opposite signs, -1 to 3 becomes -1 and a
    // rising 4.
    const double qu = std::fabs(qb) <= std::fabs(qa) ? qb : qa;
    if (!IsZero(qu)) AddPartialUniform(qu, at, bt, l, C, Q, N);
    if (std::fabs(qb) > std::fabs(qa))
        AddPartialTriangle(qb - qa, at, bt, l, C, Q, N, 0);
    else
        AddPartialTriangle(qa - qb, at, bt, l, C, Q, N, 1);
}

// L is the true length, s and c the sine and cosine of the member. The terms build up in local
// arrays and reach the fields only at the end: after -1 m_dDefl is 0 and the end terms still hold
// their former values, so the result must be tested.
int CElementLoad::CalcEndForces(double L, double s, double c) {
    m_dDefl = 0.0;
    // Non-finite input would make every term meaningless (and the slab loop endless).
    if (!std::isfinite(L) || !std::isfinite(s) || !std::isfinite(c)) return -1;
    for (double p : m_dP)
        if (!std::isfinite(p)) return -1;
    if (IsZero(L)) return -1;
    const int dir = Dir(m_nDirection);
    // The length positions are measured along. For kGX with L = 5 and s = 0.6 it is 3; a zero
    // projection would make f zero.
    double Lp = L;
    if (dir == kGX) {
        if (IsZero(s)) return -1;
        Lp = std::fabs(s) * L;
    } else if (dir == kGY) {
        if (IsZero(c)) return -1;
        Lp = std::fabs(c) * L;
    }
    // To be set before the switch, since the Add methods read the angle from these fields.
    m_dCalcSin = s;
    m_dCalcCos = c;

    double C[3] = {0.0, 0.0, 0.0}, Q[2] = {0.0, 0.0}, N[2] = {0.0, 0.0};
    const double* P = m_dP;
    double pos[6];
    // Scaled to the unit of L. Which entries are positions and which are intensities depends on
    // the shape, so only some of these are used.
    for (int k = 0; k < 6; ++k) pos[k] = P[k] / 1000.0;
    auto outside = [Lp](double x) { return x > Lp || x < 0.0; };

    switch (m_nShape) {
    case 0:
        AddUniform(P[0], Lp, C, Q, N);
        break;
    case 1:
        if (outside(pos[1]) || outside(pos[3]) || outside(pos[5])) return -1;
        AddThreePointLoads(P[0], pos[1], P[2], pos[3], P[4], pos[5], Lp, C, Q, N);
        break;
    case 2:
        if (outside(pos[1])) return -1;
        // A trapezoid takes the free lengths at both ends, not start and end. With Lp = 6 and the
        // peak at 2, this piece has 0 and 4, the next 2 and 0. A peak right at an end leaves a
        // piece of zero length, which adds nothing.
        AddPartialTrapezoid(0.0, P[0], 0.0, Lp - pos[1], Lp, C, Q, N);
        AddPartialTrapezoid(P[0], 0.0, pos[1], 0.0, Lp, C, Q, N);
        break;
    case 3:
        if (outside(pos[2]) || outside(pos[3])) return -1;
        // Here pos[2] is measured from end i and pos[3] from end j: with Lp = 6, 2 and 1, the
        // pieces cover 0 to 2, 2 to 5 and 5 to 6.
        AddPartialTrapezoid(0.0, P[0], 0.0, Lp - pos[2], Lp, C, Q, N);
        AddPartialTrapezoid(P[0], P[1], pos[2], pos[3], Lp, C, Q, N);
        AddPartialTrapezoid(P[1], 0.0, Lp - pos[3], 0.0, Lp, C, Q, N);
        break;
    case 4:
        if (outside(pos[2]) || outside(pos[3])) return -1;
        AddPartialTrapezoid(P[0], P[1], pos[2], pos[3], Lp, C, Q, N);
        break;
    case 5:
        if (outside(pos[3]) || outside(pos[4]) || outside(pos[5])) return -1;
        // Unlike in shapes 3 and 4, the three positions all count from end i, hence Lp - pos for
        // the free length at j.
        AddPartialTrapezoid(P[0], P[1], pos[3], Lp - pos[4], Lp, C, Q, N);
        AddPartialTrapezoid(P[1], P[2], pos[4], Lp - pos[5], Lp, C, Q, N);
        break;
    case 6: {
        if (IsZero(P[0])) return -1;
        // Rounds to the nearest count, 2.5 to 3. A value such as 0.4 gives no panel and leaves the
        // terms at zero with a result of 0, while an entry of zero is refused above.
        const double panels = std::trunc(P[0] + 0.5);
        // Compared as a double, before the cast: converting a value beyond the range of int is
        // undefined.
        if (panels > kMaxSlabPanels) return -1;
        if (panels < 1.0) break;
        const int n = static_cast<int>(panels);
        // Each panel is a triangle of two halves delta long, rising by P[1] per unit length. Lp =
        // 6 with two panels and P[1] = 4 gives delta 1.5 and peak 6.
        const double delta = Lp / (2.0 * n), peak = P[1] * delta;
        double a = 0.0, b = Lp - delta;
        for (int k = 0; k < 2 * n; ++k) {
            if (k % 2 == 0)
                AddPartialTrapezoid(0.0, peak, a, b, Lp, C, Q, N);
            else
                AddPartialTrapezoid(peak, 0.0, a, b, Lp, C, Q, N);
            a += delta;
            b -= delta;
        }
        const double d2 = Lp / n, t = P[2] / 1000.0;
        // Point load at the n - 1 inner panel boundaries; a single panel has none. For d2 = 3, t =
        // 4, P[1] = 4 it is 4 * 6.5 * 1.5 = 39 plus P[3]. A negative bracket counts as zero, so
        // P[3] alone remains.
        const double F = P[1] * std::max(0.0, (2.0 * t - d2 / 2.0) * d2 / 2.0) + P[3];
        for (int k = 1; k < n; ++k) AddThreePointLoads(F, k * d2, 0.0, 0.0, 0.0, 0.0, Lp, C, Q, N);
        break;
    }
    default:
        // Terms given directly, as a positive uniform load would have them.
        C[0] = -P[0];
        C[2] = P[1];
        C[1] = -P[2];
        Q[0] = -P[3];
        Q[1] = -P[4];
        // The deflection of the uniform load with this midspan moment: q = 4 over 6 has the moment
        // 18, and both 5 * 18 * 36 / 48 and the formula in AddUniform give 67.5.
        m_dDefl = 5.0 * P[2] * Lp * Lp / 48.0;
        break;
    }

    // Finite input can still overflow in the powers of l, so the results are tested before a field
    // takes them.
    const double out[8] = {C[0], C[1], C[2], Q[0], Q[1], N[0], N[1], m_dDefl};
    for (double v : out) {
        if (!std::isfinite(v)) {
            m_dDefl = 0.0;
            return -1;
        }
    }
    m_dCi = C[0];
    m_dM0 = C[1];
    m_dCj = C[2];
    m_dQi = Q[0];
    m_dQj = Q[1];
    m_dNi = N[0];
    m_dNj = N[1];
    return 0;
}
