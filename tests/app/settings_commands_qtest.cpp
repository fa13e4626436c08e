/*
 * Drives the settings commands through the router and checks which of them change the model, mark
 * the document modified or redraw the views. Each test starts the application, attaches a counting
 * view and clears the modified flag. Scripts supply the edits in the dialogs and the answers to
 * message boxes; the test then reads the model, the flag, and the number and hint of the updates.
 * The load condition tests first build a small frame whose per-case records can be counted.
 */
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSettings>
#include <QtTest>
#include <memory>

#include "../common/AppFixture.h"
#include "../common/CountingView.h"
#include "../common/TempHome.h"
#include "app/Commands.h"
#include "app/KelApp.h"
#include "app/KelDoc.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "platform/qt/Choosers.h"
#include "platform/qt/DialogRunner.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/QtText.h"
#include "report/Report.h"

using namespace kel;

static kel::test::TempHome g_home;

namespace {

using kel::test::CountingView;

void Select(Dialog& dlg, const char* list, int row) {
    dlg.findChild<QListWidget*>(QString::fromLatin1(list))->setCurrentRow(row);
}

// Two joints and a member between them, each with per-case data and results for W and G, and
// loads of case W.
void FrameWithWindData(CKelControl& m) {
    for (int no : {1, 2}) {
        CKelJoint* j = m.m_listJoints.Emplace();
        j->SetNumber(no);
        j->SetCoord(0, no * 1000.0);
        // Set on joint 1 alone, although both joints get records for W. The question therefore
        // names 1 joint, while the purge takes the records from both.
        j->m_bCaseSupport = no == 1;
        for (const char* c : {"G", "W"}) {
            CJointDisp* d = j->m_listCaseDisp.Emplace();
            d->SetName(c);
            d->m_nSupport[0] = 1;
        }
        CJointLoad* load = j->m_listLoads.Emplace();
        load->SetCaseName("W");
        load->SetValue(0, 5.0);
    }
    CKelElement* e = m.m_listElements.Emplace();
    e->SetJointNumber(0, 1);
    e->SetJointNumber(1, 2);
    for (const char* c : {"G", "W"}) {
        CElementStress* s = e->m_listCaseStress.Emplace();
        s->SetName(c);
        s->m_dIncrease[0] = 1.5;
    }
    CElementLoad* load = e->m_listLoads.Emplace();
    load->SetCaseName("W");
    // Comes last, when both joints and the member's joint numbers 1 and 2 are there to be matched.
    m.LinkElementsToJoints();
}

// Counts displacement and stress records but not loads. For the frame above it gives 2 from the
// joints and 1 from the member, so 3 for G and 3 for W.
int Records(const CKelControl& m, const char* name) {
    int n = 0;
    for (const CKelJoint* j : m.m_listJoints)
        for (const CJointDisp* d : j->m_listCaseDisp) n += d->m_strName == name;
    for (const CKelElement* e : m.m_listElements)
        for (const CElementStress* s : e->m_listCaseStress) n += s->m_strName == name;
    return n;
}

}  // namespace

class SettingsCommandsTest : public QObject {
    Q_OBJECT

    test::TestApp m_app;
    CountingView m_view;

    CKelDoc* Doc() { return m_app.Doc(); }
    CKelControl& Model() { return *g_pControl; }
    CommandRouter& Router() { return m_app.Router(); }

private slots:
    void init() {
        QVERIFY(m_app.Start());
        // Qt runs all the test functions on one object, so counts from the previous test have to
        // be cleared here.
        m_view.updates = 0;
        m_view.lastHint = -1;
        Doc()->AddView(&m_view);
        Doc()->SetModifiedFlag(false);
    }
    void cleanup() {
        // Detached while the document still exists, before the application is stopped.
        Doc()->RemoveView(&m_view);
        m_app.Stop();
    }

    void everySettingsCommandHasItsDialog() {
        const std::pair<int, const char*> commands[] = {
            {ID_SET_BASIC_CONDITION, "CBasicConditionDlg"}, {ID_SET_LOAD_CONDITION, "CLoadConditionDlg"},
            {ID_SET_BUILDING_NAME, "CBuildingNameDlg"},     {ID_VIEW_COLOR, "CDisplayColorDlg"},
            {ID_VIEW_FONT, "CFontSettingDlg"},              {ID_VIEW_FONT_2, "CFontSettingDlg"},
            {ID_FILE_PRINT_PAGE_SETUP, "CPrintPageDlg"}};
        for (auto [id, dialog] : commands) {
            QVERIFY2(Router().Query(id).m_enabled, dialog);
            // With no steps given, the script cancels the dialog that comes up. A new script for
            // each command keeps Names down to that one dialog.
            ScriptedDialogs script;
            QVERIFY(Router().Execute(id));
            QCOMPARE(script.Names(), QStringList{dialog});
        }
        // Cancelled, each leaves the document as it was.
        QVERIFY(!Doc()->IsModified());
        QCOMPARE(m_view.updates, 0);
    }

    void renamingACaseAsksBeforeItsPerCaseDataGoes() {
        FrameWithWindData(Model());
        auto renameW = [](Dialog& d) {
            // Rows count from 0, so this is the fourth case, W, which GetCaseIndex also puts at 3.
            Select(d, "listCases", 3);
            TypeInto(d, "symbol", "W1");
            ClickOn(d, "btnCaseModify");
        };
        // The expected text counts 1 joint with per-case supports and 1 member with stress
        // increases, as set up in the frame.
        const QString question = QStringLiteral(
            "変更または削除した荷重条件の、節点 1 箇所の荷重条件別支持条件と部材 1 "
            "本の応力割増率が削除されます。よろしいですか？");
        {
            // Cancel keeps the dialog open with the edits; the scripted user then gives up.
            ScriptedMessages messages({MsgAnswer::cancel});
            ScriptedDialogs script({PressOK(renameW)});
            Router().Execute(ID_SET_LOAD_CONDITION);
            QCOMPARE(messages.Texts(), QStringList{question});
            QCOMPARE(messages.Shown()[0].buttons, MsgButtons::okCancel);
            QVERIFY(script.Shown()[0].refused);
        }
        // All 3 records and the case name W remain, so refusing the question holds back the rename
        // as well as the purge.
        QCOMPARE(Records(Model(), "W"), 3);
        QCOMPARE(Model().GetCaseIndex("W"), 3);
        QVERIFY(!Doc()->IsModified());
        {
            ScriptedMessages messages({MsgAnswer::ok});
            ScriptedDialogs script({PressOK(renameW)});
            Router().Execute(ID_SET_LOAD_CONDITION);
            QCOMPARE(script.Shown()[0].result, int(IDOK));
        }
        // Only the renamed case loses its records: W falls from 3 to 0 while G keeps its 3.
        QCOMPARE(Records(Model(), "W"), 0);
        QCOMPARE(Records(Model(), "G"), 3);
        // The loads are not part of the purge. They stay, still under the name W, although the
        // case is now W1.
        QCOMPARE(Model().m_listJoints[0]->m_listLoads[0]->GetCaseName(), std::string("W"));
        QCOMPARE(Model().m_listElements[0]->m_listLoads.size(), size_t(1));
        // The renamed case keeps its place in the list.
        QCOMPARE(Model().GetCaseIndex("W1"), 3);
        QVERIFY(Doc()->IsModified());
        // The report is rebuilt and shown without resetting the drawing's zoom.
        QVERIFY(!g_arrReportLines.empty());
        QCOMPARE(m_view.updates, 1);
        QCOMPARE(m_view.lastHint, 1L);
    }

    void okWithoutChangesPurgesNothing() {
        FrameWithWindData(Model());
        ScriptedMessages messages;
        ScriptedDialogs script({PressOK()});
        // No case is renamed or removed, so no question appears and the records stay, but OK by
        // itself still marks the document modified.
        Router().Execute(ID_SET_LOAD_CONDITION);
        QVERIFY(messages.Shown().empty());
        QCOMPARE(Records(Model(), "W"), 3);
        QVERIFY(Doc()->IsModified());
    }

    void basicConditionsRegisterTheNewMembersSectionAndMaterial() {
        ScriptedDialogs script({PressOK([](Dialog& d) {
            ClickOn(d, "sectionType5");
            ChooseIn(d, "section", 0);
            TypeInto(d, "scale", "50");
        })});
        Router().Execute(ID_SET_BASIC_CONDITION);
        QCOMPARE(Model().m_nScale, 50);
        // The defaults for new members are globals outside the model, so the test also checks that
        // the model holds the section and material they name.
        QCOMPARE(g_nDefaultSectionType, 5);
        QVERIFY(!g_strDefaultSection.empty());
        QVERIFY(Model().FindSection(g_strDefaultSection, nullptr));
        QVERIFY(Model().FindMaterial(g_strDefaultMaterial));
        QVERIFY(Doc()->IsModified());
        QCOMPARE(m_view.updates, 1);
        // Hint 0 here, unlike the load conditions, whose hint 1 leaves the drawing's zoom alone.
        QCOMPARE(m_view.lastHint, 0L);
    }

    void buildingNameOkMarksModifiedEvenUnchanged() {
        // The model keeps its text as CP932 bytes while the dialog works with QString, so both the
        // start values and the expected ones are converted.
        Model().m_strComment = CP932("一行目\r\n二行目");
        Model().m_strBuildingName = CP932("旧名称");
        {
            ScriptedDialogs script({PressCancel([](Dialog& d) { TypeInto(d, "buildingName", "x"); })});
            Router().Execute(ID_SET_BUILDING_NAME);
        }
        QCOMPARE(Model().m_strBuildingName, CP932("旧名称"));
        QVERIFY(!Doc()->IsModified());
        {
            ScriptedDialogs script({PressOK()});
            Router().Execute(ID_SET_BUILDING_NAME);
        }
        // The comment went through the dialog unedited and must come back byte for byte, with its
        // line break still a carriage return and a line feed.
        QCOMPARE(Model().m_strComment, CP932("一行目\r\n二行目"));
        QVERIFY(Doc()->IsModified());
        {
            ScriptedDialogs script({PressOK([](Dialog& d) {
                TypeInto(d, "buildingName", QStringLiteral("新名称"));
                TypeInto(d, "frameName", QStringLiteral("Ｘ１通り"));
                TypeInto(d, "date", "2025/01/02");
            })});
            Router().Execute(ID_SET_BUILDING_NAME);
        }
        QCOMPARE(Model().m_strBuildingName, CP932("新名称"));
        QCOMPARE(Model().m_strFrameName, CP932("Ｘ１通り"));
        QCOMPARE(Model().m_strDate, std::string("2025/01/02"));
        // None of the three runs redraws a view, not even the one that changes the names.
        QCOMPARE(m_view.updates, 0);
    }

    void viewSettingsRedrawWithoutMarkingModified() {
        ScriptedColours colours({[](ColourRequest&) { return std::optional<COLORREF>(0x123456); }});
        // The three steps are used up in order by the colour, font and page setup commands below.
        ScriptedDialogs script({PressOK([](Dialog& d) { ClickOn(d, "btnSetColor"); }), PressOK(),
                                PressOK([](Dialog& d) { TypeInto(d, "linesPerPage", "40"); })});
        Router().Execute(ID_VIEW_COLOR);
        // The script presses the colour button without selecting an entry first, so the colour
        // goes to the entry the dialog starts on, 15.
        QCOMPARE(Doc()->m_crColour[15], COLORREF(0x123456));
        Router().Execute(ID_VIEW_FONT_2);
        Router().Execute(ID_FILE_PRINT_PAGE_SETUP);
        QCOMPARE(Doc()->m_nLinesPerPage, 40);
        // One update for each command, including the font dialog, which was accepted without an
        // edit.
        QCOMPARE(m_view.updates, 3);
        QCOMPARE(m_view.lastHint, 0L);
        QVERIFY(!Doc()->IsModified());
    }
};

QTEST_MAIN(SettingsCommandsTest)
#include "settings_commands_qtest.moc"
