/*
 * Fills the fixed face-name buffer at CP932 character boundaries and converts between point sizes
 * and negative heights.
 */
#include "platform/core/LogFont.h"

#include <cmath>
#include <cstring>

#include "platform/core/Cp932.h"

namespace kel {

void LogFont::SetFaceName(const std::string& cp932) {
    std::size_t n = 0;
    // Walk whole characters so a cut never leaves half of a double-byte one.
    while (n < cp932.size() && cp932[n] != '\0') {
        std::size_t len = IsLeadByte(static_cast<unsigned char>(cp932[n])) ? 2 : 1;
        if (n + len > sizeof lfFaceName - 1 || n + len > cp932.size()) break;
        n += len;
    }
    // Clearing all 32 bytes terminates the name and leaves no old tail for the memberwise
    // operator== to trip over.
    std::memset(lfFaceName, 0, sizeof lfFaceName);
    std::memcpy(lfFaceName, cp932.data(), n);
}

int FontHeightFromPoints(int points) {
    return -static_cast<int>(std::trunc(points * 4.0 / 3.0 + 0.5));
}

int FontPointsFromHeight(int height) {
    // -16 gives 12.5, cut to 12.
    return static_cast<int>(std::trunc(-height * 3.0 / 4.0 + 0.5));
}

}  // namespace kel
