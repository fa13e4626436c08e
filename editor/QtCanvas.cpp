#include "editor/QtCanvas.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "editor/geometry/ViewTransform.h"
#include "platform/qt/Colour.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtText.h"

namespace kel {
namespace {

// Lines are clipped to the painted area widened by this much, so that their ends never
// reach the device's coordinate limits however far off the sheet they run.
constexpr double kClipMargin = 64.0;
constexpr int kSnapMarkPixels = 5;

QString ToQString(const std::string& cp932) {
    bool ascii = std::all_of(cp932.begin(), cp932.end(),
                             [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return QString::fromLatin1(cp932.data(), static_cast<qsizetype>(cp932.size()));
    return FromCp932(cp932);
}

// Liang-Barsky: the part of a-b inside r; false when none is.
bool ClipLine(const QRectF& r, QPointF& a, QPointF& b) {
    double t0 = 0.0, t1 = 1.0;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0.0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    QPointF start = a;
    if (t1 < 1.0) b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    if (t0 > 0.0) a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    return true;
}

}  // namespace

// --- Measurer ---------------------------------------------------------------------------

const QtFontMeasurer::Entry& QtFontMeasurer::Find(const LogFont& lf) const {
    Key key{lf.FaceName(), lf.lfHeight, lf.lfWeight, lf.lfItalic, lf.lfPitchAndFamily};
    auto it = m_cache.find(key);
    if (it != m_cache.end()) return it->second;
    Entry e;
    e.font = ToQFont(lf, 1.0);
    QFontMetricsF fm(e.font);
    e.metrics = {RoundToInt(fm.ascent() + fm.descent()), RoundToInt(fm.leading()),
                 RoundToInt(fm.averageCharWidth())};
    return m_cache.emplace(key, std::move(e)).first->second;
}

FontMetrics QtFontMeasurer::Metrics(const LogFont& font) const { return Find(font).metrics; }

TextExtent QtFontMeasurer::Extent(const LogFont& font, const std::string& cp932) const {
    const Entry& e = Find(font);
    QFontMetricsF fm(e.font);
    return {RoundToInt(fm.horizontalAdvance(ToQString(cp932))), e.metrics.height};
}

// --- Canvas -----------------------------------------------------------------------------

QtCanvas::QtCanvas(QPainter& painter, const CViewTransform& transform,
                   const FontMeasurer& measurer, Target target, const QRect& exposed)
    : Canvas(transform, measurer), m_painter(painter), m_target(target) {
    QPaintDevice* device = painter.device();
    m_exposed = exposed.isEmpty() && device ? QRect(0, 0, device->width(), device->height())
                                            : exposed;
    m_bounds = QRectF(m_exposed).adjusted(-kClipMargin, -kClipMargin, kClipMargin, kClipMargin);
    // The exposed pixels with one more all round, and one logical unit for the rounding of
    // points to whole units, in logical units (y up).
    const CPointD tl = transform.DeviceToLog(m_exposed.left() - 1.0, m_exposed.top() - 1.0);
    const CPointD br = transform.DeviceToLog(m_exposed.right() + 2.0, m_exposed.bottom() + 2.0);
    m_exposedLogical = {std::min(tl.x, br.x) - 1, std::max(tl.y, br.y) + 1, std::max(tl.x, br.x) + 1,
                        std::min(tl.y, br.y) - 1};
    QPaintEngine* engine = painter.paintEngine();
    m_bRasterOps = engine && engine->hasFeature(QPaintEngine::RasterOpModes);
    m_painter.setRenderHint(QPainter::Antialiasing, target == Target::printer);
    m_painter.setBackground(Qt::white);
    if (target == Target::screen && device && device->devType() == QInternal::Image &&
        painter.deviceTransform().isIdentity() && !painter.hasClipping()) {
        auto* image = static_cast<QImage*>(device);
        if (image->format() == QImage::Format_RGB32 ||
            image->format() == QImage::Format_ARGB32_Premultiplied) {
            // The painter holds the image unshared while it paints, so these are its pixels.
            m_pBits = const_cast<uchar*>(image->constBits());
            m_nStride = image->bytesPerLine();
            const QRect clip = m_exposed.intersected(image->rect());
            m_nClipLeft = clip.left();
            m_nClipTop = clip.top();
            m_nClipRight = clip.right();
            m_nClipBottom = clip.bottom();
        }
    }
}

QtCanvas::~QtCanvas() { m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver); }

void QtCanvas::StateChanged(Change what) {
    switch (what) {
    case Change::pen: m_bPenDirty = true; break;
    case Change::brush: m_bBrushDirty = true; break;
    case Change::rop: m_bRopDirty = true; break;
    case Change::bkMode: m_bBkDirty = true; break;
    case Change::font: m_bFontDirty = true; break;
    case Change::textColour:  // taken at each text
    case Change::layer:
    case Change::lineType: break;
    }
}

QPointF QtCanvas::Device(CPointD p) const {
    const CViewTransform& t = Transform();
    if (m_target == Target::printer) {
        CPointD d = t.LogToDevice(p);
        return {d.x, d.y};
    }
    CPoint logical = p.ToIntPoint();
    CPointD d = t.LogToDevice({double(logical.x), double(logical.y)});
    return {double(RoundToInt(d.x)), double(RoundToInt(d.y))};
}

bool QtCanvas::Exposed(const CRectD& logical) const {
    if (m_target != Target::screen) return true;
    // Compared in logical units: the drawing asks this for every object it may leave out.
    const double l = std::min(logical.left, logical.right), r = std::max(logical.left, logical.right);
    const double b = std::min(logical.top, logical.bottom), t = std::max(logical.top, logical.bottom);
    return r >= m_exposedLogical.left && l <= m_exposedLogical.right && t >= m_exposedLogical.bottom &&
           b <= m_exposedLogical.top;
}

QPen QtCanvas::MakePen(const Pen& pen) const {
    QPen q(ToQColor(pen.colour));
    switch (pen.style) {
    case PenStyle::solid: q.setStyle(Qt::SolidLine); break;
    case PenStyle::dot: q.setStyle(Qt::DotLine); break;
    case PenStyle::dashDotDot: q.setStyle(Qt::DashDotDotLine); break;
    }
    const double k = Transform().PixelsPerUnitX();
    if (m_target == Target::screen) {
        q.setCosmetic(true);
        q.setWidthF(pen.width <= 1 ? 0.0 : std::max(1.0, std::round(pen.width * k)));
    } else {
        q.setCosmetic(false);
        q.setWidthF(std::max(1, pen.width) * k);
        q.setCapStyle(Qt::RoundCap);
        q.setJoinStyle(Qt::RoundJoin);
    }
    return q;
}

void QtCanvas::SetComposition(RasterOp rop) {
    QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
    // Printers and PDF have no raster operations: there the later drawing simply covers.
    if (m_bRasterOps && rop == RasterOp::maskPen) mode = QPainter::RasterOp_SourceAndDestination;
    if (m_bRasterOps && rop == RasterOp::xorPen) mode = QPainter::RasterOp_SourceXorDestination;
    m_painter.setCompositionMode(mode);
}

void QtCanvas::Prepare() {
    const CanvasState& s = State();
    if (m_bPenDirty) m_painter.setPen(MakePen(s.pen));
    if (m_bBrushDirty) {
        switch (s.brush) {
        case Brush::white: m_painter.setBrush(Qt::white); break;
        case Brush::hollow: m_painter.setBrush(Qt::NoBrush); break;
        case Brush::black: m_painter.setBrush(Qt::black); break;
        }
    }
    if (m_bRopDirty) SetComposition(s.rop);
    if (m_bBkDirty)
        m_painter.setBackgroundMode(s.bkMode == BkMode::opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    m_bPenDirty = m_bBrushDirty = m_bRopDirty = m_bBkDirty = false;
}

bool QtCanvas::DrawDeviceLine(QPointF a, QPointF b) {
    if (!ClipLine(m_bounds, a, b)) return false;
    if (Direct()) {
        DirectLine(QPoint(RoundToInt(a.x()), RoundToInt(a.y())), QPoint(RoundToInt(b.x()), RoundToInt(b.y())));
        return true;
    }
    Prepare();
    m_painter.drawLine(QLineF(a, b));
    return true;
}

bool QtCanvas::Direct() const {
    const Pen& pen = State().pen;
    return m_pBits && pen.style == PenStyle::solid && pen.width <= 1;
}

void QtCanvas::DirectLine(QPoint a, QPoint b) {
    const QRgb c = ToQColor(State().pen.colour).rgb();
    const RasterOp rop = State().rop;
    // Bresenham, both ends included.
    int x = a.x(), y = a.y();
    const int dx = std::abs(b.x() - x), dy = -std::abs(b.y() - y);
    const int sx = x < b.x() ? 1 : -1, sy = y < b.y() ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Plot(x, y, c, rop);
        if (x == b.x() && y == b.y()) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// Small circles only; larger ones are the painter's.
bool QtCanvas::DirectCircle(const QRectF& d) {
    constexpr double kMaxPixels = 48.0;
    if (!Direct() || d.width() > kMaxPixels || d.height() > kMaxPixels) return false;
    const QRgb pen = ToQColor(State().pen.colour).rgb();
    const RasterOp rop = State().rop;
    const Brush brush = State().brush;
    const QRgb fill = brush == Brush::black ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    const int left = RoundToInt(d.left()), top = RoundToInt(d.top());
    const int w = RoundToInt(d.right()) - left, h = RoundToInt(d.bottom()) - top;
    // Per row the run of pixel centres within the ellipse that reaches the outer edges of
    // the rectangle's border pixels; a pixel of a run with a neighbour outside (the run's
    // ends, or beyond the runs above or below) is the outline.
    const double rx = w / 2.0 + 0.5, ry = h / 2.0 + 0.5;
    int from[64], to[64];  // rows top - 1 .. top + h + 1; empty runs have from > to
    for (int i = 0; i < h + 3; ++i) {
        const double v = (i - 1 - h / 2.0) / ry;
        const double half = v * v <= 1.0 ? rx * std::sqrt(1.0 - v * v) : -1.0;
        // Centres px + 0.5 with |px + 0.5 - (left + w/2 + 0.5)| <= half.
        from[i] = half < 0 ? 1 : left + static_cast<int>(std::ceil(w / 2.0 - half));
        to[i] = half < 0 ? 0 : left + static_cast<int>(std::floor(w / 2.0 + half));
    }
    for (int i = 1; i <= h + 1; ++i) {
        const int y = top + i - 1;
        for (int x = from[i]; x <= to[i]; ++x) {
            const bool edge = x == from[i] || x == to[i] || x < from[i - 1] || x > to[i - 1] ||
                              x < from[i + 1] || x > to[i + 1];
            if (edge)
                Plot(x, y, pen, rop);
            else if (brush != Brush::hollow)
                Plot(x, y, fill, rop);
        }
    }
    return true;
}

void QtCanvas::Line(CPointD a, CPointD b) { DrawDeviceLine(Device(a), Device(b)); }

void QtCanvas::Circle(const CRectD& r) {
    CRectD rounded = r;
    if (m_target == Target::screen) {
        CRect i = r.ToIntRect();
        rounded.Set(i.left, i.top, i.right, i.bottom);
    }
    QRectF d = QRectF(Device({rounded.left, rounded.top}), Device({rounded.right, rounded.bottom}))
                   .normalized();
    if (!d.intersects(m_bounds)) return;
    if (DirectCircle(d)) return;
    Prepare();
    m_painter.drawEllipse(d);
}

QtCanvas::FontEntry& QtCanvas::FindFont(const LogFont& lf) {
    LogFont key = lf;
    key.lfEscapement = key.lfOrientation = 0;
    for (const std::unique_ptr<FontEntry>& f : m_fonts)
        if (f->key == key) return *f;
    auto f = std::make_unique<FontEntry>();
    f->key = key;
    f->font = ToQFont(lf, Transform().PixelsPerUnitY());
    f->ascent = QFontMetricsF(f->font, m_painter.device()).ascent();
    m_fonts.push_back(std::move(f));
    return *m_fonts.back();
}

bool QtCanvas::DrawAsciiRun(FontEntry& f, const std::string& cp932, QPointF baseline) {
    if (!f.glyphsTried) {
        f.glyphsTried = true;
        f.raw = QRawFont::fromFont(f.font);
        if (f.raw.isValid()) {
            QString all;
            for (int c = 0x20; c < 0x7F; ++c) all += QChar(c);
            const QList<quint32> glyphs = f.raw.glyphIndexesForString(all);
            if (glyphs.size() == 95) {
                const QList<QPointF> advances = f.raw.advancesForGlyphIndexes(glyphs);
                for (int i = 0; i < 95; ++i) {
                    f.glyph[i] = glyphs[i];
                    f.advance[i] = advances.value(i).x();
                }
            }
        }
    }
    if (!f.raw.isValid() || f.font.underline() || f.font.strikeOut() || cp932.size() > 256)
        return false;
    QList<quint32> glyphs(static_cast<qsizetype>(cp932.size()));
    QList<QPointF> positions(static_cast<qsizetype>(cp932.size()));
    double x = 0.0;
    for (std::size_t i = 0; i < cp932.size(); ++i) {
        const int c = static_cast<unsigned char>(cp932[i]) - 0x20;
        if (c < 0 || c >= 95 || f.glyph[c] == 0) return false;
        glyphs[qsizetype(i)] = f.glyph[c];
        positions[qsizetype(i)] = QPointF(x, 0.0);
        x += f.advance[c];
    }
    QGlyphRun run;
    run.setRawFont(f.raw);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    m_painter.drawGlyphRun(baseline, run);
    return true;
}

void QtCanvas::Text(int x, int y, const std::string& cp932, int, int) {
    if (cp932.empty()) return;
    const LogFont& lf = State().font;
    if (m_bFontDirty || !m_pFont) {
        m_pFont = &FindFont(lf);
        m_bFontDirty = false;
    }
    FontEntry& f = *m_pFont;
    Prepare();
    // Windows draws texts without the raster operation of lines and fills.
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_bRopDirty = true;
    m_painter.setPen(ToQColor(State().textColour));
    m_bPenDirty = true;
    const QPointF at = Device({double(x), double(y)});
    // The model anchors the top-left corner, Qt the baseline. An escapement of -10 A turns
    // the text A degrees counter-clockwise on the sheet about that corner; Qt turns
    // clockwise on the y-down device for positive angles.
    QPointF baseline(at.x(), at.y() + f.ascent);
    const QTransform old = m_painter.worldTransform();
    if (lf.lfEscapement != 0) {
        QTransform turned = old;
        turned.translate(at.x(), at.y());
        turned.rotate(lf.lfEscapement / 10.0);
        m_painter.setWorldTransform(turned);
        baseline = QPointF(0.0, f.ascent);
    }
    // Numbers, the most of what the drawing writes, need no shaping: on the screen they go
    // straight to the glyphs. (Qt 6.4 places turned glyph runs wrongly in opaque mode, and
    // only drawText fills the background there.)
    const bool run = m_target == Target::screen && State().bkMode == BkMode::transparent;
    if (!run || !DrawAsciiRun(f, cp932, baseline)) {
        m_painter.setFont(f.font);
        m_painter.drawText(baseline, ToQString(cp932));
    }
    if (lf.lfEscapement != 0) m_painter.setWorldTransform(old);
}

void QtCanvas::Pixel(CPoint p, COLORREF colour) {
    const QPointF d = Device({double(p.x), double(p.y)});
    if (!m_bounds.contains(d)) return;
    if (m_pBits) {  // a set pixel takes no raster operation
        Plot(RoundToInt(d.x()), RoundToInt(d.y()), ToQColor(colour).rgb(), RasterOp::copyPen);
        return;
    }
    Prepare();
    if (m_target == Target::screen) {
        QPen pen(ToQColor(colour));
        pen.setCosmetic(true);
        pen.setWidth(0);
        m_painter.setPen(pen);
        m_painter.drawPoint(d);
        m_bPenDirty = true;
    } else {
        const double k = Transform().PixelsPerUnitX();
        m_painter.fillRect(QRectF(d, QSizeF(k, k)), ToQColor(colour));
    }
}

void QtCanvas::ScreenLine(CPoint a, CPoint b) {
    DrawDeviceLine(Device({double(a.x), double(a.y)}), Device({double(b.x), double(b.y)}));
}

void QtCanvas::ScreenRect(CPoint a, CPoint b) {
    QRectF d = QRectF(Device({double(a.x), double(a.y)}), Device({double(b.x), double(b.y)}))
                   .normalized();
    if (!d.intersects(m_bounds)) return;
    Prepare();
    m_painter.drawRect(d.intersected(m_bounds));
}

void QtCanvas::SnapMark(CPoint p, COLORREF colour) {
    Prepare();
    const QPointF c = Device({double(p.x), double(p.y)});
    if (!m_bounds.contains(c)) return;
    QPen pen(ToQColor(colour));
    pen.setCosmetic(true);
    pen.setWidth(0);
    m_painter.setPen(pen);
    SetComposition(RasterOp::maskPen);
    m_painter.drawRect(QRectF(c.x() - kSnapMarkPixels, c.y() - kSnapMarkPixels,
                              2 * kSnapMarkPixels, 2 * kSnapMarkPixels));
    m_bPenDirty = m_bRopDirty = true;
}

}  // namespace kel
