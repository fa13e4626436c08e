/*
 * Pins down how text is written along a member: at which angle, how large and from which point.
 * The angle functions fold a slope so that the text never stands on its head. MeasureMemberText
 * then turns two end points, a cosine, a sine and the font's sizes into a MemberTextFrame, and
 * PlaceMemberTextPoint reads that frame to find where a text of so many bytes begins.
 * PrepareMemberText fills the same frame from a canvas and a real member, and must succeed before
 * PlaceMemberText draws with it.
 */
#include "editor/geometry/MemberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "EditorFixture.h"
#include "editor/canvas/Primitives.h"
#include "platform/core/Cp932.h"

using namespace kel;

// The angle goes in as an unsigned slope from 0 to 90 and is overwritten with the folded one. For
// (-100, 30) at 30 degrees the text along the member gets -30, with flag 1 because it reads
// against the member, and the text across it gets -30 + 90 = 60. A steep member subtracts instead:
// (-30, 100) at 60 gives 180 - 60 = 120 along and 120 - 90 = 30 across.
TEST(MemberText, AnglesFoldUpright) {
    struct Case {
        const char* what;
        int dx, dy;
        double a;
        double along;
        int alongFlag;
        double across;
        int acrossFlag;
    };
    const Case cases[] = {
        {"horizontal, left to right", 100, 0, 0, 0, 0, 90, 0},
        {"horizontal, right to left", -100, 0, 0, 0, 1, 90, 1},
        {"vertical, upwards", 0, 100, 90, 90, 0, 0, 1},
        {"vertical, downwards", 0, -100, 90, 90, 1, 0, 0},
        {"flat, up to the right", 100, 30, 30, 30, 0, 120, 0},
        {"flat, up to the left", -100, 30, 30, -30, 1, 60, 1},
        {"flat, down to the left", -100, -30, 30, 30, 1, 120, 1},
        {"flat, down to the right", 100, -30, 30, -30, 0, 60, 0},
        {"steep, up to the right", 30, 100, 60, 60, 0, -30, 1},
        {"steep, up to the left", -30, 100, 60, 120, 0, 30, 1},
        {"steep, down to the left", -30, -100, 60, 60, 1, -30, 0},
        {"steep, down to the right", 30, -100, 60, 120, 1, 30, 0},
        {"45 degrees counts as steep", -100, 100, 45, 135, 0, 45, 1},
        {"just under 45 is flat", -100, 99, 44.9, -44.9, 1, 45.1, 1},
    };
    for (const Case& c : cases) {
        double along = c.a, across = c.a;
        EXPECT_EQ(FoldAngleAlong(c.dx, c.dy, along), c.alongFlag) << c.what;
        EXPECT_DOUBLE_EQ(along, c.along) << c.what;
        EXPECT_EQ(FoldAngleAcross(c.dx, c.dy, across), c.acrossFlag) << c.what;
        EXPECT_DOUBLE_EQ(across, c.across) << c.what;
    }
}

TEST(MemberText, SlopeOfARoundedSineStaysFinite) {
    // Rounding can push a computed sine just past 1, where an arc sine is NaN, so such input must
    // come out as 90. The sign is dropped too.
    EXPECT_NEAR(MemberSlopeDegrees(1.0000000000000002), 90.0, 1e-6);
    EXPECT_FALSE(std::isnan(MemberSlopeDegrees(-1.0000001)));
    EXPECT_NEAR(MemberSlopeDegrees(-1.0000001), 90.0, 1e-6);
    EXPECT_NEAR(MemberSlopeDegrees(0.5), 30.0, 1e-6);
    EXPECT_EQ(MemberSlopeDegrees(std::nan("")), 0.0);
}

TEST(MemberText, FivePlacesInBothReadingDirections) {
    // A horizontal member of 1000 units; a line of 30 units; characters of 15; 4 bytes.
    MemberTextFrame ltr, rtl;
    // The return value tells whether the text reads against the member, 1 meaning that it runs
    // from the second end to the first.
    EXPECT_EQ(MeasureMemberText({0, 0}, {1000, 0}, 1.0, 0.0, 1, 30, 15, ltr), 0);
    EXPECT_EQ(MeasureMemberText({1000, 0}, {0, 0}, -1.0, 0.0, 1, 30, 15, rtl), 1);
    EXPECT_EQ(ltr.escapement, 0);
    EXPECT_EQ(rtl.escapement, 0);
    EXPECT_EQ(ltr.h, 30);
    EXPECT_EQ(ltr.xs, 15);
    // The steps keep the member's direction, not the reading direction, so they turn negative here
    // although the text still reads left to right.
    EXPECT_EQ(rtl.h, -30);
    EXPECT_EQ(rtl.xs, -15);
    struct Case {
        int position;
        CPoint ltr;
        CPoint rtl;
    };
    const Case cases[] = {
        {0, {470, 30}, {470, 30}},    // centred, standing on the line
        {1, {470, 0}, {470, 0}},      // centred, hanging below it
        {2, {470, -30}, {470, -30}},  // one line further below
        {3, {0, 30}, {940, 30}},      // from the start joint: it ends at the start on the right
        {4, {940, 30}, {0, 30}},      // up to the end joint: it starts there on the left
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlaceMemberTextPoint(ltr, 4, c.position), c.ltr) << c.position;
        EXPECT_EQ(PlaceMemberTextPoint(rtl, 4, c.position), c.rtl) << c.position;
    }
    // Halving truncates towards zero: U = -941 halves to -470.
    MemberTextFrame odd;
    // Four characters take 60 of the 1001 units, hence -1001 + 60 = -941. Rounding that half to
    // -471 would move the text by one unit, to -530.
    MeasureMemberText({0, 0}, {-1001, 0}, -1.0, 0.0, 1, 30, 15, odd);
    EXPECT_EQ(PlaceMemberTextPoint(odd, 4, 1), (CPoint{-1001 + 470, 0}));
}

TEST(MemberText, VerticalTextReadsUpwardsEitherWay) {
    MemberTextFrame up, down;
    EXPECT_EQ(MeasureMemberText({0, 0}, {0, 1000}, 0.0, 1.0, 1, 30, 15, up), 0);
    EXPECT_EQ(MeasureMemberText({0, 1000}, {0, 0}, 0.0, -1.0, 1, 30, 15, down), 1);
    // Escapements are in tenths of a degree.
    EXPECT_EQ(up.escapement, -900);
    EXPECT_EQ(down.escapement, -900);
    // Standing on the line (left of it); position 3 starts at the start joint, or, read
    // against the member, ends there.
    EXPECT_EQ(PlaceMemberTextPoint(up, 2, 3), (CPoint{-30, 0}));
    // Two bytes of 15 units end at the start joint, so the text begins at 1000 - 30 = 970.
    EXPECT_EQ(PlaceMemberTextPoint(down, 2, 3), (CPoint{-30, 970}));
}

TEST(MemberText, PointsFarOffTheSheetDoNotOverflow) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    MemberTextFrame f;
    // The ends lie 2^32 - 1 apart and 1000 characters of this width come to about 2^41, so 32-bit
    // sums and products would overflow.
    MeasureMemberText({kMin, kMin}, {kMax, kMax}, 0.7071, 0.7071, 1, kMax, kMax, f);
    CPoint p = PlaceMemberTextPoint(f, 1000, 4);
    EXPECT_TRUE(p.x >= kMin && p.x <= kMax);
}

TEST(MemberText, PreparationMeasuresTheSelectedFontAndTurnsTheNewOne) {
    test::RecordedSheet s;
    LogFont selected;
    selected.lfHeight = 30;  // fixed measurer: line 30, characters 15
    s.dc.SelectFont(selected);
    LogFont desc;
    desc.lfHeight = -13;
    desc.SetFaceName(CP932("ＭＳ 明朝"));
    CKelElement* e = s.Member(0, 0, 0, -6000);  // drawn downwards
    LogFont turned;
    MemberTextFrame f;
    // The sizes come from the font selected on the canvas, while desc is the source of the turned
    // font.
    EXPECT_EQ(PrepareMemberText(s.dc, *e, desc, &turned, 1, f), 1);
    EXPECT_EQ(f.p1, (CPoint{200, -1900}));
    EXPECT_EQ(f.p2, (CPoint{200, -2500}));
    EXPECT_EQ(f.escapement, -900);
    EXPECT_EQ(f.th, 30);
    // The member runs straight down, sine -1 and cosine 0, so the line height of 30 appears in g
    // and the character width of 15 in ys.
    EXPECT_EQ(f.g, -30);
    EXPECT_EQ(f.h, 0);
    EXPECT_EQ(f.ys, -15);
    EXPECT_EQ(f.xs, 0);
    EXPECT_EQ(turned.lfHeight, 34);
    EXPECT_EQ(turned.lfEscapement, -900);
    EXPECT_EQ(turned.FaceName(), desc.FaceName());
    EXPECT_EQ(s.dc.State().font, selected);  // made, not selected

    // The selected font is not turned, so the recorded -900 has to come from the frame.
    PlaceMemberText(s.dc, f, CP932("梁"), 3);
    auto drawn = s.dc.Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, CanvasRecord::Kind::text);
    EXPECT_EQ(drawn[0].text, CP932("梁"));
    EXPECT_EQ(drawn[0].escapement, -900);
    EXPECT_EQ(drawn[0].height, 30);

    // Without an end joint: nothing to write.
    e->SetJoint(1, nullptr);
    // The values 0 and 1 are both reading directions, so a caller has to check for the negative
    // result before using the frame.
    EXPECT_EQ(PrepareMemberText(s.dc, *e, desc, &turned, 1, f), -1);
}
