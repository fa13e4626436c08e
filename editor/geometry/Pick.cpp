#include "editor/geometry/Pick.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kel {

int PointDistance(CPoint a, CPoint b) {
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    if (dx == 0.0) return RoundToInt(std::fabs(dy));
    if (dy == 0.0) return RoundToInt(std::fabs(dx));
    return RoundToInt(std::sqrt(dx * dx + dy * dy));
}

int PerpendicularFoot(CPoint a, CPoint b, CPoint& p) {
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    if (dx == 0.0 && dy == 0.0) {
        p = a;
        return kFootNoSegment;
    }
    if (dx == 0.0) {
        p.x = a.x;
        return p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y) ? kFootOnSegment : kFootOutside;
    }
    if (dy == 0.0) {
        p.y = a.y;
        return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) ? kFootOnSegment : kFootOutside;
    }
    // For pixel coordinates every product here is an exact integer, so a foot that falls on a
    // half is rounded away from zero as the division gives it.
    const double d = dx * dx + dy * dy;
    const double px = p.x, py = p.y;
    p.x = RoundToInt((px * dx * dx + a.x * dy * dy + (py - a.y) * dx * dy) / d);
    p.y = RoundToInt((py * dy * dy + a.y * dx * dx + (px - a.x) * dx * dy) / d);
    const CRect box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return InHalfOpen(box, p) ? kFootOnSegment : kFootOutside;
}

CRect PickBox(CPoint p) {
    // In double, so that a click at the edge of the int range does not wrap.
    auto at = [](int v, int d) { return TruncToInt(double(v) + d); };
    return {at(p.x, -kPickHalf), at(p.y, -kPickHalf), at(p.x, kPickHalf), at(p.y, kPickHalf)};
}

bool InHalfOpen(const CRect& r, CPoint p) {
    return r.left <= p.x && p.x < r.right && r.top <= p.y && p.y < r.bottom;
}

bool SegmentTouchesRect(const CRect& r, CPoint a, CPoint b) {
    // Apart along x or y: every edge test is strict, so touching an edge is apart.
    if (std::max(a.x, b.x) <= r.left || std::min(a.x, b.x) >= r.right ||
        std::max(a.y, b.y) <= r.top || std::min(a.y, b.y) >= r.bottom)
        return false;
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    // Axis-parallel and single-point segments: the bounds above decide along the segment;
    // across it the coordinate must lie strictly inside.
    if (dy == 0.0 && dx == 0.0) return r.left < a.x && a.x < r.right && r.top < a.y && a.y < r.bottom;
    if (dy == 0.0) return r.top < a.y && a.y < r.bottom;
    if (dx == 0.0) return r.left < a.x && a.x < r.right;
    // A slanted segment meets the open rectangle unless its line leaves all four corners on
    // one side (a line through a corner touches without entering). Testing the corners
    // rather than where the line crosses the edges also takes a member lying along the
    // rectangle's diagonal, whose crossings all fall on corners.
    auto side = [&](int x, int y) { return -dy * (double(x) - a.x) + dx * (double(y) - a.y); };
    const double c[4] = {side(r.left, r.top), side(r.right, r.top), side(r.right, r.bottom),
                         side(r.left, r.bottom)};
    const bool allAtOrAbove = std::all_of(std::begin(c), std::end(c), [](double v) { return v >= 0.0; });
    const bool allAtOrBelow = std::all_of(std::begin(c), std::end(c), [](double v) { return v <= 0.0; });
    return !allAtOrAbove && !allAtOrBelow;
}

bool PassesAngleFilter(const AngleFilter& filter, CPoint a, CPoint b) {
    if (filter.rangeMode == 0) return true;
    constexpr double kPi = 3.141592654;
    double s1 = std::fabs(std::sin(filter.from * kPi / 180.0));
    double s2 = std::fabs(std::sin(filter.to * kPi / 180.0));
    if (s1 > s2) std::swap(s1, s2);
    const double dx = double(b.x) - a.x;
    const double dy = double(b.y) - a.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Shorter than a pixel: no slope to judge.
    if (length == 0.0) return true;
    const double r = std::fabs(dy / length);
    return s1 <= r && r <= s2;
}

}  // namespace kel
