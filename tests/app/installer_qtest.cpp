/*
 * Drives the installer dialog through its own widgets against a temporary distribution folder,
 * then checks the messages shown, the files that reach the target and the dialog's result. Medium
 * builds that folder and makes it the current one, so it must exist before the CInstallDlg, which
 * takes its contents from Program.txt there. ScriptedMessages is given the answers beforehand and
 * hands back the shown texts for comparison. The outcome of a click on IDOK is read straight
 * afterwards, except for the setup program: it runs as a process of its own and is recognised by
 * the marker file it writes. The list parser is also tested alone, on raw CP932 bytes.
 */
#include <QApplication>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/InstallDlg.h"
#include "app/Installer.h"
#include "platform/core/Cp932.h"
#include "platform/qt/Choosers.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/QtText.h"

using namespace kel;

namespace {

// The texts that begin with a line break follow a path in the message, so target + kCreate reads
// as the path on one line and the text on the next. kCannotCreate is shown without a path.
const QString kCreate = QStringLiteral("\nディレクトリを作成します");
const QString kStart = QStringLiteral("\nインストールを開始します");
const QString kCannotCreate = QStringLiteral("ディレクトリが作成できませんでした");
const QString kNoSetup = QStringLiteral("\nセットアッププログラムを起動できませんでした");

// Replaces whatever the file held. The folder must already exist; if the open fails, QVERIFY2
// records the failure but leaves just this helper, so the calling test runs on.
void WriteFile(const QString& path, const QByteArray& bytes, bool executable = false) {
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    f.write(bytes);
    f.close();
    // The execute bits are added to the permissions the file was created with. Without them the
    // script could not be started as a program.
    if (executable) f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ExeUser);
}

// A file that cannot be opened gives the text "<missing>", which keeps it distinct from an empty
// file when contents are compared.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Writes its argument count beside itself, so a test sees that it ran and how.
QByteArray SetupScript(const char* marker = "marker") {
    // $0 is the path the script was started by, so the marker lands beside the copy that ran,
    // whatever the current folder is. Started without arguments, $# is 0 and echo adds the line
    // end, which gives "0\n".
    return QByteArray("#!/bin/sh\necho $# > \"$(dirname \"$0\")/") + marker + "\"\n";
}

// Every file and link below a folder, relative to it.
QStringList Tree(const QString& dir) {
    QStringList out;
    // Links are listed but not descended into, since FollowSymlinks is not set. Hidden and System
    // bring in dot files and dangling links, so stray leftovers show up in a comparison too.
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(dir).relativeFilePath(it.next());
    // The iterator promises no order, so the list is sorted to be comparable. The order goes by
    // character code, which puts "データ.dat" after "setup.exe".
    out.sort();
    return out;
}

// A temporary distribution medium, made the current folder, and room for targets beside it.
class Medium {
public:
    // The medium lies two levels below the temporary root, so a name like "../escape.dat" still
    // stays inside the temporary tree. The current folder belongs to the whole process and is
    // therefore remembered for the destructor.
    Medium() : m_old(QDir::currentPath()) {
        QDir(m_root.path()).mkpath(QStringLiteral("media/cd"));
        QDir::setCurrent(Cd());
    }
    // This body runs before the members are destroyed, so the process has left the temporary tree
    // by the time m_root deletes it.
    ~Medium() { QDir::setCurrent(m_old); }
    QString Root() const { return m_root.path(); }
    QString Cd() const { return m_root.path() + QStringLiteral("/media/cd"); }
    // Relative to the temporary root, not to the medium: At("t") is a sibling of "media".
    QString At(const QString& rel) const { return m_root.path() + QLatin1Char('/') + rel; }
    // The list as the medium holds it, in CP932.
    void List(const QString& text) const {
        WriteFile(Cd() + QStringLiteral("/Program.txt"), QByteArray::fromStdString(ToCp932(text)));
    }
    // The name may hold a path, "lnk/f.dat" or "../escape.dat", but its folders must have been
    // made before.
    void File(const QString& name, const QByteArray& bytes = "data", bool exe = false) const {
        WriteFile(Cd() + QLatin1Char('/') + name, bytes, exe);
    }

private:
    QString m_old;
    QTemporaryDir m_root;
};

// Finds a control by type and object name at any depth. A missing one ends the whole test program
// through qFatal, so callers can use the result without a null check.
template <class T>
T* Child(QDialog& dlg, const char* name) {
    T* w = dlg.findChild<T*>(QString::fromLatin1(name));
    if (!w) qFatal("no control %s", name);
    return w;
}

// The folder given here replaces the one the dialog took from the list.
void PressOK(CInstallDlg& dlg, const QString& folder) {
    Child<QLineEdit>(dlg, "strFolder")->setText(folder);
    Child<QPushButton>(dlg, "IDOK")->click();
}

// Flattens a parse result into one comparable string: the folder first, then a line
// "flag|file|comment" per item. Folder "f" with one item of flag 2, file b.dat and comment c gives
// "f\n2|b.dat|c"; without items just the folder is left.
QString Summary(const std::string& folder, const OwnedList<CProgramItem>& items) {
    QStringList out{FromCp932(folder)};
    for (const CProgramItem* i : items)
        out << QString::number(i->m_nFlag) + QLatin1Char('|') + FromCp932(i->m_strFile) +
                   QLatin1Char('|') + FromCp932(i->m_strComment);
    return out.join(QLatin1Char('\n'));
}

}  // namespace

// The dialog tests declare the medium, the scripted messages and the dialog in that order. They
// are destroyed in reverse, so the dialog goes while its messages are still scripted, and the
// current folder is put back last.
class InstallerTest : public QObject {
    Q_OBJECT
private slots:
    void parsesTheList_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("summary");
        // No line is left for the folder, so the expected summary is empty: the values seeded by
        // the test must be gone.
        QTest::newRow("only comments and empty lines") << QByteArray(";a\n\n;b\r\n\r\n") << "";
        // The folder line is taken whole, blank included, while an item's comment ends at the next
        // blank, so "です" is dropped.
        QTest::newRow("CR LF, one-word comment")
            << QByteArray::fromStdString(CP932("D:/Soft Frame\r\n1 a.dat 本体 です\r\n"))
            << "D:/Soft Frame\n1|a.dat|本体";
        QTest::newRow("blank and tab runs, no last line end")
            << QByteArray("f\n2\t \tb.dat  \t c") << "f\n2|b.dat|c";
        // A lone flag leaves both texts empty. The line of three blanks is not an empty line: it
        // yields an item as well, with flag 0.
        QTest::newRow("missing fields") << QByteArray("f\n0\n   \n") << "f\n0||\n0||";
        // 257 is 256 + 1 and leaves 1, -1 wraps to 255, and text that is no number counts as 0.
        QTest::newRow("flag kept in a byte")
            << QByteArray("f\n257 a\n-1 b\nx c\n") << "f\n1|a|\n255|b|\n0|c|";
        // The first line is skipped, so "f" becomes the folder; in the second field a semicolon is
        // part of the name.
        QTest::newRow("comment mark only at the start")
            << QByteArray(";f\nf\n1 ;x y\n") << "f\n1|;x|y";
        // A line longer than 255 bytes stays whole, a kanji across byte 255 too.
        const std::string longName = std::string(254, 'a') + CP932("説") + ".dat";
        // In the name, the 254 letters put the two CP932 bytes of the kanji at positions 255 and
        // 256, so cutting at 255 would split it.
        QTest::newRow("long lines whole")
            << QByteArray::fromStdString(std::string(300, 'f') + "\n1 " + longName + " x\n")
            << QString(300, 'f') + "\n1|" + QString(254, 'a') + "説.dat|x";
    }
    void parsesTheList() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, summary);
        // The folder and the list start out filled, so the comparison also proves that parsing
        // replaces old contents instead of adding to them.
        std::string folder = "old";
        OwnedList<CProgramItem> items;
        items.Emplace();
        ParseProgramList(bytes.toStdString(), &folder, &items);
        QCOMPARE(Summary(folder, items), summary);
    }

    void fillsTheDialog() {
        Medium m;
        // The flag decides how an item appears. 0 is kept in Items() but gets no row, 1 gives a
        // checked row the user may clear, and 2 a disabled row with a partial check mark. Three
        // items therefore give two rows.
        m.List("; medium\n/opt/kel\n0 base.dat 本体\n1 opt.dat オプション\n2 req.dat 必須\n");
        ScriptedMessages msgs;
        CInstallDlg dlg;
        QCOMPARE(dlg.windowTitle(), QString("Programのインストール"));
        QCOMPARE(Child<QLineEdit>(dlg, "strFolder")->text(), QString("/opt/kel"));
        QCOMPARE(Child<QPushButton>(dlg, "browse")->text(), QString("参照"));
        QCOMPARE(Child<QPushButton>(dlg, "IDCANCEL")->text(), QString("ｷｬﾝｾﾙ"));
        auto* list = Child<QListWidget>(dlg, "wndFileList");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QString(" opt.dat オプション"));
        QCOMPARE(list->item(0)->checkState(), Qt::Checked);
        QVERIFY(list->item(0)->flags() & Qt::ItemIsEnabled);
        QCOMPARE(list->item(1)->text(), QString(" req.dat 必須"));
        QCOMPARE(list->item(1)->checkState(), Qt::PartiallyChecked);
        QVERIFY(!(list->item(1)->flags() & Qt::ItemIsEnabled));
        QCOMPARE(dlg.Items().size(), size_t(3));
        QVERIFY(msgs.Shown().empty());
    }

    void missingListAndEmptyFolder() {
        Medium m;
        ScriptedMessages msgs;
        CInstallDlg dlg;
        dlg.show();
        QCOMPARE(msgs.Texts(), QStringList({"プログラムリストがありません"}));
        QVERIFY(Child<QLineEdit>(dlg, "strFolder")->text().isEmpty());
        QCOMPARE(Child<QListWidget>(dlg, "wndFileList")->count(), 0);
        // A folder of nothing but slashes is treated like an empty one: it is refused with the
        // same message, and the dialog stays open.
        for (const QString& folder : {QString(), QString("///")}) {
            msgs.Clear();
            PressOK(dlg, folder);
            QCOMPARE(msgs.Texts(), QStringList({"パス名を設定してください"}));
            QVERIFY(dlg.isVisible());
        }
    }

    void installsAndStartsSetup() {
        Medium m;
        // Neither "inst" nor "sub" exists yet; one question covers the creation of both levels.
        const QString target = m.At("inst/sub");
        // The two slashes after the folder must vanish, as the messages below show the target
        // without them.
        m.List("; test\n" + target + "//\n0 base.dat 本体\n1 opt.dat x\n1 skip.dat y\n"
               "2 req.dat z\n0 データ.dat\n0 setup.exe\n");
        m.File("base.dat", "base");
        m.File("opt.dat", "opt");
        m.File("skip.dat", "skip");
        m.File("req.dat", "req");
        m.File("データ.dat", "kanji");
        m.File("setup.exe", SetupScript(), true);
        // The first OK allows the folder to be created, the second starts the copying.
        ScriptedMessages msgs({MsgAnswer::ok, MsgAnswer::ok});
        CInstallDlg dlg;
        dlg.show();
        // Rows count the shown items: base.dat has flag 0 and no row, so row 1 is skip.dat, after
        // opt.dat in row 0.
        Child<QListWidget>(dlg, "wndFileList")->item(1)->setCheckState(Qt::Unchecked);
        Child<QPushButton>(dlg, "IDOK")->click();

        QCOMPARE(msgs.Texts(), QStringList({target + kCreate, target + kStart}));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!dlg.isVisible());
        // The dialog does not wait for the setup program to end, so the marker may appear some
        // time after the click has returned.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target + "/marker"), 10000);
        // The shell creates the marker before echo fills it, so the content has to be polled as
        // well as the existence.
        QTRY_COMPARE(ReadFile(target + "/marker"), QByteArray("0\n"));  // no arguments
        QCOMPARE(Tree(target), QStringList({"base.dat", "marker", "opt.dat", "req.dat",
                                            "setup.exe", "データ.dat"}));
        QCOMPARE(ReadFile(target + "/データ.dat"), QByteArray("kanji"));
        QCOMPARE(ReadFile(target + "/req.dat"), QByteArray("req"));
        // The execute permission of the file on the medium is carried over to its copy, and
        // base.dat gains none.
        QVERIFY(QFileInfo(target + "/setup.exe").isExecutable());
        QVERIFY(!QFileInfo(target + "/base.dat").isExecutable());
    }

    void cancelStaysInTheDialog() {
        Medium m;
        m.List(m.At("t") + "\n0 a.dat\n");
        m.File("a.dat");
        ScriptedMessages msgs({MsgAnswer::cancel});
        CInstallDlg dlg;
        dlg.show();
        Child<QPushButton>(dlg, "IDOK")->click();
        // Cancelling at the first question leaves the disk untouched.
        QVERIFY(!QFileInfo::exists(m.At("t")));
        QVERIFY(dlg.isVisible());

        // This time the folder is agreed to and the copying refused. The folder is made between
        // the two questions, so it stays behind empty.
        msgs.Answer({MsgAnswer::ok, MsgAnswer::cancel});
        Child<QPushButton>(dlg, "IDOK")->click();
        QVERIFY(QFileInfo(m.At("t")).isDir());
        QCOMPARE(Tree(m.At("t")), QStringList());
        QVERIFY(dlg.isVisible());
        // One question from the first click and two from the second.
        QCOMPARE(msgs.Texts().size(), 3);
    }

    void targetThatIsNoFolder_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("texts");
        // The folders in these rows are relative and so lie on the medium. An existing file as
        // target fails at once, without the question whether to create it.
        QTest::newRow("target is a file") << "file" << QStringList({kCannotCreate});
        // Nothing exists under this path, so the question comes first and the creation then fails
        // on the level that is a file.
        QTest::newRow("a level is a file")
            << "file/sub" << QStringList({"file/sub" + kCreate, kCannotCreate});
    }
    void targetThatIsNoFolder() {
        QFETCH(QString, folder);
        QFETCH(QStringList, texts);
        Medium m;
        m.List("x\n0 a.dat\n");
        m.File("a.dat");
        m.File("file", "plain");
        ScriptedMessages msgs({MsgAnswer::ok, MsgAnswer::ok});
        CInstallDlg dlg;
        dlg.show();
        PressOK(dlg, folder);
        QCOMPARE(msgs.Texts(), texts);
        QVERIFY(dlg.isVisible());
        QCOMPARE(ReadFile(m.Cd() + "/file"), QByteArray("plain"));
    }

    void unsafeNamesAreRefused() {
        Medium m;
        const QString target = m.At("target");
        QDir().mkpath(target);
        QDir().mkpath(m.At("outside"));
        QDir().mkpath(target + "/etc");  // "/etc/passwd" must not be read into it either
        // Copying to "lnk/f.dat" would write through this link into "outside". The medium has a
        // real folder of that name with the file in it, so a missing source cannot be the cause of
        // the refusal.
        QVERIFY(QFile::link(m.At("outside"), target + "/lnk"));
        QDir().mkpath(m.Cd() + "/lnk");
        QDir().mkpath(m.Cd() + "/sub");
        m.File("lnk/f.dat");
        // Lands in "media", beside the medium. The file has to exist, or the two names that climb
        // to it would fail merely for want of a source.
        m.File("../escape.dat", "escape");
        m.File("ok.dat", "ok");
        // Through a link on the medium, "up/.." leaves it, though the copy would land inside.
        QDir().mkpath(m.At("media/deep/dir"));
        // With "up" leading to media/deep/dir, "up/../secret" opens this file, although by its
        // text alone the name shortens to "secret".
        WriteFile(m.At("media/deep/secret"), "secret");
        QVERIFY(QFile::link(m.At("media/deep/dir"), m.Cd() + "/up"));
        // "sub/" names a folder and the lone "0" has an empty file name; both must be reported
        // like the others. ok.dat comes last to show that refusals do not stop the copying.
        m.List(target + "\n0 ../escape.dat\n0 /etc/passwd\n0 sub/../../escape.dat\n"
               "0 lnk/f.dat\n0 up/../secret\n0 sub/\n0\n0 ok.dat\n");
        // Taken when the preparations are complete, over the whole temporary root, so a file
        // written outside the target would show as well.
        const QStringList before = Tree(m.Root());
        ScriptedMessages msgs({MsgAnswer::ok});
        CInstallDlg dlg;
        dlg.show();
        Child<QPushButton>(dlg, "IDOK")->click();

        // The target exists, so no creation is asked for. The failed names are gathered into one
        // message in list order, the empty one as 「」, and the missing setup program is reported
        // after them.
        QCOMPARE(msgs.Texts(),
                 QStringList({target + kStart,
                              "次のファイルがコピーできませんでした\n「../escape.dat」\n"
                              "「/etc/passwd」\n「sub/../../escape.dat」\n「lnk/f.dat」\n"
                              "「up/../secret」\n「sub/」\n「」",
                              target + "/setup.exe" + kNoSetup}));
        QStringList after = before;
        after << "target/ok.dat";
        after.sort();
        QCOMPARE(Tree(m.Root()), after);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    // The target already holds links under the names to be copied. Each must give way to a regular
    // file, with the file it pointed to left unchanged.
    void plantedLinksAreReplaced() {
        Medium m;
        const QString target = m.At("target");
        QDir().mkpath(target);
        WriteFile(m.At("victim.txt"), "keep");
        WriteFile(m.At("evil.sh"), SetupScript("evil"), true);
        QVERIFY(QFile::link(m.At("victim.txt"), target + "/a.dat"));
        QVERIFY(QFile::link(m.At("evil.sh"), target + "/setup.exe"));
        m.List(target + "\n0 a.dat\n0 setup.exe\n");
        m.File("a.dat", "new");
        m.File("setup.exe", SetupScript(), true);
        ScriptedMessages msgs({MsgAnswer::ok});
        CInstallDlg dlg;
        Child<QPushButton>(dlg, "IDOK")->click();

        QCOMPARE(msgs.Texts(), QStringList({target + kStart}));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target + "/marker"), 10000);
        QCOMPARE(ReadFile(m.At("victim.txt")), QByteArray("keep"));
        QCOMPARE(ReadFile(m.At("evil.sh")), SetupScript("evil"));
        QVERIFY(!QFileInfo(target + "/a.dat").isSymLink());
        QCOMPARE(ReadFile(target + "/a.dat"), QByteArray("new"));
        QVERIFY(!QFileInfo(target + "/setup.exe").isSymLink());
        // The script writes beside the path it was started by: through the link that is the
        // target, directly it is the root. Both places are therefore checked.
        QVERIFY(!QFileInfo::exists(m.Root() + "/evil") && !QFileInfo::exists(target + "/evil"));
    }

    void targetNameStartsNoShell() {
        Medium m;
        // Pasted into a shell command line, this folder name would end one command and begin
        // another that creates "pwned". Started directly, it is just a path.
        const QString target = m.At("t;touch pwned");
        m.List(target + "\n0 setup.exe\n");
        m.File("setup.exe", SetupScript(), true);
        ScriptedMessages msgs({MsgAnswer::ok, MsgAnswer::ok});
        CInstallDlg dlg;
        Child<QPushButton>(dlg, "IDOK")->click();
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target + "/marker"), 10000);
        QCOMPARE(msgs.Texts(), QStringList({target + kCreate, target + kStart}));
        // The file would appear in whichever folder was current for the shell, so the likely ones
        // are all looked at, after the marker has shown that setup ran.
        for (const QString& dir : {m.Cd(), m.Root(), target})
            QVERIFY2(!QFileInfo::exists(dir + "/pwned"), qPrintable(dir));
    }

    void setupNotStartedUnlessCopied_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("onMedium");
        QTest::addColumn<bool>("uncheck");
        // The list names setup.exe but the medium lacks it, so the older one in the target must
        // not be run in its place.
        QTest::newRow("its copy failed") << "0 setup.exe\n" << false << false;
        QTest::newRow("not in the list") << "0 a.dat\n" << true << false;
        QTest::newRow("unchecked") << "1 setup.exe\n" << true << true;
    }
    void setupNotStartedUnlessCopied() {
        QFETCH(QString, list);
        QFETCH(bool, onMedium);
        QFETCH(bool, uncheck);
        Medium m;
        const QString target = m.At("target");
        QDir().mkpath(target);
        // A setup program of an earlier installation.
        WriteFile(target + "/setup.exe", SetupScript(), true);
        m.List(target + "\n" + list);
        m.File("a.dat");
        if (onMedium) m.File("setup.exe", SetupScript(), true);
        ScriptedMessages msgs({MsgAnswer::ok});
        CInstallDlg dlg;
        if (uncheck) Child<QListWidget>(dlg, "wndFileList")->item(0)->setCheckState(Qt::Unchecked);
        Child<QPushButton>(dlg, "IDOK")->click();
        // Other messages come before this one, at least the question that starts the copying, so
        // the last is compared.
        QCOMPARE(msgs.Texts().last(), target + "/setup.exe" + kNoSetup);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // An absent file cannot be waited for; the pause gives a wrongly started script time to
        // write its marker.
        QTest::qWait(300);
        QVERIFY(!QFileInfo::exists(target + "/marker"));
    }

    void browseChoosesTheFolder() {
        Medium m;
        m.List("/first\n");
        ScriptedMessages msgs;
        // One choice is scripted, so the second click finds none left and counts as cancelled.
        ScriptedChoosers choosers({"/chosen/dir"});
        CInstallDlg dlg;
        auto* field = Child<QLineEdit>(dlg, "strFolder");
        field->setText("/typed");
        Child<QPushButton>(dlg, "browse")->click();
        QCOMPARE(field->text(), QString("/chosen/dir"));
        Child<QPushButton>(dlg, "browse")->click();  // cancelled
        QCOMPARE(field->text(), QString("/chosen/dir"));
        QCOMPARE(choosers.Requests().size(), size_t(2));
        QCOMPARE(choosers.Requests()[0].kind, ChooserKind::directory);
        QCOMPARE(choosers.Requests()[0].caption, QString("インストール先フォルダの選択"));
        // The chooser starts from the text in the field at that moment, not from the folder in the
        // list.
        QCOMPARE(choosers.Requests()[0].startPath, QString("/typed"));
    }

    void entryPointRunsTheDialogModally() {
        Medium m;
        ScriptedMessages msgs;
        QString title;
        // Must be set up before the call below, which does not return until the dialog closes. The
        // timer fires inside the dialog's own event loop, notes the title and rejects it.
        QTimer::singleShot(0, [&title] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            title = w->windowTitle();
            static_cast<QDialog*>(w)->reject();
        });
        // Leaving the dialog by cancelling still gives 0.
        QCOMPARE(RunInstallerMode(), 0);
        QCOMPARE(title, QString("Programのインストール"));
        QCOMPARE(msgs.Texts(), QStringList({"プログラムリストがありません"}));
    }
};

// Creates the QApplication that widgets need before running the slots. The .moc is included
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(InstallerTest)
#include "installer_qtest.moc"
