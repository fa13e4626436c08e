// Member-load terms against beam theory integrated numerically.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/KelElement.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A load as the user sees it along the loaded projection: linear pieces of intensity and point
// forces, positions in m from the start joint.
struct Piece {
    double x0, x1, w0, w1;
};
struct Point {
    double x, P;
};
struct Loading {
    std::vector<Piece> pieces;
    std::vector<Point> points;
};

struct Terms {
    double Ci, Cj, M0, Qi, Qj, Ni, Nj, D;
};

// Global direction of a unit force of each load direction, and how many true metres a metre of
// the projection holds, for a member along (c, s).
void ForceOf(int dir, double c, double s, double u[2], double* perProjection) {
    *perProjection = 1.0;
    switch (dir) {
    case 1:  // along the member
        u[0] = c, u[1] = s;
        break;
    case 2:  // downward, per metre of horizontal projection
        u[0] = 0.0, u[1] = -1.0;
        *perProjection = std::fabs(c);
        break;
    case 3:  // to the right, per metre of vertical projection
        u[0] = 1.0, u[1] = 0.0;
        *perProjection = std::fabs(s);
        break;
    default:  // toward the clockwise side of the member
        u[0] = s, u[1] = -c;
        break;
    }
}

// Five-point Gauss-Legendre on [x0, x1].
template <class F>
double Gauss(double x0, double x1, F f) {
    static const double xs[5] = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                 0.9061798459386640};
    static const double ws[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                 0.2369268850561891, 0.2369268850561891};
    double m = (x0 + x1) / 2.0, h = (x1 - x0) / 2.0, sum = 0.0;
    for (int k = 0; k < 5; ++k) sum += ws[k] * f(m + h * xs[k]);
    return sum * h;
}

// Terms of a single span of true length l from beam theory: clamped-end moments, simple-beam
// reactions, midspan moment and EI x midspan deflection (Maxwell's influence line).
Terms Reference(const Loading& ld, int dir, double L, double c, double s) {
    double u[2], rho;
    ForceOf(dir, c, s, u, &rho);
    const double tr = u[0] * s - u[1] * c;  // share toward the clockwise side
    const double ax = u[0] * c + u[1] * s;  // share along i -> j
    const double l = L;
    auto infl = [l](double x) {
        double y = x <= l / 2 ? x : l - x;
        return y * (3 * l * l - 4 * y * y) / 48.0;
    };
    double fi = 0, fj = 0, ri = 0, rj = 0, left = 0, defl = 0, ni = 0, nj = 0;
    auto addPoint = [&](double x, double qt, double qa) {
        fi += qt * x * (l - x) * (l - x) / (l * l);
        fj += qt * x * x * (l - x) / (l * l);
        ri += qt * (l - x) / l;
        rj += qt * x / l;
        if (x < l / 2) left += qt * (l / 2 - x);
        defl += qt * infl(x);
        ni += qa * (l - x) / l;
        nj += qa * x / l;
    };
    for (const Piece& p : ld.pieces) {
        // True positions; split at midspan where the moment and influence kinks.
        double a = p.x0 / rho, b = p.x1 / rho;
        std::vector<double> cuts = {a, b};
        if (a < l / 2 && l / 2 < b) cuts.insert(cuts.begin() + 1, l / 2);
        for (size_t k = 0; k + 1 < cuts.size(); ++k) {
            double x0 = cuts[k], x1 = cuts[k + 1];
            auto w = [&](double x) { return p.w0 + (p.w1 - p.w0) * (x - a) / (b - a); };
            // Intensity per true metre: per projected metre times projected metres per true metre.
            auto qt = [&](double x) { return w(x) * rho * tr; };
            auto qa = [&](double x) { return w(x) * rho * ax; };
            fi += Gauss(x0, x1, [&](double x) { return qt(x) * x * (l - x) * (l - x) / (l * l); });
            fj += Gauss(x0, x1, [&](double x) { return qt(x) * x * x * (l - x) / (l * l); });
            ri += Gauss(x0, x1, [&](double x) { return qt(x) * (l - x) / l; });
            rj += Gauss(x0, x1, [&](double x) { return qt(x) * x / l; });
            if (x1 <= l / 2) left += Gauss(x0, x1, [&](double x) { return qt(x) * (l / 2 - x); });
            defl += Gauss(x0, x1, [&](double x) { return qt(x) * infl(x); });
            ni += Gauss(x0, x1, [&](double x) { return qa(x) * (l - x) / l; });
            nj += Gauss(x0, x1, [&](double x) { return qa(x) * x / l; });
        }
    }
    for (const Point& pt : ld.points) addPoint(pt.x / rho, pt.P * tr, pt.P * ax);
    const double mid = ri * l / 2 - left;
    return {-fi, fj, -mid, -ri, -rj, ni, nj, defl};
}

// The loading a shape stands for, read from its definition (positions along the projection).
Loading LoadingOf(int shape, const double P[6], double Lp) {
    Loading ld;
    auto m = [](double mm) { return mm / 1000.0; };
    switch (shape) {
    case 0:
        ld.pieces = {{0, Lp, P[0], P[0]}};
        break;
    case 1:
        ld.points = {{m(P[1]), P[0]}, {m(P[3]), P[2]}, {m(P[5]), P[4]}};
        break;
    case 2:
        ld.pieces = {{0, m(P[1]), 0, P[0]}, {m(P[1]), Lp, P[0], 0}};
        break;
    case 3:
        ld.pieces = {{0, m(P[2]), 0, P[0]},
                     {m(P[2]), Lp - m(P[3]), P[0], P[1]},
                     {Lp - m(P[3]), Lp, P[1], 0}};
        break;
    case 4:
        ld.pieces = {{m(P[2]), Lp - m(P[3]), P[0], P[1]}};
        break;
    case 5:
        ld.pieces = {{m(P[3]), m(P[4]), P[0], P[1]}, {m(P[4]), m(P[5]), P[1], P[2]}};
        break;
    case 6: {
        int n = static_cast<int>(P[0] + 0.5);
        double tooth = Lp / n, peak = P[1] * tooth / 2;
        for (int k = 0; k < n; ++k) {
            ld.pieces.push_back({k * tooth, (k + 0.5) * tooth, 0, peak});
            ld.pieces.push_back({(k + 0.5) * tooth, (k + 1) * tooth, peak, 0});
        }
        double t = P[2] / 1000.0;
        double F = P[1] * std::max(0.0, (2 * t - tooth / 2) * tooth / 2) + P[3];
        for (int k = 1; k < n; ++k) ld.points.push_back({k * tooth, F});
        break;
    }
    }
    return ld;
}

Terms Computed(const CElementLoad& l) {
    return {l.m_dCi, l.m_dCj, l.m_dM0, l.m_dQi, l.m_dQj, l.m_dNi, l.m_dNj, l.m_dDefl};
}

void ExpectTerms(const Terms& got, const Terms& want, const std::string& what) {
    const double g[8] = {got.Ci, got.Cj, got.M0, got.Qi, got.Qj, got.Ni, got.Nj, got.D};
    const double w[8] = {want.Ci, want.Cj, want.M0, want.Qi, want.Qj, want.Ni, want.Nj, want.D};
    static const char* names[8] = {"Ci", "Cj", "M0", "Qi", "Qj", "Ni", "Nj", "D"};
    double scale = 1.0;
    for (double v : w) scale = std::max(scale, std::fabs(v));
    for (int k = 0; k < 8; ++k)
        EXPECT_NEAR(g[k], w[k], 1e-10 * scale) << what << " " << names[k];
}

CElementLoad MakeLoad(int shape, int dir, std::initializer_list<double> p) {
    CElementLoad l;
    l.m_nShape = shape;
    l.m_nDirection = dir;
    int k = 0;
    for (double v : p) l.m_dP[k++] = v;
    return l;
}

// Parameters of each shape, positions as fractions of the loaded projection.
struct ShapeCase {
    int shape;
    double values[6];
    bool position[6];  // entries that are positions
};

const ShapeCase kShapes[] = {
    {0, {12.5, 0, 0, 0, 0, 0}, {}},
    {1, {30, 0.2, -12, 0.65, 8, 1.0}, {false, true, false, true, false, true}},
    {2, {20, 0.35, 0, 0, 0, 0}, {false, true}},
    {3, {10, 25, 0.3, 0.2, 0, 0}, {false, false, true, true}},
    {3, {10, 25, 0.7, 0.1, 0, 0}, {false, false, true, true}},  // pieces past midspan
    {4, {-15, 15, 0.1, 0.35, 0, 0}, {false, false, true, true}},  // equal magnitudes
    {4, {5, -40, 0.55, 0.05, 0, 0}, {false, false, true, true}},  // right of midspan
    {4, {18, 6, 0.0, 0.62, 0, 0}, {false, false, true, true}},    // left of midspan
    {5, {10, 30, 5, 0.1, 0.45, 0.9}, {false, false, false, true, true, true}},
    {6, {3, 4.5, 2500, 7, 0, 0}, {}},
    {6, {2, 6, 200, 0, 0, 0}, {}},  // slab too narrow for the boundary loads
};

TEST(MemberLoad, EveryShapeDirectionAndAngleMatchesBeamTheory) {
    const double L = 6.0;
    for (const ShapeCase& sc : kShapes) {
        for (int dir = 0; dir < 4; ++dir) {
            for (double deg : {0.0, 30.0, 90.0, 135.0, 210.0, 300.0}) {
                const double c = std::cos(deg * kPi / 180), s = std::sin(deg * kPi / 180);
                std::string what = "shape " + std::to_string(sc.shape) + " dir " +
                                   std::to_string(dir) + " at " + std::to_string(deg);
                const bool undefined = (dir == 2 && std::fabs(c) < 1e-10) ||
                                       (dir == 3 && std::fabs(s) < 1e-10);
                const double Lp = dir == 2 ? L * std::fabs(c) : dir == 3 ? L * std::fabs(s) : L;
                CElementLoad load = MakeLoad(sc.shape, dir, {});
                for (int k = 0; k < 6; ++k)
                    load.m_dP[k] = sc.position[k] ? sc.values[k] * Lp * 1000.0 : sc.values[k];
                int rc = load.CalcEndForces(L, s, c);
                if (undefined) {
                    EXPECT_EQ(rc, -1) << what;
                    continue;
                }
                ASSERT_EQ(rc, 0) << what;
                ExpectTerms(Computed(load), Reference(LoadingOf(sc.shape, load.m_dP, Lp), dir, L, c, s),
                            what);
            }
        }
    }
}

TEST(MemberLoad, ClosedForms) {
    // Uniform LY on 6 m: the textbook values.
    CElementLoad u = MakeLoad(0, 0, {2.0});
    ASSERT_EQ(u.CalcEndForces(6.0, 0.0, 1.0), 0);
    ExpectTerms(Computed(u), {-6, 6, -9, -6, -6, 0, 0, 5 * 2.0 * 1296 / 384}, "uniform");

    // Uniform GY on a member rising at 45 degrees.
    const double r = std::sqrt(0.5);
    CElementLoad g = MakeLoad(0, 2, {4.0});
    ASSERT_EQ(g.CalcEndForces(6.0, r, r), 0);
    EXPECT_NEAR(g.m_dNi, -4.0 * 6 / 4, 1e-12);
    EXPECT_NEAR(g.m_dNj, -4.0 * 6 / 4, 1e-12);
    EXPECT_NEAR(g.m_dCi, -(4.0 / 2) * 36 / 12, 1e-12);

    // Direct input: C, C, M0, Q, Q as a positive uniform load would have them.
    CElementLoad d = MakeLoad(255, 0, {10, 10, 15, 5, 5});
    ASSERT_EQ(d.CalcEndForces(6.0, 0.0, 1.0), 0);
    ExpectTerms(Computed(d), {-10, 10, -15, -5, -5, 0, 0, 75.0 * 36 / 48}, "direct");

    // Axial point loads give only the lever-rule N shares.
    CElementLoad ax = MakeLoad(1, 1, {30, 1500, 0, 0, 10, 6000});
    ASSERT_EQ(ax.CalcEndForces(6.0, 0.6, 0.8), 0);
    ExpectTerms(Computed(ax), {0, 0, 0, 0, 0, 30 * 0.75, 30 * 0.25 + 10, 0}, "axial points");
}

TEST(MemberLoad, RefusedShapesKeepTheTermsAndClearTheDeflection) {
    struct Case {
        const char* what;
        int shape, dir;
        double p[6];
        double c, s;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"GY on a vertical member", 0, 2, {5}, 0.0, 1.0},
        {"GX on a horizontal member", 0, 3, {5}, 1.0, 0.0},
        {"point beyond the end", 1, 0, {5, 6000.001}, 1.0, 0.0},
        {"negative position", 1, 0, {5, 100, 5, -1}, 1.0, 0.0},
        {"triangle peak beyond", 2, 0, {5, 7000}, 1.0, 0.0},
        {"quadrilateral", 3, 0, {5, 5, 100, -5}, 1.0, 0.0},
        {"pentagon", 5, 0, {1, 1, 1, 0, 100, 6001}, 1.0, 0.0},
        {"slab without panels", 6, 0, {0, 5}, 1.0, 0.0},
        {"slab with endless panels", 6, 0, {inf, 5}, 1.0, 0.0},
        {"slab with absurd panels", 6, 0, {1e15, 5}, 1.0, 0.0},
        {"slab with NaN panels", 6, 0, {nan, 5}, 1.0, 0.0},
        {"NaN intensity", 0, 0, {nan}, 1.0, 0.0},
        {"unused value infinite", 0, 0, {1, 0, 0, 0, 0, -inf}, 1.0, 0.0},
        {"overflowing terms", 0, 0, {1e306}, 1.0, 0.0},
    };
    for (const Case& cs : cases) {
        CElementLoad l = MakeLoad(0, 0, {3.0});
        ASSERT_EQ(l.CalcEndForces(6.0, 0.0, 1.0), 0);
        const Terms before = Computed(l);
        l.m_nShape = cs.shape;
        l.m_nDirection = cs.dir;
        for (int k = 0; k < 6; ++k) l.m_dP[k] = cs.p[k];
        EXPECT_EQ(l.CalcEndForces(6.0, cs.s, cs.c), -1) << cs.what;
        Terms after = Computed(l);
        EXPECT_EQ(after.D, 0.0) << cs.what;
        after.D = before.D;
        ExpectTerms(after, before, cs.what);
    }
    CElementLoad zeroLength = MakeLoad(0, 0, {3.0});
    EXPECT_EQ(zeroLength.CalcEndForces(0.0, 0.0, 1.0), -1);
}

TEST(MemberLoad, BoundariesAndEmptyLoads) {
    // Positions exactly at the ends are accepted.
    CElementLoad ends = MakeLoad(1, 0, {10, 0, 10, 6000, 0, 0});
    ASSERT_EQ(ends.CalcEndForces(6.0, 0.0, 1.0), 0);
    ExpectTerms(Computed(ends), {0, 0, 0, -10, -10, 0, 0, 0}, "points at the ends");

    // Zero point loads contribute nothing, axial terms included.
    CElementLoad zero = MakeLoad(1, 2, {0, 1000, 0, 2000, 0, 3000});
    ASSERT_EQ(zero.CalcEndForces(6.0, 0.6, 0.8), 0);
    ExpectTerms(Computed(zero), {0, 0, 0, 0, 0, 0, 0, 0}, "zero points");

    // Fewer than one slab panel after rounding adds nothing.
    for (double panels : {0.3, -4.0}) {
        CElementLoad slab = MakeLoad(6, 0, {panels, 5, 1000, 2});
        ASSERT_EQ(slab.CalcEndForces(6.0, 0.0, 1.0), 0);
        ExpectTerms(Computed(slab), {0, 0, 0, 0, 0, 0, 0, 0}, "no panel");
    }

    // Two panels: four teeth of L/4 and one boundary load at midspan.
    CElementLoad two = MakeLoad(6, 0, {2, 3, 0, 8});
    ASSERT_EQ(two.CalcEndForces(8.0, 0.0, 1.0), 0);
    const double w = 3 * 2.0;  // peak of a tooth of base 4 m
    Loading ld;
    ld.pieces = {{0, 2, 0, w}, {2, 4, w, 0}, {4, 6, 0, w}, {6, 8, w, 0}};
    ld.points = {{4, 8}};
    ExpectTerms(Computed(two), Reference(ld, 0, 8.0, 1.0, 0.0), "two panels");

    // Axial slab: the teeth and the boundary loads add up in the N terms only.
    CElementLoad axial = MakeLoad(6, 1, {2, 3, 0, 8});
    ASSERT_EQ(axial.CalcEndForces(8.0, 0.0, 1.0), 0);
    ExpectTerms(Computed(axial), {0, 0, 0, 0, 0, 12 + 4, 12 + 4, 0}, "axial slab");
}

}  // namespace
