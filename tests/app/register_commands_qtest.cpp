/*
 * Runs the section and material registration commands through the command router and checks what
 * an edited catalogue does to the open model and its document. Every test starts with the modified
 * flag cleared and a calculation status of 1, so a set flag or a status of 0 afterwards shows that
 * the command took effect. Scripted dialogs play the user: a callback edits the dialog it is
 * given, then PressOK or PressCancel ends it.
 */
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QtTest>
#include <memory>

#include "../common/AppFixture.h"
#include "../common/TempHome.h"
#include "app/Commands.h"
#include "app/KelApp.h"
#include "app/KelDoc.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "model/SteelTable.h"
#include "platform/qt/DialogRunner.h"
#include "platform/qt/MessageBox.h"

using namespace kel;

static kel::test::TempHome g_home;

namespace {

struct CountingView : ViewBase {
    void OnUpdate(ViewBase*, long hint, void*) override {
        ++updates;
        lastHint = hint;
    }
    int updates = 0;
    // Starts at -1, so a view that was never updated cannot pass for one updated with hint 1.
    long lastHint = -1;
};

// Selects the entry of that name in a catalogue dialog's list.
void SelectEntry(Dialog& d, const char* name) {
    auto* list = d.findChild<QListWidget*>("listEntries");
    QList<QListWidgetItem*> found = list->findItems(QString::fromLatin1(name), Qt::MatchExactly);
    // Stops the whole run, because taking the first item of an empty result is not allowed.
    if (found.isEmpty()) qFatal("no entry %s", name);
    list->setCurrentItem(found.first());
}

}  // namespace

class RegisterCommandsTest : public QObject {
    Q_OBJECT

    test::TestApp m_app;
    CKelDoc* Doc() { return m_app.Doc(); }
    CKelControl& Model() { return *g_pControl; }

private slots:
    void init() {
        QVERIFY(m_app.Start());
        Doc()->SetModifiedFlag(false);
        Model().SetCalcStatus(1);
    }
    void cleanup() { m_app.Stop(); }

    void bothMenuItemsAreEnabled() {
        QVERIFY(m_app.Router().Query(ID_REGISTER_SECTION).m_enabled);
        QVERIFY(m_app.Router().Query(ID_REGISTER_MATERIAL).m_enabled);
    }

    void materialRegistrationAppliesToTheMaterialsInUse() {
        CSteelRaw* used = Model().FindMaterial(g_strDefaultMaterial);
        QVERIFY(used);
        QCOMPARE(used->m_dF1, 235.0);
        QString unit;
        {
            // Modify is pressed before the cancel, yet the model must not see the edit: F1 stays
            // 235 and does not become 1.
            ScriptedDialogs script({PressCancel([](Dialog& d) {
                SelectEntry(d, "SN400");
                TypeInto(d, "F1", "1");
                ClickOn(d, "btnModify");
            })});
            m_app.Router().Execute(ID_REGISTER_MATERIAL);
            QCOMPARE(script.Names(), QStringList{"CMaterialRegisterDlg"});
        }
        QCOMPARE(used->m_dF1, 235.0);
        QVERIFY(!Doc()->IsModified());
        QCOMPARE(Model().GetCalcStatus(), 1);

        ScriptedDialogs script({PressOK([&](Dialog& d) {
            // Read inside the callback, while the dialog exists, and compared after the command
            // has returned.
            unit = TextOf(d, "strengthUnit");
            SelectEntry(d, "SN400");
            ChooseIn(d, "kind", 3);
            TypeInto(d, "F1", "240");
            TypeInto(d, "F2", "220");
            ClickOn(d, "btnModify");
        })});
        m_app.Router().Execute(ID_REGISTER_MATERIAL);
        QCOMPARE(unit, QString("N/mm2"));
        QCOMPARE(int(used->m_nKind), 3);
        // The pointer taken before the command is read again, so the new values must arrive in the
        // same object and not in a replacement.
        QCOMPARE(used->m_dF1, 240.0);
        QCOMPARE(used->m_dF2, 220.0);
        QVERIFY(Doc()->IsModified());
        QCOMPARE(Model().GetCalcStatus(), 0);
        // Loads the catalogue afresh to show that the edit was stored too, not only applied to the
        // model.
        OwnedList<CSteelRaw> saved;
        QCOMPARE(LoadSteelRawTable(saved), 0);
        QCOMPARE(saved[0]->m_dF1, 240.0);
    }

    void aSectionCatalogueAppliedCountsEvenWhenTheDialogIsCancelled() {
        CSteel* used = nullptr;
        for (CSteel* s : Model().m_listSections)
            if (s->m_strName == g_strDefaultSection) used = s;
        QVERIFY(used);
        const double an = used->m_dAn;
        CountingView view;
        Doc()->AddView(&view);
        ScriptedDialogs script(
            {PressCancel([](Dialog& d) { ClickOn(d, "btnRegister"); }), PressOK([](Dialog& d) {
                 SelectEntry(d, "H-300x150x6.5x9");
                 TypeInto(d, "An", "50");
                 ClickOn(d, "btnModify");
             })});
        m_app.Router().Execute(ID_REGISTER_SECTION);
        // Steps are used in the order dialogs open, but dialogs are recorded as they end. The
        // inner dialog closes first and is entry 0; the cancelled catalogue is entry 1.
        QCOMPARE(script.Names(), QStringList({"CHSectionDlg", "CSectionRegisterDlg"}));
        QCOMPARE(script.Shown()[1].result, int(IDCANCEL));
        QVERIFY(an != 50.0);
        QCOMPARE(used->m_dAn, 50.0);
        QVERIFY(Doc()->IsModified());
        QCOMPARE(Model().GetCalcStatus(), 0);
        // The results shown so far are gone; the drawing keeps its zoom.
        QCOMPARE(view.updates, 1);
        QCOMPARE(view.lastHint, 1L);

        // Nothing edited and the dialog cancelled: nothing changes.
        Doc()->SetModifiedFlag(false);
        ScriptedDialogs idle({PressCancel()});
        m_app.Router().Execute(ID_REGISTER_SECTION);
        QVERIFY(!Doc()->IsModified());
        QCOMPARE(view.updates, 1);
        // The view is local and the document outlives this function, so it is detached before it
        // is destroyed.
        Doc()->RemoveView(&view);
    }
};

QTEST_MAIN(RegisterCommandsTest)
#include "register_commands_qtest.moc"
