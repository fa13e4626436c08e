/*
 * Checks the numerical side of steel sections and materials: rounding, names, section properties,
 * shear areas, net sections and design strengths. Dimensions go in as millimetres and properties
 * come out in centimetre units. One table of hand-worked sections drives two tests, first with the
 * rounding switch off and then with it on. Properties are preset to a marker value before each
 * calculation, so one that a formula does not set can be told from one it computes. Strengths
 * depend on the global unit system, which the tests concerned reset themselves because they have
 * no fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/Globals.h"
#include "model/Steel.h"
#include "platform/core/Cp932.h"

namespace {

// A value counts as zero when its magnitude is below 1e-10. The bound itself is not zero, on
// either side.
TEST(ZeroTest, BoundsAreStrict) {
    EXPECT_FALSE(IsZero(1e-10));
    EXPECT_FALSE(IsZero(-1e-10));
    EXPECT_TRUE(IsZero(9.9e-11));
    EXPECT_TRUE(IsZero(-9.9e-11));
    EXPECT_TRUE(IsZero(0.0));
}

TEST(RoundSignificant, HalvesGoToTheEvenNeighbour) {
    // 12.345 to four digits scales to 1234.5, and the even neighbour gives 12.34; 12.335 scales to
    // 1233.5 and also ends at 12.34. With 9.9995 the rounding carries into a new digit and gives
    // 10.0.
    struct Case {
        double x;
        int n;
        double expected;
    } cases[] = {
        {12.345, 4, 12.34}, {12.335, 4, 12.34}, {46.75, 3, 46.8},  {46.85, 3, 46.8},
        {0.125, 2, 0.12},   {0.135, 2, 0.14},   {-2.5, 1, -2.0},   {9.9995, 4, 10.0},
        {1.23456, 3, 1.23}, {7209.177, 3, 7210.0}, {123456.0, 3, 123000.0}, {-0.0004567, 2, -0.00046},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(RoundSignificant(c.x, c.n), c.expected) << c.x << " to " << c.n;
}

TEST(RoundSignificant, ZeroAndValuesThatCannotBeRounded) {
    // Anything IsZero accepts comes back as exactly 0.0, whatever its sign.
    EXPECT_EQ(RoundSignificant(9e-11, 3), 0.0);
    EXPECT_EQ(RoundSignificant(-9e-11, 3), 0.0);
    const double inf = std::numeric_limits<double>::infinity();
    // These would scale forever; they come back as they went in.
    EXPECT_EQ(RoundSignificant(inf, 3), inf);
    EXPECT_EQ(RoundSignificant(-inf, 4), -inf);
    // NaN compares unequal even to itself, so it has to be tested with isnan.
    EXPECT_TRUE(std::isnan(RoundSignificant(std::numeric_limits<double>::quiet_NaN(), 3)));
    // Very large finite values are still rounded, so only the non-finite ones are passed through.
    EXPECT_DOUBLE_EQ(RoundSignificant(1.23456e300, 3), 1.23e300);
}

TEST(MaterialFactor, FollowsTheUnitSystemAndNeverGivesNaN) {
    ResetGlobals();
    EXPECT_DOUBLE_EQ(GetMaterialFactor(23.5), 1.0);
    EXPECT_NEAR(GetMaterialFactor(32.5), 0.8503392988, 1e-9);  // sqrt(23.5 / 32.5)
    g_nUnitSystem = 0;
    EXPECT_DOUBLE_EQ(GetMaterialFactor(2.4), 1.0);
    EXPECT_NEAR(GetMaterialFactor(3.3), 0.8528028654, 1e-9);  // sqrt(2.4 / 3.3)
    // Zero would divide by zero and a negative strength would put a negative number under the
    // root. These inputs, and NaN, give the neutral factor 1.0.
    for (double f : {0.0, 5e-11, -2.4, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(GetMaterialFactor(f), 1.0) << f;
    ResetGlobals();
}

// Fills in shape and dimensions in millimetres and computes nothing. Shapes without a flange
// thickness or corner radius leave the last two at zero.
CSteel Section(std::uint8_t shape, double h, double b, double tw, double tf = 0.0, double r = 0.0) {
    CSteel s;
    s.m_byInfo[0] = shape;
    s.m_dH = h;
    s.m_dB = b;
    s.m_dTw = tw;
    s.m_dTf = tf;
    s.m_dR = r;
    return s;
}

TEST(SectionName, FormatsByShape) {
    struct Case {
        CSteel s;
        std::string expected;
    } cases[] = {
        {Section(kShapeH, 300, 150, 6.5, 9), "H-300x150x6.5x9"},
        {Section(kShapeBox, 200, 200, 9), CP932("□-200x200x9.0")},
        {Section(kShapePipe, 216.3, 0, 8.2), CP932("○-216.3x8.2")},
        {Section(kShapeRect, 600, 300, 0), "BD-300x600"},  // width first
        {Section(kShapeCircle, 300, 0, 0), "D-300"},
        {Section(kShapeDirect, 300, 150, 6.5, 9), "???"},
        {Section(3, 300, 150, 6.5, 9), "???"},
    };
    for (Case& c : cases) {
        c.s.MakeName();
        EXPECT_EQ(c.s.m_strName, c.expected);
    }
}

// Every property starts at this value, so a formula that leaves a property alone shows.
constexpr double kPreset = 9.5;
// Section properties are not negative, so -1 cannot be mistaken for a real expected value.
constexpr double kKeep = -1.0;  // expected: the property keeps kPreset

// The field order has to match the arrays in ExpectProperties, since the cases below fill this
// struct by position. rx and ry stand for m_dix and m_diy.
struct Expected {
    double an, awx, awy, ix, iy, rx, ry, ib, zx, zy, zpx, zpy;
};

// Has to run before the calculation. It touches the twelve results only and leaves the dimensions
// alone.
void Preset(CSteel& s) {
    for (double* p : {&s.m_dAn, &s.m_dAwx, &s.m_dAwy, &s.m_dIx, &s.m_dIy, &s.m_dix, &s.m_diy,
                      &s.m_dib, &s.m_dZx, &s.m_dZy, &s.m_dZpx, &s.m_dZpy})
        *p = kPreset;
}

// Compares the twelve properties by position, so got, want and kNames must keep the same order. A
// mismatch would compare unrelated values or report the wrong name.
void ExpectProperties(const CSteel& s, const Expected& e, bool exact, const char* what) {
    const double got[] = {s.m_dAn, s.m_dAwx, s.m_dAwy, s.m_dIx, s.m_dIy, s.m_dix,
                          s.m_diy, s.m_dib, s.m_dZx,  s.m_dZy, s.m_dZpx, s.m_dZpy};
    const double want[] = {e.an, e.awx, e.awy, e.ix, e.iy, e.rx, e.ry, e.ib, e.zx, e.zy, e.zpx, e.zpy};
    static const char* const kNames[] = {"An", "Awx", "Awy", "Ix", "Iy", "ix",
                                         "iy", "ib",  "Zx",  "Zy", "Zpx", "Zpy"};
    for (int i = 0; i < 12; ++i) {
        // Tested before the tolerances: the marker means the value must still be exactly the
        // preset one.
        if (want[i] == kKeep) {
            EXPECT_EQ(got[i], kPreset) << what << " " << kNames[i];
        } else if (exact) {
            EXPECT_DOUBLE_EQ(got[i], want[i]) << what << " " << kNames[i];
        } else {
            // The tolerance is relative because the values run from about 3 to 67000. For Ix =
            // 7209.177 it allows about 0.00007, enough for the rounding in the hand-worked
            // figures.
            EXPECT_NEAR(got[i], want[i], 1e-8 * std::fabs(want[i])) << what << " " << kNames[i];
        }
    }
}

// calc points to the member function for the shape, which lets one loop call different formulas.
// Its argument is the rounding switch.
struct FormulaCase {
    const char* what;
    CSteel section;
    void (CSteel::*calc)(int);
    Expected plain;    // unrounded, worked out below
    Expected rounded;  // with the rounding switch on
};

// Worked by hand in cm. Constants: 1-pi/4 = 0.2146018365, 4-pi = 0.858407346,
// (10-3pi)/(12-3pi) = 0.575222038/2.575222038, pi = 3.141592654.
//
// H-300x150x6.5x9, r 13: H 30, B 15, tw 0.65, tf 0.9, r 1.3; web H-2tf = 28.2;
//   fillet centroid 1.3*0.575222038/2.575222038 = 0.29037832, e = 15-0.9-0.29037832 = 13.80962168,
//   g = 0.325+0.29037832 = 0.61537832
//   An  = 2*15*0.9 + 28.2*0.65 + 4*1.69*0.2146018365 = 27 + 18.33 + 1.45070841 = 46.78070841
//   Ix  = 15*0.9^3/6 + 15*0.9*29.1^2/2 + 0.65*28.2^3/12 + 0.858407346*1.69*e^2
//       = 1.8225 + 5715.9675 + 1214.7291 + 276.65829256 = 7209.17739256
//   Iy  = 15^3*0.9/6 + 28.2*0.65^3/12 + 0.858407346*1.69*g^2 = 506.25 + 0.64536875 + 0.54936946
//   ib: w = 30/6-0.9 = 4.1, Ab = 13.5 + 4.1*0.65 + 2*1.69*0.2146018365 = 16.89035421,
//       Ib = (0.9*15^3 + 4.1*0.65^3)/12 + 0.858407346*1.69*g^2/2 = 253.49351494, ib = 3.87403953
//   Zx = 2*Ix/30, Zy = 2*Iy/15
//   Zpx = 15*0.9*29.1 + 0.65*28.2^2/4 + 0.4292*1.69*(28.2-0.4467*1.3) = 392.85+129.2265+20.03359676
//   Zpy = 15^2*0.9/2 + 0.65^2*28.2/4 + 0.4292*1.69*(0.65+0.4467*1.3) = 101.25+2.978625+0.89269304
// The same with r 0 drops every fillet term (e = 14.1, g = 0.325):
//   An 45.33, Ix 6932.5191, Iy 506.89536875, Ab 16.165, Ib 253.21883021, Zpx 522.0765, Zpy 104.228625
// H-400x400x13x21, r 22: H 40, B 40, tw 1.3, tf 2.1, r 2.2; web 35.8, e = 17.40859054, g = 1.14140946
//   An = 168 + 46.54 + 4.15469155; Ix = 61.74 + 60329.22 + 4970.62713333 + 1259.11676932
//   Iy = 22400 + 6.55438333 + 5.41279683; w = 4.56666667, Ab = 84 + 5.93666667 + 2.07734578,
//   Ib = 11200 + 0.83608056 + 2.70639842; Zpx = 3183.6 + 416.533 + 72.32686908,
//   Zpy = 1680 + 15.1255 + 4.74199972
//
// Box 200x200x9, r 22.5: H = B = 20, t 0.9, r 2.25; h = 15.5, c = 1.35, o = 18.2
//   An  = 2*0.9*(40-9) + pi*0.9*(4.5-0.9) = 55.8 + 10.1787602 = 65.9787602
//   Awx = 2*0.9*15.5 + 10.1787602/2 = 32.9893801
//   Ix  = 0.9*15.5^3/6 + 4*0.9*15.5*(3*2.25^2-3*2.25*0.9+0.81)/3
//         + (pi/4)*0.9*3.6*(2.25^2+1.35^2+15.5^2) + 15.5*(20^3-18.2^3)/12
//       = 558.58125 + 184.5585 + 628.88197544 + 2546.433 = 3918.45472544
//   Zpx = 0.9*15.5*19.1 + 0.9*15.5^2/2 + (pi/2)*15.5*(2.25^2-1.35^2) + (4/3)*(2.25^3-1.35^3)
//       = 266.445 + 108.1125 + 78.88539154 + 11.907 = 465.34989154
// Box 150x100x6, r 12: H 15, B 10, t 0.6, r 1.2, c 0.6
//   An = 2*0.6*(25-4.8) + pi*0.6*1.8 = 24.24 + 3.39292007
//   Awx = 2*0.6*12.6 + 1.69646003, Awy = 2*0.6*7.6 + 1.69646003
//   Ix (h 12.6, o 13.8) = 200.0376 + 25.4016 + 136.19181146 + (10-2.4)*(15^3-13.8^3)/12 = ... + 473.0544
//   Iy (h 7.6, o 8.8, H and B exchanged) = 43.8976 + 15.3216 + 50.52057979 + 334.4544
//   Zpx = 65.664 + 47.628 + 21.37539642 + 2.016, Zpy = 71.064 + 17.328 + 12.89309625 + 2.016
// Box 200x200x9, r 0: An = 20*20 - 18.2^2 = 68.76, Awx = 2*0.9*20 = 36,
//   Ix = (20*20^3 - 18.2*18.2^3)/12 = 4190.0052, Zpx = 19.1*0.9*20 + 0.9*18.2^2/2 = 492.858
//
// Tube 216.3x8.2: D 21.63, t 0.82, d 19.99
//   An = pi*(467.8569-399.6001)/4 = 53.60876537, Aw = An/2
//   I  = pi*(218890.07887761-159680.23992001)/64 = 2906.45617391, Z = 2*I/21.63,
//   Zp = 20.81^2*0.82 = 355.106002
//
// Solid rectangle B 30, D 60 (mm): An 3*6 = 18, Aw 18/1.5 = 12, Ix 3*216/12 = 54, Iy 6*27/12 = 13.5
// Solid circle D 300: An = pi*900/4 = 706.85834715, Aw = 0.75*An, I = pi*810000/64 = 39760.78202719
const FormulaCase kFormulaCases[] = {
    {"H-300x150x6.5x9 r13", Section(kShapeH, 300, 150, 6.5, 9, 13), &CSteel::CalcHSection,
     {46.78070841, 18.33, 27.0, 7209.17739256, 507.44473821, 12.41393477, 3.29352512, 3.87403953,
      480.61182617, 67.65929843, 542.11009676, 105.12131804},
     {46.78, 18.33, 27.0, 7210, 507, 12.4, 3.29, 3.87, 481, 67.7, 542, 105}},
    {"H-300x150x6.5x9 r0", Section(kShapeH, 300, 150, 6.5, 9, 0), &CSteel::CalcHSection,
     {45.33, 18.33, 27.0, 6932.5191, 506.89536875, 12.36666732, 3.34400026, 3.95785742, 462.16794,
      67.58604917, 522.0765, 104.228625},
     {45.33, 18.33, 27.0, 6930, 507, 12.4, 3.34, 3.96, 462, 67.6, 522, 104}},
    {"H-400x400x13x21 r22", Section(kShapeH, 400, 400, 13, 21, 22), &CSteel::CalcHSection,
     {218.69469155, 46.54, 168.0, 66620.70390265, 22411.96718016, 17.45361886, 10.12327112,
      11.03445017, 3331.03519513, 1120.59835901, 3672.45986908, 1699.86749972},
     {218.7, 46.54, 168.0, 66600, 22400, 17.5, 10.1, 11.0, 3330, 1120, 3670, 1700}},
    {"box 200x200x9 r22.5", Section(kShapeBox, 200, 200, 9, 0, 22.5), &CSteel::CalcBoxSection,
     {65.9787602, 32.9893801, 32.9893801, 3918.45472544, 3918.45472544, 7.70646733, 7.70646733,
      kKeep, 391.84547254, 391.84547254, 465.34989154, 465.34989154},
     {65.98, 32.99, 32.99, 3920, 3920, 7.71, 7.71, kKeep, 392, 392, 465, 465}},
    {"box 150x100x6 r12", Section(kShapeBox, 150, 100, 6, 0, 12), &CSteel::CalcBoxSection,
     {27.63292007, 16.81646003, 10.81646003, 834.68541146, 444.19417979, 5.49601642, 4.00934143,
      kKeep, 111.29138819, 88.83883596, 136.68339642, 103.30109625},
     {27.63, 16.82, 10.82, 835, 444, 5.50, 4.01, kKeep, 111, 88.8, 137, 103}},
    {"box 200x200x9 r0", Section(kShapeBox, 200, 200, 9), &CSteel::CalcBoxSection,
     {68.76, 36.0, 36.0, 4190.0052, 4190.0052, 7.80619412, 7.80619412, kKeep, 419.00052, 419.00052,
      492.858, 492.858},
     {68.76, 36.0, 36.0, 4190, 4190, 7.81, 7.81, kKeep, 419, 419, 493, 493}},
    {"tube 216.3x8.2", Section(kShapePipe, 216.3, 0, 8.2), &CSteel::CalcPipeSection,
     {53.60876537, 26.80438268, 26.80438268, 2906.45617391, 2906.45617391, 7.36315574, 7.36315574,
      kKeep, 268.7430581, 268.7430581, 355.106002, 355.106002},
     {53.61, 26.80, 26.80, 2910, 2910, 7.36, 7.36, kKeep, 269, 269, 355, 355}},
    {"rectangle 30x60", Section(kShapeRect, 60, 30, 0), &CSteel::CalcRectSection,
     {18, 12, 12, 54, 13.5, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep},
     {18, 12, 12, 54, 14, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep}},
    {"circle 300", Section(kShapeCircle, 300, 0, 0), &CSteel::CalcCircleSection,
     {706.85834715, 530.14376036, 530.14376036, 39760.78202719, 39760.78202719, kKeep, kKeep, kKeep,
      kKeep, kKeep, kKeep, kKeep},
     {707, 530, 530, 39761, 39761, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep, kKeep}},
};

TEST(SectionFormulas, PropertiesFromDimensions) {
    for (const FormulaCase& c : kFormulaCases) {
        // A copy, so that the shared table keeps its sections unchanged for the other test.
        CSteel s = c.section;
        Preset(s);
        (s.*c.calc)(0);
        ExpectProperties(s, c.plain, false, c.what);
    }
}

TEST(SectionFormulas, RoundingComesAfterTheUnroundedValues) {
    for (const FormulaCase& c : kFormulaCases) {
        CSteel s = c.section;
        Preset(s);
        (s.*c.calc)(1);
        // H, box and tube areas keep four significant digits and their other properties three.
        // Solid shapes are rounded to whole numbers instead, which is why the circle has 39761 and
        // the rectangle 14 for 13.5.
        ExpectProperties(s, c.rounded, true, c.what);
    }
}

// Radii of gyration divide by the area and section moduli by the depth or width. With all
// dimensions zero these divisions must be avoided and the result must be 0, with rounding on or
// off.
TEST(SectionFormulas, ZeroDimensionsGiveZeroNotNaN) {
    CSteel h = Section(kShapeH, 0, 0, 0, 0, 0);
    h.CalcHSection(1);
    CSteel box = Section(kShapeBox, 0, 0, 0);
    box.CalcBoxSection(0);
    CSteel pipe = Section(kShapePipe, 0, 0, 0);
    pipe.CalcPipeSection(0);
    for (const CSteel* s : {&h, &box, &pipe})
        for (double v : {s->m_dAn, s->m_dIx, s->m_dix, s->m_diy, s->m_dib, s->m_dZx, s->m_dZy})
            EXPECT_EQ(v, 0.0);
}

TEST(SectionFormulas, ShearAreaByShape) {
    CSteel pipe = Section(kShapePipe, 216.3, 0, 8.2);
    // For tube, rectangle and circle the shear area is taken from the stored area, so it has to be
    // set here. Box and H sections work from their dimensions and need no area.
    pipe.m_dAn = 53.61;
    CSteel rect = Section(kShapeRect, 60, 30, 0);
    rect.m_dAn = 18;
    CSteel circle = Section(kShapeCircle, 300, 0, 0);
    circle.m_dAn = 707;
    CSteel direct = Section(kShapeDirect, 300, 150, 6.5, 9);
    direct.m_dAwx = direct.m_dAwy = 99.0;  // typed values are not what the analysis uses
    // Argument 0 asks for the strong direction and 1 for the weak one. The tube gives 53.61/2, the
    // rectangle 18/1.5 and the circle 0.75 * 707. The direct shape follows the H formula.
    struct Case {
        const char* what;
        CSteel s;
        double strong, weak;
    } cases[] = {
        // 2*20*0.9/1.5 and 2*10*0.9/1.5
        {"box", Section(kShapeBox, 200, 100, 9), 24.0, 12.0},
        {"tube", pipe, 26.805, 26.805},
        {"rectangle", rect, 12.0, 12.0},
        {"circle", circle, 530.25, 530.25},
        // 30*0.65/1.5 and 2*15*0.9/1.5
        {"H", Section(kShapeH, 300, 150, 6.5, 9, 13), 13.0, 18.0},
        {"direct", direct, 13.0, 18.0},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(c.s.GetShearArea(0), c.strong) << c.what;
        EXPECT_DOUBLE_EQ(c.s.GetShearArea(1), c.weak) << c.what;
    }
}

// The loss f is in centimetres and is taken off both ends of the clear web. Fillets are not
// counted: the area has no term for the radius of 13.
TEST(SectionFormulas, NetSectionOfAnHWithWebLoss) {
    const CSteel h = Section(kShapeH, 300, 150, 6.5, 9, 13);
    // f 1.5: web 28.2-3 = 25.2; A = 27 + 0.65*25.2; Ix' = 5717.79 + 0.65*25.2^3/12 = 6584.6196;
    // Iy' = 506.25 + 0.65^3*25.2/12 = 506.8267125
    EXPECT_NEAR(h.GetNetArea(1.5), 43.38, 1e-12);
    EXPECT_NEAR(h.GetNetZx(1.5), 2 * 6584.6196 / 30, 1e-9);
    EXPECT_NEAR(h.GetNetZy(1.5), 2 * 506.8267125 / 15, 1e-9);
    // Half the clear web, or more, removes the web: flanges only, never a negative web term.
    for (double f : {14.1, 20.0}) {
        EXPECT_EQ(h.GetNetArea(f), 2 * 15 * 0.9) << f;
        EXPECT_NEAR(h.GetNetZx(f), 2 * 5717.79 / 30, 1e-9) << f;
        EXPECT_NEAR(h.GetNetZy(f), 2 * 506.25 / 15, 1e-9) << f;
    }
    // Zero depth and width would be divisors in the two moduli, so both must come back as 0.
    const CSteel flat = Section(kShapeH, 0, 0, 6.5, 9);
    EXPECT_EQ(flat.GetNetZx(0.0), 0.0);
    EXPECT_EQ(flat.GetNetZy(0.0), 0.0);
}

// Strength depends on plate thickness in millimetres: the first value applies up to and including
// 40, the second above it. SI input is divided by 10 on the way out, so 235 becomes 23.5.
TEST(SteelMaterial, DesignStrengthByThicknessAndUnits) {
    ResetGlobals();
    CSteelRaw m;
    m.m_dF1 = 235;
    m.m_dF2 = 215;
    EXPECT_DOUBLE_EQ(m.GetF(40.0), 23.5);  // N/mm2 to kN/cm2
    EXPECT_DOUBLE_EQ(m.GetF(40.000001), 21.5);
    // With 0 as the second argument the strength is divided by 1.5, here 23.5/1.5 = 15.667. With 1
    // it is used in full. Shear divides by a further square root of 3.
    EXPECT_NEAR(m.GetFt(16, 0), 15.667, 5e-4);
    EXPECT_DOUBLE_EQ(m.GetFt(16, 1), 23.5);
    EXPECT_NEAR(m.GetFs(16, 0), 9.045, 5e-4);  // 23.5 / (1.5 * sqrt 3)
    EXPECT_NEAR(m.GetFs(16, 1), 23.5 / std::sqrt(3.0), 1e-12);
    // The unit system is read at each call and not stored in the material, so the same object now
    // returns its strength without the division by 10.
    g_nUnitSystem = 0;
    m.m_dF1 = 2.4;
    EXPECT_DOUBLE_EQ(m.GetF(12), 2.4);  // t/cm2 as stored
    EXPECT_DOUBLE_EQ(m.GetFt(12, 0), 1.6);
    // There is no fixture here to restore the globals, so the unit system is put back for the
    // tests that follow.
    ResetGlobals();
}

}  // namespace
