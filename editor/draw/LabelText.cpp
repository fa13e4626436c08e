#include "editor/draw/LabelText.h"

#include <algorithm>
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

// Texts smaller than this on the screen cannot be read; they are left out there.
constexpr double kSmallestTextPixels = 4.0;
// The longest text a box is widened for, in bytes; each byte may take two average widths
// (wide glyphs, proportional faces).
constexpr int kReachBytes = 64;
// How many times over a group's texts may cover the frame before they are left out.
constexpr double kMostCover = 3.0;

int Saturate(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

std::string NumberText(const std::string& format, double value) {
    if (!std::isfinite(value)) return std::string();
    return Format(format.c_str(), value);
}

std::string DisplayedSetName(const CKelViewCore& view) {
    const CKelControl* model = view.Model();
    return model ? model->GetCaseName(view.m_nCaseIndex, view.m_nCategory) : std::string();
}

bool TextsVisible(const Canvas& dc, CPoint a, CPoint b) {
    if (!dc.screen()) return true;
    const FontMetrics m = dc.Metrics();
    const int th = m.height + m.externalLeading;
    if (std::abs(double(th)) * dc.Transform().PixelsPerUnitY() < kSmallestTextPixels) return false;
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

bool TextsCrowded(const Canvas& dc, const CKelControl& model, double texts) {
    if (!dc.screen() || model.m_listJoints.empty()) return false;
    const CViewTransform& t = dc.Transform();
    double left = HUGE_VAL, right = -HUGE_VAL, bottom = HUGE_VAL, top = -HUGE_VAL;
    for (const CKelJoint* j : model.m_listJoints) {
        left = std::min(left, j->m_dCoord[0]);
        right = std::max(right, j->m_dCoord[0]);
        bottom = std::min(bottom, j->m_dCoord[1]);
        top = std::max(top, j->m_dCoord[1]);
    }
    // A text of eight characters, and the frame widened by one such text each way.
    const FontMetrics m = dc.Metrics();
    const double width = 8.0 * std::max(m.aveCharWidth, 1);
    const double height = std::max(m.height + m.externalLeading, 1);
    const double frame = (t.WorldLenToLogD(right - left) + 2 * width) *
                         (t.WorldLenToLogD(top - bottom) + 2 * width);
    return texts * width * height > kMostCover * frame;
}

int JointLines(unsigned char bits) { return (bits & 1) + (bits >> 1 & 1) + (bits >> 2 & 1); }

int MemberForceTexts(unsigned char bits) { return 3 * (bits & 1) + 2 * (bits >> 1 & 1) + 2 * (bits >> 2 & 1); }

JointTextColumn::JointTextColumn(Canvas& dc, const CKelJoint& joint) : m_dc(dc) {
    const FontMetrics m = dc.Metrics();
    m_nTh = m.height + m.externalLeading;
    const CPoint p = dc.Transform().WorldToLog(joint.m_dCoord[0], joint.m_dCoord[1]);
    m_nX = Saturate(std::int64_t(p.x) + 10);
    m_nY = p.y;
}

void JointTextColumn::Line(const std::string& cp932, COLORREF colour) {
    if (!cp932.empty()) {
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
    Select();
    m_dc.SetTextColour(colour);
    PlaceMemberText(m_dc, m_frame, cp932, position);
}

void MemberTextScope::Across(const std::string& cp932, AcrossPlace place, int row,
                             COLORREF colour) {
    if (!m_bReady || cp932.empty()) return;
    Select();
    m_dc.SetTextColour(colour);
    const CPoint at = PlaceAcrossTextPoint(m_frame, static_cast<int>(cp932.size()), place, row);
    DrawText(m_dc, at.x, at.y, cp932, m_frame.escapement, m_frame.th);
}

}  // namespace kel
