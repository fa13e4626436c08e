#include "editor/draw/LabelText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "editor/canvas/Primitives.h"
#include "editor/draw/ViewCore.h"
#include "editor/geometry/ViewTransform.h"
#include "model/KelControl.h"
#include "model/KelJoint.h"
#include "platform/core/Format.h"

namespace kel {
namespace {

// The longest text a box is widened for, in bytes; each byte may take two average widths
// (wide glyphs, proportional faces).
constexpr int kReachBytes = 64;
// How many times over a group's texts may cover the frame before they are left out.
constexpr double kMostCover = 3.0;

constexpr double kPi = 3.141592654;

int Saturate(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

// Whether a text of `bytes` bytes with its top-left corner at (x, y), running along (c, s)
// (its escapement's direction), may touch the exposed part: on the screen each text is
// asked again once its length is known, so that the painter gets only those it shows.
bool TextMayShow(const Canvas& dc, int x, int y, std::size_t bytes, double c, double s, int th,
                 int cw) {
    if (!dc.screen()) return true;
    const double w = 2.0 * double(bytes) * std::max(cw, 1), h = std::abs(th);
    // The corners along the text and down from it (the text's down is (s, -c)).
    const double cx[4] = {0.0, w * c, h * s, w * c + h * s};
    const double cy[4] = {0.0, w * s, -h * c, w * s - h * c};
    const auto [l, r] = std::minmax({cx[0], cx[1], cx[2], cx[3]});
    const auto [b, t] = std::minmax({cy[0], cy[1], cy[2], cy[3]});
    return dc.Exposed({x + l - 1, y + t + 1, x + r + 1, y + b - 1});
}

}  // namespace

std::string NumberText(const std::string& format, double value) {
    if (!std::isfinite(value)) return std::string();
    // "%[+][width].<decimals>f", the formats of nearly every value, without the cost of
    // printf (the same digits: both round the exact value to nearest, ties to even).
    const char* f = format.c_str();
    if (*f++ == '%') {
        const bool plus = *f == '+';
        f += plus;
        int width = 0, decimals = 0;
        while (*f >= '0' && *f <= '9' && width < 100) width = width * 10 + (*f++ - '0');
        if (*f++ == '.' && *f >= '0' && *f <= '9') {
            while (*f >= '0' && *f <= '9' && decimals < 100)
                decimals = decimals * 10 + (*f++ - '0');
            if (f[0] == 'f' && f[1] == '\0' && decimals <= 20) {
                char buf[512];
                char* p = buf;
                if (plus && !std::signbit(value)) *p++ = '+';
                const auto r =
                    std::to_chars(p, buf + sizeof buf, value, std::chars_format::fixed, decimals);
                if (r.ec == std::errc()) {
                    std::string text(buf, r.ptr);
                    if (int(text.size()) < width)
                        text.insert(0, std::size_t(width) - text.size(), ' ');
                    return text;
                }
            }
        }
    }
    return Format(format.c_str(), value);
}

bool TextsVisible(const Canvas& dc, CPoint a, CPoint b) {
    if (!dc.screen()) return true;
    const FontMetrics m = dc.Metrics();
    const int th = m.height + m.externalLeading;
    if (TooSmallToRead(dc, th)) return false;
    const double reach = 2.0 * kReachBytes * std::max(m.aveCharWidth, 1) + 4.0 * std::abs(th);
    return dc.Exposed({std::min(a.x, b.x) - reach, std::max(a.y, b.y) + reach,
                       std::max(a.x, b.x) + reach, std::min(a.y, b.y) - reach});
}

bool MemberTextsVisible(const Canvas& dc, const CKelElement& member) {
    if (!dc.screen()) return true;
    const CKelJoint* a = member.GetJoint(0);
    const CKelJoint* b = member.GetJoint(1);
    if (!a || !b) return false;  // nothing to write anyway
    const CViewTransform& t = dc.Transform();
    return TextsVisible(dc, t.WorldToLog(a->m_dCoord[0], a->m_dCoord[1]),
                        t.WorldToLog(b->m_dCoord[0], b->m_dCoord[1]));
}

bool JointTextsVisible(const Canvas& dc, const CKelJoint& joint) {
    if (!dc.screen()) return true;
    const CPoint p = dc.Transform().WorldToLog(joint.m_dCoord[0], joint.m_dCoord[1]);
    return TextsVisible(dc, p, p);
}

bool TextsCrowded(DrawPass& pass, double texts) {
    const Canvas& dc = pass.dc;
    if (!dc.screen() || pass.model.m_listJoints.empty()) return false;
    // A text of eight characters, and the frame widened by one such text each way.
    const FontMetrics m = dc.Metrics();
    const double width = 8.0 * std::max(m.aveCharWidth, 1);
    const double height = std::max(m.height + m.externalLeading, 1);
    if (pass.textRoom < 0) {
        double left = HUGE_VAL, right = -HUGE_VAL, bottom = HUGE_VAL, top = -HUGE_VAL;
        for (const CKelJoint* j : pass.model.m_listJoints) {
            left = std::min(left, j->m_dCoord[0]);
            right = std::max(right, j->m_dCoord[0]);
            bottom = std::min(bottom, j->m_dCoord[1]);
            top = std::max(top, j->m_dCoord[1]);
        }
        const CViewTransform& t = dc.Transform();
        pass.textRoom = (t.WorldLenToLogD(right - left) + 2 * width) *
                        (t.WorldLenToLogD(top - bottom) + 2 * width);
    }
    return texts * width * height > kMostCover * pass.textRoom;
}

int JointLines(unsigned char bits) { return (bits & 1) + (bits >> 1 & 1) + (bits >> 2 & 1); }

int MemberForceTexts(unsigned char bits) {
    return 3 * (bits & 1) + 2 * (bits >> 1 & 1) + 2 * (bits >> 2 & 1);
}

JointTextColumn::JointTextColumn(Canvas& dc, const CKelJoint& joint) : m_dc(dc) {
    const FontMetrics m = dc.Metrics();
    m_nTh = m.height + m.externalLeading;
    m_nCw = m.aveCharWidth;
    const CPoint p = dc.Transform().WorldToLog(joint.m_dCoord[0], joint.m_dCoord[1]);
    m_nX = Saturate(std::int64_t(p.x) + 10);
    m_nY = p.y;
}

void JointTextColumn::Line(const std::string& cp932, COLORREF colour) {
    if (!cp932.empty() && TextMayShow(m_dc, m_nX, m_nY, cp932.size(), 1.0, 0.0, m_nTh, m_nCw)) {
        m_dc.SetTextColour(colour);
        DrawText(m_dc, m_nX, m_nY, cp932, 0, m_nTh);
    }
    m_nY = Saturate(std::int64_t(m_nY) - m_nTh);
}

CPoint PlaceAcrossTextPoint(const MemberTextFrame& f, int bytes, AcrossPlace place, int row) {
    // In 64 bits, like the places along the member.
    const std::int64_t x1 = f.p1.x, y1 = f.p1.y, x2 = f.p2.x, y2 = f.p2.y;
    const std::int64_t g = f.g, h = f.h, n = bytes, k = row;
    std::int64_t x, y;
    switch (place) {
    case AcrossPlace::start:
        if (f.reversed == 0) {
            x = x1 + k * h + n * f.ys;
            y = y1 + k * g - n * f.xs;
        } else {
            x = x1 + (k + 1) * h;
            y = y1 + (k + 1) * g;
        }
        break;
    case AcrossPlace::end:
        if (f.reversed == 0) {
            x = x2 - (k + 1) * h;
            y = y2 - (k + 1) * g;
        } else {
            x = x2 - k * h - n * f.ys;
            y = y2 - k * g + n * f.xs;
        }
        break;
    default:  // centre
        if (f.reversed == 0) {
            x = (x1 + x2 - h) / 2;
            y = (y1 + y2 - g) / 2;
        } else {
            x = (x1 + x2 + h) / 2;
            y = (y1 + y2 + g) / 2;
        }
        break;
    }
    return {Saturate(x), Saturate(y)};
}

MemberTextScope::MemberTextScope(Canvas& dc, const CKelElement& member, const LogFont& valueFont,
                                 int along)
    : m_dc(dc) {
    m_bReady = PrepareMemberText(dc, member, valueFont, &m_turned, along, m_frame) >= 0;
    m_nCw = dc.Metrics().aveCharWidth;
    const double a = -m_frame.escapement * kPi / 1800;  // counter-clockwise
    m_dCos = std::cos(a);
    m_dSin = std::sin(a);
}

MemberTextScope::~MemberTextScope() {
    if (m_bSelected) m_dc.SelectFont(m_oldFont);
}

void MemberTextScope::Select() {
    if (m_bSelected) return;
    m_oldFont = m_dc.SelectFont(m_turned);
    m_bSelected = true;
}

void MemberTextScope::Along(const std::string& cp932, int position, COLORREF colour) {
    if (!m_bReady || cp932.empty()) return;
    Write(cp932, PlaceMemberTextPoint(m_frame, static_cast<int>(cp932.size()), position), colour);
}

void MemberTextScope::Write(const std::string& cp932, CPoint at, COLORREF colour) {
    if (!TextMayShow(m_dc, at.x, at.y, cp932.size(), m_dCos, m_dSin, m_frame.th, m_nCw)) return;
    Select();
    m_dc.SetTextColour(colour);
    DrawText(m_dc, at.x, at.y, cp932, m_frame.escapement, m_frame.th);
}

void MemberTextScope::Across(const std::string& cp932, AcrossPlace place, int row,
                             COLORREF colour) {
    if (!m_bReady || cp932.empty()) return;
    Write(cp932, PlaceAcrossTextPoint(m_frame, static_cast<int>(cp932.size()), place, row), colour);
}

}  // namespace kel
