/*
 * Supplies the rules by which a keyed editor finds, creates and copies result records, plus
 * whole-list replacement.
 */
#include "dialogs/StressRecords.h"

#include <memory>

kel::KeyedRecordPolicy<CElementStress> StressRecordPolicy() {
    kel::KeyedRecordPolicy<CElementStress> p;
    p.key = [](const CElementStress& r) { return r.m_strName; };
    p.create = [](const std::string& name) {
        auto r = std::make_unique<CElementStress>();
        r->SetName(name);
        return r;
    };
    p.copy = [](const CElementStress& r) { return std::make_unique<CElementStress>(r); };
    return p;
}

void CopyStressRecords(const kel::OwnedList<CElementStress>& from,
                       kel::OwnedList<CElementStress>& to) {
    // Emptying comes first, so the two lists must be different; otherwise nothing would remain to
    // copy.
    to.Clear();
    for (const CElementStress* r : from) to.Emplace(*r);
}
