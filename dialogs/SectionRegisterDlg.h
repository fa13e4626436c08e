// "部材断面登録": one of the nine section catalogues picked and edited, as often as the user
// likes; and EditSectionCatalogue, the one way a section catalogue is edited.
#pragma once

#include <string>

#include "model/Steel.h"
#include "platform/core/OwnedList.h"
#include "platform/qt/FieldTable.h"

// Opens the catalogue dialog of a member section type (0..8) on list (the catalogue's
// records, normally just read with LoadSectionCatalogue) and *comment. On IDOK the list and
// *comment hold the edited catalogue, the model names the (possibly new) file for the type,
// the file is written into the program folder and the sections in use of equal name have the
// catalogue's values (the calculation status is 0 when one changed). The caller marks the
// document modified after IDOK, however its own dialog ends. IDCANCEL changes nothing.
int EditSectionCatalogue(kel::OwnedList<CSteel>& list, std::string* comment, int type,
                         QWidget* parent = nullptr);

class CSectionRegisterDlg : public kel::FieldTableDialog {
public:
    explicit CSectionRegisterDlg(QWidget* parent = nullptr);

    // The member section type whose catalogue "登録" edits.
    int m_nType = 0;
    // Set once a catalogue was edited and applied (the model changed, whatever closes this).
    bool m_bApplied = false;

    // "登録": reads the type's catalogue and edits it.
    void OnRegister();

protected:
    void buildLayout() override;
};
