// Picking and snapping over the model: which joint, member or auxiliary line lies under a
// click, where a drawn point snaps to, and what a range rectangle holds. All tests run in
// device pixels through the transform's device mapping; nothing here marks or draws.
#pragma once

#include <vector>

#include "editor/geometry/Pick.h"

class CKelControl;
class CKelJoint;
class CKelElement;
class CSubLine;

namespace kel {

class CViewTransform;

// Logical point -> device pixel (nearest, saturated).
CPoint DeviceOf(const CViewTransform& t, CPoint logical);
// Model millimetres -> logical -> device pixel, as the drawing places a joint.
CPoint DeviceOfWorld(const CViewTransform& t, double x, double y);

// The joint nearest to the click (a logical point) whose device position lies in the click's
// pick box; the earlier in the joint list on a tie. *at gets the joint's logical point.
CKelJoint* NearestJoint(const CViewTransform& t, const CKelControl& m, CPoint click,
                        CPoint* at = nullptr);
// The member whose perpendicular foot from the click lies on it and in the pick box, nearest
// first, the earlier in the member list on a tie. A member of zero length on the screen and
// a click beyond a member's ends pick nothing.
CKelElement* NearestMember(const CViewTransform& t, const CKelControl& m, CPoint click);
// The auxiliary line (reference axes excepted) nearest to the click within the pick box,
// whether the lines are shown or not.
CSubLine* NearestSubLine(const CViewTransform& t, const CKelControl& m, CPoint click);

// Snaps p to the nearest crossing of a vertical and a horizontal line in its pick box:
// auxiliary lines take part when subLines is set, reference axes when mainLines is. Returns
// the distance in pixels (p then holds the crossing's logical point and coordinates), or
// kNoDistance with p unchanged.
int SnapToLineCrossing(const CViewTransform& t, const CKelControl& m, bool subLines,
                       bool mainLines, CDrawPoint& p);
// Snaps p to the nearest grid point when the grid is shown and it lies in p's pick box. A
// pitch that is not a positive number means no grid.
int SnapToGrid(const CViewTransform& t, double pitch, bool grid, CDrawPoint& p);

// The device rectangle between two logical corners (top above bottom).
CRect BandRect(const CViewTransform& t, CPoint a, CPoint b);
// What a range rectangle (device pixels) holds, in list order: joints whose position lies in
// it (half-open); members whose line reaches into it and that pass the filter; auxiliary
// lines (over the whole sheet; reference axes excepted) that cross it.
std::vector<CKelJoint*> JointsInRect(const CViewTransform& t, const CKelControl& m, const CRect& r);
std::vector<CKelElement*> MembersInRect(const CViewTransform& t, const CKelControl& m,
                                        const CRect& r, const AngleFilter& filter);
std::vector<CSubLine*> SubLinesInRect(const CViewTransform& t, const CKelControl& m, const CRect& r);

}  // namespace kel
