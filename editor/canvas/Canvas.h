// The drawing context every drawing routine draws through, in logical units (0.1 mm, y up).
// Implementations: the Qt canvas (screen, printer, preview), the DXF canvas and the
// recording canvas of the tests. No Qt here.
//
// State setters return the previous value, so a routine can put back what it found. Layer
// and line type matter to the DXF canvas only; exporting() tells the drawing whether it is
// writing a file (some sizes differ there). Lines, circles and texts are exported; pixels,
// screen lines and rectangles and snap marks are for the screen only.
#pragma once

#include <string>
#include <utility>

#include "editor/geometry/Geometry.h"
#include "platform/core/ColorRef.h"
#include "platform/core/LogFont.h"

namespace kel {

class CViewTransform;

enum class PenStyle { solid, dot, dashDotDot };

// Width is in logical units; the drawing uses 1 throughout (one device pixel on the screen).
struct Pen {
    PenStyle style = PenStyle::solid;
    int width = 1;
    COLORREF colour = 0;
    bool operator==(const Pen&) const = default;
};

// White is what a fresh context starts with; the drawing selects the stock hollow and black.
enum class Brush { white, hollow, black };

enum class RasterOp {
    copyPen,  // the pen colour
    maskPen,  // pen AND screen: diagrams darken what they cross
    xorPen,   // pen XOR screen: drawing twice removes it
};

enum class BkMode { transparent, opaque };

// Metrics of a font, in logical units.
struct FontMetrics {
    int height = 0;           // ascent + descent
    int externalLeading = 0;
    int aveCharWidth = 0;
    bool operator==(const FontMetrics&) const = default;
};

struct TextExtent {
    int cx = 0;
    int cy = 0;
    bool operator==(const TextExtent&) const = default;
};

// Measures fonts for a canvas; one is injected, so that what the drawing computes from
// text sizes is the same wherever it is drawn. Heights of the fonts are logical units.
class FontMeasurer {
public:
    virtual ~FontMeasurer() = default;
    virtual FontMetrics Metrics(const LogFont& font) const = 0;
    virtual TextExtent Extent(const LogFont& font, const std::string& cp932) const = 0;
};

// The same numbers on every machine: height = |font height|, no leading, width = height/2,
// a text's extent = bytes * height / 2 by height. Golden files and tests use it.
class FixedFontMeasurer : public FontMeasurer {
public:
    FontMetrics Metrics(const LogFont& font) const override;
    TextExtent Extent(const LogFont& font, const std::string& cp932) const override;
};

// Everything a setter changes, as one value (the recorder snapshots it).
struct CanvasState {
    Pen pen;
    Brush brush = Brush::white;
    RasterOp rop = RasterOp::copyPen;
    BkMode bkMode = BkMode::opaque;  // as a fresh device context
    COLORREF textColour = 0;
    LogFont font;
    int layer = 0;
    int lineType = 0;
    bool operator==(const CanvasState&) const = default;
};

class Canvas {
public:
    Canvas(const CViewTransform& transform, const FontMeasurer& measurer)
        : m_transform(transform), m_measurer(measurer) {}
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    virtual ~Canvas() = default;

    // The transform of this drawing pass: drawing code converts with it, never with another
    // (a print pass moves the origin, an export has its own scale).
    const CViewTransform& Transform() const { return m_transform; }

    // State; each setter returns the previous value.
    Pen SelectPen(const Pen& pen);
    Brush SelectBrush(Brush brush);
    RasterOp SetRasterOp(RasterOp rop);
    BkMode SetBkMode(BkMode mode);
    COLORREF SetTextColour(COLORREF colour);
    // The font as described; its height is in logical units (< 0 character height,
    // > 0 cell height), its escapement turns the texts written with it.
    LogFont SelectFont(const LogFont& font);
    // DXF layer 0 to 15 and line type 0 to 4 of the entities that follow.
    int SetLayer(int layer);
    int SetLineType(int lineType);
    const CanvasState& State() const { return m_state; }

    // True while the drawing goes to a file (DXF).
    virtual bool exporting() const { return false; }
    // True for the screen, where texts too small to read and what lies outside the exposed
    // rectangle may be left out; never for a printer or a file.
    virtual bool screen() const { return false; }
    // The exposed part of the sheet in logical units (screen only; else everything).
    virtual bool Exposed(const CRectD& logical) const;
    // The exposed part as one logical rectangle (left < right, bottom < top), for drawing
    // that visits points by position; false where everything is to be drawn.
    virtual bool ExposedRect(CRectD& logical) const;

    // Exported primitives.
    // A line between unrounded logical points with the selected pen.
    virtual void Line(CPointD a, CPointD b) = 0;
    // The ellipse inscribed in the rectangle (callers pass squares), selected pen and brush.
    virtual void Circle(const CRectD& r) = 0;
    // A text with its top-left corner at (x, y), in the selected font and text colour, turned
    // about that corner by the font's escapement. escapement (tenths of a degree) and height
    // (the text line height, logical units) are what a file needs to place it.
    virtual void Text(int x, int y, const std::string& cp932, int escapement, int height) = 0;

    // Screen-only primitives.
    virtual void Pixel(CPoint p, COLORREF colour) = 0;
    // Integer logical points, the selected pen.
    virtual void ScreenLine(CPoint a, CPoint b) = 0;
    // Corners a and b, the selected pen and brush.
    virtual void ScreenRect(CPoint a, CPoint b) = 0;
    // A square of 5 device pixels each way around p: solid pen of the colour, mask-pen,
    // the selected brush.
    virtual void SnapMark(CPoint p, COLORREF colour) = 0;

    // Measurement of the selected font (its metrics asked once per font selected).
    FontMetrics Metrics() const;
    TextExtent Extent(const std::string& cp932) const { return m_measurer.Extent(m_state.font, cp932); }
    const FontMeasurer& Measurer() const { return m_measurer; }

protected:
    enum class Change { pen, brush, rop, bkMode, textColour, font, layer, lineType };
    // After every state change (also when the value stays the same).
    virtual void StateChanged(Change) {}

private:
    template <typename T>
    T Replace(T& field, const T& value, Change what) {
        T old = std::exchange(field, value);
        StateChanged(what);
        return old;
    }

    const CViewTransform& m_transform;
    const FontMeasurer& m_measurer;
    CanvasState m_state;
    mutable FontMetrics m_metrics;
    mutable bool m_bMetricsKnown = false;
};

}  // namespace kel
