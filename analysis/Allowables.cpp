/*
 * Works out allowable stresses of steel members and ranks their sections by width to thickness.
 * CalcAllowables takes the three positions of a member in turn and writes the rank, the net
 * section values and the tension, shear and compression allowables into it. Bending is left to
 * CalcFbLateral, as it needs the moments of a stress record: it picks the unbraced segment, gets
 * the gradient factor from CalcMomentFactor and passes both to CalcFb. Section dimensions come in
 * mm and member lengths are turned into cm, so the helpers convert between them.
 */
#include "analysis/Allowables.h"

#include <algorithm>
#include <cmath>

#include "model/Globals.h"
#include "model/KelControl.h"

namespace {

// A ratio within a limit, equality taken with the program's zero test.
bool Within(double ratio, double limit) { return ratio < limit || IsZero(ratio - limit); }

// Rank of a ratio against the three limits, each scaled by the material factor.
int RankOf(double num, double den, double F, double l1, double l2, double l3) {
    if (IsZero(den)) return 4;  // no thickness: no limit can hold
    const double ratio = num / den;
    const double k = GetMaterialFactor(F);
    if (Within(ratio, l1 * k)) return 1;
    if (Within(ratio, l2 * k)) return 2;
    if (Within(ratio, l3 * k)) return 3;
    return 4;
}

}  // namespace

void SwapDoubles(double& a, double& b) { std::swap(a, b); }

// Adds to the chord between the end values a bubble that is 1 at midspan, so the curve meets vMid
// there. With ends 0, middle 10 and L = 4, x = 1 gives 4 * 0.25 * 0.75 * 10 = 7.5.
double InterpolateParabola(double vStart, double vMid, double vEnd, double L, double x) {
    if (IsZero(L)) return vStart;
    const double t = x / L;
    return vStart * (L - x) / L + vEnd * t + 4.0 * t * (1.0 - t) * (vMid - (vStart + vEnd) / 2.0);
}

int GetHWebRank(int use, double H, double tw, double tf, double F) {
    // The web counts between the flanges: H 400, tw 8, tf 13 gives 374 / 8 = 46.75, which at a
    // material factor of 1 is rank 1 for a beam but rank 3 otherwise.
    return use == 1 ? RankOf(H - 2.0 * tf, tw, F, 60.0, 65.0, 71.0)
                    : RankOf(H - 2.0 * tf, tw, F, 43.0, 45.0, 48.0);
}

int GetHFlangeRank(int use, double B, double tf, double F) {
    return use == 1 ? RankOf(B / 2.0, tf, F, 9.0, 11.0, 15.5)
                    : RankOf(B / 2.0, tf, F, 9.5, 12.0, 15.5);
}

int GetBoxRank(double H, double B, double t, double F) {
    return RankOf(std::max(H, B), t, F, 33.0, 37.0, 48.0);
}

int GetPipeRank(double D, double t, double F) { return RankOf(D, t, F, 50.0, 70.0, 100.0); }

double CalcLambdaLimit(double F) {
    // The second test also stops negative and NaN strengths before the square root.
    if (IsZero(F) || !(F > 0.0)) return 0.0;
    if (g_nUnitSystem == 1) return 1500.0 / std::sqrt(F * 10.0 / 1.5);
    return std::sqrt(9.869604403666765 * 2100.0 / (0.6 * F));
}

double CalcFc(double lambda, double F) {
    const double limit = CalcLambdaLimit(F);
    if (IsZero(lambda) || IsZero(limit)) return 0.0;
    const double mu = lambda / limit;
    const double mu2 = mu * mu;
    // The branches nearly meet at mu = 1: 0.6F / 2.1667 = 0.2769F here, 0.277F below.
    if (lambda <= limit) return F * (1.0 - 0.4 * mu2) / (1.5 + 2.0 / 3.0 * mu2);
    return 0.277 * F / mu2;
}

double CalcFb2(double H, double B, double tf, double lb, double F) {
    const double af = (B / 10.0) * (tf / 10.0);
    const double h = H / 10.0;
    if (IsZero(af) || IsZero(lb * h)) return 0.0;
    // Both lengths are in cm and af in cm2. In SI, H 400, B 200, tf 13 and lb 400 give 400 * 40 /
    // 26 = 615.4, so fb2 is 14.46.
    const double fb2 = (g_nUnitSystem == 1 ? 8900.0 : 900.0) / (lb * h / af);
    return std::min(fb2, F / 1.5);
}

double CalcFb(double H, double B, double tf, double C, double lb, double ib, double F) {
    if (IsZero(C)) C = 1.0;
    const double limit = CalcLambdaLimit(F);
    double fb1 = 0.0;
    if (!IsZero(ib) && !IsZero(C * limit)) {
        const double s = lb / ib;
        fb1 = (F / 1.5) * (1.0 - 0.4 * s * s / (C * limit * limit));
    }
    const double fb2 = CalcFb2(H, B, tf, lb, F);
    // fb1 turns negative for a slender segment and stays 0 without ib; fb2 then takes over.
    return std::min(std::max(fb1, fb2), F / 1.5);
}

double CalcMomentFactor(double M1, double M2, double Mmid) {
    // With the larger end moment as divisor, r stays within -1 to 1.
    if (std::fabs(M2) > std::fabs(M1)) SwapDoubles(M1, M2);
    if (std::fabs(Mmid) > std::fabs(M1)) return 1.0;
    if (IsZero(M1)) return 2.3;
    const double r = M2 / M1;
    // Equal end moments of the same sign give 1.75 - 1.05 + 0.3 = 1.0, a zero end gives 1.75, and
    // opposite equal ones give 3.1, cut to 2.3.
    return std::min(1.75 - 1.05 * r + 0.3 * r * r, 2.3);
}

double CalcFbLateral(int p, const CKelElement& e, const CSteel& s, CElementStress& r, double F) {
    const double L = e.GetLength() * 100.0;
    // The sign of the j end moment is turned so that the three values lie on one continuous moment
    // line.
    const double mi = r.m_dM[0], mj = -r.m_dM[1], mc = r.m_dM[2];
    auto M = [&](double x) { return InterpolateParabola(mi, mc, mj, L, x); };
    auto fb = [&](double C, double lb) {
        return CalcFb(s.m_dH, s.m_dB, s.m_dTf, C, lb, s.m_dib, F);
    };
    const bool direct = r.m_bDirectC != 0;
    double C = direct ? r.m_dC[p] : 1.0;
    double result = 0.0;

    if (p == 0 || p == 1) {
        double lb = e.m_dLb[p] / 10.0;
        if (IsZero(lb)) lb = L;
        // A segment longer than the member would read the parabola outside its span, so C stays
        // 1.0 then.
        if (!direct && lb <= L)
            C = p == 0 ? CalcMomentFactor(mi, M(lb), M(lb / 2.0))
                       : CalcMomentFactor(M(L - lb), mj, M(L - lb / 2.0));
        result = fb(C, lb);
    } else {
        double lb1 = e.m_dLb1 / 10.0, lb2 = e.m_dLb2 / 10.0;
        if (IsZero(lb1)) lb1 = L / 2.0;
        if (IsZero(lb2)) lb2 = L / 2.0;
        // Without a centre brace one segment spans the middle. For L 600, lb1 100 and lb2 200 it
        // runs from 200 to 500, and its middle is 300 - 50 + 100 = 350.
        if (!e.m_bCentreBrace) {
            if (!direct && lb1 + lb2 <= L)
                C = CalcMomentFactor(M(L / 2.0 - lb1), M(L / 2.0 + lb2),
                                     M(L / 2.0 - lb1 / 2.0 + lb2 / 2.0));
            result = fb(C, lb1 + lb2);
        } else {
            double c1 = C, c2 = C;
            if (!direct && lb1 <= L / 2.0)
                c1 = CalcMomentFactor(M(L / 2.0 - lb1), mc, M(L / 2.0 - lb1 / 2.0));
            if (!direct && lb2 <= L / 2.0)
                c2 = CalcMomentFactor(mc, M(L / 2.0 + lb2), M(L / 2.0 + lb2 / 2.0));
            const double fb1 = fb(c1, lb1), fb2 = fb(c2, lb2);
            // The weaker side of the brace governs, and C must follow it so that the record shows
            // the factor behind the result.
            result = fb1 < fb2 ? fb1 : fb2;
            C = fb1 < fb2 ? c1 : c2;
        }
    }
    // The C used goes into the record even when the segment is too long for a gradient, so
    // the report never shows a C left over from an earlier check.
    if (!direct) r.m_dC[p] = C;
    return result;
}

void CKelControl::CalcAllowables(CKelElement& e, CSteel* const sections[3]) const {
    // The default is written back into the member, not just used here.
    for (double& f : e.m_dLkFactor)
        if (IsZero(f)) f = 1.0;
    const int use = e.m_nKind == 2 ? 1 : 2;
    const double lkx = e.GetLength() * 100.0 * e.m_dLkFactor[0];
    const double lky = e.GetLength() * 100.0 * e.m_dLkFactor[1];
    const int type = e.m_nSectionType;

    for (int p = 0; p < 3; ++p) {
        const CSteel& s = *sections[p];
        // An unregistered material counts as no strength: every allowable comes out 0.
        static const CSteelRaw kNoMaterial;
        const CSteelRaw* found = FindMaterial(e.m_strMaterial[p]);
        const CSteelRaw& m = found ? *found : kNoMaterial;
        // Ranks use the strength at thickness 0, whereas Fc below takes the strength at the actual
        // flange thickness.
        const double F0 = m.GetF(0.0);
        double tF = s.m_dTf, tS = s.m_dTw;
        double ix = s.m_dix, iy = s.m_diy;
        int rank = 0;

        if (type == 0 || type == 1) {
            rank = std::max(GetHWebRank(use, s.m_dH, s.m_dTw, s.m_dTf, F0),
                            GetHFlangeRank(use, s.m_dB, s.m_dTf, F0));
            const double sc = e.m_dScallop[p];
            double an, z, web;
            if (IsZero(sc) && e.m_bWeb[p]) {
                an = s.m_dAn;
                z = type == 0 ? s.m_dZx : s.m_dZy;
                web = s.m_dAwx;
            } else {
                // Without the web, half the clear web height at each flange removes all of it.
                const double f = e.m_bWeb[p] ? sc / 10.0 : (s.m_dH - 2.0 * s.m_dTf) / 20.0;
                an = s.GetNetArea(f);
                z = type == 0 ? s.GetNetZx(f) : s.GetNetZy(f);
                web = std::max(0.0, (s.m_dH - 2.0 * s.m_dTf - 2.0 * sc) * s.m_dTw / 100.0);
            }
            e.m_dZ[p] = z;
            e.m_dAn[p] = an;
            if (type == 0) {
                e.m_dAs[p] = web;
            } else {
                e.m_dAs[p] = s.m_dAwy;
                // Type 1 bends about the weak axis, so lkx must be paired with iy.
                SwapDoubles(ix, iy);
            }
        } else {
            if (type >= 2 && type <= 4) {
                rank = GetBoxRank(s.m_dH, s.m_dB, s.m_dTw, F0);
                tF = tS = s.m_dTw;
            } else if (type == 5) {
                rank = GetPipeRank(s.m_dH, s.m_dTw, F0);
                tF = tS = s.m_dTw;
            }
            e.m_dZ[p] = s.m_dZx;
            e.m_dAs[p] = s.m_dAwx;
            e.m_dAn[p] = s.m_dAn;
        }
        e.m_nWidthThickRank[p] = rank;

        // A missing radius would divide by zero; slenderness 0 makes CalcFc return 0 instead.
        const double lambda = IsZero(ix) || IsZero(iy) ? 0.0 : std::max(lkx / ix, lky / iy);
        e.m_dFt[p] = m.GetFt(tF, 0);
        e.m_dFs[p] = m.GetFs(tS, 0);
        e.m_dFc[p] = CalcFc(lambda, m.GetF(tF));
    }
}
