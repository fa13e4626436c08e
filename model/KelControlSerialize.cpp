// The document body: scalar settings, then the model's lists and the message log.
#include "model/Globals.h"
#include "model/KelControl.h"

void CKelControl::Serialize(CArchive& ar) {
    ar.S(m_strBuildingName);
    // Files before version 1.01 have no frame name.
    if (ar.IsStoring() || g_strFileVersion >= "1.01") ar.S(m_strFrameName);
    else m_strFrameName.clear();
    ar.S(m_strDate);
    ar.S(m_strComment);
    ar.P(m_sizeOrigin);
    ar.P(m_sizeArea);
    ar.W(m_nScale);
    ar.D(m_dGridPitch);
    ar.D(m_dMomentSize);
    ar.D(m_dDispSize);
    ar.W(m_nNextJointNo);
    ar.W(m_nNextElementNo);
    ar.T(m_timeCalcStart);
    ar.T(m_timeCalcEnd);
    ar.W(m_nCaseCount);
    ar.W(m_nLoadFlags);
    ar.W(m_nRigidZoneMode);
    ar.W(m_bIgnoreShear);
    ar.W(m_bTensionOnly);
    ar.W(m_nCalcStatus);
    ar.D(m_dMaxDisp);
    ar.D(m_dMaxMoment);
    ar.D(m_dAbnormalDisp);
    ar.D(m_dDeflFactorSteel);
    ar.D(m_dDeflFactorRC);
    ar.W(m_nPrintUnit);
    ar.W(m_nDispFormat);
    ar.W(m_nDispDecimals);
    ar.W(m_nDispUnit);
    ar.W(m_nStressFormat);
    ar.W(m_nStressDecimals);
    ar.W(m_nForceUnit);
    ar.W(m_nMomentUnit);
    for (std::string& s : m_strTableFile) ar.S(s);
    ar.W(g_nUnitSystem);
    ar.W(g_nDefaultSectionType);
    ar.S(g_strDefaultSection);
    ar.S(g_strDefaultMaterial);
    if (ar.IsLoading()) DeleteAll();
    ar.List(m_listCases);
    ar.List(m_listLongComb);
    ar.List(m_listShortComb);
    ar.List(m_listSubLines);
    ar.List(m_listJoints);
    ar.List(m_listElements);
    ar.List(m_listMaterials);
    ar.List(m_listSections);
    ar.Strings(m_arrMessages);
    if (ar.IsLoading()) LinkElementsToJoints();
}
