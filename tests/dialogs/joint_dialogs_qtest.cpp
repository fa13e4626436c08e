// The support and joint-coordinate dialogs.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <memory>
#include <vector>

#include "dialogs/JointCoordDlg.h"
#include "dialogs/SupportDlg.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/qt/DialogRunner.h"
#include "platform/qt/MessageBox.h"
#include "tests/dialogs/DialogTestMain.h"

using namespace kel;
using kel::test::Child;
using kel::test::RunTestsOrShow;

namespace {

// The texts the dialogs must show, compared whole with what ScriptedMessages collects, so a change
// of wording in a dialog fails the tests here.
const QString kStateRefused = QStringLiteral("支持状態は2以下です");
const QString kOverlap = QStringLiteral("節点が重なるためこの設定は出来ません");
const QString kNumber = QStringLiteral("数字を入力してください。");

// Looks a case's record up by its symbol. Callers check the result with QVERIFY before they read
// it, so a missing record fails the test instead of dereferencing null.
CJointDisp* Record(CKelJoint& j, const char* name) { return j.FindDisp(name, 0); }

// The standard cases G, P, S, W, K and a joint fixed in X and Y with a rotational spring.
struct Fixture {
    CKelControl model;
    // Owned by model.m_listJoints, so it lives as long as the fixture.
    CKelJoint* joint;
    Fixture() {
        model.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
        joint = model.m_listJoints.Emplace();
        joint->SetNumber(1);
        joint->m_nSupport[0] = 1;
        joint->m_nSupport[1] = 1;
        // Index 2 is the rotation. State 2 with a stiffness of 5000 differs from the two fixed
        // directions, so a record that was copied from the joint can be told from a blank one.
        joint->m_nSupport[2] = 2;
        joint->m_dSpring[2] = 5000.0;
    }
};

// Opens the dialog without running it. The inputs are set first because initDialog fills the boxes
// from them; the test then edits and calls onOK or onCancel itself. The dialog holds plain
// pointers, so the joint and the case list must outlive this object.
struct OpenSupport {
    CSupportDlg dlg;
    OpenSupport(CKelJoint* joint, const kel::OwnedList<CStressName>* cases) {
        dlg.m_pJoint = joint;
        dlg.m_pCases = cases;
        dlg.initDialog();
    }
};

// A copy by value of a joint's supports and springs, taken before a dialog runs and compared with
// the joint afterwards. It leaves out m_bCaseSupport and the case records, which the tests check
// separately.
struct Joints {
    int support[3];
    double spring[3];
    explicit Joints(const CKelJoint& j)
        : support{j.m_nSupport[0], j.m_nSupport[1], j.m_nSupport[2]},
          spring{j.m_dSpring[0], j.m_dSpring[1], j.m_dSpring[2]} {}
    // The doubles are compared exactly: the values should have been left alone, not calculated
    // again, so no tolerance is needed.
    bool operator==(const Joints& o) const {
        for (int k = 0; k < 3; ++k)
            if (support[k] != o.support[k] || spring[k] != o.spring[k]) return false;
        return true;
    }
};

// The model's list owns the joint. Tests keep several of these pointers while they add more
// joints, so they rely on the list not moving its elements.
CKelJoint* AddJoint(CKelControl& m, int no, double x, double y) {
    CKelJoint* j = m.m_listJoints.Emplace();
    j->SetNumber(no);
    j->m_dCoord[0] = x;
    j->m_dCoord[1] = y;
    return j;
}

// The coordinate dialog on a range: the blank template, the model's joints, the joints picked.
void OnRange(CJointCoordDlg& dlg, CKelJoint& templ, CKelControl& model,
             std::vector<CKelJoint*> picked) {
    // The template is not in the model's list. It only gives the dialog something to show and fill
    // in, while the joints that will move are those in m_selection.
    dlg.m_pJoint = &templ;
    dlg.m_bMultiple = 1;
    dlg.m_pAllJoints = &model.m_listJoints;
    dlg.m_selection = std::move(picked);
}

}  // namespace

// The dialogs are driven in two ways. Either the test calls initDialog, edits the boxes and calls
// onOK or onCancel, which lets it look at the working copy in between; or it queues a
// ScriptedDialogs step first and calls RunDialog, and the step makes the edits and presses the
// button. ScriptedMessages stands in for the message boxes and keeps their texts. What the tests
// check throughout is when an edit reaches the model: not before OK, and not at all after Cancel.
class JointDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function. It is needed because supportUnitLabels ends
    // with g_nUnitSystem at 0, which would otherwise carry over to the tests after it.
    void init() { ResetGlobals(); }

    // Each keystroke is read at once: above 2 is refused and the text before comes back; text
    // that is no number is state 0; negative states name the joint followed.
    void stateKeystrokes() {
        // The box starts with "1" from the fixture, so a refused "3" or "12" must bring back "1"
        // and state 1. A number is read from the start of the text: " 2x" skips the blank, stops
        // at the x and gives 2, while the box keeps the text as typed.
        struct {
            const char* typed;
            bool refused;
            const char* shown;
            int state;
        } cases[] = {{"3", true, "1", 1},   {"12", true, "1", 1},  {"2", false, "2", 2},
                     {"-4", false, "-4", -4}, {"-", false, "-", 0}, {"abc", false, "abc", 0},
                     {" 2x", false, " 2x", 2}, {"0", false, "0", 0}};
        for (const auto& c : cases) {
            // A new joint and dialog for each row; otherwise the text that comes back after a
            // refusal would depend on the row before.
            Fixture f;
            OpenSupport open(f.joint, &f.model.m_listCases);
            ScriptedMessages messages;
            TypeInto(open.dlg, "stateX", QString::fromLatin1(c.typed));
            QCOMPARE(messages.Texts(), c.refused ? QStringList{kStateRefused} : QStringList{});
            QCOMPARE(TextOf(open.dlg, "stateX"), QString::fromLatin1(c.shown));
            // The dialog edits a joint of its own, so the new state shows here while f.joint still
            // has 1.
            QCOMPARE(open.dlg.WorkingJoint().m_nSupport[0], c.state);
            QCOMPARE(f.joint->m_nSupport[0], 1);  // nothing reaches the joint before OK
            open.dlg.onOK();
            QCOMPARE(open.dlg.resultCode(), int(IDOK));
            QCOMPARE(f.joint->m_nSupport[0], c.state);
        }
    }

    void dependentJointAfterOK() {
        Fixture f;
        // The script has to be in place before RunDialog, which does not return until the dialog
        // is closed.
        ScriptedDialogs script({PressOK([](Dialog& d) { TypeInto(d, "stateY", "-4"); })});
        CSupportDlg dlg;
        dlg.m_pJoint = f.joint;
        dlg.m_pCases = &f.model.m_listCases;
        QCOMPARE(RunDialog(dlg), int(IDOK));
        QCOMPARE(f.joint->m_nSupport[1], -4);
        // With a null second argument GetSupport answers with the joint-level state, here the -4
        // that OK has just stored.
        QCOMPARE(f.joint->GetSupport(1, nullptr), -4);
        QCOMPARE(f.joint->m_nSupport[0], 1);
    }

    void springKeystrokes() {
        Fixture f;
        OpenSupport open(f.joint, &f.model.m_listCases);
        // The stiffness is shown without trailing decimals, and it was put there by initDialog,
        // not typed.
        QCOMPARE(TextOf(open.dlg, "springR"), QString("5000"));
        ScriptedMessages messages;
        TypeInto(open.dlg, "springX", "250.5");
        QVERIFY(messages.Shown().empty());
        QCOMPARE(open.dlg.WorkingJoint().m_dSpring[0], 250.5);
        // A box that holds no number at the keystroke is refused at once.
        TypeInto(open.dlg, "springY", "");
        QCOMPARE(messages.Texts(), QStringList{kNumber});
        // The refused empty text has left the stiffness in Y at the 0 it had.
        QCOMPARE(open.dlg.WorkingJoint().m_dSpring[1], 0.0);
        open.dlg.onCancel();
        // The 250.5 accepted above existed only in the working joint, so Cancel drops it.
        QCOMPARE(f.joint->m_dSpring[0], 0.0);
    }

    // Per case: the case's record is edited, the joint-level values stay.
    void perCaseRecordLeavesTheJointLevel() {
        Fixture f;
        const Joints before(*f.joint);
        ScriptedDialogs script({PressOK([](Dialog& d) {
            // The order matters. The list of cases is disabled until the box is ticked, and a
            // typed value goes to whatever is shown at that moment: typed before the tick, stateR
            // would change the joint itself, and typed before W is chosen, it would change G.
            ClickOn(d, "perCase");
            ChooseIn(d, "caseIndex", 3);  // W
            TypeInto(d, "stateR", "1");
        })});
        CSupportDlg dlg;
        dlg.m_pJoint = f.joint;
        dlg.m_pCases = &f.model.m_listCases;
        QCOMPARE(RunDialog(dlg), int(IDOK));
        QCOMPARE(f.joint->m_bCaseSupport, 1);
        QVERIFY(Joints(*f.joint) == before);
        CJointDisp* w = Record(*f.joint, "W");
        QVERIFY(w);
        QCOMPARE(w->m_nSupport[0], 1);
        QCOMPARE(w->m_nSupport[1], 1);
        // The only value typed. The two states above came from the joint, and the joint's own
        // rotation is still 2.
        QCOMPARE(w->m_nSupport[2], 1);
        QCOMPARE(w->m_dSpring[2], 5000.0);  // a new record starts from the joint's values
        // G was shown first when the box was ticked, so it was made too, unchanged.
        CJointDisp* g = Record(*f.joint, "G");
        QVERIFY(g);
        QCOMPARE(g->m_nSupport[2], 2);
        // G and W only: P, S and K were never shown, so no record was made for them.
        QCOMPARE(f.joint->m_listCaseDisp.size(), std::size_t(2));
    }

    void perCaseShowsAndClearsBack() {
        Fixture f;
        // This record exists before the dialog opens. OK has to write into it and not replace it,
        // because the test reads its results through the same pointer at the end.
        CJointDisp* s = f.joint->m_listCaseDisp.Emplace();
        s->SetName("S");
        // States 0 and -7 differ from the joint's 1 and 1, so the boxes tell which level is being
        // shown.
        s->m_nSupport[0] = 0;
        s->m_nSupport[1] = -7;
        s->m_dReact[1] = 12.5;  // a result: merging leaves it
        OpenSupport open(f.joint, &f.model.m_listCases);
        QVERIFY(!Child<QComboBox>(open.dlg, "caseIndex")->isEnabled());
        // Without the tick the list is disabled but still shows the first case.
        QCOMPARE(TextOf(open.dlg, "caseIndex"), QString("G：固定"));
        ClickOn(open.dlg, "perCase");
        QVERIFY(Child<QComboBox>(open.dlg, "caseIndex")->isEnabled());
        // Counted from 0 in the order G, P, S, W, K, so 2 is S.
        ChooseIn(open.dlg, "caseIndex", 2);
        QCOMPARE(TextOf(open.dlg, "stateY"), QString("-7"));
        // With S shown and the box ticked, this goes to the working record of S and not to the
        // joint.
        TypeInto(open.dlg, "springX", "3.5");
        ClickOn(open.dlg, "perCase");  // cleared: the joint's own values again
        QCOMPARE(TextOf(open.dlg, "stateY"), QString("1"));
        QCOMPARE(TextOf(open.dlg, "springX"), QString("0"));
        // Now that the tick is cleared the same box edits the joint: its Y state becomes 0 while S
        // keeps -7.
        TypeInto(open.dlg, "stateY", "0");
        open.dlg.onOK();
        QCOMPARE(f.joint->m_bCaseSupport, 0);
        QCOMPARE(f.joint->m_nSupport[1], 0);
        // Both are written whatever the tick: the record edited while ticked too.
        QCOMPARE(s->m_dSpring[0], 3.5);
        QCOMPARE(s->m_nSupport[1], -7);
        QCOMPARE(s->m_dReact[1], 12.5);
    }

    void perCaseJointGetsTheFirstCaseOnOK() {
        Fixture f;
        // The joint is marked per case but has no records yet. Opening shows the first case, and
        // that alone must be enough to give G a record filled from the joint: state 2 and 5000 in
        // rotation.
        f.joint->m_bCaseSupport = 1;
        OpenSupport open(f.joint, &f.model.m_listCases);
        QCOMPARE(Child<QComboBox>(open.dlg, "caseIndex")->currentIndex(), 0);
        open.dlg.onOK();
        QCOMPARE(f.joint->m_listCaseDisp.size(), std::size_t(1));
        CJointDisp* g = Record(*f.joint, "G");
        QVERIFY(g);
        QCOMPARE(g->m_nSupport[2], 2);
        QCOMPARE(g->m_dSpring[2], 5000.0);
    }

    // Without load cases nothing can be set per case and no record is made, not even one
    // without a name.
    void noLoadCases() {
        for (int ticked : {0, 1}) {
            Fixture f;
            f.model.DeleteLoadCases();
            f.joint->m_bCaseSupport = ticked;
            OpenSupport open(f.joint, &f.model.m_listCases);
            // A joint that is already ticked keeps the box enabled, so the tick can still be taken
            // away; one that is not ticked cannot be ticked without cases.
            QCOMPARE(Child<QCheckBox>(open.dlg, "perCase")->isEnabled(), ticked == 1);
            QVERIFY(!Child<QComboBox>(open.dlg, "caseIndex")->isEnabled());
            // With the tick set the state boxes would edit a case's record. There is none, so they
            // are disabled; without the tick they edit the joint as usual.
            QCOMPARE(Child<QLineEdit>(open.dlg, "stateX")->isEnabled(), ticked == 0);
            QVERIFY(!open.dlg.CurrentRecord());
            // Typed even when the box is disabled, to show that this path makes no record either.
            TypeInto(open.dlg, "stateX", "0");
            open.dlg.onOK();
            QCOMPARE(open.dlg.resultCode(), int(IDOK));
            QVERIFY(f.joint->m_listCaseDisp.empty());
            QVERIFY(open.dlg.WorkingRecords().empty());
        }
        // A missing case list is no case list.
        Fixture f;
        OpenSupport open(f.joint, nullptr);
        QVERIFY(!Child<QCheckBox>(open.dlg, "perCase")->isEnabled());
        open.dlg.onOK();
        QVERIFY(f.joint->m_listCaseDisp.empty());
    }

    void cancelLeavesTheJoint() {
        Fixture f;
        const Joints before(*f.joint);
        // Edits at both levels, the joint's X state first and then a spring in the record of case
        // 4, which is K, so that Cancel has something of each kind to drop.
        ScriptedDialogs script({PressCancel([](Dialog& d) {
            TypeInto(d, "stateX", "0");
            ClickOn(d, "perCase");
            ChooseIn(d, "caseIndex", 4);
            TypeInto(d, "springY", "9");
        })});
        CSupportDlg dlg;
        dlg.m_pJoint = f.joint;
        dlg.m_pCases = &f.model.m_listCases;
        QCOMPARE(RunDialog(dlg), int(IDCANCEL));
        QVERIFY(Joints(*f.joint) == before);
        QCOMPARE(f.joint->m_bCaseSupport, 0);
        QVERIFY(f.joint->m_listCaseDisp.empty());
    }

    // A range: the template's records go into each joint by name; the joints' other records
    // and their results stay.
    void mergeCaseSupports() {
        // The template holds G and W, the joint K and W, which covers the three outcomes: K is
        // only in the joint and stays, W is in both and is overwritten, G is only in the template
        // and is added at the end.
        CKelJoint templ;
        for (const char* name : {"G", "W"}) {
            CJointDisp* r = templ.m_listCaseDisp.Emplace();
            r->SetName(name);
            r->m_nSupport[0] = 1;
            r->m_dSpring[1] = name[0] == 'W' ? 7.0 : 3.0;
            // A result in the template. It must not travel with the supports, so 99 may turn up
            // nowhere in the joint.
            r->m_dDisp[0] = 99.0;
        }
        CKelJoint joint;
        for (const char* name : {"K", "W"}) {
            CJointDisp* r = joint.m_listCaseDisp.Emplace();
            r->SetName(name);
            // Set in both of the joint's records. K keeps its 2, while W takes the template's 0:
            // the merge copies zeros too, not only the values that were filled in.
            r->m_nSupport[2] = 2;
            r->m_dDisp[0] = 0.5;
        }
        CSupportDlg::MergeCaseSupports(templ, joint);
        QCOMPARE(joint.m_listCaseDisp.size(), std::size_t(3));
        QCOMPARE(joint.m_listCaseDisp[0]->m_strName, std::string("K"));
        QCOMPARE(joint.m_listCaseDisp[0]->m_nSupport[2], 2);
        CJointDisp* w = joint.m_listCaseDisp[1];
        QCOMPARE(w->m_nSupport[0], 1);
        QCOMPARE(w->m_nSupport[2], 0);
        QCOMPARE(w->m_dSpring[1], 7.0);
        QCOMPARE(w->m_dDisp[0], 0.5);
        CJointDisp* g = joint.m_listCaseDisp[2];
        QCOMPARE(g->m_strName, std::string("G"));
        QCOMPARE(g->m_dSpring[1], 3.0);
        // A record made by the merge starts with no results: 0, and not the template's 99.
        QCOMPARE(g->m_dDisp[0], 0.0);
    }

    void supportUnitLabels() {
        for (int units : {1, 0}) {
            // Set before the dialog is opened, since the labels are checked straight after
            // initDialog.
            g_nUnitSystem = units;
            Fixture f;
            OpenSupport open(f.joint, &f.model.m_listCases);
            QCOMPARE(TextOf(open.dlg, "springXUnit"), QString(units ? "kN/m" : "t/m"));
            QCOMPARE(TextOf(open.dlg, "springYUnit"), QString(units ? "kN/m" : "t/m"));
            // A rotational spring is a moment per radian, so its unit differs from the other two.
            QCOMPARE(TextOf(open.dlg, "springRUnit"), QString(units ? "kNm/rad" : "tm/rad"));
        }
    }

    // One joint: both coordinates, the target radios disabled; the boxes start with the
    // joint's coordinates, so adding them doubles them.
    void oneJointWithAdd() {
        CKelControl model;
        CKelJoint* j = AddJoint(model, 1, 1000.0, 2500.0);
        AddJoint(model, 2, 6000.0, 0.0);
        CJointCoordDlg dlg;
        dlg.m_pJoint = j;
        // The list contains the joint being edited as well as joint 2, so the overlap check must
        // not count the joint against itself.
        dlg.m_pAllJoints = &model.m_listJoints;
        dlg.initDialog();
        QCOMPARE(TextOf(dlg, "coordX"), QString("1000"));
        QVERIFY(Child<QRadioButton>(dlg, "target0")->isChecked());
        QVERIFY(!Child<QRadioButton>(dlg, "target1")->isEnabled());
        QVERIFY(Child<QCheckBox>(dlg, "add")->isEnabled());
        ClickOn(dlg, "add");
        dlg.onOK();
        QCOMPARE(dlg.resultCode(), int(IDOK));
        // 1000 + 1000 and 2500 + 2500. For a single joint OK writes the coordinates itself;
        // ApplyTo is not called.
        QCOMPARE(j->m_dCoord[0], 2000.0);
        QCOMPARE(j->m_dCoord[1], 5000.0);
    }

    void rangeBothCoordinatesRefused() {
        CKelControl model;
        CKelJoint* a = AddJoint(model, 1, 0.0, 0.0);
        CKelJoint* b = AddJoint(model, 2, 0.0, 3000.0);
        CKelJoint templ;
        CJointCoordDlg dlg;
        OnRange(dlg, templ, model, {a, b});
        dlg.initDialog();
        QVERIFY(Child<QRadioButton>(dlg, "target1")->isEnabled());
        QVERIFY(Child<QRadioButton>(dlg, "target0")->isChecked());
        // Y stays 0 from the template, so without adding both joints would land on (500, 0).
        TypeInto(dlg, "coordX", "500");
        ScriptedMessages messages;
        dlg.onOK();
        QCOMPARE(messages.Texts(), QStringList{kOverlap});
        // A result code of 0 means that the dialog is still open, so the test can go on with the
        // same one.
        QCOMPARE(dlg.resultCode(), 0);
        QCOMPARE(templ.m_dCoord[0], 0.0);
        // With a lone joint in the range too: every joint of a range to one point is refused.
        dlg.m_selection = {a};
        dlg.onOK();
        QCOMPARE(dlg.resultCode(), 0);
        // Adding to both is a shift.
        ClickOn(dlg, "add");
        dlg.m_selection = {a, b};
        dlg.onOK();
        QCOMPARE(dlg.resultCode(), int(IDOK));
        // For a range, moving the joints is left to the caller, after OK. The X of 500 below
        // proves it: had OK already shifted them, this second shift would give 1000.
        for (CKelJoint* j : dlg.m_selection) dlg.ApplyTo(*j);
        QCOMPARE(a->m_dCoord[0], 500.0);
        QCOMPARE(b->m_dCoord[0], 500.0);
        QCOMPARE(b->m_dCoord[1], 3000.0);
    }

    void rangeXOnly() {
        CKelControl model;
        CKelJoint* a = AddJoint(model, 1, 0.0, 0.0);
        CKelJoint* b = AddJoint(model, 2, 0.0, 3000.0);
        CKelJoint* other = AddJoint(model, 3, 6000.0, 0.0);
        CKelJoint templ;
        ScriptedDialogs script({PressOK([](Dialog& d) {
            // target1 sets X alone. Each joint keeps its own Y, so the two go to (500, 0) and
            // (500, 3000) and do not meet.
            ClickOn(d, "target1");
            TypeInto(d, "coordX", "500");
        })});
        CJointCoordDlg dlg;
        OnRange(dlg, templ, model, {a, b});
        QCOMPARE(RunDialog(dlg), int(IDOK));
        for (CKelJoint* j : dlg.m_selection) dlg.ApplyTo(*j);
        QCOMPARE(a->m_dCoord[0], 500.0);
        QCOMPARE(a->m_dCoord[1], 0.0);
        QCOMPARE(b->m_dCoord[0], 500.0);
        QCOMPARE(b->m_dCoord[1], 3000.0);
        // Joint 3 is in the model but not in the selection, so it must not move.
        QCOMPARE(other->m_dCoord[0], 6000.0);
    }

    // Beyond "両座標" for a range: any setting that puts a moved joint where another joint is.
    void overlapsRefused() {
        // The range is a (0, 0) and b (3000, 0); joints 3 (6000, 0) and 4 (0, 4000) stay outside.
        // X = 500 puts a and b both on (500, 0). Y = 4000 puts a on joint 4, and so does a shift
        // by (0, 4000). A shift by (100, 100) gives (100, 100) and (3100, 100), which are free.
        // For one joint, (6000, 1) is already far enough from joint 3.
        struct Case {
            const char* what;
            int multiple, target, add;
            double x, y;
            bool refused;
        } cases[] = {
            {"one joint onto another", 0, 0, 0, 6000, 0, true},
            {"one joint beside another", 0, 0, 0, 6000, 1, false},
            {"one joint added onto another", 0, 0, 1, 6000, 0, true},
            {"a row of the range to one X", 1, 1, 0, 500, 0, true},
            {"the range's Y onto a joint outside", 1, 2, 0, 0, 4000, true},
            {"the range shifted onto a joint outside", 1, 0, 1, 0, 4000, true},
            {"the range shifted clear", 1, 0, 1, 100, 100, false},
        };
        for (const Case& c : cases) {
            CKelControl model;
            CKelJoint* a = AddJoint(model, 1, 0.0, 0.0);
            CKelJoint* b = AddJoint(model, 2, 3000.0, 0.0);
            AddJoint(model, 3, 6000.0, 0.0);
            AddJoint(model, 4, 0.0, 4000.0);
            CKelJoint templ;
            CJointCoordDlg dlg;
            OnRange(dlg, templ, model, {a, b});
            // The first three rows move a alone, so the dialog gets the joint itself instead of
            // the template.
            if (!c.multiple) {
                dlg.m_pJoint = a;
                dlg.m_bMultiple = 0;
            }
            dlg.initDialog();
            dlg.m_nTarget = c.target;
            dlg.m_bAdd = c.add;
            dlg.m_dX = c.x;
            dlg.m_dY = c.y;
            // Puts the members into the controls. onOK reads the controls back, so without this
            // step it would work with the values shown by initDialog and not with those of the
            // row.
            dlg.updateData(false);
            ScriptedMessages messages;
            dlg.onOK();
            QVERIFY2(messages.Texts() == (c.refused ? QStringList{kOverlap} : QStringList{}), c.what);
            QCOMPARE(dlg.resultCode(), c.refused ? 0 : int(IDOK));
            // After a refusal the joint still has its old X.
            if (c.refused) QCOMPARE(a->m_dCoord[0], 0.0);
        }
    }

    void coordinateRefusedNumber() {
        CKelJoint j;
        j.m_dCoord[0] = 10.0;
        CJointCoordDlg dlg;
        dlg.m_pJoint = &j;
        dlg.initDialog();
        QCOMPARE(TextOf(dlg, "coordXUnit"), QString("mm"));
        // A decimal comma is not accepted as a number. The X typed next is valid, but it must not
        // be stored on its own: OK takes both coordinates or neither.
        TypeInto(dlg, "coordY", "1,5");
        TypeInto(dlg, "coordX", "20");
        ScriptedMessages messages;
        dlg.onOK();
        QCOMPARE(messages.Texts(), QStringList{kNumber});
        QCOMPARE(j.m_dCoord[0], 10.0);
        dlg.onCancel();
        QCOMPARE(j.m_dCoord[0], 10.0);
    }
};

// KEL_SHOW_DIALOG=CSupportDlg or CJointCoordDlg (KEL_SHOW_UNITS=0 for gravitational units,
// KEL_SHOW_RANGE=1 for a range) shows that dialog for a screenshot instead of the tests.
static int ShowForScreenshot(const QByteArray& name) {
    // The default is 1; text that is no number gives 0 from toInt, the same as asking for
    // gravitational units.
    g_nUnitSystem = qEnvironmentVariable("KEL_SHOW_UNITS", "1").toInt();
    const bool range = qEnvironmentVariable("KEL_SHOW_RANGE") == QLatin1String("1");
    Fixture f;
    f.joint->m_dCoord[0] = 6000.0;
    f.joint->m_dCoord[1] = 3500.0;
    // A negative state, so that the picture also shows a direction that follows another joint.
    f.joint->m_nSupport[1] = -4;
    CKelJoint templ;
    if (name == "CSupportDlg") {
        CSupportDlg dlg;
        // For a range the dialog starts from a blank joint, so the fixture's supports do not
        // appear.
        dlg.m_pJoint = range ? &templ : f.joint;
        dlg.m_pCases = &f.model.m_listCases;
        return RunDialog(dlg) == IDOK ? 0 : 1;
    }
    if (name == "CJointCoordDlg") {
        CJointCoordDlg dlg;
        dlg.m_pJoint = range ? &templ : f.joint;
        dlg.m_bMultiple = range;
        dlg.m_pAllJoints = &f.model.m_listJoints;
        return RunDialog(dlg) == IDOK ? 0 : 1;
    }
    // No dialog has this name. 0 and 1 are already used for OK and for any other way of closing.
    return 2;
}

int main(int argc, char** argv) {
    return RunTestsOrShow<JointDialogsTest>(argc, argv, ShowForScreenshot);
}

#include "joint_dialogs_qtest.moc"
