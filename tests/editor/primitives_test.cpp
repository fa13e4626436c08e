/*
 * Runs the drawing code against a canvas that records instead of painting, then reads the records
 * back. A RecordedSheet brings the canvas together with a model and a scale. Its Trace gives every
 * record as text, state changes included, while Drawn keeps just the shapes and texts, with the
 * pen, brush, layer and other state in force when they were drawn. The tests go from single
 * setters and font measuring up through glyphs and previews to a complete drawing of the sheet.
 */
#include "editor/canvas/Primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "editor/draw/Drawing.h"
#include "platform/core/Cp932.h"

using namespace kel;
using Kind = CanvasRecord::Kind;

// A setter returns the value it replaces, which lets drawing code put the old state back without a
// separate query. Setting twice shows both the default and that the first value was really stored.
TEST(Canvas, SettersReturnWhatWasSelectedAndTheRecorderKeepsTheState) {
    test::RecordedSheet s;
    const Pen dotted{PenStyle::dot, 1, 0x808080};
    EXPECT_EQ(s.dc.SelectPen(dotted), Pen{});
    EXPECT_EQ(s.dc.SelectPen(Pen{}), dotted);
    EXPECT_EQ(s.dc.SelectBrush(Brush::hollow), Brush::white);
    EXPECT_EQ(s.dc.SelectBrush(Brush::black), Brush::hollow);
    EXPECT_EQ(s.dc.SetRasterOp(RasterOp::maskPen), RasterOp::copyPen);
    EXPECT_EQ(s.dc.SetRasterOp(RasterOp::xorPen), RasterOp::maskPen);
    EXPECT_EQ(s.dc.SetBkMode(BkMode::transparent), BkMode::opaque);
    EXPECT_EQ(s.dc.SetTextColour(0x8000), 0u);
    EXPECT_EQ(s.dc.SetTextColour(0), 0x8000u);
    LogFont f;
    f.lfHeight = 34;
    f.lfEscapement = -900;
    EXPECT_EQ(s.dc.SelectFont(f), LogFont{});
    EXPECT_EQ(s.dc.SelectFont(LogFont{}), f);
    EXPECT_EQ(s.dc.SetLayer(6), 0);
    EXPECT_EQ(s.dc.SetLayer(2), 6);
    EXPECT_EQ(s.dc.SetLineType(4), 0);
    EXPECT_EQ(s.dc.SetLineType(1), 4);
    EXPECT_FALSE(s.dc.exporting());

    s.dc.Line({1, 2}, {3.5, -4});
    // A record carries a copy of the state at that moment, so the values set last have to show up
    // in it.
    const CanvasRecord& last = s.dc.records.back();
    EXPECT_EQ(last.state.brush, Brush::black);
    EXPECT_EQ(last.state.rop, RasterOp::xorPen);
    EXPECT_EQ(last.state.layer, 2);
    EXPECT_EQ(last.state.lineType, 1);
    EXPECT_EQ(RecordingCanvas::Describe(last), "line 1,2 3.5,-4");
    // The trace begins with the first pen change, whereas Drawn counts the line alone.
    EXPECT_EQ(s.dc.Trace().front(), "pen dot 1 0x808080");
    EXPECT_EQ(s.dc.Drawn().size(), 1u);
}

TEST(Canvas, TheFixedMeasurerIsTheSameEverywhere) {
    FixedFontMeasurer m;
    LogFont f;
    f.lfHeight = -13;
    // The sign of the height is ignored. Half of 13 is cut to 6 for the average width, but a text
    // is measured before halving: 4 bytes times 13, halved, is 26 and not 4 times 6 = 24.
    EXPECT_EQ(m.Metrics(f), (FontMetrics{13, 0, 6}));
    // The kanji takes two bytes in CP932 and so counts as two characters in width.
    EXPECT_EQ(m.Extent(f, CP932("ab漢")), (TextExtent{26, 13}));  // 4 bytes
    f.lfHeight = 34;
    EXPECT_EQ(m.Extent(f, "123"), (TextExtent{51, 34}));
    // The canvas measures its selected font through the one it was given.
    test::RecordedSheet s;
    s.dc.SelectFont(f);
    EXPECT_EQ(s.dc.Metrics().aveCharWidth, 17);
    EXPECT_EQ(s.dc.Extent("12").cx, 34);
}

TEST(Glyphs, EachTableDrawsItsLinesAndCircles) {
    struct Case {
        const char* name;
        const GlyphRecord* table;
        int lines;
        int circles;
    };
    const Case cases[] = {
        {"direction", g_glyphDirection, 2, 0}, {"roller", g_glyphRoller, 4, 0},
        {"pin", g_glyphPin, 3, 0},             {"guided", g_glyphGuided, 1, 2},
        {"fixed", g_glyphFixed, 4, 0},         {"rotation", g_glyphRotation, 1, 0},
        {"arrow", g_glyphArrow, 2, 0},
    };
    for (const Case& c : cases) {
        test::RecordedSheet s;
        // The last two arguments are the sine and cosine of the turn; 0 and 1 leave the glyph
        // upright.
        DrawGlyph(s.dc, {200, -1900}, c.table, 0, 1);
        auto drawn = s.dc.Drawn();
        EXPECT_EQ(test::CountOf(drawn, Kind::line), c.lines) << c.name;
        EXPECT_EQ(test::CountOf(drawn, Kind::circle), c.circles) << c.name;
        // The total must match as well, or a record of some other kind would go unnoticed.
        EXPECT_EQ(int(drawn.size()), c.lines + c.circles) << c.name;
    }
}

TEST(Glyphs, TheGuidedWheelsTouchTheBaseLine) {
    test::RecordedSheet s;  // one glyph unit is 100 mm, 10 logical units at 1/100
    DrawGlyph(s.dc, {200, -1900}, g_glyphGuided, 0, 1);
    auto drawn = s.dc.Drawn();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].a, (CPointD{180, -1900}));
    EXPECT_EQ(drawn[0].b, (CPointD{220, -1900}));
    for (int i : {1, 2}) {
        // With y pointing up, a centre 10 below the line and a radius of 10 make the wheel touch
        // it from below. Taking the larger of top and bottom works whichever way round the
        // rectangle is stored.
        const CRectD& r = drawn[i].rect;
        EXPECT_DOUBLE_EQ(r.Width(), 20.0);
        EXPECT_DOUBLE_EQ(r.CenterPoint().y, -1910.0);
        EXPECT_DOUBLE_EQ(std::max(r.top, r.bottom), -1900.0);  // touches the base line
    }
    EXPECT_DOUBLE_EQ(drawn[1].rect.CenterPoint().x, 188.0);
    EXPECT_DOUBLE_EQ(drawn[2].rect.CenterPoint().x, 212.0);
}

TEST(Glyphs, TurningAndScaleFollowTheFrame) {
    // A quarter turn counter-clockwise puts the roller to the right of the joint.
    test::RecordedSheet s;
    DrawGlyph(s.dc, {200, -1900}, g_glyphRoller, 1, 0);
    auto drawn = s.dc.Drawn();
    EXPECT_EQ(drawn[0].a, (CPointD{200, -1900}));
    // Upright, this line would end 15 to the left of the joint and 26 below it. The quarter turn
    // takes (-15, -26) to (26, -15).
    EXPECT_NEAR(drawn[0].b.x, 226, 1e-9);
    EXPECT_NEAR(drawn[0].b.y, -1915, 1e-9);
    // At 1/50 the same glyph is twice as large on the sheet.
    test::RecordedSheet half(50);
    DrawGlyph(half.dc, {400, -3800}, g_glyphRoller, 1, 0);
    auto big = half.dc.Drawn();
    // The offsets double from 26 and 15 to 52 and 30.
    EXPECT_NEAR(big[0].b.x, 452, 1e-9);
    EXPECT_NEAR(big[0].b.y, -3830, 1e-9);
}

TEST(Primitives, TheAuxiliaryPreviewSpansTheSheet) {
    test::RecordedSheet s;
    s.model.m_sizeArea = {29705, 21005};  // 2970.5 and 2100.5 units: halves away from zero
    // Mode 20 is the vertical line and uses x alone; mode 21 is the horizontal one and uses y
    // alone. The sheet lies below y = 0, hence the negative far end.
    DrawAuxPreview(s.dc, 123, -456, 20);
    DrawAuxPreview(s.dc, 123, -456, 21);
    DrawScreenRect(s.dc, {1, 2}, {3, 4});
    EXPECT_EQ(s.dc.Trace(), (std::vector<std::string>{"screenline 123,0 123,-2101",
                                                      "screenline 0,-456 2971,-456",
                                                      "screenrect 1,2 3,4"}));
}

TEST(Primitives, FilesAnchorTextsOnTheirBaseline) {
    // The point moves from the top of the text down to its baseline, 34 units along the text's own
    // downward direction. Upright that lowers y to -234; after a quarter turn counter-clockwise
    // down has become right, and x grows to 134.
    CPointD upright = TextBaselinePoint(100, -200, 0, 34);
    EXPECT_DOUBLE_EQ(upright.x, 100.0);
    EXPECT_DOUBLE_EQ(upright.y, -234.0);
    CPointD turned = TextBaselinePoint(100, -200, -900, 34);  // 90 degrees counter-clockwise
    EXPECT_NEAR(turned.x, 134.0, 1e-6);
    EXPECT_NEAR(turned.y, -200.0, 1e-6);
}

TEST(Drawing, TheAxesCrossTheWholeSheetThroughTheOrigin) {
    test::RecordedSheet s;
    DocDrawSettings doc;
    // With just this switch on, the two axes are the whole drawing, so any other record would fail
    // the count. Their colour comes from entry 15.
    doc.switches[kSwMainLine] = 1;
    doc.colours[15] = 0x8000;
    CKelViewCore view(&s.model);
    DrawAll(s.dc, view, doc);
    auto drawn = s.dc.Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    // The origin lies at (200, -1900) on a sheet of 2970 by 2100 units, and each axis runs from
    // edge to edge through it.
    EXPECT_EQ(RecordingCanvas::Describe(drawn[0]), "line 200,0 200,-2100");
    EXPECT_EQ(RecordingCanvas::Describe(drawn[1]), "line 0,-1900 2970,-1900");
    for (const CanvasRecord& r : drawn) {
        EXPECT_EQ(r.state.pen, (Pen{PenStyle::solid, 1, 0x8000}));
        EXPECT_EQ(r.state.brush, Brush::hollow);
        EXPECT_EQ(r.state.bkMode, BkMode::transparent);
        EXPECT_EQ(r.state.layer, 0);
        EXPECT_EQ(r.state.lineType, 0);
    }
    EXPECT_EQ(s.dc.State().pen, Pen{});  // put back

    // A fresh canvas is used so that the records of the first run do not count; the view still
    // shows the first sheet's model.
    test::RecordedSheet off;
    doc.switches[kSwMainLine] = 0;
    DrawAll(off.dc, view, doc);
    EXPECT_TRUE(off.dc.Drawn().empty());
}
