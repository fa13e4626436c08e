/*
 * Turns drawing calls in logical units into DXF entities: points go through LogToDxf, lengths
 * through LogLenToWorldD, and layer or line type changes are passed to the file as they happen.
 * ExportDrawingDxf opens the file, runs DrawAll through a canvas on it and then finishes it.
 * Entities have to come between those two steps, because a CDxfFile that is not open drops them.
 */
#include "editor/dxf/DxfCanvas.h"

#include "editor/canvas/Primitives.h"
#include "editor/draw/Drawing.h"
#include "editor/draw/ViewCore.h"
#include "editor/geometry/ViewTransform.h"
#include "model/KelControl.h"

namespace kel {

DxfCanvas::DxfCanvas(CDxfFile& file, const CViewTransform& transform, const FontMeasurer& measurer)
    : Canvas(transform, measurer), m_file(file) {
    // The base constructor cannot reach this class's StateChanged, so the starting layer and line
    // type are handed over here.
    m_file.SetLayer(State().layer);
    m_file.SetLineType(State().lineType);
}

void DxfCanvas::StateChanged(Change what) {
    if (what == Change::layer)
        m_file.SetLayer(State().layer);
    else if (what == Change::lineType)
        m_file.SetLineType(State().lineType);
}

void DxfCanvas::Line(CPointD a, CPointD b) {
    Transform().LogToDxf(a);
    Transform().LogToDxf(b);
    m_file.Line(a.x, a.y, b.x, b.y);
}

void DxfCanvas::Circle(const CRectD& r) {
    // From the unrounded square, so the radius may differ a little from the screen's circle.
    CPointD c = r.CenterPoint();
    Transform().LogToDxf(c);
    m_file.Circle(c.x, c.y, Transform().LogLenToWorldD(r.Width() / 2));
}

void DxfCanvas::Text(int x, int y, const std::string& cp932, int escapement, int height) {
    CPointD p = TextBaselinePoint(x, y, escapement, height);
    Transform().LogToDxf(p);
    // The angle changes sign and goes from tenths to whole degrees: an escapement of -900 is
    // written as 90.
    m_file.Text(p.x, p.y, cp932, Transform().LogLenToWorldD(height), -escapement / 10.0);
}

bool ExportDrawingDxf(CKelViewCore& view, const DocDrawSettings& doc, const FontMeasurer& measurer,
                      const std::string& path) {
    const CKelControl* model = view.Model();
    if (!model) return false;
    CDxfFile dxf;
    if (BeginDxfDrawing(dxf, path, model->m_nScale, model->m_sizeArea.cx, model->m_sizeArea.cy) != 0)
        return false;
    // Texts and symbols keep their paper sizes times the model's scale, whatever the zoom.
    CViewTransform t = view.Transform();
    t.SetScale(model->m_nScale);
    {
        DxfCanvas dc(dxf, t, measurer);
        DrawAll(dc, view, doc);
    }
    return EndDxfDrawing(dxf);
}

}  // namespace kel
