/*
 * Parses a list of files, shows the optional ones with check boxes and copies the chosen ones into
 * a target folder, then starts the setup program if it was among them. The constructor builds the
 * widgets and reads the list; OnOK settles the folder, creating it if the user agrees, and hands
 * over to Install. Parsed items and visible rows are tied together only by their order, which
 * OnInitDialog and Install must walk in the same way. List texts stay CP932 bytes until they are
 * shown or turned into file names.
 */
#include "app/InstallDlg.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "app/Installer.h"
#include "platform/core/Cp932.h"
#include "platform/core/FileUtil.h"
#include "platform/qt/Choosers.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/QtText.h"

namespace kel {
namespace {

// A relative name, so the list is looked up in the current folder; CopyItem resolves its source
// files against that same folder.
const char kListFile[] = "Program.txt";
const char kSetupName[] = "setup.exe";

// Fields are separated by runs of blanks and tabs; there are no empty fields.
std::vector<std::string> SplitFields(const std::string& line) {
    // "1  a.dat<tab>Data" gives "1", "a.dat" and "Data"; a line of blanks alone gives no fields.
    std::vector<std::string> fields;
    std::size_t pos = 0;
    while (true) {
        pos = line.find_first_not_of(" \t", pos);
        if (pos == std::string::npos) break;
        std::size_t end = line.find_first_of(" \t", pos);
        if (end == std::string::npos) end = line.size();
        fields.push_back(line.substr(pos, end - pos));
        pos = end;
    }
    return fields;
}

// Names from the list must stay inside their folder, both on the medium and in the target.
bool IsSafeRelativeName(const QString& name) {
    // An embedded null would cut the name short once it reaches a C call such as rename.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QChar(0)))
        return false;
    // split keeps empty parts, so "data/" yields a last part that is empty and is refused below.
    // Only a whole part ".." is refused; "a..b" is an ordinary name.
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (part == QLatin1String("..")) return false;
    return !parts.last().isEmpty() && parts.last() != QLatin1String(".");
}

// Compares whole path levels: the added slash keeps "/opt/app2" from counting as inside
// "/opt/app". The root "/" already ends in a slash and gets no second one. Both paths must be
// canonical, since the test looks only at their text.
bool IsInside(const QString& path, const QString& root) {
    if (path == root) return true;
    return path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

// Writes a temporary file in the destination's folder and renames it over the destination, so
// whatever stood there (an old copy, a planted link) is replaced, never written through.
bool CopyReplacing(const QString& source, const QString& dir, const QString& dest) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) return false;
    struct stat st;
    // The check is made on the open handle, so it concerns the very file that is read. Folders and
    // devices are refused, and st also supplies the permission bits for the copy.
    if (::fstat(in.handle(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // The temporary file must be in the destination's folder because rename cannot move a file to
    // another file system. Until auto-remove is switched off, each failing return lets the
    // destructor delete it.
    QTemporaryFile out(dir + QStringLiteral("/.kelmora-XXXXXX"));
    if (!out.open()) return false;
    char buf[1 << 16];
    for (;;) {
        const qint64 n = in.read(buf, sizeof buf);
        if (n < 0) return false;
        if (n == 0) break;
        // A short write, for example on a full disk, counts as a failure; the destination has not
        // been touched at this point.
        if (out.write(buf, n) != n) return false;
    }
    // The setup program must stay executable.
    if (!out.flush() || ::fsync(out.handle()) != 0 || ::fchmod(out.handle(), st.st_mode & 0777) != 0)
        return false;
    const QByteArray tmpName = QFile::encodeName(out.fileName());
    out.close();
    if (::rename(tmpName.constData(), QFile::encodeName(dest).constData()) != 0) return false;
    // Done only after the rename has succeeded, so that a failed rename still leaves the clean-up
    // to the destructor.
    out.setAutoRemove(false);
    return true;
}

// Copies one item into the canonical target folder; dest gets the copy's canonical path once the
// name has been accepted.
bool CopyItem(const CProgramItem& item, const QString& target, QString* dest) {
    // Text that is not valid CP932 fails here, with dest still empty.
    const std::optional<std::string> utf8 = Cp932ToUtf8(item.m_strFile);
    if (!utf8) return false;
    const QString name = QString::fromStdString(*utf8);
    if (!IsSafeRelativeName(name)) return false;
    const QFileInfo destInfo(target + QLatin1Char('/') + name);
    // canonicalFilePath resolves links and is empty for a folder that does not exist. An item
    // "sub/a.dat" therefore fails unless "sub" is already in the target, and also if "sub" is a
    // link leading out of it.
    const QString dir = QFileInfo(destInfo.absolutePath()).canonicalFilePath();
    if (dir.isEmpty() || !IsInside(dir, target)) return false;
    *dest = dir + QLatin1Char('/') + destInfo.fileName();
    return CopyReplacing(QDir::current().filePath(name), dir, *dest);
}

QString Quoted(const std::string& cp932) {
    return QStringLiteral("「") + FromCp932(cp932) + QStringLiteral("」");
}

}  // namespace

// Both outputs are emptied first, so an empty input leaves an empty folder and no items.
void ParseProgramList(const std::string& bytes, std::string* folder,
                      OwnedList<CProgramItem>* items) {
    folder->clear();
    items->Clear();
    bool haveFolder = false;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t end = bytes.find('\n', pos);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(pos, end - pos);
        // Without a final line feed, end is the size of the input and pos passes it, which ends
        // the loop after the last line.
        pos = end + 1;
        // Lists written on Windows end their lines with CR LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Only a semicolon in the first column starts a comment.
        if (line.empty() || line[0] == ';') continue;
        if (!haveFolder) {
            *folder = line;
            // The folder takes the line whole, without splitting, so its path may contain blanks.
            haveFolder = true;
            continue;
        }
        const std::vector<std::string> fields = SplitFields(line);
        // Missing fields keep the defaults of CProgramItem. "2 setup.exe Main" gives flag 2, that
        // file and the comment "Main"; a first field that is not a number gives flag 0, so the
        // item is copied without being listed.
        auto item = std::make_unique<CProgramItem>();
        if (fields.size() > 0)
            item->m_nFlag = static_cast<unsigned char>(std::strtol(fields[0].c_str(), nullptr, 10));
        if (fields.size() > 1) item->m_strFile = fields[1];
        if (fields.size() > 2) item->m_strComment = fields[2];
        items->Append(std::move(item));
    }
}

CInstallDlg::CInstallDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Programのインストール"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("ｲﾝｽﾄｰﾙﾃﾞｨﾚｸﾄﾘの設定")));
    auto* folderRow = new QHBoxLayout;
    m_editFolder = new QLineEdit;
    m_editFolder->setObjectName(QStringLiteral("strFolder"));
    m_editFolder->setMinimumWidth(320);
    auto* browse = new QPushButton(QStringLiteral("参照"));
    browse->setObjectName(QStringLiteral("browse"));
    // Without this, Enter could press the browse button instead of OK while it has the focus.
    browse->setAutoDefault(false);
    folderRow->addWidget(m_editFolder);
    folderRow->addWidget(browse);
    layout->addLayout(folderRow);
    layout->addWidget(new QLabel(QStringLiteral("ｲﾝｽﾄｰﾙﾌｧｲﾙの設定（ﾁｪｯｸのあるﾌｧｲﾙのみをｺﾋﾟｰ）")));
    m_wndFileList = new QListWidget;
    m_wndFileList->setObjectName(QStringLiteral("wndFileList"));
    layout->addWidget(m_wndFileList);
    auto* buttonRow = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    cancel->setAutoDefault(false);
    buttonRow->addStretch();
    buttonRow->addWidget(ok);
    buttonRow->addWidget(cancel);
    layout->addLayout(buttonRow);

    connect(browse, &QPushButton::clicked, this, &CInstallDlg::OnBrowse);
    connect(ok, &QPushButton::clicked, this, &CInstallDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Must come last, as it fills the list and the folder field created above.
    OnInitDialog();
}

void CInstallDlg::OnInitDialog() {
    std::string bytes;
    if (!ReadWholeFile(kListFile, &bytes)) {
        // The dialog still opens after this message, with an empty folder field and no items.
        ShowMessage(QStringLiteral("プログラムリストがありません"), MsgButtons::ok,
                    MsgIcon::warning, this);
        return;
    }
    std::string folder;
    ParseProgramList(bytes, &folder, &m_listItems);
    m_strFolder = FromCp932(folder);
    for (const CProgramItem* item : m_listItems) {
        // Items with flag 0 get no row. Install skips them in the same way when it counts rows, so
        // the two conditions must stay alike.
        if (item->m_nFlag == 0) continue;
        // Passing the list widget as parent appends the row and gives the widget ownership of it;
        // rows thus follow the order of m_listItems.
        auto* line = new QListWidgetItem(QLatin1Char(' ') + FromCp932(item->m_strFile) +
                                             QLatin1Char(' ') + FromCp932(item->m_strComment),
                                         m_wndFileList);
        line->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        // A disabled row cannot be toggled, and Install leaves out only rows that are Unchecked,
        // so a partially checked one is copied.
        if (item->m_nFlag == 2) {
            line->setCheckState(Qt::PartiallyChecked);
            line->setFlags(line->flags() & ~Qt::ItemIsEnabled);
        } else {
            line->setCheckState(Qt::Checked);
        }
    }
    m_editFolder->setText(m_strFolder);
}

void CInstallDlg::OnBrowse() {
    // Takes over what was typed, so that the chooser receives it as its folder; cancelling leaves
    // the field as it is.
    m_strFolder = m_editFolder->text();
    const QString chosen =
        ChooseDirectory(this, QStringLiteral("インストール先フォルダの選択"), m_strFolder);
    if (chosen.isEmpty()) return;
    m_strFolder = chosen;
    m_editFolder->setText(m_strFolder);
}

void CInstallDlg::OnOK() {
    // Trailing slashes are dropped because file names are later joined with a slash of their own.
    // A path made of slashes alone becomes empty and gets the message below.
    m_strFolder = m_editFolder->text();
    while (m_strFolder.endsWith(QLatin1Char('/'))) m_strFolder.chop(1);
    if (m_strFolder.isEmpty()) {
        ShowMessage(QStringLiteral("パス名を設定してください"), MsgButtons::ok, MsgIcon::warning,
                    this);
        return;
    }
    const QString cannotCreate = QStringLiteral("ディレクトリが作成できませんでした");
    const QFileInfo info(m_strFolder);
    // Something other than a folder already has this name, so no folder can be created there.
    if (info.exists() && !info.isDir()) {
        ShowMessage(cannotCreate, MsgButtons::ok, MsgIcon::warning, this);
        return;
    }
    if (!info.exists()) {
        if (ShowMessage(m_strFolder + QStringLiteral("\nディレクトリを作成します"),
                        MsgButtons::okCancel, MsgIcon::warning, this) != MsgAnswer::ok)
            return;
        if (!CreateFolder(m_strFolder)) {
            ShowMessage(cannotCreate, MsgButtons::ok, MsgIcon::warning, this);
            return;
        }
    }
    if (ShowMessage(m_strFolder + QStringLiteral("\nインストールを開始します"),
                    MsgButtons::okCancel, MsgIcon::warning, this) != MsgAnswer::ok)
        return;
    // Install reports its own failures, and the dialog closes afterwards even if some files could
    // not be copied.
    Install(m_strFolder);
    accept();
}

// Creates every missing level of the folder, from the top down.
bool CInstallDlg::CreateFolder(const QString& folder) {
    // The added slash lets the loop treat the last level like the others: "/a/b" becomes "/a/b/",
    // and the slashes at 2 and 4 give "/a" and "/a/b". Starting at 1 passes over the root. If a
    // level fails, those already created remain.
    const QString path = folder + QLatin1Char('/');
    for (qsizetype i = 1; i < path.size(); ++i) {
        if (path[i] != QLatin1Char('/')) continue;
        const QString level = path.left(i);
        if (QFileInfo::exists(level)) continue;
        if (!QDir().mkdir(level)) return false;
    }
    return true;
}

void CInstallDlg::Install(const QString& folder) {
    // Canonical, as CopyItem's inside test needs. It is empty if the folder cannot be resolved;
    // then each selected item is reported as failed and nothing is started.
    const QString target = QFileInfo(folder).canonicalFilePath();
    QStringList failed;
    std::set<QString> copied;  // canonical paths this run wrote
    int row = 0;
    for (const CProgramItem* item : m_listItems) {
        if (item->m_nFlag != 0) {
            // The row advances for unchecked items too; otherwise later items would be judged by
            // the wrong check box.
            const QListWidgetItem* line = m_wndFileList->item(row++);
            if (line && line->checkState() == Qt::Unchecked) continue;
        }
        // Still empty after a failure if the name was refused; set if the copying itself failed,
        // which the erase below depends on.
        QString dest;
        if (!target.isEmpty() && CopyItem(*item, target, &dest)) {
            copied.insert(dest);
        } else {
            failed << Quoted(item->m_strFile);
            // A failed copy over an earlier one leaves that file unproven.
            if (!dest.isEmpty()) copied.erase(dest);
        }
    }
    if (!failed.isEmpty())
        ShowMessage(QStringLiteral("次のファイルがコピーできませんでした\n") +
                        failed.join(QLatin1Char('\n')),
                    MsgButtons::ok, MsgIcon::warning, this);

    // Only a setup program this run has just put there is started, without a shell.
    const QString setup = target + QLatin1Char('/') + QLatin1String(kSetupName);
    struct stat st;
    // The lookup compares full canonical paths, so a "setup.exe" copied into a subfolder does not
    // count, nor does one left by an earlier installation. lstat does not follow links, so a link
    // in its place fails the regular-file test.
    const bool started = !target.isEmpty() && copied.count(setup) &&
                         ::lstat(QFile::encodeName(setup).constData(), &st) == 0 &&
                         S_ISREG(st.st_mode) && QProcess::startDetached(setup, QStringList());
    if (!started)
        ShowMessage(folder + QLatin1Char('/') + QLatin1String(kSetupName) +
                        QStringLiteral("\nセットアッププログラムを起動できませんでした"),
                    MsgButtons::ok, MsgIcon::warning, this);
}

int RunInstallerMode() {
    CInstallDlg dlg;
    dlg.exec();
    // The program ends when the dialog closes, whichever way it closed.
    return 0;
}

}  // namespace kel
