// The load-case drop-down of the support and load dialogs: one line "%s：%s" (symbol, name;
// full-width colon) per case of the model, in list order, and the mapping to symbols.
#pragma once

#include <string>

#include "model/LoadCase.h"
#include "platform/core/OwnedList.h"

class QComboBox;

namespace kel {

using CaseList = OwnedList<CStressName>;

// Replaces the items; no cases (or no list) leave it empty.
void FillCaseDropDown(QComboBox* box, const CaseList* cases);
// The symbol of a position, empty for none.
std::string CaseSymbolAt(const CaseList* cases, int index);
// The position of a symbol (exact bytes), -1 for none.
int CaseIndexOf(const CaseList* cases, const std::string& symbol);

}  // namespace kel
