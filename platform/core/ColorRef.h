// Colours as the settings and the drawing code keep them: 0x00BBGGRR.
#pragma once

#include <cstdint>

using COLORREF = std::uint32_t;

namespace kel {

constexpr COLORREF MakeRgb(int r, int g, int b) {
    return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int RedOf(COLORREF c) { return c & 0xFF; }
constexpr int GreenOf(COLORREF c) { return (c >> 8) & 0xFF; }
constexpr int BlueOf(COLORREF c) { return (c >> 16) & 0xFF; }

}  // namespace kel
