// The view transform: model millimetres (full size, y up) <-> logical units of 0.1 mm on the
// sheet drawn at 1/S (y up, the sheet's top edge at y = 0) <-> device pixels (y down).
// The sheet (origin offset and size) is read from the model at every call; an origin
// override stands in for the model's origin where a drawing pass moves it (printing),
// so the model itself never changes.
#pragma once

#include <optional>

#include "editor/geometry/Geometry.h"
#include "platform/core/Archive.h"  // CSize

class CKelControl;

namespace kel {

// Screen pixels per inch; one logical unit is then 96/254 px.
inline constexpr double kScreenPixelsPerInch = 96.0;
inline constexpr double kLogicalUnitsPerInch = 254.0;

class CViewTransform {
public:
    explicit CViewTransform(const CKelControl* model = nullptr) : m_pModel(model) {}

    const CKelControl* Model() const { return m_pModel; }
    void SetModel(const CKelControl* model) { m_pModel = model; }

    // The scale denominator S, as set (ClampScale gives the admissible one).
    int Scale() const { return m_nScale; }
    void SetScale(int s) { m_nScale = s; }

    // ox, oy: the model's origin offset from the sheet's bottom-left corner, mm; W, H: the
    // sheet size, mm. Without a model both are zero.
    CSize Origin() const;
    CSize Area() const;
    void SetOriginOverride(CSize origin) { m_originOverride = origin; }
    void ClearOriginOverride() { m_originOverride.reset(); }
    bool HasOriginOverride() const { return m_originOverride.has_value(); }

    // Lengths: a·S/10 and d/S·10.
    double LogLenToWorld(int a) const;
    double LogLenToWorldD(double a) const;
    int WorldLenToLog(double d) const;
    double WorldLenToLogD(double d) const;
    // Points: world (x, y) <-> logical ((ox + x)·10/S, (oy + y - H)·10/S).
    CPoint WorldToLog(double x, double y) const;
    CPointD WorldToLogD(double x, double y) const;
    void LogToWorld(int lx, int ly, double& x, double& y) const;
    void LogToWorldD(double lx, double ly, double& x, double& y) const;
    // A logical point to DXF: full-size mm from the sheet's bottom-left corner, in place.
    void LogToDxf(CPointD& p) const;

    // The smallest admissible scale denominator not below s for this sheet.
    int ClampScale(int s) const;
    // The sheet in logical units: (WorldLenToLog(W), WorldLenToLog(H)).
    CSize SheetLogicalSize() const;

    // The device: pixels per logical unit and the logical point at device (0, 0).
    void SetDevice(double pxPerUnitX, double pxPerUnitY, double left, double top) {
        m_dKx = pxPerUnitX;
        m_dKy = pxPerUnitY;
        m_dLeft = left;
        m_dTop = top;
    }
    double PixelsPerUnitX() const { return m_dKx; }
    double PixelsPerUnitY() const { return m_dKy; }
    double DeviceLeft() const { return m_dLeft; }
    double DeviceTop() const { return m_dTop; }
    CPointD LogToDevice(CPointD p) const { return {(p.x - m_dLeft) * m_dKx, (m_dTop - p.y) * m_dKy}; }
    CPointD DeviceToLog(double px, double py) const { return {m_dLeft + px / m_dKx, m_dTop - py / m_dKy}; }

private:
    const CKelControl* m_pModel;
    int m_nScale = 100;
    std::optional<CSize> m_originOverride;
    double m_dKx = kScreenPixelsPerInch / kLogicalUnitsPerInch;
    double m_dKy = kScreenPixelsPerInch / kLogicalUnitsPerInch;
    double m_dLeft = 0.0;
    double m_dTop = 0.0;
};

// The admissible scale for a sheet of w x h mm: at least 5, and at least the next multiple
// of 5 above what keeps the sheet within 32765 logical units.
int ClampScale(int s, CSize area);

// A font height in screen pixels (96 per inch, sign ignored) in logical units.
int FontHeightToLogical(int h);

}  // namespace kel
