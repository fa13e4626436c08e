// Texts written beside a member: turned along or across it, folded so that they never read
// upside down, and placed at one of five places along the member.
#pragma once

#include "editor/geometry/Geometry.h"

namespace kel {

// |asin(sine)| in degrees (0 to 90); the sine is clamped to [-1, 1] first, so a direction
// that rounding left a little outside gives 90, not NaN.
double MemberSlopeDegrees(double sine);

// Replace angle (0 to 90 degrees) by the upright text angle for the member whose logical
// vector is (dx, dy); return the reversed flag (1: the text reads against the member's
// start-to-end direction, or for text across it, the member turned -90 degrees).
int FoldAngleAlong(int dx, int dy, double& angle);
int FoldAngleAcross(int dx, int dy, double& angle);

// What the preparation measures and the placement places by, in logical units.
struct MemberTextFrame {
    CPoint p1;  // start and end joint
    CPoint p2;
    int reversed = 0;
    int escapement = 0;  // tenths of a degree, the font's and the text's
    int th = 0;          // one text line: character height plus external leading
    int g = 0;           // round(sine * th), (h, g) is one text line along the member
    int h = 0;           // round(cosine * th)
    int ys = 0;          // round(sine * cw), (xs, ys) is one average character along it
    int xs = 0;          // round(cosine * cw)
};

// Fills the frame for a member from p1 to p2 with direction (cosine, sine), text along it
// (along = 1) or across it, on a font of line height th and average character width cw;
// returns the reversed flag.
int MeasureMemberText(CPoint p1, CPoint p2, double cosine, double sine, int along, int th, int cw,
                      MemberTextFrame& frame);

// The top-left point of a text of `bytes` bytes (CP932: a double-byte character counts two)
// at place 0 to 4: 0 centred, standing on the line; 1 centred, hanging below it; 2 centred,
// one line further below; 3 from the start joint; 4 up to the end joint.
CPoint PlaceMemberTextPoint(const MemberTextFrame& frame, int bytes, int position);

}  // namespace kel
