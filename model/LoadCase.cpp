/*
 * Archives load cases, text entries and auxiliary lines, each as a fixed sequence of fields that
 * must not be reordered.
 */
#include "model/LoadCase.h"

#include "platform/core/Archive.h"

KEL_IMPLEMENT_SERIAL(CStressName)
KEL_IMPLEMENT_SERIAL(CStringTable)
KEL_IMPLEMENT_SERIAL(CSubLine)

void CStressName::Serialize(CArchive& ar) {
    ar.S(m_strSymbol);
    ar.S(m_strName);
    ar.D(m_dMomentFactor);
    ar.D(m_dShearFactor);
    ar.D(m_dAxialFactor);
}

void CStringTable::Serialize(CArchive& ar) {
    ar.S(m_strText);
    ar.W(m_nReserved);
    ar.D(m_dReserved);
}

void CSubLine::Serialize(CArchive& ar) {
    ar.D(m_dPos);
    // The selection flag stays out of the archive.
    ar.W(m_nKind, 0, 3);
}
