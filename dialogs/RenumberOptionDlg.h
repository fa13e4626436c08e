// "節点番号並び替え" and "部材番号付け替え": how joints or members are renumbered (in a
// geometric order or by clicking them in turn) and the first number. The caller reads the
// three values after OK; every opening starts from automatic, vertical, 1.
#pragma once

#include "platform/qt/FieldTable.h"

class CRenumberOptionDlg : public kel::FieldTableDialog {
public:
    // 0 automatic, 1 manual (click the objects in turn).
    int m_nMode = 0;
    // 0 vertical (ascending X, each column bottom to top), 1 horizontal (ascending Y, each row
    // left to right); automatic mode only.
    int m_nDirection = 0;
    // The number the first object gets; 0 and negative numbers are taken as typed.
    int m_nFirstNo = 1;

    bool initDialog() override;
    void OnAuto() { EnableDirections(); }
    void OnManual() { EnableDirections(); }

protected:
    struct Captions {
        const char* className;
        QString caption;
        QString vertical;
        QString horizontal;
        QString manual;
    };
    CRenumberOptionDlg(QWidget* parent, const Captions& captions);
    void buildLayout() override;

private:
    void EnableDirections();
};

class CJointNumberDlg : public CRenumberOptionDlg {
public:
    explicit CJointNumberDlg(QWidget* parent = nullptr);
};

class CElementNumberDlg : public CRenumberOptionDlg {
public:
    explicit CElementNumberDlg(QWidget* parent = nullptr);
};
