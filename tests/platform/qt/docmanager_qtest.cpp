/*
 * Tests how a DocManager creates, opens, saves, drops and closes documents, using a small document
 * type whose content is one string. Before a test, init() builds a new folder, recent-file list
 * and manager with an untitled document; cleanup() takes the manager and list entries away again.
 * A test acts through the manager, the document's commands or the frame window, then compares
 * text, path, modified flag, title and recent list. Prompts are answered by ScriptedMessages and
 * ScriptedChoosers objects, which must exist before the action that raises the prompt and stop
 * answering when their scope ends.
 */
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QMainWindow>
#include <QMimeData>
#include <QtTest>

#include "../../common/TempHome.h"
#include "platform/qt/Choosers.h"
#include "platform/qt/CommandIds.h"
#include "platform/qt/DocManager.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/RecentFileList.h"

using namespace kel;

// Being static, it is built before main() creates the application. The folders of the tests lie
// below its root.
static kel::test::TempHome g_home;

namespace {

// A document whose files are "DOC <text>"; "REFUSE" is refused before anything changes and
// "DAMAGED" fails part-way through.
class TextDoc : public Document {
public:
    // The base class decides first; when it refuses, text keeps its old value.
    bool OnNewDocument() override {
        if (!Document::OnNewDocument()) return false;
        text = "new";
        return true;
    }
    // Counts the call even when the file cannot be opened, so a test can tell whether the manager
    // tried to read. The text is assigned only once the prefix has matched, so a keepDocument
    // return leaves the document as it was.
    OpenOutcome OnOpenDocument(const QString& path) override {
        ++reads;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return OpenOutcome::keepDocument;
        QString s = QString::fromUtf8(f.readAll());
        if (s.startsWith("DOC ")) {
            // Drops the four characters of the prefix: "DOC good" gives "good".
            text = s.mid(4);
            return OpenOutcome::opened;
        }
        return OpenOutcome::keepDocument;
    }
    // Writes the prefix that OnOpenDocument() looks for, so a saved file can be opened again. A
    // path in a folder that does not exist makes open() fail and so gives false.
    bool OnSaveDocument(const QString& path) override {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) return false;
        f.write(("DOC " + text).toUtf8());
        return true;
    }
    QString text;
    int reads = 0;
};

// A failing QVERIFY returns from this helper only. The calling test is marked as failed but runs
// on.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened reads as empty, so a missing file shows up as a failed comparison
// in the caller.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Qt Test runs the private slots as tests, apart from init() and cleanup(), which it calls around
// each of them.
class DocManagerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RecentFileList> m_recent;
    // Holds a plain pointer to the list in m_recent, so the list must outlive it. Declared after
    // the list, it is also destroyed before it.
    std::unique_ptr<DocManager> m_mgr;
    QString m_dir;

    // Fetched anew on each call, so no test keeps a pointer across a change of document. The cast
    // holds because the template in init() creates only TextDoc objects.
    TextDoc* Doc() const { return static_cast<TextDoc*>(m_mgr->GetDocument()); }
    QString File(const QString& name) const { return m_dir + "/" + name; }

private slots:
    void init() {
        static int n = 0;
        // The counter outlives the test objects' state, giving files1, files2 and so on, so one
        // test does not see the files of another.
        m_dir = g_home.Root() + "/files" + QString::number(++n);
        QDir().mkpath(m_dir);
        m_recent = std::make_unique<RecentFileList>(4);
        // Stores the still empty list over the one an earlier test may have left in the settings.
        m_recent->WriteList();
        DocTemplate t;
        t.createDocument = [] { return std::make_unique<TextDoc>(); };
        t.createFrame = [](Document&) { return std::make_unique<QMainWindow>(); };
        m_mgr = std::make_unique<DocManager>(t, nullptr, m_recent.get());
        // The tests use Doc() and the frame at once, so a document must exist. If this fails, Qt
        // Test skips the test function.
        QVERIFY(m_mgr->OnFileNew());
    }
    void cleanup() {
        // The manager goes first, while the list it points to is still alive.
        m_mgr.reset();
        while (m_recent->Count()) m_recent->Remove(0);
    }

    void newDocumentIsUntitledAndShown() {
        QCOMPARE(Doc()->text, QString("new"));
        QCOMPARE(m_mgr->Frame()->windowTitle(), QString("無題 - Kelmora"));
        QVERIFY(m_mgr->Frame()->isVisible());
        QVERIFY(m_mgr->Frame()->acceptDrops());
    }
    // The steps build on each other: cancel must leave the document edited and modified, or the
    // yes step after it would have nothing to ask about or save.
    void savePromptOnNewFollowsTheAnswer() {
        Doc()->text = "edited";
        Doc()->SetModifiedFlag();
        {
            ScriptedMessages box({MsgAnswer::cancel});
            QVERIFY(!m_mgr->OnFileNew());
            QCOMPARE(box.Texts(), QStringList({"無題 への変更を保存しますか?"}));
            QCOMPARE(box.Shown()[0].buttons, MsgButtons::yesNoCancel);
            QCOMPARE(Doc()->text, QString("edited"));
        }
        {
            // Yes saves through save-as; the extension is added when the name has none.
            ScriptedMessages box({MsgAnswer::yes});
            // The chosen name has no extension. Both the file on disk and the recent entry must
            // carry the completed name, frame1.kel.
            ScriptedChoosers chooser({File("frame1")});
            QVERIFY(m_mgr->OnFileNew());
            QCOMPARE(chooser.Requests().at(0).startPath, QString("無題.kel"));
            QCOMPARE(ReadFile(File("frame1.kel")), QByteArray("DOC edited"));
            QCOMPARE(Doc()->text, QString("new"));
            QCOMPARE(m_recent->Entries(), QStringList({File("frame1.kel")}));
        }
        Doc()->text = "dropped";
        Doc()->SetModifiedFlag();
        {
            ScriptedMessages box({MsgAnswer::no});
            QVERIFY(m_mgr->OnFileNew());
            QCOMPARE(Doc()->text, QString("new"));
        }
        // Cancelling the save-as cancels the new document as well.
        Doc()->SetModifiedFlag();
        {
            ScriptedMessages box({MsgAnswer::yes});
            // An empty script acts as a user who cancels the chooser.
            ScriptedChoosers chooser;
            QVERIFY(!m_mgr->OnFileNew());
            // The document must still count as modified, since its text was not written anywhere.
            QVERIFY(Doc()->IsModified());
        }
    }
    void saveSaveAsAndOpen() {
        Doc()->text = "A";
        Doc()->SetModifiedFlag();
        {
            ScriptedChoosers chooser({File("a.kel")});
            QVERIFY(Doc()->RunCommand(ID_FILE_SAVE));
            QCOMPARE(chooser.Requests().size(), size_t(1));
            QCOMPARE(chooser.Requests()[0].filter, QString("Kelmora Files (*.kel)"));
        }
        QVERIFY(!Doc()->IsModified());
        QCOMPARE(m_mgr->Frame()->windowTitle(), QString("a.kel - Kelmora"));
        // Save again goes to the same file without asking.
        Doc()->text = "A2";
        {
            ScriptedChoosers chooser;
            // The text was changed without setting the modified flag, so this also shows that the
            // save command writes an unmodified document.
            Doc()->RunCommand(ID_FILE_SAVE);
            QVERIFY(chooser.Requests().empty());
        }
        QCOMPARE(ReadFile(File("a.kel")), QByteArray("DOC A2"));
        {
            ScriptedChoosers chooser({File("b.kel")});
            Doc()->RunCommand(ID_FILE_SAVE_AS);
        }
        QCOMPARE(Doc()->GetPathName(), File("b.kel"));
        WriteFile(File("c.kel"), "DOC C");
        QCOMPARE(m_mgr->OpenDocumentFile(File("c.kel")), OpenResult::opened);
        QCOMPARE(Doc()->text, QString("C"));
        QCOMPARE(m_mgr->Frame()->windowTitle(), QString("c.kel - Kelmora"));
        // Files enter the list by saving (a.kel, b.kel) as well as by opening (c.kel), with the
        // latest in front.
        QCOMPARE(m_recent->Entries(), QStringList({File("c.kel"), File("b.kel"), File("a.kel")}));
    }
    // The target folder is never created, so OnSaveDocument() returns false. Path, modified flag
    // and recent list may change only after a successful write.
    void aFailedSaveKeepsTheDocumentAsItWas() {
        Doc()->SetModifiedFlag();
        ScriptedChoosers chooser({File("no/such/folder/x.kel")});
        // An empty path makes DoSave() take the name from the chooser.
        QVERIFY(!Doc()->DoSave(QString()));
        QVERIFY(Doc()->IsModified());
        QVERIFY(Doc()->GetPathName().isEmpty());
        QVERIFY(m_recent->Entries().isEmpty());
    }
    void refusedFileKeepsTheOpenDocument() {
        WriteFile(File("good.kel"), "DOC good");
        WriteFile(File("refused.kel"), "REFUSE");
        m_mgr->OpenDocumentFile(File("good.kel"));
        Doc()->text = "edited";
        Doc()->SetModifiedFlag();
        // One "no" is ready for each of the two opens below. It lets the open go ahead without
        // saving, so what keeps the edited text is the failed open and not a cancelled prompt.
        ScriptedMessages box({MsgAnswer::no, MsgAnswer::no});
        QCOMPARE(m_mgr->OpenDocumentFile(File("refused.kel")), OpenResult::failed);
        QCOMPARE(Doc()->text, QString("edited"));
        QCOMPARE(Doc()->GetPathName(), File("good.kel"));
        QVERIFY(Doc()->IsModified());
        QCOMPARE(m_mgr->Frame()->windowTitle(), QString("good.kel - Kelmora"));
        QCOMPARE(m_recent->Entries(), QStringList({File("good.kel")}));
        // Fails by another route than the refused file: here the file cannot be opened at all.
        QCOMPARE(m_mgr->OpenDocumentFile(File("missing.kel")), OpenResult::failed);
        QCOMPARE(Doc()->text, QString("edited"));
    }
    void theOpenFileIsNotReadAgain() {
        WriteFile(File("a.kel"), "DOC A");
        m_mgr->OpenDocumentFile(File("a.kel"));
        int reads = Doc()->reads;
        // Marks the text in memory: a second read would put "A" back.
        Doc()->text = "edited";
        // The same file spelt differently, so the manager has to see past the "/./" to recognise
        // it.
        QCOMPARE(m_mgr->OpenDocumentFile(m_dir + "/./a.kel"), OpenResult::opened);
        QCOMPARE(Doc()->reads, reads);
        QCOMPARE(Doc()->text, QString("edited"));
    }
    void recentListKeepsFourMostRecentFirst() {
        // Five files go into a list made for four, so 1.kel, the oldest, falls off the end.
        for (QString n : {"1", "2", "3", "4", "5"}) {
            WriteFile(File(n + ".kel"), "DOC " + n.toUtf8());
            m_mgr->OpenDocumentFile(File(n + ".kel"));
        }
        QStringList expected{File("5.kel"), File("4.kel"), File("3.kel"), File("2.kel")};
        QCOMPARE(m_recent->Entries(), expected);
        QCOMPARE(m_recent->MenuText(0), "&1 " + File("5.kel"));

        // Reopening moves an entry to the top; the stored list follows.
        m_mgr->OnOpenRecentFile(2);
        QCOMPARE(Doc()->text, QString("3"));
        expected = QStringList{File("3.kel"), File("5.kel"), File("4.kel"), File("2.kel")};
        QCOMPARE(m_recent->Entries(), expected);
        // The test itself stores nothing here, so what this second list reads was written when the
        // entry moved.
        RecentFileList stored(4);
        stored.ReadList();
        QCOMPARE(stored.Entries(), expected);

        // Cancelling the save prompt is no failure of the file.
        Doc()->SetModifiedFlag();
        {
            ScriptedMessages box({MsgAnswer::cancel});
            m_mgr->OnOpenRecentFile(1);
        }
        QCOMPARE(m_recent->Count(), 4);
        // Clears the flag so that the next open meets no save prompt and can fail only because of
        // the file.
        Doc()->SetModifiedFlag(false);

        // An entry whose open fails is dropped.
        QFile::remove(File("4.kel"));
        // Index 2 of 3, 5, 4, 2 is 4.kel, the file just removed. The open document stays as it is.
        m_mgr->OnOpenRecentFile(2);
        QCOMPARE(m_recent->Entries(), QStringList({File("3.kel"), File("5.kel"), File("2.kel")}));
        QCOMPARE(Doc()->text, QString("3"));
    }
    void closingAsksToSave() {
        Doc()->SetModifiedFlag();
        {
            ScriptedMessages box({MsgAnswer::cancel});
            // close() returns false when the frame refuses the close event, which is how the
            // cancel becomes visible here.
            QVERIFY(!m_mgr->Frame()->close());
            QCOMPARE(box.Shown().size(), size_t(1));
        }
        QVERIFY(m_mgr->Frame()->isVisible());
        {
            ScriptedMessages box({MsgAnswer::no});
            QVERIFY(m_mgr->Frame()->close());
        }
        QVERIFY(!m_mgr->Frame()->isVisible());
    }
    void droppedLocalFilesOpenOneAfterAnother() {
        WriteFile(File("d1.kel"), "DOC d1");
        WriteFile(File("d2.kel"), "DOC d2");
        auto* mime = new QMimeData;
        // The web address stands between two local files to show that it is skipped without
        // stopping the files after it.
        mime->setUrls({QUrl::fromLocalFile(File("d1.kel")), QUrl("https://example.org/x.kel"),
                       QUrl::fromLocalFile(File("d2.kel"))});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_mgr->Frame(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_mgr->Frame(), &drop);
        // Runs the event loop until the text matches or the time is up, so the files may also be
        // opened after the drop event has returned.
        QTRY_COMPARE(Doc()->text, QString("d2"));
        // Both files passed through the list, d1 before d2, so the dropped order was kept.
        QCOMPARE(m_recent->Entries(), QStringList({File("d2.kel"), File("d1.kel")}));
        // The drag and drop events do not own the mime data, so the test frees it once the files
        // are open.
        delete mime;

        // Remote files alone are not taken.
        QMimeData remote;
        remote.setUrls({QUrl("https://example.org/x.kel")});
        QDragEnterEvent remoteEnter(QPoint(5, 5), Qt::CopyAction, &remote, Qt::LeftButton,
                                    Qt::NoModifier);
        // Starts from the ignored state, so an accepted event could only come from the frame's
        // handler.
        remoteEnter.ignore();
        QApplication::sendEvent(m_mgr->Frame(), &remoteEnter);
        QVERIFY(!remoteEnter.isAccepted());
    }
};

// Supplies main() with the application object. The .moc file is included below because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(DocManagerTest)
#include "docmanager_qtest.moc"
