// The document side of the single-document shell: path, title, modified flag, the save
// prompt and saving, and the views that show the document.
#pragma once

#include <QString>
#include <vector>

#include "platform/qt/CommandRouter.h"

namespace kel {

class Document;
class DocManager;

// A window that shows a document and redraws on its updates.
class ViewBase {
public:
    virtual ~ViewBase();
    Document* GetDocument() const { return m_pDocument; }
    // After each new or opened document; by default a plain update.
    virtual void OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
    virtual void OnUpdate(ViewBase* sender, long hint, void* hintObject) = 0;

private:
    friend class Document;
    Document* m_pDocument = nullptr;
};

// What a failed open leaves behind.
enum class OpenOutcome {
    opened,         // the document holds the file
    keepDocument,   // refused before anything changed: the previous document stays
};

class Document : public CommandTarget {
public:
    Document();
    ~Document() override;

    // Empties the document for a new one; derived classes call it first.
    virtual bool OnNewDocument();
    virtual OpenOutcome OnOpenDocument(const QString& path) = 0;
    // Writes the file; false when it was not written (the user has been told).
    virtual bool OnSaveDocument(const QString& path) = 0;
    virtual void DeleteContents() {}

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

    const QString& GetPathName() const { return m_strPathName; }
    // Takes the file's name as title and, when asked, puts it on the recent-file list.
    void SetPathName(const QString& path, bool addToRecent = true);
    const QString& GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& title);

    // Asks whether to save a modified document: Yes saves, No goes on, Cancel (or a failed
    // save) returns false.
    virtual bool SaveModified();
    // Save: to the document's path, or through save-as when it has none or cannot be written.
    bool DoFileSave();
    // Save-as when path is empty; replace takes the new path as the document's.
    bool DoSave(const QString& path, bool replace = true);

    void AddView(ViewBase* view);
    void RemoveView(ViewBase* view);
    const std::vector<ViewBase*>& Views() const { return m_views; }
    void UpdateAllViews(ViewBase* sender, long hint = 0, void* hintObject = nullptr);
    void InitialUpdateViews();

    DocManager* Manager() const { return m_pManager; }

private:
    friend class DocManager;
    DocManager* m_pManager = nullptr;
    QString m_strPathName;
    QString m_strTitle;
    bool m_bModified = false;
    std::vector<ViewBase*> m_views;
};

}  // namespace kel
