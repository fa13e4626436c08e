// Reading the catalogue files into the editors and moving edited catalogues into the model:
// what the section and material registrations share with the member dialogs that call them.
#pragma once

#include <string>

#include "model/Steel.h"
#include "platform/core/OwnedList.h"

class QWidget;

namespace kel {

extern const char kNotCatalogueData[];  // "材料データではありません。"
extern const char kEnterFileName[];     // "ファイル名を入力して下さい。"

// The catalogue the model names for a member section type (0..8), as LoadSteelTable: 0 read,
// 1 not (list and comment then as they were). A file that is there but is no readable
// section catalogue is reported; a missing one is not (the editor starts it empty).
int LoadSectionCatalogue(int type, OwnedList<CSteel>& list, std::string& comment,
                         QWidget* parent = nullptr);
// The material catalogue of the current unit system, with the same report.
int LoadMaterialCatalogue(OwnedList<CSteelRaw>& list, QWidget* parent = nullptr);

// Gives the sections (materials) in use of equal name the catalogue's values. When that
// changed one of them, the results no longer hold: the calculation status becomes 0. True
// when something in use changed.
bool ApplySectionCatalogue(const OwnedList<CSteel>& catalogue);
bool ApplyMaterialCatalogue(const OwnedList<CSteelRaw>& catalogue);

// After OK of the material dialog: the catalogue file of the current unit system written,
// then applied as above. The caller marks the document modified.
bool SaveAndApplyMaterialCatalogue(const OwnedList<CSteelRaw>& catalogue);

}  // namespace kel
