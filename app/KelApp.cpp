/*
 * Starts the program, routes its own commands and shuts it down in a fixed order. The constructor
 * registers handlers; InitInstance then creates the model and the document manager and acts on the
 * command line, whose result decides whether the program goes on. ExitInstance undoes this in
 * reverse, because the document still uses the global model while it is destroyed. The handlers
 * reach documents through m_docs, which exists only between those two calls.
 */
#include "app/KelApp.h"

#include <QCoreApplication>
#include <QFile>
#include <QPrinter>
#include <clocale>

#include "app/AboutDlg.h"
#include "app/KelDoc.h"
#include "app/MainFrame.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "model/SteelTable.h"
#include "platform/qt/CommandIds.h"
#include "platform/qt/Printer.h"
#include "platform/qt/Profile.h"
#include "platform/qt/ShellRegistration.h"

namespace kel {

void InitNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }

}  // namespace kel

namespace {

CKelApp* g_theApp = nullptr;

// Encodes a path as the bytes that the file system calls expect.
std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

// The handlers use m_docs only when they run, so registering them before it exists works; commands
// that need it must wait for InitInstance.
CKelApp::CKelApp() {
    g_theApp = this;
    OnCommand(kel::ID_APP_ABOUT, [this] { OnAppAbout(); });
    OnCommand(kel::ID_FILE_NEW, [this] { m_docs->OnFileNew(); });
    OnCommand(kel::ID_FILE_OPEN, [this] { m_docs->OnFileOpen(); });
    OnCommand(kel::ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); });
    OnCommand(kel::ID_APP_EXIT, [this] { OnAppExit(); });
    OnCommandRange(kel::ID_FILE_MRU_FIRST, kel::ID_FILE_MRU_LAST,
                   [this](int id) { m_docs->OnOpenRecentFile(id - kel::ID_FILE_MRU_FIRST); });
    OnUpdateRange(kel::ID_FILE_MRU_FIRST, kel::ID_FILE_MRU_LAST, [this](kel::CmdUI& ui) {
        int index = ui.m_nID - kel::ID_FILE_MRU_FIRST;
        // With no recent files, the first entry stays as a greyed placeholder and the others are
        // hidden. With two files, indexes 0 and 1 are visible and the rest are not.
        if (m_recent.Count() == 0 && index == 0) {
            ui.SetText(QStringLiteral("最新のﾌｧｲﾙ"));
            ui.Enable(false);
        } else {
            ui.SetVisible(index < m_recent.Count());
            ui.SetText(m_recent.MenuText(index));
        }
    });
    m_router.SetTarget(kel::CommandRouter::application, this);
}

CKelApp::~CKelApp() {
    // m_docs is null once ExitInstance has run, so an earlier explicit call is not repeated here.
    if (m_docs) ExitInstance();
    if (g_theApp == this) g_theApp = nullptr;
}

CKelApp* CKelApp::Instance() { return g_theApp; }

CKelDoc* CKelApp::Document() const {
    // The cast relies on the template in InitInstance, which creates nothing but CKelDoc.
    return m_docs ? static_cast<CKelDoc*>(m_docs->GetDocument()) : nullptr;
}

QMainWindow* CKelApp::MainWindow() const { return m_docs ? m_docs->Frame() : nullptr; }

bool CKelApp::InitInstance(const QStringList& args) {
    // The profile key: everything the document and the frame read lives under Ovik/Kelmora.
    QCoreApplication::setOrganizationName(QStringLiteral("Ovik"));
    QCoreApplication::setApplicationName(QStringLiteral("Kelmora"));
    m_recent.ReadList();

    // Must precede the first document: CKelDoc::OnNewDocument and OnOpenDocument use g_pControl
    // without testing it.
    g_pControl = new CKelControl;
    std::string exeDir = LocalPath(QCoreApplication::applicationDirPath());
    g_pControl->m_strProgramDir = kel::SetupProgramDir(kel::FindShippedDir(exeDir));

    kel::DocTemplate tmpl;
    tmpl.createDocument = [] { return std::make_unique<CKelDoc>(); };
    tmpl.createFrame = [](kel::Document& doc) -> std::unique_ptr<QMainWindow> {
        return std::make_unique<CMainFrame>(doc);
    };
    tmpl.showFrame = [](QMainWindow& frame) { static_cast<CMainFrame&>(frame).ActivateFrame(); };
    m_docs = std::make_unique<kel::DocManager>(std::move(tmpl), &m_router, &m_recent);

    kel::RegisterShellFileTypes(QCoreApplication::applicationFilePath());

    // False does not always mean failure: after printing or unregistering, the exit code is still
    // 0.
    if (!ProcessShellCommand(kel::ParseCommandLine(args))) return false;
    m_router.UpdateActions();
    return true;
}

bool CKelApp::ProcessShellCommand(const kel::CommandLineInfo& info) {
    using Info = kel::CommandLineInfo;
    switch (info.m_nShellCommand) {
    case Info::fileNew:
    case Info::fileDDE:  // no DDE here: the shell passes the file on the command line
        // Without a file name this starts a new document; with one it falls through and opens the
        // file.
        if (info.m_strFileName.isEmpty()) {
            if (!m_docs->OnFileNew() || !MainWindow()) {
                m_nExitCode = 1;
                return false;
            }
            return true;
        }
        [[fallthrough]];
    case Info::fileOpen:
        if (m_docs->OpenDocumentFile(info.m_strFileName) != kel::OpenResult::opened) {
            m_nExitCode = 1;
            return false;
        }
        return true;
    case Info::filePrint:
    case Info::filePrintTo:
        // Printed without showing the window; the program ends when it is done.
        m_docs->SetMakeVisible(false);
        if (m_docs->OpenDocumentFile(info.m_strFileName) != kel::OpenResult::opened) {
            m_nExitCode = 1;
            return false;
        }
        if (info.m_nShellCommand == Info::filePrintTo && !info.m_strPrinterName.isEmpty())
            kel::SharedPrinter().setPrinterName(info.m_strPrinterName);
        // Runs the print command through the router, as a menu entry would, then returns false so
        // that the program ends.
        m_router.Execute(kel::ID_FILE_PRINT_DIRECT);
        return false;
    case Info::appUnregister:
        kel::UnregisterShellFileTypes();
        return false;
    }
    return false;
}

int CKelApp::ExitInstance() {
    // The frame first, then the document, which writes its settings and may write the
    // defaults file from the model; the model goes last. The settings of both are written
    // back in one go.
    {
        const kel::ProfileBatch batch;
        m_docs.reset();
    }
    // CKelDoc's destructor reads g_pControl, so the model can go only after m_docs has been reset.
    // Setting the pointer to null makes a second call delete nothing.
    delete g_pControl;
    g_pControl = nullptr;
    return m_nExitCode;
}

void CKelApp::OnAppAbout() {
    CAboutDlg dlg(MainWindow());
    dlg.exec();
}

void CKelApp::OnFilePrintSetup() { kel::RunPrintSetup(MainWindow()); }

void CKelApp::OnAppExit() {
    // Goes through the window's close event, which the frame can still refuse, instead of ending
    // the event loop directly.
    if (QMainWindow* w = MainWindow()) w->close();
}
