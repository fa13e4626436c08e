// Allowable stresses and width-thickness ranks against values worked out by hand.
//
// F in kN/cm2 (SI: a 235 N/mm2 grade is 23.5) or t/cm2 (gravitational: 2.4), lengths in cm:
//   Λ   = 1500/√(10F/1.5) (SI), √(9.8696044·2100/(0.6F)) (gravitational)
//   μ   = λ/Λ;  fc = F(1 − 0.4μ²)/(1.5 + 2μ²/3) for λ ≤ Λ, else 0.277F/μ²
//   fb1 = F/1.5·(1 − 0.4(lb/ib)²/(C·Λ²));  fb2 = 8900 (SI) or 900 (grav)·Af/(lb·h)
//   fb  = min(max(fb1, fb2), F/1.5), Af = B·tf and h = H in cm
//   ft  = F/1.5;  fs = F/(1.5√3)
//   C   = 1.75 − 1.05r + 0.3r² ≤ 2.3 with r = M2/M1, |M1| ≥ |M2|
// Width-thickness limits are scaled by k = √(23.5/F) (SI) or √(2.4/F) (grav): 1 for the
// 400 grade, 0.8503393 (SI) and 0.8528029 (grav) for the 490 grade (F1 325 N/mm2, 3.3 t/cm2).
#include "analysis/Allowables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/Globals.h"
#include "model/KelControl.h"
#include "tests/common/CheckFixture.h"

namespace {

constexpr int kGrav = 0;
constexpr int kSI = 1;

void ExpectClose(double actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

class AllowablesTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { ResetGlobals(); }

    CSteel* AddSection(const char* name, double h, double b, double tw, double tf,
                       const kel::test::CheckProperties& p) {
        return kel::test::AddCheckSection(model, name, 0, h, b, tw, tf, p);
    }
    CSteel* AddH400() {
        return AddSection("H-400x200x8x13", 400, 200, 8, 13,
                          {84.12, 29.92, 52.0, 16.8, 4.54, 0.0, 1190.0, 174.0});
    }
    void AddMaterial(const char* name, double f1, double f2) {
        kel::test::AddMaterial(model, name, f1, f2);
    }
    CKelElement* AddMember(int kind, int type, double length, const char* material) {
        CKelElement* e = model.m_listElements.Emplace();
        e->SetNumber(static_cast<int>(model.m_listElements.size()));
        e->m_nKind = kind;
        e->m_nSectionType = type;
        e->m_dLength = length;
        for (std::string& m : e->m_strMaterial) m = material;
        return e;
    }

    CKelControl model;
};

TEST_F(AllowablesTest, LimitSlendernessAndCompressiveAllowable) {
    struct Case {
        int unit;
        double F, lambda, fc;
    } cases[] = {
        // 400 grade, SI: Λ = 119.840319291
        {kSI, 23.5, 0.0, 0.0},
        {kSI, 23.5, 30.0, 14.8600749496},
        {kSI, 23.5, 100.0, 8.63192960402},
        {kSI, 23.5, 150.0, 4.155},
        {kSI, 23.5, 250.0, 1.4958},
        // 490 grade, SI: Λ = 101.904933073; beyond Λ fc no longer depends on F in SI
        {kSI, 32.5, 30.0, 20.1398002853},
        {kSI, 32.5, 100.0, 9.32853025937},
        {kSI, 32.5, 150.0, 4.155},
        // 400 grade, gravitational: Λ = 119.971551164
        {kGrav, 2.4, 30.0, 1.51779992077},
        {kGrav, 2.4, 100.0, 0.882759027921},
        {kGrav, 2.4, 150.0, 0.425270287527},
        // 490 grade, gravitational: Λ = 102.312082602
        {kGrav, 3.3, 30.0, 2.04615048047},
        {kGrav, 3.3, 100.0, 0.954189895363},
        {kGrav, 3.3, 250.0, 0.15309730351},
        // no strength: no allowable, whatever the slenderness
        {kSI, 0.0, 50.0, 0.0},
    };
    for (const Case& c : cases) {
        g_nUnitSystem = c.unit;
        ExpectClose(CalcFc(c.lambda, c.F), c.fc,
                    "unit " + std::to_string(c.unit) + " F " + std::to_string(c.F) + " λ " +
                        std::to_string(c.lambda));
    }

    struct Limit {
        int unit;
        double F, limit;
    } limits[] = {{kSI, 23.5, 119.840319291},
                  {kSI, 32.5, 101.904933073},
                  {kGrav, 2.4, 119.971551164},
                  {kGrav, 3.3, 102.312082602}};
    for (const Limit& l : limits) {
        g_nUnitSystem = l.unit;
        const std::string what = "F " + std::to_string(l.F);
        const double limit = CalcLambdaLimit(l.F);
        ExpectClose(limit, l.limit, what);
        // At Λ the first formula holds: 0.6F/(13/6); just beyond it the second: 0.277F.
        ExpectClose(CalcFc(limit, l.F), l.F * 0.6 / (13.0 / 6.0), what);
        ExpectClose(CalcFc(std::nextafter(limit, 1e9), l.F), 0.277 * l.F, what);
    }
}

TEST_F(AllowablesTest, BendingAllowableOfAnHSection) {
    // H-400x200x8x13 with ib 5.29 cm: Af = 26 cm2, h = 40 cm.
    struct Case {
        int unit;
        double F, lb, C, ib, fb;
    } cases[] = {
        {kSI, 23.5, 200.0, 1.0, 5.29, 15.6666666667},   // both above F/1.5: capped
        {kSI, 23.5, 600.0, 1.0, 5.29, 10.0533203577},   // fb1 governs (fb2 9.64166666667)
        {kSI, 23.5, 1000.0, 1.0, 5.29, 5.785},          // fb2 governs
        {kSI, 23.5, 1000.0, 1.75, 5.29, 6.75659316039}, // C lifts fb1 above fb2
        {kSI, 23.5, 1000.0, 0.0, 5.29, 5.785},          // C 0 counts as 1.0
        {kSI, 23.5, 600.0, 1.0, 0.0, 9.64166666667},    // no ib: fb2 alone
        {kSI, 32.5, 200.0, 1.0, 5.29, 21.6666666667},
        {kSI, 32.5, 600.0, 1.0, 5.29, 10.9304112772},
        {kSI, 32.5, 1000.0, 1.75, 5.29, 5.785},
        {kGrav, 2.4, 200.0, 1.0, 5.29, 1.6},
        {kGrav, 2.4, 600.0, 1.0, 5.29, 1.02797556273},
        {kGrav, 2.4, 1000.0, 1.75, 5.29, 0.692024702751},
        {kGrav, 2.4, 600.0, 1.0, 0.0, 0.975},
        {kGrav, 3.3, 200.0, 1.0, 5.29, 2.2},
        {kGrav, 3.3, 600.0, 1.0, 5.29, 1.11851629829},
        {kGrav, 3.3, 1000.0, 1.0, 5.29, 0.585},
    };
    for (const Case& c : cases) {
        g_nUnitSystem = c.unit;
        ExpectClose(CalcFb(400, 200, 13, c.C, c.lb, c.ib, c.F), c.fb,
                    "unit " + std::to_string(c.unit) + " F " + std::to_string(c.F) + " lb " +
                        std::to_string(c.lb) + " C " + std::to_string(c.C));
    }
    // fb2 needs a flange and a length.
    EXPECT_EQ(CalcFb2(400, 0, 13, 600, 2.4), 0.0);
    EXPECT_EQ(CalcFb2(400, 200, 13, 0, 2.4), 0.0);
}

TEST(MomentFactor, GradientTable) {
    struct Case {
        double m1, m2, mid, C;
    } cases[] = {
        {100, -100, 0, 2.3},    // double curvature: 3.1 capped
        {100, 100, 0, 1.0},     // uniform moment
        {100, 50, 150, 1.0},    // the middle exceeds both ends
        {0, 0, 0, 2.3},         // no moment at all
        {100, 0, 50, 1.75},
        {50, 100, 0, 1.3},      // the larger end becomes M1: r = 0.5
        {-100, 30, 0, 2.092},   // r = -0.3
        {-80, -40, -20, 1.3},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CalcMomentFactor(c.m1, c.m2, c.mid), c.C, 1e-12)
            << c.m1 << " " << c.m2 << " " << c.mid;
}

TEST(InterpolateParabola, PassesThroughItsThreePoints) {
    EXPECT_DOUBLE_EQ(InterpolateParabola(10, 20, -10, 8, 0), 10);
    EXPECT_DOUBLE_EQ(InterpolateParabola(10, 20, -10, 8, 4), 20);
    EXPECT_DOUBLE_EQ(InterpolateParabola(10, 20, -10, 8, 8), -10);
    EXPECT_DOUBLE_EQ(InterpolateParabola(10, 20, -10, 8, 2), 20);  // 7.5 - 2.5 + 0.75*20
    EXPECT_DOUBLE_EQ(InterpolateParabola(10, 20, -10, 0, 3), 10);  // no length: the start value
}

TEST_F(AllowablesTest, WidthThicknessRankBoundaries) {
    // The 400 grade (k = 1): a ratio on a limit keeps the better rank, just above it does not.
    // Webs are tw 10, tf 10 (ratio (H - 20)/10), flanges tf 10 (ratio B/20), boxes and tubes t 10.
    enum Routine { web, flange, box, pipe };
    struct Case {
        int unit;
        double F;
        Routine routine;
        int use;
        double ratio;
        int rank;
    } cases[] = {
        {kSI, 23.5, web, 1, 46.75, 1},   {kSI, 23.5, web, 1, 60.0, 1},
        {kSI, 23.5, web, 1, 60.01, 2},   {kSI, 23.5, web, 1, 65.0, 2},
        {kSI, 23.5, web, 1, 65.01, 3},   {kSI, 23.5, web, 1, 71.0, 3},
        {kSI, 23.5, web, 1, 71.01, 4},   {kSI, 23.5, web, 2, 43.0, 1},
        {kSI, 23.5, web, 2, 43.01, 2},   {kSI, 23.5, web, 2, 45.0, 2},
        {kSI, 23.5, web, 2, 46.75, 3},   {kSI, 23.5, web, 2, 48.0, 3},
        {kSI, 23.5, web, 2, 48.01, 4},   {kSI, 23.5, flange, 1, 9.0, 1},
        {kSI, 23.5, flange, 1, 9.0 + 5e-11, 1},  // equal within the zero test
        {kSI, 23.5, flange, 1, 9.0 + 5e-10, 2},  {kSI, 23.5, flange, 1, 11.0, 2},
        {kSI, 23.5, flange, 1, 11.01, 3},        {kSI, 23.5, flange, 1, 15.5, 3},
        {kSI, 23.5, flange, 1, 15.51, 4},        {kSI, 23.5, flange, 2, 9.5, 1},
        {kSI, 23.5, flange, 2, 9.51, 2},         {kSI, 23.5, flange, 2, 12.0, 2},
        {kSI, 23.5, flange, 2, 12.01, 3},        {kSI, 23.5, flange, 2, 15.5, 3},
        {kSI, 23.5, flange, 2, 15.51, 4},        {kGrav, 2.4, box, 0, 33.0, 1},
        {kGrav, 2.4, box, 0, 33.01, 2},          {kGrav, 2.4, box, 0, 37.0, 2},
        {kGrav, 2.4, box, 0, 37.01, 3},          {kGrav, 2.4, box, 0, 48.0, 3},
        {kGrav, 2.4, box, 0, 48.01, 4},          {kGrav, 2.4, pipe, 0, 50.0, 1},
        {kGrav, 2.4, pipe, 0, 50.01, 2},         {kGrav, 2.4, pipe, 0, 70.0, 2},
        {kGrav, 2.4, pipe, 0, 70.01, 3},         {kGrav, 2.4, pipe, 0, 100.0, 3},
        {kGrav, 2.4, pipe, 0, 100.01, 4},
        // The 490 grade tightens every limit: SI web of a beam 51.020, 55.272, 60.374.
        {kSI, 32.5, web, 1, 51.0, 1},    {kSI, 32.5, web, 1, 51.1, 2},
        {kSI, 32.5, web, 1, 55.3, 3},    {kSI, 32.5, web, 1, 60.4, 4},
        // Gravitational column flange 8.1016, box 28.142, 31.554, 40.934; tube 42.640.
        {kGrav, 3.3, flange, 2, 8.1, 1}, {kGrav, 3.3, flange, 2, 8.11, 2},
        {kGrav, 3.3, box, 0, 37.5, 3},   {kGrav, 3.3, box, 0, 41.0, 4},
        {kGrav, 3.3, pipe, 0, 42.6, 1},  {kGrav, 3.3, pipe, 0, 42.7, 2},
    };
    for (const Case& c : cases) {
        g_nUnitSystem = c.unit;
        int rank = 0;
        switch (c.routine) {
        case web: rank = GetHWebRank(c.use, c.ratio * 10.0 + 20.0, 10.0, 10.0, c.F); break;
        case flange: rank = GetHFlangeRank(c.use, c.ratio * 20.0, 10.0, c.F); break;
        case box: rank = GetBoxRank(c.ratio * 10.0, 100.0, 10.0, c.F); break;
        case pipe: rank = GetPipeRank(c.ratio * 10.0, 10.0, c.F); break;
        }
        EXPECT_EQ(rank, c.rank) << "routine " << c.routine << " use " << c.use << " ratio "
                                << c.ratio << " F " << c.F;
    }
    // The larger side of a box counts; no thickness is the worst rank.
    g_nUnitSystem = kSI;
    EXPECT_EQ(GetBoxRank(300, 450, 12, 23.5), 3);
    EXPECT_EQ(GetHWebRank(1, 400, 0, 13, 23.5), 4);
}

TEST_F(AllowablesTest, StrongAxisHWithSectionLoss) {
    // SI, 400 grade, a 6 m member; i: scallop 35 mm with the web, j: web not counted, centre:
    // the catalogue section. Net values from B 20, tf 1.3, H 40, tw 0.8 (cm):
    //   i: f 3.5, An = 52 + 0.8·30.4 = 76.32, Zx = 2(7.3233 + 19469.97 + 0.8·30.4³/12)/40
    //   j: f 18.7 (the whole web), An = 52, Zx = 2(7.3233 + 19469.97)/40; As = 374·8/100
    // λ = max(600/16.8, 600/4.54) = 132.1586 (the zero buckling factors become 1.0).
    AddMaterial("SN400", 235, 215);
    CSteel* s = AddH400();
    CKelElement* e = AddMember(2, 0, 6.0, "SN400");
    e->m_dLkFactor[0] = e->m_dLkFactor[1] = 0.0;
    e->m_dScallop[0] = 35.0;
    e->m_bWeb[1] = 0;
    CSteel* sections[3] = {s, s, s};
    model.CalcAllowables(*e, sections);

    EXPECT_EQ(e->m_dLkFactor[0], 1.0);
    EXPECT_EQ(e->m_dLkFactor[1], 1.0);
    const double an[3] = {76.32, 52.0, 84.12};
    const double z[3] = {1067.51288, 973.864666667, 1190.0};
    const double as[3] = {24.32, 29.92, 29.92};
    for (int p = 0; p < 3; ++p) {
        const std::string what = "position " + std::to_string(p);
        EXPECT_EQ(e->m_nWidthThickRank[p], 1) << what;  // web 46.75, flange 7.69 as a beam
        ExpectClose(e->m_dAn[p], an[p], what);
        EXPECT_NEAR(e->m_dZ[p], z[p], 1e-6) << what;
        ExpectClose(e->m_dAs[p], as[p], what);
        ExpectClose(e->m_dFt[p], 15.6666666667, what);
        ExpectClose(e->m_dFs[p], 9.0451542173, what);
        ExpectClose(e->m_dFc[p], 5.352574875, what);
    }

    e->m_nKind = 1;  // as a column the web ratio lies between 45 and 48
    model.CalcAllowables(*e, sections);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(e->m_nWidthThickRank[p], 3);
}

TEST_F(AllowablesTest, WeakAxisHColumnGravitational) {
    // Gravitational, 490 grade (3.3 t/cm2), 4 m, factors 0.5 and 2.0: with the radii exchanged
    // λ = max(200/4.54, 800/16.8) = 47.619 (without, it would be 176). The net Zy keeps the
    // flanges' B³·tf/6 = 1733.33 and the web's tw³·w/12; the shear area is Awy.
    g_nUnitSystem = kGrav;
    AddMaterial("SN490", 3.3, 3.0);
    CSteel* s = AddH400();
    CKelElement* e = AddMember(1, 1, 4.0, "SN490");
    e->m_dLkFactor[0] = 0.5;
    e->m_dLkFactor[1] = 2.0;
    e->m_dScallop[0] = e->m_dScallop[1] = 35.0;
    e->m_bWeb[1] = 0;
    CSteel* sections[3] = {s, s, s};
    model.CalcAllowables(*e, sections);

    const double an[3] = {76.32, 52.0, 84.12};
    const double z[3] = {173.46304, 173.333333333, 174.0};
    for (int p = 0; p < 3; ++p) {
        const std::string what = "position " + std::to_string(p);
        EXPECT_EQ(e->m_nWidthThickRank[p], 4) << what;  // web 46.75 beyond 48k = 40.93
        ExpectClose(e->m_dAn[p], an[p], what);
        EXPECT_NEAR(e->m_dZ[p], z[p], 1e-6) << what;
        ExpectClose(e->m_dAs[p], 52.0, what);
        ExpectClose(e->m_dFt[p], 2.2, what);
        ExpectClose(e->m_dFs[p], 1.27017059222, what);
        ExpectClose(e->m_dFc[p], 1.8329030277, what);
    }
}

TEST_F(AllowablesTest, TubesAndDirectSectionsAndThickPlates) {
    AddMaterial("SN490", 325, 295);
    AddMaterial("SN400", 235, 215);
    // Box, SI, 5 m: i 300x450x12 in SN490 (ratio 37.5 against 28.06, 31.46, 40.82), j 550x550x45
    // in SN490 (t > 40 mm: F 29.5 for ft, fs, fc and Λ), centre 300x450x12 in SN400.
    CSteel* b1 = AddSection("B-300x450x12", 300, 450, 12, 0,
                            {160.0, 70.0, 105.0, 11.5, 16.9, 0.0, 1200.0, 1500.0});
    CSteel* b2 = AddSection("B-550x550x45", 550, 550, 45, 0,
                            {900.0, 400.0, 400.0, 20.5, 20.5, 0.0, 12000.0, 12000.0});
    CKelElement* box = AddMember(1, 3, 5.0, "SN490");
    box->m_strMaterial[2] = "SN400";
    CSteel* boxSections[3] = {b1, b2, b1};
    model.CalcAllowables(*box, boxSections);
    const int rank[3] = {3, 1, 3};
    const double an[3] = {160.0, 900.0, 160.0}, z[3] = {1200.0, 12000.0, 1200.0};
    const double as[3] = {70.0, 400.0, 70.0};
    const double ft[3] = {21.6666666667, 19.6666666667, 15.6666666667};
    const double fs[3] = {12.5092558324, 11.3545552941, 9.0451542173};
    const double fc[3] = {18.5853958704, 18.8226323988, 14.0215555572};
    for (int p = 0; p < 3; ++p) {
        const std::string what = "box position " + std::to_string(p);
        EXPECT_EQ(box->m_nWidthThickRank[p], rank[p]) << what;
        EXPECT_EQ(box->m_dAn[p], an[p]) << what;
        EXPECT_EQ(box->m_dZ[p], z[p]) << what;
        EXPECT_EQ(box->m_dAs[p], as[p]) << what;
        ExpectClose(box->m_dFt[p], ft[p], what);
        ExpectClose(box->m_dFs[p], fs[p], what);
        ExpectClose(box->m_dFc[p], fc[p], what);
    }

    // A direct-input section has no rank; fs follows tw (45 mm: F2), ft and fc follow tf.
    CSteel* d = AddSection("DIRECT", 400, 400, 45, 20,
                           {300.0, 150.0, 150.0, 0.0, 10.0, 0.0, 2000.0, 2000.0});
    CKelElement* direct = AddMember(3, 8, 5.0, "SN490");
    CSteel* directSections[3] = {d, d, d};
    model.CalcAllowables(*direct, directSections);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(direct->m_nWidthThickRank[p], 0);
        ExpectClose(direct->m_dFt[p], 21.6666666667, "direct");
        ExpectClose(direct->m_dFs[p], 11.3545552941, "direct");
        EXPECT_EQ(direct->m_dFc[p], 0.0);  // no radius of gyration about x: λ 0
    }

    // Tube, gravitational, 400 grade: D/t = 26.4, λ = 300/7.37.
    g_nUnitSystem = kGrav;
    model.m_listMaterials[1]->m_dF1 = 2.4;
    CSteel* t = AddSection("P-216.3x8.2", 216.3, 0, 8.2, 0,
                           {53.61, 26.8, 26.8, 7.37, 7.37, 0.0, 271.0, 271.0});
    CKelElement* tube = AddMember(1, 5, 3.0, "SN400");
    CSteel* tubeSections[3] = {t, t, t};
    model.CalcAllowables(*tube, tubeSections);
    EXPECT_EQ(tube->m_nWidthThickRank[2], 1);
    ExpectClose(tube->m_dFt[2], 1.6, "tube");
    ExpectClose(tube->m_dFs[2], 0.923760430703, "tube");
    ExpectClose(tube->m_dFc[2], 1.452030782, "tube");
}

TEST_F(AllowablesTest, UnregisteredMaterialGivesNoAllowables) {
    CSteel* s = AddH400();
    CKelElement* e = AddMember(2, 0, 6.0, "SN400");  // no material registered
    CSteel* sections[3] = {s, s, s};
    model.CalcAllowables(*e, sections);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(e->m_dFt[p], 0.0);
        EXPECT_EQ(e->m_dFs[p], 0.0);
        EXPECT_EQ(e->m_dFc[p], 0.0);
    }
}

TEST_F(AllowablesTest, LateralBucklingAlongTheMomentLine) {
    // An 8 m beam, H-300x150x6.5x9 (ib 3.97 cm, Af 13.5, h 30: fb2 = 4005/lb), SI, 400 grade.
    // M-i 120, M-j -120, M-c -60 give the line M(x) = 120 - 720·t(1 - t), t = x/L:
    // hogging 120 at both ends, sagging -60 at midspan.
    CSteel s;
    s.m_dH = 300;
    s.m_dB = 150;
    s.m_dTw = 6.5;
    s.m_dTf = 9;
    s.m_dib = 3.97;
    struct Case {
        const char* what;
        int p;
        double lbI, lbJ, lb1, lb2;  // mm
        int brace;
        int direct;
        double fb, C;
        double mj = -120;
    } cases[] = {
        // M(400) = -60, M(200) = -15: r = -0.5, C = 2.35 capped
        {"i over half the span", 0, 4000, 0, 0, 0, 0, 0, 13.740730837, 2.3},
        // M(300) = -48.75, M(150) = 10.3125: r = -0.40625
        {"i over 3 m", 0, 3000, 0, 0, 0, 0, 0, 14.5473511206, 2.22607421875},
        {"j over 3 m, the mirror image", 1, 0, 3000, 0, 0, 0, 0, 14.5473511206, 2.22607421875},
        // lb 0 is the span: both ends 120 (r = 1), fb1 < 0 so fb2 = 4005/800
        {"j over the span", 1, 0, 0, 0, 0, 0, 0, 5.00625, 1.0},
        {"i beyond the span", 0, 9000, 0, 0, 0, 0, 0, 4.45, 1.0},
        {"centre over the span", 2, 0, 0, 0, 0, 0, 0, 5.00625, 1.0},
        // M(200) = -15, M(500) = -48.75, M(350) = -58.59 exceeds both: C 1.0, lb 300
        {"centre 2 m + 1 m", 2, 0, 0, 2000, 1000, 0, 0, 13.35, 1.0},
        {"centre beyond the span", 2, 0, 0, 5000, 4000, 0, 0, 4.45, 1.0},
        // braced: lb1 300 (C1 2.3, fb 14.5833) and lb2 200 (C2 1.50625, capped 15.6667)
        {"centre braced, the smaller segment", 2, 0, 0, 3000, 2000, 1, 0, 14.5833277625, 2.3},
        {"i with C given", 0, 3000, 0, 0, 0, 0, 1, 13.5902671003, 1.2},
        {"centre braced with C given", 2, 0, 0, 3000, 2000, 1, 1, 13.8868956098, 1.4},
        // M-j -80: both 2 m segments capped, C1 from M(200) = -10 and -60 (r = 1/6, 1.5833),
        // C2 from -60 and M(600) = -30 (r = 0.5, 1.3): on a tie the j side's C is kept
        {"centre braced, equal segments", 2, 0, 0, 2000, 2000, 1, 0, 15.6666666667, 1.3, -80},
    };
    for (const Case& c : cases) {
        CKelElement e;
        e.m_dLength = 8.0;
        e.m_dLb[0] = c.lbI;
        e.m_dLb[1] = c.lbJ;
        e.m_dLb1 = c.lb1;
        e.m_dLb2 = c.lb2;
        e.m_bCentreBrace = c.brace;
        CElementStress r;
        r.m_dM[0] = 120;
        r.m_dM[1] = c.mj;
        r.m_dM[2] = -60;
        r.m_bDirectC = c.direct;
        r.m_dC[0] = 1.2;
        r.m_dC[1] = 1.3;
        r.m_dC[2] = c.direct ? 1.4 : 1.7;  // 1.7: left over from an earlier check
        ExpectClose(CalcFbLateral(c.p, e, s, r, 23.5), c.fb, c.what);
        ExpectClose(r.m_dC[c.p], c.C, c.what);
    }
}

}  // namespace
