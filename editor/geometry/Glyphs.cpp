/*
 * Pen-command tables for the direction, support and arrow symbols, each closed by a command 9
 * record because the extern declarations give a reader no length.
 */
#include "editor/geometry/Glyphs.h"

namespace kel {

const GlyphRecord g_glyphDirection[] = {{-2, 0.7, 1}, {0, 0, 0}, {-2, -0.7, 2}, {0, 0, 9}};

const GlyphRecord g_glyphRoller[] = {{0, 0, 1},      {-1.5, -2.6, 0}, {1.5, -2.6, 0}, {0, 0, 2},
                                     {-1.5, -3.6, 1}, {1.5, -3.6, 2},  {0, 0, 9}};

const GlyphRecord g_glyphPin[] = {{0, 0, 1}, {-1.5, -2.6, 0}, {1.5, -2.6, 0}, {0, 0, 2}, {0, 0, 9}};

// The circles have radius |-1| = 1, so they touch the line at y = 0 from below.
const GlyphRecord g_glyphGuided[] = {{-2, 0, 1}, {2, 0, 2}, {-1.2, -1, 3}, {1.2, -1, 3}, {0, 0, 9}};

// Each hatch stroke runs 0.75 left and 1.5 down from the base line.
const GlyphRecord g_glyphFixed[] = {{-2, 0, 1},    {2, 0, 2},       {-1.25, 0, 1},
                                    {-2, -1.5, 2}, {0, 0, 1},       {-0.75, -1.5, 2},
                                    {1.25, 0, 1},  {0.5, -1.5, 2},  {0, 0, 9}};

const GlyphRecord g_glyphRotation[] = {{-2, 0, 1}, {2, 0, 2}, {0, 0, 9}};

const GlyphRecord g_glyphArrow[] = {{-1, 0.5, 1}, {0, 0, 0}, {-1, -0.5, 2}, {0, 0, 9}};

}  // namespace kel
