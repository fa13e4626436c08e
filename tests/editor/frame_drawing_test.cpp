/*
 * Checks how a frame is drawn by running the drawing functions on a recording canvas, which keeps
 * state changes and drawing calls as records that can be described as text. Each test builds a
 * small model, sets switches in the document's settings or in the view, draws, and compares the
 * records with coordinates worked out by hand. Some tests run the whole pass, where the order of
 * calls matters, others call one step with a pass object of their own. Colours are made distinct
 * per slot, so that a record shows which setting was used. Records pile up on a canvas, so tests
 * that draw twice clear them in between.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "EditorFixture.h"
#include "editor/canvas/Primitives.h"
#include "editor/draw/Drawing.h"
#include "platform/core/Cp932.h"

using namespace kel;
using Kind = CanvasRecord::Kind;

namespace {

// Colour slot i is 0x10 (i + 1), so that a trace tells which slot a pen or text took.
constexpr COLORREF Slot(int i) { return COLORREF(0x10 * (i + 1)); }

// The switches are left as they are by default, so each test turns on just what it needs. Font
// heights are in pixels and negative, and a pixel is about 2.646 logical units: 13 x 2.646 gives
// 34 and 10 x 2.646 gives 26. The weights 400 and 700 differ too, so the two fonts can't be taken
// for each other in a trace.
DocDrawSettings Settings() {
    DocDrawSettings doc;
    for (int i = 0; i < kColourCount; ++i) doc.colours[i] = Slot(i);
    doc.numberFont.lfHeight = -13;  // 34 logical units
    doc.numberFont.lfWeight = 400;
    doc.stressFont.lfHeight = -10;  // 26
    doc.stressFont.lfWeight = 700;
    return doc;
}

// A sheet at 1/100 with its model and the view's state on it. World (x, y) mm is logical
// (200 + x/10, -1900 + y/10).
struct Sheet : test::RecordedSheet {
    // The base class is built before this member, so the model exists when the view takes its
    // address. The view keeps pointing at that model, and what a test adds later is seen when
    // drawing.
    CKelViewCore view{&model};
    DocDrawSettings doc = Settings();

    // Supports are given in the order X, Y, rotation. 0 is free, 1 fixed, 2 a spring, and a
    // negative value makes the direction depend on the joint of that number, so -3 means joint 3.
    CKelJoint* Joint(int no, double x, double y, int sx = 0, int sy = 0, int sr = 0) {
        CKelJoint* j = test::RecordedSheet::Joint(no, x, y);
        j->m_nSupport[0] = sx;
        j->m_nSupport[1] = sy;
        j->m_nSupport[2] = sr;
        return j;
    }
    CKelElement* Member(CKelJoint* a, CKelJoint* b) { return test::AddMemberBetween(model, a, b); }
    void Draw() { DrawAll(dc, view, doc); }
    std::vector<std::string> Trace() const { return dc.Trace(); }
    // The drawing calls only, described.
    std::vector<std::string> Drawn() const {
        // State changes are left out of this list, so a test on shapes doesn't depend on which
        // pens, fonts or layers were selected between the drawing calls.
        std::vector<std::string> out;
        for (const CanvasRecord& r : dc.Drawn()) out.push_back(RecordingCanvas::Describe(r));
        return out;
    }
};

// What DrawGlyph alone draws at p on the same sheet.
std::vector<std::string> GlyphAlone(const CViewTransform& t, CPointD p, const GlyphRecord* table,
                                    double sine, double cosine) {
    // A separate canvas starts with its own default state and no records. Comparing with it checks
    // which glyph was picked, where and how it was turned, without repeating the glyph's lines in
    // each test.
    FixedFontMeasurer m;
    RecordingCanvas dc(t, m);
    DrawGlyph(dc, p, table, sine, cosine);
    std::vector<std::string> out;
    for (const CanvasRecord& r : dc.Drawn()) out.push_back(RecordingCanvas::Describe(r));
    return out;
}

// The end is clamped to the vector's size, so asking for more than there is gives a shorter
// result. The start isn't clamped, and from must not exceed v.size().
std::vector<std::string> Slice(const std::vector<std::string>& v, std::size_t from, std::size_t n) {
    const auto end = v.begin() + std::ptrdiff_t(std::min(v.size(), from + n));
    return {v.begin() + std::ptrdiff_t(from), end};
}
}  // namespace

// The whole pass over a column and a beam: every state change and drawing call in order.
TEST(FrameDrawing, TwoMembersInTheDrawingOrder) {
    // Small numbers make the trace easy to work out. A pitch of 10000 mm is 1000 logical units, so
    // a sheet of 2970 x 2100 takes three columns and three rows of grid points. The joint at
    // (6000, 3000) lands at (200 + 600, -1900 + 300) = (800, -1600).
    Sheet s;
    s.model.m_dGridPitch = 10000.0;
    s.model.m_strFrameName = "Y1 %s";
    s.model.m_listCases.Emplace("G", "G", 1.0, 1.0, 1.0);
    s.model.m_listSubLines.Emplace(3000.0, 0);  // a vertical auxiliary line
    s.model.m_listSubLines.Emplace(0.0, 2);     // a reference axis: not drawn here
    CKelJoint* j1 = s.Joint(1, 0, 0, 1, 1, 1);  // fixed
    CKelJoint* j2 = s.Joint(2, 0, 3000);
    CKelJoint* j3 = s.Joint(3, 6000, 3000, 0, 1, 0);  // on a roller
    s.Member(j1, j2);
    s.Member(j2, j3);
    s.doc.switches[kSwGrid] = s.doc.switches[kSwMainLine] = s.doc.switches[kSwSubLine] = 1;
    // The value 3 asks for both member and joint numbers. Unlike the grid and line switches above,
    // this one is read from the view and not from the document's settings.
    s.view.m_bySwitch[kSwNumbers] = 3;
    s.Draw();

    // Texts are placed by their upper left corner. Member 1 has its number centred at -1900 + 0.45
    // x 300 = -1765, and half the height of 34 above that gives -1748. Joint numbers start 10 to
    // the right and 44 above the joint, so the one at (200, -1900) stands at (210, -1856).
    const std::vector<std::string> expected = {
        // Pen A, the hollow brush, copy-pen, transparent.
        "pen solid 1 0x000010", "brush hollow", "rop copypen", "bkmode transparent",
        // Reference axes: layer 0, continuous.
        "layer 0", "linetype 0", "pen solid 1 0x000100", "line 200,0 200,-2100",
        "line 0,-1900 2970,-1900", "pen solid 1 0x000010",
        // Auxiliary lines: layer 0, phantom; the reference axis in the list is left out.
        "layer 0", "linetype 4", "pen dashdotdot 1 0x000110", "pen dashdotdot 1 0x000110",
        "line 500,0 500,-2100", "pen solid 1 0x000010",
        // Grid from the sheet's lower-left corner (-2000, -2000), both far edges included.
        "pixel 0,-2100 0x0000F0", "pixel 0,-1100 0x0000F0", "pixel 0,-100 0x0000F0",
        "pixel 1000,-2100 0x0000F0", "pixel 1000,-1100 0x0000F0", "pixel 1000,-100 0x0000F0",
        "pixel 2000,-2100 0x0000F0", "pixel 2000,-1100 0x0000F0", "pixel 2000,-100 0x0000F0",
        // The frame: opaque, numbers' colour and font, layer 1.
        "bkmode opaque", "textcolour 0x000090", "font \"\" 34 400 esc 0", "layer 1", "linetype 0",
        "pen solid 1 0x000010", "line 200,-1900 200,-1600", "pen solid 1 0x000010",
        "pen solid 1 0x000010", "line 200,-1600 800,-1600", "pen solid 1 0x000010",
        // Joint 1: the dot, then the fixed support.
        "brush black", "circle 195,-1905 205,-1895", "brush hollow", "line 180,-1900 220,-1900",
        "line 187.5,-1900 180,-1915", "line 200,-1900 192.5,-1915", "line 212.5,-1900 205,-1915",
        // Joint 2: the dot alone.
        "brush black", "circle 195,-1605 205,-1595", "brush hollow",
        // Joint 3: the dot and the roller below it.
        "brush black", "circle 795,-1605 805,-1595", "brush hollow", "line 800,-1600 785,-1626",
        "line 785,-1626 815,-1626", "line 815,-1626 800,-1600", "line 785,-1636 815,-1636",
        // The title 1 mm right of and below the origin, in its own colour.
        "textcolour 0x0000D0", "text 210,-1910 \"Y1 G\" esc 0 h 34", "textcolour 0x000090",
        // Numbers on layer 6: members centred at 0.45 of their length, joints up and right.
        "layer 6", "text 192,-1748 \"1\" esc 0 h 34", "text 462,-1583 \"2\" esc 0 h 34",
        "text 210,-1856 \"1\" esc 0 h 34", "text 210,-1556 \"2\" esc 0 h 34",
        "text 810,-1556 \"3\" esc 0 h 34",
        // Back to what was there; the later groups' settings.
        "font \"\" 0 0 esc 0", "pen solid 1 0x000000", "bkmode transparent", "rop maskpen",
        "font \"\" 26 700 esc 0", "layer 2", "layer 7", "layer 2", "layer 7", "font \"\" 0 0 esc 0",
    };
    EXPECT_EQ(s.Trace(), expected);
    EXPECT_EQ(s.view.m_nRigidZoneMode, 1);  // the model's, copied
}

// Three figures are switched on throughout, and only the calculation status changes between the
// two passes. Diagrams that need results must stay away until there are some, even when the model
// already holds maxima.
TEST(FrameDrawing, TheResultGroupsFollowTheCalculationStatus) {
    Sheet s;
    s.model.m_dMaxDisp = 0.02;
    s.model.m_dMaxMoment = 150.0;
    s.view.m_bySwitch[kSwFigure] = 1 | 2 | 8;
    // Keeps just the changes of layer, line type and pen, in their order. A call to rfind with
    // position 0 matches at the beginning only, so it works as a test for a prefix.
    auto layersAndPens = [&] {
        std::vector<std::string> out;
        for (const std::string& t : s.Trace())
            if (t.rfind("layer", 0) == 0 || t.rfind("linetype", 0) == 0 || t.rfind("pen", 0) == 0)
                out.push_back(t);
        return out;
    };
    s.model.m_nCalcStatus = 0;
    s.Draw();
    // Member-load diagram only, in colour 4 on layer 2.
    EXPECT_EQ(layersAndPens(), (std::vector<std::string>{
                                   "pen solid 1 0x000010", "layer 1", "linetype 0", "layer 6",
                                   "pen solid 1 0x000000", "layer 2", "pen solid 1 0x000050",
                                   "pen solid 1 0x000000", "layer 7", "layer 2", "layer 7"}));
    // Status 0 already takes over the model's largest moment, but the largest displacement stays 0
    // until there are results. The second pass checks that it then becomes 0.02.
    EXPECT_EQ(s.view.m_dMaxStress, 150.0);
    EXPECT_EQ(s.view.m_dMaxDisp, 0.0);

    // Only the records are emptied; the model, the view and the canvas state carry over from the
    // first pass.
    s.dc.records.clear();
    s.model.m_nCalcStatus = 1;
    s.Draw();
    // Then the displaced shape dotted in colour 1 on layer 3, the moments in colour 2.
    const std::vector<std::string> tail = {"layer 3", "linetype 1", "pen dot 1 0x000020",
                                           "pen solid 1 0x000000", "layer 2", "linetype 0",
                                           "pen solid 1 0x000030", "pen solid 1 0x000000"};
    const std::vector<std::string> all = layersAndPens();
    // Only the end of the list is compared, since the groups before it are covered by the first
    // pass. The added groups have to come last, and each puts the black pen back when it is done.
    EXPECT_EQ(Slice(all, all.size() - tail.size(), tail.size()), tail);
    EXPECT_EQ(s.view.m_dMaxDisp, 0.02);
}

TEST(FrameDrawing, MemberColours) {
    // The axial force at the start alone decides the colour: positive is compression, negative
    // tension. The force at the end is mostly given another sign or value, so that reading the
    // wrong end shows up. Selection comes before everything, and the exclusion mark counts only
    // for category 0, a single load case.
    struct Case {
        const char* what;
        bool selected;
        bool results;
        bool axialColour;
        int category;
        bool record;
        int excluded;
        double nStart;
        double nEnd;
        int slot;
    };
    const Case cases[] = {
        {"selected wins over everything", true, true, true, 0, true, 1, 5.0, 5.0, kColSelected},
        {"no results", false, false, true, 0, true, 0, 5.0, 5.0, kColFrame},
        {"colouring off", false, true, false, 0, true, 0, 5.0, 5.0, kColFrame},
        {"compression at the start", false, true, true, 0, true, 0, 5.0, -5.0, kColCompression},
        {"tension at the start", false, true, true, 0, true, 0, -5.0, 5.0, kColTension},
        {"no axial force", false, true, true, 0, true, 0, 0.0, 3.0, kColFrame},
        {"no record of the shown set", false, true, true, 0, false, 0, 5.0, 5.0, kColFrame},
        {"excluded in the load case", false, true, true, 0, true, 1, 5.0, 5.0, kColExcluded},
        {"excluded in a combination: by its force", false, true, true, 1, true, 1, -5.0, 5.0,
         kColTension},
        {"not a number", false, true, true, 0, true, 0, std::nan(""), 0.0, kColFrame},
    };
    for (const Case& c : cases) {
        // No joints are set, because the colour depends on the member's flags and stress records
        // and not on where it lies.
        CKelElement e;
        e.SetSelected(c.selected);
        if (c.record) {
            // The record of the shown set, after one of another name.
            CElementStress* other = c.category == 0 ? e.GetCaseStressList().Emplace()
                                                    : e.GetCombStressList(0).Emplace();
            // The decoy comes first in the list and has the opposite force, so taking the first
            // record instead of the one named "G" would swap compression and tension.
            other->SetName("K");
            other->m_dN[0] = -c.nStart;
            CElementStress* r = c.category == 0 ? e.GetCaseStressList().Emplace()
                                                : e.GetCombStressList(0).Emplace();
            r->SetName("G");
            r->m_bExcluded = c.excluded;
            r->m_dN[0] = c.nStart;
            r->m_dN[1] = c.nEnd;
        }
        EXPECT_EQ(MemberColourSlot(e, c.results, c.axialColour, "G", c.category), c.slot) << c.what;
    }
}

// Band, hinge, member line and direction mark have to share the colour found for the member. The
// shown set is the long-term combination, whose force of -12 at the start means tension.
TEST(FrameDrawing, AMemberTakesItsColourForItsBandsAndHinges) {
    Sheet s;
    s.model.m_nCalcStatus = 1;
    s.model.m_listCases.Emplace("G", "G", 1.0, 1.0, 1.0);
    s.model.m_listCases.Emplace("K", "K", 1.0, 1.0, 1.0);
    s.model.m_listLongComb.Emplace("G+K", 0, 0.0);
    // Both joints are free, so no support symbol is drawn. Its lines would lie on the same layer
    // in the caller's pen and break the colour check in the loop.
    CKelElement* e = s.Member(s.Joint(1, 0, 0), s.Joint(2, 6000, 0));
    e->SetRigidZone(0, 300);
    e->SetEndCondition(1, 1);
    e->GetCombStressList(0).Emplace()->SetName("G+K");
    e->GetCombStressList(0).GetAt(0)->m_dN[0] = -12.0;
    s.doc.switches[kSwAxialColour] = 1;
    // The same switch is set differently in the document and in the view, so the test fails if the
    // colour is decided from the view.
    s.view.m_bySwitch[kSwAxialColour] = 0;  // the view's copy does not count here
    s.view.m_bySwitch[kSwDirMark] = 1;
    s.view.m_nCategory = 1;
    s.Draw();
    // The count keeps the loop from passing with nothing to look at: if the filters below skipped
    // too much, the colour checks would simply not run.
    int members = 0;
    for (const CanvasRecord& r : s.dc.Drawn()) {
        if (r.state.brush == Brush::black || r.kind == Kind::text) continue;  // joint dots
        if (r.state.layer != kLayerFrame) continue;
        EXPECT_EQ(r.state.pen.colour, Slot(kColTension)) << RecordingCanvas::Describe(r);
        ++members;
    }
    EXPECT_EQ(members, 4 + 1 + 1 + 2);  // band, hinge, line, chevron
}

// A horizontal member from (0, 0) to (6000, 0): logical (200, -1900) to (800, -1900).
TEST(FrameDrawing, RigidZonesAndHingesInBothModes) {
    // end is the member's end, 0 or 1, rigid the zone's length in mm and cond the end condition,
    // where 0 is rigid and both 1 and 2 draw a hinge. lineStart is where the member's line has to
    // begin once zone and hinge have taken their room.
    struct Case {
        const char* what;
        int end;
        double rigid;
        int cond;
        int mode;
        std::vector<std::string> drawn;
        CPointD lineStart;
    };
    // A zone of 300 mm is 30 logical units long and 10 wide, a hinge is a circle 10 across. With
    // both, the line starts at 200 + 30 + 10 = 240 in either mode; the mode only decides which of
    // the two touches the joint. At the other end the lengths are subtracted: 800 - 30 - 10 = 760.
    const Case cases[] = {
        {"rigid end", 0, 0, 0, 1, {}, {200, -1900}},
        {"pin: the circle touches the joint, the line beyond it", 0, 0, 1, 1,
         {"circle 200,-1905 210,-1895"}, {210, -1900}},
        {"spring counts as a hinge", 0, 0, 2, 0, {"circle 200,-1905 210,-1895"}, {210, -1900}},
        {"rigid zone 300", 0, 300, 0, 1,
         {"line 200,-1905 230,-1905", "line 230,-1905 230,-1895", "line 230,-1895 200,-1895",
          "line 200,-1895 200,-1905"},
         {230, -1900}},
        {"rigid zone and pin, mode 1: hinge at the zone's end", 0, 300, 1, 1,
         {"line 200,-1905 230,-1905", "line 230,-1905 230,-1895", "line 230,-1895 200,-1895",
          "line 200,-1895 200,-1905", "circle 230,-1905 240,-1895"},
         {240, -1900}},
        {"rigid zone and pin, mode 0: hinge at the joint, zone after it", 0, 300, 1, 0,
         {"line 210,-1905 240,-1905", "line 240,-1905 240,-1895", "line 240,-1895 210,-1895",
          "line 210,-1895 210,-1905", "circle 200,-1905 210,-1895"},
         {240, -1900}},
        {"the end: offsets point into the member", 1, 300, 1, 1,
         {"line 800,-1905 770,-1905", "line 770,-1905 770,-1895", "line 770,-1895 800,-1895",
          "line 800,-1895 800,-1905", "circle 760,-1905 770,-1895"},
         {760, -1900}},
        {"a rigid zone under 1e-10 is none", 0, 1e-11, 0, 1, {}, {200, -1900}},
    };
    for (const Case& c : cases) {
        Sheet s;
        CKelElement* e = s.Member(s.Joint(1, 0, 0), s.Joint(2, 6000, 0));
        e->SetRigidZone(c.end, c.rigid);
        e->SetEndCondition(c.end, c.cond);
        // The function draws the symbols and returns the point they leave for the line, so both
        // results are checked. The returned point is compared with a tolerance, as it comes from
        // floating-point steps.
        const CPointD p = DrawMemberEnd(s.dc, *e, *e->GetJoint(c.end), c.end, c.mode);
        EXPECT_EQ(s.Drawn(), c.drawn) << c.what;
        EXPECT_NEAR(p.x, c.lineStart.x, 1e-9) << c.what;
        EXPECT_NEAR(p.y, c.lineStart.y, 1e-9) << c.what;
    }
}

TEST(FrameDrawing, TheDirectionMarkPointsFromStartToEndAQuarterAlong) {
    Sheet s;
    CKelElement* e = s.Member(s.Joint(1, 6000, 0), s.Joint(2, 6000, 4000));  // upwards
    // The pass is made before the switch is set, and the second call must still see the change. So
    // the switch is looked up in the view when the mark is drawn, not when the pass is created.
    DrawPass pass(s.dc, s.view, s.doc);
    DrawDirectionMark(pass, *e, {800, -1900}, {800, -1500});
    EXPECT_TRUE(s.dc.Drawn().empty());  // switched off
    s.view.m_bySwitch[kSwDirMark] = 1;
    DrawDirectionMark(pass, *e, {800, -1900}, {800, -1500});
    // A quarter of the way from -1900 to -1500 is -1800. The member points straight up, so the
    // glyph is turned with sine 1 and cosine 0.
    EXPECT_EQ(s.Drawn(), GlyphAlone(s.transform, {800, -1800}, g_glyphDirection, 1, 0));
    // The chevron's tip at the quarter, its arms back towards the start.
    EXPECT_EQ(s.Drawn(),
              (std::vector<std::string>{"line 793,-1820 800,-1800", "line 800,-1800 807,-1820"}));
}

TEST(FrameDrawing, SupportSymbolsByCode) {
    // The code is a sum: 4 when X is restrained, 2 for Y and 1 for rotation. A direction counts
    // when its state is above zero, so a fixed one and a spring weigh the same and a dependent one
    // adds nothing: (1, 1, 2) gives 4 + 2 + 1 = 7, and (-3, 1, 0) gives 2.
    struct Case {
        const char* what;
        int x, y, r;
        int code;
        const GlyphRecord* table;
        double sine, cosine;
    };
    // Supports that hold only X reuse the glyphs of those that hold only Y, turned by a quarter
    // (sine 1, cosine 0), which moves the symbol from below the joint to its right.
    const Case cases[] = {
        {"free", 0, 0, 0, 0, nullptr, 0, 1},
        {"rotation only", 0, 0, 1, 1, g_glyphRotation, 0, 1},
        {"Y: roller below", 0, 1, 0, 2, g_glyphRoller, 0, 1},
        {"Y and rotation: wheels below", 0, 1, 1, 3, g_glyphGuided, 0, 1},
        {"X: roller to the right", 1, 0, 0, 4, g_glyphRoller, 1, 0},
        {"X and rotation: wheels to the right", 1, 0, 1, 5, g_glyphGuided, 1, 0},
        {"X and Y: pin", 1, 1, 0, 6, g_glyphPin, 0, 1},
        {"fixed", 1, 1, 1, 7, g_glyphFixed, 0, 1},
        {"a rotational spring restrains", 1, 1, 2, 7, g_glyphFixed, 0, 1},
        {"springs restrain", 2, 2, 0, 6, g_glyphPin, 0, 1},
        {"X dependent on joint 3, Y fixed: upright roller", -3, 1, 0, 2, g_glyphRoller, 0, 1},
        {"all dependent: free", -3, -3, -3, 0, nullptr, 0, 1},
    };
    for (const Case& c : cases) {
        Sheet s;
        CKelJoint* j = s.Joint(1, 1000, 2000, c.x, c.y, c.r);
        // With no case record given, the code comes from the joint's own states.
        EXPECT_EQ(SupportCode(*j, nullptr), c.code) << c.what;
        const SupportGlyph g = SupportGlyphOf(c.code);
        EXPECT_EQ(g.table, c.table) << c.what;
        DrawPass pass(s.dc, s.view, s.doc);
        DrawJoint(pass, *j);
        const std::vector<std::string> drawn = s.Drawn();
        ASSERT_GE(drawn.size(), 1u) << c.what;
        // World (1000, 2000) is logical (300, -1700), and the dot has a radius of 5. It is drawn
        // first, so what follows it is the support symbol, or nothing for a free joint.
        EXPECT_EQ(drawn[0], "circle 295,-1705 305,-1695") << c.what;  // the dot
        const std::vector<std::string> symbol(drawn.begin() + 1, drawn.end());
        const std::vector<std::string> expected =
            c.table ? GlyphAlone(s.transform, {300, -1700}, c.table, c.sine, c.cosine)
                    : std::vector<std::string>{};
        EXPECT_EQ(symbol, expected) << c.what;
        // In the caller's pen.
        for (const CanvasRecord& r : s.dc.Drawn()) EXPECT_EQ(r.state.pen, Pen{}) << c.what;
    }
}

// A joint can have different supports per load case, kept in its displacement records and found by
// the case's name. The three sets of states here lead to three different glyphs, so the result
// tells which one was read.
TEST(FrameDrawing, PerCaseSupportsFollowTheRememberedLoadCase) {
    Sheet s;
    s.model.m_listCases.Emplace("G", "G", 1.0, 1.0, 1.0);
    s.model.m_listCases.Emplace("K", "K", 1.0, 1.0, 1.0);
    s.model.m_listShortComb.Emplace("G+K", 0, 0.0);
    CKelJoint* j = s.Joint(1, 0, 0, 1, 1, 1);  // fixed by its own states
    // Without this flag the joint's own states would be used whatever the records say.
    j->m_bCaseSupport = 1;
    CJointDisp* g = j->GetCaseDispList().Emplace();
    g->SetName("G");
    g->m_nSupport[1] = 1;  // in G: a roller
    CJointDisp* k = j->GetCaseDispList().Emplace();
    k->SetName("K");
    k->m_nSupport[0] = k->m_nSupport[1] = 1;  // in K: a pin
    struct Case {
        const char* what;
        int category;
        int index;
        int remembered;
        const GlyphRecord* table;
    };
    // A combination has no supports of its own, so the load case remembered in slot 0 stands in.
    // In the third row index 0 belongs to the combination list, and using it on the cases would
    // give the roller of G instead of the pin of K. The last row remembers index 2, though just 0
    // and 1 exist, and must fall back to the joint's own fixed support.
    const Case cases[] = {
        {"case G shown", 0, 0, 0, g_glyphRoller},
        {"case K shown", 0, 1, 1, g_glyphPin},
        {"a combination shown: K remembered", 2, 0, 1, g_glyphPin},
        {"a remembered case without a record: the joint's own", 0, 2, 2, g_glyphFixed},
    };
    for (const Case& c : cases) {
        s.dc.records.clear();
        s.view.m_nCategory = c.category;
        s.view.m_nCaseIndex = c.index;
        s.view.m_nRemembered[0] = c.remembered;
        DrawPass pass(s.dc, s.view, s.doc);
        DrawJoint(pass, *j);
        const std::vector<std::string> drawn = s.Drawn();
        // The first call is the joint's dot, which doesn't depend on the case and is skipped.
        EXPECT_EQ(std::vector<std::string>(drawn.begin() + 1, drawn.end()),
                  GlyphAlone(s.transform, {200, -1900}, c.table, 0, 1))
            << c.what;
    }
}

TEST(FrameDrawing, JointDotsSelectionAndExport) {
    test::RecordedSheet file;
    // The third argument makes this canvas stand for an export to a file. It borrows the transform
    // and the measurer of the sheet, which therefore has to outlive it.
    RecordingCanvas exporting(file.transform, file.measurer, true);
    CKelViewCore view(&file.model);
    DocDrawSettings doc = Settings();
    CKelJoint* j = test::AddFullJoint(file.model, 1, 0, 0);
    j->SetSelected(1);
    DrawPass pass(exporting, view, doc);
    DrawJoint(pass, *j);
    // A file gets dots of radius 2; the selection square is for the screen only (the DXF
    // canvas writes nothing for it).
    ASSERT_EQ(exporting.Drawn().size(), 2u);
    EXPECT_EQ(RecordingCanvas::Describe(exporting.Drawn()[0]), "circle 198,-1902 202,-1898");
    EXPECT_EQ(RecordingCanvas::Describe(exporting.Drawn()[1]), "snapmark 200,-1900 0x000120");
    EXPECT_EQ(exporting.Drawn()[0].state.brush, Brush::black);
    // The black brush is for the dot alone. Were it left selected, shapes drawn afterwards, such
    // as hinges, would be filled.
    EXPECT_EQ(exporting.State().brush, Brush::hollow);
}

// The first %s is replaced by the set's name and nothing else in the template is interpreted: a
// second %s, a %d or a lone % stays as typed. The name is inserted as it is, so a set called "%s"
// doesn't start another replacement.
TEST(FrameDrawing, TitleTemplates) {
    struct Case {
        const char* name;
        const char* set;
        const char* title;
    };
    const Case cases[] = {
        {"Y1 %s", "G", "Y1 G"},
        {"100%", "G", "100%"},
        {"%s%s", "G", "G%s"},
        {"%d %n %s", "G", "%d %n G"},
        {"Y1", "G", "Y1"},
        {"%s", "%s", "%s"},  // the set's name is not looked into either
        {"", "G", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TitleText(c.name, c.set), c.title) << c.name;

    // Drawn with the shown set's name: a combination's text; an empty name draws nothing.
    Sheet s;
    s.model.m_listCases.Emplace("G", "G", 1.0, 1.0, 1.0);
    s.model.m_listLongComb.Emplace(CP932("長期 G"), 0, 0.0);
    s.model.m_strFrameName = CP932("Ｙ１通り %s 100%");
    s.view.m_nCategory = 1;
    // DrawTitle doesn't come with a font of its own; in the full pass the numbers' font is
    // selected before it. Called alone, it needs the test to select one.
    s.dc.SelectFont(LogFont{.lfHeight = 34});
    DrawPass pass(s.dc, s.view, s.doc);
    DrawTitle(pass);
    ASSERT_EQ(s.dc.Drawn().size(), 1u);
    const CanvasRecord r = s.dc.Drawn()[0];
    EXPECT_EQ(r.text, CP932("Ｙ１通り 長期 G 100%"));
    EXPECT_EQ(r.state.textColour, Slot(kColOtherText));
    EXPECT_EQ(r.p, (CPoint{210, -1910}));
    s.dc.records.clear();
    // The pass made above is used again, so the name has to be read from the model at each call.
    // With an empty name not even a state change may be recorded, hence the check on records and
    // not on drawn calls.
    s.model.m_strFrameName.clear();
    DrawTitle(pass);
    EXPECT_TRUE(s.dc.records.empty());
}

TEST(FrameDrawing, AuxiliaryLines) {
    Sheet s;
    s.doc.switches[kSwSubLine] = 1;
    s.Draw();
    // An empty list: not even the layer is chosen.
    for (const std::string& t : Slice(s.Trace(), 0, 10)) EXPECT_NE(t, "linetype 4");

    s.dc.records.clear();
    // The second argument is the direction: 0 vertical, 1 horizontal, and an entry with 3 is not
    // drawn. World y = -1000 gives -1900 - 100 = -2000 and world x = 1500 gives 200 + 150 = 350,
    // each line running across the whole sheet.
    s.model.m_listSubLines.Emplace(-1000.0, 1);  // horizontal
    s.model.m_listSubLines.Emplace(1500.0, 0)->SetSelected(1);
    s.model.m_listSubLines.Emplace(7.0, 3);
    DrawAuxLines(s.doc, s.dc);
    const std::vector<CanvasRecord> drawn = s.dc.Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(RecordingCanvas::Describe(drawn[0]), "line 0,-2000 2970,-2000");
    EXPECT_EQ(drawn[0].state.pen, (Pen{PenStyle::dashDotDot, 1, Slot(kColSubLine)}));
    EXPECT_EQ(RecordingCanvas::Describe(drawn[1]), "line 350,0 350,-2100");
    // Selection changes the colour only; the dash pattern stays that of an auxiliary line.
    EXPECT_EQ(drawn[1].state.pen, (Pen{PenStyle::dashDotDot, 1, Slot(kColSelected)}));
    EXPECT_EQ(drawn[1].state.lineType, kLinePhantom);

    s.dc.records.clear();
    s.doc.switches[kSwSubLine] = 0;
    DrawAuxLines(s.doc, s.dc);
    EXPECT_TRUE(s.dc.records.empty());
}

TEST(FrameDrawing, TheGridIsBoundedWhateverItsPitch) {
    struct Case {
        const char* what;
        double pitch;
        bool screen;
        int points;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // At 1000 mm the default sheet takes x from 0 to 29000 and y from 0 to 21000, that is 30 x 22
    // points with the upper edge included. At 53 mm it is 29700 / 53 = 560.4 and 21000 / 53 =
    // 396.2, so 561 x 397. At 52 mm the spacing is 5.2 / 2.646 = 1.97 pixels and the grid is
    // dropped.
    const Case cases[] = {
        {"metre grid on the default sheet", 1000.0, false, 30 * 22},
        {"pitch 0", 0.0, false, 0},
        {"negative pitch", -1000.0, false, 0},
        {"not a number", nan, false, 0},
        {"infinite", std::numeric_limits<double>::infinity(), false, 0},
        // 53 mm at 1/100 is 5.3 logical units, 2.003 pixels; under 2 pixels: nothing.
        {"just over 2 pixels apart", 53.0, false, 561 * 397},
        {"just under 2 pixels apart", 52.0, false, 0},
        {"a tiny pitch", 1e-9, false, 0},
    };
    for (const Case& c : cases) {
        Sheet s;
        s.doc.switches[kSwGrid] = 1;
        s.model.m_dGridPitch = c.pitch;
        // The time limit is wide on purpose. It is there for pitches such as 1e-9, where stepping
        // through the points before noticing that they are too dense would practically never end.
        const auto t0 = std::chrono::steady_clock::now();
        DrawGrid(s.doc, s.dc);
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10)) << c.what;
        EXPECT_EQ(test::CountOf(s.dc.records, Kind::pixel), c.points) << c.what;
    }
    // Switched off, or into a file: nothing.
    Sheet off;
    DrawGrid(off.doc, off.dc);
    EXPECT_TRUE(off.dc.records.empty());
    test::RecordedSheet file;
    RecordingCanvas dxf(file.transform, file.measurer, true);
    DocDrawSettings doc;
    doc.switches[kSwGrid] = 1;
    DrawGrid(doc, dxf);
    EXPECT_TRUE(dxf.records.empty());
}

// Repainting a small part of the window must not walk the whole grid, here more than 220000
// points. Two sheets with the same pitch are drawn, one in full and one limited to a window, and
// compared inside that window.
TEST(FrameDrawing, TheGridVisitsOnlyTheExposedWindow) {
    const CRectD window{1000, -1000, 1100, -1050};
    // Logical y grows upwards, so top is the larger value and bottom the smaller. The margin
    // widens the window by the same amount on each side.
    auto inside = [&](const CanvasRecord& r, double margin) {
        return r.p.x >= window.left - margin && r.p.x <= window.right + margin &&
               r.p.y <= window.top + margin && r.p.y >= window.bottom - margin;
    };
    auto points = [&](const RecordingCanvas& dc, double margin) {
        int n = 0;
        for (const CanvasRecord& r : dc.records) n += inside(r, margin);
        return n;
    };
    Sheet all, part;
    for (Sheet* s : {&all, &part}) {
        s->doc.switches[kSwGrid] = 1;
        s->model.m_dGridPitch = 53.0;  // 5.3 logical units
    }
    part.dc.exposed = window;
    DrawGrid(all.doc, all.dc);
    DrawGrid(part.doc, part.dc);
    // The same points in the window; around it two steps at the most.
    EXPECT_EQ(points(part.dc, 0), points(all.dc, 0));
    EXPECT_GT(points(part.dc, 0), 100);
    // Two steps of 5.3 are 10.6 units, which a margin of 11 just covers, so each recorded point
    // has to lie in the widened window.
    EXPECT_EQ(points(part.dc, 11), int(part.dc.records.size()));
    EXPECT_LT(part.dc.records.size(), 30u * 20u);
}

TEST(FrameDrawing, WhatLiesOutsideTheExposedRectangleIsLeftOut) {
    Sheet s;
    s.view.m_bySwitch[kSwNumbers] = 3;
    s.Member(s.Joint(1, 0, 0, 1, 1, 1), s.Joint(2, 6000, 0));
    s.Member(s.Joint(3, 20000, 15000), s.Joint(4, 26000, 15000));  // far off
    // Only the neighbourhood of the first member, and that on the screen.
    s.dc.onScreen = true;
    s.dc.exposed = CRectD{150, -1850, 850, -1950};
    s.Draw();
    for (const CanvasRecord& r : s.dc.Drawn()) {
        if (r.kind == Kind::line) {
            // The first member ends at x = 800, while the second starts at 200 + 2000 = 2200. Any
            // line reaching 900 would belong to the far one.
            EXPECT_LT(std::max(r.a.x, r.b.x), 900) << RecordingCanvas::Describe(r);
        }
        if (r.kind == Kind::text) {
            EXPECT_NE(r.text, "3");
        }
    }
    const std::vector<std::string> drawn = s.Drawn();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "line 200,-1900 800,-1900"), drawn.end());
    int texts = 0;
    for (const CanvasRecord& r : s.dc.Drawn()) texts += r.kind == Kind::text;
    // The count also catches the number of member 2, which can't be told by its text because joint
    // 2 carries the same one.
    EXPECT_EQ(texts, 1 + 2);  // member 1, joints 1 and 2

    // A member crossing the window with both ends outside it is drawn.
    Sheet cross;
    // The ends are at x = 0 and x = 2900 and the window covers 1000 to 1100. Testing the ends
    // alone would lose the member, so its whole extent has to be held against the window, while
    // each dot is judged by its own place.
    cross.Member(cross.Joint(1, -2000, 1000), cross.Joint(2, 27000, 1000));
    cross.dc.exposed = CRectD{1000, -1700, 1100, -1900};
    cross.Draw();
    // Not the dots.
    EXPECT_EQ(cross.Drawn(), (std::vector<std::string>{"line 0,-1800 2900,-1800"}));
}

TEST(FrameDrawing, TooSmallTextsAreLeftOutOnTheScreenOnly) {
    for (bool screen : {false, true}) {
        Sheet s;
        s.dc.onScreen = screen;
        // Two pixels are 5.29 logical units, rounded to 5, and 5 / 2.646 is 1.89 pixels, so the
        // rounding takes the font just under the limit.
        s.doc.numberFont.lfHeight = -2;  // 5 logical units, under 2 pixels
        s.view.m_bySwitch[kSwNumbers] = 3;
        s.model.m_strFrameName = "Y1";
        s.Member(s.Joint(1, 0, 0), s.Joint(2, 6000, 0));
        s.Draw();
        int texts = 0;
        for (const CanvasRecord& r : s.dc.Drawn()) texts += r.kind == Kind::text;
        // The four texts are the title, one member number and two joint numbers. In print or a
        // file small text can still be read, so off the screen they stay.
        EXPECT_EQ(texts, screen ? 0 : 4) << screen;
    }
}

TEST(FrameDrawing, AMemberWithoutItsJointsDrawsNothing) {
    Sheet s;
    s.view.m_bySwitch[kSwNumbers] = 2;
    s.view.m_bySwitch[kSwDirMark] = 1;
    // The member has a start joint but no end joint. Its number and direction mark are switched
    // on, so each step that needs both ends has to cope with the missing one.
    CKelElement* e = s.model.m_listElements.Emplace();
    e->SetJoint(0, s.Joint(1, 0, 0));
    s.Draw();
    for (const CanvasRecord& r : s.dc.Drawn()) EXPECT_EQ(r.kind, Kind::circle);  // the joint's dot
    EXPECT_EQ(s.dc.Drawn().size(), 1u);
}

TEST(FrameDrawing, NothingWithoutAModel) {
    FixedFontMeasurer m;
    CViewTransform t;
    RecordingCanvas dc(t, m);
    // This view is created without a model. Drawing must then return before the first state
    // change, so the canvas has no records at all, not just no shapes.
    CKelViewCore view;
    DrawAll(dc, view, Settings());
    EXPECT_TRUE(dc.records.empty());
}
