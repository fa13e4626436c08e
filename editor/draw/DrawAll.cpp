#include "editor/draw/Drawing.h"

#include "editor/canvas/Primitives.h"
#include "editor/geometry/ViewTransform.h"

namespace kel {

void DrawAll(Canvas& dc, CKelViewCore&, const DocDrawSettings& doc) {
    // Pen A, the hollow brush, copy-pen and a transparent background for the background groups.
    Pen oldPen = dc.SelectPen(Pen{PenStyle::solid, 1, 0});
    dc.SelectBrush(Brush::hollow);
    dc.SetRasterOp(RasterOp::copyPen);
    dc.SetBkMode(BkMode::transparent);
    DrawAxes(doc, dc);
    dc.SelectPen(oldPen);
}

void DrawAxes(const DocDrawSettings& doc, Canvas& dc) {
    if (!doc.switches[kSwMainLine]) return;
    dc.SetLayer(0);
    dc.SetLineType(0);
    Pen old = dc.SelectPen(Pen{PenStyle::solid, 1, doc.colours[15]});
    const CViewTransform& t = dc.Transform();
    const CSize o = t.Origin();
    const CSize a = t.Area();
    const double x = t.WorldLenToLogD(o.cx);
    const double y = -t.WorldLenToLogD(double(a.cy) - o.cy);
    DrawLine(dc, {x, 0.0}, {x, -t.WorldLenToLogD(a.cy)});
    DrawLine(dc, {0.0, y}, {t.WorldLenToLogD(a.cx), y});
    dc.SelectPen(old);
}

}  // namespace kel
