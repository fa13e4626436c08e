/*
 * Checks, in a temporary data folder, that registering the program writes a MIME package, a
 * desktop entry and an icon, and that a repeated call with the same path does nothing. The
 * registration tests read the written files back as bytes, while a recording launcher collects the
 * tool command lines and starts no program. The test slots share the same three paths, so cleanup
 * removes those files after each slot and no test sees what another one wrote.
 */
#include <QFile>
#include <QImage>
#include <QtTest>

#include "../../common/TempHome.h"
#include "platform/qt/ShellRegistration.h"

using namespace kel;

// Constructed before main runs, so it is there before the application object and outlives the
// tests.
static kel::test::TempHome g_home;

namespace {

// A missing file and an empty one both give an empty array, so a file that was not written shows
// up as a failed content check in the test.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Installs the recording launcher for its own lifetime and puts the earlier one back at the end.
// The lambda captures this, so the object must stay at its address while installed.
struct Launches {
    Launches() {
        previous = SetToolLauncher([this](const QString& program, const QStringList& args) {
            runs << program + " " + args.join(' ');
            return false;  // as if the tool were missing
        });
    }
    ~Launches() { SetToolLauncher(previous); }
    QStringList runs;
    ToolLauncher previous;
};

}  // namespace

class ShellRegTest : public QObject {
    Q_OBJECT

    QString MimeFile() const { return g_home.Data() + "/mime/packages/kelmora.xml"; }
    QString DesktopFile() const { return g_home.Data() + "/applications/kelmora.desktop"; }
    QString IconFile() const { return g_home.Data() + "/icons/hicolor/scalable/apps/kelmora.svg"; }

private slots:
    void cleanup() {
        QFile::remove(MimeFile());
        QFile::remove(DesktopFile());
        QFile::remove(IconFile());
    }
    void execArgumentsAreQuotedAndEscaped() {
        struct Case {
            const char* arg;
            const char* exec;
        };
        // As plain text, a dollar sign, double quote or backtick gets two backslashes in front,
        // and one backslash becomes four. A percent sign is doubled but brings no quotes by
        // itself; a space or an apostrophe brings quotes but no backslash.
        const Case cases[] = {
            {"/usr/bin/kelmora", "/usr/bin/kelmora"},
            {"/opt/my app/kelmora", "\"/opt/my app/kelmora\""},
            {"/a$b", "\"/a\\\\$b\""},
            {"/a\\b", "\"/a\\\\\\\\b\""},
            {"/a\"b", "\"/a\\\\\"b\""},
            {"/a`b", "\"/a\\\\`b\""},
            {"/100%/k", "/100%%/k"},
            {"/x y/100%", "\"/x y/100%%\""},
            {"/a'b", "\"/a'b\""},
        };
        for (const Case& c : cases)
            QCOMPARE(QuoteDesktopExecArg(QString::fromUtf8(c.arg)), QString::fromUtf8(c.exec));
    }
    void writesTheMimeTypeAndDesktopEntryOnce() {
        Launches tools;
        // Success is expected although the launcher reports failure for each tool, so the result
        // must not depend on the tools.
        QVERIFY(RegisterShellFileTypes("/opt/Kelmora 1/kelmora"));
        QByteArray mime = ReadFile(MimeFile());
        QVERIFY(mime.contains("<mime-type type=\"application/x-kelmora\">"));
        QVERIFY(mime.contains("<comment>Kelmora Document</comment>"));
        QVERIFY(mime.contains("<glob pattern=\"*.kel\"/>"));
        QByteArray desktop = ReadFile(DesktopFile());
        QVERIFY(desktop.startsWith("[Desktop Entry]\n"));
        QVERIFY(desktop.contains("\nExec=\"/opt/Kelmora 1/kelmora\" %f\n"));
        QVERIFY(desktop.contains("\nMimeType=application/x-kelmora;\n"));
        // The program icon, as the theme's scalable application icon the entry names.
        QVERIFY(desktop.contains("\nIcon=kelmora\n"));
        QByteArray icon = ReadFile(IconFile());
        QVERIFY(icon.contains("<svg"));
        // Decoding proves the bytes are a drawable image; this needs Qt's SVG image plugin at run
        // time.
        QVERIFY(QImage::fromData(icon, "SVG").width() > 0);
        // Comparing whole lists fixes the order as well: MIME database first, then desktop
        // database.
        QCOMPARE(tools.runs, QStringList({"update-mime-database " + g_home.Data() + "/mime",
                                          "update-desktop-database " + g_home.Data() +
                                              "/applications"}));
        // Nothing changed: nothing is written or run.
        tools.runs.clear();
        QVERIFY(RegisterShellFileTypes("/opt/Kelmora 1/kelmora"));
        QVERIFY(tools.runs.isEmpty());
        // A moved program rewrites its own entry.
        QVERIFY(RegisterShellFileTypes("/usr/bin/kelmora"));
        QVERIFY(ReadFile(DesktopFile()).contains("\nExec=/usr/bin/kelmora %f\n"));
        // The path stands in the desktop entry alone, so one tool runs instead of two.
        QCOMPARE(tools.runs.size(), 1);
    }
    void anotherProgramsFilesAreLeftAlone() {
        Launches tools;
        // QFile creates no folders, and this test may run before any registration has made this
        // one.
        QDir().mkpath(g_home.Data() + "/applications");
        QFile f(DesktopFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\n");
        f.close();
        QVERIFY(!RegisterShellFileTypes("/usr/bin/kelmora"));
        QCOMPARE(ReadFile(DesktopFile()),
                 QByteArray("[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\n"));
        QVERIFY(QFile::exists(MimeFile()));
        // Removal keeps to the same rule as registration: the program's own files go, the other
        // program's entry stays.
        UnregisterShellFileTypes();
        QVERIFY(!QFile::exists(MimeFile()));
        QVERIFY(!QFile::exists(IconFile()));
        QVERIFY(QFile::exists(DesktopFile()));
    }
};

QTEST_MAIN(ShellRegTest)
#include "shellreg_qtest.moc"
