#include "editor/QtCanvas.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "editor/geometry/ViewTransform.h"
#include "platform/qt/Colour.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/QtText.h"

namespace kel {

// Masks of the printable ASCII glyphs of one font at one pixel size, each rendered by Qt on
// first use: a text of them is then written glyph by glyph into an image's pixels.
class GlyphMasks {
public:
    struct Glyph {
        bool ready = false;
        double advance = 0.0;
        int left = 0;  // the mask's top-left corner from the pen position on the baseline
        int top = 0;
        int width = 0;
        int height = 0;
        std::vector<uchar> alpha;
        // The mask in one ink on white, for texts on an opaque ground.
        std::vector<QRgb> onWhite;
        QRgb onWhiteInk = 0;
        // Its whole cell (advance by cell height) in that ink on white, when the advance is
        // a whole number of pixels and the ink stays inside: such glyphs are copied.
        std::vector<QRgb> block;
        QRgb blockInk = 0;
        int blockWidth = -1;  // -1: not yet known; 0: the glyph has no block
    };

    explicit GlyphMasks(const QFont& font) : m_font(font) {
        QFontMetricsF fm(font);
        m_nAscent = RoundToInt(fm.ascent());
        m_nCell = RoundToInt(fm.ascent() + fm.descent());
        m_nPad = RoundToInt(fm.height()) / 2 + 2;
    }
    int Ascent() const { return m_nAscent; }
    int Cell() const { return m_nCell; }
    Glyph& Get(char c) {
        Glyph& g = m_glyphs[c - 0x20];
        if (!g.ready) Render(c, g);
        return g;
    }

private:
    void Render(char c, Glyph& g) const {
        const QString text(QChar::fromLatin1(c));
        g.ready = true;
        g.advance = QFontMetricsF(m_font).horizontalAdvance(text);
        const int w = static_cast<int>(std::ceil(g.advance)) + 2 * m_nPad;
        const int h = m_nCell + 2 * m_nPad;
        QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        {
            QPainter p(&img);
            p.setFont(m_font);
            p.setPen(Qt::black);
            p.drawText(QPointF(m_nPad, m_nPad + m_nAscent), text);
        }
        QRect ink;
        for (int y = 0; y < h; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            for (int x = 0; x < w; ++x)
                if (qAlpha(row[x])) ink |= QRect(x, y, 1, 1);
        }
        if (ink.isEmpty()) return;  // a blank
        g.left = ink.left() - m_nPad;
        g.top = ink.top() - m_nPad - m_nAscent;
        g.width = ink.width();
        g.height = ink.height();
        g.alpha.resize(std::size_t(g.width) * g.height);
        for (int y = 0; y < g.height; ++y) {
            const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(ink.top() + y));
            uchar* to = &g.alpha[std::size_t(y) * g.width];
            for (int x = 0; x < g.width; ++x) to[x] = qAlpha(row[ink.left() + x]);
        }
    }

    QFont m_font;
    int m_nAscent = 0;
    int m_nCell = 0;
    int m_nPad = 0;
    Glyph m_glyphs[95];
};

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

// r.contains(p), inline.
inline bool Inside(const QRectF& r, QPointF p) {
    return p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.bottom();
}

// An opaque pixel of a colour.
inline QRgb RgbOf(COLORREF c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }

// Fonts compared as their bytes (a description has no padding): a loop over the face name's
// 32 characters is many times slower.
static_assert(std::has_unique_object_representations_v<LogFont>);
inline bool SameFont(const LogFont& a, const LogFont& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// s a + d (255 - a), over 255 and rounded; red and blue in one word, green in another.
inline QRgb Blend(QRgb d, QRgb ink, unsigned cover) {
    const unsigned rest = 255 - cover;
    unsigned rb = (ink & 0xFF00FFu) * cover + (d & 0xFF00FFu) * rest + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    unsigned g = ((ink >> 8) & 0xFFu) * cover + ((d >> 8) & 0xFFu) * rest + 0x80u;
    g = ((g + (g >> 8)) >> 8) & 0xFFu;
    return 0xFF000000u | rb | (g << 8);
}

const QRgb kWhite = 0xFFFFFFFFu;

const QRgb* OnWhite(GlyphMasks::Glyph& g, QRgb ink) {
    if (g.onWhite.size() != g.alpha.size() || g.onWhiteInk != ink) {
        g.onWhite.resize(g.alpha.size());
        for (std::size_t i = 0; i < g.alpha.size(); ++i)
            g.onWhite[i] = Blend(kWhite, ink, g.alpha[i]);
        g.onWhiteInk = ink;
    }
    return g.onWhite.data();
}

// A short run of pixels: a glyph's row is a handful of them.
inline void CopyPixels(QRgb* to, const QRgb* from, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) std::memcpy(to + i, from + i, 4 * sizeof(QRgb));
    for (; i < n; ++i) to[i] = from[i];
}

// One row of a text whose glyphs' cells are all W pixels wide: its row of each, in turn.
template <int W>
void CopyCellRows(QRgb* to, const QtCanvas::CellBlockAt* blocks, int n, std::size_t row) {
    for (int k = 0; k < n; ++k, to += W) std::memcpy(to, blocks[k].pixels + row * W, W * sizeof(QRgb));
}

using RowCopy = void (*)(QRgb*, const QtCanvas::CellBlockAt*, int, std::size_t);
template <std::size_t... W>
constexpr std::array<RowCopy, sizeof...(W)> RowCopies(std::index_sequence<W...>) {
    return {&CopyCellRows<int(W)>...};
}
// By width, up to 24 pixels (the copy of each is a few moves).
constexpr std::array<RowCopy, 25> kRowCopies = RowCopies(std::make_index_sequence<25>());

// The glyph's cell in the ink on white, or null when it has none (see Glyph::block).
const QRgb* CellBlock(GlyphMasks::Glyph& g, QRgb ink, int ascent, int cell) {
    if (g.blockWidth < 0) {
        const double advance = std::round(g.advance);
        const bool whole = std::fabs(g.advance - advance) < 1e-6 && advance > 0 && advance < 256;
        const bool inside = g.alpha.empty() || (g.left >= 0 && g.left + g.width <= advance &&
                                                g.top >= -ascent && g.top + g.height <= cell - ascent);
        g.blockWidth = whole && inside ? int(advance) : 0;
    }
    if (g.blockWidth == 0) return nullptr;
    if (g.block.empty() || g.blockInk != ink) {
        g.block.assign(std::size_t(g.blockWidth) * cell, kWhite);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                g.block[std::size_t(y + g.top + ascent) * g.blockWidth + x + g.left] =
                    Blend(kWhite, ink, g.alpha[std::size_t(y) * g.width + x]);
        g.blockInk = ink;
    }
    return g.block.data();
}

// The masks of the fonts drawn lately (the screen is painted from one thread); a canvas
// keeps those it draws with.
std::shared_ptr<GlyphMasks> MasksFor(const LogFont& lf, double pixelsPerUnit, const QFont& font) {
    struct Entry {
        LogFont font;
        double k;
        std::shared_ptr<GlyphMasks> masks;
    };
    static std::vector<Entry> cache;
    LogFont key = lf;
    key.lfEscapement = key.lfOrientation = 0;  // turned texts do not come here
    for (Entry& e : cache)
        if (e.k == pixelsPerUnit && SameFont(e.font, key)) return e.masks;
    if (cache.size() >= 16) cache.clear();
    cache.push_back({key, pixelsPerUnit, std::make_shared<GlyphMasks>(font)});
    return cache.back().masks;
}

}  // namespace

// --- Measurer ---------------------------------------------------------------------------

bool IsPlainAscii(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

const QtFontMeasurer::Entry& QtFontMeasurer::Find(const LogFont& lf) const {
    // The drawing measures one font many times in a row.
    if (m_pLast && SameFont(lf, m_lastFont)) return *m_pLast;
    Key key{lf.FaceName(), lf.lfHeight, lf.lfWeight, lf.lfItalic, lf.lfPitchAndFamily};
    auto it = m_cache.find(key);
    if (it == m_cache.end()) {
        Entry e;
        e.font = ToQFont(lf, 1.0);
        QFontMetricsF fm(e.font);
        e.metrics = {RoundToInt(fm.ascent() + fm.descent()), RoundToInt(fm.leading()),
                     RoundToInt(fm.averageCharWidth())};
        std::fill(std::begin(e.advance), std::end(e.advance), -1.0);
        it = m_cache.emplace(key, std::move(e)).first;
    }
    m_lastFont = lf;
    m_pLast = &it->second;
    return it->second;
}

FontMetrics QtFontMeasurer::Metrics(const LogFont& font) const { return Find(font).metrics; }

TextExtent QtFontMeasurer::Extent(const LogFont& font, const std::string& cp932) const {
    const Entry& e = Find(font);
    if (!IsPlainAscii(cp932)) {
        QFontMetricsF fm(e.font);
        return {RoundToInt(fm.horizontalAdvance(ToQString(cp932))), e.metrics.height};
    }
    double width = 0.0;
    for (char c : cp932) {
        double& a = m_pLast->advance[c - 0x20];
        if (a < 0.0) a = QFontMetricsF(e.font).horizontalAdvance(QChar(c));
        width += a;
    }
    return {RoundToInt(width), e.metrics.height};
}

// --- Canvas -----------------------------------------------------------------------------

QtCanvas::QtCanvas(QPainter& painter, const CViewTransform& transform,
                   const FontMeasurer& measurer, Target target, const QRect& exposed)
    : Canvas(transform, measurer), m_painter(painter), m_target(target) {
    QPaintDevice* device = painter.device();
    m_exposed = exposed.isEmpty() && device ? QRect(0, 0, device->width(), device->height())
                                            : exposed;
    m_bounds = QRectF(m_exposed).adjusted(-kClipMargin, -kClipMargin, kClipMargin, kClipMargin);
    const CPointD a = transform.DeviceToLog(m_exposed.left() - 2.0, m_exposed.top() - 2.0);
    const CPointD b = transform.DeviceToLog(m_exposed.right() + 3.0, m_exposed.bottom() + 3.0);
    m_exposedLogical = {std::min(a.x, b.x), std::max(a.y, b.y), std::max(a.x, b.x), std::min(a.y, b.y)};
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

bool QtCanvas::Exposed(const CRectD& r) const {
    if (m_target != Target::screen) return true;
    // Against the exposed rectangle in logical units, two pixels wider for the rounding.
    const CRectD& e = m_exposedLogical;
    return std::min(r.left, r.right) <= e.right && std::max(r.left, r.right) >= e.left &&
           std::min(r.top, r.bottom) <= e.top && std::max(r.top, r.bottom) >= e.bottom;
}

bool QtCanvas::ExposedRect(CRectD& logical) const {
    if (m_target != Target::screen) return false;
    logical = m_exposedLogical;
    return true;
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
    // Most lines lie within the bounds whole.
    if (!(Inside(m_bounds, a) && Inside(m_bounds, b)) && !ClipLine(m_bounds, a, b)) return false;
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
    const QRgb c = RgbOf(State().pen.colour);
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
    const QRgb pen = RgbOf(State().pen.colour);
    const RasterOp rop = State().rop;
    const Brush brush = State().brush;
    const QRgb fill = brush == Brush::black ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    const int left = RoundToInt(d.left()), top = RoundToInt(d.top());
    const int w = RoundToInt(d.right()) - left, h = RoundToInt(d.bottom()) - top;
    // Per row the run of pixel centres within the ellipse that reaches the outer edges of
    // the rectangle's border pixels; a pixel of a run with a neighbour outside (the run's
    // ends, or beyond the runs above or below) is the outline. The runs depend on the size
    // only, and the circles drawn in a row (joint dots) are mostly of one size.
    int* from = m_circleFrom;  // rows top - 1 .. top + h + 1; empty runs have from > to
    int* to = m_circleTo;
    if (w != m_nCircleW || h != m_nCircleH) {
        const double rx = w / 2.0 + 0.5, ry = h / 2.0 + 0.5;
        for (int i = 0; i < h + 3; ++i) {
            const double v = (i - 1 - h / 2.0) / ry;
            const double half = v * v <= 1.0 ? rx * std::sqrt(1.0 - v * v) : -1.0;
            // Centres px + 0.5 with |px + 0.5 - (left + w/2 + 0.5)| <= half, from left.
            from[i] = half < 0 ? 1 : static_cast<int>(std::ceil(w / 2.0 - half));
            to[i] = half < 0 ? 0 : static_cast<int>(std::floor(w / 2.0 + half));
        }
        m_nCircleW = w;
        m_nCircleH = h;
    }
    for (int i = 1; i <= h + 1; ++i) {
        const int y = top + i - 1;
        for (int c = from[i]; c <= to[i]; ++c) {
            const int x = left + c;
            const bool edge = c == from[i] || c == to[i] || c < from[i - 1] || c > to[i - 1] ||
                              c < from[i + 1] || c > to[i + 1];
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
        if (SameFont(f->key, key)) return *f;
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
    const QPointF at = Device({double(x), double(y)});
    if (lf.lfEscapement == 0 && DirectText(at.x(), at.y() + f.ascent, cp932)) return;
    Prepare();
    // Windows draws texts without the raster operation of lines and fills.
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_bRopDirty = true;
    m_painter.setPen(ToQColor(State().textColour));
    m_bPenDirty = true;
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

bool QtCanvas::DirectText(double x, double baseline, const std::string& text) {
    // Larger texts are few; the painter draws them, and lines through them.
    constexpr double kMaxPixels = 64.0;
    const LogFont& lf = State().font;
    if (!m_pBits || lf.lfUnderline || lf.lfStrikeOut || !IsPlainAscii(text)) return false;
    // Looked up once per font.
    if (!m_pFont->masks) m_pFont->masks = MasksFor(lf, Transform().PixelsPerUnitY(), m_pFont->font);
    GlyphMasks& masks = *m_pFont->masks;
    if (masks.Cell() > kMaxPixels) return false;
    const int base = RoundToInt(baseline);
    const QRgb ink = RgbOf(State().textColour);
    const QRect clip(QPoint(m_nClipLeft, m_nClipTop), QPoint(m_nClipRight, m_nClipBottom));
    double width = 0.0;
    for (char c : text) width += masks.Get(c).advance;
    const int cellTop = base - masks.Ascent(), cellBottom = cellTop + masks.Cell() - 1;
    // Nothing of it within the clip (a glyph reaches a cell's height beyond it at most).
    const int reach = masks.Cell();
    if (RoundToInt(x + width) + reach < m_nClipLeft || RoundToInt(x) - reach > m_nClipRight ||
        cellBottom + reach < m_nClipTop || cellTop - reach > m_nClipBottom)
        return true;

    auto onImage = [&](const GlyphMasks::Glyph& g, int gx, int gy) {
        const QRect r = QRect(gx, gy, g.width, g.height).intersected(clip);
        for (int py = r.top(); py <= r.bottom(); ++py) {
            QRgb* line = reinterpret_cast<QRgb*>(m_pBits + py * m_nStride) + gx;
            const uchar* a = &g.alpha[std::size_t(py - gy) * g.width];
            // No branch on the coverage (a blend with none keeps the pixel): the masks are
            // small and their edges ragged.
            for (int col = r.left() - gx; col <= r.right() - gx; ++col)
                line[col] = Blend(line[col], ink, a[col]);
        }
    };
    if (State().bkMode != BkMode::opaque) {
        double pen = x;
        for (char c : text) {
            const GlyphMasks::Glyph& g = masks.Get(c);
            onImage(g, RoundToInt(pen) + g.left, base + g.top);
            pen += g.advance;
        }
        return true;
    }

    // On an opaque ground, glyphs that keep to their cells are copied, cell by cell.
    m_blocks.clear();
    for (char c : text) {
        GlyphMasks::Glyph& g = masks.Get(c);
        const QRgb* block = CellBlock(g, ink, masks.Ascent(), masks.Cell());
        if (!block) break;
        m_blocks.push_back({block, g.blockWidth});
    }
    if (m_blocks.size() == text.size()) {
        const int start = RoundToInt(x);
        const int top = std::max(cellTop, m_nClipTop), bottom = std::min(cellBottom, m_nClipBottom);
        // Numbers: glyphs of one width, the whole text within the clip.
        const int w = m_blocks.empty() ? 0 : m_blocks.front().width;
        const bool even = w < int(std::size(kRowCopies)) &&
                          std::all_of(m_blocks.begin(), m_blocks.end(), [w](const CellBlockAt& b) { return b.width == w; }) &&
                          start >= m_nClipLeft && start + w * int(m_blocks.size()) - 1 <= m_nClipRight;
        for (int py = top; py <= bottom; ++py) {
            QRgb* line = reinterpret_cast<QRgb*>(m_pBits + py * m_nStride);
            const std::size_t row = std::size_t(py - cellTop);
            if (even) {
                kRowCopies[w](line + start, m_blocks.data(), int(m_blocks.size()), row);
                continue;
            }
            int at = start;
            for (const CellBlockAt& b : m_blocks) {
                const int x0 = std::max(at, m_nClipLeft), x1 = std::min(at + b.width - 1, m_nClipRight);
                if (x0 <= x1) CopyPixels(line + x0, b.pixels + row * b.width + (x0 - at), x1 - x0 + 1);
                at += b.width;
            }
        }
        return true;
    }

    // Else row by row: the cell's row white, then the glyphs' rows over it.
    // On white a glyph's pixels are known in advance; only where another glyph of the text
    // has been are they blended. What a glyph puts above or below the cell, or beside it, is
    // blended into what is there.
    double pen = x;
    m_glyphs.clear();
    for (char c : text) {
        GlyphMasks::Glyph& g = masks.Get(c);
        if (!g.alpha.empty())
            m_glyphs.push_back({&g, RoundToInt(pen) + g.left, base + g.top, OnWhite(g, ink)});
        pen += g.advance;
    }
    // The cell's columns within the clip; each pixel of it is written once where it can be.
    const int left = std::max(RoundToInt(x), m_nClipLeft);
    const int right = std::min(RoundToInt(pen) - 1, m_nClipRight);
    for (int py = std::max(cellTop, m_nClipTop); py <= std::min(cellBottom, m_nClipBottom); ++py) {
        QRgb* line = reinterpret_cast<QRgb*>(m_pBits + py * m_nStride);
        int done = left;  // the columns before it are written
        for (const PlacedGlyph& p : m_glyphs) {
            const GlyphMasks::Glyph& g = *static_cast<const GlyphMasks::Glyph*>(p.glyph);
            if (py < p.y || py >= p.y + g.height) continue;
            // Mask and known row indexed by the image's columns.
            const uchar* a = &g.alpha[std::size_t(py - p.y) * g.width];
            const QRgb* w = p.onWhite + std::size_t(py - p.y) * g.width;
            auto blend = [&](int px) { line[px] = Blend(line[px], ink, a[px - p.x]); };
            const int x0 = std::max(p.x, m_nClipLeft);
            const int x1 = std::min(p.x + g.width - 1, m_nClipRight);
            // Beside the cell: over what is there.
            for (int px = x0; px <= std::min(x1, left - 1); ++px) blend(px);
            for (int px = std::max(x0, right + 1); px <= x1; ++px) blend(px);
            const int in0 = std::max(x0, left), in1 = std::min(x1, right);
            if (in0 > in1) continue;
            for (; done < in0; ++done) line[done] = kWhite;
            // Where the glyphs before it have been, blended; after them, known.
            int px = in0;
            for (; px < done && px <= in1; ++px) {
                if (line[px] == kWhite)
                    line[px] = w[px - p.x];
                else
                    blend(px);
            }
            for (; px <= in1; ++px) line[px] = w[px - p.x];
            done = std::max(done, in1 + 1);
        }
        for (; done <= right; ++done) line[done] = kWhite;
    }
    // The glyphs' rows above and below the cell, over what is there.
    for (const PlacedGlyph& p : m_glyphs) {
        const GlyphMasks::Glyph& g = *static_cast<const GlyphMasks::Glyph*>(p.glyph);
        if (p.y >= cellTop && p.y + g.height - 1 <= cellBottom) continue;
        const QRect r = QRect(p.x, p.y, g.width, g.height).intersected(clip);
        for (int py = r.top(); py <= r.bottom(); ++py) {
            if (py >= cellTop && py <= cellBottom) continue;
            QRgb* line = reinterpret_cast<QRgb*>(m_pBits + py * m_nStride) + p.x;
            const uchar* a = &g.alpha[std::size_t(py - p.y) * g.width];
            for (int col = r.left() - p.x; col <= r.right() - p.x; ++col)
                line[col] = Blend(line[col], ink, a[col]);
        }
    }
    return true;
}

void QtCanvas::Pixel(CPoint p, COLORREF colour) {
    if (m_pBits) {  // a set pixel takes no raster operation; Plot clips
        const CPointD d = Transform().LogToDevice({double(p.x), double(p.y)});
        Plot(RoundToInt(d.x), RoundToInt(d.y), RgbOf(colour), RasterOp::copyPen);
        return;
    }
    const QPointF d = Device({double(p.x), double(p.y)});
    if (!m_bounds.contains(d)) return;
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
