// The application object: start-up in its fixed order, the one model, the document template,
// the command line, and the application's own commands (About, New, Open, Print Setup, Exit,
// the recent files).
#pragma once

#include <QMainWindow>
#include <QObject>
#include <QStringList>
#include <memory>

#include "platform/qt/CommandLine.h"
#include "platform/qt/CommandRouter.h"
#include "platform/qt/DocManager.h"
#include "platform/qt/RecentFileList.h"

class CKelDoc;

namespace kel {

// Qt takes the user's locale for C number conversion; files and reports always use ".".
void InitNumericLocale();

// The frame until the main frame with its panes exists.
std::unique_ptr<QMainWindow> CreateMainWindow();

}  // namespace kel

class CKelApp : public QObject, public kel::CommandTarget {
    Q_OBJECT
public:
    CKelApp();
    ~CKelApp() override;

    // The running application (null before and after).
    static CKelApp* Instance();

    // args: the arguments after the program name, as Qt left them. False ends the program
    // (ExitCode tells how).
    bool InitInstance(const QStringList& args);
    // Closes the frame and the document, then deletes the model; returns the exit code.
    int ExitInstance();
    int ExitCode() const { return m_nExitCode; }
    void SetExitCode(int code) { m_nExitCode = code; }

    kel::CommandRouter& Router() { return m_router; }
    kel::DocManager& Docs() { return *m_docs; }
    kel::RecentFileList& RecentFiles() { return m_recent; }
    CKelDoc* Document() const;
    QMainWindow* MainWindow() const;

    void OnAppAbout();
    void OnFilePrintSetup();
    void OnAppExit();

private:
    bool ProcessShellCommand(const kel::CommandLineInfo& info);

    kel::CommandRouter m_router;
    kel::RecentFileList m_recent{4};
    std::unique_ptr<kel::DocManager> m_docs;
    int m_nExitCode = 0;
};
