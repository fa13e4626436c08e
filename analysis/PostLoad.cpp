// What follows the reading of a document: the stored per-case results are put to use again.
#include "model/DocumentFile.h"
#include "model/KelControl.h"

namespace kel {

void OnDocumentLoaded(CKelControl& model) {
    model.UpdateLoadCaseUse();
    // The scan resets the diagram maxima; the solved cases raise them as the calculation did,
    // so that a document draws at the same scale after it is read back.
    for (int i = 0; i < static_cast<int>(model.m_listCases.size()); ++i) {
        if (!model.IsCaseUsed(i)) continue;
        const std::string symbol = model.GetCaseSymbol(i);
        for (CKelJoint* j : model.m_listJoints)
            if (const CJointDisp* r = j->FindDisp(symbol, 0)) model.TrackMaxDisp(*j, *r);
        for (CKelElement* e : model.m_listElements)
            if (const CElementStress* r = e->FindStress(symbol, 0)) model.TrackMaxMoment(*r);
    }
    model.CalcCombinations(0);
}

}  // namespace kel
