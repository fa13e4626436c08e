// Sections (catalogue entries and sections in use) and steel materials.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Object.h"

// The one zero test of the program: strictly inside (-1e-10, 1e-10).
inline bool IsZero(double x) { return x > -1e-10 && x < 1e-10; }
// Rounds to n significant digits, an exact half to the even neighbour.
double RoundSignificant(double x, int n);
// Factor of the width-thickness limits for a design strength F of the current unit system.
double GetMaterialFactor(double F);

// Shape codes of a section record.
enum : std::uint8_t {
    kShapeH = 0,
    kShapeBox = 1,
    kShapePipe = 2,
    kShapeRect = 16,
    kShapeCircle = 17,
    kShapeDirect = 255,
};

class CSteel : public CObject {
    KEL_DECLARE_SERIAL(CSteel)
public:
    CSteel() = default;
    CSteel(const CSteel&) = default;
    CSteel& operator=(const CSteel&) = default;
    void Serialize(CArchive& ar) override;

    // Name from the shape code and the dimensions.
    void MakeName();
    // Properties from the dimensions; with rounding on, to significant digits (whole numbers
    // for solid rectangles and circles).
    void CalcHSection(int round);
    void CalcBoxSection(int round);
    void CalcPipeSection(int round);
    void CalcRectSection(int round);
    void CalcCircleSection(int round);
    // cm2, about the weak axis when weak is set.
    double GetShearArea(int weak) const;
    // H-section properties with the web cut back by f (cm) at each flange.
    double GetNetArea(double f) const;
    double GetNetZx(double f) const;
    double GetNetZy(double f) const;

    std::string m_strName;
    // [0] shape code, [1] fb rule of a direct-input section, [7] purge mark of the analysis.
    std::uint8_t m_byInfo[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    double m_dH = 0.0;
    double m_dB = 0.0;
    double m_dTw = 0.0;
    double m_dTf = 0.0;
    double m_dR = 0.0;
    double m_dReserved = 0.0;
    double m_dAn = 0.0;
    double m_dAwx = 0.0;
    double m_dAwy = 0.0;
    double m_dIx = 0.0;
    double m_dIy = 0.0;
    double m_dix = 0.0;
    double m_diy = 0.0;
    double m_dib = 0.0;
    double m_dZx = 0.0;
    double m_dZy = 0.0;
    double m_dZpx = 0.0;
    double m_dZpy = 0.0;
};

class CSteelRaw : public CObject {
    KEL_DECLARE_SERIAL(CSteelRaw)
public:
    CSteelRaw() = default;
    CSteelRaw(const CSteelRaw&) = default;
    CSteelRaw& operator=(const CSteelRaw&) = default;
    void Serialize(CArchive& ar) override;

    // Design strength for a plate thickness t (mm), in kN/cm2 (SI) or t/cm2.
    double GetF(double t) const;
    double GetFt(double t, int shortTerm) const;
    double GetFs(double t, int shortTerm) const;

    std::string m_strName;
    std::uint8_t m_nKind = 0;
    double m_dF1 = 0.0;  // thickness up to 40 mm
    double m_dF2 = 0.0;  // above 40 mm
};
