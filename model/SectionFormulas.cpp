// Section names, section properties from the dimensions and significant-digit rounding.
#include <cmath>

#include "model/Steel.h"
#include "platform/core/Cp932.h"
#include "platform/core/Format.h"

namespace {

// The stored catalogues were computed with this value of pi and these constants formed from it;
// keep them so that recalculated properties match.
constexpr double kPi = 3.141592654;
// This is the area between a square corner of side 1 and the quarter circle of radius 1 that
// rounds it; times r squared it gives one fillet.
constexpr double kOneMinusQuarterPi = 0.2146018365;  // 1 - pi/4
constexpr double kFourMinusPi = 0.858407346;         // 4 - pi
constexpr double kTenMinus3Pi = 0.575222038;         // 10 - 3pi
constexpr double kTwelveMinus3Pi = 2.575222038;      // 12 - 3pi
constexpr double kQuarterPi = 0.7853981635;
constexpr double kHalfPi = 1.570796327;

double Sqr(double x) { return x * x; }
double Cube(double x) { return x * x * x; }

// Zero rather than NaN for an area of zero or a negative ratio from nonsense dimensions.
double RadiusOfGyration(double i, double a) {
    if (IsZero(a)) return 0.0;
    double q = i / a;
    return q > 0.0 ? std::sqrt(q) : 0.0;
}
double Modulus(double i, double depth) { return IsZero(depth) ? 0.0 : 2.0 * i / depth; }

}  // namespace

// Rounds to n significant digits, with exact halves going to the even neighbour. For n = 3,
// 0.012345 is scaled to 123.45 with k = 4, becomes 123 and returns as 0.0123. Both 1235 and 1245
// give 1240.
double RoundSignificant(double x, int n) {
    if (IsZero(x)) return 0.0;
    // Infinity would scale forever and NaN never compares; neither can be rounded.
    if (!std::isfinite(x)) return x;
    double s = x > 0.0 ? 1.0 : -1.0;
    double a = std::fabs(x);
    int k = 0;
    // The value is scaled into the range from lo up to but not including hi, so its integer part
    // has exactly n digits.
    double hi = std::pow(10.0, n);
    double lo = hi / 10.0;
    if (a < lo) {
        do {
            a *= 10.0;
            ++k;
        } while (a < lo);
    } else if (a >= hi) {
        do {
            a /= 10.0;
            --k;
        } while (a >= hi);
    }
    double d = a - std::floor(a) - 0.5;
    // The tolerance catches halves that repeated scaling has moved slightly off .5.
    if (std::fabs(d) < 1e-9) {
        a = std::floor(a);
        // u is the last digit kept. For 3, 1.5 - 1 - 0.5 is 0, so it counts as odd; for 4, 2 - 2 -
        // 0.5 is not.
        double u = std::floor(a) - 10.0 * std::floor(a / 10.0);
        bool odd = std::fabs(u / 2.0 - std::floor(u / 2.0 + 0.1) - 0.5) < 1e-9;
        if (odd) a += 1.0;
    } else {
        a = d < 0.0 ? std::floor(a) : std::floor(a) + 1.0;
    }
    if (k != 0) a *= std::pow(10.0, -k);
    return s * a;
}

// Builds the name from the unscaled dimensions according to the shape code, for example
// H-300x150x6.5x9.
void CSteel::MakeName() {
    switch (m_byInfo[0]) {
    case kShapeH:
        m_strName = kel::Format("H-%.0fx%.0fx%.1fx%.0f", m_dH, m_dB, m_dTw, m_dTf);
        break;
    case kShapeBox:
        m_strName = CP932("□") + kel::Format("-%.0fx%.0fx%.1f", m_dH, m_dB, m_dTw);
        break;
    case kShapePipe:
        m_strName = CP932("○") + kel::Format("-%.1fx%.1f", m_dH, m_dTw);
        break;
    case kShapeRect:
        // Width comes before depth here, the reverse of the H and box names.
        m_strName = kel::Format("BD-%.0fx%.0f", m_dB, m_dH);
        break;
    case kShapeCircle:
        m_strName = kel::Format("D-%.0f", m_dH);
        break;
    default:
        m_strName = "???";
        break;
    }
}

// Computes an H section as two flanges, the clear web and, with a root radius, four fillets.
// Dimensions are divided by ten first, as from millimetres to centimetres. H-300x150x6.5x9 with
// radius 13 gives 27 + 18.33 + 1.45 = 46.78 for the area.
void CSteel::CalcHSection(int round) {
    const double h = m_dH / 10.0, b = m_dB / 10.0, tw = m_dTw / 10.0, tf = m_dTf / 10.0;
    const double r = m_dR / 10.0;
    const bool fillet = !IsZero(r);
    const double web = h - 2.0 * tf;
    // Distance of a fillet's centroid from its corner.
    const double rc = r * kTenMinus3Pi / kTwelveMinus3Pi;
    // Distance of a fillet's centroid from the web's centre line, used for the weak axis.
    const double g = tw / 2.0 + rc;

    double an = 2.0 * b * tf + web * tw;
    double ix = b * Cube(tf) / 6.0 + b * tf * Sqr(h - tf) / 2.0 + tw * Cube(web) / 12.0;
    double iy = Cube(b) * tf / 6.0 + web * Cube(tw) / 12.0;
    double zpx = b * tf * (h - tf) + tw * Sqr(web) / 4.0;
    double zpy = Sqr(b) * tf / 2.0 + Sqr(tw) * web / 4.0;
    // Lateral buckling: the compression flange with a sixth of the depth.
    const double w = h / 6.0 - tf;
    double ab = b * tf + w * tw;
    double ib = (tf * Cube(b) + w * Cube(tw)) / 12.0;
    if (fillet) {
        const double e = h / 2.0 - tf - rc;
        an += 4.0 * Sqr(r) * kOneMinusQuarterPi;
        // Four fillet areas times the squared centroid distance; their own small inertia is left
        // out.
        ix += kFourMinusPi * Sqr(r) * Sqr(e);
        iy += kFourMinusPi * Sqr(r) * Sqr(g);
        // 0.4292 is twice 1 - pi/4, and 0.4467 r is twice the centroid distance rc.
        zpx += 0.4292 * Sqr(r) * (web - 0.4467 * r);
        zpy += 0.4292 * Sqr(r) * (tw + 0.4467 * r);
        // Only the two fillets at the compression flange count here.
        ab += 2.0 * Sqr(r) * kOneMinusQuarterPi;
        ib += kFourMinusPi * Sqr(r) * Sqr(g) / 2.0;
    }

    m_dAn = an;
    m_dAwx = web * tw;
    m_dAwy = 2.0 * b * tf;
    m_dIx = ix;
    m_dIy = iy;
    m_dix = RadiusOfGyration(ix, an);
    m_diy = RadiusOfGyration(iy, an);
    // ab is zero for a flange without thickness; the ratio test also covers that.
    const double ratio = IsZero(ab) ? 0.0 : ib / ab;
    m_dib = ratio > 0.0 ? std::sqrt(ratio) : 0.0;
    m_dZx = Modulus(ix, h);
    m_dZy = Modulus(iy, b);
    m_dZpx = zpx;
    m_dZpy = zpy;
    // Rounding comes last, so radii and moduli derive from unrounded values.
    if (round) {
        for (double* p : {&m_dAn, &m_dAwx, &m_dAwy}) *p = RoundSignificant(*p, 4);
        for (double* p : {&m_dIx, &m_dIy, &m_dix, &m_diy, &m_dib, &m_dZx, &m_dZy, &m_dZpx, &m_dZpy})
            *p = RoundSignificant(*p, 3);
    }
}

namespace {

// One axis of a box: d is the depth across that axis, w the width along it.
struct BoxAxis {
    double aw, i, zp;
};

// With r = 0 the section is an outer rectangle minus an inner one: d = w = 10 and t = 1 give aw
// 20, i 492 and zp 122. Otherwise it adds straight sides and four quarter rings, where r is the
// outer radius, c the inner one and h the straight length of a side.
BoxAxis BoxAbout(double d, double w, double t, double r) {
    const double o = d - 2.0 * t;
    if (IsZero(r)) {
        return {2.0 * t * d, (w * Cube(d) - (w - 2.0 * t) * Cube(o)) / 12.0,
                (d - t) * t * w + t * Sqr(d - 2.0 * t) / 2.0};
    }
    const double h = d - 2.0 * r, c = r - t;
    const double corner = kPi * t * (2.0 * r - t);  // the four quarter rings
    BoxAxis ax;
    // The webs take their straight parts plus half of the corner area.
    ax.aw = 2.0 * t * h + corner / 2.0;
    ax.i = t * Cube(h) / 6.0 + 4.0 * t * h * (3.0 * Sqr(r) - 3.0 * r * t + Sqr(t)) / 3.0 +
           kQuarterPi * t * (2.0 * r - t) * (Sqr(r) + Sqr(c) + Sqr(h)) +
           (w - 2.0 * r) * (Cube(d) - Cube(o)) / 12.0;
    ax.zp = t * (w - 2.0 * r) * (d - t) + t * Sqr(h) / 2.0 + kHalfPi * h * (Sqr(r) - Sqr(c)) +
            4.0 / 3.0 * (Cube(r) - Cube(c));
    return ax;
}

}  // namespace

void CSteel::CalcBoxSection(int round) {
    const double h = m_dH / 10.0, b = m_dB / 10.0, t = m_dTw / 10.0, r = m_dR / 10.0;
    const double an = IsZero(r) ? b * h - (b - 2.0 * t) * (h - 2.0 * t)
                                : 2.0 * t * (b + h - 4.0 * r) + kPi * t * (2.0 * r - t);
    const BoxAxis x = BoxAbout(h, b, t, r);
    // Swapping depth and width gives the other axis from the same formulas.
    const BoxAxis y = BoxAbout(b, h, t, r);
    m_dAn = an;
    m_dAwx = x.aw;
    m_dAwy = y.aw;
    m_dIx = x.i;
    m_dIy = y.i;
    m_dix = RadiusOfGyration(x.i, an);
    m_diy = RadiusOfGyration(y.i, an);
    // ib belongs to H sections; a box keeps what it had.
    m_dZx = Modulus(x.i, h);
    m_dZy = Modulus(y.i, b);
    m_dZpx = x.zp;
    m_dZpy = y.zp;
    if (round) {
        for (double* p : {&m_dAn, &m_dAwx, &m_dAwy}) *p = RoundSignificant(*p, 4);
        for (double* p : {&m_dIx, &m_dIy, &m_dix, &m_diy, &m_dZx, &m_dZy, &m_dZpx, &m_dZpy})
            *p = RoundSignificant(*p, 3);
    }
}

void CSteel::CalcPipeSection(int round) {
    const double d = m_dH / 10.0, t = m_dTw / 10.0;
    const double di = d - 2.0 * t;
    m_dAn = kPi * (Sqr(d) - Sqr(di)) / 4.0;
    m_dAwx = m_dAn / 2.0;
    m_dIx = kPi * (Sqr(Sqr(d)) - Sqr(Sqr(di))) / 64.0;
    m_dix = RadiusOfGyration(m_dIx, m_dAn);
    m_dZx = Modulus(m_dIx, d);
    // Mean diameter squared times the wall, which leaves out a term of t cubed over 3: d = 10 and
    // t = 1 give 81 rather than 81.33.
    m_dZpx = Sqr(d - t) * t;
    m_dAwy = m_dAwx;
    m_dIy = m_dIx;
    m_diy = m_dix;
    m_dZy = m_dZx;
    m_dZpy = m_dZpx;
    if (round) {
        for (double* p : {&m_dAn, &m_dAwx, &m_dAwy}) *p = RoundSignificant(*p, 4);
        for (double* p : {&m_dIx, &m_dIy, &m_dix, &m_diy, &m_dZx, &m_dZy, &m_dZpx, &m_dZpy})
            *p = RoundSignificant(*p, 3);
    }
}

// Sets only the area, shear areas and moments of inertia; the other properties keep their values.
// A width of 120 and depth of 240 give area 288, shear area 192 and Ix 13824.
void CSteel::CalcRectSection(int round) {
    const double d = m_dH / 10.0, b = m_dB / 10.0;
    m_dAn = b * d;
    // Peak shear stress in a rectangle is 1.5 times the mean.
    m_dAwx = m_dAn / 1.5;
    m_dIx = b * Cube(d) / 12.0;
    m_dIy = d * Cube(b) / 12.0;
    if (round)
        for (double* p : {&m_dAn, &m_dAwx, &m_dIx, &m_dIy}) *p = std::floor(*p + 0.5);
    // Copied after rounding so that both shear areas agree.
    m_dAwy = m_dAwx;
}

void CSteel::CalcCircleSection(int round) {
    const double d = m_dH / 10.0;
    m_dAn = kPi * Sqr(d) / 4.0;
    // For a solid circle the peak shear stress is 4/3 of the mean.
    m_dAwx = m_dAn / (4.0 / 3.0);
    m_dIx = kPi * Sqr(Sqr(d)) / 64.0;
    if (round)
        for (double* p : {&m_dAn, &m_dAwx, &m_dIx}) *p = std::floor(*p + 0.5);
    m_dAwy = m_dAwx;
    m_dIy = m_dIx;
}

// Area with the web shortened by f at both flanges. f is in the divided unit, not that of the
// stored dimensions, and fillets are not counted.
double CSteel::GetNetArea(double f) const {
    const double h = m_dH / 10.0, b = m_dB / 10.0, tw = m_dTw / 10.0, tf = m_dTf / 10.0;
    const double web = tw * (h - 2.0 * tf - 2.0 * f);
    // Cuts longer than the web leave the flanges alone instead of subtracting area.
    return 2.0 * b * tf + (web > 0.0 ? web : 0.0);
}

double CSteel::GetNetZx(double f) const {
    const double h = m_dH / 10.0, b = m_dB / 10.0, tw = m_dTw / 10.0, tf = m_dTf / 10.0;
    double ix = b * Cube(tf) / 6.0 + b * tf * Sqr(h - tf) / 2.0;
    const double w = h - 2.0 * tf - 2.0 * f;
    if (w > 0.0) ix += tw * Cube(w) / 12.0;
    // The full depth still applies, because the flanges remain the extreme fibres.
    return Modulus(ix, h);
}

double CSteel::GetNetZy(double f) const {
    const double h = m_dH / 10.0, b = m_dB / 10.0, tw = m_dTw / 10.0, tf = m_dTf / 10.0;
    double iy = Cube(b) * tf / 6.0;
    const double w = h - 2.0 * tf - 2.0 * f;
    // The web adds little about this axis, so the cuts barely change the result.
    if (w > 0.0) iy += Cube(tw) * w / 12.0;
    return Modulus(iy, b);
}
