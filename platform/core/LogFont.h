// A font description in the form the document keeps and the drawing code takes.
#pragma once

#include <cstdint>
#include <string>

namespace kel {

struct LogFont {
    int lfHeight = 0;  // < 0: character height, > 0: cell height, in logical units
    int lfWidth = 0;
    int lfEscapement = 0;  // tenths of a degree, counter-clockwise
    int lfOrientation = 0;
    int lfWeight = 0;  // 0 default, 400 normal, 700 bold
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    char lfFaceName[32] = {};  // CP932, always terminated

    std::string FaceName() const { return lfFaceName; }
    // Keeps at most 31 bytes.
    void SetFaceName(const std::string& cp932);
    bool operator==(const LogFont&) const = default;
};

inline constexpr std::uint8_t kShiftJisCharSet = 128;
inline constexpr std::uint8_t kFixedPitch = 0x01;
inline constexpr std::uint8_t kVariablePitch = 0x02;
inline constexpr std::uint8_t kFamilyRoman = 0x10;
inline constexpr std::uint8_t kFamilySwiss = 0x20;
inline constexpr std::uint8_t kFamilyModern = 0x30;

// Point size and screen height (96 dpi): 10 points give -13 and back.
int FontHeightFromPoints(int points);
int FontPointsFromHeight(int height);

}  // namespace kel
