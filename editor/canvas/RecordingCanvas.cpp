/*
 * Keeps a list of everything done to the canvas instead of drawing it. State changes and drawing
 * calls go through Add into one sequence, each with a copy of the state at that moment. Drawn
 * filters that sequence down to the drawing calls, while Trace turns all of it into lines of text
 * that can be compared.
 */
#include "editor/canvas/RecordingCanvas.h"

#include <algorithm>

#include "platform/core/Format.h"

namespace kel {
namespace {

const char* StyleName(PenStyle s) {
    switch (s) {
    case PenStyle::solid: return "solid";
    case PenStyle::dot: return "dot";
    case PenStyle::dashDotDot: return "dashdotdot";
    }
    return "?";
}

const char* BrushName(Brush b) {
    switch (b) {
    case Brush::white: return "white";
    case Brush::hollow: return "hollow";
    case Brush::black: return "black";
    }
    return "?";
}

const char* RopName(RasterOp r) {
    switch (r) {
    case RasterOp::copyPen: return "copypen";
    case RasterOp::maskPen: return "maskpen";
    case RasterOp::xorPen: return "xorpen";
    }
    return "?";
}

// %g keeps six significant digits, so 1234567.5 is written as 1.23457e+06 and smaller differences
// do not show in a trace.
std::string Pt(CPointD p) { return Format("%g,%g", p.x, p.y); }
std::string Pt(CPoint p) { return Format("%d,%d", p.x, p.y); }

}  // namespace

// The reference points into the records vector and holds only until the next Add, which may move
// the elements; callers fill in their fields at once.
CanvasRecord& RecordingCanvas::Add(CanvasRecord::Kind kind) {
    CanvasRecord& r = records.emplace_back();
    r.kind = kind;
    r.state = State();
    return r;
}

void RecordingCanvas::StateChanged(Change what) {
    // Indexed by the value of Change, so the order here must follow that enum: Change::font is 5
    // and picks the sixth entry. A new Change needs its entry at the same place, or the index
    // picks a wrong kind or runs past the end.
    static constexpr CanvasRecord::Kind kinds[] = {
        CanvasRecord::Kind::pen,        CanvasRecord::Kind::brush, CanvasRecord::Kind::rop,
        CanvasRecord::Kind::bkMode,     CanvasRecord::Kind::textColour,
        CanvasRecord::Kind::font,       CanvasRecord::Kind::layer,
        CanvasRecord::Kind::lineType,
    };
    Add(kinds[static_cast<int>(what)]);
}

void RecordingCanvas::Line(CPointD a, CPointD b) {
    CanvasRecord& r = Add(CanvasRecord::Kind::line);
    r.a = a;
    r.b = b;
}

void RecordingCanvas::Circle(const CRectD& rect) { Add(CanvasRecord::Kind::circle).rect = rect; }

void RecordingCanvas::Text(int x, int y, const std::string& cp932, int escapement, int height) {
    CanvasRecord& r = Add(CanvasRecord::Kind::text);
    r.p = {x, y};
    r.text = cp932;
    r.escapement = escapement;
    r.height = height;
}

void RecordingCanvas::Pixel(CPoint p, COLORREF colour) {
    CanvasRecord& r = Add(CanvasRecord::Kind::pixel);
    r.p = p;
    r.colour = colour;
}

void RecordingCanvas::ScreenLine(CPoint a, CPoint b) {
    CanvasRecord& r = Add(CanvasRecord::Kind::screenLine);
    r.p = a;
    r.q = b;
}

void RecordingCanvas::ScreenRect(CPoint a, CPoint b) {
    CanvasRecord& r = Add(CanvasRecord::Kind::screenRect);
    r.p = a;
    r.q = b;
}

void RecordingCanvas::SnapMark(CPoint p, COLORREF colour) {
    CanvasRecord& r = Add(CanvasRecord::Kind::snapMark);
    r.p = p;
    r.colour = colour;
}

bool RecordingCanvas::Exposed(const CRectD& r) const {
    if (!exposed) return true;
    // The corners of r may come in either order, so they are sorted first; those of the exposed
    // rectangle are taken as already ordered. Touching edges count: with exposed->right at 100, a
    // rectangle from 100 to 120 passes this side of the test and one from 101 does not.
    const double left = std::min(r.left, r.right), right = std::max(r.left, r.right);
    const double bottom = std::min(r.top, r.bottom), top = std::max(r.top, r.bottom);
    return left <= exposed->right && right >= exposed->left && bottom <= exposed->top &&
           top >= exposed->bottom;
}

bool RecordingCanvas::ExposedRect(CRectD& r) const {
    if (!exposed) return false;
    r = *exposed;
    return true;
}

// The copies keep their order and their state, so the pen or font of a drawing call can be checked
// without the state records left out here.
std::vector<CanvasRecord> RecordingCanvas::Drawn() const {
    std::vector<CanvasRecord> out;
    for (const CanvasRecord& r : records)
        if (r.IsDrawing()) out.push_back(r);
    return out;
}

std::vector<std::string> RecordingCanvas::Trace() const {
    std::vector<std::string> out;
    out.reserve(records.size());
    for (const CanvasRecord& r : records) out.push_back(Describe(r));
    return out;
}

// State records print the value from their snapshot, which is already the new one. Drawing records
// print just their own arguments, so the pen of a line has to be read from the last pen line
// before it in the trace.
std::string RecordingCanvas::Describe(const CanvasRecord& r) {
    using K = CanvasRecord::Kind;
    const CanvasState& s = r.state;
    switch (r.kind) {
    case K::pen: return Format("pen %s %d 0x%06X", StyleName(s.pen.style), s.pen.width, s.pen.colour);
    case K::brush: return Format("brush %s", BrushName(s.brush));
    case K::rop: return Format("rop %s", RopName(s.rop));
    case K::bkMode: return s.bkMode == BkMode::opaque ? "bkmode opaque" : "bkmode transparent";
    case K::textColour: return Format("textcolour 0x%06X", s.textColour);
    case K::font:
        // Fonts that differ in other fields alone give the same line.
        return Format("font \"%s\" %d %d esc %d", s.font.FaceName().c_str(), s.font.lfHeight,
                      s.font.lfWeight, s.font.lfEscapement);
    case K::layer: return Format("layer %d", s.layer);
    case K::lineType: return Format("linetype %d", s.lineType);
    case K::line: return "line " + Pt(r.a) + " " + Pt(r.b);
    case K::circle:
        return Format("circle %g,%g %g,%g", r.rect.left, r.rect.top, r.rect.right, r.rect.bottom);
    case K::text:
        // The text is joined on as it is, outside Format, and a quote inside it is not escaped.
        return "text " + Pt(r.p) + " \"" + r.text + Format("\" esc %d h %d", r.escapement, r.height);
    case K::pixel: return "pixel " + Pt(r.p) + Format(" 0x%06X", r.colour);
    case K::screenLine: return "screenline " + Pt(r.p) + " " + Pt(r.q);
    case K::screenRect: return "screenrect " + Pt(r.p) + " " + Pt(r.q);
    case K::snapMark: return "snapmark " + Pt(r.p) + Format(" 0x%06X", r.colour);
    }
    return "?";
}

}  // namespace kel
