// The frame drawing, written once against the canvas: the same calls draw the screen, the
// printed page, the DXF file and the tests' recordings.
#pragma once

#include "editor/canvas/Canvas.h"
#include "editor/draw/DrawSettings.h"
#include "editor/draw/ViewCore.h"

namespace kel {

// The whole drawing of the view's model, in the drawing order; it sets the view's working
// values (rigid-zone mode, largest displacement and stress) on the way.
void DrawAll(Canvas& dc, CKelViewCore& view, const DocDrawSettings& doc);

// The two reference axes through the world origin, across the whole sheet.
void DrawAxes(const DocDrawSettings& doc, Canvas& dc);

}  // namespace kel
