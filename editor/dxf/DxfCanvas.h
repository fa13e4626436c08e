// The frame drawing into a DXF file: the canvas that turns the drawing's lines, circles and
// texts into entities of an open CDxfFile, and the export of a whole sheet through it.
#pragma once

#include <string>

#include "editor/canvas/Canvas.h"
#include "editor/dxf/DxfFile.h"

namespace kel {

class CKelViewCore;
struct DocDrawSettings;

// Entities in full-size millimetres from the sheet's lower-left corner, on the layer and (for
// lines) the line type the drawing selected last. Pixels, screen lines and rectangles and
// snap marks belong to the screen and are left out. Texts are anchored at their baseline:
// the file's TEXT has no top-left anchor.
class DxfCanvas : public Canvas {
public:
    DxfCanvas(CDxfFile& file, const CViewTransform& transform, const FontMeasurer& measurer);

    bool exporting() const override { return true; }

    void Line(CPointD a, CPointD b) override;
    void Circle(const CRectD& r) override;
    void Text(int x, int y, const std::string& cp932, int escapement, int height) override;
    void Pixel(CPoint, COLORREF) override {}
    void ScreenLine(CPoint, CPoint) override {}
    void ScreenRect(CPoint, CPoint) override {}
    void SnapMark(CPoint, COLORREF) override {}

protected:
    void StateChanged(Change what) override;

private:
    CDxfFile& m_file;
};

// The whole drawing of the view's model as the file at path, at the model's own scale
// whatever the view's zoom: the drawing goes through a copy of the view's transform, so the
// view's scale and scroll position stay as they were. False when the file could not be
// written; nothing is left at path then.
bool ExportDrawingDxf(CKelViewCore& view, const DocDrawSettings& doc, const FontMeasurer& measurer,
                      const std::string& path);

}  // namespace kel
