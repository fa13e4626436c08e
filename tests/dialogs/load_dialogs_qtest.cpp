// The joint-load and member-load dialogs.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "dialogs/ElementLoadDlg.h"
#include "dialogs/JointLoadDlg.h"
#include "dialogs/pictures/Pictures.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "platform/qt/DialogRunner.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/QtText.h"
#include "tests/dialogs/DialogTestMain.h"

using namespace kel;
using kel::test::Child;
using kel::test::RunTestsOrShow;

namespace {

// The runs of blanks are part of the entry in the shape list and are compared as they stand.
const QString kUniform = QStringLiteral("等分布      P1");
// Starts with the length of the default Frame member. The same text is expected in the message box
// and in the information line.
const QString kBadShape = QStringLiteral("L=6000.0 荷重形状が異常です");
const QString kNumber = QStringLiteral("数字を入力してください。");
const QString kDelete = QStringLiteral("削除します。");

// Reads the lines from the widget and not from the dialog's working list, so a test can compare
// the two and notice when they drift apart.
QStringList Lines(QWidget& dlg) {
    QStringList out;
    auto* list = Child<QListWidget>(dlg, "listLoads");
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

// Goes by the selection, which Qt keeps apart from the current row; -1 when nothing is selected.
int SelectedRow(QWidget& dlg) {
    auto* list = Child<QListWidget>(dlg, "listLoads");
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

// Every byte the loads would save, and their end terms.
template <class R>
std::string Bytes(const kel::OwnedList<R>& list) {
    // Writing the loads through their own Serialize covers what a saved model would hold, so
    // comparing two of these strings finds a change in any stored field without naming the fields.
    CArchive ar(ModelClassRegistry());
    for (R* r : list) r->Serialize(ar);
    return ar.Bytes();
}

// A horizontal member from (0, 0) to (6000, 0) in a model with the standard load cases.
struct Frame {
    CKelControl model;
    CKelElement* member;
    // The far end can be moved, but the default length of 6000 is what the expected information
    // lines are worked out from.
    Frame(double x = 6000.0, double y = 0.0) {
        model.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
        CKelJoint* i = model.m_listJoints.Emplace();
        i->SetNumber(1);
        CKelJoint* j = model.m_listJoints.Emplace();
        j->SetNumber(2);
        j->m_dCoord[0] = x;
        j->m_dCoord[1] = y;
        member = model.m_listElements.Emplace();
        // Each end is given both as a pointer and as a number, and the numbers must agree with
        // those set on the joints above.
        member->SetJoint(0, i);
        member->SetJoint(1, j);
        member->SetJointNumber(0, 1);
        member->SetJointNumber(1, 2);
    }
    // Appends a load straight to the member, without the dialog. The comment is converted because
    // the model keeps its text in CP932. End forces are not calculated here, and the pointer is
    // returned so that a test can set further values.
    CElementLoad* AddLoad(const char* symbol, const char* comment, int shape, double p1) {
        CElementLoad* l = member->m_listLoads.Emplace();
        l->SetCaseName(symbol);
        l->m_strComment = kel::LiteralToCp932(comment);
        l->m_nShape = shape;
        l->m_dP[0] = p1;
        return l;
    }
};

// Opens the dialog on the frame's member without running it, for tests that press the buttons
// through its methods. With loads in the list, the first is selected after opening. The frame must
// outlive this object, since the dialog points into its model.
struct OpenMember {
    CElementLoadDlg dlg;
    OpenMember(Frame& f, int multiple = 0) {
        dlg.m_pCases = &f.model.m_listCases;
        dlg.m_pLoads = &f.member->m_listLoads;
        dlg.m_pElement = f.member;
        dlg.m_bMultiple = multiple;
        dlg.m_bAdd = multiple;
        dlg.initDialog();
    }
};

}  // namespace

// The dialogs work on a copy of the load list. Selecting a line puts that load into the boxes; Add
// and Modify read the boxes back into the copy, and OK hands the copy to the owner while Cancel
// drops it. The tests press the buttons by calling OnAdd, OnModify and the like, then compare the
// widget's lines, the working list and the boxes, which have to stay in step. ScriptedMessages
// gives the answers to prompts and keeps the texts shown.
class LoadDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test function. jointLoadUnitLabels, for one, leaves g_nUnitSystem at 0, and
    // the expected values elsewhere count on the default.
    void init() { ResetGlobals(); }

    void informationLineOfAUniformLoad() {
        Frame f;
        OpenMember open(f);
        CElementLoadDlg& dlg = open.dlg;
        // An empty list is reported as nothing entered yet.
        QCOMPARE(TextOf(dlg, "info"), QString("未入力"));
        QCOMPARE(TextOf(dlg, "shape"), kUniform);
        QVERIFY(Child<QRadioButton>(dlg, "direction0")->isChecked());
        TypeInto(dlg, "p1", "1");
        ScriptedMessages messages;
        dlg.OnAdd();
        QVERIFY(messages.Shown().empty());
        // The 6000 mm count as 6 m. For w = 1 the fixed-end moment is 1 * 36 / 12 = 3.0, the
        // simple-beam moment 1 * 36 / 8 = 4.5 and the end shear 1 * 6 / 2 = 3.0; the signs are
        // those of the dialog. A load across a horizontal member gives no axial force, so N is 0.
        QCOMPARE(TextOf(dlg, "info"), QString("L=6000.0 C=-3.0/3.0 Mo=-4.5 Q=-3.0/-3.0 N=0.0/0.0"));
        // A line is the case symbol, a blank and the comment, so an empty comment leaves the blank
        // at the end.
        QCOMPARE(Lines(dlg), QStringList{"G "});
        // Shown again from the list, the line is the same.
        dlg.OnModify();
        QCOMPARE(TextOf(dlg, "info"), QString("L=6000.0 C=-3.0/3.0 Mo=-4.5 Q=-3.0/-3.0 N=0.0/0.0"));
    }

    void aLoadThatDoesNotFitIsStillAdded() {
        Frame f;
        f.AddLoad("G", "", 0, 1.0);
        OpenMember open(f);
        CElementLoadDlg& dlg = open.dlg;
        ChooseIn(dlg, "shape", 1);
        TypeInto(dlg, "p1", "10");
        // 7000 lies beyond the end of the 6000 member, so no end forces can be worked out for it.
        TypeInto(dlg, "p2", "7000");
        ScriptedMessages messages;
        dlg.OnAdd();
        QCOMPARE(messages.Texts(), QStringList{kBadShape});
        QCOMPARE(TextOf(dlg, "info"), kBadShape);
        // The message is only a warning: the load is in the list all the same, right after the
        // load that was current.
        QCOMPARE(dlg.WorkingList().size(), std::size_t(2));
        QCOMPARE(dlg.WorkingList()[1]->m_nShape, 1);
        QCOMPARE(dlg.WorkingList()[1]->m_dP[1], 7000.0);
        // Selecting it again shows the line without a box.
        messages.Clear();
        Child<QListWidget>(dlg, "listLoads")->setCurrentRow(0);
        QCOMPARE(TextOf(dlg, "info"), QString("L=6000.0 C=-3.0/3.0 Mo=-4.5 Q=-3.0/-3.0 N=0.0/0.0"));
        Child<QListWidget>(dlg, "listLoads")->setCurrentRow(1);
        QVERIFY(messages.Shown().empty());
        QCOMPARE(TextOf(dlg, "info"), kBadShape);
    }

    void rangeShowsNoTermsAndNoBox() {
        Frame f;
        // The template has no joints and so no length of its own, which is why end terms cannot be
        // shown for a range.
        CKelElement templ;
        CElementLoadDlg dlg;
        dlg.m_pCases = &f.model.m_listCases;
        dlg.m_pLoads = &templ.m_listLoads;
        dlg.m_pElement = &templ;
        dlg.m_bMultiple = 1;
        dlg.m_bAdd = 1;
        dlg.initDialog();
        QVERIFY(Child<QCheckBox>(dlg, "addToCurrent")->isEnabled());
        QVERIFY(Child<QCheckBox>(dlg, "addToCurrent")->isChecked());
        ChooseIn(dlg, "shape", 1);
        // For a single member these values bring up the warning; for a range they are taken in
        // silence.
        TypeInto(dlg, "p2", "7000");
        ScriptedMessages messages;
        dlg.OnAdd();
        QVERIFY(messages.Shown().empty());
        QCOMPARE(TextOf(dlg, "info"), QString("個別指定時のみC,Mo,Qが表示されます"));
        ClickOn(dlg, "addToCurrent");
        dlg.onOK();
        // The tick set before opening was cleared in the dialog, and OK passes that back through
        // m_bAdd.
        QCOMPARE(dlg.m_bAdd, 0);
        QCOMPARE(templ.m_listLoads.size(), std::size_t(1));

        // One member: disabled and clear.
        OpenMember one(f);
        QVERIFY(!Child<QCheckBox>(one.dlg, "addToCurrent")->isEnabled());
        QVERIFY(!Child<QCheckBox>(one.dlg, "addToCurrent")->isChecked());
    }

    // Line i is load i whatever the buttons do; Cancel leaves the member's list byte for byte.
    void editingThenCancelLeavesTheList() {
        Frame f;
        f.AddLoad("G", "一", 0, 1.0);
        // Three loads of different shapes, the last with a symbol the model does not know, so the
        // comparison at the end covers more than the simple case.
        f.AddLoad("P", "二", 2, 2.0)->m_dP[1] = 1500.0;
        f.AddLoad("Q", "三", 255, 3.0);  // a case that is none of the model's
        // The end forces are calculated before the bytes are taken, so that they are filled in and
        // a later change to them would show as well.
        for (CElementLoad* l : f.member->m_listLoads) l->CalcEndForces(6.0, 0.0, 1.0);
        const std::string before = Bytes(f.member->m_listLoads);
        OpenMember open(f);
        CElementLoadDlg& dlg = open.dlg;
        QCOMPARE(Lines(dlg), QStringList({"G 一", "P 二", "Q 三"}));
        QCOMPARE(SelectedRow(dlg), 0);
        // One answer, for the one prompt in this test: the deletion further down.
        ScriptedMessages messages({MsgAnswer::ok});

        // After the current load, in the list and the lines alike.
        TypeInto(dlg, "comment", "四");
        dlg.OnAdd();
        QCOMPARE(Lines(dlg), QStringList({"G 一", "G 四", "P 二", "Q 三"}));
        QCOMPARE(SelectedRow(dlg), 1);
        QCOMPARE(dlg.CurrentRow(), 1);
        // The working list is compared line by line with the widget, because the row number is
        // what links a line to its load.
        for (std::size_t i = 0; i < dlg.WorkingList().size(); ++i)
            QCOMPARE(CElementLoadDlg::FormatLine(*dlg.WorkingList()[i]), Lines(dlg)[int(i)]);

        Child<QListWidget>(dlg, "listLoads")->setCurrentRow(3);
        // The case Q is not in the model, so the list of cases has nothing to select.
        QCOMPARE(Child<QComboBox>(dlg, "caseIndex")->currentIndex(), -1);
        QCOMPARE(TextOf(dlg, "shape"), QStringLiteral("直接入力   P1..5"));
        TypeInto(dlg, "p1", "5");
        dlg.OnModify();  // no case chosen: the symbol goes
        QCOMPARE(Lines(dlg)[3], QString(" 三"));
        // The load moves from row 3 to row 2 and the selection goes with it, so the deletion that
        // follows hits the same load.
        dlg.OnMoveUp();
        QCOMPARE(Lines(dlg), QStringList({"G 一", "G 四", " 三", "P 二"}));
        QCOMPARE(SelectedRow(dlg), 2);
        dlg.OnDelete();
        QCOMPARE(messages.Texts(), QStringList{kDelete});
        QCOMPARE(Lines(dlg), QStringList({"G 一", "G 四", "P 二"}));
        QCOMPARE(SelectedRow(dlg), 1);
        // After the deletion the boxes show the load that has become current, the one before the
        // deleted load.
        QCOMPARE(TextOf(dlg, "comment"), QString("四"));

        dlg.onCancel();
        QCOMPARE(dlg.resultCode(), int(IDCANCEL));
        // Adding, modifying, moving and deleting all happened in the working list, so the member's
        // own loads are unchanged to the byte.
        QCOMPARE(Bytes(f.member->m_listLoads), before);
    }

    void okHandsTheWorkingListBack() {
        Frame f;
        f.AddLoad("G", "a", 0, 1.0);
        f.AddLoad("P", "b", 0, 2.0);
        ScriptedDialogs script({PressOK([](Dialog& d) {
            // At the start a is current. Moving it down gives b, a with a still current, so the
            // load added next comes third and takes its case G from the boxes.
            ClickOn(d, "btnDown");
            TypeInto(d, "p1", "9");
            ClickOn(d, "btnAdd");
            TypeInto(d, "p1", "12345");  // typed, neither added nor modified: not taken
        })});
        CElementLoadDlg dlg;
        dlg.m_pCases = &f.model.m_listCases;
        dlg.m_pLoads = &f.member->m_listLoads;
        dlg.m_pElement = f.member;
        QCOMPARE(RunDialog(dlg), int(IDOK));
        kel::OwnedList<CElementLoad>& loads = f.member->m_listLoads;
        QCOMPARE(loads.size(), std::size_t(3));
        QCOMPARE(loads[0]->m_strComment, std::string("b"));
        QCOMPARE(loads[1]->m_strComment, std::string("a"));
        QCOMPARE(loads[2]->m_dP[0], 9.0);
        QCOMPARE(loads[2]->m_strCase, std::string("G"));
        // 9 * 6 / 2 = 27: the end forces of an added load are stored with it, not only shown in
        // the information line.
        QCOMPARE(loads[2]->m_dQi, -27.0);
    }

    void deletingMovesTheCurrentLoad() {
        // The load before the deleted one becomes current, or the new first load when the first
        // was deleted. So 2 of 3 leaves row 1, 1 of 3 leaves row 0, 0 of 3 leaves row 0, and
        // deleting the only load leaves -1.
        struct {
            int count, deleted;
            QStringList lines;
            int current;
        } cases[] = {{3, 0, {"G 1", "G 2"}, 0},
                     {3, 2, {"G 0", "G 1"}, 1},
                     {3, 1, {"G 0", "G 2"}, 0},
                     {1, 0, {}, -1}};
        for (const auto& c : cases) {
            Frame f;
            // Each comment is the load's first position, so the remaining lines tell which load is
            // gone.
            for (int k = 0; k < c.count; ++k)
                f.AddLoad("G", std::to_string(k).c_str(), 0, k + 1.0);
            OpenMember open(f);
            Child<QListWidget>(open.dlg, "listLoads")->setCurrentRow(c.deleted);
            ScriptedMessages messages({MsgAnswer::ok});
            open.dlg.OnDelete();
            QCOMPARE(Lines(open.dlg), c.lines);
            QCOMPARE(SelectedRow(open.dlg), c.current);
            if (c.current < 0) {
                // With the list empty again, the boxes go back to the state of a new dialog and do
                // not keep the deleted load's values.
                QCOMPARE(TextOf(open.dlg, "info"), QString("未入力"));
                QCOMPARE(Child<QComboBox>(open.dlg, "caseIndex")->currentIndex(), 0);
                QCOMPARE(TextOf(open.dlg, "comment"), QString());
                QCOMPARE(TextOf(open.dlg, "p1"), QString("0"));
                QCOMPARE(open.dlg.PictureId(), 157);
            } else {
                // mid(2) takes off the symbol and the blank, which leaves the comment.
                QCOMPARE(TextOf(open.dlg, "comment"), c.lines[c.current].mid(2));
            }
        }
        // Cancel in the prompt deletes nothing.
        Frame f;
        f.AddLoad("G", "x", 0, 1.0);
        OpenMember open(f);
        ScriptedMessages messages({MsgAnswer::cancel});
        open.dlg.OnDelete();
        QCOMPARE(Lines(open.dlg), QStringList{"G x"});
    }

    void movesAtTheEndsDoNothing() {
        Frame f;
        f.AddLoad("G", "a", 0, 1.0);
        f.AddLoad("G", "b", 0, 1.0);
        OpenMember open(f);
        // Opening made the first load current, so there is nowhere to move it.
        open.dlg.OnMoveUp();
        QCOMPARE(Lines(open.dlg), QStringList({"G a", "G b"}));
        Child<QListWidget>(open.dlg, "listLoads")->setCurrentRow(1);
        open.dlg.OnMoveDown();
        QCOMPARE(Lines(open.dlg), QStringList({"G a", "G b"}));
        QCOMPARE(SelectedRow(open.dlg), 1);
        // Into an empty list: line 0, current.
        Frame empty;
        OpenMember none(empty);
        QCOMPARE(SelectedRow(none.dlg), -1);
        // With no current row (-1) the new load goes to row 0, the same rule of one after the
        // current row.
        none.dlg.OnAdd();
        QCOMPARE(SelectedRow(none.dlg), 0);
        QCOMPARE(none.dlg.CurrentRow(), 0);
    }

    void refusedNumberStopsAddAndModify() {
        Frame f;
        f.AddLoad("G", "a", 0, 1.0);
        OpenMember open(f);
        // The load is uniform and uses P1 alone, yet a bad text in P3 still stops both buttons.
        TypeInto(open.dlg, "p3", "x");
        ScriptedMessages messages;
        open.dlg.OnAdd();
        open.dlg.OnModify();
        QCOMPARE(messages.Texts(), QStringList({kNumber, kNumber}));
        QCOMPARE(open.dlg.WorkingList().size(), std::size_t(1));
        // Modify checks the boxes before it changes the load, so P1 is still the old 1.
        QCOMPARE(open.dlg.WorkingList()[0]->m_dP[0], 1.0);
        // Changing the shape reads the boxes back too.
        messages.Clear();
        ChooseIn(open.dlg, "shape", 3);
        QCOMPARE(messages.Texts(), QStringList{kNumber});
    }

    void directInputIsAlwaysLY() {
        Frame f;
        OpenMember open(f);
        CElementLoadDlg& dlg = open.dlg;
        // A direction other than 0 is chosen first; otherwise the change forced by direct input
        // would not be visible.
        ClickOn(dlg, "direction2");
        ChooseIn(dlg, "shape", 7);
        QVERIFY(Child<QRadioButton>(dlg, "direction0")->isChecked());
        for (int k = 0; k < 4; ++k)
            QVERIFY(!dlg.findChild<QRadioButton*>(QStringLiteral("direction%1").arg(k))->isEnabled());
        // All six boxes stay open for input, although the entry for this shape names only P1 to
        // P5.
        for (const char* p : {"p1", "p2", "p3", "p4", "p5", "p6"})
            QVERIFY(Child<QLineEdit>(dlg, p)->isEnabled());
        TypeInto(dlg, "p1", "10");
        TypeInto(dlg, "p2", "10");
        TypeInto(dlg, "p3", "15");
        TypeInto(dlg, "p4", "5");
        TypeInto(dlg, "p5", "5");
        dlg.OnAdd();
        const CElementLoad& load = *dlg.WorkingList()[0];
        // The last entry of the list has index 7 but is stored as code 255, so index and code must
        // not be mixed up.
        QCOMPARE(load.m_nShape, 255);
        QCOMPARE(load.m_nDirection, 0);
        // Nothing is calculated here. The five numbers are taken as they were typed: 10 and 10 for
        // C, 15 for Mo, 5 and 5 for Q. The length plays no part in them.
        QCOMPARE(TextOf(dlg, "info"), QString("L=6000.0 C=-10.0/10.0 Mo=-15.0 Q=-5.0/-5.0 N=0.0/0.0"));
        // Another shape enables them again and keeps the direction.
        ChooseIn(dlg, "shape", 4);
        QVERIFY(Child<QRadioButton>(dlg, "direction3")->isEnabled());
        // Leaving direct input does not bring back direction 2, which was chosen before it.
        QVERIFY(Child<QRadioButton>(dlg, "direction0")->isChecked());
        ClickOn(dlg, "direction3");
        ChooseIn(dlg, "shape", 0);
        QVERIFY(Child<QRadioButton>(dlg, "direction3")->isChecked());
    }

    void picturePerShapeAndUnitSystem() {
        // The first index is the unit system, the second the position in the shape list. With
        // units 1, entry 6 must show picture 186.
        const int ids[2][8] = {{149, 150, 151, 152, 153, 154, 185, 155},
                               {157, 158, 159, 160, 161, 162, 186, 163}};
        for (int units : {0, 1}) {
            g_nUnitSystem = units;
            Frame f;
            OpenMember open(f);
            QCOMPARE(TextOf(open.dlg, "loadUnit"),
                     units ? QString("荷重：kN，kN/m，kN/m2") : QString("荷重：t，t/m，t/m2"));
            for (int k = 0; k < 8; ++k) {
                ChooseIn(open.dlg, "shape", k);
                QCOMPARE(open.dlg.PictureId(), ids[units][k]);
            }
        }
    }

    // A stored code outside the table: no entry, no picture, and the code stays when modified.
    void unknownShapeCode() {
        Frame f;
        // 9 is neither a position in the shape list nor the code for direct input.
        f.AddLoad("G", "odd", 9, 1.0);
        OpenMember open(f);
        QCOMPARE(Child<QComboBox>(open.dlg, "shape")->currentIndex(), -1);
        QCOMPARE(open.dlg.PictureId(), -1);
        // Only direct input locks the direction; an unknown code leaves it free.
        QVERIFY(Child<QRadioButton>(open.dlg, "direction1")->isEnabled());
        TypeInto(open.dlg, "p1", "2");
        // No shape is selected, so Modify has none to store: it writes P1 = 2 and leaves the code
        // 9 alone.
        open.dlg.OnModify();
        open.dlg.onOK();
        QCOMPARE(f.member->m_listLoads[0]->m_nShape, 9);
        QCOMPARE(f.member->m_listLoads[0]->m_dP[0], 2.0);
    }

    void jointLoads() {
        Frame f;
        CKelJoint* joint = f.model.m_listJoints[0];
        CJointLoad* known = joint->m_listLoads.Emplace();
        known->SetCaseName("W");
        known->m_strComment = CP932("風");
        // Three different values, one of them negative, so that a mix-up between the P, Q and M
        // boxes would show.
        known->m_dLoad[0] = 1.5;
        known->m_dLoad[1] = -2.0;
        known->m_dLoad[2] = 0.25;
        CJointLoad* gone = joint->m_listLoads.Emplace();
        // The model has no case X, as if the case had been removed after the load was entered.
        gone->SetCaseName("X");
        // Taken after both loads are filled in and before the dialog sees them, for the comparison
        // after Cancel.
        const std::string before = Bytes(joint->m_listLoads);

        CJointLoadDlg dlg;
        dlg.m_pCases = &f.model.m_listCases;
        dlg.m_pLoads = &joint->m_listLoads;
        dlg.initDialog();
        QCOMPARE(Lines(dlg), QStringList({"W 風", "X "}));
        QCOMPARE(TextOf(dlg, "caseIndex"), QString("W：風圧"));
        QCOMPARE(Child<QComboBox>(dlg, "caseIndex")->itemText(4), QString("K：地震"));
        QCOMPARE(TextOf(dlg, "loadP"), QString("1.5"));
        QCOMPARE(TextOf(dlg, "loadQ"), QString("-2"));
        QCOMPARE(TextOf(dlg, "loadM"), QString("0.25"));
        QCOMPARE(Child<QLabel>(dlg, "picture")->pixmap().size(), PictureSize(kJointLoadPicture));
        QVERIFY(!Child<QCheckBox>(dlg, "addToCurrent")->isEnabled());

        Child<QListWidget>(dlg, "listLoads")->setCurrentRow(1);
        QCOMPARE(Child<QComboBox>(dlg, "caseIndex")->currentIndex(), -1);
        ChooseIn(dlg, "caseIndex", 1);
        TypeInto(dlg, "loadM", "3");
        // M is valid and Q is not, so Modify must refuse the whole load. The line changes from X
        // to P only after Q has been corrected.
        TypeInto(dlg, "loadQ", "x");
        ScriptedMessages messages;
        dlg.OnModify();
        QCOMPARE(messages.Texts(), QStringList{kNumber});
        TypeInto(dlg, "loadQ", "4");
        dlg.OnModify();
        QCOMPARE(Lines(dlg), QStringList({"W 風", "P "}));
        // The boxes still hold the load just modified, so adding gives a second line like it
        // directly below.
        dlg.OnAdd();
        QCOMPARE(Lines(dlg), QStringList({"W 風", "P ", "P "}));
        dlg.onCancel();
        QCOMPARE(Bytes(joint->m_listLoads), before);

        // Much the same edit in a second dialog, this time closed with OK, to show that the list
        // changes then.
        CJointLoadDlg again;
        again.m_pCases = &f.model.m_listCases;
        again.m_pLoads = &joint->m_listLoads;
        again.initDialog();
        Child<QListWidget>(again, "listLoads")->setCurrentRow(1);
        ChooseIn(again, "caseIndex", 1);
        TypeInto(again, "loadP", "7");
        again.OnModify();
        again.onOK();
        QCOMPARE(again.resultCode(), int(IDOK));
        QCOMPARE(again.m_nCaseIndex, 1);
        const CJointLoad& load = *joint->m_listLoads[1];
        QCOMPARE(load.m_strCase, std::string("P"));
        QCOMPARE(load.m_dLoad[0], 7.0);
        // The 4 typed for Q in the cancelled dialog has left no trace.
        QCOMPARE(load.m_dLoad[1], 0.0);
        QCOMPARE(joint->m_listLoads[0]->m_dLoad[2], 0.25);
    }

    void jointLoadUnitLabels() {
        for (int units : {1, 0}) {
            g_nUnitSystem = units;
            CKelJoint joint;
            CJointLoadDlg dlg;
            // No case list is set at all; the dialog must open and accept a load even so.
            dlg.m_pLoads = &joint.m_listLoads;
            dlg.initDialog();
            QCOMPARE(TextOf(dlg, "loadPUnit"), QString(units ? "kN" : "t"));
            QCOMPARE(TextOf(dlg, "loadQUnit"), QString(units ? "kN" : "t"));
            QCOMPARE(TextOf(dlg, "loadMUnit"), QString(units ? "kNm" : "tm"));
            // No case at all: a load added names none.
            dlg.OnAdd();
            dlg.onOK();
            QCOMPARE(joint.m_listLoads.size(), std::size_t(1));
            // The load is kept with an empty case symbol.
            QCOMPARE(joint.m_listLoads[0]->m_strCase, std::string());
        }
    }
};

// KEL_SHOW_DIALOG=CJointLoadDlg or CElementLoadDlg (KEL_SHOW_UNITS=0 for gravitational units,
// KEL_SHOW_SHAPE=0..7 for the shape of the member's load shown, KEL_SHOW_RANGE=1 for a range)
// shows that dialog for a screenshot instead of the tests.
static int ShowForScreenshot(const QByteArray& name) {
    g_nUnitSystem = qEnvironmentVariable("KEL_SHOW_UNITS", "1").toInt();
    const bool range = qEnvironmentVariable("KEL_SHOW_RANGE") == QLatin1String("1");
    Frame f;
    if (name == "CJointLoadDlg") {
        // Only the second joint gets loads, so that the list in the picture is filled.
        CKelJoint* joint = f.model.m_listJoints[1];
        for (const char* c : {"G", "W", "K"}) {
            CJointLoad* l = joint->m_listLoads.Emplace();
            l->m_strCase = c;
            l->m_strComment = CP932("屋上設備");
            // The vertical load G has no P part, while W and K have one, so the lines show
            // different values when selected.
            l->m_dLoad[0] = c[0] == 'G' ? 0.0 : 12.5;
            l->m_dLoad[1] = -35.0;
        }
        CKelJoint templ;
        CJointLoadDlg dlg;
        dlg.m_pCases = &f.model.m_listCases;
        dlg.m_pLoads = range ? &templ.m_listLoads : &joint->m_listLoads;
        dlg.m_bAdd = range;
        return RunDialog(dlg) == IDOK ? 0 : 1;
    }
    if (name == "CElementLoadDlg") {
        const int shape = qEnvironmentVariable("KEL_SHOW_SHAPE", "0").toInt();
        // One row of P1 to P6 for each entry of the shape list, chosen to give a sensible picture
        // on the 6000 member; boxes the shape does not use are 0.
        const double params[8][6] = {{12, 0, 0, 0, 0, 0},        {20, 1500, 30, 3000, 20, 4500},
                                     {15, 2500, 0, 0, 0, 0},     {10, 10, 1500, 1500, 0, 0},
                                     {8, 12, 1000, 2000, 0, 0},  {5, 12, 6, 1000, 3000, 5000},
                                     {3, 6, 2000, 10, 0, 0},     {36, 36, 18, 36, 36, 0}};
        const char* comments[3] = {"床スラブ", "仕上げ", "設備"};
        // The first load is the one selected on opening, so it alone takes the shape asked for.
        // The other two only fill the list.
        for (int k = 0; k < 3; ++k) {
            CElementLoad* l = f.AddLoad(k == 1 ? "P" : "G", comments[k], 0, 10.0 + k);
            if (k == 0) {
                // The environment gives a position in the list, and the load stores a code: the
                // two differ for direct input.
                l->m_nShape = shape == kDirectInputShapeIndex ? kDirectInputShapeCode : shape;
                // The mask keeps the row within the table for whatever number was given: 9 uses
                // row 1, while the load's shape itself stays 9.
                for (int p = 0; p < 6; ++p) l->m_dP[p] = params[shape & 7][p];
            }
        }
        CKelElement templ;
        CElementLoadDlg dlg;
        dlg.m_pCases = &f.model.m_listCases;
        dlg.m_pLoads = range ? &templ.m_listLoads : &f.member->m_listLoads;
        // The template for a range has no joints, so the dialog shows no end terms for it.
        dlg.m_pElement = range ? &templ : f.member;
        dlg.m_bMultiple = range;
        dlg.m_bAdd = range;
        return RunDialog(dlg) == IDOK ? 0 : 1;
    }
    // The name is that of neither dialog; 0 and 1 report how a dialog was closed.
    return 2;
}

int main(int argc, char** argv) {
    return RunTestsOrShow<LoadDialogsTest>(argc, argv, ShowForScreenshot);
}

#include "load_dialogs_qtest.moc"
