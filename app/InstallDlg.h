// The installation dialog: copies the files listed in "Program.txt" of the current folder into a
// target folder and starts the setup program copied there.
#pragma once

#include <QDialog>
#include <QString>
#include <string>

#include "platform/core/OwnedList.h"

class QLineEdit;
class QListWidget;

namespace kel {

// One file of the list. Texts are CP932 bytes, as the list file holds them.
struct CProgramItem {
    std::string m_strFile;     // relative to the list's folder, and the name of the copy
    std::string m_strComment;  // one word, shown in the list
    // 0 always copied and not listed; 1 listed, checked at first; 2 listed, greyed, always copied
    unsigned char m_nFlag = 0;
};

// Reads the bytes of a "Program.txt": the first counted line is the default target folder, every
// further one an item "flag file comment". Comment lines (";") and empty lines do not count.
void ParseProgramList(const std::string& bytes, std::string* folder,
                      OwnedList<CProgramItem>* items);

class CInstallDlg : public QDialog {
    Q_OBJECT
public:
    // Reads "Program.txt" of the current folder and fills the dialog.
    explicit CInstallDlg(QWidget* parent = nullptr);

    const OwnedList<CProgramItem>& Items() const { return m_listItems; }

private:
    void OnInitDialog();
    void OnBrowse();
    void OnOK();
    bool CreateFolder(const QString& folder);
    void Install(const QString& folder);

    QListWidget* m_wndFileList = nullptr;
    QLineEdit* m_editFolder = nullptr;
    QString m_strFolder;
    OwnedList<CProgramItem> m_listItems;
};

}  // namespace kel
