// Allowable stresses of steel members and the width-thickness ranks of their sections.
// Stresses in kN/cm2 (SI) or t/cm2 (gravitational), lengths in cm unless named otherwise.
#pragma once

class CKelElement;
class CElementStress;
class CSteel;

// Compressive allowable for slenderness lambda; 0 when lambda is zero.
double CalcFc(double lambda, double F);
// The limit slenderness of the current unit system; 0 for no strength.
double CalcLambdaLimit(double F);
// Long-term fb of an H section about its strong axis at position p (0 i, 1 j, 2 centre), from
// the moment line of the record; the C it used goes into the record unless given directly.
double CalcFbLateral(int p, const CKelElement& e, const CSteel& s, CElementStress& r, double F);
// max(fb1, fb2), at most F/1.5. H, B, tf in mm.
double CalcFb(double H, double B, double tf, double C, double lb, double ib, double F);
double CalcFb2(double H, double B, double tf, double lb, double F);
// Moment-gradient factor from the end moments of a segment and the moment at its middle.
double CalcMomentFactor(double M1, double M2, double Mmid);

// Ranks 1 (FA) to 4 (FD); use 1 for beams, 2 for columns and the rest. Dimensions in mm,
// F the strength of the thin range.
int GetHWebRank(int use, double H, double tw, double tf, double F);
int GetHFlangeRank(int use, double B, double tf, double F);
int GetBoxRank(double H, double B, double t, double F);
int GetPipeRank(double D, double t, double F);

// The parabola through (0, vStart), (L/2, vMid), (L, vEnd) at x.
double InterpolateParabola(double vStart, double vMid, double vEnd, double L, double x);
void SwapDoubles(double& a, double& b);
