/*
 * Finds joints, members and auxiliary lines under a click or inside a band, and snaps a point to
 * line crossings or the grid. Model positions go from world to logical to device points, and hits
 * and distances are judged in device units. The click searches and the crossing snap share
 * Nearest, which keeps the closest candidate inside the pick box. Results point at the model's own
 * objects, so they must not be used after those are deleted.
 */
#include "editor/geometry/ModelPick.h"

#include <cmath>

#include "editor/geometry/ViewTransform.h"
#include "model/KelControl.h"

namespace kel {
namespace {

CPoint JointLogical(const CViewTransform& t, const CKelJoint& j) {
    return t.WorldToLog(j.GetCoord(0), j.GetCoord(1));
}

// Kinds 2 and 3, which SnapToLineCrossing takes as main lines, are left out of picking and band
// selection.
bool IsAuxiliary(const CSubLine& s) { return s.GetKind() == 0 || s.GetKind() == 1; }

// The logical x of a vertical line at position x (mm), the logical y of a horizontal one.
int LineLogicalX(const CViewTransform& t, double x) { return t.WorldToLog(x, 0.0).x; }
int LineLogicalY(const CViewTransform& t, double y) { return t.WorldToLog(0.0, y).y; }

// The nearest of the candidates offered whose point lies in the click's pick box; the first
// offered wins a tie.
template <class T>
struct Nearest {
    explicit Nearest(CPoint c) : click(c), box(PickBox(c)) {}
    // True means the candidate is the best so far, which lets the caller store data that belongs
    // to it; a later, closer candidate simply overwrites that data.
    bool Offer(T* candidate, CPoint at) {
        if (!InHalfOpen(box, at)) return false;
        const int d = PointDistance(click, at);
        if (d >= best) return false;
        best = d;
        found = candidate;
        return true;
    }
    CPoint click;
    CRect box;
    int best = kNoDistance;
    T* found = nullptr;
};

}  // namespace

CPoint DeviceOf(const CViewTransform& t, CPoint logical) {
    return t.LogToDevice({double(logical.x), double(logical.y)}).ToIntPoint();
}

// Goes through the whole-unit logical point, as the picks do, so a point drawn from here lands on
// the same device point that a click is compared with.
CPoint DeviceOfWorld(const CViewTransform& t, double x, double y) {
    return DeviceOf(t, t.WorldToLog(x, y));
}

CKelJoint* NearestJoint(const CViewTransform& t, const CKelControl& m, CPoint click, CPoint* at) {
    Nearest<CKelJoint> nearest(DeviceOf(t, click));
    for (CKelJoint* j : m.m_listJoints) {
        const CPoint lp = JointLogical(t, *j);
        // Written at each improvement, so at the end it belongs to the joint returned. When no
        // joint is hit, *at keeps its old value.
        if (nearest.Offer(j, DeviceOf(t, lp)) && at) *at = lp;
    }
    return nearest.found;
}

CKelElement* NearestMember(const CViewTransform& t, const CKelControl& m, CPoint click) {
    Nearest<CKelElement> nearest(DeviceOf(t, click));
    for (CKelElement* e : m.m_listElements) {
        const CKelJoint* j0 = e->GetJoint(0);
        const CKelJoint* j1 = e->GetJoint(1);
        if (!j0 || !j1) continue;
        // foot carries the click in and the foot of the perpendicular out. A negative result drops
        // the member.
        CPoint foot = nearest.click;
        if (PerpendicularFoot(DeviceOf(t, JointLogical(t, *j0)), DeviceOf(t, JointLogical(t, *j1)),
                              foot) < 0)
            continue;
        nearest.Offer(e, foot);
    }
    return nearest.found;
}

CSubLine* NearestSubLine(const CViewTransform& t, const CKelControl& m, CPoint click) {
    Nearest<CSubLine> nearest(DeviceOf(t, click));
    for (CSubLine* s : m.m_listSubLines) {
        if (!IsAuxiliary(*s)) continue;
        // The foot shares the click's other coordinate, so a line can be picked anywhere along its
        // length.
        const CPoint foot = s->GetKind() == 0 ? CPoint{LineLogicalX(t, s->GetPos()), click.y}
                                              : CPoint{click.x, LineLogicalY(t, s->GetPos())};
        nearest.Offer(s, DeviceOf(t, foot));
    }
    return nearest.found;
}

int SnapToLineCrossing(const CViewTransform& t, const CKelControl& m, bool subLines,
                       bool mainLines, CDrawPoint& p) {
    if (!subLines && !mainLines) return kNoDistance;
    // A crossing of an auxiliary line with a main line counts only when both flags are set, since
    // each of its two lines must pass on its own.
    auto takes = [&](const CSubLine& s, int auxKind, int axisKind) {
        return (s.GetKind() == auxKind && subLines) || (s.GetKind() == axisKind && mainLines);
    };
    // The click is copied here, so moving p inside the loop does not shift the point that later
    // crossings are measured from.
    Nearest<const CSubLine> nearest(DeviceOf(t, p.GetLogical()));
    for (const CSubLine* v : m.m_listSubLines) {
        if (!takes(*v, 0, 2)) continue;
        for (const CSubLine* h : m.m_listSubLines) {
            if (!takes(*h, 1, 3)) continue;
            const CPoint lp = t.WorldToLog(v->GetPos(), h->GetPos());
            if (!nearest.Offer(v, DeviceOf(t, lp))) continue;
            p.SetLogical(lp.x, lp.y);
            // The world values are the lines' exact positions, not values converted back from the
            // rounded logical point. p is untouched when no crossing is in reach.
            p.SetWorldX(v->GetPos());
            p.SetWorldY(h->GetPos());
        }
    }
    return nearest.best;
}

int SnapToGrid(const CViewTransform& t, double pitch, bool grid, CDrawPoint& p) {
    // A pitch of zero (or less, or not a number) is no grid at all.
    if (!grid || !(pitch > 0.0) || !std::isfinite(pitch)) return kNoDistance;
    double x, y;
    t.LogToWorld(p.GetLogical().x, p.GetLogical().y, x, y);
    // std::round takes halves away from zero and needs no int range.
    const double gx = pitch * std::round(x / pitch);
    const double gy = pitch * std::round(y / pitch);
    const CPoint c = DeviceOf(t, p.GetLogical());
    const CPoint lp = t.WorldToLog(gx, gy);
    const CPoint dp = DeviceOf(t, lp);
    // Even the nearest grid point may lie outside the pick box on a coarse grid; p then stays as
    // it was.
    if (!InHalfOpen(PickBox(c), dp)) return kNoDistance;
    p.SetLogical(lp.x, lp.y);
    p.SetWorldX(gx);
    p.SetWorldY(gy);
    return PointDistance(c, dp);
}

CRect BandRect(const CViewTransform& t, CPoint a, CPoint b) {
    // Logical y points up, so the top edge takes the larger y. Corners (100, 50) and (20, 80) give
    // (20, 80) as top left and (100, 50) as bottom right, whichever way the band was dragged.
    const CPoint topLeft = DeviceOf(t, {std::min(a.x, b.x), std::max(a.y, b.y)});
    const CPoint bottomRight = DeviceOf(t, {std::max(a.x, b.x), std::min(a.y, b.y)});
    return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

std::vector<CKelJoint*> JointsInRect(const CViewTransform& t, const CKelControl& m, const CRect& r) {
    std::vector<CKelJoint*> out;
    for (CKelJoint* j : m.m_listJoints)
        if (InHalfOpen(r, DeviceOf(t, JointLogical(t, *j)))) out.push_back(j);
    return out;
}

std::vector<CKelElement*> MembersInRect(const CViewTransform& t, const CKelControl& m,
                                        const CRect& r, const AngleFilter& filter) {
    std::vector<CKelElement*> out;
    for (CKelElement* e : m.m_listElements) {
        const CKelJoint* j0 = e->GetJoint(0);
        const CKelJoint* j1 = e->GetJoint(1);
        if (!j0 || !j1) continue;
        const CPoint a = DeviceOf(t, JointLogical(t, *j0));
        const CPoint b = DeviceOf(t, JointLogical(t, *j1));
        // Touching the rectangle is enough; the member need not lie inside it. The angle filter
        // gets the device points, so it judges the direction as displayed.
        if (SegmentTouchesRect(r, a, b) && PassesAngleFilter(filter, a, b)) out.push_back(e);
    }
    return out;
}

std::vector<CSubLine*> SubLinesInRect(const CViewTransform& t, const CKelControl& m, const CRect& r) {
    std::vector<CSubLine*> out;
    const CSize sheet = t.SheetLogicalSize();
    for (CSubLine* s : m.m_listSubLines) {
        if (!IsAuxiliary(*s)) continue;
        // An auxiliary line stores only a position, so it is tested as a segment across the sheet,
        // which spans x from 0 to cx and y from 0 down to -cy. A band wholly off the sheet
        // therefore selects none.
        CPoint a, b;
        if (s->GetKind() == 0) {
            const int x = LineLogicalX(t, s->GetPos());
            a = {x, 0};
            b = {x, -sheet.cy};
        } else {
            const int y = LineLogicalY(t, s->GetPos());
            a = {0, y};
            b = {sheet.cx, y};
        }
        if (SegmentTouchesRect(r, DeviceOf(t, a), DeviceOf(t, b))) out.push_back(s);
    }
    return out;
}

}  // namespace kel
