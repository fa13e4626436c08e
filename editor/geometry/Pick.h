// The geometry of picking in device pixels (ints, y down): distances, the perpendicular foot,
// the pick box, a segment against a rectangle and the member angle filter. Everything is
// computed in double, so that no product of coordinates can overflow on a large sheet.
#pragma once

#include <climits>

#include "editor/geometry/Geometry.h"

namespace kel {

// What the picks and snaps return when nothing was found.
inline constexpr int kNoDistance = INT_MAX;
// Half the side of the pick box, in device pixels.
inline constexpr int kPickHalf = 10;

// |dy| or |dx| along an axis, else the nearest integer of the Euclidean distance.
int PointDistance(CPoint a, CPoint b);

// Foot statuses.
enum : int { kFootOnSegment = 0, kFootOutside = -1, kFootNoSegment = -2 };

// Replaces p with its foot on the line through a and b. A slanted segment takes a foot in
// the rectangle of its end points with the larger edges excluded; an axis-parallel one a
// foot between its ends, both included; a segment of zero length gives kFootNoSegment and p
// becomes a.
int PerpendicularFoot(CPoint a, CPoint b, CPoint& p);

// The box from -10 to +10 pixels around p.
CRect PickBox(CPoint p);
// left <= x < right and top <= y < bottom (device rectangles, top above bottom).
bool InHalfOpen(const CRect& r, CPoint p);

// Whether the segment a-b reaches into the open rectangle (left < x < right,
// top < y < bottom): a segment that only touches an edge or a corner does not.
bool SegmentTouchesRect(const CRect& r, CPoint a, CPoint b);

// The member angle filter of range selections.
struct AngleFilter {
    int rangeMode = 0;  // 0: every member passes
    double from = 0.0;  // degrees
    double to = 0.0;
};
// Whether the screen slope of a-b passes: |sin| of the inclination between the |sin| of the
// two bounds. A member shorter than one pixel passes.
bool PassesAngleFilter(const AngleFilter& filter, CPoint a, CPoint b);

}  // namespace kel
