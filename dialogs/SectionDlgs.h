// The six section catalogue dialogs: one editor described by a table per dialog (its fields
// and where they go in the record, the shape code, the name maker and the recalculation).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/CatalogueDlg.h"
#include "model/Steel.h"

class QButtonGroup;
class QLabel;

// One row of a section dialog's table, in exchange order.
struct SectionField {
    enum Kind { dimension, property, name, round, fbRule };
    Kind kind;
    const char* field = nullptr;    // the control's objectName
    const char* caption = nullptr;  // UTF-8
    double CSteel::*member = nullptr;  // shown from and written to
    double CSteel::*mirror = nullptr;  // also written: the other axis of a symmetric section
    int line = 0;    // dimensions on line 0, properties on the lines below
    int column = 0;
};

struct SectionDialogTable {
    const char* className;
    const char* caption;
    std::uint8_t shape;   // for the name maker and the recalculation
    bool writesShape;     // reading an entry sets its shape code (else it keeps its own)
    void (CSteel::*recalc)(int round);  // null: no "名称作成", "性能再計算" or rounding box
    const char* roundCaption;
    bool legend;          // the unit legend beside the properties
    std::vector<SectionField> fields;
};

class CSectionCatalogueDlg : public CCatalogueDlg<CSteel> {
public:
    // Set by the caller before the dialog runs: the program folder (ends with '/'), the
    // catalogue's file name (no folder) and its comment. The caller reads the file name and the
    // comment back after IDOK ("ファイル" may have changed them).
    std::string m_strFolder;
    std::string m_strFileName;
    std::string m_strComment;
    // The rounding box; ticked when the dialog opens.
    int m_bRound = 1;
    // The fb rule of a direct-input section (radio position).
    int m_nFb = -1;

    const SectionDialogTable& Table() const { return m_table; }
    // A field's value by its name (0 when there is none).
    double Value(const char* field) const;

    // "ファイル": the catalogue-file dialog on the working list.
    void OnFile();
    // "名称作成": the name the fields make, into the name box; no entry changes.
    void OnMakeName();
    // "性能再計算": the properties the dimensions give, into their boxes; no entry changes.
    void OnRecalc();

    // A catalogue file name must be a bare name in the program folder, so that OK always
    // leaves the type with a file.
    void onOK() override;

protected:
    CSectionCatalogueDlg(QWidget* parent, SectionDialogTable table);

    void WriteItem(CSteel& r) override;
    void ShowValues(const CSteel& r) override;
    void ClearValues() override;
    void buildLayout() override;

private:
    // The fields into a temporary record of the dialog's shape; false when one is refused.
    bool ReadShape(CSteel& r);

    SectionDialogTable m_table;
    std::vector<double> m_values;  // one per dimension and property, in table order
    QLabel* m_unit = nullptr;
};

class CHSectionDlg : public CSectionCatalogueDlg {
public:
    explicit CHSectionDlg(QWidget* parent = nullptr);
};
class CBoxSectionDlg : public CSectionCatalogueDlg {
public:
    explicit CBoxSectionDlg(QWidget* parent = nullptr);
};
class CPipeSectionDlg : public CSectionCatalogueDlg {
public:
    explicit CPipeSectionDlg(QWidget* parent = nullptr);
};
class CRectSectionDlg : public CSectionCatalogueDlg {
public:
    explicit CRectSectionDlg(QWidget* parent = nullptr);
};
class CCircleSectionDlg : public CSectionCatalogueDlg {
public:
    explicit CCircleSectionDlg(QWidget* parent = nullptr);
};
class CDirectSectionDlg : public CSectionCatalogueDlg {
public:
    explicit CDirectSectionDlg(QWidget* parent = nullptr);
};

// The catalogue dialog of a member section type 0..8 (null for any other).
std::unique_ptr<CSectionCatalogueDlg> MakeSectionCatalogueDlg(int type, QWidget* parent = nullptr);
