/*
 * Checks how a click or a dragged rectangle finds joints, members and auxiliary lines, and how a
 * click snaps to crossings and grid points. The first group of tests feeds plain integer points to
 * the geometry functions; the second runs the same rules over a model and its transform. PickSheet
 * ties the two together by placing objects from device pixels, so that the distances in the tests
 * can be read as pixels. Clicks take the way through logical coordinates, and the snap functions
 * return a distance and change the point only when they succeed.
 */
#include "editor/geometry/Pick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "editor/geometry/ModelPick.h"
#include "tests/editor/EditorFixture.h"

using namespace kel;

namespace {

constexpr int kMax = std::numeric_limits<int>::max();

// A sheet at 1/100 whose objects are placed by the device pixel they fall on.
struct PickSheet : test::RecordedSheet {
    // The model point drawn exactly at device pixel (x, y).
    void WorldAt(CPoint device, double& x, double& y) const {
        // The pixel is rounded to a whole logical point before it becomes a world point. Click
        // rounds in the same way, so an object and a click given the same pixel start from the
        // same logical point and rounding adds no stray distance.
        const CPoint l = transform.DeviceToLog(device.x, device.y).ToIntPoint();
        transform.LogToWorld(l.x, l.y, x, y);
    }
    // The number is one more than the current joint count, so joints added through this helper
    // alone get 1, 2, 3 and so on.
    CKelJoint* JointAt(CPoint device) {
        double x, y;
        WorldAt(device, x, y);
        return Joint(static_cast<int>(model.m_listJoints.size()) + 1, x, y);
    }
    CKelElement* MemberAt(CPoint a, CPoint b) {
        double x1, y1, x2, y2;
        WorldAt(a, x1, y1);
        WorldAt(b, x2, y2);
        return Member(x1, y1, x2, y2);
    }
    // Kinds 0 and 2 are vertical and keep the x coordinate, the others are horizontal and keep y.
    // The coordinate that is not used may be anything, which is why callers pass 0 for it.
    CSubLine* LineAt(CPoint device, int kind) {
        double x, y;
        WorldAt(device, x, y);
        return model.m_listSubLines.Emplace(kind == 0 || kind == 2 ? x : y, kind);
    }
    // What a click at the device pixel is, as the view sees it.
    CPoint Click(CPoint device) const { return transform.DeviceToLog(device.x, device.y).ToIntPoint(); }
    // Sets the point from its logical position, as a click would. The snap tests then look at
    // whether the world coordinates were replaced by exact ones.
    CDrawPoint DrawClick(CPoint device) const {
        CDrawPoint p;
        const CPoint l = Click(device);
        p.SetLogical(l.x, l.y);
        return p;
    }
};

}  // namespace

TEST(PickGeometry, PointDistanceIsExactAlongTheAxesAndRoundedElsewhere) {
    struct Case {
        CPoint a, b;
        int d;
    };
    // Off the axes the root becomes a whole number: the root of 2 gives 1, the root of 5 gives 2
    // and the root of 50 gives 7. In the last two cases the difference of the x values alone is
    // twice kMax, which would wrap round in an int.
    const Case cases[] = {
        {{0, 0}, {0, -7}, 7},
        {{3, 2}, {-2, 2}, 5},
        {{0, 0}, {3, 4}, 5},
        {{0, 0}, {1, 1}, 1},
        {{0, 0}, {1, 2}, 2},
        {{0, 0}, {5, 5}, 7},
        {{-kMax, 0}, {kMax, 0}, kMax},  // beyond the int range: saturated
        {{-kMax, -kMax}, {kMax, kMax}, kMax},
    };
    for (const Case& c : cases) EXPECT_EQ(PointDistance(c.a, c.b), c.d) << c.a << c.b;
}

// The point is both input and output: it goes in as the clicked point and comes back as the foot
// of the perpendicular, while the return value says where that foot lies.
TEST(PickGeometry, PerpendicularFootStatusAndPoint) {
    struct Case {
        CPoint a, b, p;
        int status;
        CPoint foot;
    };
    // The status of a slanted segment is judged on the rounded foot. From (1, 0) to the segment
    // (0, 0)-(1, 1) the foot is (0.5, 0.5), rounded to (1, 1), which is on the excluded edge and
    // so outside. Mirrored to the negative side it becomes (-1, -1), now the smaller edge, which
    // is included. In the last case the scalar product is 5000000000 and the squared length
    // 10000000000, which puts the foot half way, at (0, 0).
    const Case cases[] = {
        // Axis-parallel segments take both ends.
        {{0, 0}, {10, 0}, {5, 3}, kFootOnSegment, {5, 0}},
        {{0, 0}, {10, 0}, {10, 3}, kFootOnSegment, {10, 0}},
        {{0, 0}, {10, 0}, {12, 3}, kFootOutside, {12, 0}},
        {{0, 10}, {0, 0}, {3, 10}, kFootOnSegment, {0, 10}},
        {{0, 0}, {0, 10}, {3, -1}, kFootOutside, {0, -1}},
        // Zero length.
        {{4, 4}, {4, 4}, {9, 9}, kFootNoSegment, {4, 4}},
        // Slanted: the larger edges of the end points' rectangle are excluded.
        {{0, 0}, {10, 10}, {10, 0}, kFootOnSegment, {5, 5}},
        {{0, 0}, {10, 10}, {-2, 2}, kFootOnSegment, {0, 0}},
        {{0, 0}, {10, 10}, {12, 8}, kFootOutside, {10, 10}},
        {{0, 0}, {10, 10}, {14, 12}, kFootOutside, {13, 13}},
        // A foot on a half goes away from zero.
        {{0, 0}, {1, 1}, {1, 0}, kFootOutside, {1, 1}},
        {{0, 0}, {-1, -1}, {-1, 0}, kFootOnSegment, {-1, -1}},
        // Products far beyond 32 bits (80000² · 30000).
        {{-40000, -30000}, {40000, 30000}, {30000, -40000}, kFootOnSegment, {0, 0}},
    };
    for (const Case& c : cases) {
        // A copy is needed because the call overwrites the point and the table is const.
        CPoint p = c.p;
        EXPECT_EQ(PerpendicularFoot(c.a, c.b, p), c.status) << c.a << c.b << c.p;
        EXPECT_EQ(p, c.foot) << c.a << c.b << c.p;
    }
}

TEST(PickGeometry, ThePickBoxTakesItsLeftAndTopEdgesOnly) {
    // The box reaches 10 pixels each way, and its right and bottom edges belong to the next box.
    // Joint picking shows the same lopsided reach further down.
    const CRect box = PickBox({100, 100});
    EXPECT_EQ(box, (CRect{90, 90, 110, 110}));
    EXPECT_TRUE(InHalfOpen(box, {90, 100}));    // 10 px to the left
    EXPECT_TRUE(InHalfOpen(box, {100, 90}));    // 10 px above
    EXPECT_FALSE(InHalfOpen(box, {110, 100}));  // 10 px to the right
    EXPECT_FALSE(InHalfOpen(box, {100, 110}));  // 10 px below
    EXPECT_TRUE(InHalfOpen(box, {109, 109}));
    // At the end of the int range the box does not wrap round.
    const CRect edge = PickBox({kMax, -kMax - 1});
    EXPECT_EQ(edge.right, kMax);
    EXPECT_EQ(edge.top, -kMax - 1);
    EXPECT_TRUE(InHalfOpen(edge, {kMax - 5, -kMax}));
}

// Only a segment that enters the interior counts; one that merely meets an edge or a corner does
// not.
TEST(PickGeometry, SegmentAgainstRectangleIsStrictAtEveryEdge) {
    const CRect r{10, 10, 20, 20};
    struct Case {
        CPoint a, b;
        bool touches;
        const char* what;
    };
    // The line from (0, 20) to (20, 0) has x + y = 20 and meets the rectangle at (10, 10) alone,
    // so it does not count. The one from (0, 0) to (30, 20) comes in through the top edge at (15,
    // 10) and leaves on the right at about y = 13.3, so it does.
    const Case cases[] = {
        {{0, 15}, {30, 15}, true, "horizontal through"},
        {{0, 10}, {30, 10}, false, "horizontal on the top edge"},
        {{0, 15}, {10, 15}, false, "horizontal ending at the left edge"},
        {{15, 0}, {15, 30}, true, "vertical through"},
        {{20, 0}, {20, 30}, false, "vertical on the right edge"},
        {{0, 0}, {10, 10}, false, "ending at a corner from outside"},
        {{0, 20}, {20, 0}, false, "line through a corner only"},
        {{0, 15}, {15, 0}, false, "cutting past a corner"},
        {{0, 0}, {30, 20}, true, "slanted through"},
        {{12, 11}, {13, 19}, true, "steep, wholly inside"},
        {{5, 5}, {25, 25}, true, "along the diagonal, through two corners"},
        {{12, 12}, {18, 18}, true, "on the diagonal, wholly inside"},
        {{30, 30}, {40, 45}, false, "apart"},
        {{15, 15}, {15, 15}, true, "one pixel inside"},
        {{10, 15}, {10, 15}, false, "one pixel on an edge"},
        {{-kMax, 15}, {kMax, 16}, true, "across the whole int range"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SegmentTouchesRect(r, c.a, c.b), c.touches) << c.what;
        // Swapping the ends must not change the answer, since which joint comes first says nothing
        // about where a member lies.
        EXPECT_EQ(SegmentTouchesRect(r, c.b, c.a), c.touches) << c.what << " (reversed)";
    }
}

// A member passes when the size of its sine lies between those of the two bounds. The direction in
// which it was drawn and the sign or order of the bounds therefore make no difference.
TEST(PickGeometry, AngleFilterComparesTheMagnitudeOfTheSine) {
    const CPoint o{0, 0};
    const CPoint horizontal{10, 0}, vertical{0, -10}, diagonal{10, -10}, backDiagonal{-10, -10};
    const CPoint tenDegrees{57, -10};  // about 9.95 degrees
    struct Case {
        AngleFilter f;
        CPoint b;
        bool passes;
    };
    // The diagonal has a sine of 0.707, between 0.5 for 30 degrees and 0.866 for 60, while
    // tenDegrees has only 0.173. With bounds of 80 and 100 both sines are 0.985, so the range
    // shrinks to that one value and a vertical member, at 1, falls outside. A member without
    // length has no angle and is let through whatever the bounds are.
    const Case cases[] = {
        {{0, 0.0, 0.0}, diagonal, true},  // range mode 0: every member
        {{1, 0.0, 0.0}, horizontal, true},
        {{1, 0.0, 0.0}, vertical, false},
        {{1, 0.0, 0.0}, diagonal, false},
        {{1, 90.0, 90.0}, vertical, true},
        {{1, 90.0, 90.0}, horizontal, false},
        {{1, 0.0, 90.0}, diagonal, true},
        {{1, 0.0, 90.0}, vertical, true},
        {{1, 30.0, 60.0}, diagonal, true},
        {{1, 30.0, 60.0}, backDiagonal, true},  // 135 degrees: the same sine
        {{1, 30.0, 60.0}, tenDegrees, false},
        {{1, 60.0, 30.0}, diagonal, true},  // bounds either way round
        {{1, -30.0, -60.0}, diagonal, true},
        {{1, 80.0, 100.0}, vertical, false},  // sin 100 = sin 80: nothing steeper passes
        {{1, 0.0, 0.0}, o, true},             // shorter than a pixel
        {{1, 90.0, 90.0}, o, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PassesAngleFilter(c.f, o, c.b), c.passes)
            << c.f.rangeMode << " " << c.f.from << "~" << c.f.to << " " << c.b;
}

TEST(ModelPick, JointsArePickedInTheHalfOpenBoxNearestFirstEarlierOnATie) {
    PickSheet s;
    const CPoint click{300, 300};
    CKelJoint* left = s.JointAt({290, 300});   // 10 px left: inside
    s.JointAt({310, 300});                     // 10 px right: outside
    // Receives the logical position of the joint that was found, so a caller can put the point
    // exactly on it.
    CPoint at;
    EXPECT_EQ(NearestJoint(s.transform, s.model, s.Click(click), &at), left);
    EXPECT_EQ(DeviceOf(s.transform, at), (CPoint{290, 300}));
    // The click is 11 pixels below the row of joints, one more than the box reaches.
    EXPECT_EQ(NearestJoint(s.transform, s.model, s.Click({300, 311})), nullptr);

    PickSheet tie;
    // Both joints are 5 pixels from the click, on either side, so the place in the list decides.
    CKelJoint* first = tie.JointAt({305, 300});
    tie.JointAt({295, 300});
    EXPECT_EQ(NearestJoint(tie.transform, tie.model, tie.Click(click)), first);
    // At a rounded distance of 2 this joint beats the two at 5 although it was added last; list
    // order matters only between equals.
    CKelJoint* nearer = tie.JointAt({302, 301});
    EXPECT_EQ(NearestJoint(tie.transform, tie.model, tie.Click(click)), nearer);
}

TEST(ModelPick, MembersArePickedByTheirFootAndNeverBeyondTheirEnds) {
    PickSheet s;
    CKelElement* beam = s.MemberAt({100, 400}, {300, 400});
    // The foot is (200, 400), inside the member and 5 pixels from the click.
    EXPECT_EQ(NearestMember(s.transform, s.model, s.Click({200, 395})), beam);
    // On the line's extension, 5 px beyond the end: the foot lies outside the member.
    EXPECT_EQ(NearestMember(s.transform, s.model, s.Click({305, 400})), nullptr);
    // Too far from it.
    EXPECT_EQ(NearestMember(s.transform, s.model, s.Click({200, 389})), nullptr);
    // A second member as near: the earlier wins; a nearer one wins.
    s.MemberAt({100, 390}, {300, 390});
    // The click at 395 is 5 pixels from the lines at 390 and at 400.
    EXPECT_EQ(NearestMember(s.transform, s.model, s.Click({200, 395})), beam);
    CKelElement* nearer = s.MemberAt({100, 394}, {300, 394});
    EXPECT_EQ(NearestMember(s.transform, s.model, s.Click({200, 395})), nearer);

    // Both ends on one pixel: nothing to pick.
    PickSheet dot;
    // At 1/100 one millimetre is about 0.04 pixel, so both joints fall on the same pixel and the
    // member has no line on which a foot could lie.
    dot.Member(0.0, 0.0, 1.0, 1.0);
    const CPoint at = DeviceOfWorld(dot.transform, 0.0, 0.0);
    EXPECT_EQ(NearestMember(dot.transform, dot.model, dot.Click(at)), nullptr);
}

TEST(ModelPick, AuxiliaryLinesArePickedButNeverTheAxes) {
    PickSheet s;
    // At distance 0 this axis would win every time if axes could be picked.
    s.LineAt({200, 0}, 2);  // a vertical reference axis right under the click
    CSubLine* v = s.LineAt({206, 0}, 0);
    CSubLine* h = s.LineAt({0, 303}, 1);
    // The horizontal line is 3 pixels away and the vertical one 6. Fifty pixels further up, the
    // horizontal line is 53 away and out of reach, which leaves the vertical one.
    EXPECT_EQ(NearestSubLine(s.transform, s.model, s.Click({200, 300})), h);
    EXPECT_EQ(NearestSubLine(s.transform, s.model, s.Click({200, 250})), v);
    // The vertical line is now 17 pixels away, and the axis at 11 is no substitute.
    EXPECT_EQ(NearestSubLine(s.transform, s.model, s.Click({189, 250})), nullptr);
}

// The crossing here is made by one auxiliary line and one axis, each with its own display flag.
// Hiding either kind leaves a single line, and a single line crosses nothing.
TEST(ModelPick, CrossingsSnapOnlyWhenBothLinesAreShown) {
    PickSheet s;
    s.model.m_listSubLines.Emplace(3000.0, 0);  // vertical auxiliary line
    s.model.m_listSubLines.Emplace(0.0, 3);     // horizontal reference axis
    const CPoint near = DeviceOfWorld(s.transform, 3000.0, 0.0);
    // Offsets of 3 and 4 pixels give a distance of exactly 5.
    const CPoint click{near.x + 3, near.y - 4};
    struct Case {
        bool sub, main;
        bool snaps;
    };
    for (const Case& c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, false},
                          Case{true, true, true}}) {
        CDrawPoint p = s.DrawClick(click);
        const CDrawPoint before = p;
        const int d = SnapToLineCrossing(s.transform, s.model, c.sub, c.main, p);
        if (c.snaps) {
            EXPECT_EQ(d, 5);
            // The world coordinates are those of the lines themselves. Converting the pixel back
            // would give only a value near 3000.
            EXPECT_EQ(p.GetWorldX(), 3000.0);
            EXPECT_EQ(p.GetWorldY(), 0.0);
            EXPECT_EQ(p.GetLogical(), s.transform.WorldToLog(3000.0, 0.0));
        } else {
            EXPECT_EQ(d, kNoDistance) << c.sub << c.main;
            // Without a snap the point must stay as it was, because the caller goes on using it as
            // the plain click.
            EXPECT_EQ(p, before);
        }
    }
}

TEST(ModelPick, GridSnappingNeedsAShownGridAndAPositivePitch) {
    PickSheet s;
    const CPoint near = DeviceOfWorld(s.transform, 1000.0, -2000.0);
    const CPoint click{near.x - 3, near.y + 2};
    CDrawPoint p = s.DrawClick(click);
    // Offsets of 3 and 2 pixels give 3.6, which is rounded to 4.
    EXPECT_EQ(SnapToGrid(s.transform, 1000.0, true, p), 4);
    EXPECT_EQ(p.GetWorldX(), 1000.0);
    EXPECT_EQ(p.GetWorldY(), -2000.0);
    EXPECT_EQ(DeviceOf(s.transform, p.GetLogical()), near);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double pitch;
        bool grid;
    };
    // A hidden grid never snaps, and a pitch that is zero, negative, NaN or infinite describes no
    // grid at all. The loop checks that such values are refused without touching the point.
    for (const Case& c : {Case{1000.0, false}, Case{0.0, true}, Case{-500.0, true}, Case{nan, true},
                          Case{inf, true}}) {
        CDrawPoint q = s.DrawClick(click);
        const CDrawPoint before = q;
        EXPECT_EQ(SnapToGrid(s.transform, c.pitch, c.grid, q), kNoDistance) << c.pitch;
        EXPECT_EQ(q, before);
    }
    // Half way between grid points at 1/100 (1000 mm is 38 px): farther than the box.
    CDrawPoint mid = s.DrawClick(DeviceOfWorld(s.transform, 500.0, 500.0));
    // Here the nearest grid points are about 19 pixels away both across and down, almost twice the
    // reach of the box.
    EXPECT_EQ(SnapToGrid(s.transform, 1000.0, true, mid), kNoDistance);
}

TEST(ModelPick, RangeRectanglesTakeWhatLiesInThemInListOrder) {
    PickSheet s;
    CKelElement* beam = s.MemberAt({100, 300}, {300, 300});
    CKelElement* column = s.MemberAt({200, 200}, {200, 400});
    s.MemberAt({400, 100}, {500, 100});  // outside
    // The two logical corners become one device rectangle with its sides in order, so the range
    // tests need not care in which direction the user dragged.
    const CRect r = BandRect(s.transform, s.Click({150, 250}), s.Click({250, 350}));
    EXPECT_EQ(r, (CRect{150, 250, 250, 350}));
    // Corners given the other way round make the same rectangle.
    EXPECT_EQ(BandRect(s.transform, s.Click({250, 250}), s.Click({150, 350})), r);

    // The empty filter has range mode 0 and lets both members through. They come back in list
    // order, the beam before the column, whichever of them the rectangle meets first.
    EXPECT_EQ(MembersInRect(s.transform, s.model, r, {}), (std::vector<CKelElement*>{beam, column}));
    EXPECT_EQ(MembersInRect(s.transform, s.model, r, {1, 0.0, 0.0}), (std::vector<CKelElement*>{beam}));
    EXPECT_EQ(MembersInRect(s.transform, s.model, r, {1, 90.0, 90.0}),
              (std::vector<CKelElement*>{column}));
    // Touching only the beam's end joint from outside selects nothing.
    EXPECT_TRUE(MembersInRect(s.transform, s.model, CRect{300, 300, 320, 320}, {}).empty());

    // Joints: the rectangle's left and top edges are in, its right and bottom edges out.
    using Joints = std::vector<CKelJoint*>;
    // A height of one pixel is enough to take row 300. The beam's first joint is on the left edge
    // and counts; its second, at x = 300, is on the right edge and does not.
    EXPECT_EQ(JointsInRect(s.transform, s.model, CRect{100, 300, 300, 301}), (Joints{beam->GetJoint(0)}));
    // The column starts on the top edge and is taken. The beam's joint at (100, 300) is on the
    // bottom edge and is left out, although the left edge it shares would admit it.
    EXPECT_EQ(JointsInRect(s.transform, s.model, CRect{100, 200, 201, 300}), (Joints{column->GetJoint(0)}));
}

TEST(ModelPick, RangeRectanglesTakeAuxiliaryLinesOverTheWholeSheetButNoAxes) {
    PickSheet s;
    s.LineAt({200, 0}, 2);
    CSubLine* v = s.LineAt({200, 0}, 0);
    CSubLine* h = s.LineAt({0, 600}, 1);
    // An auxiliary line has no ends, so just one coordinate is compared: x = 200 lies between 150
    // and 250, while y = 600 is far from 100 to 160. The axis has the same x and is still not
    // returned.
    const CRect r{150, 100, 250, 160};
    EXPECT_EQ(SubLinesInRect(s.transform, s.model, r), (std::vector<CSubLine*>{v}));
    // Far to the right of the vertical line, but 600 lies between 550 and 650, so the horizontal
    // one is found.
    EXPECT_EQ(SubLinesInRect(s.transform, s.model, CRect{900, 550, 950, 650}), (std::vector<CSubLine*>{h}));
    EXPECT_TRUE(SubLinesInRect(s.transform, s.model, CRect{300, 100, 400, 200}).empty());
}
