#include "model/Steel.h"

#include "platform/core/Archive.h"

KEL_IMPLEMENT_SERIAL(CSteel)
KEL_IMPLEMENT_SERIAL(CSteelRaw)

void CSteel::Serialize(CArchive& ar) {
    ar.S(m_strName);
    for (std::uint8_t& b : m_byInfo) ar.B(b);
    double* fields[] = {&m_dH,  &m_dB,  &m_dTw, &m_dTf, &m_dR,  &m_dReserved,
                        &m_dAn, &m_dAwx, &m_dAwy, &m_dIx, &m_dIy, &m_dix,
                        &m_diy, &m_dib, &m_dZx, &m_dZy, &m_dZpx, &m_dZpy};
    for (double* d : fields) ar.D(*d);
}

void CSteelRaw::Serialize(CArchive& ar) {
    ar.S(m_strName);
    ar.B(m_nKind);
    ar.D(m_dF1);
    ar.D(m_dF2);
}
