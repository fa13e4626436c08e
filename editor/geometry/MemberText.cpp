/*
 * Works out the angle and position of a text beside a member. MeasureMemberText turns the member's
 * direction into a folded angle, a reversed flag and rounded line and character steps.
 * PlaceMemberTextPoint then needs that filled frame, and counts from the start joint or, when
 * reversed, from the end joint.
 */
#include "editor/geometry/MemberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kel {
namespace {

constexpr double kPi = 3.141592654;

int Saturate(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// 0: dx >= 0, dy >= 0; 1: dx < 0, dy >= 0; 2: both < 0; 3: dx >= 0, dy < 0.
int Quadrant(int dx, int dy) {
    if (dy >= 0) return dx >= 0 ? 0 : 1;
    return dx < 0 ? 2 : 3;
}

struct Fold {
    double base;  // the angle is base + sign * a
    double sign;
    int reversed;
};

// The row is chosen by the unfolded angle, so the lookup must come before angle is overwritten.
// Along a member at 30 degrees with dx < 0 and dy >= 0, the entry {0, -1, 1} gives -30 and
// reversed.
int ApplyFold(const Fold (&table)[2][4], int dx, int dy, double& angle) {
    const Fold& f = table[angle >= 45 ? 1 : 0][Quadrant(dx, dy)];
    angle = f.base + f.sign * angle;
    return f.reversed;
}

}  // namespace

double MemberSlopeDegrees(double sine) {
    // std::clamp lets NaN through, so it is caught here and treated as a level member.
    if (std::isnan(sine)) return 0.0;
    return std::fabs(std::asin(std::clamp(sine, -1.0, 1.0))) * 180 / kPi;
}

int FoldAngleAlong(int dx, int dy, double& angle) {
    static const Fold table[2][4] = {
        {{0, 1, 0}, {0, -1, 1}, {0, 1, 1}, {0, -1, 0}},
        {{0, 1, 0}, {180, -1, 0}, {0, 1, 1}, {180, -1, 1}},
    };
    return ApplyFold(table, dx, dy, angle);
}

int FoldAngleAcross(int dx, int dy, double& angle) {
    static const Fold table[2][4] = {
        {{90, 1, 0}, {90, -1, 1}, {90, 1, 1}, {90, -1, 0}},
        {{-90, 1, 1}, {90, -1, 1}, {-90, 1, 0}, {90, -1, 0}},
    };
    return ApplyFold(table, dx, dy, angle);
}

int MeasureMemberText(CPoint p1, CPoint p2, double cosine, double sine, int along, int th, int cw,
                      MemberTextFrame& frame) {
    frame.p1 = p1;
    frame.p2 = p2;
    // Only the signs of dx and dy matter to the fold, so saturating them cannot change the
    // quadrant.
    const int dx = Saturate(std::int64_t(p2.x) - p1.x);
    const int dy = Saturate(std::int64_t(p2.y) - p1.y);
    double angle = MemberSlopeDegrees(sine);
    frame.reversed = along == 1 ? FoldAngleAlong(dx, dy, angle) : FoldAngleAcross(dx, dy, angle);
    frame.escapement = -RoundToInt(10 * angle);
    frame.th = th;
    frame.g = RoundToInt(sine * th);
    frame.h = RoundToInt(cosine * th);
    frame.ys = RoundToInt(sine * cw);
    frame.xs = RoundToInt(cosine * cw);
    return frame.reversed;
}

CPoint PlaceMemberTextPoint(const MemberTextFrame& f, int bytes, int position) {
    // In 64 bits: points far off the sheet must not overflow.
    const std::int64_t x1 = f.p1.x, y1 = f.p1.y, x2 = f.p2.x, y2 = f.p2.y;
    const std::int64_t g = f.g, h = f.h;
    // (u, v) is the member's vector less the text's length along it; half of it centres the text.
    // For a member from (0, 0) to (1000, 0) with th 40, cw 20 and 10 bytes, u is 800, so place 0
    // gives (400, 40) and place 4 gives (800, 40).
    const std::int64_t u = (x2 - x1) - std::int64_t(bytes) * f.xs;
    const std::int64_t v = (y2 - y1) - std::int64_t(bytes) * f.ys;
    std::int64_t x, y;
    if (f.reversed == 0) {
        switch (position) {
        case 0: x = x1 + u / 2 - g; y = y1 + v / 2 + h; break;
        case 2: x = x1 + u / 2 + g; y = y1 + v / 2 - h; break;
        case 3: x = x1 - g; y = y1 + h; break;
        case 4: x = x1 + u - g; y = y1 + v + h; break;
        default: x = x1 + u / 2; y = y1 + v / 2; break;  // 1
        }
    } else {
        switch (position) {
        case 0: x = x2 - u / 2 + g; y = y2 - v / 2 - h; break;
        case 2: x = x2 - u / 2 - g; y = y2 - v / 2 + h; break;
        case 3: x = x2 - u + g; y = y2 - v - h; break;
        case 4: x = x2 + g; y = y2 - h; break;
        default: x = x2 - u / 2; y = y2 - v / 2; break;  // 1
        }
    }
    return {Saturate(x), Saturate(y)};
}

}  // namespace kel
