// What follows the reading of a document: the stored per-case results are put to use again.
#include <algorithm>
#include <string>
#include <vector>

#include "analysis/ObjectRanges.h"
#include "model/DocumentFile.h"
#include "model/KelControl.h"
#include "model/RecordSlots.h"

namespace kel {

namespace {

// Raises max by the records of the used cases of every object, raise(max, object, record),
// the objects split into ranges over threads, each with a maximum of its own from max, merged
// in range order.
template <class Record, class Object, class ListOf, class Raise>
void RaiseByUsedCaseRecords(const std::vector<std::string>& used, const OwnedList<Object>& objects, ListOf listOf,
                            Raise raise, double& max) {
    RecordSlots<Record> slots;
    slots.Name(used);
    const int parts = ObjectRanges(objects.size());
    std::vector<double> maxima(static_cast<std::size_t>(parts), max);
    ForObjectRanges(objects.size(), parts, [&](int part, std::size_t first, std::size_t end) {
        std::vector<Record*> row(used.size());
        double& partMax = maxima[static_cast<std::size_t>(part)];
        for (std::size_t i = first; i < end; ++i) {
            const Object& o = *objects[i];
            slots.Find(listOf(o), row.data());
            for (std::size_t s = 0; s < used.size(); ++s)
                if (const Record* r = row[slots.FirstOf(s)]) raise(partMax, o, *r);
        }
    });
    for (double m : maxima) max = std::max(max, m);
}

}  // namespace

void OnDocumentLoaded(CKelControl& model) {
    model.UpdateLoadCaseUse();
    // The scan resets the diagram maxima; the solved cases raise them as the calculation did,
    // so that a document draws at the same scale after it is read back.
    std::vector<std::string> used;
    for (int i = 0; i < static_cast<int>(model.m_listCases.size()); ++i)
        if (model.IsCaseUsed(i)) used.push_back(model.GetCaseSymbol(i));
    RaiseByUsedCaseRecords<CJointDisp>(
        used, model.m_listJoints, [](const CKelJoint& j) -> const auto& { return j.m_listCaseDisp; },
        [](double& max, const CKelJoint& j, const CJointDisp& r) { CKelControl::RaiseMaxDisp(max, j, r); },
        model.m_dMaxDisp);
    RaiseByUsedCaseRecords<CElementStress>(
        used, model.m_listElements, [](const CKelElement& e) -> const auto& { return e.m_listCaseStress; },
        [](double& max, const CKelElement&, const CElementStress& r) { CKelControl::RaiseMaxMoment(max, r); },
        model.m_dMaxMoment);
    model.FreeWork();
    model.CalcCombinations(0);
}

}  // namespace kel
