// The drawing order and the background groups (axes, auxiliary lines, grid).
#include <algorithm>
#include <cmath>
#include <vector>

#include "editor/canvas/Primitives.h"
#include "editor/draw/Drawing.h"
#include "editor/geometry/ViewTransform.h"
#include "model/KelControl.h"

namespace kel {
namespace {

// Grids finer than this many points in the visited window are not drawn: with the 2-pixel
// rule a screen never needs more, and a file or printer sheet at a tiny pitch must not hang.
constexpr double kMaxGridPoints = 4e6;

using MemberGroup = void (*)(DrawPass&, const CKelElement&);
using JointGroup = void (*)(DrawPass&, const CKelJoint&);

void ForEachMember(DrawPass& pass, MemberGroup draw) {
    for (const CKelElement* e : pass.model.m_listElements) draw(pass, *e);
}

void ForEachJoint(DrawPass& pass, JointGroup draw) {
    for (const CKelJoint* j : pass.model.m_listJoints) draw(pass, *j);
}

// A diagram over every member or joint in a solid pen of a colour slot.
template <typename Group, typename Each>
void DrawInPen(DrawPass& pass, int slot, Group draw, Each each) {
    Pen old = pass.dc.SelectPen(Pen{PenStyle::solid, 1, pass.Colour(slot)});
    each(pass, draw);
    pass.dc.SelectPen(old);
}

// The member labels in their drawing order, each with its switch.
struct LabelGroup {
    DisplaySwitch sw;
    MemberGroup draw;
};
constexpr LabelGroup kMemberLabels[] = {
    {kSwShowSection, DrawSectionLabel},        {kSwShowMatConst, DrawMaterialConstLabel},
    {kSwShowStiffRatio, DrawStiffnessFactorLabel}, {kSwShowRigid, DrawRigidZoneLabel},
    {kSwShowEndCond, DrawEndConditionLabel},   {kSwShowKind, DrawKindLabel},
    {kSwShowLb, DrawLbLabel},                  {kSwShowLk, DrawLkLabel},
    {kSwShowC, DrawCFactorLabel},              {kSwShowMaterial, DrawMaterialLabel},
    {kSwShowIncrease, DrawIncreaseLabel},      {kSwShowLoss, DrawSectionLossLabel},
};

// A view font from the document's description: its height in logical units.
LogFont ViewFont(const LogFont& desc) {
    LogFont f = desc;
    f.lfHeight = FontHeightToLogical(desc.lfHeight);
    return f;
}

}  // namespace

DrawPass::DrawPass(Canvas& canvas, CKelViewCore& viewCore, const DocDrawSettings& settings)
    : dc(canvas), view(viewCore), doc(settings), model(*viewCore.Model()) {
    shownSet = model.GetCaseName(view.m_nCaseIndex, view.m_nCategory);
    supportCase = model.GetCaseName(view.m_nRemembered[0], 0);
    forceFormat = model.GetForceFormat(&forceScale, &momentScale, 1);
    dispFormat = model.GetDispFormat(&lengthScale, 1);
    std::fill(std::begin(crowded), std::end(crowded), -1);
}

bool DrawPass::Results() const { return model.GetCalcStatus() == 1; }

void DrawAll(Canvas& dc, CKelViewCore& view, const DocDrawSettings& doc) {
    if (!view.Model()) return;
    DrawPass pass(dc, view, doc);
    const CKelControl& model = pass.model;

    // Pen A, the hollow brush, copy-pen, transparent: the background groups.
    const Pen oldPen = dc.SelectPen(Pen{PenStyle::solid, 1, pass.Colour(kColFrame)});
    dc.SelectBrush(Brush::hollow);
    dc.SetRasterOp(RasterOp::copyPen);
    dc.SetBkMode(BkMode::transparent);
    DrawAxes(doc, dc);
    DrawAuxLines(doc, dc);
    DrawGrid(doc, dc);

    // The frame: numbers stand on a white ground.
    dc.SetBkMode(BkMode::opaque);
    dc.SetTextColour(pass.Colour(kColNumbers));
    const LogFont oldFont = dc.SelectFont(ViewFont(doc.numberFont));
    dc.SetLayer(kLayerFrame);
    dc.SetLineType(kLineContinuous);
    view.m_nRigidZoneMode = model.GetRigidZoneMode();
    ForEachMember(pass, DrawMember);
    ForEachJoint(pass, DrawJoint);
    DrawTitle(pass);
    dc.SetLayer(kLayerNumbers);
    if (pass.ViewSwitch(kSwNumbers) & 2) ForEachMember(pass, DrawMemberNumber);
    if (pass.ViewSwitch(kSwNumbers) & 1) ForEachJoint(pass, DrawJointNumber);
    dc.SelectFont(oldFont);
    dc.SelectPen(oldPen);

    // Diagrams darken what they cross; values in the value font.
    dc.SetBkMode(BkMode::transparent);
    dc.SetRasterOp(RasterOp::maskPen);
    const LogFont frameFont = dc.SelectFont(ViewFont(doc.stressFont));
    dc.SetLayer(kLayerLoads);
    if (pass.ViewSwitch(kSwFigure) & 8) {
        view.m_dMaxStress = model.GetMaxMoment();
        DrawInPen(pass, kColMemberLoad, DrawMemberLoadDiagram, ForEachMember);
    }
    if (pass.ViewSwitch(kSwElmtLoadValue)) ForEachMember(pass, DrawMemberLoadValues);

    dc.SetLayer(kLayerLabels);
    for (const LabelGroup& label : kMemberLabels)
        if (pass.ViewSwitch(label.sw)) ForEachMember(pass, label.draw);
    if (pass.Results()) {
        if (pass.ViewSwitch(kSwShowSafety)) ForEachMember(pass, DrawSafetyRatio);
        if (pass.ViewSwitch(kSwShowDefAngle)) ForEachMember(pass, DrawDeformationAngle);
    }

    dc.SetLayer(kLayerLoads);
    if (pass.ViewSwitch(kSwFigure) & 4) DrawInPen(pass, kColJointLoad, DrawJointLoad, ForEachJoint);
    if (pass.ViewSwitch(kSwJointLoadValue)) ForEachJoint(pass, DrawJointLoadValues);

    dc.SetLayer(kLayerLabels);
    if (pass.ViewSwitch(kSwShowSupport)) ForEachJoint(pass, DrawSupportValues);
    if (pass.ViewSwitch(kSwShowCoord)) ForEachJoint(pass, DrawCoordinates);

    if (pass.Results()) {
        if (pass.ViewSwitch(kSwFigure) & 1) {
            dc.SetLayer(kLayerDisplaced);
            dc.SetLineType(kLineDot);
            Pen old = dc.SelectPen(Pen{PenStyle::dot, 1, pass.Colour(kColDisp)});
            view.m_dMaxDisp = model.m_dMaxDisp;
            ForEachMember(pass, DrawDisplacedMember);
            dc.SelectPen(old);
        }
        if (pass.ViewSwitch(kSwDispValue)) ForEachJoint(pass, DrawDisplacementValues);
        if (pass.ViewSwitch(kSwFigure) & 2) {
            dc.SetLayer(kLayerLoads);
            dc.SetLineType(kLineContinuous);
            view.m_dMaxStress = model.GetMaxMoment();
            DrawInPen(pass, kColMoment, DrawMomentDiagram, ForEachMember);
        }
        if (pass.ViewSwitch(kSwStressValue)) ForEachMember(pass, DrawStressValues);
    }
    dc.SelectFont(frameFont);
}

void DrawAxes(const DocDrawSettings& doc, Canvas& dc) {
    if (!doc.switches[kSwMainLine]) return;
    dc.SetLayer(kLayerAxes);
    dc.SetLineType(kLineContinuous);
    Pen old = dc.SelectPen(Pen{PenStyle::solid, 1, doc.colours[kColAxes]});
    const CViewTransform& t = dc.Transform();
    const CSize o = t.Origin();
    const CSize a = t.Area();
    const double x = t.WorldLenToLogD(o.cx);
    const double y = -t.WorldLenToLogD(double(a.cy) - o.cy);
    DrawLine(dc, {x, 0.0}, {x, -t.WorldLenToLogD(a.cy)});
    DrawLine(dc, {0.0, y}, {t.WorldLenToLogD(a.cx), y});
    dc.SelectPen(old);
}

void DrawAuxLines(const DocDrawSettings& doc, Canvas& dc) {
    const CViewTransform& t = dc.Transform();
    const CKelControl* model = t.Model();
    if (!doc.switches[kSwSubLine] || !model || model->m_listSubLines.empty()) return;
    dc.SetLayer(kLayerAxes);
    dc.SetLineType(kLinePhantom);
    const Pen normal{PenStyle::dashDotDot, 1, doc.colours[kColSubLine]};
    const Pen selected{PenStyle::dashDotDot, 1, doc.colours[kColSelected]};
    const Pen old = dc.SelectPen(normal);
    for (const CSubLine* line : model->m_listSubLines) {
        const int kind = line->GetKind();
        if (kind == 2 || kind == 3) continue;  // the reference axes are drawn by DrawAxes
        dc.SelectPen(line->IsSelected() ? selected : normal);
        if (kind == 0)
            DrawAuxLine(dc, t.WorldToLogD(line->GetPos(), 0.0), 20);
        else
            DrawAuxLine(dc, t.WorldToLogD(0.0, line->GetPos()), 21);
    }
    dc.SelectPen(old);
}

void DrawAuxLine(Canvas& dc, CPointD p, int kind) {
    const CViewTransform& t = dc.Transform();
    const CSize a = t.Area();
    if (kind == 20)
        DrawLine(dc, {p.x, 0.0}, {p.x, -t.WorldLenToLogD(a.cy)});
    else
        DrawLine(dc, {0.0, p.y}, {t.WorldLenToLogD(a.cx), p.y});
}

void DrawGrid(const DocDrawSettings& doc, Canvas& dc) {
    const CViewTransform& t = dc.Transform();
    const CKelControl* model = t.Model();
    // A file takes no grid (the dots are set pixels).
    if (!doc.switches[kSwGrid] || !model || dc.exporting()) return;
    const double pitch = model->m_dGridPitch;
    if (!(pitch > 0.0) || !std::isfinite(pitch)) return;
    // Spacing on the screen at this scale, whatever the device: the printout shows the
    // grid exactly when the screen does.
    if (t.WorldLenToLogD(pitch) * (kScreenPixelsPerInch / kLogicalUnitsPerInch) < 2.0) return;

    // From the sheet's lower-left corner up to its far edges, both included.
    const CSize o = t.Origin();
    const CSize a = t.Area();
    const double x0 = -double(o.cx), x1 = double(a.cx) - o.cx;
    const double y0 = -double(o.cy), y1 = double(a.cy) - o.cy;
    double iFrom = 0, iTo = std::floor((x1 - x0) / pitch);
    double jFrom = 0, jTo = std::floor((y1 - y0) / pitch);
    CRectD e;
    if (dc.ExposedRect(e)) {
        // Only the points in the exposed window, with one pitch to spare each way.
        double left, top, right, bottom;
        t.LogToWorldD(e.left, e.top, left, top);
        t.LogToWorldD(e.right, e.bottom, right, bottom);
        iFrom = std::max(iFrom, std::floor((left - x0) / pitch) - 1);
        iTo = std::min(iTo, std::ceil((right - x0) / pitch) + 1);
        jFrom = std::max(jFrom, std::floor((bottom - y0) / pitch) - 1);
        jTo = std::min(jTo, std::ceil((top - y0) / pitch) + 1);
    }
    if (!(iTo >= iFrom && jTo >= jFrom)) return;
    if ((iTo - iFrom + 1) * (jTo - jFrom + 1) > kMaxGridPoints) return;
    // The rows' logical y once; a point is WorldToLog of its x and y, taken apart.
    std::vector<int> rows;
    for (long long j = static_cast<long long>(jFrom); j <= static_cast<long long>(jTo); ++j) {
        const double y = y0 + double(j) * pitch;
        if (y > y1) break;
        rows.push_back(t.WorldToLog(0.0, y).y);
    }
    const COLORREF colour = doc.colours[kColGrid];
    for (long long i = static_cast<long long>(iFrom); i <= static_cast<long long>(iTo); ++i) {
        const double x = x0 + double(i) * pitch;
        if (x > x1) break;
        const int lx = t.WorldToLog(x, 0.0).x;
        for (int ly : rows) dc.Pixel({lx, ly}, colour);
    }
}

}  // namespace kel
