#include "model/Steel.h"

#include <cmath>

#include "model/Globals.h"
#include "platform/core/Archive.h"

KEL_IMPLEMENT_SERIAL(CSteel)
KEL_IMPLEMENT_SERIAL(CSteelRaw)

void CSteel::Serialize(CArchive& ar) {
    ar.S(m_strName);
    for (std::uint8_t& b : m_byInfo) ar.B(b);
    if (ar.IsLoading() && m_byInfo[1] > 2) m_byInfo[1] = 0;  // fb rule 0 to 2
    double* fields[] = {&m_dH,  &m_dB,  &m_dTw, &m_dTf, &m_dR,  &m_dReserved,
                        &m_dAn, &m_dAwx, &m_dAwy, &m_dIx, &m_dIy, &m_dix,
                        &m_diy, &m_dib, &m_dZx, &m_dZy, &m_dZpx, &m_dZpy};
    for (double* d : fields) ar.D(*d);
}

void CSteelRaw::Serialize(CArchive& ar) {
    ar.S(m_strName);
    ar.B(m_nKind);
    if (ar.IsLoading() && m_nKind > 3) m_nKind = 0;  // a position in the kind list
    ar.D(m_dF1);
    ar.D(m_dF2);
}

double GetMaterialFactor(double F) {
    // No strength (zero, negative or not a number) leaves the limits as they are.
    if (IsZero(F) || !(F > 0.0)) return 1.0;
    return std::sqrt((g_nUnitSystem == 1 ? 23.5 : 2.4) / F);
}

double CSteel::GetShearArea(int weak) const {
    // Dimensions are kept in mm, properties in cm.
    double h = m_dH / 10.0, b = m_dB / 10.0, tw = m_dTw / 10.0, tf = m_dTf / 10.0;
    switch (m_byInfo[0]) {
    case kShapeBox:
        return 2.0 * (weak ? b : h) * tw / 1.5;
    case kShapePipe:
        return m_dAn / 2.0;
    case kShapeRect:
        return m_dAn / 1.5;
    case kShapeCircle:
        return m_dAn * 3.0 / 4.0;
    default:
        return weak ? 2.0 * b * tf / 1.5 : h * tw / 1.5;
    }
}

double CSteelRaw::GetF(double t) const {
    double f = t > 40.0 ? m_dF2 : m_dF1;
    // SI catalogues hold N/mm2; the checks work in kN/cm2.
    return g_nUnitSystem == 1 ? f * 0.1 : f;
}

double CSteelRaw::GetFt(double t, int shortTerm) const {
    double ft = GetF(t) / 1.5;
    return shortTerm ? ft * 1.5 : ft;
}

double CSteelRaw::GetFs(double t, int shortTerm) const {
    double fs = GetF(t) / (1.5 * std::sqrt(3.0));
    return shortTerm ? fs * 1.5 : fs;
}
