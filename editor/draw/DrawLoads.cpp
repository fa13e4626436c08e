// The loads of the displayed basic load case: member-load diagrams and values, joint-load
// arrows and values. All loads of the case on one object are summed; a combination shows none.
#include <cmath>

#include "editor/canvas/Primitives.h"
#include "editor/draw/Drawing.h"
#include "editor/draw/LabelText.h"
#include "editor/geometry/ViewTransform.h"
#include "model/KelControl.h"
#include "report/Report.h"

namespace kel {
namespace {

constexpr double kPi = 3.141592654;

// The seven end terms of the member's loads of the case: Ci, Cj, M0, Qi, Qj, Ni, Nj.
struct MemberLoadSums {
    double C[3] = {0.0, 0.0, 0.0};  // Ci, Cj, M0: in the order the values are written
    double Q[2] = {0.0, 0.0};
    double N[2] = {0.0, 0.0};
};

// False when the view shows a combination or the member has no loads.
bool SumMemberLoads(const DrawPass& pass, const CKelElement& member, MemberLoadSums& s) {
    if (pass.view.m_nCategory != 0 || member.m_listLoads.empty()) return false;
    for (const CElementLoad* l : member.m_listLoads) {
        if (l->m_strCase != pass.shownSet) continue;
        s.C[0] += l->m_dCi;
        s.C[1] += l->m_dCj;
        s.C[2] += l->m_dM0;
        s.Q[0] += l->m_dQi;
        s.Q[1] += l->m_dQj;
        s.N[0] += l->m_dNi;
        s.N[1] += l->m_dNj;
    }
    return true;
}

// Horizontal force, vertical force and moment of the joint's loads of the case; false when
// the view shows a combination, the joint has no loads, or they sum to nothing.
bool SumJointLoads(const DrawPass& pass, const CKelJoint& joint, double sum[3]) {
    sum[0] = sum[1] = sum[2] = 0.0;
    if (pass.view.m_nCategory != 0 || joint.m_listLoads.empty()) return false;
    for (const CJointLoad* l : joint.m_listLoads) {
        if (l->m_strCase != pass.shownSet) continue;
        for (int k = 0; k < 3; ++k) sum[k] += l->m_dLoad[k];
    }
    return !(IsZero(sum[0]) && IsZero(sum[1]) && IsZero(sum[2]));
}

// The drawn size of a load: sums in kN or t, lengths in world mm.
double LoadLength(double base, double value) { return base * std::pow(std::fabs(value), 0.25); }

// Members or joints with loads, to judge how many values their group writes.
template <class List>
double Loaded(const List& list) {
    double n = 0;
    for (const auto* o : list) n += !o->m_listLoads.empty();
    return n;
}

}  // namespace

void DrawMemberLoadDiagram(DrawPass& pass, const CKelElement& member) {
    MemberLoadSums s;
    if (!SumMemberLoads(pass, member, s)) return;
    if (IsZero(s.C[0]) && IsZero(s.C[1]) && IsZero(s.C[2])) return;
    // The simple-beam moment stands on the line between the end ordinates.
    const double vi = -s.C[0], vj = s.C[1];
    const double vc = (vi + vj) / 2 + s.C[2];
    const CKelViewCore& v = pass.view;
    DrawMomentCurve(pass.dc, member, ScaleMoment(v, vi), ScaleMoment(v, vj), ScaleMoment(v, vc));
}

void DrawMemberLoadValues(DrawPass& pass, const CKelElement& member) {
    const unsigned char bits = pass.view.m_bySwitch[kSwElmtLoadValue];
    if (GroupCrowded(pass, kSwElmtLoadValue,
                     [&] { return Loaded(pass.model.m_listElements) * MemberForceTexts(bits); }))
        return;
    MemberLoadSums s;
    if (!MemberTextsVisible(pass.dc, member) || !SumMemberLoads(pass, member, s)) return;
    bool any = false;
    for (double v : {s.C[0], s.C[1], s.C[2], s.Q[0], s.Q[1], s.N[0], s.N[1]})
        any = any || !IsZero(v);
    if (!any) return;
    MemberTextScope text(pass.dc, member, pass.doc.stressFont, 0);
    if (!text.Ready()) return;
    // As summed: the diagram turns the sign of Ci, the values do not.
    WriteMemberForces(pass, text, bits, s.C, s.Q, s.N);
}

void DrawJointLoad(DrawPass& pass, const CKelJoint& joint) {
    double sum[3];
    if (!SumJointLoads(pass, joint, sum)) return;
    Canvas& dc = pass.dc;
    const CViewTransform& t = dc.Transform();
    const double x = joint.m_dCoord[0], y = joint.m_dCoord[1];
    const CPointD J = t.WorldToLogD(x, y);
    if (!IsZero(sum[0]) && std::isfinite(sum[0])) {
        // The shaft always lies left of the joint; the head shows the sense.
        const CPointD tail = t.WorldToLogD(x - LoadLength(500, sum[0]), y);
        DrawLine(dc, J, tail);
        if (sum[0] > 0)
            DrawGlyph(dc, J, g_glyphArrow, 0, 1);
        else
            DrawGlyph(dc, tail, g_glyphArrow, 0, -1);
    }
    if (!IsZero(sum[1]) && std::isfinite(sum[1])) {
        // The shaft always stands above the joint.
        const CPointD tail = t.WorldToLogD(x, y + LoadLength(500, sum[1]));
        DrawLine(dc, J, tail);
        if (sum[1] > 0)
            DrawGlyph(dc, tail, g_glyphArrow, 1, 0);
        else
            DrawGlyph(dc, J, g_glyphArrow, -1, 0);
    }
    if (!IsZero(sum[2]) && std::isfinite(sum[2])) {
        // Counter-clockwise over the left half of the circle, from the top to the bottom.
        const double r = LoadLength(250, sum[2]);
        CPointD prev = t.WorldToLogD(x, y + r);
        for (int deg = 90; deg <= 270; deg += 15) {
            const double a = deg * kPi / 180;
            const CPointD q = t.WorldToLogD(x + r * std::cos(a), y + r * std::sin(a));
            DrawLine(dc, prev, q);
            prev = q;
        }
        if (sum[2] > 0)
            DrawGlyph(dc, t.WorldToLogD(x, y - r), g_glyphArrow, -0.2588, 0.9659);
        else
            DrawGlyph(dc, t.WorldToLogD(x, y + r), g_glyphArrow, 0.2588, 0.9659);
    }
}

void DrawJointLoadValues(DrawPass& pass, const CKelJoint& joint) {
    const unsigned char bits = pass.view.m_bySwitch[kSwJointLoadValue];
    if (GroupCrowded(pass, kSwJointLoadValue,
                     [&] { return Loaded(pass.model.m_listJoints) * JointLines(bits); }))
        return;
    double sum[3];
    if (!JointTextsVisible(pass.dc, joint) || !SumJointLoads(pass, joint, sum)) return;
    JointTextColumn column(pass.dc, joint);
    for (int k = 0; k < 3; ++k) {
        pass.dc.SetLayer(kJointLineLayer[k]);
        if (bits & (1 << k))
            column.Line(NumberText("%+.2f", ConvertForceUnit(sum[k], 1.0)),
                        pass.Colour(kJointLineColour[k]));
    }
}

}  // namespace kel
