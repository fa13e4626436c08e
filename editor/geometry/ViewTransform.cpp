/*
 * Converts lengths and points between model millimetres and logical units at the current scale.
 * Points are also shifted by the origin and sheet height, fetched through Origin() and Area() on
 * each call, so results follow model changes without a refresh. The D variants keep fractions.
 */
#include "editor/geometry/ViewTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "model/KelControl.h"

namespace kel {

CSize CViewTransform::Origin() const {
    if (m_originOverride) return *m_originOverride;
    return m_pModel ? m_pModel->m_sizeOrigin : CSize{};
}

CSize CViewTransform::Area() const { return m_pModel ? m_pModel->m_sizeArea : CSize{}; }

// The cast comes first so that neither product nor quotient is integer: 3 units at scale 5 give
// 1.5 mm.
double CViewTransform::LogLenToWorld(int a) const { return double(a) * m_nScale / 10; }

double CViewTransform::LogLenToWorldD(double a) const { return m_nScale * a / 10; }

int CViewTransform::WorldLenToLog(double d) const { return RoundToInt(WorldLenToLogD(d)); }

double CViewTransform::WorldLenToLogD(double d) const { return d / m_nScale * 10; }

// Offsets are added in millimetres before scaling, so each coordinate is rounded once.
CPoint CViewTransform::WorldToLog(double x, double y) const {
    CSize o = Origin();
    return {WorldLenToLog(o.cx + x), WorldLenToLog(o.cy + y - Area().cy)};
}

CPointD CViewTransform::WorldToLogD(double x, double y) const {
    CSize o = Origin();
    return {WorldLenToLogD(o.cx + x), WorldLenToLogD(o.cy + y - Area().cy)};
}

void CViewTransform::LogToWorld(int lx, int ly, double& x, double& y) const {
    CSize o = Origin();
    x = LogLenToWorld(lx) - o.cx;
    y = LogLenToWorld(ly) - o.cy + Area().cy;
}

void CViewTransform::LogToWorldD(double lx, double ly, double& x, double& y) const {
    CSize o = Origin();
    x = LogLenToWorldD(lx) - o.cx;
    y = LogLenToWorldD(ly) - o.cy + Area().cy;
}

// Unlike LogToWorld, the origin is not subtracted.
void CViewTransform::LogToDxf(CPointD& p) const {
    p.x = p.x * m_nScale / 10;
    p.y = p.y * m_nScale / 10 + Area().cy;
}

int CViewTransform::ClampScale(int s) const { return kel::ClampScale(s, Area()); }

CSize CViewTransform::SheetLogicalSize() const {
    CSize a = Area();
    return {WorldLenToLog(a.cx), WorldLenToLog(a.cy)};
}

int ClampScale(int s, CSize area) {
    s = std::max(s, 5);
    // In 64 bits: a sheet size read from a file may be anything.
    std::int64_t m = std::max(std::int64_t(area.cx) * 10 / 32765, std::int64_t(area.cy) * 10 / 32765);
    // Rounds m up to a multiple of 5 (26 gives 30); a larger s stays as it is, even 7.
    if (m > 0) s = std::max<std::int64_t>(s, (m + 4) / 5 * 5);
    return s;
}

// 762/288 equals 254/96, so 12 pixels give 31.75, stored as 32.
int FontHeightToLogical(int h) { return TruncToInt(std::fabs(double(h)) * 762 / 288 + 0.5); }

}  // namespace kel
