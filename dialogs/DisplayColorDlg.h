// "表示色の設定": the 18 display colours of the document, one radio per colour and the colour
// chooser behind "色設定". Custom colours defined in the chooser go into the document at once.
#pragma once

#include "platform/core/ColorRef.h"
#include "platform/qt/FieldTable.h"

class CKelDoc;

class CDisplayColorDlg : public kel::FieldTableDialog {
public:
    explicit CDisplayColorDlg(QWidget* parent = nullptr);

    // Set by the caller; not owned. Without it nothing is read or written.
    CKelDoc* m_pDoc = nullptr;

    // "色設定": the chooser on the marked slot's colour and the document's custom colours.
    void OnSetColor();

    // The document's colour index each radio slot edits.
    static int ColourIndex(int slot);

    int m_nSlot = 0;
    COLORREF m_crSlot[18] = {};

protected:
    void load() override;
    void store() override;
    void buildLayout() override;

private:
    void ShowSwatches();
};
