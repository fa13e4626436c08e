// Symbols as short tables of pen commands in glyph units of 100 model millimetres (so they
// grow and shrink with the frame), y up, origin at the point the symbol is drawn at.
#pragma once

namespace kel {

enum GlyphCommand : int {
    kGlyphLine = 0,     // line from the pen position (inside a stroke)
    kGlyphMove = 1,     // the pen position becomes the point
    kGlyphLineEnd = 2,  // line from the pen position (last segment of a stroke)
    kGlyphCircle = 3,   // circle centred at the point, radius |y|
    kGlyphEnd = 9,
};

struct GlyphRecord {
    double x;
    double y;
    int command;
};

extern const GlyphRecord g_glyphDirection[];  // member direction chevron, pointing along +x
extern const GlyphRecord g_glyphRoller[];
extern const GlyphRecord g_glyphPin[];
extern const GlyphRecord g_glyphGuided[];
extern const GlyphRecord g_glyphFixed[];
extern const GlyphRecord g_glyphRotation[];
extern const GlyphRecord g_glyphArrow[];  // arrowhead, tip at the origin, pointing +x

}  // namespace kel
