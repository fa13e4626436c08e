// The document body and the defaults subset: scalar settings, then the model's lists and the
// message log. Coded fields read outside their range keep the value they had, so a model read
// fresh gets its initial values there.
#include <utility>

#include "model/Globals.h"
#include "model/KelControl.h"
#include "model/ProgramValues.h"

namespace {

// The defaults file holds the fields of the body that are not marked document-only, in the
// same order.
void SerializeFields(CKelControl& m, CArchive& ar, kel::ProgramValues& v, bool document) {
    // The same calls read and write, and no field carries a name, so their order is the file
    // layout. A field moved, added or dropped here shifts everything after it in existing files,
    // unless it is tied to the file version as the frame name is.
    if (document) {
        ar.S(m.m_strBuildingName);
        // Files before version 1.01 have no frame name.
        if (ar.IsStoring() || g_strFileVersion >= "1.01") ar.S(m.m_strFrameName);
        else m.m_strFrameName.clear();
        ar.S(m.m_strDate);
        ar.S(m.m_strComment);
    }
    ar.L(m.m_sizeOrigin.cx, 0, 999999);
    ar.L(m.m_sizeOrigin.cy, 0, 999999);
    ar.L(m.m_sizeArea.cx, 100, 999999);
    ar.L(m.m_sizeArea.cy, 100, 999999);
    // A stored scale of 0 lies outside 1 to 1000, so a fresh model stays at its initial 100.
    ar.W(m.m_nScale, 1, 1000);
    ar.D(m.m_dGridPitch);
    ar.D(m.m_dMomentSize);
    ar.D(m.m_dDispSize);
    if (document) {
        ar.W(m.m_nNextJointNo);
        ar.W(m.m_nNextElementNo);
        ar.T(m.m_timeCalcStart);
        ar.T(m.m_timeCalcEnd);
        ar.W(m.m_nCaseCount);
        ar.W(m.m_nLoadFlags, 0, 3);
    }
    ar.W(m.m_nRigidZoneMode, 0, 1);
    ar.W(m.m_bIgnoreShear, 0, 1);
    if (document) {
        ar.W(m.m_bTensionOnly, 0, 1);
        ar.W(m.m_nCalcStatus);  // -1 comes back as 65535: not calculated
        ar.D(m.m_dMaxDisp);
        ar.D(m.m_dMaxMoment);
    }
    ar.D(m.m_dAbnormalDisp);
    ar.D(m.m_dDeflFactorSteel);
    ar.D(m.m_dDeflFactorRC);
    ar.W(m.m_nPrintUnit, 0, 1);
    ar.W(m.m_nDispFormat, 0, 1);
    ar.W(m.m_nDispDecimals, 0, 8);
    ar.W(m.m_nDispUnit, 0, 2);
    ar.W(m.m_nStressFormat, 0, 1);
    ar.W(m.m_nStressDecimals, 0, 8);
    ar.W(m.m_nForceUnit, 0, 1);
    ar.W(m.m_nMomentUnit, 0, 2);
    // No count is written for the table names, so the length of the array is part of the file
    // layout too.
    for (std::string& s : m.m_strTableFile) ar.S(s);
    ar.W(v.unitSystem, 0, 1);
    ar.W(v.defaultSectionType, 0, 8);
    ar.S(v.defaultSection);
    ar.S(v.defaultMaterial);
    // Reading a list appends to it, so a document empties the model first. This may come after the
    // settings because DeleteAll changes none of them. The defaults subset skips it, and its cases
    // and combinations join those already present.
    if (document && ar.IsLoading()) m.DeleteAll();
    ar.List(m.m_listCases);
    ar.List(m.m_listLongComb);
    ar.List(m.m_listShortComb);
    if (!document) return;
    ar.List(m.m_listSubLines);
    ar.List(m.m_listJoints);
    ar.List(m.m_listElements);
    ar.List(m.m_listMaterials);
    ar.List(m.m_listSections);
    ar.Strings(m.m_arrMessages);
    // The file holds joint numbers, not pointers, so linking has to wait until both the joints and
    // the members have been read.
    if (ar.IsLoading()) m.LinkElementsToJoints();
}

}  // namespace

// Starts from the current program-wide values, so a coded value out of range keeps the present
// setting. They are applied after the whole body has been read; an exception on the way leaves
// them unapplied.
void CKelControl::Serialize(CArchive& ar) {
    kel::ProgramValues values = kel::ProgramValues::Current();
    SerializeBody(ar, values);
    if (ar.IsLoading()) values.Apply();
}

// Unlike Serialize, this leaves it to the caller to apply the values read.
void CKelControl::SerializeBody(CArchive& ar, kel::ProgramValues& values) {
    SerializeFields(*this, ar, values, true);
}

void CKelControl::SerializeDefaults(CArchive& ar, kel::ProgramValues& values) {
    SerializeFields(*this, ar, values, false);
}

// A new saved field has to be added here as well as in SerializeFields, or it would stay behind
// with the old model. The work tables that stay were built for the former joints and members, so
// they must be rebuilt or freed before they are used with the new ones.
void CKelControl::SwapSavedState(CKelControl& o) {
    using std::swap;
    // The calls are unqualified so that a type's own swap is chosen where it has one, and
    // std::swap otherwise.
    swap(m_strBuildingName, o.m_strBuildingName);
    swap(m_strFrameName, o.m_strFrameName);
    swap(m_strDate, o.m_strDate);
    swap(m_strComment, o.m_strComment);
    swap(m_sizeOrigin, o.m_sizeOrigin);
    swap(m_sizeArea, o.m_sizeArea);
    swap(m_nScale, o.m_nScale);
    swap(m_dGridPitch, o.m_dGridPitch);
    swap(m_dMomentSize, o.m_dMomentSize);
    swap(m_dDispSize, o.m_dDispSize);
    swap(m_nNextJointNo, o.m_nNextJointNo);
    swap(m_nNextElementNo, o.m_nNextElementNo);
    swap(m_timeCalcStart, o.m_timeCalcStart);
    swap(m_timeCalcEnd, o.m_timeCalcEnd);
    swap(m_nCaseCount, o.m_nCaseCount);
    swap(m_nLoadFlags, o.m_nLoadFlags);
    swap(m_nRigidZoneMode, o.m_nRigidZoneMode);
    swap(m_bIgnoreShear, o.m_bIgnoreShear);
    swap(m_bTensionOnly, o.m_bTensionOnly);
    swap(m_nCalcStatus, o.m_nCalcStatus);
    swap(m_dMaxDisp, o.m_dMaxDisp);
    swap(m_dMaxMoment, o.m_dMaxMoment);
    swap(m_dAbnormalDisp, o.m_dAbnormalDisp);
    swap(m_dDeflFactorSteel, o.m_dDeflFactorSteel);
    swap(m_dDeflFactorRC, o.m_dDeflFactorRC);
    swap(m_nPrintUnit, o.m_nPrintUnit);
    swap(m_nDispFormat, o.m_nDispFormat);
    swap(m_nDispDecimals, o.m_nDispDecimals);
    swap(m_nDispUnit, o.m_nDispUnit);
    swap(m_nStressFormat, o.m_nStressFormat);
    swap(m_nStressDecimals, o.m_nStressDecimals);
    swap(m_nForceUnit, o.m_nForceUnit);
    swap(m_nMomentUnit, o.m_nMomentUnit);
    swap(m_listCases, o.m_listCases);
    swap(m_listLongComb, o.m_listLongComb);
    swap(m_listShortComb, o.m_listShortComb);
    swap(m_listSubLines, o.m_listSubLines);
    // Joints and members have to change hands together, since the members hold pointers to the
    // joints of their own model.
    swap(m_listJoints, o.m_listJoints);
    swap(m_listElements, o.m_listElements);
    swap(m_listMaterials, o.m_listMaterials);
    swap(m_listSections, o.m_listSections);
    for (int i = 0; i < 9; ++i) swap(m_strTableFile[i], o.m_strTableFile[i]);
    swap(m_arrMessages, o.m_arrMessages);
}
