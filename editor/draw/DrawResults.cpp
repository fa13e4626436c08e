// The results of the displayed load case or combination: displaced shape, moment diagram,
// displacement and stress values, safety ratios and deformation angles.
#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/Allowables.h"
#include "editor/canvas/Primitives.h"
#include "editor/draw/Drawing.h"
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

// The value goes through ConvertForceUnit first and is then scaled for display. An empty number
// text stays empty, so an "S" never stands alone on the drawing.
std::string Reaction(const std::string& format, double value, double scale) {
    std::string text = NumberText(format, ConvertForceUnit(value, 1.0) * scale);
    return text.empty() ? text : text + "S";
}

}  // namespace

// The sign of v carries through, so a displacement keeps its direction. With a largest
// displacement of 0.02 and a diagram size of 400, a v of 0.005 gives 0.005 / 0.02 * 400 = 100. The
// 1e-10 bound keeps the division away from a largest value of zero.
double ScaleDisplacement(const CKelViewCore& view, double v) {
    const CKelControl* model = view.Model();
    if (!model) return 0.0;
    const double max = view.m_dMaxDisp;
    return std::fabs(max) >= 1e-10 ? v / max * model->m_dDispSize : v * model->m_dDispSize;
}

// Both the moment results and the summed member loads pass through here, so the two diagrams share
// one scale and can be compared by eye. A change here moves both.
double ScaleMoment(const CKelViewCore& view, double v) {
    const CKelControl* model = view.Model();
    if (!model) return 0.0;
    const double max = view.m_dMaxStress;
    if (std::fabs(max) >= 1e-10) return v / max * model->m_dMomentSize;
    return v * model->m_dMomentSize / (g_nUnitSystem == 1 ? 100.0 : 10.0);
}

// Both ends are worked out before anything is drawn, so a missing joint or a missing record at
// either end leaves out the whole member, not half of it.
void DrawDisplacedMember(DrawPass& pass, const CKelElement& member) {
    const CViewTransform& t = pass.dc.Transform();
    CPointD end[2];
    for (int i = 0; i < 2; ++i) {
        const CKelJoint* j = member.GetJoint(i);
        const CJointDisp* r = j ? j->FindDisp(pass.shownSet, pass.view.m_nCategory) : nullptr;
        if (!r) return;
        // Each direction is tested by itself: a joint held vertically but free horizontally still
        // moves sideways. Where the support state is 1, the recorded displacement is ignored.
        const double dx =
            j->GetSupport(0, r) == 1 ? 0.0 : ScaleDisplacement(pass.view, r->m_dDisp[0]);
        const double dy =
            j->GetSupport(1, r) == 1 ? 0.0 : ScaleDisplacement(pass.view, r->m_dDisp[1]);
        end[i] = t.WorldToLogD(j->m_dCoord[0] + dx, j->m_dCoord[1] + dy);
        if (!std::isfinite(end[i].x) || !std::isfinite(end[i].y)) return;
    }
    DrawLine(pass.dc, end[0], end[1]);
}

void DrawDisplacementValues(DrawPass& pass, const CKelJoint& joint) {
    Canvas& dc = pass.dc;
    const unsigned char bits = pass.view.m_bySwitch[kSwDispValue];
    // This test weighs the whole group, with all joints of the model times the lines the bits ask
    // for, and comes before the tests on this one joint.
    if (GroupCrowded(pass, kSwDispValue,
                     [&] { return double(pass.model.m_listJoints.size()) * JointLines(bits); }))
        return;
    if (!JointTextsVisible(dc, joint)) return;
    const CJointDisp* r = joint.FindDisp(pass.shownSet, pass.view.m_nCategory);
    if (!r) return;
    JointTextColumn column(dc, joint);
    for (int k = 0; k < 3; ++k) {
        dc.SetLayer(kJointLineLayer[k]);
        // Bit k switches line k, so bits of 5 (1 + 4) write the horizontal and rotation lines and
        // skip the vertical one.
        if (!(bits & (1 << k))) continue;
        // The same record supplies both kinds of value. For a fixed rotation (k = 2) the reaction
        // is a moment and so takes momentScale.
        const bool fixed = joint.GetSupport(k, r) == 1;
        // Rotations stay in radians.
        const std::string text =
            fixed ? Reaction(pass.forceFormat, r->m_dReact[k],
                             k < 2 ? pass.forceScale : pass.momentScale)
                  : NumberText(pass.dispFormat, r->m_dDisp[k] * (k < 2 ? pass.lengthScale : 1.0));
        column.Line(text, pass.Colour(kJointLineColour[k]));
    }
}

void DrawMomentDiagram(DrawPass& pass, const CKelElement& member) {
    const CElementStress* r = member.FindStress(pass.shownSet, pass.view.m_nCategory);
    if (!r) return;
    // The far end's moment enters with its sign turned: the diagram stands on the tension side.
    const CKelViewCore& v = pass.view;
    // With end moments of -30 and 30 and a centre of 20, the ordinates before scaling are -30, -30
    // and 20. The centre value goes in as recorded, whereas DrawMemberLoadDiagram turns the start
    // term instead and adds its centre term to the mean of the ends.
    DrawMomentCurve(pass.dc, member, ScaleMoment(v, r->m_dM[0]), ScaleMoment(v, -r->m_dM[1]),
                    ScaleMoment(v, r->m_dM[2]));
}

void DrawMomentCurve(Canvas& dc, const CKelElement& member, double vi, double vj, double vc) {
    const CKelJoint* a = member.GetJoint(0);
    const CKelJoint* b = member.GetJoint(1);
    if (!a || !b) return;
    // The member length is in metres, while the joint coordinates and the ordinates are in world
    // mm.
    const double L = member.m_dLength * 1000;
    // A member of no length has no curve, and no ordinate is drawn from a damaged value.
    if (!std::isfinite(L) || IsZero(L) || !Finite(vi, vj, vc)) return;
    const CViewTransform& t = dc.Transform();
    const double x1 = a->m_dCoord[0], y1 = a->m_dCoord[1];
    const double x2 = b->m_dCoord[0], y2 = b->m_dCoord[1];
    const double c = member.m_dCos, s = member.m_dSin;
    // Only the screen skips members outside the exposed part; any other canvas gets the whole
    // diagram.
    if (dc.screen()) {
        // No point of the parabola lies further from the member than |vi| + |vc| + |vj|.
        const double reach = std::fabs(vi) + std::fabs(vj) + std::fabs(vc);
        const CPointD lo = t.WorldToLogD(std::min(x1, x2) - reach, std::min(y1, y2) - reach);
        const CPointD hi = t.WorldToLogD(std::max(x1, x2) + reach, std::max(y1, y2) + reach);
        if (!dc.Exposed({lo.x, hi.y, hi.x, lo.y})) return;
    }
    // (-s, c) is the unit normal to the left of the member. For a horizontal member running right,
    // s = 0 and c = 1, so an ordinate of 100 lies 100 mm above it.
    const CPointD ai = t.WorldToLogD(x1 - vi * s, y1 + vi * c);
    const CPointD aj = t.WorldToLogD(x2 - vj * s, y2 + vj * c);
    const bool noEnds = IsZero(vi) && IsZero(vj);
    if (!noEnds) {
        DrawLine(dc, t.WorldToLogD(x1, y1), ai);
        DrawLine(dc, t.WorldToLogD(x2, y2), aj);
    }
    // The step is 20 logical units turned into world length, so the number of segments follows the
    // view scale. If 20 units cover 200 mm, a member of 6000 mm gets 30 segments.
    const double step = t.LogLenToWorldD(20);
    const int n = std::clamp(TruncToInt(L / step + 0.5), 4, kMaxCurveSegments);
    // A centre ordinate equal to the mean of the ends means the curve is straight, so one line
    // replaces the segments. If the ends are zero too, nothing is left to draw.
    if (IsZero(vc - (vi + vj) / 2)) {
        if (!noEnds) DrawLine(dc, ai, aj);
        return;
    }
    const double ddx = (x2 - x1) / n, ddy = (y2 - y1) / n, dt = L / n;
    double bx = x1, by = y1, along = 0.0;
    // Starting at the tip of the start ordinate joins the curve to it; with a zero ordinate that
    // point is the joint itself.
    CPointD prev = ai;
    for (int k = 1; k <= n; ++k) {
        bx += ddx;
        by += ddy;
        along += dt;
        // The centre ordinate goes second here, unlike in this function's own parameters, where it
        // comes last.
        const double v = InterpolateParabola(vi, vc, vj, L, along);
        const CPointD q = t.WorldToLogD(bx - v * s, by + v * c);
        DrawLine(dc, prev, q);
        prev = q;
    }
}

// Shared by the stress values and the member-load values, so both get the same places, layers and
// colours. M is ordered start, end, centre, while Q and N hold only start and end. The caller must
// have checked text.Ready() first.
void WriteMemberForces(DrawPass& pass, MemberTextScope& text, unsigned char bits, const double M[3],
                       const double Q[2], const double N[2]) {
    Canvas& dc = pass.dc;
    auto value = [&](double v, double scale) {
        return NumberText(pass.forceFormat, ConvertForceUnit(v, 1.0) * scale);
    };
    if (bits & 1) {
        dc.SetLayer(kLayerLabels);
        const COLORREF colour = pass.Colour(kColMomentText);
        text.Across(value(M[0], pass.momentScale), AcrossPlace::start, 0, colour);
        text.Across(value(M[1], pass.momentScale), AcrossPlace::end, 0, colour);
        text.Across(value(M[2], pass.momentScale), AcrossPlace::centre, 0, colour);
    }
    // Each kind has its own row number (0, 1, 2) and layer, so switching one off does not move the
    // others.
    if (bits & 2) {
        dc.SetLayer(kLayerLabels + 1);
        const COLORREF colour = pass.Colour(kColShearText);
        text.Across(value(Q[0], pass.forceScale), AcrossPlace::start, 1, colour);
        text.Across(value(Q[1], pass.forceScale), AcrossPlace::end, 1, colour);
    }
    if (bits & 4) {
        dc.SetLayer(kLayerLabels + 2);
        const COLORREF colour = pass.Colour(kColAxialText);
        text.Across(value(N[0], pass.forceScale), AcrossPlace::start, 2, colour);
        text.Across(value(N[1], pass.forceScale), AcrossPlace::end, 2, colour);
    }
}

void DrawStressValues(DrawPass& pass, const CKelElement& member) {
    const unsigned char bits = pass.view.m_bySwitch[kSwStressValue];
    if (GroupCrowded(pass, kSwStressValue, [&] {
            return double(pass.model.m_listElements.size()) * MemberForceTexts(bits);
        }))
        return;
    // The tests on this member run before the text scope is made, so a hidden member or one
    // without a record never sets one up.
    if (!MemberTextsVisible(pass.dc, member)) return;
    const CElementStress* r = member.FindStress(pass.shownSet, pass.view.m_nCategory);
    if (!r) return;
    MemberTextScope text(pass.dc, member, pass.doc.stressFont, 0);
    if (!text.Ready()) return;
    WriteMemberForces(pass, text, bits, r->m_dM, r->m_dQ, r->m_dN);
}

void DrawSafetyRatio(DrawPass& pass, const CKelElement& member) {
    const int category = pass.view.m_nCategory;
    // Leaves at once for a basic load case, before the crowding estimate is asked for.
    if (category != 1 && category != 2) return;
    if (member.m_nSectionType == 6 || member.m_nSectionType == 7) return;
    // The document's own switch: three ratios per member, or the largest only.
    const bool three = pass.doc.switches[kSwShowSafety] == 1;
    if (GroupCrowded(pass, kSwShowSafety,
                     [&] { return double(pass.model.m_listElements.size()) * (three ? 3 : 1); }))
        return;
    if (!MemberTextsVisible(pass.dc, member)) return;
    const CElementStress* r = member.FindStress(pass.shownSet, category);
    if (!r) return;
    MemberTextScope text(pass.dc, member, pass.doc.stressFont, 0);
    if (!text.Ready()) return;
    pass.dc.SetLayer(kLayerLabels);
    // The colour follows the unrounded ratio, so 1.0004 is written as 1.000 but in red.
    auto write = [&](double ratio, AcrossPlace place) {
        text.Across(NumberText("%.3f", ratio), place, 0,
                    ratio > 1.0 ? kRed : pass.Colour(kColOtherText));
    };
    if (three) {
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

void DrawDeformationAngle(DrawPass& pass, const CKelElement& member) {
    if (member.m_nKind != 1 && member.m_nKind != 2) return;
    if (GroupCrowded(pass, kSwShowDefAngle,
                     [&] { return double(pass.model.m_listElements.size()); }))
        return;
    if (!MemberTextsVisible(pass.dc, member)) return;
    const CElementStress* r = member.FindStress(pass.shownSet, pass.view.m_nCategory);
    if (!r) return;
    // The larger of the two magnitudes decides the colour, so the sign of a deflection does not
    // matter.
    const double a = std::fabs(r->m_dDefl), b = std::fabs(r->m_dMidDefl);
    const double m = a > b ? a : b;
    // The length is turned from metres into centimetres, the unit the deflections must share for m
    // / lc to be a plain ratio.
    const double lc = member.m_dLength * 100;
    // A ratio needs a length and two deflections that are numbers.
    if (!(m >= 1e-10) || !Finite(a, b, lc) || IsZero(lc)) return;
    MemberTextScope text(pass.dc, member, pass.doc.stressFont, 1);
    if (!text.Ready()) return;
    pass.dc.SetLayer(kLayerLabels);
    // A member of 6 m has lc = 600; a deflection of 2.7 gives 0.0045, which is red for a beam but
    // not for a column.
    const double limit = member.m_nKind == 2 ? 0.004 : 0.005;  // beams 1/250, columns 1/200
    text.Along(FormatDeflectionRatio(lc, a, b), 0,
               m / lc > limit ? kRed : pass.Colour(kColOtherText));
}

}  // namespace kel
