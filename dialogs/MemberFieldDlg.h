// A field table on one member: the picked member, or the blank template of a range.
#pragma once

#include "platform/qt/FieldTable.h"

class CKelElement;

class CMemberFieldDlg : public kel::FieldTableDialog {
public:
    // Set by the caller before the dialog runs; not owned. Without it nothing is read or written.
    CKelElement* m_pElement = nullptr;

protected:
    using FieldTableDialog::FieldTableDialog;
    void load() override {
        if (m_pElement) FieldTableDialog::load();
    }
    void store() override {
        if (m_pElement) FieldTableDialog::store();
    }
};
