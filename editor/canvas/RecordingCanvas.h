// A canvas that records every call, with the state it was made in, for tests.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editor/canvas/Canvas.h"

namespace kel {

struct CanvasRecord {
    enum class Kind {
        // state changes
        pen, brush, rop, bkMode, textColour, font, layer, lineType,
        // drawing
        line, circle, text, pixel, screenLine, screenRect, snapMark,
    };
    Kind kind;
    CanvasState state;  // after the call
    CPointD a;          // line
    CPointD b;
    CRectD rect;  // circle
    CPoint p;     // text (top-left), pixel, snap mark, screen line and rectangle
    CPoint q;     // screen line and rectangle
    std::string text;
    int escapement = 0;
    int height = 0;
    COLORREF colour = 0;  // pixel, snap mark

    bool IsDrawing() const { return kind >= Kind::line; }
};

class RecordingCanvas : public Canvas {
public:
    RecordingCanvas(const CViewTransform& transform, const FontMeasurer& measurer,
                    bool exporting = false)
        : Canvas(transform, measurer), m_bExporting(exporting) {}

    bool exporting() const override { return m_bExporting; }
    // As the screen: only what meets `exposed` is drawn (when set), small texts are left out.
    bool screen() const override { return onScreen; }
    bool Exposed(const CRectD& logical) const override;
    bool ExposedRect(CRectD& logical) const override;

    void Line(CPointD a, CPointD b) override;
    void Circle(const CRectD& r) override;
    void Text(int x, int y, const std::string& cp932, int escapement, int height) override;
    void Pixel(CPoint p, COLORREF colour) override;
    void ScreenLine(CPoint a, CPoint b) override;
    void ScreenRect(CPoint a, CPoint b) override;
    void SnapMark(CPoint p, COLORREF colour) override;

    // The drawing calls only, in order.
    std::vector<CanvasRecord> Drawn() const;
    // One line per call ("line 0,0 10,-5", "pen dot 1 0x808080", ...), for whole passes.
    std::vector<std::string> Trace() const;
    static std::string Describe(const CanvasRecord& r);

    std::vector<CanvasRecord> records;
    bool onScreen = false;
    std::optional<CRectD> exposed;  // logical, left < right, bottom < top

protected:
    void StateChanged(Change what) override;

private:
    CanvasRecord& Add(CanvasRecord::Kind kind);
    bool m_bExporting;
};

}  // namespace kel
