// The member's result records as the moment-factor and stress-increase dialogs edit them:
// found by name (a combination text, a load-case symbol), created with that name when missing.
#pragma once

#include "model/KelElement.h"
#include "platform/qt/KeyedRecordEditor.h"

using StressRecordEditor = kel::KeyedRecordEditor<CElementStress>;

// Key: the record's name; a new record starts with C and the increase ratios at 1.0 and direct
// input off; copies are made by the copy constructor (check values dropped, C at the ends back
// to 1.0 unless given directly).
kel::KeyedRecordPolicy<CElementStress> StressRecordPolicy();

// Replaces the records of a list by copies of another's, in order (the range rule).
void CopyStressRecords(const kel::OwnedList<CElementStress>& from,
                       kel::OwnedList<CElementStress>& to);
