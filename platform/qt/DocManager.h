// The single-document template: one document and one frame window for the whole run.
// New and Open reuse the document; the frame's close asks to save; dropped files open.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

#include "platform/qt/CommandRouter.h"
#include "platform/qt/Document.h"

class QMainWindow;

namespace kel {

class RecentFileList;

struct DocTemplate {
    QString appTitle = QStringLiteral("Kelmora");        // "<document> - Kelmora"
    QString filterName = QStringLiteral("Kelmora Files (*.kel)");
    QString extension = QStringLiteral(".kel");
    std::function<std::unique_ptr<Document>()> createDocument;
    // The frame builds its own panes; it is a command target when it derives from one.
    std::function<std::unique_ptr<QMainWindow>(Document&)> createFrame;
    // Shows the frame after its first document; empty: show().
    std::function<void(QMainWindow&)> showFrame;
};

enum class OpenResult { opened, cancelled, failed };

class DocManager : public QObject {
    Q_OBJECT
public:
    DocManager(DocTemplate tmpl, CommandRouter* router, RecentFileList* recent,
               QObject* parent = nullptr);
    ~DocManager() override;

    Document* GetDocument() const { return m_document.get(); }
    QMainWindow* Frame() const { return m_frame.get(); }
    const DocTemplate& Template() const { return m_template; }
    RecentFileList* RecentFiles() const { return m_recent; }
    CommandRouter* Router() const { return m_router; }

    // File > New; false when cancelled or the new document failed.
    bool OnFileNew();
    // File > Open: chooser, then the open.
    void OnFileOpen();
    OpenResult OpenDocumentFile(const QString& path);
    // A recent-file entry; the entry is dropped when its open fails.
    void OnOpenRecentFile(int index);
    // Opens the local files one after another (after the current event); others are ignored.
    void OpenDroppedFiles(const QList<QUrl>& urls);

    // The save prompt for closing; true when the program may close.
    bool SaveAllModified();
    // Ends the frame, then the document.
    void CloseAll();

    // Whether the frame is shown after a new or opened document (off while printing from
    // the command line).
    void SetMakeVisible(bool visible) { m_makeVisible = visible; }

    QString DefaultTitle() const;
    void UpdateFrameTitle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool CreateDocumentAndFrame();
    void AfterNewOrOpen();

    DocTemplate m_template;
    CommandRouter* m_router;
    RecentFileList* m_recent;
    std::unique_ptr<Document> m_document;
    std::unique_ptr<QMainWindow> m_frame;
    bool m_makeVisible = true;
};

}  // namespace kel
