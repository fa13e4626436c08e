// Members with their rigid zones, hinges and direction marks; joints with their supports;
// the title and the numbers.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "editor/canvas/Primitives.h"
#include "editor/draw/Drawing.h"
#include "editor/geometry/ViewTransform.h"
#include "model/KelControl.h"

namespace kel {
namespace {

// Half the rigid-zone band's width and the hinge's radius, mm.
constexpr double kHalfBand = 50.0;
// How far a member's symbols reach beyond its line, mm: the band, the hinge, the chevron.
constexpr double kMemberReach = 250.0;
// How far a support symbol reaches from its joint, mm (3.6 glyph units down).
constexpr double kSupportReach = 400.0;
// Lines of text on the screen lower than this many pixels are not drawn.
constexpr double kReadablePixels = 3.0;

struct World {
    double x;
    double y;
    World operator+(World o) const { return {x + o.x, y + o.y}; }
    World operator-(World o) const { return {x - o.x, y - o.y}; }
    World operator*(double k) const { return {x * k, y * k}; }
};

CPointD Log(const CViewTransform& t, World p) { return t.WorldToLogD(p.x, p.y); }

CRectD Around(CPointD a, CPointD b, double margin) {
    return {std::min(a.x, b.x) - margin, std::max(a.y, b.y) + margin, std::max(a.x, b.x) + margin,
            std::min(a.y, b.y) - margin};
}

// A text with its top-left corner at (left, top) and its extent, to cull by.
bool TextExposed(const Canvas& dc, int left, int top, TextExtent size) {
    return dc.Exposed({double(left), double(top), double(left) + size.cx, double(top) - size.cy});
}

// Before measuring: could a number of n characters around c be exposed at all? (No
// character of the number fonts is wider than its height.)
bool NumberMayBeExposed(const Canvas& dc, CPoint c, int n, int height) {
    const double reach = double(n + 1) * height;
    return dc.Exposed({c.x - reach, c.y + reach, c.x + reach, c.y - reach});
}

// "%d" of a number, without the cost of a format.
std::string NumberText(int n) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, n);
    return std::string(buf, r.ptr);
}

// A number written from the top-left corner that place gives for its extent; a file anchors
// it at the bottom-left corner with the extent's height.
template <typename Place>
void DrawNumberText(Canvas& dc, int number, CPoint anchor, Place place) {
    const std::string text = NumberText(number);
    const int height = std::abs(dc.State().font.lfHeight);
    if (TooSmallToRead(dc, height) || !NumberMayBeExposed(dc, anchor, int(text.size()), height))
        return;
    TextExtent size = dc.Extent(text);
    size.cx = std::abs(size.cx);
    size.cy = std::abs(size.cy);
    const CPoint at = place(size);
    if (!TextExposed(dc, at.x, at.y, size)) return;
    DrawText(dc, at.x, at.y, text, 0, size.cy);
}

}  // namespace

// --- Members -------------------------------------------------------------------------------

int MemberColourSlot(const CKelElement& member, bool results, bool axialColour,
                     const std::string& shownSet, int category) {
    if (member.IsSelected()) return kColSelected;
    if (!results || !axialColour) return kColFrame;
    const CElementStress* r = member.FindStress(shownSet, category);
    if (!r) return kColFrame;
    // Members the tension-only run left out exist only in a load case's result.
    if (r->m_bExcluded && category == 0) return kColExcluded;
    const double n = r->m_dN[0];
    return n > 0.0 ? kColCompression : n < 0.0 ? kColTension : kColFrame;
}

void DrawMember(DrawPass& pass, const CKelElement& member) {
    const CKelJoint* start = member.GetJoint(0);
    const CKelJoint* end = member.GetJoint(1);
    if (!start || !end) return;  // not linked: nothing to draw it between
    Canvas& dc = pass.dc;
    const CViewTransform& t = dc.Transform();
    // Its symbols reach a little beyond its line, and a rigid zone longer than the member
    // beyond its far end.
    double reach = kMemberReach;
    for (int i = 0; i < 2; ++i) {
        const double zone = member.GetRigidZone(i);
        if (std::isfinite(zone)) reach = std::max(reach, kMemberReach + std::fabs(zone));
    }
    const CPointD a = t.WorldToLogD(start->GetCoord(0), start->GetCoord(1));
    const CPointD b = t.WorldToLogD(end->GetCoord(0), end->GetCoord(1));
    if (!dc.Exposed(Around(a, b, t.WorldLenToLogD(reach)))) return;
    const int slot =
        MemberColourSlot(member, pass.Results(), pass.doc.switches[kSwAxialColour] != 0,
                         pass.shownSet, pass.view.m_nCategory);
    const Pen old = dc.SelectPen(Pen{PenStyle::solid, 1, pass.Colour(slot)});
    const int mode = pass.view.m_nRigidZoneMode;
    const CPointD p1 = DrawMemberEnd(dc, member, *start, 0, mode);
    const CPointD p2 = DrawMemberEnd(dc, member, *end, 1, mode);
    DrawLine(dc, p1, p2);
    DrawDirectionMark(pass, member, p1, p2);
    dc.SelectPen(old);
}

CPointD DrawMemberEnd(Canvas& dc, const CKelElement& member, const CKelJoint& joint, int end,
                      int rigidZoneMode) {
    const CViewTransform& t = dc.Transform();
    // Every offset points into the member.
    const double sigma = end == 0 ? 1.0 : -1.0;
    const World u{member.GetCos(), member.GetSin()};
    const World d = u * (kHalfBand * sigma);
    const World j{joint.GetCoord(0), joint.GetCoord(1)};
    const double r = member.GetRigidZone(end);
    const bool hinged = member.GetEndCondition(end) != 0;

    World hinge{}, line = j;
    if (std::fabs(r) >= 1e-10) {
        World a = j;
        World b = j + u * (sigma * r);
        if (hinged && rigidZoneMode != 0) {
            // The hinge at the rigid zone's end.
            hinge = b + d;
            line = b + d * 2;
        } else if (hinged) {
            // The hinge at the joint, the band after it.
            hinge = j + d;
            a = a + d * 2;
            b = b + d * 2;
            line = b;
        } else {
            line = b;
        }
        const World n{kHalfBand * u.y, -kHalfBand * u.x};
        const CPointD k1 = Log(t, a + n), k2 = Log(t, b + n), k3 = Log(t, b - n),
                      k4 = Log(t, a - n);
        DrawLine(dc, k1, k2);
        DrawLine(dc, k2, k3);
        DrawLine(dc, k3, k4);
        DrawLine(dc, k4, k1);
    } else if (hinged) {
        hinge = j + d;
        line = j + d * 2;
    }
    if (hinged) {
        const int radius = t.WorldLenToLog(kHalfBand);
        const CPointD c = Log(t, hinge);
        DrawCircle(dc, {c.x - radius, c.y - radius, c.x + radius, c.y + radius});
    }
    return Log(t, line);
}

void DrawDirectionMark(DrawPass& pass, const CKelElement& member, CPointD p1, CPointD p2) {
    if (!pass.ViewSwitch(kSwDirMark)) return;
    const CPointD q{p1.x + (p2.x - p1.x) / 4, p1.y + (p2.y - p1.y) / 4};
    DrawGlyph(pass.dc, q, g_glyphDirection, member.GetSin(), member.GetCos());
}

// --- Joints --------------------------------------------------------------------------------

int SupportCode(const CKelJoint& joint, const CJointDisp* caseRecord) {
    int code = 0;
    for (int dof = 0; dof < 3; ++dof) {
        // Fixed (1) and spring (2) restrain; free and dependent (< 0) do not.
        code = code * 2 + (joint.GetSupport(dof, caseRecord) > 0 ? 1 : 0);
    }
    return code;
}

SupportGlyph SupportGlyphOf(int code) {
    static const SupportGlyph kGlyphs[8] = {
        {nullptr, 0, 1},       {g_glyphRotation, 0, 1}, {g_glyphRoller, 0, 1},
        {g_glyphGuided, 0, 1}, {g_glyphRoller, 1, 0},   {g_glyphGuided, 1, 0},
        {g_glyphPin, 0, 1},    {g_glyphFixed, 0, 1},
    };
    return code >= 0 && code < 8 ? kGlyphs[code] : kGlyphs[0];
}

void DrawJoint(DrawPass& pass, const CKelJoint& joint) {
    Canvas& dc = pass.dc;
    const CViewTransform& t = dc.Transform();
    const CPointD p = t.WorldToLogD(joint.GetCoord(0), joint.GetCoord(1));
    const double dot = dc.exporting() ? 2.0 : 5.0;
    // The selection square is 5 pixels each way whatever the scale.
    const double mark = 6.0 / std::max(1e-9, t.PixelsPerUnitX());
    if (!dc.Exposed(Around(p, p, std::max({t.WorldLenToLogD(kSupportReach), dot, mark})))) return;
    const CJointDisp* record = joint.FindDisp(pass.supportCase, 0);

    CRectD square{-dot, -dot, dot, dot};
    square.Offset(p);
    dc.SelectBrush(Brush::black);
    DrawCircle(dc, square);
    dc.SelectBrush(Brush::hollow);
    if (joint.IsSelected()) dc.SnapMark(p.ToIntPoint(), pass.Colour(kColSelected));

    const SupportGlyph g = SupportGlyphOf(SupportCode(joint, record));
    if (g.table) DrawGlyph(dc, p, g.table, g.sine, g.cosine);
}

// --- Texts ---------------------------------------------------------------------------------

std::string TitleText(const std::string& frameName, const std::string& setName) {
    std::string text = frameName;
    const std::size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, setName);
    return text;
}

bool TooSmallToRead(const Canvas& dc, int textHeight) {
    return dc.screen() &&
           std::abs(double(textHeight)) * dc.Transform().PixelsPerUnitY() < kReadablePixels;
}

void DrawTitle(DrawPass& pass) {
    const std::string& name = pass.model.m_strFrameName;
    if (name.empty()) return;
    Canvas& dc = pass.dc;
    const std::string text = TitleText(name, pass.shownSet);
    const CPoint origin = dc.Transform().WorldToLog(0.0, 0.0);
    const int x = origin.x + 10, y = origin.y - 10;
    const FontMetrics m = dc.Metrics();
    const int height = m.height + m.externalLeading;
    if (TooSmallToRead(dc, height) || !TextExposed(dc, x, y, dc.Extent(text))) return;
    const COLORREF old = dc.SetTextColour(pass.Colour(kColOtherText));
    DrawText(dc, x, y, text, 0, height);
    dc.SetTextColour(old);
}

void DrawMemberNumber(DrawPass& pass, const CKelElement& member) {
    const CKelJoint* start = member.GetJoint(0);
    const CKelJoint* end = member.GetJoint(1);
    if (!start || !end) return;
    const CViewTransform& t = pass.dc.Transform();
    const CPoint p1 = t.WorldToLog(start->GetCoord(0), start->GetCoord(1));
    const CPoint p2 = t.WorldToLog(end->GetCoord(0), end->GetCoord(1));
    // Centred a little before the middle, clear of the direction mark and the joint number.
    const CPoint c{p1.x + TruncToInt(0.45 * (double(p2.x) - p1.x)),
                   p1.y + TruncToInt(0.45 * (double(p2.y) - p1.y))};
    DrawNumberText(pass.dc, member.m_nNo, c, [c](TextExtent size) {
        return CPoint{c.x - size.cx / 2, c.y + size.cy / 2};
    });
}

void DrawJointNumber(DrawPass& pass, const CKelJoint& joint) {
    const CPoint p = pass.dc.Transform().WorldToLog(joint.GetCoord(0), joint.GetCoord(1));
    // 1 mm right of and above the joint.
    DrawNumberText(pass.dc, joint.m_nNo, p, [p](TextExtent size) {
        return CPoint{p.x + 10, p.y + 10 + size.cy};
    });
}

}  // namespace kel
