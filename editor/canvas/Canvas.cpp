/*
 * Holds the state shared by the canvases and a font measurer that works by arithmetic alone. Each
 * setter stores its value before StateChanged runs and hands back the old one. Metrics are fetched
 * on first use and kept until the next SelectFont.
 */
#include "editor/canvas/Canvas.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace kel {
namespace {

// The smallest int has no positive counterpart, so std::abs would be undefined on it; the largest
// int stands in.
int FixedHeight(const LogFont& font) {
    return font.lfHeight == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max()
                                                            : std::abs(font.lfHeight);
}

}  // namespace

FontMetrics FixedFontMeasurer::Metrics(const LogFont& font) const {
    const int h = FixedHeight(font);
    return {h, 0, h / 2};
}

TextExtent FixedFontMeasurer::Extent(const LogFont& font, const std::string& cp932) const {
    const std::int64_t h = FixedHeight(font);
    // Halved last, in 64 bits: 3 bytes at height 25 give 75 / 2 = 37, not 3 * 12 = 36.
    const std::int64_t cx = std::int64_t(cp932.size()) * h / 2;
    return {cx > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : int(cx),
            int(h)};
}

Pen Canvas::SelectPen(const Pen& pen) { return Replace(m_state.pen, pen, Change::pen); }

Brush Canvas::SelectBrush(Brush brush) { return Replace(m_state.brush, brush, Change::brush); }

RasterOp Canvas::SetRasterOp(RasterOp rop) { return Replace(m_state.rop, rop, Change::rop); }

BkMode Canvas::SetBkMode(BkMode mode) { return Replace(m_state.bkMode, mode, Change::bkMode); }

COLORREF Canvas::SetTextColour(COLORREF colour) {
    return Replace(m_state.textColour, colour, Change::textColour);
}

LogFont Canvas::SelectFont(const LogFont& font) {
    // Cleared before Replace, which calls StateChanged: an override asking for Metrics there must
    // not get the old font's.
    m_bMetricsKnown = false;
    return Replace(m_state.font, font, Change::font);
}

FontMetrics Canvas::Metrics() const {
    if (!m_bMetricsKnown) {
        m_metrics = m_measurer.Metrics(m_state.font);
        m_bMetricsKnown = true;
    }
    return m_metrics;
}

int Canvas::SetLayer(int layer) { return Replace(m_state.layer, layer, Change::layer); }

int Canvas::SetLineType(int lineType) { return Replace(m_state.lineType, lineType, Change::lineType); }

bool Canvas::Exposed(const CRectD&) const { return true; }

bool Canvas::ExposedRect(CRectD&) const { return false; }

}  // namespace kel
