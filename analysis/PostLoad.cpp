// What follows the reading of a document: the stored per-case results are put to use again.
#include <string>
#include <vector>

#include "model/DocumentFile.h"
#include "model/KelControl.h"
#include "model/RecordSlots.h"

namespace kel {

namespace {

// The records of the used cases of every object, one object at a time, to see(object, record).
template <class Record, class Object, class ListOf, class See>
void ForUsedCaseRecords(const std::vector<std::string>& used, const OwnedList<Object>& objects, ListOf listOf,
                        See see) {
    RecordSlots<Record> slots;
    slots.Name(used);
    std::vector<Record*> row(used.size());
    for (const Object* o : objects) {
        slots.Find(listOf(*o), row.data());
        for (std::size_t s = 0; s < used.size(); ++s)
            if (const Record* r = row[slots.FirstOf(s)]) see(*o, *r);
    }
}

}  // namespace

void OnDocumentLoaded(CKelControl& model) {
    model.UpdateLoadCaseUse();
    // The scan resets the diagram maxima; the solved cases raise them as the calculation did,
    // so that a document draws at the same scale after it is read back.
    std::vector<std::string> used;
    for (int i = 0; i < static_cast<int>(model.m_listCases.size()); ++i)
        if (model.IsCaseUsed(i)) used.push_back(model.GetCaseSymbol(i));
    ForUsedCaseRecords<CJointDisp>(
        used, model.m_listJoints, [](const CKelJoint& j) -> const auto& { return j.m_listCaseDisp; },
        [&model](const CKelJoint& j, const CJointDisp& r) { model.TrackMaxDisp(j, r); });
    ForUsedCaseRecords<CElementStress>(
        used, model.m_listElements, [](const CKelElement& e) -> const auto& { return e.m_listCaseStress; },
        [&model](const CKelElement&, const CElementStress& r) { model.TrackMaxMoment(r); });
    model.FreeWork();
    model.CalcCombinations(0);
}

}  // namespace kel
