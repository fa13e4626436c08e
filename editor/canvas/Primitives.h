// The drawing primitives every routine of the frame drawing uses, on any canvas.
#pragma once

#include <string>

#include "editor/canvas/Canvas.h"
#include "editor/geometry/Glyphs.h"
#include "editor/geometry/MemberText.h"

class CKelElement;

namespace kel {

// Text with its top-left corner at logical (x, y); escapement is the selected font's, height
// the text line height.
void DrawText(Canvas& dc, int x, int y, const std::string& cp932, int escapement, int height);
void DrawLine(Canvas& dc, CPointD p1, CPointD p2);
// The circle inscribed in r (a square).
void DrawCircle(Canvas& dc, const CRectD& r);
// A glyph table at a logical origin, turned by the angle of the given sine and cosine; its
// lines and circles are exported like any other.
void DrawGlyph(Canvas& dc, CPointD origin, const GlyphRecord* table, double sine, double cosine);

// Screen only, never exported.
void DrawScreenLine(Canvas& dc, CPoint a, CPoint b);
void DrawScreenRect(Canvas& dc, CPoint a, CPoint b);
// The band of the auxiliary-line modes: mode 20 the vertical line through x over the sheet's
// height, any other mode the horizontal line through y over its width.
void DrawAuxPreview(Canvas& dc, int x, int y, int mode);

// Where a file anchors a text that the screen anchors at its top-left corner (x, y): one line
// height down in the text's own frame, in logical units.
CPointD TextBaselinePoint(int x, int y, int escapement, int height);

// Prepares a text along (along = 1) or across the member: its end points, the folded angle
// and the turned font made from desc (height in logical units, escapement set; not
// selected), measured on the font selected in dc. Returns the reversed flag, or -1 when an
// end joint is missing (then nothing is to be written).
int PrepareMemberText(Canvas& dc, const CKelElement& member, const LogFont& desc, LogFont* font,
                      int along, MemberTextFrame& frame);
// Writes the text at place 0 to 4 (MemberText.h) in the font and colour the caller selected.
void PlaceMemberText(Canvas& dc, const MemberTextFrame& frame, const std::string& cp932,
                     int position);

}  // namespace kel
