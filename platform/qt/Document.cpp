/*
 * Keeps a document and its views linked from both ends and sends each save through DoSave. The
 * save command and a Yes in SaveModified go through DoFileSave, which passes on either the current
 * path or an empty one that makes DoSave ask for a target. DoSave clears the modified flag and
 * takes the new path after OnSaveDocument succeeds, so a cancelled or failed save leaves both as
 * they were.
 */
#include "platform/qt/Document.h"

#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <algorithm>

#include "platform/qt/Choosers.h"
#include "platform/qt/CommandIds.h"
#include "platform/qt/DocManager.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/RecentFileList.h"
#include "platform/qt/WaitCursor.h"

namespace kel {

ViewBase::~ViewBase() {
    if (m_pDocument) m_pDocument->RemoveView(this);
}

Document::Document() {
    OnCommand(ID_FILE_SAVE, [this] { DoFileSave(); });
    OnCommand(ID_FILE_SAVE_AS, [this] { DoSave(QString()); });
}

Document::~Document() {
    // The views can outlive the document; with a null pointer their destructor no longer calls
    // RemoveView on a destroyed document.
    for (ViewBase* v : m_views) v->m_pDocument = nullptr;
}

bool Document::OnNewDocument() {
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

void Document::SetPathName(const QString& path, bool addToRecent) {
    m_strPathName = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    SetTitle(QFileInfo(m_strPathName).fileName());
    if (addToRecent && m_pManager && m_pManager->RecentFiles())
        m_pManager->RecentFiles()->Add(m_strPathName);
}

void Document::SetTitle(const QString& title) {
    m_strTitle = title;
    if (m_pManager) m_pManager->UpdateFrameTitle();
}

bool Document::SaveModified() {
    if (!IsModified()) return true;
    QString name = m_strPathName.isEmpty() ? m_strTitle : m_strPathName;
    QWidget* parent = m_pManager ? static_cast<QWidget*>(m_pManager->Frame()) : nullptr;
    switch (ShowMessage(QStringLiteral("%1 への変更を保存しますか?").arg(name),
                        MsgButtons::yesNoCancel, MsgIcon::question, parent)) {
    case MsgAnswer::yes: return DoFileSave();
    case MsgAnswer::no: return true;
    // Any answer but Yes or No counts as a cancel, and the caller has to give up what it was about
    // to do.
    default: return false;
    }
}

bool Document::DoFileSave() {
    QFileInfo info(m_strPathName);
    // isWritable is false for a missing file too, so existence is tested first: a path whose file
    // has gone is written again without asking, while a read-only file leads to save-as.
    if (m_strPathName.isEmpty() || (info.exists() && !info.isWritable()))
        return DoSave(QString());
    return DoSave(m_strPathName);
}

bool Document::DoSave(const QString& path, bool replace) {
    QString target = path;
    if (target.isEmpty()) {
        const DocTemplate* tmpl = m_pManager ? &m_pManager->Template() : nullptr;
        QString ext = tmpl ? tmpl->extension : QString();
        QString start = m_strPathName;
        if (start.isEmpty()) {
            start = m_strTitle;
            // A slash in the title would be taken as a directory: the title "a/b" with the
            // extension ".txt" gives "ab.txt".
            start.remove(QLatin1Char('/'));
            if (!ext.isEmpty() && !start.endsWith(ext)) start += ext;
        }
        QWidget* parent = m_pManager ? static_cast<QWidget*>(m_pManager->Frame()) : nullptr;
        target = ChooseSaveFile(parent, QStringLiteral("名前を付けて保存"), start,
                                tmpl ? tmpl->filterName : QString());
        if (target.isEmpty()) return false;
        // The file dialog of the desktop does not add the extension itself.
        if (QFileInfo(target).suffix().isEmpty() && !ext.isEmpty()) target += ext;
    }
    {
        WaitCursor wait;
        if (!OnSaveDocument(target)) return false;
    }
    SetModifiedFlag(false);
    if (replace) SetPathName(target);
    return true;
}

void Document::AddView(ViewBase* view) {
    if (std::find(m_views.begin(), m_views.end(), view) != m_views.end()) return;
    // A view belongs to one document at a time. Left in the old list, it would still get that
    // document's updates, and its destructor would unregister it from the new one alone.
    if (view->m_pDocument) view->m_pDocument->RemoveView(view);
    m_views.push_back(view);
    view->m_pDocument = this;
}

void Document::RemoveView(ViewBase* view) {
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
    if (view->m_pDocument == this) view->m_pDocument = nullptr;
}

void Document::UpdateAllViews(ViewBase* sender, long hint, void* hintObject) {
    // Iterates over a copy, because a view's OnUpdate may add or remove views and so invalidate
    // iterators into m_views.
    std::vector<ViewBase*> views = m_views;
    for (ViewBase* v : views)
        if (v != sender) v->OnUpdate(sender, hint, hintObject);
}

void Document::InitialUpdateViews() {
    std::vector<ViewBase*> views = m_views;
    for (ViewBase* v : views) v->OnInitialUpdate();
}

}  // namespace kel
