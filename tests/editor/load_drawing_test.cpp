// The load groups on the recording canvas: member-load diagrams and values, joint-load
// arrows, arcs and values of the displayed load case.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DrawFixture.h"
#include "editor/canvas/Primitives.h"
#include "platform/core/Format.h"

using namespace kel;
using Kind = CanvasRecord::Kind;

namespace {

std::vector<std::string> Trace(const std::vector<CanvasRecord>& drawn) {
    std::vector<std::string> out;
    for (const CanvasRecord& r : drawn) out.push_back(RecordingCanvas::Describe(r));
    return out;
}

CJointLoad* Load(CKelJoint* j, const char* symbol, double h, double v, double m) {
    CJointLoad* l = j->m_listLoads.Emplace();
    l->SetCaseName(symbol);
    l->SetValue(0, h);
    l->SetValue(1, v);
    l->SetValue(2, m);
    return l;
}

// A full-length uniform load of w kN/m downward, with its end terms.
CElementLoad* Uniform(CKelElement* e, const char* symbol, double w) {
    CElementLoad* l = e->m_listLoads.Emplace();
    l->SetCaseName(symbol);
    l->SetType(0);
    l->SetDirection(2);
    l->SetParam(0, w);
    EXPECT_EQ(l->CalcEndForces(e->GetLength(), e->GetSin(), e->GetCos()), 0);
    return l;
}

}  // namespace

TEST(LoadDrawing, HorizontalArrowsEndInTheJointOrPointAwayFromIt) {
    // 16 kN: 500 * 16^0.25 = 1000 mm, 10 mm on paper, always left of the joint.
    test::DrawSheet s;
    CKelJoint* j = s.Joint(1, 0, 0);  // logical (200, -1900)
    Load(j, "G", 16, 0, 0);
    s.view.m_bySwitch[kSwFigure] = 4;
    DrawAll(s.dc, s.view, s.doc);
    EXPECT_EQ(Trace(s.LinesIn(kColJointLoad)), (std::vector<std::string>{
                                    "line 200,-1900 100,-1900",
                                    "line 190,-1895 200,-1900",  // the head on the joint
                                    "line 200,-1900 190,-1905",
                                }));
    for (const CanvasRecord& r : s.LinesIn(kColJointLoad)) EXPECT_EQ(r.state.layer, kLayerLoads);

    test::DrawSheet t;
    Load(t.Joint(1, 0, 0), "G", -16, 0, 0);
    t.view.m_bySwitch[kSwFigure] = 4;
    DrawAll(t.dc, t.view, t.doc);
    EXPECT_EQ(Trace(t.LinesIn(kColJointLoad)), (std::vector<std::string>{
                                    "line 200,-1900 100,-1900",
                                    "line 110,-1905 100,-1900",  // at the far end, pointing away
                                    "line 100,-1900 110,-1895",
                                }));
}

TEST(LoadDrawing, VerticalArrowsStandAboveTheJoint) {
    test::DrawSheet s;
    Load(s.Joint(1, 0, 0), "G", 0, -1, 0);  // 500 mm
    DrawPass pass = s.Pass();
    DrawJointLoad(pass, *s.model.m_listJoints[0]);
    EXPECT_EQ(Trace(s.Drawn()), (std::vector<std::string>{
                                    "line 200,-1900 200,-1850",
                                    "line 205,-1890 200,-1900",  // downwards onto the joint
                                    "line 200,-1900 195,-1890",
                                }));
    test::DrawSheet t;
    Load(t.Joint(1, 0, 0), "G", 0, 16, 0);
    DrawPass tpass = t.Pass();
    DrawJointLoad(tpass, *t.model.m_listJoints[0]);
    EXPECT_EQ(Trace(t.Drawn()), (std::vector<std::string>{
                                    "line 200,-1900 200,-1800",
                                    "line 195,-1810 200,-1800",  // upwards at the top
                                    "line 200,-1800 205,-1810",
                                }));
}

TEST(LoadDrawing, MomentArcsRunOverTheLeftHalfWithTheHeadShowingTheSense) {
    for (double m : {16.0, -16.0}) {
        test::DrawSheet s;
        Load(s.Joint(1, 0, 0), "G", 0, 0, m);  // radius 250 * 2 = 500 mm: 5 mm on paper
        DrawPass pass = s.Pass();
    DrawJointLoad(pass, *s.model.m_listJoints[0]);
        const auto drawn = s.Drawn();
        ASSERT_EQ(drawn.size(), 15u) << m;  // 13 arc pieces (the first of no length) and a head
        EXPECT_EQ(drawn[0].a, (CPointD{200, -1850}));
        EXPECT_NEAR(drawn[0].b.x, drawn[0].a.x, 1e-6);
        EXPECT_NEAR(drawn[0].b.y, drawn[0].a.y, 1e-6);
        EXPECT_NEAR(drawn[6].b.x, 150, 1e-6);  // 180 degrees: left of the joint
        EXPECT_NEAR(drawn[6].b.y, -1900, 1e-6);
        EXPECT_NEAR(drawn[12].b.x, 200, 1e-6);
        EXPECT_NEAR(drawn[12].b.y, -1950, 1e-6);
        // The head's tip: at the arc's end (counter-clockwise) or its start (clockwise),
        // pointing to +x and tilted 15 degrees down or up.
        const CPointD tip = drawn[13].b;
        EXPECT_NEAR(tip.x, 200, 1e-6) << m;
        EXPECT_NEAR(tip.y, m > 0 ? -1950 : -1850, 1e-6) << m;
        const CPointD barb = drawn[13].a;
        EXPECT_LT(barb.x, tip.x);
        const double slope = (tip.y - barb.y) / (tip.x - barb.x);
        // The barb at (-1, 0.5) turned by -15 or +15 degrees.
        const double a = (m > 0 ? -15 : 15) * 3.141592654 / 180;
        const double bx = -std::cos(a) - 0.5 * std::sin(a), by = -std::sin(a) + 0.5 * std::cos(a);
        EXPECT_NEAR(slope, by / bx, 1e-3) << m;
    }
}

TEST(LoadDrawing, CancellingLoadsAndLoadsOfOtherCasesDrawNothing) {
    test::DrawSheet s;
    CKelJoint* j = s.Joint(1, 0, 0);
    Load(j, "G", 5, 0, 0);
    Load(j, "G", -5, 0, 0);
    Load(j, "W", 10, 10, 10);
    CKelElement* e = s.Member(0, 1000, 6000, 1000);
    Uniform(e, "W", 10);
    s.view.m_bySwitch[kSwFigure] = 4 | 8;
    s.view.m_bySwitch[kSwElmtLoadValue] = 7;
    s.view.m_bySwitch[kSwJointLoadValue] = 7;
    auto drawn = [&s] {
        s.dc.records.clear();
        DrawAll(s.dc, s.view, s.doc);
        return s.LinesIn(kColJointLoad).size() + s.LinesIn(kColMemberLoad).size() + s.Texts().size();
    };
    EXPECT_EQ(drawn(), 0u);
    // Case W has them, but a combination shows no loads.
    s.view.m_nCaseIndex = 1;
    EXPECT_GT(drawn(), 0u);
    for (int category : {1, 2}) {
        s.view.m_nCategory = category;
        s.view.m_nCaseIndex = 0;
        EXPECT_EQ(drawn(), 0u) << category;
    }
}

TEST(LoadDrawing, JointLoadValuesLeaveNoGapForLinesSwitchedOff) {
    test::DrawSheet s;
    CKelJoint* j = s.Joint(1, 0, 0);
    Load(j, "G", 10, -2.5, 0);
    Load(j, "G", 2.346, 0, 1.25);
    s.view.m_bySwitch[kSwJointLoadValue] = 5;
    DrawAll(s.dc, s.view, s.doc);
    const auto texts = s.Texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "+12.35");
    EXPECT_EQ(texts[0].p, (CPoint{210, -1900}));
    EXPECT_EQ(texts[0].state.textColour, test::Colour(11));
    EXPECT_EQ(texts[0].state.layer, 7);
    EXPECT_EQ(texts[1].text, "+1.25");
    EXPECT_EQ(texts[1].p, (CPoint{210, -1934}));
    EXPECT_EQ(texts[1].state.textColour, test::Colour(9));
    EXPECT_EQ(texts[1].state.layer, 9);
}

TEST(LoadDrawing, AMemberLoadDrawsTheMomentDiagramOfItsFixedEnds) {
    // The fixed-end moments of 10 kN/m on 6 m drawn to the scale of the results give the
    // same picture as the moment results of the fixed beam.
    test::DrawSheet s;
    CKelElement* e = s.Member(0, 0, 6000, 0);
    Uniform(e, "G", 10);
    CElementStress* r = s.Stress(e);
    r->m_dM[0] = 30;
    r->m_dM[1] = -30;
    r->m_dM[2] = -15;
    s.model.m_dMaxMoment = 60;
    s.view.m_bySwitch[kSwFigure] = 8;
    DrawAll(s.dc, s.view, s.doc);
    EXPECT_DOUBLE_EQ(s.view.m_dMaxStress, 60.0);  // the scale of the moment results
    const auto loads = s.LinesIn(kColMemberLoad);
    for (const CanvasRecord& l : loads) EXPECT_EQ(l.state.layer, kLayerLoads);
    s.dc.records.clear();
    DrawPass pass = s.Pass();
    DrawMomentDiagram(pass, *e);
    const auto moments = s.Drawn();
    ASSERT_EQ(loads.size(), 32u);
    ASSERT_EQ(moments.size(), loads.size());
    for (std::size_t i = 0; i < loads.size(); ++i) {
        EXPECT_NEAR(loads[i].a.x, moments[i].a.x, 1e-6) << i;
        EXPECT_NEAR(loads[i].a.y, moments[i].a.y, 1e-6) << i;
        EXPECT_NEAR(loads[i].b.x, moments[i].b.x, 1e-6) << i;
        EXPECT_NEAR(loads[i].b.y, moments[i].b.y, 1e-6) << i;
    }
}

TEST(LoadDrawing, OnlyACentreMomentDrawsTheParabolaAlone) {
    test::DrawSheet s;
    CKelElement* e = s.Member(0, 0, 6000, 0);
    CElementLoad* l = e->m_listLoads.Emplace();
    l->SetCaseName("G");
    l->m_dM0 = 45;  // terms entered directly
    s.view.m_dMaxStress = 45;
    DrawPass pass = s.Pass();
    DrawMemberLoadDiagram(pass, *e);
    const auto drawn = s.Drawn();
    ASSERT_EQ(drawn.size(), 30u);
    EXPECT_EQ(drawn.front().a, (CPointD{200, -1900}));
    EXPECT_NEAR(drawn[14].b.y, -1900 + 100, 1e-6);  // midspan: the full size
}

TEST(LoadDrawing, MemberLoadValuesShowTheSumsWithTheirStoredSigns) {
    test::DrawSheet s;
    CKelElement* e = s.Member(0, 0, 6000, 0);
    const CElementLoad* one = Uniform(e, "G", 10);
    Uniform(e, "G", 10);
    Uniform(e, "W", 99);
    s.view.m_bySwitch[kSwElmtLoadValue] = 7;
    DrawAll(s.dc, s.view, s.doc);
    const auto texts = s.Texts();
    ASSERT_EQ(texts.size(), 7u);
    const double terms[7] = {one->m_dCi, one->m_dCj, one->m_dM0, one->m_dQi,
                             one->m_dQj, one->m_dNi, one->m_dNj};
    const int layers[7] = {7, 7, 7, 8, 8, 9, 9};
    const int colours[7] = {9, 9, 9, 10, 10, 11, 11};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(texts[i].text, Format("%+.2f", 2 * terms[i])) << i;
        EXPECT_EQ(texts[i].state.layer, layers[i]) << i;
        EXPECT_EQ(texts[i].state.textColour, test::Colour(colours[i])) << i;
    }
    // The start term as stored, where the diagram turns its sign: -60 kNm at the start.
    EXPECT_EQ(texts[0].text, "-60.00");
    EXPECT_EQ(texts[0].p, (CPoint{200, -2002}));
    EXPECT_EQ(texts[2].p, (CPoint{483, -1900}));
}
