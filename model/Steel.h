// Sections (catalogue entries and sections in use) and steel materials.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Object.h"

class CSteel : public CObject {
    KEL_DECLARE_SERIAL(CSteel)
public:
    CSteel() = default;
    CSteel(const CSteel&) = default;
    CSteel& operator=(const CSteel&) = default;
    void Serialize(CArchive& ar) override;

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

    std::string m_strName;
    std::uint8_t m_nKind = 0;
    double m_dF1 = 0.0;  // thickness up to 40 mm
    double m_dF2 = 0.0;  // above 40 mm
};
