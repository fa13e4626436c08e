// Picking, snapping and selection on the screen: the model walks of editor/geometry through
// the view's own transform, with the selected flags and the snap marks.
#include "app/KelDoc.h"
#include "editor/KelView.h"
#include "editor/geometry/ModelPick.h"
#include "model/KelControl.h"

using kel::CDrawPoint;
using kel::CPoint;

namespace {

// Colours of the snap marks: members, auxiliary lines, grid.
constexpr int kFrameColour = 0;
// The three values are indices into the document's m_crColour, read through DocColour, not colours
// themselves.
constexpr int kGridColour = 14;
constexpr int kSubLineColour = 16;

// Appends to out without clearing it, and returns only what this call found: with 2 objects
// already in out and 3 found, out ends with 5 and the result is 3.
template <class T>
int Select(const std::vector<T*>& found, std::vector<T*>& out) {
    for (T* o : found) {
        o->SetSelected(1);
        out.push_back(o);
    }
    return static_cast<int>(found.size());
}

// Resets the flags only; the caller's list keeps its entries.
template <class T>
void Unselect(const std::vector<T*>& objects) {
    for (T* o : objects) o->SetSelected(0);
}

}  // namespace

// Without a document the result is 0; otherwise index must lie within m_crColour, as it is not
// checked here.
COLORREF CKelView::DocColour(int index) const {
    const CKelDoc* doc = GetDocument();
    return doc ? doc->m_crColour[index] : 0;
}

// Tries the nearest joint first, then, when snapping, a line crossing, then the grid, and last the
// free point. Null therefore doesn't mean that nothing was snapped to: the caller reads the place
// from p. Without a model p stays untouched.
CKelJoint* CKelView::PickJoint(CDrawPoint& p, int snap) {
    if (!Model()) return nullptr;
    CPoint at;
    if (CKelJoint* j = kel::NearestJoint(Transform(), *Model(), p.GetLogical(), &at)) {
        p.SetLogical(at.x, at.y);
        // World coordinates come from the joint itself, not converted back from the logical point,
        // so they match the model exactly.
        p.SetWorldX(j->GetCoord(0));
        p.SetWorldY(j->GetCoord(1));
        if (snap) {
            MarkSnapPoint(at, DocColour(kFrameColour));
        } else {
            // Only a pick without snap selects the joint; a snap just marks it.
            j->SetSelected(1);
            InvalidateFrame();
        }
        return j;
    }
    if (snap) {
        // The snap works on a copy, so p changes only when a crossing was found.
        CDrawPoint q = p;
        if (SnapToLineCrossing(q) != kel::kNoDistance) {
            p = q;
            MarkSnapPoint(p.GetLogical(), DocColour(kSubLineColour));
            return nullptr;
        }
        // Starts again from the clicked point, whatever the failed crossing search did to q.
        q = p;
        if (SnapToGrid(q) != kel::kNoDistance) {
            p = q;
            MarkSnapPoint(p.GetLogical(), DocColour(kGridColour));
            return nullptr;
        }
    }
    // The free point, where it was clicked.
    double x, y;
    Transform().LogToWorld(p.GetLogical().x, p.GetLogical().y, x, y);
    p.SetWorldX(x);
    p.SetWorldY(y);
    return nullptr;
}

// Adds to the selection: members selected earlier keep their flag.
CKelElement* CKelView::PickMember(CPoint logical) {
    if (!Model()) return nullptr;
    CKelElement* e = kel::NearestMember(Transform(), *Model(), logical);
    if (e) {
        e->SetSelected(1);
        InvalidateFrame();
    }
    return e;
}

CSubLine* CKelView::PickSubLine(CPoint logical) {
    if (!Model()) return nullptr;
    CSubLine* s = kel::NearestSubLine(Transform(), *Model(), logical);
    if (s) {
        s->SetSelected(1);
        InvalidateFrame();
    }
    return s;
}

int CKelView::SnapToLineCrossing(CDrawPoint& p) const {
    const CKelDoc* doc = GetDocument();
    // Reports a lacking model or document as "nothing near", so PickJoint simply goes on to its
    // next choice.
    if (!Model() || !doc) return kel::kNoDistance;
    return kel::SnapToLineCrossing(Transform(), *Model(), doc->Switch(kel::kSwSubLine) != 0,
                                   doc->Switch(kel::kSwMainLine) != 0, p);
}

int CKelView::SnapToGrid(CDrawPoint& p) const {
    const CKelDoc* doc = GetDocument();
    if (!Model() || !doc) return kel::kNoDistance;
    return kel::SnapToGrid(Transform(), Model()->m_dGridPitch, doc->Switch(kel::kSwGrid) != 0, p);
}

int CKelView::JointsInBand(std::vector<CKelJoint*>& out) {
    const CPoint a = m_ptBandStart.GetLogical(), b = m_ptBandCurrent.GetLogical();
    // A band whose ends coincide is a click without a drag and selects nothing.
    if (!Model() || a == b) return 0;
    const int n = Select(kel::JointsInRect(Transform(), *Model(), kel::BandRect(Transform(), a, b)), out);
    if (n) InvalidateFrame();
    return n;
}

int CKelView::MembersInBand(std::vector<CKelElement*>& out) {
    const CPoint a = m_ptBandStart.GetLogical(), b = m_ptBandCurrent.GetLogical();
    if (!Model() || a == b) return 0;
    // Unlike joints and auxiliary lines, members must also pass the view's angle range.
    const kel::AngleFilter filter{m_nRangeMode, m_dAngleFrom, m_dAngleTo};
    const int n = Select(
        kel::MembersInRect(Transform(), *Model(), kel::BandRect(Transform(), a, b), filter), out);
    if (n) InvalidateFrame();
    return n;
}

int CKelView::SubLinesInBand(std::vector<CSubLine*>& out) {
    const CPoint a = m_ptBandStart.GetLogical(), b = m_ptBandCurrent.GetLogical();
    if (!Model() || a == b) return 0;
    const int n = Select(kel::SubLinesInRect(Transform(), *Model(), kel::BandRect(Transform(), a, b)), out);
    if (n) InvalidateFrame();
    return n;
}

void CKelView::ClearSelection(const std::vector<CKelJoint*>& objects) {
    Unselect(objects);
    // Redraws even for an empty list, unlike the band selections, which redraw only after a find.
    InvalidateFrame();
}

void CKelView::ClearSelection(const std::vector<CKelElement*>& objects) {
    Unselect(objects);
    InvalidateFrame();
}

void CKelView::ClearSelection(const std::vector<CSubLine*>& objects) {
    Unselect(objects);
    InvalidateFrame();
}
