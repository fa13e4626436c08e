#include "dialogs/pictures/Pictures.h"

#include <QPainterPath>
#include <cmath>

#include "dialogs/pictures/PictureSketch.h"

namespace kel {
namespace {

using pictures::MemberSketch;
using pictures::Sketch;
namespace ink = pictures::ink;

// Preview ids per drop-down entry: gravitational, SI.
constexpr int kPreviewIds[2][kMemberLoadShapeCount] = {
    {149, 150, 151, 152, 153, 154, 185, 155},
    {157, 158, 159, 160, 161, 162, 186, 163},
};

constexpr QSize kPreviewSize(260, 120);
constexpr QSize kJointLoadSize(96, 120);
constexpr QSize kBucklingSize(260, 110);

// The member of the previews runs between these x; the slab preview leaves room on the
// right for the length across the member.
constexpr double kXi = 22, kXj = 238, kSlabXj = 206;

struct Units {
    const char* force;
    const char* line;
    const char* area;
    const char* moment;
};
constexpr Units kUnits[2] = {{"t", "t/m", "t/m2", "tm"}, {"kN", "kN/m", "kN/m2", "kNm"}};

// "P1(t/m)": a parameter as the dialog names it, with its unit.
QString Param(const char* name, const char* unit) {
    return QString::fromLatin1(name) + '(' + QString::fromLatin1(unit) + ')';
}
QString Name(const char* name) { return QString::fromLatin1(name); }

// Below, load ordinates are heights in pixels and positions are fractions of the length
// from i; a distance the load formula measures from j goes to DimensionFromJ as such.

void Uniform(MemberSketch& s, const Units& u) {
    s.DistributedLoad({{0, 22}, {1, 22}});
    s.LoadLabel(0.5, 22, Param("P1", u.line));
    s.Dimension(0, 1, 0, Name("L"));
}

// P1, P3, P5 at P2, P4, P6, each from i.
void ThreePoints(MemberSketch& s, const Units& u) {
    const double a[3] = {0.22, 0.52, 0.81};
    const char* load[3] = {"P1", "P3", "P5"};
    const char* at[3] = {"P2", "P4", "P6"};
    for (int k = 0; k < 3; ++k) {
        s.PointLoad(a[k], 34, Param(load[k], u.force));
        s.DimensionFromI(a[k], k, Name(at[k]));
    }
}

// 0 at i, P1 at P2 from i, 0 at j.
void Triangle(MemberSketch& s, const Units& u) {
    const double peak = 0.62;
    s.DistributedLoad({{0, 0}, {peak, 30}, {1, 0}});
    s.LoadLabel(peak, 30, Param("P1", u.line));
    s.DimensionFromI(peak, 0, Name("P2"));
}

// 0 at i, P1 at P3 from i, P2 at P4 from j, 0 at j.
void Quadrilateral(MemberSketch& s, const Units& u) {
    const double a = 0.28, b = 0.25;
    s.DistributedLoad({{0, 0}, {a, 22}, {1 - b, 32}, {1, 0}});
    s.LoadLabel(a, 22, Param("P1", u.line));
    s.LoadLabel(1 - b, 32, Param("P2", u.line));
    s.DimensionFromI(a, 0, Name("P3"));
    s.DimensionFromJ(b, 0, Name("P4"));
}

// From P1 at P3 from i to P2 at P4 from j, nothing outside.
void PartialTrapezoid(MemberSketch& s, const Units& u) {
    const double a = 0.22, b = 0.28;
    s.DistributedLoad({{a, 0}, {a, 18}, {1 - b, 30}, {1 - b, 0}});
    s.LoadLabel(a, 18, Param("P1", u.line));
    s.LoadLabel(1 - b, 30, Param("P2", u.line));
    s.DimensionFromI(a, 0, Name("P3"));
    s.DimensionFromJ(b, 0, Name("P4"));
}

// P1, P2, P3 at P4, P5, P6, each from i, nothing outside.
void Pentagon(MemberSketch& s, const Units& u) {
    const double a[3] = {0.15, 0.50, 0.82};
    const double h[3] = {18, 32, 22};
    const char* load[3] = {"P1", "P2", "P3"};
    const char* at[3] = {"P4", "P5", "P6"};
    s.DistributedLoad({{a[0], 0}, {a[0], h[0]}, {a[1], h[1]}, {a[2], h[2]}, {a[2], 0}});
    for (int k = 0; k < 3; ++k) {
        s.LoadLabel(a[k], h[k], Param(load[k], u.line));
        s.DimensionFromI(a[k], k, Name(at[k]));
    }
}

// Slab panels along the member seen from above: n = P1 panels of L/n, each handing the
// member a triangle of height L/(2n) of the area load P2; a point load P4 at every panel
// boundary; P3 the distance across the member to the middle of the cross beams' span
// (the boundary loads are the cross beams' end reactions, which that half span gives).
void Slab(MemberSketch& s, const Units& u) {
    constexpr int n = 4;
    const double base = s.LoadBase(), w = (kSlabXj - kXi) / n, tooth = w / 2;
    const double across = 38, top = 2, half = base - across, reach = 23;

    // The slab, and its panel edges: the member's end beams and the cross beams, running on
    // past the half span.
    const QColor slab(238, 238, 238);
    s.Painter().fillRect(QRectF(kXi, top, kSlabXj - kXi, s.BarTop() - top), slab);
    for (int k = 0; k <= n; ++k) s.Line({s.X(double(k) / n), s.BarTop()}, {s.X(double(k) / n), top},
                                        ink::kFaint, 1.2);
    s.Line({kXi, half}, {kSlabXj, half}, ink::kFaint, 0.9, Qt::DashDotLine);

    std::vector<QPointF> teeth;
    for (int k = 0; k <= 2 * n; ++k) teeth.push_back({k / (2.0 * n), k % 2 ? tooth : 0});
    s.DistributedLoad(teeth);
    for (int k = 1; k < n; ++k)
        s.Arrow({s.X(double(k) / n), base - reach}, {s.X(double(k) / n), base}, ink::kLoad, 2, 7);

    s.Text({s.X(1.0 / n), base - reach - 1}, Param("P4", u.force),
           Qt::AlignHCenter | Qt::AlignBottom, ink::kText, slab);
    s.Text({s.X(2.5 / n), half - 1}, Param("P2", u.area), Qt::AlignHCenter | Qt::AlignBottom,
           ink::kText, slab);
    s.UprightDimension(s.Axis(), half, kSlabXj + 20, kSlabXj + 13, Name("P3"));

    for (int k = 0; k < n; ++k)
        s.Dimension(double(k) / n, double(k + 1) / n, 0, QStringLiteral("L/n"));
    s.Dimension(0, 1, 1, QStringLiteral("L  (n=P1)"));
}

// The end terms a positive uniform load would give: fixed-end moments P1 at i and P2 at j
// (hogging, drawn on the upper side), the simple-beam midspan moment P3 hung from the line
// joining them, and the end shears P4, P5 as upward reactions.
void DirectInput(MemberSketch& s, const Units& u) {
    const double axis = s.Axis(), mi = 26, mj = 20, m0 = 46;
    auto closing = [&](double t) { return axis - mi + (mi - mj) * t; };
    auto curve = [&](double t) { return closing(t) + 4 * m0 * t * (1 - t); };

    QPainterPath diagram;
    diagram.moveTo(s.X(0), axis);
    constexpr int steps = 48;
    for (int k = 0; k <= steps; ++k) diagram.lineTo(s.X(double(k) / steps), curve(double(k) / steps));
    diagram.lineTo(s.X(1), axis);
    diagram.closeSubpath();
    QPainter& p = s.Painter();
    p.fillPath(diagram, ink::kLoadFill);
    for (double x = kXi + 6; x < kXj - 2; x += 7) {
        const double t = (x - kXi) / (kXj - kXi);
        s.Line({x, axis}, {x, curve(t)}, ink::kLoad, 0.6);
    }
    p.setPen(QPen(ink::kLoad, 1.4));
    p.drawPath(diagram);
    s.Line({s.X(0), closing(0)}, {s.X(1), closing(1)}, ink::kLoad, 0.9, Qt::DashLine);

    s.Member();
    s.Text({s.X(0) + 2, closing(0) - 1}, Param("P1", u.moment), Qt::AlignLeft | Qt::AlignBottom);
    s.Text({s.X(1) - 2, closing(1) - 1}, Param("P2", u.moment), Qt::AlignRight | Qt::AlignBottom);
    const double xm = s.X(0.5);
    s.Measure({xm, closing(0.5)}, {xm, curve(0.5)});
    s.Text({xm + 4, axis + 10}, Param("P3", u.moment), Qt::AlignLeft | Qt::AlignVCenter,
           ink::kText, Qt::white);

    const double tail = 114, tip = s.BarBottom() + 2;
    s.Arrow({s.X(0), tail}, {s.X(0), tip}, ink::kLoad, 2, 7);
    s.Arrow({s.X(1), tail}, {s.X(1), tip}, ink::kLoad, 2, 7);
    s.Text({s.X(0) + 5, tail - 8}, QStringLiteral("+") + Param("P4", u.force),
           Qt::AlignLeft | Qt::AlignVCenter);
    s.Text({s.X(1) - 5, tail - 8}, QStringLiteral("+") + Param("P5", u.force),
           Qt::AlignRight | Qt::AlignVCenter);
}

QPixmap MemberLoadPreview(int shapeIndex, int unitSystem) {
    QPixmap pm(kPreviewSize);
    MemberSketch s(pm, kXi, shapeIndex == 6 ? kSlabXj : kXj);
    const Units& u = kUnits[unitSystem == 1 ? 1 : 0];
    using Draw = void (*)(MemberSketch&, const Units&);
    constexpr Draw kDraw[kMemberLoadShapeCount] = {Uniform,  ThreePoints, Triangle, Quadrilateral,
                                                   PartialTrapezoid, Pentagon, Slab, DirectInput};
    kDraw[shapeIndex](s, u);
    if (shapeIndex != kDirectInputShapeIndex) s.Member();  // direct input draws it under its labels
    return pm;
}

// Positive senses: P to the right, Q upward, M anticlockwise.
QPixmap JointLoadPicture() {
    QPixmap pm(kJointLoadSize);
    Sketch s(pm);
    const QPointF joint(40, 70);
    s.Line({4, joint.y()}, joint, ink::kFaint, 5);
    s.Line(joint, {joint.x(), 116}, ink::kFaint, 5);
    s.Painter().setPen(Qt::NoPen);
    s.Painter().setBrush(ink::kMember);
    s.Painter().drawEllipse(joint, 3.5, 3.5);

    s.Arrow(joint + QPointF(5, 0), {90, joint.y()}, ink::kLoad, 2, 8);
    s.Text({84, joint.y() - 4}, QStringLiteral("P"), Qt::AlignHCenter | Qt::AlignBottom);
    s.Arrow(joint - QPointF(0, 5), {joint.x(), 12}, ink::kLoad, 2, 8);
    s.Text({joint.x() + 5, 14}, QStringLiteral("Q"), Qt::AlignLeft | Qt::AlignVCenter);

    // y grows downward here, so an anticlockwise angle a is at (cos a, -sin a).
    const double r = 21, from = -70, to = 165;
    auto at = [&](double deg) {
        const double a = deg * M_PI / 180;
        return joint + QPointF(r * std::cos(a), -r * std::sin(a));
    };
    QPainterPath arc;
    arc.moveTo(at(from));
    for (double d = from; d <= to - 12; d += 4) arc.lineTo(at(d));
    s.Painter().setBrush(Qt::NoBrush);
    s.Painter().setPen(QPen(ink::kLoad, 1.8, Qt::SolidLine, Qt::FlatCap));
    s.Painter().drawPath(arc);
    const double a = to * M_PI / 180;
    s.ArrowHead(at(to), {-std::sin(a), -std::cos(a)}, ink::kLoad, 8);
    s.Text(at(from) + QPointF(4, 4), QStringLiteral("M"), Qt::AlignLeft | Qt::AlignTop);
    return pm;
}

// lb at the start measured from i, lb at the end from j, lb1 and lb2 from the centre
// toward i and toward j.
QPixmap BucklingLengthPicture() {
    QPixmap pm(kBucklingSize);
    MemberSketch s(pm, kXi, kXj);
    s.Painter().setFont(pictures::PictureFont(12));
    const double mid = s.X(0.5), captions = 20;
    s.Text({s.X(0), captions}, QString::fromUtf8("始端"), Qt::AlignHCenter | Qt::AlignBottom);
    s.Text({mid, captions}, QString::fromUtf8("中央"), Qt::AlignHCenter | Qt::AlignBottom);
    s.Text({s.X(1), captions}, QString::fromUtf8("終端"), Qt::AlignHCenter | Qt::AlignBottom);
    s.Line({mid, captions + 3}, {mid, 104}, ink::kDimension, 0.9, Qt::DashDotLine);
    s.Member();
    s.Painter().setFont(pictures::PictureFont(11));
    const double end = 0.24, centre = 0.30;
    s.DimensionFromI(end, 0, QStringLiteral("lb"));
    s.DimensionFromJ(end, 0, QStringLiteral("lb"));
    s.Dimension(0.5 - centre / 2, 0.5, 1, QStringLiteral("lb1"));
    s.Dimension(0.5, 0.5 + centre / 2, 1, QStringLiteral("lb2"));
    return pm;
}

}  // namespace

int MemberLoadShapeIndex(int storedShape) {
    if (storedShape >= 0 && storedShape < kDirectInputShapeIndex) return storedShape;
    return storedShape == kDirectInputShapeCode ? kDirectInputShapeIndex : -1;
}

int MemberLoadPictureId(int shapeIndex, int unitSystem) {
    if (shapeIndex < 0 || shapeIndex >= kMemberLoadShapeCount) return -1;
    return kPreviewIds[unitSystem == 1 ? 1 : 0][shapeIndex];
}

QSize MemberLoadPictureSize() { return kPreviewSize; }

namespace {

// The (shape index, unit system) of a preview id; false when it is none.
bool FindPreview(int id, int& shapeIndex, int& unitSystem) {
    for (int u = 0; u < 2; ++u)
        for (int k = 0; k < kMemberLoadShapeCount; ++k)
            if (kPreviewIds[u][k] == id) {
                shapeIndex = k;
                unitSystem = u;
                return true;
            }
    return false;
}

}  // namespace

QSize PictureSize(int id) {
    int shape, units;
    if (FindPreview(id, shape, units)) return kPreviewSize;
    if (id == kJointLoadPicture) return kJointLoadSize;
    if (id == kBucklingLengthPicture) return kBucklingSize;
    return QSize();
}

QPixmap MakePicture(int id) {
    int shape, units;
    if (FindPreview(id, shape, units)) return MemberLoadPreview(shape, units);
    if (id == kJointLoadPicture) return JointLoadPicture();
    if (id == kBucklingLengthPicture) return BucklingLengthPicture();
    return QPixmap();
}

}  // namespace kel
