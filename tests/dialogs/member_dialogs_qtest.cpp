/*
 * Drives the end condition, rigid zone, stiffness increase and element type dialogs through their
 * own widgets and checks what reaches the CKelElement behind them. OnSample ties a dialog to a
 * filled member and a snapshot of its values, so a test can edit boxes, call onOK or onCancel and
 * compare. ScriptedMessages records the messages a refusal raises, and ScriptedDialogs supplies
 * the steps for dialogs run through RunDialog. In both ways of running, m_pElement has to be set
 * first, because the widgets are filled from that member.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <cmath>
#include <memory>

#include "dialogs/ElementTypeDlg.h"
#include "dialogs/EndConditionDlg.h"
#include "dialogs/RigidZoneDlg.h"
#include "dialogs/StiffnessIncreaseDlg.h"
#include "model/Globals.h"
#include "model/KelElement.h"
#include "platform/qt/DialogRunner.h"
#include "platform/qt/MessageBox.h"

using namespace kel;

namespace {

// Compared as a one-element QStringList, so a second message fails a test just as a different
// wording does.
const QString kNumber = QStringLiteral("数字を入力してください。");

// Finds a control by object name and type at any depth below the dialog. A missing control aborts
// the whole run through qFatal, since QVERIFY cannot return from a function that has a result;
// callers can therefore use the pointer unchecked.
template <class T>
T* Child(QWidget& dlg, const char* name) {
    T* w = dlg.findChild<T*>(QString::fromLatin1(name));
    if (!w) qFatal("no control %s", name);
    return w;
}

// Everything the four dialogs can write, to see that a refusal or Cancel wrote nothing.
struct MemberValues {
    int cond[2];
    double spring[2];
    double rigid[2];
    double phi[3];
    int kind;
    explicit MemberValues(const CKelElement& e)
        : cond{e.m_nEndCond[0], e.m_nEndCond[1]},
          spring{e.m_dEndSpring[0], e.m_dEndSpring[1]},
          rigid{e.m_dRigidZone[0], e.m_dRigidZone[1]},
          phi{e.m_dPhiI, e.m_dPhiA, e.m_dPhiAs},
          kind(e.m_nKind) {}
    // Doubles are compared exactly, because untouched fields must come back bit for bit. The one
    // change this cannot see is the sign of a zero, as -0.0 == 0.0.
    bool operator==(const MemberValues& o) const {
        return cond[0] == o.cond[0] && cond[1] == o.cond[1] && spring[0] == o.spring[0] &&
               spring[1] == o.spring[1] && rigid[0] == o.rigid[0] && rigid[1] == o.rigid[1] &&
               phi[0] == o.phi[0] && phi[1] == o.phi[1] && phi[2] == o.phi[2] && kind == o.kind;
    }
};

// A member with a value in every field the dialogs edit.
std::unique_ptr<CKelElement> SampleMember() {
    // The values within each pair or triple differ, so start and end swapped, or two factors
    // swapped, would show. Keep them different from what the tests type or click, or a wrong write
    // could go unnoticed.
    auto e = std::make_unique<CKelElement>();
    e->m_nEndCond[0] = 1;
    e->m_nEndCond[1] = 2;
    e->m_dEndSpring[0] = 500.0;
    e->m_dEndSpring[1] = 1200.5;
    e->m_dRigidZone[0] = 150.0;
    e->m_dRigidZone[1] = 225.0;
    e->m_dPhiI = 1.5;
    e->m_dPhiA = 1.25;
    e->m_dPhiAs = 0.75;
    e->m_nKind = 2;
    return e;
}

// Focus checks need an active window, because QApplication::focusWidget() is null while the
// application has none. A failing QVERIFY returns from this helper only: the failure is recorded,
// but the calling test goes on.
void ShowActive(QDialog& dlg) {
    dlg.show();
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
}

// A dialog opened on the sample member (shown and active for the focus tests).
template <class D>
struct OnSample {
    // Order of declaration matters here: the snapshot reads the member, so the member comes first.
    // The dialog comes last and is destroyed first, while the member it points to still exists.
    std::unique_ptr<CKelElement> member = SampleMember();
    const MemberValues before{*member};
    D dlg;
    explicit OnSample(bool show) {
        dlg.m_pElement = member.get();
        dlg.initDialog();
        if (show) ShowActive(dlg);
    }
    bool unchanged() const { return MemberValues(*member) == before; }
};

// A refusal leaves the dialog open with the focus in the bad box and its whole text selected, so
// that typing replaces it. The dialog must have been shown with ShowActive. For an empty box the
// last check holds trivially, as both texts are empty.
void ExpectRefusedAt(QDialog& dlg, QLineEdit* edit) {
    QVERIFY(dlg.isVisible());
    QCOMPARE(QApplication::focusWidget(), edit);
    QCOMPARE(edit->selectedText(), edit->text());
}

}  // namespace

class MemberDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test function and does not count it as a test. It matters
    // because g_nUnitSystem is global and unitLabelsFollowTheUnitSystem leaves it at 0.
    void init() { ResetGlobals(); }

    void rigidZoneRefusesWhatIsNoNumber() {
        // Besides plain letters, these are texts a C number parser would take wholly or in part: a
        // trailing letter, nan, inf, hexadecimal and an exponent beyond the range of double. "-0"
        // and ".0" are refused although "0" and ".5" pass in rigidZoneAcceptsNumbers.
        const char* refused[] = {"abc", "", "-0", ".0", "1.5x", "nan", "inf", "1e999", "0x10"};
        for (const char* text : refused) {
            // A new dialog and member for each text, so no case starts from what the one before
            // left behind.
            OnSample<CRigidZoneDlg> on(true);
            CRigidZoneDlg& dlg = on.dlg;
            ScriptedMessages messages;
            // The end box holds a good new value: it comes after the refused one and stays unread.
            Child<QLineEdit>(dlg, "endLength")->setText("999");
            Child<QLineEdit>(dlg, "startLength")->setText(QString::fromLatin1(text));
            dlg.onOK();
            QCOMPARE(messages.Texts(), QStringList{kNumber});
            QCOMPARE(messages.Shown()[0].icon, MsgIcon::warning);
            // Still 0, neither IDOK nor IDCANCEL: the refused OK has not ended the dialog.
            QCOMPARE(dlg.resultCode(), 0);
            ExpectRefusedAt(dlg, Child<QLineEdit>(dlg, "startLength"));
            QVERIFY2(on.unchanged(), text);
            // This is the dialog's own copy, not the member's. It still has the loaded 225 rather
            // than the typed 999, which shows that reading stopped at the first bad box.
            QCOMPARE(dlg.m_dRigidZone[1], 225.0);
        }
    }

    void rigidZoneAcceptsNumbers() {
        // Blanks around the number, leading zeros, a missing leading digit and an exponent are all
        // fine. There is no range check either: -3 is taken as a length.
        struct {
            const char* text;
            double value;
        } accepted[] = {{"  2.5\t", 2.5}, {"0", 0.0}, {"00.5", 0.5}, {".5", 0.5},
                        {"-3", -3.0},     {"1e3", 1000.0}};
        for (const auto& c : accepted) {
            OnSample<CRigidZoneDlg> on(false);
            ScriptedMessages messages;
            Child<QLineEdit>(on.dlg, "startLength")->setText(QString::fromLatin1(c.text));
            on.dlg.onOK();
            QVERIFY2(messages.Shown().empty(), c.text);
            QCOMPARE(on.dlg.resultCode(), int(IDOK));
            QCOMPARE(on.member->m_dRigidZone[0], c.value);
            QCOMPARE(on.member->m_dRigidZone[1], 225.0);
        }
    }

    void numbersShowWithFifteenDigitsAndMinusZeroConfirms() {
        CKelElement member;
        member.m_dRigidZone[0] = 0.1;
        member.m_dRigidZone[1] = 1.0 / 3.0;
        // Created before the member is filled, which does no harm: the dialog gets its values only
        // at initDialog, further down.
        CStiffnessIncreaseDlg phi;
        member.m_dPhiI = 1e-5;
        // Has to appear as "0". Shown as "-0", the box would hold a text that the number check
        // refuses, and OK on an untouched dialog would fail.
        member.m_dPhiA = -0.0;
        member.m_dPhiAs = 1.0;
        CRigidZoneDlg dlg;
        dlg.m_pElement = &member;
        dlg.initDialog();
        QCOMPARE(Child<QLineEdit>(dlg, "startLength")->text(), QString("0.1"));
        QCOMPARE(Child<QLineEdit>(dlg, "endLength")->text(), QString("0.333333333333333"));
        phi.m_pElement = &member;
        phi.initDialog();
        QCOMPARE(Child<QLineEdit>(phi, "phiI")->text(), QString("1e-05"));
        QCOMPARE(Child<QLineEdit>(phi, "phiA")->text(), QString("0"));
        ScriptedMessages messages;
        phi.onOK();  // unchanged: confirms, -0.0 included
        QVERIFY(messages.Shown().empty());
        QCOMPARE(phi.resultCode(), int(IDOK));
        // Holds for -0.0 as well as 0.0, since the two compare equal; the sign of the stored zero
        // is not checked.
        QCOMPARE(member.m_dPhiA, 0.0);
    }

    void endConditionLoadsAndWritesAllFour() {
        // Before initDialog a dialog holds -1, which matches none of the conditions 0 to 2 used
        // here.
        QCOMPARE(CEndConditionDlg().m_nEndCond[0], -1);
        OnSample<CEndConditionDlg> on(false);
        CEndConditionDlg& dlg = on.dlg;
        CKelElement* member = on.member.get();
        QVERIFY(Child<QRadioButton>(dlg, "startCondition1")->isChecked());
        QVERIFY(Child<QRadioButton>(dlg, "endCondition2")->isChecked());
        QCOMPARE(Child<QLineEdit>(dlg, "startSpring")->text(), QString("500"));
        QCOMPARE(Child<QLineEdit>(dlg, "endSpring")->text(), QString("1200.5"));
        // Both spring boxes stay enabled whatever is marked; a pin end keeps its spring.
        ClickOn(dlg, "endCondition1");
        QVERIFY(Child<QLineEdit>(dlg, "startSpring")->isEnabled());
        QVERIFY(Child<QLineEdit>(dlg, "endSpring")->isEnabled());
        ClickOn(dlg, "startCondition0");
        Child<QLineEdit>(dlg, "startSpring")->setText("-20");
        dlg.onOK();
        QCOMPARE(dlg.resultCode(), int(IDOK));
        QCOMPARE(member->m_nEndCond[0], 0);
        QCOMPARE(member->m_nEndCond[1], 1);
        QCOMPARE(member->m_dEndSpring[0], -20.0);
        // Nobody typed in this box, yet OK reads it back too: 1200.5 became the text "1200.5" and
        // returns as the same number.
        QCOMPARE(member->m_dEndSpring[1], 1200.5);
    }

    void lettersInBothSpringsRefuseTheStartOnce() {
        OnSample<CEndConditionDlg> on(true);
        CEndConditionDlg& dlg = on.dlg;
        // The sample has conditions 1 and 2. Marking 2 and 0 first makes both differ, so writing
        // the conditions before the springs are checked would be caught by unchanged().
        ClickOn(dlg, "startCondition2");
        ClickOn(dlg, "endCondition0");
        Child<QLineEdit>(dlg, "startSpring")->setText("abc");
        Child<QLineEdit>(dlg, "endSpring")->setText("xyz");
        ScriptedMessages messages;
        dlg.onOK();
        QCOMPARE(messages.Texts(), QStringList{kNumber});
        ExpectRefusedAt(dlg, Child<QLineEdit>(dlg, "startSpring"));
        QVERIFY(on.unchanged());  // the end conditions too
        // After a refusal the dialog must still be usable, and Cancel must drop the new marks
        // along with the bad texts.
        dlg.onCancel();
        QCOMPARE(dlg.resultCode(), int(IDCANCEL));
        QVERIFY(on.unchanged());
    }

    void stiffnessRefusesInExchangeOrder() {
        OnSample<CStiffnessIncreaseDlg> on(true);
        CStiffnessIncreaseDlg& dlg = on.dlg;
        CKelElement* member = on.member.get();
        QCOMPARE(Child<QLabel>(dlg, "phiILabel")->text(), QString("断面二次ﾓｰﾒﾝﾄ割増　φIx"));
        // Laid out I, A, As; read A, As, I.
        Child<QLineEdit>(dlg, "phiI")->setText("x");
        // phiA keeps its valid 1.25, so phiAs is the first bad box in reading order although phiI
        // stands above it. The focus tells which of the two was refused.
        Child<QLineEdit>(dlg, "phiAs")->setText("y");
        ScriptedMessages messages;
        dlg.onOK();
        QCOMPARE(messages.Texts(), QStringList{kNumber});
        ExpectRefusedAt(dlg, Child<QLineEdit>(dlg, "phiAs"));
        QVERIFY(on.unchanged());
        // The same dialog goes on after the refusal: corrected texts must pass without opening it
        // again. Three different numbers show any mix-up between the factors.
        Child<QLineEdit>(dlg, "phiI")->setText("2");
        Child<QLineEdit>(dlg, "phiAs")->setText("3");
        Child<QLineEdit>(dlg, "phiA")->setText("4");
        dlg.onOK();
        QCOMPARE(dlg.resultCode(), int(IDOK));
        QCOMPARE(member->m_dPhiI, 2.0);
        QCOMPARE(member->m_dPhiAs, 3.0);
        QCOMPARE(member->m_dPhiA, 4.0);
    }

    void elementTypeMarksTheKindAndKeepsAnUnknownOne() {
        OnSample<CElementTypeDlg> on(false);
        CElementTypeDlg& dlg = on.dlg;
        CKelElement* member = on.member.get();
        QVERIFY(Child<QRadioButton>(dlg, "kind2")->isChecked());
        QCOMPARE(Child<QRadioButton>(dlg, "kind3")->text(), QString("引張材"));
        ClickOn(dlg, "kind3");
        dlg.onOK();
        QCOMPARE(member->m_nKind, 3);

        // A kind no radio stands for marks none; OK keeps it instead of writing -1.
        member->m_nKind = 7;
        // A second dialog is needed because the kind is read from the member at initDialog; the
        // first one still shows the old mark.
        CElementTypeDlg again;
        again.m_pElement = member;
        again.initDialog();
        QCOMPARE(again.findChild<QButtonGroup*>("kind")->checkedId(), -1);
        again.onOK();
        QCOMPARE(again.resultCode(), int(IDOK));
        QCOMPARE(member->m_nKind, 7);
    }

    void templateShowsTheValuesOfANewMember() {
        // Nothing is set on this member, so the expected texts are what the CKelElement
        // constructor leaves: condition 0, spring 0, factors 1 and kind 0.
        CKelElement blank;
        CEndConditionDlg ends;
        ends.m_pElement = &blank;
        ends.initDialog();
        QVERIFY(Child<QRadioButton>(ends, "startCondition0")->isChecked());
        QVERIFY(Child<QRadioButton>(ends, "endCondition0")->isChecked());
        QCOMPARE(Child<QLineEdit>(ends, "startSpring")->text(), QString("0"));
        CStiffnessIncreaseDlg phi;
        phi.m_pElement = &blank;
        phi.initDialog();
        for (const char* name : {"phiI", "phiA", "phiAs"})
            QCOMPARE(Child<QLineEdit>(phi, name)->text(), QString("1"));
        CElementTypeDlg kind;
        kind.m_pElement = &blank;
        kind.initDialog();
        QVERIFY(Child<QRadioButton>(kind, "kind0")->isChecked());
    }

    void cancelWritesNothing() {
        auto member = SampleMember();
        const MemberValues before(*member);
        // One entry for each dialog, in the order the loop below runs them; script.Names()
        // confirms the pairing. Each step enters something the sample does not hold, such as 9 for
        // a phiI of 1.5, so a value written in spite of Cancel would show.
        ScriptedDialogs script({PressCancel([](Dialog& d) {
                                    ClickOn(d, "startCondition0");
                                    TypeInto(d, "startSpring", "1");
                                }),
                                PressCancel([](Dialog& d) { TypeInto(d, "startLength", "1"); }),
                                PressCancel([](Dialog& d) { TypeInto(d, "phiI", "9"); }),
                                PressCancel([](Dialog& d) { ClickOn(d, "kind0"); })});
        CEndConditionDlg ends;
        CRigidZoneDlg rigid;
        CStiffnessIncreaseDlg phi;
        CElementTypeDlg kind;
        for (CMemberFieldDlg* dlg : std::initializer_list<CMemberFieldDlg*>{&ends, &rigid, &phi, &kind}) {
            dlg->m_pElement = member.get();
            // No initDialog call here, unlike in the tests that drive a dialog directly.
            QCOMPARE(RunDialog(*dlg), int(IDCANCEL));
        }
        QCOMPARE(script.Names(), QStringList({"CEndConditionDlg", "CRigidZoneDlg",
                                              "CStiffnessIncreaseDlg", "CElementTypeDlg"}));
        QVERIFY(MemberValues(*member) == before);
        // Esc is Cancel too.
        CRigidZoneDlg esc;
        esc.m_pElement = member.get();
        esc.initDialog();
        Child<QLineEdit>(esc, "startLength")->setText("1");
        QTest::keyClick(&esc, Qt::Key_Escape);
        QCOMPARE(esc.resultCode(), int(IDCANCEL));
        QVERIFY(MemberValues(*member) == before);
    }

    void scriptedRunnerReportsRefusalAsCancel() {
        auto member = SampleMember();
        ScriptedMessages messages;
        // The first entry types a good number and the second a "?", both followed by OK. With
        // nobody there to correct the text, a refused OK must end the run instead of waiting.
        ScriptedDialogs script({PressOK([](Dialog& d) { TypeInto(d, "startLength", "12.5"); }),
                                PressOK([](Dialog& d) { TypeInto(d, "endLength", "?"); })});
        CRigidZoneDlg first;
        first.m_pElement = member.get();
        QCOMPARE(RunDialog(first), int(IDOK));
        QCOMPARE(member->m_dRigidZone[0], 12.5);
        CRigidZoneDlg second;
        second.m_pElement = member.get();
        QCOMPARE(RunDialog(second), int(IDCANCEL));
        // IDCANCEL alone could also mean a real Cancel; this flag tells the two apart.
        QVERIFY(script.Shown()[1].refused);
        QCOMPARE(script.Shown()[0].caption, QString("剛域長"));
        // The list covers both runs, so its single entry also proves that the first dialog raised
        // no message.
        QCOMPARE(messages.Texts(), QStringList{kNumber});
        QCOMPARE(member->m_dRigidZone[1], 225.0);
    }

    void unitLabelsFollowTheUnitSystem() {
        CKelElement member;
        for (int units : {1, 0}) {
            // Set before the dialogs are made, as their labels depend on it. Only the spring unit
            // changes, kNm/rad for 1 and tm/rad for 0; lengths stay in mm.
            g_nUnitSystem = units;
            CEndConditionDlg ends;
            ends.m_pElement = &member;
            ends.initDialog();
            const QString spring = units == 1 ? "kNm/rad" : "tm/rad";
            QCOMPARE(Child<QLabel>(ends, "startSpringUnit")->text(), spring);
            QCOMPARE(Child<QLabel>(ends, "endSpringUnit")->text(), spring);
            CRigidZoneDlg rigid;
            rigid.m_pElement = &member;
            rigid.initDialog();
            QCOMPARE(Child<QLabel>(rigid, "startLengthUnit")->text(), QString("mm"));
            QCOMPARE(Child<QLabel>(rigid, "endLengthUnit")->text(), QString("mm"));
        }
    }
};

// KEL_SHOW_DIALOG=<class name> (and KEL_SHOW_UNITS=0 for gravitational units) shows that dialog
// on a sample member for a screenshot instead of running the tests.
static int ShowForScreenshot(const QByteArray& name) {
    // toInt gives 0 for text that is not a number, so a mistyped value means gravitational units.
    g_nUnitSystem = qEnvironmentVariable("KEL_SHOW_UNITS", "1").toInt();
    auto member = SampleMember();
    std::unique_ptr<CMemberFieldDlg> dlg;
    if (name == "CEndConditionDlg") dlg = std::make_unique<CEndConditionDlg>();
    else if (name == "CRigidZoneDlg") dlg = std::make_unique<CRigidZoneDlg>();
    else if (name == "CStiffnessIncreaseDlg") dlg = std::make_unique<CStiffnessIncreaseDlg>();
    else if (name == "CElementTypeDlg") dlg = std::make_unique<CElementTypeDlg>();
    else return 2;
    dlg->m_pElement = member.get();
    // The exit code is 0 after OK and 1 after any other close; an unknown class name has already
    // returned 2.
    return dlg->doModal() == IDOK ? 0 : 1;
}

int main(int argc, char** argv) {
    // Must exist before any widget is made, both for the screenshot and for the tests.
    QApplication app(argc, argv);
    const QByteArray show = qgetenv("KEL_SHOW_DIALOG");
    if (!show.isEmpty()) return ShowForScreenshot(show);
    MemberDialogsTest test;
    // qExec returns the number of failed tests, which becomes the exit code, so 0 means all
    // passed.
    return QTest::qExec(&test, argc, argv);
}

#include "member_dialogs_qtest.moc"
