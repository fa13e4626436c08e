// The running program for the Qt tests: a fresh application with its frame and a new
// document, on cleared settings and program-wide values. Make a TempHome first.
#pragma once

#include <QSettings>
#include <memory>

#include "app/KelApp.h"
#include "app/KelDoc.h"
#include "app/MainFrame.h"
#include "editor/KelView.h"
#include "model/Globals.h"

namespace kel::test {

class TestApp {
public:
    // False when the start-up failed; the pane (0 the drawing, 1 the report) is made active.
    bool Start(int activePane = 0) {
        QSettings("Ovik", "Kelmora").clear();
        ResetGlobals();
        m_app = std::make_unique<CKelApp>();
        if (!m_app->InitInstance({})) return false;
        Frame()->SetActivePane(activePane);
        return true;
    }
    void Stop() { m_app.reset(); }

    CKelApp& App() { return *m_app; }
    CMainFrame* Frame() { return static_cast<CMainFrame*>(m_app->MainWindow()); }
    CKelView* View() { return Frame()->KelView(); }
    CKelDoc* Doc() { return m_app->Document(); }
    CommandRouter& Router() { return m_app->Router(); }

private:
    std::unique_ptr<CKelApp> m_app;
};

}  // namespace kel::test
