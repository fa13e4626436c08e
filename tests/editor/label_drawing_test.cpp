// The member labels, support values and coordinates on the recording canvas.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DrawFixture.h"
#include "editor/canvas/Primitives.h"
#include "model/Steel.h"
#include "platform/core/Cp932.h"

using namespace kel;

namespace {

using Label = void (*)(DrawPass&, const CKelElement&);

// One drawn text as the cases state it. The colour defaults to 12, so a case names it only where a
// label uses another one. The defaulted comparison covers all three fields, so a right text at the
// wrong place or in the wrong colour still fails.
struct Written {
    std::string text;
    int place;
    int colour = 12;
    bool operator==(const Written&) const = default;
};

// Lets gtest print a mismatch as text, place and colour instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Written& w) {
    return os << "\"" << w.text << "\" at " << w.place << " in " << w.colour;
}

// A 6 m beam from left to right, with two sections and two materials in the model.
struct LabelSheet : test::DrawSheet {
    CKelElement* e;
    // All three positions of the member get the same section and material, so that a case has to
    // change just one entry to make them differ. The names H-999 and SS400 are left out of the
    // lists on purpose: cases use them for a member that refers to something the model does not
    // hold.
    LabelSheet() {
        for (const char* name : {"H-400", "H-300"}) model.m_listSections.Emplace()->m_strName = name;
        for (const char* name : {"SN400", "SN490"}) model.m_listMaterials.Emplace()->m_strName = name;
        e = Member(0, 0, 6000, 0);
        for (int i = 0; i < 3; ++i) {
            e->m_strSection[i] = "H-400";
            e->m_strMaterial[i] = "SN400";
        }
        e->m_dE = 205000;
        e->m_dG = 79000;
        e->m_nSectionType = 0;
    }
    // Each text with the place (0 to 4) its top-left corner stands at, and its colour index.
    std::vector<Written> Labels() const {
        // The expected points are not written down as numbers. The member text frame is worked out
        // again on a second canvas with the same transform, and each recorded point is compared
        // with the five places of that frame. The probe keeps its own records, so those of the
        // sheet stay as the label left them.
        MemberTextFrame f;
        FixedFontMeasurer m;
        RecordingCanvas probe(transform, m);
        SelectValueFont(probe);
        PrepareMemberText(probe, *e, doc.stressFont, nullptr, 1, f);
        std::vector<Written> out;
        for (const CanvasRecord& r : Texts()) {
            // The place starts at -1 and stays there when the text stands at none of the five,
            // which no expected entry matches. The colour index is the distance from colour 0, so
            // a text in test::Colour(9) gives 9.
            Written w{r.text, -1, int(r.state.textColour - test::Colour(0))};
            // The point of a place depends on the length of the text, counted in bytes: a CP932
            // text of two kanji counts as 4.
            for (int p = 0; p < 5; ++p)
                if (PlaceMemberTextPoint(f, int(r.text.size()), p) == r.p) w.place = p;
            out.push_back(w);
        }
        return out;
    }
};

}  // namespace

// Calls each label function directly, without going through the view switches, on a new sheet per
// case, so no setting carries over from one case to the next.
TEST(LabelDrawing, EachLabelWritesItsTextsAtItsPlaces) {
    struct Case {
        const char* what;
        Label label;
        std::function<void(LabelSheet&)> setup;
        // In the order of drawing. An empty list is the stronger demand: the label must then leave
        // no record on the canvas.
        std::vector<Written> want;
    };
    const Case cases[] = {
        {"one section", DrawSectionLabel, [](LabelSheet&) {}, {{"H-400", 0}}},
        {"another centre section", DrawSectionLabel, [](LabelSheet& s) { s.e->m_strSection[2] = "H-300"; },
         {{"H-400", 0}, {"H-400", 1}, {"H-300", 2}}},
        {"weak-axis H", DrawSectionLabel, [](LabelSheet& s) { s.e->m_nSectionType = 1; }, {{"(I)H-400", 0}}},
        {"a section missing from the list", DrawSectionLabel,
         [](LabelSheet& s) { s.e->m_strSection[1] = "H-999"; }, {}},
        {"material constants", DrawMaterialConstLabel, [](LabelSheet&) {}, {{"205000", 0}, {"79000", 1}}},
        {"stiffness factors", DrawStiffnessFactorLabel, [](LabelSheet& s) { s.e->m_dPhiAs = 1.2; },
         {{" 1.000", 0, 9}, {" 1.000", 1, 11}, {" 1.200", 2, 10}}},
        {"default stiffness factors", DrawStiffnessFactorLabel, [](LabelSheet&) {}, {}},
        {"rigid zones", DrawRigidZoneLabel, [](LabelSheet& s) { s.e->m_dRigidZone[0] = 300; },
         {{"300", 3}, {"0", 4}}},
        {"no rigid zones", DrawRigidZoneLabel, [](LabelSheet&) {}, {}},
        {"a pin and a spring", DrawEndConditionLabel,
         [](LabelSheet& s) {
             // Both ends are written as soon as one of them is not rigid, the start at place 3 and
             // the end at place 4. The spring value follows in brackets for condition 2 only,
             // hence "1" but "2(5000)".
             s.e->m_nEndCond[0] = 1;
             s.e->m_nEndCond[1] = 2;
             s.e->m_dEndSpring[1] = 5000;
         },
         {{"1", 3}, {"2(5000)", 4}}},
        {"a pin at the end", DrawEndConditionLabel, [](LabelSheet& s) { s.e->m_nEndCond[1] = 1; },
         {{"0", 3}, {"1", 4}}},
        {"rigid ends", DrawEndConditionLabel, [](LabelSheet&) {}, {}},
        {"a column", DrawKindLabel, [](LabelSheet& s) { s.e->m_nKind = 1; }, {{CP932("柱材"), 0}}},
        {"another kind", DrawKindLabel, [](LabelSheet& s) { s.e->m_nKind = 0; }, {}},
        {"a centre brace alone", DrawLbLabel, [](LabelSheet& s) { s.e->m_bCentreBrace = 1; },
         {{"0.0", 0}, {"0.0", 1}, {"0.0 0.0*", 2}}},
        {"lb", DrawLbLabel,
         [](LabelSheet& s) {
             s.e->m_dLb[1] = 3000;
             // 1500.25 has an exact binary form, so one decimal is a true tie. The expected
             // "1500.2" is the tie going to the even digit.
             s.e->m_dLb2 = 1500.25;
         },
         {{"0.0", 0}, {"3000.0", 1}, {"0.0 1500.2", 2}}},
        {"no lb", DrawLbLabel, [](LabelSheet&) {}, {}},
        {"lk", DrawLkLabel, [](LabelSheet& s) { s.e->m_dLkFactor[0] = 0.5; }, {{"0.500", 0}, {"1.000", 1}}},
        {"lk of 1", DrawLkLabel, [](LabelSheet&) {}, {}},
        {"C given directly in a combination", DrawCFactorLabel,
         [](LabelSheet& s) {
             // The label needs both the direct flag and a combination on show. The record is made
             // for the same index that Show selects; C values not set here print as 1.000. The two
             // cases below each take one condition away and expect nothing.
             CElementStress* r = s.Stress(s.e, 2);
             r->m_bDirectC = 1;
             r->m_dC[0] = 1.75;
             s.Show(2);
         },
         {{"1.750", 0}, {"1.000", 1}, {"1.000", 2}}},
        {"C computed", DrawCFactorLabel,
         [](LabelSheet& s) {
             // A value other than 1 without the direct flag: the number alone must not bring the
             // label out.
             s.Stress(s.e, 1)->m_dC[0] = 1.75;
             s.Show(1);
         },
         {}},
        {"C for a load case", DrawCFactorLabel, [](LabelSheet& s) { s.Stress(s.e, 0)->m_bDirectC = 1; }, {}},
        {"one material", DrawMaterialLabel, [](LabelSheet&) {}, {{"SN400", 0}}},
        {"another end material", DrawMaterialLabel, [](LabelSheet& s) { s.e->m_strMaterial[1] = "SN490"; },
         {{"SN400", 0}, {"SN490", 1}, {"SN400", 2}}},
        {"a material missing from the list", DrawMaterialLabel,
         [](LabelSheet& s) { s.e->m_strMaterial[0] = "SS400"; }, {}},
        {"one stress increase", DrawIncreaseLabel,
         [](LabelSheet& s) {
             // Three equal values collapse into one text at place 0. In the next case a single 1.5
             // among values of 1 makes all three appear.
             for (double& v : s.Stress(s.e)->m_dIncrease) v = 1.2;
         },
         {{"1.200", 0}}},
        {"stress increases that differ", DrawIncreaseLabel,
         [](LabelSheet& s) { s.Stress(s.e)->m_dIncrease[1] = 1.5; },
         {{"1.000", 0}, {"1.500", 1}, {"1.000", 2}}},
        {"stress increases in a combination", DrawIncreaseLabel,
         [](LabelSheet& s) {
             s.Stress(s.e, 1)->m_dIncrease[1] = 1.5;
             s.Show(1);
         },
         {}},
        {"an end web cleared", DrawSectionLossLabel, [](LabelSheet& s) { s.e->m_bWeb[1] = 0; },
         {{"  0 Web=Yes", 0}, {"  0 Web=No ", 1}, {"  0 Web=Yes", 2}}},
        {"a scallop", DrawSectionLossLabel, [](LabelSheet& s) { s.e->m_dScallop[2] = 35; },
         {{"  0 Web=Yes", 0}, {"  0 Web=Yes", 1}, {" 35 Web=Yes", 2}}},
        {"no section loss", DrawSectionLossLabel, [](LabelSheet&) {}, {}},
    };
    for (const Case& c : cases) {
        LabelSheet s;
        c.setup(s);
        // Made after the setup, since a setup may change the case on show.
        DrawPass pass = s.Pass();
        c.label(pass, *s.e);
        EXPECT_EQ(s.Labels(), c.want) << c.what;
        if (!c.want.empty()) {
            EXPECT_EQ(s.Texts()[0].escapement, 0) << c.what;
            EXPECT_EQ(s.dc.State().font.lfHeight, 34) << c.what;  // the value font back
        } else {
            EXPECT_TRUE(s.dc.records.empty()) << c.what;  // not even a font
        }
    }
}

TEST(LabelDrawing, PrintedModuliAreInThePrintUnits) {
    LabelSheet s;
    // The unit system and the printing flag are globals, while the print unit belongs to the
    // model. The conversion factor is 0.0980665: 2100000 gives 205939.65, printed as 205940, and
    // 810000 gives 79433.87, printed as 79434.
    g_nUnitSystem = 0;
    s.model.m_nPrintUnit = 1;
    s.e->m_dE = 2100000;  // kg/cm2
    s.e->m_dG = 810000;
    g_bPrinting = 1;
    DrawPass pass = s.Pass();
    DrawMaterialConstLabel(pass, *s.e);
    EXPECT_EQ(s.TextStrings(), (std::vector<std::string>{"205940", "79434"}));  // N/mm2
}

TEST(LabelDrawing, TheGroupWritesTheLabelsInTheirOrder) {
    LabelSheet s;
    s.e->m_nKind = 2;
    s.e->m_nEndCond[0] = 1;
    s.e->m_dPhiI = 2;
    // The switches are set in the reverse of the expected order, which shows that the order of the
    // texts comes from the drawing and not from the switches.
    s.view.m_bySwitch[kSwShowKind] = 1;
    s.view.m_bySwitch[kSwShowEndCond] = 1;
    s.view.m_bySwitch[kSwShowStiffRatio] = 1;
    s.view.m_bySwitch[kSwShowSection] = 1;
    DrawAll(s.dc, s.view, s.doc);
    // Seven texts: one section, three stiffness factors with the changed one first, two end
    // conditions, and the kind.
    EXPECT_EQ(s.TextStrings(), (std::vector<std::string>{"H-400", " 2.000", " 1.000", " 1.000", "1", "0",
                                                         CP932("梁材")}));
}

TEST(LabelDrawing, SupportValuesAndCoordinates) {
    struct Case {
        const char* what;
        int state[3];
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"rotation only", {0, 0, 1}, {"0", "0", "1"}},
        {"a spring and a dependence", {2, -12, 1}, {"2(1500)", "-12", "1"}},
        {"free", {0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        test::DrawSheet s;
        CKelJoint* j = s.Joint(1, 0, 0);
        for (int k = 0; k < 3; ++k) j->m_nSupport[k] = c.state[k];
        // Set in every case, but only state 2 may print it: "rotation only" expects a plain "0" in
        // the same direction. A negative state is printed as it is, so -12 stays "-12".
        j->m_dSpring[0] = 1500;
        s.view.m_bySwitch[kSwShowSupport] = 1;
        DrawAll(s.dc, s.view, s.doc);
        EXPECT_EQ(s.TextStrings(), c.lines) << c.what;
        const auto texts = s.Texts();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // The joint lies at (200, -1900). The text starts 10 to its right, and each further
            // line is 34 lower, the height of the value font. The colours count down from 11 to 9.
            EXPECT_EQ(texts[i].p, (CPoint{210, -1900 - 34 * int(i)})) << c.what;
            EXPECT_EQ(texts[i].state.textColour, test::Colour(11 - int(i))) << c.what;
        }
    }
    // Per-case supports follow the case remembered for the load cases, whatever is shown.
    test::DrawSheet s;
    // Ten model units make one logical unit: x is 200 + 123.44, cut to 323, plus the offset of 10,
    // which gives 333; y is -1900 - 5 = -1905.
    CKelJoint* j = s.Joint(1, 1234.4, -50);
    j->m_bCaseSupport = 1;
    // The joint's own state, which must not be used once the joint has supports per case. Reading
    // it would give "1", "0", "0" instead of the "0", "1", "0" of the case record.
    j->m_nSupport[0] = 1;
    s.Disp(j)->m_nSupport[1] = 1;  // case G
    s.Show(2);
    s.view.m_bySwitch[kSwShowSupport] = 1;
    s.view.m_bySwitch[kSwShowCoord] = 1;
    DrawAll(s.dc, s.view, s.doc);
    EXPECT_EQ(s.TextStrings(), (std::vector<std::string>{"0", "1", "0", "1234", "-50"}));
    const auto texts = s.Texts();
    EXPECT_EQ(texts[3].p, (CPoint{333, -1905}));
    EXPECT_EQ(texts[3].state.textColour, test::Colour(11));
    EXPECT_EQ(texts[4].p, (CPoint{333, -1939}));
    EXPECT_EQ(texts[4].state.textColour, test::Colour(10));
}
