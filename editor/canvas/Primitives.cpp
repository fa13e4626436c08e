/*
 * Turns the drawing routines' requests into calls on whichever canvas they are given. Glyph tables
 * are turned and scaled in world units, then drawn in logical ones. Texts beside a member take two
 * steps: PrepareMemberText works out the frame and the turned font, the caller selects that font,
 * and PlaceMemberText writes with the same frame.
 */
#include "editor/canvas/Primitives.h"

#include <cmath>

#include "editor/geometry/ViewTransform.h"
#include "model/KelElement.h"
#include "model/KelJoint.h"

namespace kel {

void DrawText(Canvas& dc, int x, int y, const std::string& cp932, int escapement, int height) {
    dc.Text(x, y, cp932, escapement, height);
}

void DrawLine(Canvas& dc, CPointD p1, CPointD p2) { dc.Line(p1, p2); }

void DrawCircle(Canvas& dc, const CRectD& r) { dc.Circle(r); }

// Table coordinates count 100 world units each and are turned before being added to the origin:
// with sine 1 and cosine 0, (1, 0) lands 100 units up the world y axis. A table has to open with a
// move or a circle, since pen is not set to the origin beforehand.
void DrawGlyph(Canvas& dc, CPointD origin, const GlyphRecord* table, double sine, double cosine) {
    const CViewTransform& t = dc.Transform();
    double ox, oy;
    t.LogToWorldD(origin.x, origin.y, ox, oy);
    CPointD pen;
    for (const GlyphRecord* g = table; g->command != kGlyphEnd; ++g) {
        CPointD q = t.WorldToLogD(ox + 100 * (cosine * g->x - sine * g->y),
                                  oy + 100 * (sine * g->x + cosine * g->y));
        if (g->command == kGlyphCircle) {
            // The radius is |y| and the centre lies at (x, y), so the circle touches the glyph's
            // own x axis.
            double r = t.WorldLenToLogD(std::fabs(g->y) * 100);
            dc.Circle({q.x - r, q.y - r, q.x + r, q.y + r});
        } else if (g->command != kGlyphMove) {
            dc.Line(pen, q);
        }
        pen = q;
    }
}

void DrawScreenLine(Canvas& dc, CPoint a, CPoint b) { dc.ScreenLine(a, b); }

void DrawScreenRect(Canvas& dc, CPoint a, CPoint b) { dc.ScreenRect(a, b); }

void DrawAuxPreview(Canvas& dc, int x, int y, int mode) {
    CSize sheet = dc.Transform().SheetLogicalSize();
    if (mode == 20)
        dc.ScreenLine({x, 0}, {x, -sheet.cy});
    else
        dc.ScreenLine({0, y}, {sheet.cx, y});
}

CPointD TextBaselinePoint(int x, int y, int escapement, int height) {
    const double e = escapement * (-3.141592654) / 1800;
    return {x + height * std::sin(e), y - height * std::cos(e)};
}

int PrepareMemberText(Canvas& dc, const CKelElement& member, const LogFont& desc, LogFont* font,
                      int along, MemberTextFrame& frame) {
    const CKelJoint* start = member.GetJoint(0);
    const CKelJoint* end = member.GetJoint(1);
    if (!start || !end) return -1;
    const CViewTransform& t = dc.Transform();
    CPoint p1 = t.WorldToLog(start->GetCoord(0), start->GetCoord(1));
    CPoint p2 = t.WorldToLog(end->GetCoord(0), end->GetCoord(1));
    // These are the metrics of the font selected now, not of desc, so the caller selects a font of
    // the matching size first.
    FontMetrics m = dc.Metrics();
    int reversed = MeasureMemberText(p1, p2, member.GetCos(), member.GetSin(), along,
                                     m.height + m.externalLeading, m.aveCharWidth, frame);
    if (font) {
        *font = desc;
        font->lfHeight = FontHeightToLogical(desc.lfHeight);
        font->lfEscapement = frame.escapement;
        font->lfOrientation = frame.escapement;
    }
    return reversed;
}

void PlaceMemberText(Canvas& dc, const MemberTextFrame& frame, const std::string& cp932,
                     int position) {
    // The length is in bytes, so a double-byte character counts as two average widths.
    CPoint at = PlaceMemberTextPoint(frame, static_cast<int>(cp932.size()), position);
    DrawText(dc, at.x, at.y, cp932, frame.escapement, frame.th);
}

}  // namespace kel
