/*
 * Checks the conversions between font points and pixel heights, the 31-byte limit on LogFont face
 * names, and the byte order of a COLORREF.
 */
#include "platform/core/LogFont.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/core/ColorRef.h"
#include "platform/core/Cp932.h"

using kel::LogFont;

TEST(LogFont, PointsAndHeightConvertBothWays) {
    struct Case {
        int points;
        int height;
    };
    // Heights are points * 96 / 72, rounded and negated: 10 points give 13.33, so -13, and back 13
    // * 72 / 96 = 9.75 rounds to 10.
    for (Case c : {Case{10, -13}, Case{9, -12}, Case{11, -15}, Case{12, -16}, Case{72, -96},
                   Case{1, -1}}) {
        EXPECT_EQ(kel::FontHeightFromPoints(c.points), c.height) << c.points;
        EXPECT_EQ(kel::FontPointsFromHeight(c.height), c.points) << c.height;
    }
}

TEST(LogFont, FaceNameIsCutTo31Bytes) {
    LogFont lf;
    lf.SetFaceName(std::string(40, 'A'));
    EXPECT_EQ(lf.FaceName(), std::string(31, 'A'));
    EXPECT_EQ(lf.lfFaceName[31], '\0');

    // 15 kanji are 30 bytes; the 16th would straddle the limit and is dropped whole.
    std::string kanji;
    for (int i = 0; i < 16; ++i) kanji += CP932("明");
    lf.SetFaceName("A" + kanji);
    // One byte for "A" plus fifteen two-byte kanji fill the limit exactly.
    EXPECT_EQ(lf.FaceName().size(), 31u);
    lf.SetFaceName(kanji);
    EXPECT_EQ(lf.FaceName().size(), 30u);

    lf.SetFaceName(CP932("ＭＳ 明朝"));
    EXPECT_EQ(lf.FaceName(), CP932("ＭＳ 明朝"));
    lf.SetFaceName("");
    EXPECT_EQ(lf.FaceName(), "");
}

TEST(ColorRef, ChannelsAreBlueGreenRed) {
    // Blue is the high byte and red the low one, so 0x12, 0x34, 0x56 packs as 0x563412.
    COLORREF frame = 0xFF0000;
    EXPECT_EQ(kel::RedOf(frame), 0);
    EXPECT_EQ(kel::BlueOf(frame), 255);
    EXPECT_EQ(kel::MakeRgb(0x12, 0x34, 0x56), 0x563412u);
}
