/*
 * Checks how the program starts, ends and keeps its state between runs: arguments, printing at
 * start, file type registration, recent files and saved settings. Apart from the locale test and
 * the cross-run test, each test builds a CKelApp in this process through Start, and cleanup
 * destroys it. The cross-run test starts this same executable twice with --run, and main passes
 * those runs to RunScenario. The first child changes settings and opens files; the second prints
 * what it finds, and the parent compares the lines.
 */
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>
#include <cstring>
#include <memory>

#include "../common/CommaLocale.h"
#include "../common/PdfTools.h"
#include "../common/TempHome.h"
#include "app/AboutDlg.h"
#include "app/KelApp.h"
#include "app/KelDoc.h"
#include "model/DocumentFile.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "platform/core/Format.h"
#include "platform/qt/CommandIds.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/QtText.h"

using namespace kel;

// Made in main, not in the child runs, which take their folders from the parent.
static kel::test::TempHome* g_home = nullptr;
// Set by main when the machine has a locale with a decimal comma. Without one, the first half of
// the locale test cannot be run.
static bool g_commaLocale = false;

namespace {

// Writes a document whose building name is the given text.
QString MakeDocument(const QString& path, const char* building) {
    CKelControl m;
    m.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
    m.m_strBuildingName = building;
    WriteDocumentFile(QFile::encodeName(path).toStdString(), m, [](const std::string&) {});
    return path;
}

// The two runs of the program that the cross-run test starts as child processes.
int RunScenario(const QString& name, const QStringList& args) {
    CKelApp app;
    if (!app.InitInstance({})) return 2;
    CKelDoc* doc = app.Document();
    if (name == "first") {
        doc->m_byFigure = 9;
        doc->m_crColour[0] = 0x123456;
        doc->m_crUser[3] = 0xABCDEF;
        doc->m_lfOutput.SetFaceName(CP932("ＭＳ ゴシック"));
        doc->m_lfOutput.lfHeight = -16;
        doc->m_nLinesPerPage = 55;
        doc->m_strPageFormat = CP932("頁%d");
        for (const QString& f : args)
            if (app.Docs().OpenDocumentFile(f) != OpenResult::opened) return 3;
    } else {
        // Writes one tab-separated line per item, in the order the parent expects. Colours come
        // out in decimal, so 0x123456 is printed as 1193046.
        QTextStream out(stdout);
        for (const QString& r : app.RecentFiles().Entries()) out << "recent\t" << r << "\n";
        out << "figure\t" << doc->m_byFigure << "\n";
        out << "colour\t" << doc->m_crColour[0] << "\t" << doc->m_crUser[3] << "\n";
        out << "font\t" << FromCp932(doc->m_lfOutput.FaceName()) << "\t"
            << doc->m_lfOutput.lfHeight << "\n";
        out << "lines\t" << doc->m_nLinesPerPage << "\t" << FromCp932(doc->m_strPageFormat)
            << "\n";
    }
    // The first run's settings have to be stored by the time this returns, because the second run
    // is another process and shares no memory with it.
    return app.ExitInstance();
}

}  // namespace

class StartupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CKelApp> m_app;

    QString File(const QString& name) { return g_home->Root() + "/" + name; }
    bool Start(const QStringList& args) {
        ResetGlobals();
        // Assignment builds the new application before it destroys the old one. Tests that start
        // more than once therefore reset m_app first, so that two never exist together.
        m_app = std::make_unique<CKelApp>();
        return m_app->InitInstance(args);
    }

private slots:
    void cleanup() { m_app.reset(); }

    void numbersUseThePointAfterStartUp() {
        char buf[16];
        if (g_commaLocale) {
            // QApplication took the comma locale from the environment.
            std::snprintf(buf, sizeof buf, "%.2f", 1.5);
            QCOMPARE(QString(buf), QString("1,50"));
        }
        // The comma is checked before this call because the locale belongs to the whole process:
        // afterwards the same snprintf gives 1.50.
        InitNumericLocale();
        std::snprintf(buf, sizeof buf, "%.2f", 1.5);
        QCOMPARE(QString(buf), QString("1.50"));
        QCOMPARE(QString::fromStdString(kel::Format("%.2f", 1.5)), QString("1.50"));
        // Skips only at the end, so the checks for the point run on every machine.
        if (!g_commaLocale) QSKIP("no comma locale on this machine");
    }
    void noArgumentStartsANewDocument() {
        QVERIFY(Start({}));
        QVERIFY(m_app->Document());
        QVERIFY(g_pControl);
        QCOMPARE(g_pControl->m_listSubLines.size(), size_t(2));
        QCOMPARE(g_pControl->m_listCases.size(), size_t(5));
        QVERIFY(m_app->MainWindow()->isVisible());
        QCOMPARE(m_app->MainWindow()->windowTitle(), QString("無題 - Kelmora"));
        QVERIFY(!g_pControl->m_strProgramDir.empty());
        // The file name is appended directly, so the program directory must end with a separator.
        QVERIFY(QFile::exists(QString::fromStdString(g_pControl->m_strProgramDir) + "Kelmora.def"));
        // The model lives until the end.
        m_app->ExitInstance();
        QCOMPARE(g_pControl, nullptr);
    }
    void aPathOpensThatDocumentWhateverTheUnknownSwitches() {
        QString path = MakeDocument(File("start.kel"), "start");
        // Covers a switch before the path in both letter cases, unknown switches, and one after
        // the path. None may be taken for the file name or stop the document from opening.
        const QStringList cases[] = {{path}, {"/INSTALL", path}, {"/install", path},
                                     {"/nosuchswitch", path}, {"-x", path}, {path, "/dde"}};
        for (const QStringList& args : cases) {
            QVERIFY2(Start(args), qPrintable(args.join(' ')));
            QCOMPARE(g_pControl->m_strBuildingName, std::string("start"));
            QCOMPARE(m_app->MainWindow()->windowTitle(), QString("start.kel - Kelmora"));
            QVERIFY(m_app->MainWindow()->isVisible());
            m_app.reset();
        }
        // A switch without a path counts as no argument and gives a new, untitled document.
        for (const QStringList& args : {QStringList{"/INSTALL"}, QStringList{"/whatever"}}) {
            QVERIFY(Start(args));
            QCOMPARE(m_app->MainWindow()->windowTitle(), QString("無題 - Kelmora"));
            m_app.reset();
        }
    }
    void aDocumentThatCannotBeOpenedEndsTheProgram() {
        QFile bad(File("bad.kel"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // This file exists but holds no document, while missing.kel does not exist at all. Both
        // must end the same way: one message, no main window and exit code 1.
        bad.write("\x05Other");
        bad.close();
        for (QString path : {File("missing.kel"), File("bad.kel")}) {
            ScriptedMessages box;
            QVERIFY(!Start({path}));
            QCOMPARE(m_app->ExitCode(), 1);
            QCOMPARE(box.Shown().size(), size_t(1));
            QCOMPARE(m_app->MainWindow(), nullptr);
            // ExitInstance must pass on the failure code, not replace it with 0.
            QCOMPARE(m_app->ExitInstance(), 1);
            m_app.reset();
        }
    }
    void printSwitchPrintsTheDrawingWithoutShowingAndEnds() {
        QString path = MakeDocument(File("print.kel"), "print");
        QString pdf = File("print.pdf");
        // Set before Start, because the printing happens inside InitInstance.
        kel::test::UsePdfPrinter(pdf);
        // False here means that the program is not to go on running, not that it failed; the exit
        // code of 0 tells the two apart.
        QVERIFY(!Start({"/p", path}));
        QCOMPARE(m_app->ExitCode(), 0);
        QCOMPARE(g_pControl->m_strBuildingName, std::string("print"));
        QVERIFY(!m_app->MainWindow()->isVisible());
        // The active pane, the graphical view, printed its one page.
        QCOMPARE(kel::test::PdfPageCount(pdf), 1);
        // A page count alone would also accept a blank page, so enough dark pixels are required to
        // show that something was drawn.
        QVERIFY(kel::test::DarkPixels(kel::test::RenderPdfPage(pdf, 1, 100)) > 500);
    }
    void theFileTypeIsRegisteredAndUnregistered() {
        QString mime = g_home->Data() + "/mime/packages/kelmora.xml";
        QString desktop = g_home->Data() + "/applications/kelmora.desktop";
        QVERIFY(Start({}));
        // An ordinary start registers the file type, with no switch needed.
        QVERIFY(QFile::exists(mime));
        QVERIFY(QFile::exists(desktop));
        m_app.reset();
        // Unregistering is the whole job of this run: InitInstance returns false with exit code 0,
        // and both files are gone.
        QVERIFY(!Start({"/unregister"}));
        QCOMPARE(m_app->ExitCode(), 0);
        QVERIFY(!QFile::exists(mime));
        QVERIFY(!QFile::exists(desktop));
    }
    void exitAsksToSaveAModifiedDocument() {
        QVERIFY(Start({}));
        m_app->Document()->SetModifiedFlag();
        {
            ScriptedMessages box;  // cancels
            m_app->Router().Execute(ID_APP_EXIT);
            QCOMPARE(box.Shown().size(), size_t(1));
        }
        QVERIFY(m_app->MainWindow()->isVisible());
        {
            // Answering no gives up the changes and lets the window close, where the cancel above
            // kept it open.
            ScriptedMessages box({MsgAnswer::no});
            m_app->Router().Execute(ID_APP_EXIT);
        }
        QVERIFY(!m_app->MainWindow()->isVisible());
    }
    void recentFileEntriesFillTheirActions() {
        QVERIFY(Start({}));
        while (m_app->RecentFiles().Count()) m_app->RecentFiles().Remove(0);
        QAction* first = m_app->Router().Action(ID_FILE_MRU_FIRST, "ID_FILE_MRU_FILE1");
        QAction* second = m_app->Router().Action(ID_FILE_MRU_FIRST + 1, "ID_FILE_MRU_FILE2");
        m_app->Router().UpdateActions();
        // With an empty list the first entry stays visible as a disabled placeholder, and the
        // second is hidden.
        QCOMPARE(first->text(), QString("最新のﾌｧｲﾙ"));
        QVERIFY(!first->isEnabled());
        QVERIFY(!second->isVisible());
        QString a = MakeDocument(File("a&b.kel"), "a");
        QString b = MakeDocument(File("b.kel"), "b");
        m_app->Docs().OpenDocumentFile(a);
        m_app->Docs().OpenDocumentFile(b);
        // The newest file comes first, so b, opened last, has number 1. The texts must be up to
        // date without another UpdateActions call.
        QCOMPARE(first->text(), "&1 " + b);
        // The single ampersand marks the shortcut key 1 or 2. The one in the file name is doubled,
        // since a menu would otherwise take it for another shortcut mark.
        QCOMPARE(second->text(), "&2 " + g_home->Root() + "/a&&b.kel");
        QVERIFY(second->isVisible() && second->isEnabled());
        second->trigger();
        QCOMPARE(g_pControl->m_strBuildingName, std::string("a"));
    }
    void aboutBoxShowsTheVersionAndTheProgramIcon() {
        QVERIFY(Start({}));
        CAboutDlg dlg;
        QCOMPARE(dlg.windowTitle(), QString("ﾊﾞｰｼﾞｮﾝ情報"));
        auto* version = dlg.findChild<QLabel*>("version");
        QVERIFY(version);
        QCOMPARE(version->text(), QString("Kelmora Version 1.11"));
        auto* icon = dlg.findChild<QLabel*>("icon");
        QVERIFY(icon);
        QImage img = icon->pixmap().toImage();
        QCOMPARE(img.size(), QSize(32, 32));
        QVERIFY(kel::test::DarkPixels(img) > 50);
        QVERIFY(!m_app->MainWindow()->windowIcon().isNull());
    }
    void twoRunsKeepTheRecentFilesAndTheSettings() {
        QTemporaryDir config;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Both children share this folder, so the second finds what the first saved, and neither
        // touches the settings used by the other tests.
        env.insert("XDG_CONFIG_HOME", config.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QStringList files;
        for (int i = 1; i <= 5; ++i)
            files << MakeDocument(File(QString("run%1.kel").arg(i)), "run");
        auto run = [&](const QStringList& args, QString* out) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(QCoreApplication::applicationFilePath(), args);
            // Waits at most 60 seconds, so a child that hangs fails the test and does not block it
            // for good.
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitStatus(), QProcess::NormalExit);
            QCOMPARE(p.exitCode(), 0);
            *out = QString::fromUtf8(p.readAllStandardOutput());
        };
        QString first, second;
        run(QStringList{"--run", "first"} + files, &first);
        run({"--run", "second"}, &second);
        QStringList lines = second.split('\n', Qt::SkipEmptyParts);
        QStringList expected;
        // Five files were opened but four are remembered, newest first: files[4] down to files[1],
        // that is run5 to run2. The oldest, run1, has dropped out.
        for (int i = 4; i >= 1; --i) expected << "recent\t" + files[i];
        expected << "figure\t9"
                 << "colour\t" + QString::number(0x123456) + "\t" + QString::number(0xABCDEF)
                 << "font\tＭＳ ゴシック\t-16"
                 << "lines\t55\t頁%d";
        QCOMPARE(lines, expected);
    }
};

int main(int argc, char** argv) {
    // Tested before the temporary home is made, since a child with a home of its own would not see
    // the folder the parent gave it. The count of 3 makes sure that argv[2] exists.
    if (argc >= 3 && std::strcmp(argv[1], "--run") == 0) {
        QApplication app(argc, argv);
        kel::InitNumericLocale();
        // Drops the program name, --run and the scenario name, leaving the files to open.
        QStringList args = QCoreApplication::arguments().mid(3);
        return RunScenario(QString::fromLocal8Bit(argv[2]), args);
    }
    // Lives in main, so the folder stays until qExec has returned; g_home only points to it.
    kel::test::TempHome home;
    g_home = &home;
    // Qt takes its locale from the environment when QApplication is made.
    g_commaLocale = kel::test::UseCommaLocale();
    if (g_commaLocale) qputenv("LC_ALL", "de_DE.UTF-8");
    // Trying out the comma locale can leave it active. Going back to C makes sure that the comma
    // seen by the locale test comes from QApplication.
    kel::test::RestoreCLocale();
    QApplication app(argc, argv);
    StartupTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "startup_qtest.moc"
