// The view's editing operations and its own settings dialogs driven as the user drives them:
// the commands through the router, clicks, rectangles and keys on the view, the dialogs and
// message boxes scripted.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../common/AppFixture.h"
#include "../common/TempHome.h"
#include "ViewEvents.h"
#include "app/Commands.h"
#include "app/KelApp.h"
#include "app/KelDoc.h"
#include "app/MainFrame.h"
#include "editor/KelView.h"
#include "model/DocumentFile.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "platform/qt/DialogRunner.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/QtText.h"

using namespace kel;

// Constructed during static initialisation, so it exists before the main from QTEST_MAIN creates
// the application and before init starts the program.
static kel::test::TempHome g_home;

namespace {

// The confirmation texts are compared as whole strings, so a change of wording in the view has to
// be made here as well.
const QString kDelete = QStringLiteral("削除しますか？");
const QString kSwap = QStringLiteral("始端と終端を入れ替えます");

// Joints 1 (0, 0), 2 (0, 3000), 3 (6000, 3000), 4 (6000, 0); members 1 (left column), 2 (beam),
// 3 (right column).
const double kPortal[4][2] = {{0, 0}, {0, 3000}, {6000, 3000}, {6000, 0}};

// Serialises the model in the document format and drops whatever the writer reports through its
// callback. Equal results before and after an operation mean that nothing the format stores has
// changed. The selection, the modified mark and the results status are checked apart from this, by
// CheckEdited.
std::string Bytes(CKelControl& m) {
    std::string bytes;
    MakeDocumentBytes(m, &bytes, [](const std::string&) {});
    return bytes;
}

// Linear search by name. It returns the first match, still owned by the list, or nullptr when
// there is none, so callers verify the pointer before reading through it.
CElementStress* Record(kel::OwnedList<CElementStress>& list, const std::string& name) {
    for (CElementStress* r : list)
        if (r->m_strName == name) return r;
    return nullptr;
}

// The last entry of a catalogue list (a heading line only ever comes first), remembered so the
// check can compare the member's names with it.
void ChooseLast(Dialog& d, const char* list, std::string* chosen) {
    // The list is looked up by object name within the open dialog, so this works only from an edit
    // callback, while the dialog still exists.
    auto* box = d.findChild<QComboBox*>(QString::fromLatin1(list));
    // A count above 1 makes sure that the last entry is not a lone heading. On failure QVERIFY
    // leaves just this helper: the caller goes on, and *chosen keeps its earlier value.
    QVERIFY(box && box->count() > 1);
    ChooseIn(d, list, box->count() - 1);
    *chosen = ToCp932(box->currentText());
}

}  // namespace

// Runs the real frame, document and view, restarted around each test. A test builds a small frame,
// calls Settle to make it look saved and calculated, enters a mode through the router, and puts
// scripted answers in place before the click or rectangle that opens a dialog or message box.
// CheckEdited then compares the modified mark, the results status and the selection with the
// settled state. Without Settle after the preparation, those checks would see the preparation's
// own traces.
class KelViewEditTest : public QObject {
    Q_OBJECT

    test::TestApp m_app;

    // These accessors look the objects up on each call instead of keeping pointers, because
    // eachRangeRuleCopiesTheTemplate restarts the program between rows and a kept pointer would
    // belong to the run before.
    CMainFrame* Frame() { return m_app.Frame(); }
    CKelView* View() { return Frame()->KelView(); }
    QWidget* Port() { return View()->viewport(); }
    CKelDoc* Doc() { return m_app.Doc(); }
    CKelControl& Model() { return *g_pControl; }

    // Converts world coordinates to device pixels with the view's transform at the moment of the
    // call, so the tests can name places in the frame's own millimetres.
    QPoint At(double x, double y) { return View()->deviceFromWorld(x, y); }
    void Click(double x, double y) { test::ClickAt(Port(), At(x, y)); }
    // A rectangle from an empty corner below left of the frame to (x, y).
    void Band(double x1, double y1, double x2, double y2) { test::DrawBand(Port(), At(x1, y1), At(x2, y2)); }
    // The portal spans 0 to 6000 by 0 to 3000. The margin of 1000 encloses its joints and members
    // completely and lets the drag start where there is no object to hit.
    void BandOverAll() { Band(-1000, -1000, 7000, 4000); }
    // Pending events are run after the command, so that updates it has queued are done before the
    // next click is computed and sent.
    void Execute(int id) {
        m_app.Router().Execute(id);
        QApplication::processEvents();
    }
    // Turns the mode number into its command id, so a mode is entered through the router as from
    // the menu and not by writing m_nMode.
    void Mode(int mode) { Execute(CKelView::ModeCommand(mode)); }

    static CDrawPoint Point(double x, double y) {
        CDrawPoint p;
        p.SetWorldX(x);
        p.SetWorldY(y);
        return p;
    }
    // Expects 0 from the view's AddMember. A failed QCOMPARE marks the test as failed but returns
    // from this helper only, so the caller carries on.
    void AddMember(double x1, double y1, double x2, double y2) {
        QCOMPARE(View()->AddMember(Point(x1, y1), Point(x2, y2)), 0);
    }
    // The model as it was saved: nothing modified, results calculated.
    void Settle() {
        // Both values are set because CheckEdited looks at both: an edit has to raise the modified
        // mark and take the status from 1 to 0. Call this after preparing the model and before the
        // operation under test.
        Doc()->SetModifiedFlag(false);
        Model().SetCalcStatus(1);
    }
    void AddPortal() {
        // Member i + 1 runs from joint i + 1 to joint i + 2. With i = 1 the beam goes from (0,
        // 3000) to (6000, 3000), so it starts at joint 2 and ends at joint 3, which the swap test
        // relies on. Neighbouring members share the joint where their ends meet, giving four
        // joints and not six.
        for (int i = 0; i < 3; ++i) AddMember(kPortal[i][0], kPortal[i][1], kPortal[i + 1][0], kPortal[i + 1][1]);
        Settle();
    }
    CKelJoint* Joint(int no) { return Model().FindJoint(no); }
    CKelElement* Member(int no) { return Model().FindElement(no); }
    // Counts over joints, members and auxiliary lines together, so a zero means that none of the
    // three kinds is left selected.
    int SelectedCount() {
        int n = 0;
        for (const CKelJoint* j : Model().m_listJoints) n += j->IsSelected();
        for (const CKelElement* e : Model().m_listElements) n += e->IsSelected();
        for (const CSubLine* s : Model().m_listSubLines) n += s->IsSelected();
        return n;
    }
    std::string Symbol(int caseIndex) { return Model().m_listCases[caseIndex]->m_strSymbol; }
    // An edit must leave the document modified and the status 0; a cancelled or refused one must
    // leave it unmodified with status 1. In both cases the selection must be empty. Deleting
    // auxiliary lines fits neither pattern, so that test checks the values itself.
    void CheckEdited(bool edited) {
        QCOMPARE(Doc()->IsModified(), edited);
        QCOMPARE(Model().GetCalcStatus(), edited ? 0 : 1);
        QCOMPARE(SelectedCount(), 0);
    }

private slots:
    // Qt Test calls this before each test function, and the range rule test also calls it by hand
    // for each of its rows.
    void init() {
        QVERIFY(m_app.Start());
        test::ShowFrame(Frame());
        View()->setFocus();
        // Rows below choose case index 1, so two cases are the least that will do.
        QVERIFY(Model().m_listCases.size() >= 2);
        // The moment factor row reads the first long-term combination, which would be out of range
        // in an empty list.
        QVERIFY(!Model().m_listLongComb.empty());
    }
    void cleanup() { m_app.Stop(); }

    // Each dialog mode opens its own dialog on the object clicked; Cancel leaves the model as
    // it was, the modified mark and the results too, and lets the selection go.
    void everyDialogModeOpensItsDialogAndCancelChangesNothing() {
        AddPortal();
        // The mode number selects the command, and the class name is what the dialog script
        // reports after the click.
        struct Row {
            int mode;
            const char* dialog;
            double x, y;  // where to click: a joint, or the middle of the beam
        };
        // Modes 8 and 12 are not listed because they ask through a message box and not a dialog;
        // they have tests of their own below. The joint modes click joint 2 and the member modes
        // click the beam at mid-span, 3000 from either joint.
        const Row rows[] = {
            {0, "CSupportDlg", 0, 3000},        {1, "CJointLoadDlg", 0, 3000},
            {2, "CJointCoordDlg", 0, 3000},     {4, "CEndConditionDlg", 3000, 3000},
            {5, "CRigidZoneDlg", 3000, 3000},   {6, "CElementLoadDlg", 3000, 3000},
            {7, "CStiffnessIncreaseDlg", 3000, 3000}, {9, "CElementSectionDlg", 3000, 3000},
            {10, "CMaterialConstDlg", 3000, 3000}, {13, "CElementTypeDlg", 3000, 3000},
            {14, "CBucklingLengthDlg", 3000, 3000}, {15, "CBucklingFactorDlg", 3000, 3000},
            {16, "CMomentFactorDlg", 3000, 3000}, {17, "CElementMaterialDlg", 3000, 3000},
            {18, "CStressIncreaseDlg", 3000, 3000}, {19, "CSectionLossDlg", 3000, 3000},
        };
        // Taken once, before the loop, so every row is compared with the same starting model and a
        // small change in one row cannot become the accepted state for the next.
        const std::string before = Bytes(Model());
        for (const Row& row : rows) {
            Mode(row.mode);
            // Both scripts are created before the click, because the dialog opens and is answered
            // while the click is being handled. They are new in each row, so the recorded names
            // start empty.
            ScriptedDialogs dialogs({PressCancel()});
            ScriptedMessages messages;
            Click(row.x, row.y);
            QCOMPARE(dialogs.Names(), QStringList{QString::fromLatin1(row.dialog)});
            QVERIFY2(messages.Shown().empty(), qPrintable(QString::number(row.mode)));
            CheckEdited(false);
            QVERIFY(Bytes(Model()) == before);
            // A click on nothing opens nothing.
            Click(3000, 1500);
            QCOMPARE(dialogs.Names().size(), 1);
        }
    }

    // One row per range rule: the dialog opens on a blank template, what it ends with goes to
    // every object of the rectangle.
    void eachRangeRuleCopiesTheTemplate() {
        // prepare runs on the new portal before Settle, edit runs inside the open dialog before OK
        // is pressed, and check runs after the rectangle is done. prepare and edit may be empty.
        // The callbacks receive the fixture or the dialog as an argument, so a row needs no
        // captured this.
        struct Row {
            const char* name;
            int mode;
            std::function<void(KelViewEditTest&)> prepare;
            std::function<void(Dialog&)> edit;
            std::function<void(KelViewEditTest&)> check;
        };
        // Shared by the rows that pick from catalogue lists: edit writes the names and check reads
        // them later, both through a reference capture. Such a row fills all three entries before
        // any is read, so names from an earlier row do not leak in.
        std::string chosen[3];
        const Row rows[] = {
            {"supports with per-case records merged", 0,
             [](KelViewEditTest& t) {
                 // Joint 1 gets a record for the case at index 3, which the dialog never touches.
                 // It shows whether per-case records are merged or replaced.
                 CKelJoint* j = t.Joint(1);
                 j->m_bCaseSupport = 1;
                 CJointDisp* d = j->m_listCaseDisp.Emplace();
                 d->SetName(t.Symbol(3));
                 d->m_nSupport[0] = 2;
             },
             [](Dialog& d) {
                 // The order of the steps matters. What is typed before perCase is ticked ends up
                 // in the joint's common supports and springs; stateX, typed after the case is
                 // chosen, ends up in the record of case index 1.
                 TypeInto(d, "stateY", "1");
                 TypeInto(d, "springR", "2.5");
                 ClickOn(d, "perCase");
                 ChooseIn(d, "caseIndex", 1);
                 TypeInto(d, "stateX", "1");
             },
             [](KelViewEditTest& t) {
                 for (const CKelJoint* j : t.Model().m_listJoints) {
                     QCOMPARE(j->m_bCaseSupport, 1);
                     QCOMPARE(j->m_nSupport[1], 1);
                     QCOMPARE(j->m_dSpring[2], 2.5);
                     // The common value at index 1 and the case record's value at index 0 come
                     // from different entries, so a mix-up of the two targets would show here.
                     const CJointDisp* d = j->FindDisp(t.Symbol(1), 0);
                     QVERIFY(d);
                     QCOMPARE(d->m_nSupport[0], 1);
                 }
                 // The joint's record of a case the template has none of stays.
                 const CJointDisp* own = t.Joint(1)->FindDisp(t.Symbol(3), 0);
                 QVERIFY(own);
                 QCOMPARE(own->m_nSupport[0], 2);
                 // Joint 1 holds the template's records plus its own one, while joint 2 holds just
                 // the template's, hence the difference of one.
                 QCOMPARE(t.Joint(1)->m_listCaseDisp.size(), t.Joint(2)->m_listCaseDisp.size() + 1);
             }},
            {"joint loads replace the joints' own", 1,
             [](KelViewEditTest& t) { t.Joint(1)->m_listLoads.Emplace()->m_dLoad[1] = -7.0; },
             [](Dialog& d) {
                 // Clicking unticks the box, so the loads in the dialog replace what the joints
                 // had; the -7.0 prepared on joint 1 must disappear.
                 ClickOn(d, "addToCurrent");  // ticked for a range: off
                 ChooseIn(d, "caseIndex", 1);
                 TypeInto(d, "loadP", "5");
                 ClickOn(d, "btnAdd");
             },
             [](KelViewEditTest& t) {
                 for (CKelJoint* j : t.Model().m_listJoints) {
                     // Holds for joint 1 as well: a size of 2 there would mean that its prepared
                     // load had survived.
                     QCOMPARE(j->m_listLoads.size(), std::size_t(1));
                     QCOMPARE(j->m_listLoads[0]->m_dLoad[0], 5.0);
                     QCOMPARE(j->m_listLoads[0]->m_strCase, t.Symbol(1));
                 }
                 // The view shows the case the dialog ended on.
                 QCOMPARE(t.View()->m_nCaseIndex, 1);
             }},
            {"joint loads added after the joints' own", 1,
             [](KelViewEditTest& t) { t.Joint(1)->m_listLoads.Emplace()->m_dLoad[1] = -7.0; },
             [](Dialog& d) {
                 // addToCurrent is left ticked here, unlike in the row before, so the new load is
                 // appended.
                 TypeInto(d, "loadQ", "3");
                 ClickOn(d, "btnAdd");
             },
             [](KelViewEditTest& t) {
                 QCOMPARE(t.Joint(1)->m_listLoads.size(), std::size_t(2));
                 // The joint's own load stays first and the added one follows. Joint 4 had none,
                 // so it ends with the new load alone.
                 QCOMPARE(t.Joint(1)->m_listLoads[0]->m_dLoad[1], -7.0);
                 QCOMPARE(t.Joint(1)->m_listLoads[1]->m_dLoad[1], 3.0);
                 QCOMPARE(t.Joint(4)->m_listLoads.size(), std::size_t(1));
             }},
            {"coordinates: X only, added", 2, {},
             [](Dialog& d) {
                 ClickOn(d, "target1");
                 ClickOn(d, "add");
                 TypeInto(d, "coordX", "100");
                 // Y is typed although only X was chosen as the target; the 999 must be ignored.
                 TypeInto(d, "coordY", "999");
             },
             [](KelViewEditTest& t) {
                 for (int no = 1; no <= 4; ++no) {
                     // With add ticked, the 100 is an offset and not a new position: joint 3 goes
                     // from 6000 to 6100 in X and stays at 3000 in Y.
                     QCOMPARE(t.Joint(no)->GetCoord(0), kPortal[no - 1][0] + 100);
                     QCOMPARE(t.Joint(no)->GetCoord(1), kPortal[no - 1][1]);
                 }
             }},
            {"end conditions and springs", 4, {},
             [](Dialog& d) {
                 ClickOn(d, "startCondition1");
                 TypeInto(d, "endSpring", "3.5");
             },
             [](KelViewEditTest& t) {
                 for (const CKelElement* e : t.Model().m_listElements) {
                     // The condition was set for the start and the spring for the end, so the two
                     // untouched values must still be zero.
                     QCOMPARE(e->GetEndCondition(0), 1);
                     QCOMPARE(e->GetEndCondition(1), 0);
                     QCOMPARE(e->GetEndSpring(0), 0.0);
                     QCOMPARE(e->GetEndSpring(1), 3.5);
                 }
             }},
            {"rigid zones", 5, {},
             [](Dialog& d) {
                 TypeInto(d, "startLength", "250");
                 TypeInto(d, "endLength", "300");
             },
             [](KelViewEditTest& t) {
                 for (const CKelElement* e : t.Model().m_listElements) {
                     QCOMPARE(e->GetRigidZone(0), 250.0);
                     QCOMPARE(e->GetRigidZone(1), 300.0);
                 }
             }},
            {"member loads with their terms on each member", 6,
             [](KelViewEditTest& t) { t.Member(1)->m_listLoads.Emplace()->m_dP[0] = 99.0; },
             [](Dialog& d) {
                 // Unticked as in the joint load row, so the 99.0 prepared on member 1 is replaced
                 // and one load remains.
                 ClickOn(d, "addToCurrent");
                 ChooseIn(d, "caseIndex", 1);
                 TypeInto(d, "p1", "10");
                 ClickOn(d, "btnAdd");
             },
             [](KelViewEditTest& t) {
                 for (CKelElement* e : t.Model().m_listElements) {
                     QCOMPARE(e->m_listLoads.size(), std::size_t(1));
                     CElementLoad* load = e->m_listLoads[0];
                     QCOMPARE(load->m_dP[0], 10.0);
                     // The end terms depend on length and direction, and the columns (3 m,
                     // vertical) differ from the beam (6 m, horizontal). A copy of the load is
                     // therefore recalculated with this member's own geometry and compared, which
                     // fails if the terms were merely copied along with the template.
                     CElementLoad reference(*load);
                     reference.CalcEndForces(e->GetLength(), e->GetSin(), e->GetCos());
                     QCOMPARE(load->m_dCi, reference.m_dCi);
                     QCOMPARE(load->m_dQi, reference.m_dQi);
                     QCOMPARE(load->m_dNi, reference.m_dNi);
                     // Keeps the comparison from passing with nothing but zeros on both sides.
                     // Either term will do, since which one is non-zero can depend on the member's
                     // direction.
                     QVERIFY(load->m_dCi != 0.0 || load->m_dNi != 0.0);
                 }
                 QCOMPARE(t.View()->m_nCaseIndex, 1);
             }},
            {"stiffness factors: a new member's, though nothing was typed", 7,
             [](KelViewEditTest& t) { t.Member(1)->SetPhiIx(2.0); },
             {},
             [](KelViewEditTest& t) {
                 for (const CKelElement* e : t.Model().m_listElements) {
                     QCOMPARE(e->GetPhiIx(), 1.0);
                     QCOMPARE(e->GetPhiAn(), 1.0);
                     QCOMPARE(e->GetPhiAs(), 1.0);
                 }
             }},
            {"sections to a solid rectangle lose their materials", 9, {},
             [&chosen](Dialog& d) {
                 ClickOn(d, "type6");
                 ChooseLast(d, "startList", &chosen[0]);
                 ChooseLast(d, "endList", &chosen[1]);
                 ChooseLast(d, "centreList", &chosen[2]);
             },
             [&chosen](KelViewEditTest& t) {
                 for (const CKelElement* e : t.Model().m_listElements) {
                     QCOMPARE(e->m_nSectionType, 6);
                     for (int end = 0; end < 3; ++end) {
                         QCOMPARE(e->m_strSection[end], chosen[end]);
                         // The three places on a member (start, end and centre) each have a
                         // section and a material name, and all three materials must be cleared.
                         QVERIFY(e->m_strMaterial[end].empty());
                     }
                 }
             }},
            {"sections back to H take the initial material", 9,
             [](KelViewEditTest& t) {
                 // Sets up the state that the row before ends in, solid sections without
                 // materials, and then gives one place a name to show that filling in respects it.
                 for (CKelElement* e : t.Model().m_listElements) {
                     e->m_nSectionType = 6;
                     for (std::string& m : e->m_strMaterial) m.clear();
                 }
                 t.Member(2)->m_strMaterial[1] = "SN490B";
             },
             [&chosen](Dialog& d) {
                 ClickOn(d, "type0");
                 ChooseLast(d, "startList", &chosen[0]);
                 ChooseLast(d, "endList", &chosen[1]);
                 ChooseLast(d, "centreList", &chosen[2]);
             },
             [](KelViewEditTest& t) {
                 // With an empty default, the comparison below could pass although no material had
                 // been filled in.
                 QVERIFY(!g_strDefaultMaterial.empty());
                 for (const CKelElement* e : t.Model().m_listElements) {
                     QCOMPARE(e->m_nSectionType, 0);
                     for (int end = 0; end < 3; ++end) {
                         // Of the nine places on three members, only the second place on member 2
                         // was given a name; the other eight take the default.
                         const bool set = e == t.Member(2) && end == 1;  // a name given stays
                         QCOMPARE(e->m_strMaterial[end], set ? std::string("SN490B") : g_strDefaultMaterial);
                     }
                 }
             }},
            {"material constants", 10, {},
             [](Dialog& d) {
                 TypeInto(d, "youngModulus", "12345");
                 TypeInto(d, "shearModulus", "678");
             },
             [](KelViewEditTest& t) {
                 for (const CKelElement* e : t.Model().m_listElements) {
                     QCOMPARE(e->GetYoungModulus(), 12345.0);
                     QCOMPARE(e->GetShearModulus(), 678.0);
                 }
             }},
            {"member types", 13, {}, [](Dialog& d) { ClickOn(d, "kind2"); },
             [](KelViewEditTest& t) {
                 for (const CKelElement* e : t.Model().m_listElements) QCOMPARE(e->m_nKind, 2);
             }},
            {"bending buckling lengths", 14,
             [](KelViewEditTest& t) { t.Member(3)->m_dLb2 = 77.0; },
             [](Dialog& d) {
                 ClickOn(d, "centreBrace");
                 TypeInto(d, "lb1", "1000");
                 TypeInto(d, "startLb", "2000");
             },
             [](KelViewEditTest& t) {
                 for (const CKelElement* e : t.Model().m_listElements) {
                     QCOMPARE(e->m_bCentreBrace, 1);
                     QCOMPARE(e->m_dLb1, 1000.0);
                     QCOMPARE(e->m_dLb2, 0.0);
                     QCOMPARE(e->m_dLb[0], 2000.0);
                     QCOMPARE(e->m_dLb[1], 0.0);
                 }
             }},
            {"compression buckling factors", 15, {}, [](Dialog& d) { TypeInto(d, "factorX", "1.5"); },
             [](KelViewEditTest& t) {
                 for (const CKelElement* e : t.Model().m_listElements) {
                     QCOMPARE(e->m_dLkFactor[0], 1.5);
                     QCOMPARE(e->m_dLkFactor[1], 1.0);
                 }
             }},
            {"moment factors replace both combination lists", 16,
             [](KelViewEditTest& t) {
                 // A record is put in both lists, so the check can tell that the first is replaced
                 // and the second emptied, and that neither is merged.
                 t.Member(1)->m_listCombStress[0].Emplace()->SetName("X");
                 t.Member(1)->m_listCombStress[1].Emplace()->SetName("Y");
             },
             [](Dialog& d) {
                 ClickOn(d, "directInput");
                 TypeInto(d, "startC", "0.8");
             },
             [](KelViewEditTest& t) {
                 const std::string comb = t.Model().m_listLongComb[0]->m_strText;
                 for (CKelElement* e : t.Model().m_listElements) {
                     // Exactly one record, so the prepared X is gone from member 1, and it bears
                     // the text of the first long-term combination.
                     QCOMPARE(e->m_listCombStress[0].size(), std::size_t(1));
                     QVERIFY(e->m_listCombStress[1].empty());
                     CElementStress* r = Record(e->m_listCombStress[0], comb);
                     QVERIFY(r);
                     QCOMPARE(r->m_bDirectC, 1);
                     QCOMPARE(r->m_dC[0], 0.8);
                 }
                 // The view shows the combination the dialog ended on.
                 QCOMPARE(t.View()->m_nCategory, 1);
                 QCOMPARE(t.View()->m_nCaseIndex, 0);
             }},
            {"steel materials pass over solid sections", 17,
             [](KelViewEditTest& t) {
                 // Member 3 becomes a solid section with empty materials, so any name written to
                 // it would show up in the check.
                 t.Member(3)->m_nSectionType = 7;
                 for (std::string& m : t.Member(3)->m_strMaterial) m.clear();
             },
             [&chosen](Dialog& d) {
                 ChooseLast(d, "startList", &chosen[0]);
                 ChooseLast(d, "endList", &chosen[1]);
                 ChooseLast(d, "centreList", &chosen[2]);
             },
             [&chosen](KelViewEditTest& t) {
                 for (int no : {1, 2})
                     for (int end = 0; end < 3; ++end) QCOMPARE(t.Member(no)->m_strMaterial[end], chosen[end]);
                 for (const std::string& m : t.Member(3)->m_strMaterial) QVERIFY(m.empty());
             }},
            {"stress increase ratios replace the per-case records", 18,
             [](KelViewEditTest& t) {
                 // Member 2 gets a record for a case that the dialog does not choose. In contrast
                 // to the per-case supports, it must not survive.
                 CElementStress* own = t.Member(2)->m_listCaseStress.Emplace();
                 own->SetName(t.Symbol(4));
                 own->m_dIncrease[0] = 3.0;
                 t.View()->OnCaseShort();
             },
             [](Dialog& d) {
                 ChooseIn(d, "caseIndex", 1);
                 TypeInto(d, "startRatio", "1.25");
             },
             [](KelViewEditTest& t) {
                 // The number of records is taken from member 1 and not fixed here; what matters
                 // is that all members end with the same number and that the one for index 4 is
                 // missing.
                 const std::size_t records = t.Member(1)->m_listCaseStress.size();
                 for (CKelElement* e : t.Model().m_listElements) {
                     QCOMPARE(e->m_listCaseStress.size(), records);
                     QVERIFY(!Record(e->m_listCaseStress, t.Symbol(4)));
                     CElementStress* r = Record(e->m_listCaseStress, t.Symbol(1));
                     QVERIFY(r);
                     QCOMPARE(r->m_dIncrease[0], 1.25);
                 }
                 QCOMPARE(t.View()->m_nCategory, 0);
                 QCOMPARE(t.View()->m_nCaseIndex, 1);
             }},
            {"section loss", 19, {},
             [](Dialog& d) {
                 TypeInto(d, "startSC", "35");
                 // The click unticks the box: the check finds m_bWeb[2] at 0 while m_bWeb[0], left
                 // alone, is 1.
                 ClickOn(d, "centreWeb");
             },
             [](KelViewEditTest& t) {
                 for (const CKelElement* e : t.Model().m_listElements) {
                     QCOMPARE(e->m_dScallop[0], 35.0);
                     QCOMPARE(e->m_dScallop[1], 0.0);
                     QCOMPARE(e->m_bWeb[0], 1);
                     QCOMPARE(e->m_bWeb[2], 0);
                 }
             }},
        };
        for (const Row& row : rows) {
            // Each row starts with a newly started program. Calling cleanup before init keeps the
            // pairs balanced, since Qt Test has already run init once and will run cleanup after
            // the last row.
            cleanup();
            init();
            AddPortal();
            if (row.prepare) row.prepare(*this);
            // Comes after prepare, so that CheckEdited(true) at the end sees the effect of the
            // dialog and not of the preparation.
            Settle();
            Mode(row.mode);
            ScriptedDialogs dialogs({PressOK(row.edit)});
            ScriptedMessages messages;
            BandOverAll();
            // One dialog for the whole rectangle, not one for each object, and OK must have been
            // accepted. Otherwise the row's check would report confusing differences in the model.
            QVERIFY2(dialogs.Shown().size() == 1 && dialogs.Shown()[0].result == IDOK &&
                         !dialogs.Shown()[0].refused,
                     row.name);
            QVERIFY2(messages.Shown().empty(), row.name);
            row.check(*this);
            // A failed QCOMPARE inside a callback returns from the callback alone. The framework
            // is asked here so that the loop stops at the first bad row and names it.
            if (QTest::currentTestFailed()) {
                qWarning("in the range rule: %s", row.name);
                return;
            }
            CheckEdited(true);
        }
    }

    void movingJointsRecomputesEveryMember() {
        AddPortal();
        // The beam is not itself selected by the rectangle's joint rule, but its load terms depend
        // on its length, so the load shows whether they are recalculated.
        Member(2)->m_listLoads.Emplace()->m_dP[0] = 10.0;
        Mode(2);
        // The left column's two joints 100 mm to the right: the beam is shorter and its load
        // terms follow; the right column, on no moved joint, keeps its length.
        ScriptedDialogs dialogs({PressOK([](Dialog& d) {
            ClickOn(d, "target1");
            ClickOn(d, "add");
            TypeInto(d, "coordX", "100");
        })});
        // Reaches X = 1000, which takes in joints 1 and 2 and leaves out joints 3 and 4 at X =
        // 6000.
        Band(-1000, -1000, 1000, 4000);
        QCOMPARE(dialogs.Names(), QStringList{"CJointCoordDlg"});
        // Coordinates are in millimetres and lengths in metres: the beam now runs from 100 to
        // 6000, so 5900 mm gives 5.9.
        QCOMPARE(Member(2)->GetLength(), 5.9);
        CElementLoad reference(*Member(2)->m_listLoads[0]);
        // The beam is still horizontal after the move because both its joints stay at Y = 3000,
        // hence sine 0 and cosine 1.
        reference.CalcEndForces(5.9, 0.0, 1.0);
        QCOMPARE(Member(2)->m_listLoads[0]->m_dCi, reference.m_dCi);
        QCOMPARE(Member(3)->GetLength(), 3.0);
        CheckEdited(true);
    }

    void theAngleFilterKeepsTheRangeToHorizontalMembers() {
        AddMember(0, 0, 6000, 0);
        AddMember(9000, 0, 9000, 3000);
        Settle();
        View()->OnRangeAngle();
        // From 0 to 0 leaves a range that the horizontal member meets and the vertical one does
        // not. The rectangle below encloses both, so the filter alone keeps member 2 out.
        View()->m_dAngleFrom = 0.0;
        View()->m_dAngleTo = 0.0;
        Mode(4);
        ScriptedDialogs dialogs({PressOK([](Dialog& d) { ClickOn(d, "startCondition1"); })});
        Band(-1000, -1000, 10000, 4000);
        QCOMPARE(dialogs.Names(), QStringList{"CEndConditionDlg"});
        QCOMPARE(Member(1)->GetEndCondition(0), 1);
        QCOMPARE(Member(2)->GetEndCondition(0), 0);
        CheckEdited(true);
    }

    void deletingAMemberKeepsSharedJointsWithTheirLoads() {
        AddPortal();
        // Joint 2 belongs to the left column and to the beam. Its support and load show whether it
        // is truly kept or deleted and made again.
        Joint(2)->m_nSupport[0] = 1;
        Joint(2)->m_listLoads.Emplace()->m_dLoad[0] = 5.0;
        Settle();
        Mode(8);
        const std::string before = Bytes(Model());
        {
            // The block ends the first script before the second one is created, so the two sets of
            // answers and recorded texts stay apart.
            ScriptedMessages no({MsgAnswer::no});
            Click(0, 1500);
            QCOMPARE(no.Texts(), QStringList{kDelete});
            QCOMPARE(no.Shown()[0].buttons, MsgButtons::yesNo);
            QCOMPARE(no.Shown()[0].icon, MsgIcon::warning);
        }
        QVERIFY(Bytes(Model()) == before);
        CheckEdited(false);

        ScriptedMessages yes({MsgAnswer::yes});
        Click(0, 1500);
        QCOMPARE(yes.Texts(), QStringList{kDelete});
        QCOMPARE(Model().m_listElements.size(), std::size_t(2));
        // Joint 1 belonged to the deleted column alone and goes with it, while joint 2 is still
        // held by the beam. Four joints become three.
        QVERIFY(!Joint(1));
        QVERIFY(Joint(2));
        QCOMPARE(Joint(2)->m_nSupport[0], 1);
        QCOMPARE(Joint(2)->m_listLoads.size(), std::size_t(1));
        QCOMPARE(Model().m_listJoints.size(), std::size_t(3));
        CheckEdited(true);
        // The last member takes both its joints; the view keeps working on what is left.
        Settle();
        // The rectangle takes the beam and the right column together, so no member is left to hold
        // a joint and both lists must end empty.
        Mode(8);
        yes.Answer({MsgAnswer::yes});
        BandOverAll();
        QVERIFY(Model().m_listElements.empty());
        QVERIFY(Model().m_listJoints.empty());
        CheckEdited(true);
        // Clicks where the beam used to be, with the mode still to handle a click on an empty
        // model; the test passes if nothing goes wrong.
        Click(3000, 3000);
    }

    void dependentsOfADeletedJointAreNamedThenFreedOnYes() {
        AddPortal();
        // The value -1 makes these joints dependent on joint 1, the one that goes when the left
        // column is deleted. Different directions are used on the two joints, so the search has to
        // look beyond the first.
        Joint(3)->m_nSupport[0] = -1;
        Joint(4)->m_nSupport[2] = -1;
        Settle();
        Mode(8);
        const QString named = QStringLiteral(
            "節点 3、4 は削除される節点に従属しています。\n削除するとその支持条件は自由になります");
        {
            // The answers follow the order of the boxes: first a notice with OK alone that names
            // joints 3 and 4, then the yes or no question.
            ScriptedMessages no({MsgAnswer::ok, MsgAnswer::no});
            Click(0, 1500);
            QCOMPARE(no.Texts(), QStringList({named, kDelete}));
            QCOMPARE(no.Shown()[0].buttons, MsgButtons::ok);
        }
        // The notice must not free anything by itself; the supports change only after the yes
        // below.
        QCOMPARE(Joint(3)->m_nSupport[0], -1);
        CheckEdited(false);

        ScriptedMessages yes({MsgAnswer::ok, MsgAnswer::yes});
        Click(0, 1500);
        QCOMPARE(yes.Texts(), QStringList({named, kDelete}));
        QCOMPARE(Joint(3)->m_nSupport[0], 0);
        QCOMPARE(Joint(4)->m_nSupport[2], 0);
        CheckEdited(true);
    }

    void swappingEndsKeepsTheEndConditions() {
        AddPortal();
        // A condition on one end and a spring on the other make the beam asymmetric, so a swap
        // that carried them along with the joints would be seen.
        Member(2)->SetEndCondition(0, 1);
        Member(2)->SetEndSpring(1, 4.0);
        Settle();
        Mode(12);
        {
            ScriptedMessages no({MsgAnswer::no});
            Click(3000, 3000);
            QCOMPARE(no.Texts(), QStringList{kSwap});
            QCOMPARE(no.Shown()[0].buttons, MsgButtons::yesNo);
        }
        QCOMPARE(Member(2)->GetJointNumber(0), 2);
        CheckEdited(false);

        ScriptedMessages yes({MsgAnswer::yes});
        Click(3000, 3000);
        QCOMPARE(Member(2)->GetJointNumber(0), 3);
        QCOMPARE(Member(2)->GetJointNumber(1), 2);
        // The joint number and the joint pointer are separate, and both must follow the swap.
        QCOMPARE(Member(2)->GetJoint(0), Joint(3));
        // The values stay with their end index and not with the joint: the condition at index 0
        // belonged to the end at joint 2 and now applies at joint 3.
        QCOMPARE(Member(2)->GetEndCondition(0), 1);
        QCOMPARE(Member(2)->GetEndSpring(1), 4.0);
        // The beam now runs from X = 6000 to X = 0, so its cosine changes sign.
        QCOMPARE(Member(2)->GetCos(), -1.0);
        CheckEdited(true);
    }

    void deletingAuxiliaryLinesLeavesTheResults() {
        AddPortal();
        // This line becomes kind 0 at position 9000, clear of the portal, so the click at (9000,
        // 1500) hits nothing else.
        View()->AddSubLine(9000, 0, 20);
        View()->AddSubLine(0, 5000, 21);
        Settle();
        // Counted after adding and not assumed to be 2, so auxiliary lines already in the model do
        // not upset the test.
        const std::size_t lines = Model().m_listSubLines.size();
        Mode(22);
        {
            ScriptedMessages no({MsgAnswer::no});
            Click(9000, 1500);
            QCOMPARE(no.Texts(), QStringList{kDelete});
        }
        QCOMPARE(Model().m_listSubLines.size(), lines);
        CheckEdited(false);

        ScriptedMessages yes({MsgAnswer::yes});
        Click(9000, 1500);
        QCOMPARE(Model().m_listSubLines.size(), lines - 1);
        for (const CSubLine* s : Model().m_listSubLines) QVERIFY(!(s->GetKind() == 0 && s->GetPos() == 9000));
        // The document counts as changed but the results remain valid, as auxiliary lines are no
        // part of the structure. CheckEdited(true) would demand status 0 here.
        QVERIFY(Doc()->IsModified());
        QCOMPARE(Model().GetCalcStatus(), 1);
    }

    void steelMaterialRefusesAPickedSolidSection() {
        AddPortal();
        // A single picked member with a solid section is refused with a message, whereas a
        // rectangle passes over such members without one, as the range rule above shows.
        Member(2)->m_nSectionType = 6;
        Settle();
        Mode(17);
        ScriptedDialogs dialogs;
        ScriptedMessages messages;
        Click(3000, 3000);
        QCOMPARE(messages.Texts(), QStringList{"矩形、円形断面には設定できません"});
        QCOMPARE(messages.Shown()[0].buttons, MsgButtons::ok);
        QVERIFY(dialogs.Names().isEmpty());
        CheckEdited(false);
    }

    void aRefusedOkThenCancelLeavesTheMember() {
        AddPortal();
        Mode(4);
        const std::string before = Bytes(Model());
        ScriptedDialogs dialogs({PressOK([](Dialog& d) {
            // A valid choice is made before the invalid number, so a dialog that wrote its fields
            // one by one into the member would leave a trace here.
            ClickOn(d, "startCondition1");
            TypeInto(d, "endSpring", "abc");
        })});
        ScriptedMessages messages;
        Click(3000, 3000);
        QCOMPARE(messages.Texts(), QStringList{"数字を入力してください。"});
        QVERIFY(dialogs.Shown()[0].refused);
        QVERIFY(Bytes(Model()) == before);
        CheckEdited(false);
    }

    // ---- the view's own settings dialogs ----

    void displaySettingsOkCopiesTheSwitchesAndEndsTheMode() {
        // The value 3 sets both number switches, 1 for joints and 2 for members. The view keeps
        // its own copy, which is brought into line first.
        Doc()->m_byNumbers = 3;
        View()->CopyDisplaySwitches(*Doc());
        Mode(4);
        {
            ScriptedDialogs cancelled({PressCancel([](Dialog& d) { ClickOn(d, "memberNumbers"); })});
            Execute(ID_VIEW_DISPLAY);
            QCOMPARE(cancelled.Names(), QStringList{"CDisplaySettingDlg"});
        }
        // Cancel must leave both the switches and the current mode alone.
        QCOMPARE(int(Doc()->m_byNumbers), 3);
        QCOMPARE(View()->m_nMode, 4);

        // The state of the boxes is read while the dialog is open and kept here, since the
        // dialog's widgets cannot be read once it has closed.
        bool ticked[2] = {false, false};
        ScriptedDialogs ok({PressOK([&ticked](Dialog& d) {
            ticked[0] = d.findChild<QCheckBox*>("jointNumbers")->isChecked();
            ticked[1] = d.findChild<QCheckBox*>("memberNumbers")->isChecked();
            ClickOn(d, "memberNumbers");
        })});
        Execute(ID_VIEW_DISPLAY);
        QVERIFY(ticked[0] && ticked[1]);
        // Unticking the member numbers takes 2 from 3 and leaves 1, in the document and in the
        // view's copy alike.
        QCOMPARE(int(Doc()->m_byNumbers), 1);
        QCOMPARE(int(View()->m_bySwitch[kSwNumbers]), 1);
        QCOMPARE(View()->m_nMode, kIdleMode);
        // The switches live in the profile, not in the document.
        QVERIFY(!Doc()->IsModified());
    }

    void aTypedDigitOpensTheEntryWithTheCaretAfterIt() {
        // The same entry is made twice, first as an absolute coordinate and then as a distance
        // from the last line.
        for (bool relative : {false, true}) {
            Mode(20);
            // Feeds the label in the dialog and serves as the base for the relative entry.
            View()->m_dLastSubLine = 1200.0;
            QString label, text;
            int caret = -1, modeWhileOpen = -1;
            bool selected = true;
            ScriptedDialogs script({PressOK([&](Dialog& d) {
                label = TextOf(d, "lastCoordinate");
                modeWhileOpen = View()->m_nMode;
                // Focus and caret behave as for a user only in an active window, so the dialog is
                // shown and waited for before the field is touched.
                d.show();
                QVERIFY(QTest::qWaitForWindowActive(&d));
                auto* edit = d.findChild<QLineEdit*>("coordinate");
                // A QLineEdit normally selects its whole text on Tab focus. The digit already
                // there would then be overwritten by the next key, so this is the case in which
                // the caret must still stand after it with nothing selected.
                edit->setFocus(Qt::TabFocusReason);
                text = edit->text();
                caret = edit->cursorPosition();
                selected = edit->hasSelectedText();
                // Typed at the caret, the zeros extend the 5 to 500; with the 5 selected they
                // would replace it.
                QTest::keyClicks(edit, "00");
                if (relative) ClickOn(d, "relative");
            })});
            const std::size_t lines = Model().m_listSubLines.size();
            // The key goes to the view itself, unlike the mouse events, which go to its viewport.
            QTest::keyClick(View(), Qt::Key_5);
            QCOMPARE(script.Names(), QStringList{"CSubLineInputDlg"});
            QCOMPARE(label, QStringLiteral("最後の座標 1200.0 mm"));
            QCOMPARE(text, QString("5"));
            QCOMPARE(caret, 1);
            QVERIFY(!selected);
            // The mode is suspended while the entry is open and is back in force after OK, as
            // checked at the end.
            QCOMPARE(modeWhileOpen, int(kIdleMode));
            QCOMPARE(Model().m_listSubLines.size(), lines + 1);
            const CSubLine* added = Model().m_listSubLines.back();
            QCOMPARE(added->GetKind(), 0);
            // Absolute entry gives 500. Relative entry gives 1200 + 500 = 1700, and the result
            // becomes the base for the next line.
            QCOMPARE(added->GetPos(), relative ? 1700.0 : 500.0);
            QCOMPARE(View()->m_dLastSubLine, added->GetPos());
            // The mode goes on with its preview line.
            QCOMPARE(View()->m_nMode, 20);
            QCOMPARE(View()->m_nBandKind, 1);
        }
    }

    void aSheetTooLargeForItsScaleShowsTheScaleTheViewDraws() {
        ScriptedDialogs script({PressOK([](Dialog& d) {
            TypeInto(d, "areaX", "42000");
            TypeInto(d, "areaY", "29700");
            TypeInto(d, "scale", "5");
        })});
        Execute(ID_SET_BASIC_CONDITION);
        QCOMPARE(script.Names(), QStringList{"CBasicConditionDlg"});
        // The model keeps the scale as it was typed; only the displayed scale differs.
        QCOMPARE(Model().m_nScale, 5);
        // Retries while events are processed, because the pane's text may be updated after the
        // command has returned.
        QTRY_COMPARE(Frame()->StatusPane(3)->text(), QString("1/15"));
    }
};

// Supplies main and the QApplication. The moc output has to be included in this source file
// because the Q_OBJECT class is defined here and not in a header.
QTEST_MAIN(KelViewEditTest)
#include "kelview_edit_qtest.moc"
