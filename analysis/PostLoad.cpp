// What follows the reading of a document: the stored per-case results are put to use again.
#include "model/DocumentFile.h"
#include "model/KelControl.h"

namespace kel {

void OnDocumentLoaded(CKelControl& model) {
    model.UpdateLoadCaseUse();
    // The scan resets the diagram maxima; the solved cases raise them as the calculation did,
    // so that a document draws at the same scale after it is read back.
    model.BuildCaseRecordSlots();
    for (int i = 0; i < static_cast<int>(model.m_listCases.size()); ++i) {
        if (!model.IsCaseUsed(i)) continue;
        const std::string symbol = model.GetCaseSymbol(i);
        int position = 0;
        for (CKelJoint* j : model.m_listJoints)
            if (const CJointDisp* r = model.CaseDisp(*j, position++, symbol)) model.TrackMaxDisp(*j, *r);
        position = 0;
        for (CKelElement* e : model.m_listElements)
            if (const CElementStress* r = model.CaseStress(*e, position++, symbol)) model.TrackMaxMoment(*r);
    }
    model.FreeWork();
    model.CalcCombinations(0);
}

}  // namespace kel
