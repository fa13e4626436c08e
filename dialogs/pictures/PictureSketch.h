// A small drawing kit for the dialog pictures: text in the dialog face, arrows, dimension
// lines, and a member drawn as a bar from the start i (left) to the end j (right).
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QPointF>
#include <QString>
#include <vector>

namespace kel::pictures {

// The face the dialogs use (the IPA stand-in of the Japanese UI face), at a pixel size.
QFont PictureFont(int pixelSize);

namespace ink {
inline const QColor kMember{0, 0, 0};
inline const QColor kLoad{0, 64, 192};
inline const QColor kLoadFill{208, 222, 255};
inline const QColor kDimension{72, 72, 72};
inline const QColor kText{0, 0, 0};
inline const QColor kFaint{150, 150, 150};
}  // namespace ink

class Sketch {
public:
    // Paints on a white ground, antialiased.
    explicit Sketch(QPixmap& target);

    QPainter& Painter() { return m_painter; }

    void Line(QPointF a, QPointF b, const QColor& colour, double width,
              Qt::PenStyle style = Qt::SolidLine);
    // A line with a filled head at `to`.
    void Arrow(QPointF from, QPointF to, const QColor& colour, double width, double head = 6);
    void ArrowHead(QPointF tip, QPointF direction, const QColor& colour, double head);

    // Text placed by an anchor point: `how` says which side of the text the point is on
    // (e.g. AlignHCenter | AlignBottom: centred above the point). A valid ground colour
    // is laid under the text first, so lines under it do not cross it. Returns its box.
    QRectF Text(QPointF anchor, const QString& text, Qt::Alignment how,
                const QColor& colour = ink::kText, const QColor& ground = QColor());

    // A measuring line from a to b with a head at each end.
    void Measure(QPointF a, QPointF b);
    // A dimension line at height y between x0 and x1, heads outward to extension lines
    // that start at extFrom, its label centred above it.
    void DimensionLine(double x0, double x1, double y, double extFrom, const QString& label);
    // The same standing upright at x between y0 and y1, extension lines from extFrom,
    // the label to the right.
    void UprightDimension(double y0, double y1, double x, double extFrom, const QString& label);

private:
    QPainter m_painter;
};

// The load previews: a member bar across the picture, loads above it, dimension rows below.
// Positions along the member are fractions t of its length measured from i.
class MemberSketch : public Sketch {
public:
    MemberSketch(QPixmap& target, double xi, double xj);

    double X(double t) const { return m_xi + t * (m_xj - m_xi); }

    // The bar with "i" and "j" at its ends.
    void Member();

    // A distributed load through (t, height in px) vertices, from the bar upward; the
    // outline runs along the bar between the first and last vertex.
    void DistributedLoad(const std::vector<QPointF>& vertices);
    // A point load of the given height ending on the bar, its label above it.
    void PointLoad(double t, double height, const QString& label);
    // A label centred above a load ordinate.
    void LoadLabel(double t, double height, const QString& label);

    // Dimension rows below the bar (row 0 nearest the bar).
    void Dimension(double t0, double t1, int row, const QString& label);
    void DimensionFromI(double t, int row, const QString& label) { Dimension(0, t, row, label); }
    // `fromJ` is the distance from j, as a fraction of the length.
    void DimensionFromJ(double fromJ, int row, const QString& label) {
        Dimension(1 - fromJ, 1, row, label);
    }

    double LoadBase() const;  // y of the loads' feet, just above the bar
    double BarTop() const;
    double BarBottom() const;
    double Axis() const;      // y of the member's centre line

private:
    double m_xi, m_xj;
};

}  // namespace kel::pictures
