// The main frame: menus, toolbar, status bar, the dialog bar of load cases and range
// selection, and the two-row splitter with the graphical view above the report view.
// Its placement and the splitter height live in the profile section "WindowSize".
#pragma once

#include <QMainWindow>
#include <QRect>
#include <QToolBar>
#include <functional>
#include <string>

#include "platform/qt/CommandRouter.h"
#include "platform/qt/Document.h"

class QLabel;
class QSplitter;
class CKelTextView;
class CKelView;

namespace kel {

// "%04d %04d %04d %04d" of left, top, right and bottom (right and bottom exclusive).
std::string FormatWindowRect(const QRect& r);
// Four whitespace-separated integers; a missing one counts as 0.
QRect ParseWindowRect(const std::string& text);

}  // namespace kel

// The bar under the toolbar; the graphical view handles its controls.
class CDialogBar : public QToolBar {
    Q_OBJECT
public:
    explicit CDialogBar(QWidget* parent = nullptr);
    // A control by its id (kel::IDC_CASE_BASIC ...), or null.
    QWidget* Control(int id) const;
    // The eight load-case and range controls; the labels stay as they are.
    void EnableControls(bool on);
};

// The dialog bar of the frame that holds the widget, or null.
CDialogBar* FindDialogBar(const QWidget* widget);

class CMainFrame : public QMainWindow, public kel::CommandTarget {
    Q_OBJECT
public:
    // Builds the bars and the panes (OnCreate, OnCreateClient) and adds the views to doc.
    explicit CMainFrame(kel::Document& doc);
    // Stores the placement, the bar state and the splitter height.
    ~CMainFrame() override;

    // Shows the frame; the first time with the placement of the last run.
    void ActivateFrame();

    QSplitter* Splitter() const { return m_wndSplitter; }
    QWidget* Pane(int row) const;
    int ActivePane() const { return m_nActivePane; }
    // Makes the pane the one that commands go to first.
    void SetActivePane(int row);
    CKelView* KelView() const { return m_pKelView; }
    CKelTextView* TextView() const { return m_pTextView; }
    CDialogBar* DialogBar() const { return m_wndDlgBar; }
    QToolBar* ToolBar() const { return m_wndToolBar; }

    QLabel* StatusPane(int pane) const;
    void SetPaneText(int pane, const QString& text);
    // The caps-lock and num-lock panes.
    void SetLockIndicators(bool caps, bool num);

    void OnNextPane(int step);
    void OnSplit();
    void OnHelp();
    void OnContextHelp();
    // The help file beside the program: its name with ".html".
    static QString HelpFilePath();
    // Test hook: opens the help file instead of the desktop; returns whether it was opened.
    using FileOpener = std::function<bool(const QString& path)>;
    static FileOpener SetHelpOpener(FileOpener opener);

    bool m_bFirstActivate = true;
    int m_nPaneHeight = 600;

protected:
    QMenu* createPopupMenu() override { return nullptr; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void OnCreateClient(kel::Document& doc);
    void EndSplit(bool accept);

    kel::CommandRouter* m_pRouter = nullptr;
    QSplitter* m_wndSplitter = nullptr;
    CDialogBar* m_wndDlgBar = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    QLabel* m_panes[6] = {};
    CKelView* m_pKelView = nullptr;
    CKelTextView* m_pTextView = nullptr;
    int m_nActivePane = 0;
    bool m_bSplitting = false;
    int m_nSplitStart = 0;
};
