// The canvas over a QPainter: the screen (96 px per inch, logical points rounded to whole
// units, cosmetic 1 px pens) and printers (their resolution, unrounded points, pens one
// logical unit wide).
#pragma once

#include <QFont>
#include <QPen>
#include <QRawFont>
#include <QRect>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "editor/canvas/Canvas.h"
#include "editor/geometry/ViewTransform.h"

class QPainter;

namespace kel {

class GlyphMasks;

// Fonts measured at their logical height taken as pixels, on no device: the numbers do not
// depend on the zoom, the screen or the printer.
class QtFontMeasurer : public FontMeasurer {
public:
    FontMetrics Metrics(const LogFont& font) const override;
    TextExtent Extent(const LogFont& font, const std::string& cp932) const override;

private:
    struct Entry {
        QFont font;
        FontMetrics metrics;
        // Advances of the printable ASCII characters, measured on first use (< 0 before):
        // a text of them measures as their sum, without the cost of laying it out.
        double advance[95];
    };
    const Entry& Find(const LogFont& font) const;
    using Key = std::tuple<std::string, int, int, int, int>;
    mutable std::map<Key, Entry> m_cache;
    mutable LogFont m_lastFont;
    mutable Entry* m_pLast = nullptr;
};

// Printable ASCII (0x20 to 0x7E) only: such texts are measured and, into an image, written
// glyph by glyph without being laid out (numbers by the ten thousand).
bool IsPlainAscii(const std::string& text);

class QtCanvas : public Canvas {
public:
    // A glyph's cell to be copied: its pixels row by row, its width.
    struct CellBlockAt {
        const QRgb* pixels;
        int width;
    };

    enum class Target { screen, printer };
    // exposed: the device rectangle to paint (the screen's paint event); empty for all of
    // the device.
    QtCanvas(QPainter& painter, const CViewTransform& transform, const FontMeasurer& measurer,
             Target target, const QRect& exposed = QRect());
    ~QtCanvas() override;

    bool screen() const override { return m_target == Target::screen; }
    bool Exposed(const CRectD& logical) const override;
    bool ExposedRect(CRectD& logical) const override;

    void Line(CPointD a, CPointD b) override;
    void Circle(const CRectD& r) override;
    void Text(int x, int y, const std::string& cp932, int escapement, int height) override;
    void Pixel(CPoint p, COLORREF colour) override;
    void ScreenLine(CPoint a, CPoint b) override;
    void ScreenRect(CPoint a, CPoint b) override;
    void SnapMark(CPoint p, COLORREF colour) override;

    // The device point of a logical point (rounded to whole units and pixels on the screen).
    QPointF Device(CPointD p) const {
        const CViewTransform& t = Transform();
        if (m_target == Target::printer) {
            CPointD d = t.LogToDevice(p);
            return {d.x, d.y};
        }
        CPoint logical = p.ToIntPoint();
        CPointD d = t.LogToDevice({double(logical.x), double(logical.y)});
        return {double(RoundToInt(d.x)), double(RoundToInt(d.y))};
    }

protected:
    void StateChanged(Change what) override;

private:
    void Prepare();  // brings the painter up to the canvas state
    QPen MakePen(const Pen& pen) const;
    void SetComposition(RasterOp rop);
    bool DrawDeviceLine(QPointF a, QPointF b);

    // Into a 32-bit image without transform, solid 1 px lines, small circles and pixels are
    // written straight into its pixels, with the raster operation applied per pixel: the
    // painter's cost per call is many times that of the pixels of a short line.
    bool Direct() const;
    void Plot(int x, int y, QRgb colour, RasterOp rop) {
        if (x < m_nClipLeft || x > m_nClipRight || y < m_nClipTop || y > m_nClipBottom) return;
        QRgb& p = reinterpret_cast<QRgb*>(m_pBits + y * m_nStride)[x];
        switch (rop) {
        case RasterOp::copyPen: p = colour; break;
        case RasterOp::maskPen: p &= colour; break;
        case RasterOp::xorPen: p ^= colour & 0x00FFFFFF; break;
        }
    }
    void DirectLine(QPoint a, QPoint b);
    bool DirectCircle(const QRectF& device);
    // An upright plain-ASCII text with its baseline starting at device (x, baseline), glyph by
    // glyph from masks; false when the text or the font is not for this path.
    bool DirectText(double x, double baseline, const std::string& text);

    QPainter& m_painter;
    Target m_target;
    QRectF m_bounds;   // where lines are clipped to: the exposed rectangle with a margin
    QRect m_exposed;   // device pixels
    CRectD m_exposedLogical;  // the same, a little wider, in logical units
    bool m_bRasterOps;
    bool m_bPenDirty = true;
    bool m_bBrushDirty = true;
    bool m_bRopDirty = true;
    bool m_bBkDirty = true;
    bool m_bFontDirty = true;
    // The fonts of this pass, made once each (turned fonts share the upright one): the
    // drawing selects a turned font for every member it writes beside.
    struct FontEntry {
        LogFont key;  // without escapement
        QFont font;
        double ascent = 0.0;
        std::shared_ptr<GlyphMasks> masks;  // upright ASCII into an image, once looked up
        // Printable ASCII without shaping, on the screen: glyph and advance per character
        // (index 0 where the face has none, and such texts go the shaping way).
        bool glyphsTried = false;
        QRawFont raw;
        quint32 glyph[95] = {};
        double advance[95] = {};
    };
    FontEntry& FindFont(const LogFont& lf);
    // Texts of printable ASCII as a glyph run; false when the text or the face needs shaping.
    bool DrawAsciiRun(FontEntry& f, const std::string& cp932, QPointF baseline);
    std::vector<std::unique_ptr<FontEntry>> m_fonts;
    FontEntry* m_pFont = nullptr;
    uchar* m_pBits = nullptr;  // the image's pixels, when they may be written directly
    qsizetype m_nStride = 0;
    // Where they may be written: the exposed part of the image, edges included.
    int m_nClipLeft = 0;
    int m_nClipTop = 0;
    int m_nClipRight = -1;
    int m_nClipBottom = -1;
    // The glyphs of the text being written, where they go.
    struct PlacedGlyph {
        const void* glyph;
        int x;
        int y;
        const QRgb* onWhite;
    };
    std::vector<PlacedGlyph> m_glyphs;
    std::vector<CellBlockAt> m_blocks;
    // The runs of the last size of small circle drawn, from its left edge (see DirectCircle).
    int m_nCircleW = -1;
    int m_nCircleH = -1;
    int m_circleFrom[64];
    int m_circleTo[64];
};

}  // namespace kel
