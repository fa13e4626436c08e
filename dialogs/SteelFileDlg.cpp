/*
 * Lets the user rename a catalogue, start an empty one or read another file, all on a private copy
 * of the list. load() takes the copy and remembers the original name and comment; OnNew and OnOpen
 * replace the copy and set m_bChanged; onOK offers to save the old list and then puts the copy in
 * its place. Until onOK gets that far, the caller's list stays as it was.
 */
#include "dialogs/SteelFileDlg.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/CatalogueFiles.h"
#include "model/SteelTable.h"
#include "platform/qt/Choosers.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/QtText.h"

CSteelFileDlg::CSteelFileDlg(QWidget* parent)
    : FieldTableDialog(parent, "CSteelFileDlg", QStringLiteral("鋼材ファイルの選択")) {
    text("fileName", QStringLiteral("ファイル名"), m_strFileName);
    multiLine("comment", QStringLiteral("コメント"), m_strComment);
    addButton(QStringLiteral("btnOpen"), QStringLiteral("開く"), [this] { OnOpen(); });
    addButton(QStringLiteral("btnNew"), QStringLiteral("新規作成"), [this] { OnNew(); });
}

void CSteelFileDlg::load() {
    m_listWork.Clear();
    if (m_pList)
        for (const CSteel* s : *m_pList) m_listWork.Emplace(*s);
    // The boxes overwrite m_strFileName and m_strComment, but onOK still needs the old pair to
    // save the old list under.
    m_strOrgFileName = m_strFileName;
    m_strOrgComment = m_strComment;
}

void CSteelFileDlg::OnNew() {
    m_listWork.Clear();
    m_strFileName.clear();
    m_strComment.clear();
    m_bChanged = 1;
    updateData(false);
    row(QStringLiteral("fileName"))->control()->setFocus();
}

void CSteelFileDlg::OnOpen() {
    if (!updateData(true)) return;
    // An empty path makes the chooser start in the program folder instead.
    const std::string start = kel::ProgramFilePath(m_strFolder, m_strFileName);
    const QString chosen = kel::ChooseAnyFile(
        this, QStringLiteral("開く"), QFile::decodeName(QByteArray::fromStdString(start.empty() ? m_strFolder : start)),
        QStringLiteral("材料ﾃﾞｰﾀ(*.tbl);;全てのﾃﾞｰﾀ(*)"), QStringLiteral("tbl"));
    if (chosen.isEmpty()) return;
    // Read into temporaries: a file that is no section catalogue changes nothing.
    kel::OwnedList<CSteel> read;
    std::string comment;
    if (LoadSteelTable(QFile::encodeName(chosen).toStdString(), read, comment) != 0) {
        kel::ShowMessage(QString::fromUtf8(kel::kNotCatalogueData), kel::MsgButtons::ok, kel::MsgIcon::warning, this);
        return;
    }
    // The catalogue is written into the program folder later, under the chosen file's name.
    bool representable = false;
    // The name is kept as CP932 bytes, so one with a character outside that code page is turned
    // away before the working list is touched.
    std::string name = kel::ToCp932(QFileInfo(chosen).fileName(), &representable);
    if (!representable) {
        kel::ShowMessage(QString::fromUtf8(kel::kTextRefused), kel::MsgButtons::ok,
                         kel::MsgIcon::warning, this);
        return;
    }
    m_listWork.TakeFrom(read);
    m_strFileName = std::move(name);
    m_strComment = std::move(comment);
    m_bChanged = 1;
    updateData(false);
}

void CSteelFileDlg::onOK() {
    if (!updateData(true)) return;
    // Whatever happened before, the catalogue needs a name it can be written under.
    if (!kel::IsBareFileName(m_strFileName)) {
        kel::ShowMessage(QString::fromUtf8(kel::kEnterFileName), kel::MsgButtons::ok, kel::MsgIcon::warning, this);
        if (auto* edit = qobject_cast<QLineEdit*>(row(QStringLiteral("fileName"))->control())) {
            edit->setFocus();
            edit->selectAll();
        }
        return;
    }
    // A changed name or comment alone skips both questions and leaves the list untouched.
    if (m_bChanged) {
        // m_pList still holds the old records here, so the save must come before the Clear below.
        // Answering no only skips the save.
        if (kel::ShowMessage(QStringLiteral("現在の材料データを保存しますか？"),
                             kel::MsgButtons::yesNo, kel::MsgIcon::warning,
                             this) == kel::MsgAnswer::yes &&
            m_pList)
            SaveSteelTable(kel::ProgramFilePath(m_strFolder, m_strOrgFileName), *m_pList,
                           m_strOrgComment);
        // Any answer but OK keeps the dialog open with the working list intact; a save made just
        // above stands.
        if (kel::ShowMessage(QStringLiteral("現在の材料データは消去されます。"),
                             kel::MsgButtons::okCancel, kel::MsgIcon::warning,
                             this) != kel::MsgAnswer::ok)
            return;
        if (m_pList) {
            m_pList->Clear();
            // The records are copied, so m_listWork keeps its own and WorkList() still shows them
            // afterwards.
            for (const CSteel* s : m_listWork) m_pList->Emplace(*s);
        }
    }
    endDialog(kel::IDOK);
}

void CSteelFileDlg::buildLayout() {
    auto* grid = new QGridLayout;
    const QString names[2] = {QStringLiteral("fileName"), QStringLiteral("comment")};
    for (int i = 0; i < 2; ++i) {
        kel::FieldRow* r = row(names[i]);
        grid->addWidget(r->caption(), i, 0, Qt::AlignTop);
        grid->addWidget(r->control(), i, 1);
    }
    QWidget* comment = row(names[1])->control();
    // The height follows the font: with a line spacing of 16 pixels, for example, the box is 16 *
    // 5 + 12 = 92 pixels high.
    comment->setFixedHeight(comment->fontMetrics().lineSpacing() * 5 + 12);
    QWidget* fileName = row(names[0])->control();
    // At least forty digits wide. The user cannot resize the dialog, because its layout fixes the
    // size, so the room for a name is settled here.
    fileName->setMinimumWidth(fileName->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 40);

    auto* fileButtons = new QHBoxLayout;
    fileButtons->addStretch(1);
    for (QPushButton* b : extraButtons()) fileButtons->addWidget(b);
    auto* closing = new QHBoxLayout;
    closing->addStretch(1);
    closing->addWidget(okButton());
    closing->addWidget(cancelButton());

    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addLayout(fileButtons);
    outer->addLayout(closing);
    outer->setSizeConstraint(QLayout::SetFixedSize);
}
