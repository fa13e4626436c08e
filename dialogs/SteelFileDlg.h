// "鋼材ファイルの選択": the file name and comment of a section catalogue, a new empty catalogue
// or another catalogue file in place of the one being edited.
#pragma once

#include <string>

#include "model/Steel.h"
#include "platform/core/OwnedList.h"
#include "platform/qt/FieldTable.h"

class CSteelFileDlg : public kel::FieldTableDialog {
public:
    explicit CSteelFileDlg(QWidget* parent = nullptr);

    // The "ファイル名" box: the catalogue's file name without folder.
    std::string m_strFileName;
    // The "コメント" box.
    std::string m_strComment;
    // Set by the caller before the dialog runs: the catalogue dialog's working list (replaced
    // on OK after "新規作成" or "開く"; not owned) and the program folder (ends with '/').
    kel::OwnedList<CSteel>* m_pList = nullptr;
    std::string m_strFolder;

    // "新規作成": an empty catalogue with no name yet.
    void OnNew();
    // "開く": another section catalogue file (a missing or unreadable one is reported and
    // changes nothing).
    void OnOpen();
    void onOK() override;

    const kel::OwnedList<CSteel>& WorkList() const { return m_listWork; }
    bool Changed() const { return m_bChanged != 0; }

protected:
    void load() override;
    void buildLayout() override;

private:
    kel::OwnedList<CSteel> m_listWork;
    std::string m_strOrgFileName;
    std::string m_strOrgComment;
    int m_bChanged = 0;
};
