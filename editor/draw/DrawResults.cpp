// The results of the displayed load case or combination: displaced shape, moment diagram,
// displacement and stress values, safety ratios and deformation angles.
#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/Allowables.h"
#include "editor/canvas/Primitives.h"
#include "editor/draw/DrawGroups.h"
#include "editor/draw/LabelText.h"
#include "editor/geometry/ViewTransform.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "report/Report.h"

namespace kel {
namespace {

constexpr COLORREF kRed = MakeRgb(255, 0, 0);
// A member on the sheet never needs more (the sheet is at most 32765 logical units across,
// a segment 20); the bound keeps a member far off the sheet from taking forever.
constexpr int kMaxCurveSegments = 4096;

bool Finite(double a, double b, double c) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c);
}

std::string Reaction(const std::string& format, double value, double scale) {
    std::string text = NumberText(format, ConvertForceUnit(value, 1.0) * scale);
    return text.empty() ? text : text + "S";
}

}  // namespace

double ScaleDisplacement(const CKelViewCore& view, double v) {
    const CKelControl* model = view.Model();
    if (!model) return 0.0;
    const double max = view.m_dMaxDisp;
    return std::fabs(max) >= 1e-10 ? v / max * model->m_dDispSize : v * model->m_dDispSize;
}

double ScaleMoment(const CKelViewCore& view, double v) {
    const CKelControl* model = view.Model();
    if (!model) return 0.0;
    const double max = view.m_dMaxStress;
    if (std::fabs(max) >= 1e-10) return v / max * model->m_dMomentSize;
    return v * model->m_dMomentSize / (g_nUnitSystem == 1 ? 100.0 : 10.0);
}

void DrawDisplacedMember(Canvas& dc, const CKelViewCore& view, const CKelElement& member) {
    const std::string name = DisplayedSetName(view);
    const CViewTransform& t = dc.Transform();
    CPointD end[2];
    for (int i = 0; i < 2; ++i) {
        const CKelJoint* j = member.GetJoint(i);
        const CJointDisp* r = j ? j->FindDisp(name, view.m_nCategory) : nullptr;
        if (!r) return;
        const double dx = j->GetSupport(0, r) == 1 ? 0.0 : ScaleDisplacement(view, r->m_dDisp[0]);
        const double dy = j->GetSupport(1, r) == 1 ? 0.0 : ScaleDisplacement(view, r->m_dDisp[1]);
        end[i] = t.WorldToLogD(j->m_dCoord[0] + dx, j->m_dCoord[1] + dy);
        if (!std::isfinite(end[i].x) || !std::isfinite(end[i].y)) return;
    }
    DrawLine(dc, end[0], end[1]);
}

void DrawDisplacementValues(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                            const CKelJoint& joint) {
    const CKelControl* model = view.Model();
    if (!model || !JointTextsVisible(dc, joint)) return;
    const CJointDisp* r = joint.FindDisp(DisplayedSetName(view), view.m_nCategory);
    if (!r) return;
    JointTextColumn column(dc, joint);
    double forceScale, momentScale, lengthScale;
    const std::string force = model->GetForceFormat(&forceScale, &momentScale, 1);
    const std::string disp = model->GetDispFormat(&lengthScale, 1);
    const unsigned char bits = view.m_bySwitch[kSwDispValue];
    static constexpr int kLayer[3] = {7, 8, 9};
    static constexpr int kColour[3] = {11, 10, 9};
    for (int k = 0; k < 3; ++k) {
        dc.SetLayer(kLayer[k]);
        if (!(bits & (1 << k))) continue;
        const bool fixed = joint.GetSupport(k, r) == 1;
        // Rotations stay in radians.
        const std::string text =
            fixed ? Reaction(force, r->m_dReact[k], k < 2 ? forceScale : momentScale)
                  : NumberText(disp, r->m_dDisp[k] * (k < 2 ? lengthScale : 1.0));
        column.Line(text, doc.colours[kColour[k]]);
    }
}

void DrawMomentDiagram(Canvas& dc, const CKelViewCore& view, const CKelElement& member) {
    const CElementStress* r = member.FindStress(DisplayedSetName(view), view.m_nCategory);
    if (!r) return;
    DrawMomentCurve(dc, member, ScaleMoment(view, r->m_dM[0]), ScaleMoment(view, -r->m_dM[1]),
                    ScaleMoment(view, r->m_dM[2]));
}

void DrawMomentCurve(Canvas& dc, const CKelElement& member, double vi, double vj, double vc) {
    const CKelJoint* a = member.GetJoint(0);
    const CKelJoint* b = member.GetJoint(1);
    if (!a || !b) return;
    const double L = member.m_dLength * 1000;
    // A member of no length has no curve, and no ordinate is drawn from a damaged value.
    if (!std::isfinite(L) || IsZero(L) || !Finite(vi, vj, vc)) return;
    const CViewTransform& t = dc.Transform();
    const double x1 = a->m_dCoord[0], y1 = a->m_dCoord[1];
    const double x2 = b->m_dCoord[0], y2 = b->m_dCoord[1];
    const double c = member.m_dCos, s = member.m_dSin;
    if (dc.screen()) {
        // No point of the parabola lies further from the member than |vi| + |vc| + |vj|.
        const double reach = std::fabs(vi) + std::fabs(vj) + std::fabs(vc);
        const CPointD lo = t.WorldToLogD(std::min(x1, x2) - reach, std::min(y1, y2) - reach);
        const CPointD hi = t.WorldToLogD(std::max(x1, x2) + reach, std::max(y1, y2) + reach);
        if (!dc.Exposed({lo.x, hi.y, hi.x, lo.y})) return;
    }
    const CPointD ai = t.WorldToLogD(x1 - vi * s, y1 + vi * c);
    const CPointD aj = t.WorldToLogD(x2 - vj * s, y2 + vj * c);
    const bool noEnds = IsZero(vi) && IsZero(vj);
    if (!noEnds) {
        DrawLine(dc, t.WorldToLogD(x1, y1), ai);
        DrawLine(dc, t.WorldToLogD(x2, y2), aj);
    }
    const double step = t.LogLenToWorldD(20);
    const int n = std::clamp(TruncToInt(L / step + 0.5), 4, kMaxCurveSegments);
    if (IsZero(vc - (vi + vj) / 2)) {
        if (!noEnds) DrawLine(dc, ai, aj);
        return;
    }
    const double ddx = (x2 - x1) / n, ddy = (y2 - y1) / n, dt = L / n;
    double bx = x1, by = y1, along = 0.0;
    CPointD prev = ai;
    for (int k = 1; k <= n; ++k) {
        bx += ddx;
        by += ddy;
        along += dt;
        const double v = InterpolateParabola(vi, vc, vj, L, along);
        const CPointD q = t.WorldToLogD(bx - v * s, by + v * c);
        DrawLine(dc, prev, q);
        prev = q;
    }
}

void WriteMemberForces(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                       MemberTextScope& text, unsigned char bits, const double M[3],
                       const double Q[2], const double N[2]) {
    double forceScale, momentScale;
    const std::string format = view.Model()->GetForceFormat(&forceScale, &momentScale, 1);
    auto value = [&](double v, double scale) { return NumberText(format, ConvertForceUnit(v, 1.0) * scale); };
    if (bits & 1) {
        dc.SetLayer(7);
        const COLORREF colour = doc.colours[9];
        text.Across(value(M[0], momentScale), AcrossPlace::start, 0, colour);
        text.Across(value(M[1], momentScale), AcrossPlace::end, 0, colour);
        text.Across(value(M[2], momentScale), AcrossPlace::centre, 0, colour);
    }
    if (bits & 2) {
        dc.SetLayer(8);
        text.Across(value(Q[0], forceScale), AcrossPlace::start, 1, doc.colours[10]);
        text.Across(value(Q[1], forceScale), AcrossPlace::end, 1, doc.colours[10]);
    }
    if (bits & 4) {
        dc.SetLayer(9);
        text.Across(value(N[0], forceScale), AcrossPlace::start, 2, doc.colours[11]);
        text.Across(value(N[1], forceScale), AcrossPlace::end, 2, doc.colours[11]);
    }
}

void DrawStressValues(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                      const CKelElement& member) {
    if (!view.Model() || !MemberTextsVisible(dc, member)) return;
    const CElementStress* r = member.FindStress(DisplayedSetName(view), view.m_nCategory);
    if (!r) return;
    MemberTextScope text(dc, member, doc.stressFont, 0);
    if (!text.Ready()) return;
    WriteMemberForces(doc, dc, view, text, view.m_bySwitch[kSwStressValue], r->m_dM, r->m_dQ, r->m_dN);
}

void DrawSafetyRatio(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                     const CKelElement& member) {
    if (view.m_nCategory != 1 && view.m_nCategory != 2) return;
    if (member.m_nSectionType == 6 || member.m_nSectionType == 7) return;
    if (!MemberTextsVisible(dc, member)) return;
    const CElementStress* r = member.FindStress(DisplayedSetName(view), view.m_nCategory);
    if (!r) return;
    MemberTextScope text(dc, member, doc.stressFont, 0);
    if (!text.Ready()) return;
    dc.SetLayer(7);
    auto write = [&](double ratio, AcrossPlace place) {
        text.Across(NumberText("%.3f", ratio), place, 0, ratio > 1.0 ? kRed : doc.colours[12]);
    };
    if (doc.switches[kSwShowSafety] == 1) {
        write(r->m_dMaxRatio[0], AcrossPlace::start);
        write(r->m_dMaxRatio[1], AcrossPlace::end);
        write(r->m_dMaxRatio[2], AcrossPlace::centre);
        return;
    }
    // The largest of the ratios that are numbers.
    double largest = -std::numeric_limits<double>::infinity();
    for (double v : r->m_dMaxRatio)
        if (std::isfinite(v)) largest = std::max(largest, v);
    write(largest, AcrossPlace::centre);
}

void DrawDeformationAngle(const DocDrawSettings& doc, Canvas& dc, const CKelViewCore& view,
                          const CKelElement& member) {
    if (member.m_nKind != 1 && member.m_nKind != 2) return;
    if (!MemberTextsVisible(dc, member)) return;
    const CElementStress* r = member.FindStress(DisplayedSetName(view), view.m_nCategory);
    if (!r) return;
    const double a = std::fabs(r->m_dDefl), b = std::fabs(r->m_dMidDefl);
    const double m = a > b ? a : b;
    const double lc = member.m_dLength * 100;
    // A ratio needs a length and two deflections that are numbers.
    if (!(m >= 1e-10) || !Finite(a, b, lc) || IsZero(lc)) return;
    MemberTextScope text(dc, member, doc.stressFont, 1);
    if (!text.Ready()) return;
    dc.SetLayer(7);
    const double limit = member.m_nKind == 2 ? 0.004 : 0.005;
    text.Along(FormatDeflectionRatio(lc, a, b), 0, m / lc > limit ? kRed : doc.colours[12]);
}

// --- Groups ----------------------------------------------------------------------------------

namespace {

bool ResultsValid(const CKelViewCore& view) {
    return view.Model() && view.Model()->m_nCalcStatus == 1;
}

}  // namespace

void DrawCheckResultGroup(Canvas& dc, CKelViewCore& view, const DocDrawSettings& doc) {
    if (!ResultsValid(view)) return;
    const CKelControl& model = *view.Model();
    const double members = double(model.m_listElements.size());
    if (view.m_bySwitch[kSwShowSafety] &&
        !TextsCrowded(dc, model, members * (doc.switches[kSwShowSafety] == 1 ? 3 : 1)))
        for (const CKelElement* e : model.m_listElements) DrawSafetyRatio(doc, dc, view, *e);
    if (view.m_bySwitch[kSwShowDefAngle] && !TextsCrowded(dc, model, members))
        for (const CKelElement* e : model.m_listElements) DrawDeformationAngle(doc, dc, view, *e);
}

void DrawResultGroup(Canvas& dc, CKelViewCore& view, const DocDrawSettings& doc) {
    if (!ResultsValid(view)) return;
    const CKelControl& model = *view.Model();
    const unsigned char figure = view.m_bySwitch[kSwFigure];
    if (figure & 1) {
        dc.SetLayer(3);
        dc.SetLineType(1);
        const Pen old = dc.SelectPen(Pen{PenStyle::dot, 1, doc.colours[1]});
        view.m_dMaxDisp = model.m_dMaxDisp;
        for (const CKelElement* e : model.m_listElements) DrawDisplacedMember(dc, view, *e);
        dc.SelectPen(old);
    }
    const unsigned char disp = view.m_bySwitch[kSwDispValue];
    if (disp && !TextsCrowded(dc, model, double(model.m_listJoints.size()) * JointLines(disp)))
        for (const CKelJoint* j : model.m_listJoints) DrawDisplacementValues(doc, dc, view, *j);
    if (figure & 2) {
        dc.SetLayer(2);
        dc.SetLineType(0);
        const Pen old = dc.SelectPen(Pen{PenStyle::solid, 1, doc.colours[2]});
        view.m_dMaxStress = model.GetMaxMoment();
        for (const CKelElement* e : model.m_listElements) DrawMomentDiagram(dc, view, *e);
        dc.SelectPen(old);
    }
    const unsigned char stress = view.m_bySwitch[kSwStressValue];
    if (stress && !TextsCrowded(dc, model, double(model.m_listElements.size()) * MemberForceTexts(stress)))
        for (const CKelElement* e : model.m_listElements) DrawStressValues(doc, dc, view, *e);
}

}  // namespace kel
