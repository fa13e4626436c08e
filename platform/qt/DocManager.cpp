#include "platform/qt/DocManager.h"

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QMimeData>
#include <QTimer>

#include "platform/qt/Choosers.h"
#include "platform/qt/RecentFileList.h"
#include "platform/qt/WaitCursor.h"

namespace kel {
namespace {

QStringList LocalFiles(const QList<QUrl>& urls) {
    QStringList files;
    for (const QUrl& u : urls)
        if (u.isLocalFile() && !u.toLocalFile().isEmpty()) files << u.toLocalFile();
    return files;
}

QString FullPath(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace

DocManager::DocManager(DocTemplate tmpl, CommandRouter* router, RecentFileList* recent,
                       QObject* parent)
    : QObject(parent), m_template(std::move(tmpl)), m_router(router), m_recent(recent) {}

DocManager::~DocManager() { CloseAll(); }

QString DocManager::DefaultTitle() const { return QStringLiteral("無題"); }

void DocManager::UpdateFrameTitle() {
    if (!m_frame) return;
    QString title = m_document ? m_document->GetTitle() : QString();
    m_frame->setWindowTitle(title.isEmpty() ? m_template.appTitle
                                            : title + QStringLiteral(" - ") + m_template.appTitle);
}

bool DocManager::CreateDocumentAndFrame() {
    m_document = m_template.createDocument();
    if (!m_document) return false;
    m_document->m_pManager = this;
    if (m_router) m_router->SetTarget(CommandRouter::document, m_document.get());
    m_frame = m_template.createFrame(*m_document);
    if (!m_frame) {
        CloseAll();
        return false;
    }
    m_frame->setAcceptDrops(true);
    m_frame->installEventFilter(this);
    if (m_router)
        m_router->SetTarget(CommandRouter::frame, dynamic_cast<CommandTarget*>(m_frame.get()));
    return true;
}

void DocManager::CloseAll() {
    // The frame goes first: it may still use the document while it closes.
    if (m_frame) {
        m_frame->removeEventFilter(this);
        m_frame.reset();
    }
    if (m_document) {
        if (m_router) m_router->SetTarget(CommandRouter::document, nullptr);
        m_document.reset();
    }
}

void DocManager::AfterNewOrOpen() {
    m_document->InitialUpdateViews();
    UpdateFrameTitle();
    if (m_makeVisible && m_frame && !m_frame->isVisible()) {
        if (m_template.showFrame)
            m_template.showFrame(*m_frame);
        else
            m_frame->show();
    }
    if (m_router) m_router->UpdateActions();
}

bool DocManager::OnFileNew() {
    bool created = false;
    if (!m_document) {
        if (!CreateDocumentAndFrame()) return false;
        created = true;
    } else if (!m_document->SaveModified()) {
        return false;
    }
    m_document->m_strPathName.clear();
    m_document->SetTitle(DefaultTitle());
    if (!m_document->OnNewDocument()) {
        if (created) CloseAll();
        return false;
    }
    AfterNewOrOpen();
    return true;
}

void DocManager::OnFileOpen() {
    QString path = ChooseOpenFile(m_frame.get(), QStringLiteral("開く"), QString(),
                                  m_template.filterName + QStringLiteral(";;すべてのファイル (*)"));
    if (!path.isEmpty()) OpenDocumentFile(path);
}

OpenResult DocManager::OpenDocumentFile(const QString& path) {
    QString full = FullPath(path);
    // The file that is open already is not read again.
    if (m_document && !m_document->GetPathName().isEmpty() &&
        FullPath(m_document->GetPathName()) == full) {
        if (m_frame) m_frame->activateWindow();
        return OpenResult::opened;
    }
    bool created = false;
    if (!m_document) {
        if (!CreateDocumentAndFrame()) return OpenResult::failed;
        created = true;
    } else if (!m_document->SaveModified()) {
        return OpenResult::cancelled;
    }
    OpenOutcome outcome;
    {
        WaitCursor wait;
        outcome = m_document->OnOpenDocument(full);
    }
    switch (outcome) {
    case OpenOutcome::opened:
        m_document->SetModifiedFlag(false);
        m_document->SetPathName(full);
        AfterNewOrOpen();
        return OpenResult::opened;
    case OpenOutcome::keepDocument:
        if (created) CloseAll();
        return OpenResult::failed;
    }
    return OpenResult::failed;
}

void DocManager::OnOpenRecentFile(int index) {
    if (!m_recent || index < 0 || index >= m_recent->Count()) return;
    QString path = m_recent->Entries()[index];
    if (OpenDocumentFile(path) == OpenResult::failed) {
        // The list may have changed while the file was tried.
        int at = m_recent->Entries().indexOf(path);
        if (at >= 0) m_recent->Remove(at);
    }
}

void DocManager::OpenDroppedFiles(const QList<QUrl>& urls) {
    QStringList files = LocalFiles(urls);
    if (files.isEmpty()) return;
    // Not inside the drop event: opening may ask questions.
    QTimer::singleShot(0, this, [this, files] {
        if (m_frame) m_frame->activateWindow();
        for (const QString& f : files) OpenDocumentFile(f);
    });
}

bool DocManager::SaveAllModified() { return !m_document || m_document->SaveModified(); }

bool DocManager::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_frame.get()) return false;
    switch (event->type()) {
    case QEvent::Close:
        if (!SaveAllModified()) {
            event->ignore();
            return true;
        }
        return false;
    case QEvent::DragEnter: {
        auto* e = static_cast<QDragEnterEvent*>(event);
        if (e->mimeData()->hasUrls() && !LocalFiles(e->mimeData()->urls()).isEmpty()) {
            e->acceptProposedAction();
            return true;
        }
        return false;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        if (e->mimeData()->hasUrls()) {
            OpenDroppedFiles(e->mimeData()->urls());
            e->acceptProposedAction();
            return true;
        }
        return false;
    }
    default: return false;
    }
}

}  // namespace kel
