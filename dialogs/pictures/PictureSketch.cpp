/*
 * Draws the parts that dialog pictures are composed of. Sketch holds the painter on the target
 * pixmap and builds arrows, text and dimension lines from a few primitives that set their own pen.
 * MemberSketch adds a fixed vertical layout, with loads above the bar and dimension rows below it,
 * and turns fractions of the member's length into x positions. Heights are given upward in pixels
 * and subtracted from the load base, because y grows downward.
 */
#include "dialogs/pictures/PictureSketch.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "platform/qt/Fonts.h"

namespace kel::pictures {
namespace {

// Layout of the load previews, in pixels from the top.
constexpr double kBarTop = 58;
constexpr double kBarHeight = 5;
constexpr double kLoadGap = 1.5;     // between the loads' feet and the bar
constexpr double kFirstRow = 82;     // dimension line of row 0
constexpr double kRowStep = 14;
constexpr double kArrowPitch = 11;   // spacing of the arrows under a distributed load
constexpr double kLeastArrow = 7;    // shorter ordinates carry no arrow
constexpr int kLabelPx = 11;

QPointF Unit(QPointF v) {
    double n = std::hypot(v.x(), v.y());
    // A zero vector stays zero, so an arrow without length does not divide by zero.
    return n > 0 ? v / n : QPointF(0, 0);
}

// Height of a piecewise-linear outline at x; vertices are (x, height).
double HeightAt(const std::vector<QPointF>& v, double x) {
    for (size_t k = 0; k + 1 < v.size(); ++k) {
        const QPointF a = v[k], b = v[k + 1];
        // Vertical edges, where two vertices share an x, are skipped; they would divide by zero.
        // Between (0, 0) and (100, 30), x = 50 gives 15.
        if (b.x() <= a.x() || x < a.x() || x > b.x()) continue;
        return a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
    }
    return 0;
}

}  // namespace

QFont PictureFont(int pixelSize) {
    QFont f(SubstituteFontFamily(QString::fromUtf8("ＭＳ Ｐゴシック")));
    f.setPixelSize(pixelSize);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// The painter stays active on the target for the life of the sketch, so the pixmap must outlive
// it. The fill comes first because QPixmap::fill is undefined while the pixmap is being painted
// on.
Sketch::Sketch(QPixmap& target) {
    target.fill(Qt::white);
    m_painter.begin(&target);
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    m_painter.setFont(PictureFont(kLabelPx));
}

void Sketch::Line(QPointF a, QPointF b, const QColor& colour, double width, Qt::PenStyle style) {
    // A flat cap ends the stroke exactly at its end points.
    QPen pen(colour, width, style, Qt::FlatCap);
    m_painter.setPen(pen);
    m_painter.drawLine(a, b);
}

void Sketch::ArrowHead(QPointF tip, QPointF direction, const QColor& colour, double head) {
    const QPointF d = Unit(direction);
    const QPointF n(-d.y(), d.x());
    const QPointF base = tip - d * head;
    // Half the width of the base: a head of 7 is 5.88 wide.
    const double half = head * 0.42;
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(colour);
    m_painter.drawPolygon(QPolygonF({tip, base + n * half, base - n * half}));
    // The brush is cleared so that shapes outlined later are not filled.
    m_painter.setBrush(Qt::NoBrush);
}

void Sketch::Arrow(QPointF from, QPointF to, const QColor& colour, double width, double head) {
    const QPointF d = Unit(to - from);
    // The shaft ends inside the head, short of the tip, so its blunt end cannot show beside the
    // point. With a head of 7 it stops 5.6 before the tip, 1.4 past the base.
    Line(from, to - d * (head * 0.8), colour, width);
    ArrowHead(to, d, colour, head);
}

QRectF Sketch::Text(QPointF anchor, const QString& text, Qt::Alignment how, const QColor& colour,
                    const QColor& ground) {
    const QFontMetricsF fm(m_painter.font());
    const double w = fm.horizontalAdvance(text), h = fm.height();
    double x = anchor.x(), y = anchor.y();
    // Without a horizontal or vertical flag the anchor is the left or top edge. A text 40 wide and
    // 12 high at (100, 50), centred and bottom aligned, fills x 80 to 120 and y 38 to 50.
    if (how & Qt::AlignHCenter) x -= w / 2;
    else if (how & Qt::AlignRight) x -= w;
    if (how & Qt::AlignVCenter) y -= h / 2;
    else if (how & Qt::AlignBottom) y -= h;
    const QRectF box(x, y, w, h);
    if (ground.isValid()) m_painter.fillRect(box.adjusted(-1, 0, 1, 0), ground);
    m_painter.setPen(colour);
    m_painter.drawText(box, Qt::AlignCenter, text);
    return box;
}

void Sketch::Measure(QPointF a, QPointF b) {
    Line(a, b, ink::kDimension, 0.8);
    // Two heads of 5.5 take 11 pixels; on a shorter line they would overlap.
    if (std::hypot(b.x() - a.x(), b.y() - a.y()) > 12) {  // room for the heads
        ArrowHead(a, a - b, ink::kDimension, 5.5);
        ArrowHead(b, b - a, ink::kDimension, 5.5);
    }
}

void Sketch::DimensionLine(double x0, double x1, double y, double extFrom, const QString& label) {
    // The extension lines run 3 pixels past the dimension line.
    Line({x0, extFrom}, {x0, y + 3}, ink::kDimension, 0.8);
    Line({x1, extFrom}, {x1, y + 3}, ink::kDimension, 0.8);
    Measure({x0, y}, {x1, y});
    Text({(x0 + x1) / 2, y}, label, Qt::AlignHCenter | Qt::AlignBottom);
}

void Sketch::UprightDimension(double y0, double y1, double x, double extFrom, const QString& label) {
    Line({extFrom, y0}, {x + 3, y0}, ink::kDimension, 0.8);
    Line({extFrom, y1}, {x + 3, y1}, ink::kDimension, 0.8);
    Measure({x, y0}, {x, y1});
    Text({x + 3, (y0 + y1) / 2}, label, Qt::AlignLeft | Qt::AlignVCenter);
}

MemberSketch::MemberSketch(QPixmap& target, double xi, double xj)
    : Sketch(target), m_xi(xi), m_xj(xj) {}

double MemberSketch::LoadBase() const { return kBarTop - kLoadGap; }
double MemberSketch::BarTop() const { return kBarTop; }
double MemberSketch::BarBottom() const { return kBarTop + kBarHeight; }
double MemberSketch::Axis() const { return kBarTop + kBarHeight / 2; }

void MemberSketch::Member() {
    QPainter& p = Painter();
    p.fillRect(QRectF(m_xi, kBarTop, m_xj - m_xi, kBarHeight), ink::kMember);
    Text({m_xi - 4, Axis()}, QStringLiteral("i"), Qt::AlignRight | Qt::AlignVCenter);
    Text({m_xj + 4, Axis()}, QStringLiteral("j"), Qt::AlignLeft | Qt::AlignVCenter);
}

void MemberSketch::DistributedLoad(const std::vector<QPointF>& vertices) {
    if (vertices.empty()) return;
    const double base = LoadBase();
    std::vector<QPointF> px;  // (x, height)
    // Only x is converted here; heights stay positive upward for HeightAt and are flipped when the
    // outline is built.
    for (const QPointF& v : vertices) px.push_back({X(v.x()), v.y()});

    QPolygonF outline;
    outline << QPointF(px.front().x(), base);
    for (const QPointF& v : px) outline << QPointF(v.x(), base - v.y());
    outline << QPointF(px.back().x(), base);
    QPainter& p = Painter();
    p.setPen(Qt::NoPen);
    p.setBrush(ink::kLoadFill);
    p.drawPolygon(outline);
    p.setBrush(Qt::NoBrush);

    const double x0 = px.front().x(), x1 = px.back().x();
    // The arrows are inset 3 pixels at each end and the pitch is adjusted to fit: a load 216 wide
    // gives 210 / 11, rounded to 19 gaps and so 20 arrows. At least one gap is kept, as the next
    // step divides by it.
    const int gaps = std::max(1, int(std::lround((x1 - x0 - 6) / kArrowPitch)));
    for (int k = 0; k <= gaps; ++k) {
        const double x = x0 + 3 + (x1 - x0 - 6) * k / gaps;
        const double h = HeightAt(px, x);
        if (h >= kLeastArrow) Arrow({x, base - h + 1}, {x, base}, ink::kLoad, 0.9, 4);
    }
    // Set after the arrows, which change the pen. The polyline is left open, so no stroke runs
    // along the bar.
    p.setPen(QPen(ink::kLoad, 1.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.drawPolyline(outline);
}

void MemberSketch::PointLoad(double t, double height, const QString& label) {
    const double x = X(t), base = LoadBase();
    Arrow({x, base - height}, {x, base}, ink::kLoad, 2, 7);
    LoadLabel(t, height, label);
}

void MemberSketch::LoadLabel(double t, double height, const QString& label) {
    Text({X(t), LoadBase() - height - 1}, label, Qt::AlignHCenter | Qt::AlignBottom);
}

void MemberSketch::Dimension(double t0, double t1, int row, const QString& label) {
    // Rows 0, 1 and 2 lie at y 82, 96 and 110, with extension lines starting 3 below the bar, at
    // 66.
    DimensionLine(X(t0), X(t1), kFirstRow + row * kRowStep, BarBottom() + 3, label);
}

}  // namespace kel::pictures
