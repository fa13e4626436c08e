// The result groups on the recording canvas: diagrams, values, ratios and their culling.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "DrawFixture.h"
#include "editor/draw/LabelText.h"
#include "platform/core/Format.h"
#include "tests/common/GridFrame.h"
#include "editor/canvas/Primitives.h"
#include "platform/core/Cp932.h"

using namespace kel;
using Kind = CanvasRecord::Kind;

namespace {

std::vector<CanvasRecord> Lines(const std::vector<CanvasRecord>& drawn) {
    std::vector<CanvasRecord> out;
    for (const CanvasRecord& r : drawn)
        if (r.kind == Kind::line) out.push_back(r);
    return out;
}

// A 6 m beam from world (0, 0) to (6000, 0): logical (200, -1900) to (800, -1900) at 1/100.
struct Beam : test::DrawSheet {
    CKelElement* beam;
    explicit Beam(int scale = 100) : DrawSheet(scale) {
        beam = Member(0, 0, 6000, 0);
        beam->m_nKind = 2;
    }
    // The moments of a fixed beam of 6 m under 10 kN/m: 30 at the ends, 15 at the centre,
    // in the records' signs.
    CElementStress* FixedBeamMoments(int category = 0) {
        CElementStress* r = Stress(beam, category);
        r->m_dM[0] = 30;
        r->m_dM[1] = -30;
        r->m_dM[2] = -15;
        return r;
    }
};

}  // namespace

TEST(ResultDrawing, TheMomentCurveOfAFixedBeamStandsOnItsTensionSides) {
    Beam s;
    s.FixedBeamMoments();
    s.model.m_dMaxMoment = 30;  // drawn 1000 mm: 10 mm on paper
    s.view.m_bySwitch[kSwFigure] = 2;
    DrawAll(s.dc, s.view, s.doc);
    EXPECT_DOUBLE_EQ(s.view.m_dMaxStress, 30.0);  // copied for the diagram
    const auto lines = s.LinesIn(kColMoment);
    // Two end ordinates, then 6000 mm in steps of 200 mm (2 mm on paper): 30 segments.
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(RecordingCanvas::Describe(lines[0]), "line 200,-1900 200,-1800");  // hogging: above
    EXPECT_EQ(RecordingCanvas::Describe(lines[1]), "line 800,-1900 800,-1800");
    EXPECT_EQ(lines[2].a, (CPointD{200, -1800}));
    // Midspan 500 mm below the beam; the curve ends on the far ordinate.
    EXPECT_NEAR(lines[16].b.x, 500, 1e-9);
    EXPECT_NEAR(lines[16].b.y, -1950, 1e-9);
    EXPECT_NEAR(lines[31].b.x, 800, 1e-9);
    EXPECT_NEAR(lines[31].b.y, -1800, 1e-9);
    for (std::size_t k = 2; k < lines.size(); ++k) {
        EXPECT_EQ(lines[k].state.pen, (Pen{PenStyle::solid, 1, test::Colour(2)}));
        EXPECT_EQ(lines[k].state.layer, 2);
        EXPECT_EQ(lines[k].state.lineType, 0);
        if (k > 2) {
            EXPECT_EQ(lines[k].a, lines[k - 1].b) << k;  // one stroke
        }
    }
    EXPECT_EQ(s.dc.State().pen, Pen{});  // put back
}

TEST(ResultDrawing, MomentCurveShapes) {
    struct Case {
        const char* what;
        double vi, vj, vc;
        std::size_t lines;
        bool endOrdinates;
    };
    const Case cases[] = {
        {"centre on the line between the ends: a straight closing line", 1000, -500, 250, 3, true},
        {"no end moments: the full parabola from joint to joint", 0, 0, -500, 30, false},
        {"nothing at all", 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        Beam s;
        DrawMomentCurve(s.dc, *s.beam, c.vi, c.vj, c.vc);
        const auto lines = Lines(s.Drawn());
        ASSERT_EQ(lines.size(), c.lines) << c.what;
        if (c.lines == 0) continue;
        if (c.endOrdinates) {
            EXPECT_EQ(RecordingCanvas::Describe(lines[0]), "line 200,-1900 200,-1800") << c.what;
            EXPECT_EQ(RecordingCanvas::Describe(lines[1]), "line 800,-1900 800,-1950") << c.what;
            EXPECT_EQ(RecordingCanvas::Describe(lines[2]), "line 200,-1800 800,-1950") << c.what;
        } else {
            EXPECT_EQ(lines.front().a, (CPointD{200, -1900})) << c.what;
            EXPECT_NEAR(lines.back().b.x, 800, 1e-9) << c.what;
            EXPECT_NEAR(lines.back().b.y, -1900, 1e-9) << c.what;
        }
    }
}

TEST(ResultDrawing, TheSegmentCountFollowsTheScale) {
    struct Case {
        double length;  // mm
        int scale;
        std::size_t segments;
    };
    // Steps of 2 mm on paper; never fewer than 4.
    const Case cases[] = {{500, 100, 4}, {10000, 100, 50}, {6000, 50, 60}, {6000, 1000, 4}};
    for (const Case& c : cases) {
        test::DrawSheet s(c.scale);
        CKelElement* e = s.Member(0, 0, c.length, 0);
        DrawMomentCurve(s.dc, *e, 0, 0, 100);
        EXPECT_EQ(Lines(s.Drawn()).size(), c.segments) << c.length << " at 1/" << c.scale;
    }
}

TEST(ResultDrawing, NoCurveFromAMemberWithoutLengthOrFromValuesThatAreNotNumbers) {
    Beam s;
    s.beam->m_dLength = 0.0;
    DrawMomentCurve(s.dc, *s.beam, 100, 100, -50);
    s.beam->CalcLength();
    DrawMomentCurve(s.dc, *s.beam, std::nan(""), 100, -50);
    DrawMomentCurve(s.dc, *s.beam, 100, HUGE_VAL, -50);
    s.beam->SetJoint(1, nullptr);
    DrawMomentCurve(s.dc, *s.beam, 100, 100, -50);
    EXPECT_TRUE(s.Drawn().empty());
}

TEST(ResultDrawing, TheDisplacedShapeMovesAllButFixedDegreesOfFreedom) {
    struct Case {
        const char* what;
        int state;  // X and Y of the start joint
        CPointD start;
    };
    // Both ends displaced by (0.01, -0.02) m; the largest is 0.02 m, drawn 1000 mm.
    const Case cases[] = {
        {"fixed", 1, {200, -1900}},
        {"free", 0, {250, -2000}},
        {"spring", 2, {250, -2000}},
        {"dependent", -3, {250, -2000}},
    };
    for (const Case& c : cases) {
        Beam s;
        for (int end = 0; end < 2; ++end) {
            CJointDisp* d = s.Disp(s.beam->GetJoint(end));
            d->m_dDisp[0] = 0.01;
            d->m_dDisp[1] = -0.02;
        }
        s.beam->GetJoint(0)->m_nSupport[0] = s.beam->GetJoint(0)->m_nSupport[1] = c.state;
        s.model.m_dMaxDisp = 0.02;
        s.view.m_bySwitch[kSwFigure] = 1;
        DrawAll(s.dc, s.view, s.doc);
        const auto drawn = s.LinesIn(kColDisp);
        ASSERT_EQ(drawn.size(), 1u) << c.what;
        EXPECT_EQ(drawn[0].a, c.start) << c.what;
        EXPECT_EQ(drawn[0].b, (CPointD{850, -2000})) << c.what;
        EXPECT_EQ(drawn[0].state.pen, (Pen{PenStyle::dot, 1, test::Colour(1)})) << c.what;
        EXPECT_EQ(drawn[0].state.layer, 3);
        EXPECT_EQ(drawn[0].state.lineType, 1);
    }
    // Per-case supports: the record's state counts, not the joint's own.
    Beam s;
    CKelJoint* a = s.beam->GetJoint(0);
    a->m_nSupport[0] = a->m_nSupport[1] = 1;
    a->m_bCaseSupport = 1;
    CJointDisp* d = s.Disp(a);
    d->m_dDisp[0] = 0.01;
    s.Disp(s.beam->GetJoint(1));
    s.view.m_dMaxDisp = 0.01;
    DrawPass pass = s.Pass();
    DrawDisplacedMember(pass, *s.beam);
    ASSERT_EQ(s.Drawn().size(), 1u);
    EXPECT_EQ(s.Drawn()[0].a, (CPointD{300, -1900}));
}

TEST(ResultDrawing, ObjectsWithoutARecordOfTheShownSetDrawNothing) {
    Beam s;
    s.FixedBeamMoments(0);  // a record of case G only
    s.Disp(s.beam->GetJoint(0), 0);
    s.Disp(s.beam->GetJoint(1), 0);
    s.Show(2);  // G+W
    for (int sw : {kSwDispValue, kSwStressValue, kSwShowSafety, kSwShowDefAngle}) s.view.m_bySwitch[sw] = 7;
    s.view.m_bySwitch[kSwFigure] = 3;
    s.doc.switches[kSwShowSafety] = 1;
    DrawAll(s.dc, s.view, s.doc);
    EXPECT_TRUE(s.Texts().empty());
    EXPECT_TRUE(s.LinesIn(kColDisp).empty());
    EXPECT_TRUE(s.LinesIn(kColMoment).empty());
    // Nor without valid results.
    s.Show(0);
    s.model.m_nCalcStatus = 0;
    DrawAll(s.dc, s.view, s.doc);
    EXPECT_TRUE(s.Texts().empty());
    EXPECT_TRUE(s.LinesIn(kColDisp).empty());
    EXPECT_TRUE(s.LinesIn(kColMoment).empty());
}

TEST(ResultDrawing, ScalesFallBackToFixedOnesWhenTheLargestValueIsZero) {
    test::DrawSheet s;
    s.model.m_dDispSize = 800;
    s.model.m_dMomentSize = 1000;
    s.view.m_dMaxDisp = 0.04;
    s.view.m_dMaxStress = 250;
    EXPECT_DOUBLE_EQ(ScaleDisplacement(s.view, 0.01), 200.0);
    EXPECT_DOUBLE_EQ(ScaleMoment(s.view, -50), -200.0);
    s.view.m_dMaxDisp = 0.0;
    s.view.m_dMaxStress = 0.0;
    EXPECT_DOUBLE_EQ(ScaleDisplacement(s.view, 0.01), 8.0);  // v times the size
    g_nUnitSystem = 1;
    EXPECT_DOUBLE_EQ(ScaleMoment(s.view, 5), 50.0);  // SI: a hundredth of the size per kNm
    g_nUnitSystem = 0;
    EXPECT_DOUBLE_EQ(ScaleMoment(s.view, 5), 500.0);  // gravitational: a tenth per tm
    s.view.m_dMaxStress = 1e-11;  // below the zero test
    EXPECT_DOUBLE_EQ(ScaleMoment(s.view, 5), 500.0);
}

TEST(ResultDrawing, DisplacementValuesOrReactionsBesideTheJoint) {
    test::DrawSheet s;
    CKelJoint* j = s.Joint(1, 0, 0);
    j->m_nSupport[0] = 1;  // X fixed: its reaction
    j->m_nSupport[1] = 2;  // Y on a spring: its displacement
    j->m_nSupport[2] = 1;
    CJointDisp* d = s.Disp(j);
    d->m_dDisp[0] = 0.5;
    d->m_dDisp[1] = -0.0123;
    d->m_dDisp[2] = 0.002;
    d->m_dReact[0] = 12.346;
    d->m_dReact[1] = 99;
    d->m_dReact[2] = -7.5;
    s.model.m_nMomentUnit = 1;  // kNcm
    s.view.m_bySwitch[kSwDispValue] = 7;
    DrawAll(s.dc, s.view, s.doc);
    const auto texts = s.Texts();
    ASSERT_EQ(texts.size(), 3u);
    struct Want {
        const char* text;
        CPoint at;
        int colour, layer;
    };
    const Want want[] = {{"+12.35S", {210, -1900}, 11, 7},
                         {" -1.230e-02", {210, -1934}, 10, 8},
                         {"-750.00S", {210, -1968}, 9, 9}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(texts[i].text, want[i].text);
        EXPECT_EQ(texts[i].p, want[i].at) << want[i].text;
        EXPECT_EQ(texts[i].escapement, 0);
        EXPECT_EQ(texts[i].height, 34);
        EXPECT_EQ(texts[i].state.textColour, test::Colour(want[i].colour)) << want[i].text;
        EXPECT_EQ(texts[i].state.layer, want[i].layer) << want[i].text;
    }

    // A line switched off leaves no gap; a rotation is in radians, unscaled; a value that is
    // not a number writes nothing but keeps its line.
    test::DrawSheet t;
    CKelJoint* k = t.Joint(1, 0, 0);
    CJointDisp* e = t.Disp(k);
    e->m_dDisp[0] = std::nan("");
    e->m_dDisp[2] = 0.002;
    t.model.m_nDispFormat = 1;
    t.model.m_nDispDecimals = 4;
    t.model.m_nDispUnit = 2;  // mm
    t.view.m_bySwitch[kSwDispValue] = 5;
    DrawPass pass = t.Pass();
    DrawDisplacementValues(pass, *k);
    ASSERT_EQ(t.Texts().size(), 1u);
    EXPECT_EQ(t.Texts()[0].text, "+0.0020");
    EXPECT_EQ(t.Texts()[0].p, (CPoint{210, -1934}));
}

TEST(ResultDrawing, StressValuesStandAcrossTheMember) {
    Beam s;
    CElementStress* r = s.FixedBeamMoments();
    r->m_dQ[0] = 30;
    r->m_dQ[1] = -30;
    r->m_dN[0] = 1.5;
    r->m_dN[1] = -1.5;
    s.view.m_bySwitch[kSwStressValue] = 7;
    DrawAll(s.dc, s.view, s.doc);
    // Across a beam drawn left to right: turned 90 degrees, lines 34 units, characters 17.
    struct Want {
        const char* text;
        CPoint at;
        int colour, layer;
    };
    const Want want[] = {
        {"+30.00", {200, -2002}, 9, 7},   // start, row 0: below the beam, touching it
        {"-30.00", {766, -1900}, 9, 7},   // far end, row 0: above it
        {"-15.00", {483, -1900}, 9, 7},   // centre
        {"+30.00", {234, -2002}, 10, 8},  // row 1, one line into the member
        {"-30.00", {732, -1900}, 10, 8},
        {"+1.50", {268, -1985}, 11, 9},
        {"-1.50", {698, -1900}, 11, 9},
    };
    const auto texts = s.Texts();
    ASSERT_EQ(texts.size(), std::size(want));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, want[i].text) << i;
        EXPECT_EQ(texts[i].p, want[i].at) << want[i].text;
        EXPECT_EQ(texts[i].escapement, -900);
        EXPECT_EQ(texts[i].state.font.lfEscapement, -900);
        EXPECT_EQ(texts[i].state.textColour, test::Colour(want[i].colour)) << want[i].text;
        EXPECT_EQ(texts[i].state.layer, want[i].layer) << want[i].text;
    }
    EXPECT_EQ(s.dc.State().font.lfEscapement, 0);  // the value font back
}

TEST(ResultDrawing, PrintedValuesAreInThePrintUnits) {
    Beam s;
    CElementStress* r = s.Stress(s.beam);
    r->m_dM[0] = 1.0;  // 1 tm
    g_nUnitSystem = 0;
    s.model.m_nPrintUnit = 1;
    s.view.m_bySwitch[kSwStressValue] = 1;
    DrawAll(s.dc, s.view, s.doc);
    EXPECT_EQ(s.TextStrings()[0], "+1.00");  // on the screen as entered
    g_bPrinting = 1;
    DrawAll(s.dc, s.view, s.doc);
    EXPECT_EQ(s.TextStrings()[3], "+9.81");  // kNm on paper
}

TEST(ResultDrawing, SafetyRatiosAreRedAboveOne) {
    struct Case {
        const char* what;
        int docSwitch;
        double ratios[3];
        std::vector<std::string> texts;
        std::vector<COLORREF> colours;
    };
    const Case cases[] = {
        {"three values", 1, {1.0, 1.001, 0.5}, {"1.000", "1.001", "0.500"},
         {test::Colour(12), test::kRed, test::Colour(12)}},
        {"the largest only", 2, {0.2, 1.2, 0.7}, {"1.200"}, {test::kRed}},
        {"the largest of those that are numbers", 0, {std::nan(""), 0.3, 0.4}, {"0.400"},
         {test::Colour(12)}},
    };
    for (const Case& c : cases) {
        for (int category : {1, 2}) {
            Beam s;
            CElementStress* r = s.Stress(s.beam, category);
            for (int i = 0; i < 3; ++i) r->m_dMaxRatio[i] = c.ratios[i];
            s.Show(category);
            s.view.m_bySwitch[kSwShowSafety] = 1;
            s.doc.switches[kSwShowSafety] = static_cast<unsigned char>(c.docSwitch);
            DrawAll(s.dc, s.view, s.doc);
            const auto texts = s.Texts();
            ASSERT_EQ(texts.size(), c.texts.size()) << c.what;
            for (std::size_t i = 0; i < texts.size(); ++i) {
                EXPECT_EQ(texts[i].text, c.texts[i]) << c.what;
                EXPECT_EQ(texts[i].state.textColour, c.colours[i]) << c.what << " " << i;
                EXPECT_EQ(texts[i].state.layer, 7);
            }
            if (c.texts.size() == 1) {
                EXPECT_EQ(texts[0].p, (CPoint{483, -1900})) << c.what;
            }
        }
    }
    // Never for a load case, nor for rectangle and circle sections.
    for (int type : {0, 6, 7}) {
        Beam s;
        s.beam->m_nSectionType = type;
        s.Stress(s.beam, 0)->m_dMaxRatio[0] = 2;
        s.Stress(s.beam, 1)->m_dMaxRatio[0] = 2;
        s.Show(type == 0 ? 0 : 1);
        s.view.m_bySwitch[kSwShowSafety] = 1;
        DrawAll(s.dc, s.view, s.doc);
        EXPECT_TRUE(s.Texts().empty()) << type;
    }
}

TEST(ResultDrawing, DeformationAnglesAreRedBeyondTheirLimits) {
    struct Case {
        int kind;
        double defl, mid;  // cm, on a 600 cm member
        const char* text;  // empty: none
        bool red;
    };
    const Case cases[] = {
        {2, 2.4, 0.0, "1/250 ", false},  // exactly 1/250 is within
        {2, 0.0, 2.41, "1/249*", true},  // the midspan deflection governs
        {1, -3.0, 1.0, "1/200 ", false},
        {1, 3.01, 0.0, "1/199 ", true},
        {1, 2.5, 2.5, "1/240 ", false},  // a tie takes the end displacement
        {0, 9.0, 0.0, "", false},        // other and tension members: none
        {3, 9.0, 0.0, "", false},
        {2, 0.0, 0.0, "", false},
    };
    for (const Case& c : cases) {
        Beam s;
        s.beam->m_nKind = c.kind;
        CElementStress* r = s.Stress(s.beam);
        r->m_dDefl = c.defl;
        r->m_dMidDefl = c.mid;
        s.view.m_bySwitch[kSwShowDefAngle] = 1;
        DrawAll(s.dc, s.view, s.doc);
        const auto texts = s.Texts();
        if (!*c.text) {
            EXPECT_TRUE(texts.empty()) << c.kind << " " << c.defl;
            continue;
        }
        ASSERT_EQ(texts.size(), 1u) << c.text;
        EXPECT_EQ(texts[0].text, c.text);
        EXPECT_EQ(texts[0].state.textColour, c.red ? test::kRed : test::Colour(12)) << c.text;
        EXPECT_EQ(texts[0].escapement, 0);  // along the beam, standing on it at its middle
        EXPECT_EQ(texts[0].p, (CPoint{500 - 3 * 17, -1900 + 34}));
    }
}

TEST(ResultDrawing, ValuesAndCurvesAreCulledOnTheScreenOnly) {
    Beam s;
    CElementStress* r = s.FixedBeamMoments();
    r->m_dQ[0] = 30;
    s.Disp(s.beam->GetJoint(0))->m_dDisp[0] = 0.01;
    s.model.m_dMaxMoment = 30;
    s.view.m_bySwitch[kSwFigure] = 2;
    s.view.m_bySwitch[kSwStressValue] = 7;
    s.view.m_bySwitch[kSwDispValue] = 7;
    // The moment curve's lines and the texts, on the screen with the exposed part given.
    auto draw = [&](bool screen, std::optional<CRectD> exposed) {
        s.dc.records.clear();
        s.dc.onScreen = screen;
        s.dc.exposed = exposed;
        DrawAll(s.dc, s.view, s.doc);
        return std::pair(int(s.LinesIn(kColMoment).size()), int(s.Texts().size()));
    };
    const auto all = std::pair(32, 10);
    EXPECT_EQ(draw(false, std::nullopt), all);  // a printer or a file: everything
    EXPECT_EQ(draw(true, std::nullopt), all);
    const CRectD farAway{5000, -5000, 6000, -6000};
    EXPECT_EQ(draw(true, farAway), std::pair(0, 0));
    EXPECT_EQ(draw(false, farAway), all);
    // A strip across the far end's ordinate: the whole curve, and of the texts only the one
    // standing next to the far joint reaches into it.
    EXPECT_EQ(draw(true, CRectD{790, -1880, 900, -1890}), std::pair(32, 1));
    EXPECT_EQ(s.Texts()[0].text, "-30.00");

    // Texts of 2 pixels are left out on the screen, those of 4 are written; the printer
    // writes them all.
    s.doc.stressFont.lfHeight = -2;  // 5 units, 1.9 px
    EXPECT_EQ(draw(true, std::nullopt), std::pair(32, 0));
    EXPECT_EQ(draw(false, std::nullopt).second, 10);
    s.doc.stressFont.lfHeight = -4;  // 11 units, 4.2 px
    EXPECT_EQ(draw(true, std::nullopt).second, 10);
}

TEST(ResultDrawing, ValuesThatWouldOnlyCoverEachOtherAreLeftOutOnTheScreen) {
    // 20 bays by 20 storeys: at 1/2000 the frame is 60 by 35 mm on paper, and seven values
    // per member would cover it many times over; at 1/100 they have room.
    auto draw = [](int scale, bool screen) {
        test::DrawSheet s(scale);
        s.model.m_sizeArea = {200000, 200000};
        test::GridFrameOptions o;
        o.bays = o.storeys = 20;
        test::BuildGridFrame(s.model, o);
        for (CKelElement* e : s.model.m_listElements) {
            e->CalcLength();
            s.Stress(e)->m_dM[0] = 1.0;
        }
        for (CKelJoint* j : s.model.m_listJoints) s.Disp(j)->m_dDisp[0] = 0.001;
        s.view.m_bySwitch[kSwStressValue] = 7;
        s.view.m_bySwitch[kSwDispValue] = 7;
        s.dc.onScreen = screen;
        DrawAll(s.dc, s.view, s.doc);
        return s.Texts().size();
    };
    const std::size_t all = 820 * 7 + 441 * 3;
    EXPECT_EQ(draw(100, true), all);
    EXPECT_EQ(draw(2000, true), 0u);
    EXPECT_EQ(draw(2000, false), all);  // printed and exported as they are
}

TEST(ResultDrawing, ValueTextsAreThoseOfPrintfAndNeverNan) {
    const char* formats[] = {"%+.2f", "%+.0f", "%.3f", "%6.3f", "%.0f", "%+.10f", "%+11.3e",
                             "%11.2f", "(%.0f)", "%+.25f"};
    const double values[] = {0.0, -0.0, 0.125, -0.125, 2.675, 12.345, -0.001, 1e-7, 123456789.5,
                             -5e15, 1e300, 0.5, 1.5, 2.5, -2.5, 999.9949999, 4.35, 1.0 / 3};
    for (const char* f : formats)
        for (double v : values) EXPECT_EQ(NumberText(f, v), Format(f, v)) << f << " " << v;
    EXPECT_EQ(NumberText("%+.2f", std::nan("")), "");
    EXPECT_EQ(NumberText("%.3f", -HUGE_VAL), "");
}
