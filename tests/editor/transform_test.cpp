/*
 * Checks the conversions between world millimetres, logical units of a tenth of a millimetre on
 * paper, device pixels and DXF coordinates. The transform holds the scale, the device mapping and
 * an optional origin override, and reads the origin and sheet size from the model it is given.
 * Each test sets that state first and then compares results worked out by hand.
 */
#include "editor/geometry/ViewTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/KelControl.h"

using namespace kel;

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

}  // namespace

TEST(Rounding, HalvesGoAwayFromZeroAndEverythingSaturates) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Both functions get the same input, so a row shows where they part: -0.5 rounds to -1 but
    // truncates to 0, and 2147483646.6 rounds to the largest int but truncates to one below it.
    struct Case {
        double v;
        int round;
        int trunc;
    };
    const Case cases[] = {
        {2.5, 3, 2},
        {-2.5, -3, -2},
        {2.4, 2, 2},
        {-2.4, -2, -2},
        {-0.5, -1, 0},
        {0.49999999999999994, 0, 0},  // adding 0.5 would carry it to 1
        {nan, 0, 0},
        {inf, kMax, kMax},  // a typed "1e400"
        {-inf, kMin, kMin},
        {3e9, kMax, kMax},
        {-3e9, kMin, kMin},
        {2147483646.6, kMax, 2147483646},
        {-2147483648.4, kMin, kMin},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToInt(c.v), c.round) << c.v;
        EXPECT_EQ(TruncToInt(c.v), c.trunc) << c.v;
    }
}

TEST(ViewTransform, LengthsAtScaleTen) {
    // Lengths need no model, only the scale: logical = world * 10 / scale. At 100 a unit is 10 mm,
    // so -25 becomes -2.5 and rounds to -3.
    CViewTransform t;
    t.SetScale(10);
    EXPECT_EQ(t.WorldLenToLog(-2.5), -3);
    EXPECT_EQ(t.WorldLenToLog(2.5), 3);
    EXPECT_EQ(t.WorldLenToLog(2.4), 2);
    EXPECT_DOUBLE_EQ(t.WorldLenToLogD(2.4), 2.4);
    EXPECT_DOUBLE_EQ(t.LogLenToWorld(3), 3.0);
    EXPECT_DOUBLE_EQ(t.LogLenToWorldD(2.5), 2.5);
    t.SetScale(100);
    EXPECT_DOUBLE_EQ(t.LogLenToWorld(7), 70.0);
    EXPECT_EQ(t.WorldLenToLog(-25.0), -3);
    // Far outside the int range: saturated, never undefined.
    EXPECT_EQ(t.WorldLenToLog(1e300), kMax);
    EXPECT_EQ(t.WorldLenToLog(std::nan("")), 0);
    EXPECT_DOUBLE_EQ(t.LogLenToWorld(kMax), double(kMax) * 10);
}

TEST(ViewTransform, PointsGoThroughTheSheetAndBack) {
    CKelControl model;  // origin (2000, 2000), sheet 29700 x 21000
    CViewTransform t(&model);
    t.SetScale(100);
    // x is (0 + 2000) / 10 = 200 and y is (0 + 2000 - 21000) / 10 = -1900. The sheet height is
    // subtracted because logical y is 0 at the top edge and negative below it.
    EXPECT_EQ(t.WorldToLog(0, 0), (CPoint{200, -1900}));
    EXPECT_EQ(t.WorldToLog(-2000, 19000), (CPoint{0, 0}));  // the sheet's top-left corner
    EXPECT_EQ(t.WorldToLog(27700, -2000), (CPoint{2970, -2100}));
    EXPECT_EQ(t.WorldToLogD(15, -5), (CPointD{201.5, -1900.5}));
    EXPECT_EQ(t.WorldToLog(15, -5), (CPoint{202, -1901}));
    double x, y;
    t.LogToWorld(200, -1900, x, y);
    EXPECT_DOUBLE_EQ(x, 0.0);
    EXPECT_DOUBLE_EQ(y, 0.0);
    t.LogToWorldD(201.5, -1900.5, x, y);
    EXPECT_DOUBLE_EQ(x, 15.0);
    EXPECT_DOUBLE_EQ(y, -5.0);
    EXPECT_EQ(t.SheetLogicalSize(), (CSize{2970, 2100}));

    // DXF: full-size mm from the sheet's bottom-left corner.
    CPointD p = t.WorldToLogD(0, 0);
    t.LogToDxf(p);
    EXPECT_DOUBLE_EQ(p.x, 2000.0);
    EXPECT_DOUBLE_EQ(p.y, 2000.0);

    // The model is read at every call.
    model.m_sizeOrigin = {0, 0};
    EXPECT_EQ(t.WorldToLog(0, 0), (CPoint{0, -2100}));
}

TEST(ViewTransform, AnOriginOverrideLeavesTheModelAlone) {
    CKelControl model;
    CViewTransform t(&model);
    t.SetScale(100);
    t.SetOriginOverride({2000, 3000});
    // Only the y origin differs from the model's, so y moves by 1000 / 10 = 100 units and x stays
    // at 200.
    EXPECT_EQ(t.WorldToLog(0, 0), (CPoint{200, -1800}));
    double x, y;
    t.LogToWorld(200, -1800, x, y);
    EXPECT_DOUBLE_EQ(y, 0.0);
    EXPECT_EQ(model.m_sizeOrigin, (CSize{2000, 2000}));
    t.ClearOriginOverride();
    EXPECT_FALSE(t.HasOriginOverride());
    EXPECT_EQ(t.WorldToLog(0, 0), (CPoint{200, -1900}));
}

TEST(ViewTransform, ScaleClamp) {
    struct Case {
        int s;
        CSize sheet;
        int clamped;
    };
    // The sheet sets a minimum m. A request at or below it becomes m rounded up to a multiple of
    // 5, so both 5 and 12 give 15 when m = 12, while m = 100 stays 100. No result is below 5.
    const Case cases[] = {
        {3, {1000, 1000}, 5},
        {-40, {1000, 1000}, 5},
        {5, {1000, 1000}, 5},
        {5, {42000, 29700}, 15},  // m = 12 -> 15
        {12, {42000, 29700}, 15},
        {16, {42000, 29700}, 16},  // between multiples of 5 but admissible: kept
        {5, {29700, 21000}, 10},   // m = 9 -> 10
        {5, {327650, 100}, 100},   // m = 100 exactly
        {5, {327651, 100}, 100},
        {5, {kMax, kMax}, 655420},  // 64-bit product
        {100, {-29700, -21000}, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClampScale(c.s, c.sheet), c.clamped) << c.s << " " << c.sheet.cx;
    CKelControl model;
    model.m_sizeArea = {42000, 29700};
    EXPECT_EQ(CViewTransform(&model).ClampScale(5), 15);
}

TEST(ViewTransform, FontHeightsInLogicalUnits) {
    struct Case {
        int px;
        int logical;
    };
    // The sign is dropped and pixels at 96 per inch become 254 units per inch: 13 * 254 / 96 =
    // 34.4, so 34. The smallest int has no positive counterpart and saturates.
    for (Case c : {Case{13, 34}, Case{-13, 34}, Case{0, 0}, Case{1, 3}, Case{-16, 42},
                   Case{kMin, kMax}}) {
        EXPECT_EQ(FontHeightToLogical(c.px), c.logical) << c.px;
    }
}

TEST(ViewTransform, DeviceMapping) {
    CViewTransform t;
    const double k = 96.0 / 254.0;
    EXPECT_DOUBLE_EQ(t.PixelsPerUnitX(), k);
    // The viewport's top-left at logical (100, -50).
    t.SetDevice(k, k, 100, -50);
    // The point lies 254 units, one inch, right of and below the viewport's corner, hence 96
    // pixels each way. Device y grows downwards, so its sign flips.
    CPointD d = t.LogToDevice({354, -304});
    EXPECT_NEAR(d.x, 96.0, 1e-9);
    EXPECT_NEAR(d.y, 96.0, 1e-9);
    CPointD back = t.DeviceToLog(d.x, d.y);
    EXPECT_NEAR(back.x, 354, 1e-9);
    EXPECT_NEAR(back.y, -304, 1e-9);
}
