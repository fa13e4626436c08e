// Renumbering through the graphical view: the two commands with their option dialogs, the
// automatic orders, the clicks of the manual modes and what the view shows afterwards.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QtTest>

#include "../common/AppFixture.h"
#include "../common/TempHome.h"
#include "ViewEvents.h"
#include "app/Commands.h"
#include "model/KelControl.h"
#include "platform/qt/DialogRunner.h"

using namespace kel;

// Static, so it is constructed before the main() of QTEST_MAIN runs and outlives the application.
static kel::test::TempHome g_home;

namespace {

// A position in world coordinates. JointAt compares exactly, so a place must repeat the very
// values its joint was made with.
struct Place {
    double x, y;
};

}  // namespace

class RenumberTest : public QObject {
    Q_OBJECT

    test::TestApp m_app;

    CKelView* View() { return m_app.View(); }
    CKelDoc* Doc() { return m_app.Doc(); }
    CKelControl& Model() { return *g_pControl; }
    QWidget* Port() { return View()->viewport(); }
    QPoint At(double x, double y) { return View()->deviceFromWorld(x, y); }
    void Click(double x, double y) { test::ClickAt(Port(), At(x, y)); }
    void Execute(int id) {
        m_app.Router().Execute(id);
        QApplication::processEvents();
    }

    // A portal drawn as the user draws it: joints made at (0, 0), (0, 3000), (6000, 3000),
    // (6000, 0), members left column, beam, right column; then a calculation's status.
    void AddPortal() {
        // Four corners give three members: pass i joins corner i to corner i + 1. The inner
        // corners are passed twice, yet the tests count on four joints numbered 1 to 4, so a
        // member has to take up the joint already standing at its end.
        const Place p[] = {{0, 0}, {0, 3000}, {6000, 3000}, {6000, 0}};
        for (int i = 0; i < 3; ++i) {
            CDrawPoint a, b;
            a.SetWorldX(p[i].x);
            a.SetWorldY(p[i].y);
            b.SetWorldX(p[i + 1].x);
            b.SetWorldY(p[i + 1].y);
            QCOMPARE(View()->AddMember(a, b), 0);
        }
        // A known start: status 1, document unmodified, labels off. A later status 0 or modified
        // flag can then only come from the command under test.
        Model().SetCalcStatus(1);
        Doc()->SetModifiedFlag(false);
        SetAllLabels(0);
    }
    // Exact comparison of the doubles; nullptr when no joint stands there.
    CKelJoint* JointAt(double x, double y) {
        for (CKelJoint* j : Model().m_listJoints)
            if (j->GetCoord(0) == x && j->GetCoord(1) == y) return j;
        return nullptr;
    }
    // The joint numbers at the places, in the order given.
    QList<int> NumbersAt(std::initializer_list<Place> places) {
        // A place without a joint gives -1, so that a missing joint shows up as a wrong list and
        // not as a crash.
        QList<int> out;
        for (const Place& p : places) out << (JointAt(p.x, p.y) ? JointAt(p.x, p.y)->m_nNo : -1);
        return out;
    }
    // Every member's stored joint numbers are those of its joints.
    bool MembersFollowTheirJoints() {
        // Members hold both the pointer to a joint and its number, so a renumbering has to write
        // the copies too. Both ends of each member are compared.
        for (const CKelElement* e : Model().m_listElements)
            for (int end = 0; end < 2; ++end)
                if (e->GetJointNumber(end) != e->GetJoint(end)->m_nNo) return false;
        return true;
    }
    // The labels a renumbering leaves: only the numbers, with the given bits added to bits.
    void ExpectOnlyNumbers(int numbers) {
        // The last index checked holds bits, not a flag: 1 for joint numbers, 2 for member
        // numbers. A joint command started with 2 must therefore leave 3, and one started with 0
        // leaves 1.
        for (int i = 0; i < kSwNumbers; ++i) QCOMPARE(int(View()->m_bySwitch[i]), 0);
        QCOMPARE(int(View()->m_bySwitch[kSwNumbers]), numbers);
    }
    // Turns on each switch below kSwNumbers so that its clearing can be seen; the argument is the
    // bit pattern the command starts from.
    void SetAllLabels(unsigned char numbers) {
        for (int i = 0; i < kSwNumbers; ++i) View()->m_bySwitch[i] = 1;
        View()->m_bySwitch[kSwNumbers] = numbers;
    }
    // The renumbering command answered with the option dialog's choices.
    void Renumber(int command, int mode, int direction, const QString& first = QStringLiteral("1")) {
        // The answers must be in place before Execute, because the dialog opens and closes inside
        // it. Mode 0 is an automatic order and also picks a direction; mode 1 is manual, where the
        // direction argument is ignored.
        ScriptedDialogs dialogs({PressOK([=](Dialog& d) {
            ClickOn(d, mode == 0 ? "mode0" : "mode1");
            if (mode == 0) ClickOn(d, direction == 0 ? "direction0" : "direction1");
            TypeInto(d, "firstNumber", first);
        })});
        Execute(command);
        // Exactly one dialog, the right one for the command, closed with OK: otherwise the checks
        // after this call would judge a renumbering that never took place.
        QCOMPARE(dialogs.Shown().size(), std::size_t(1));
        QCOMPARE(dialogs.Shown()[0].name,
                 QString(command == ID_JOINT_NUMBER ? "CJointNumberDlg" : "CElementNumberDlg"));
        QCOMPARE(dialogs.Shown()[0].result, int(IDOK));
    }

private slots:
    void init() {
        // Qt Test calls init() and cleanup() around each test function, so no numbering, mode or
        // label carries over from one to the next.
        QVERIFY(m_app.Start());
        test::ShowFrame(m_app.Frame());
    }
    void cleanup() { m_app.Stop(); }

    void jointsAreRenumberedByColumnsOrByRows() {
        AddPortal();
        QCOMPARE(NumbersAt({{0, 0}, {0, 3000}, {6000, 3000}, {6000, 0}}), (QList<int>{1, 2, 3, 4}));
        // A column base follows the joint above it.
        JointAt(6000, 0)->m_nSupport[0] = -JointAt(6000, 3000)->m_nNo;
        SetAllLabels(2);
        const int renders = View()->FrameRenderCount();
        // By columns: x first, then y upwards. The right column's base goes from 4 to 3 and its
        // top from 3 to 4, so the support value must turn from -3 into -4.
        Renumber(ID_JOINT_NUMBER, 0, 0);
        QCOMPARE(NumbersAt({{0, 0}, {0, 3000}, {6000, 0}, {6000, 3000}}), (QList<int>{1, 2, 3, 4}));
        // One above the highest number given, 4 + 1.
        QCOMPARE(Model().m_nNextJointNo, 5);
        QVERIFY(MembersFollowTheirJoints());
        QCOMPARE(JointAt(6000, 0)->m_nSupport[0], -4);
        QCOMPARE(Model().GetCalcStatus(), 0);
        QVERIFY(Doc()->IsModified());
        QCOMPARE(View()->m_nMode, kIdleMode);
        ExpectOnlyNumbers(3);
        // The repaint arrives through the event loop, hence the waiting form of the check.
        QTRY_VERIFY(View()->FrameRenderCount() > renders);

        // By rows from 11: y first, then x. The joint at (6000, 3000) becomes 14, the support
        // value -14 and the next free number 15.
        Renumber(ID_JOINT_NUMBER, 0, 1, "11");
        QCOMPARE(NumbersAt({{0, 0}, {6000, 0}, {0, 3000}, {6000, 3000}}),
                 (QList<int>{11, 12, 13, 14}));
        QCOMPARE(Model().m_nNextJointNo, 15);
        QVERIFY(MembersFollowTheirJoints());
        QCOMPARE(JointAt(6000, 0)->m_nSupport[0], -14);
    }

    void membersAreRenumberedByTheirMidpoints() {
        AddPortal();
        CKelElement* left = Model().m_listElements[0];
        CKelElement* beam = Model().m_listElements[1];
        CKelElement* right = Model().m_listElements[2];
        const QList<int> joints = NumbersAt({{0, 0}, {0, 3000}, {6000, 3000}, {6000, 0}});
        // The midpoints are (0, 1500), (3000, 3000) and (6000, 1500). By columns that is left,
        // beam, right, the order in which they were drawn; by rows both columns come before the
        // beam.
        Renumber(ID_ELEMENT_NUMBER, 0, 0);
        QCOMPARE((QList<int>{left->m_nNo, beam->m_nNo, right->m_nNo}), (QList<int>{1, 2, 3}));
        Renumber(ID_ELEMENT_NUMBER, 0, 1);
        QCOMPARE((QList<int>{left->m_nNo, right->m_nNo, beam->m_nNo}), (QList<int>{1, 2, 3}));
        QCOMPARE(Model().m_nNextElementNo, 4);
        // Renumbering members must leave the joint numbers alone.
        QCOMPARE(NumbersAt({{0, 0}, {0, 3000}, {6000, 3000}, {6000, 0}}), joints);
        QCOMPARE(Model().GetCalcStatus(), 0);
        QVERIFY(Doc()->IsModified());
        ExpectOnlyNumbers(2);
    }

    void cancelAndAnEmptyModelStillShowTheNumbers() {
        AddPortal();
        SetAllLabels(2);
        {
            // The scope removes this script before Renumber installs its own further down.
            ScriptedDialogs dialogs({PressCancel()});
            Execute(ID_JOINT_NUMBER);
        }
        QCOMPARE(NumbersAt({{0, 0}, {0, 3000}, {6000, 3000}, {6000, 0}}), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(Model().GetCalcStatus(), 1);
        QVERIFY(!Doc()->IsModified());
        QCOMPARE(View()->m_nMode, kIdleMode);
        // Even a cancelled dialog adds the joint bit to the 2 set before, 2 | 1 = 3, and clears
        // the other labels.
        ExpectOnlyNumbers(3);

        // Nothing to renumber: the results still end, the document is as it was.
        Model().DeleteElements();
        Model().DeleteJoints();
        SetAllLabels(0);
        Renumber(ID_ELEMENT_NUMBER, 0, 0);
        QCOMPARE(Model().GetCalcStatus(), 0);
        QVERIFY(!Doc()->IsModified());
        ExpectOnlyNumbers(2);
    }

    // A = 1, B = 2, C = 3 clicked C, A, B from 1: each click gives the next number and the
    // joint that held it the clicked one's old number.
    void manualRenumberingGivesTheNextNumberPerClick() {
        AddPortal();
        // The joints are kept by pointer, since their numbers are what changes.
        CKelJoint* a = JointAt(0, 0);
        CKelJoint* b = JointAt(0, 3000);
        CKelJoint* c = JointAt(6000, 3000);
        Renumber(ID_JOINT_NUMBER, 1, 0, "1");
        QCOMPARE(View()->m_nMode, 3);
        QCOMPARE(View()->m_nNextNumber, 1);
        QCOMPARE(m_app.Frame()->StatusPane(0)->text(), QString("番号を設定する節点を選択して下さい"));
        // The check mark is brought up to date only on this call, so it has to come before the
        // query.
        m_app.Router().UpdateActions();
        QVERIFY(m_app.Router().FindAction(ID_JOINT_NUMBER)->isChecked());
        ExpectOnlyNumbers(1);
        QCOMPARE(Model().GetCalcStatus(), 1);  // nothing renumbered yet

        // C takes 1 and hands its old 3 to A, which held 1.
        Click(6000, 3000);
        QCOMPARE((QList<int>{a->m_nNo, b->m_nNo, c->m_nNo}), (QList<int>{3, 2, 1}));
        QCOMPARE(Model().GetCalcStatus(), 0);
        QVERIFY(Doc()->IsModified());
        QCOMPARE(c->IsSelected(), 0);
        // The next number is 2: A, by now 3, takes it, and B, which held it, gets 3.
        Click(0, 0);
        QCOMPARE((QList<int>{a->m_nNo, b->m_nNo, c->m_nNo}), (QList<int>{2, 3, 1}));
        // B already holds 3, so no number changes, but the click still counts and moves the next
        // number on to 4.
        Click(0, 3000);
        QCOMPARE((QList<int>{a->m_nNo, b->m_nNo, c->m_nNo}), (QList<int>{2, 3, 1}));
        QCOMPARE(View()->m_nNextNumber, 4);
        QVERIFY(MembersFollowTheirJoints());
        QCOMPARE(Model().m_nNextJointNo, 5);  // above every number there is

        // A click on nothing and a rectangle give no number.
        Click(3000, 1500);
        QCOMPARE(View()->m_nNextNumber, 4);
        // The rectangle encloses all four joints, yet it must neither number nor select them.
        test::DrawBand(Port(), At(-1000, -1000), At(7000, 4000));
        QCOMPARE(View()->m_nNextNumber, 4);
        QCOMPARE(NumbersAt({{0, 0}, {0, 3000}, {6000, 3000}, {6000, 0}}), (QList<int>{2, 3, 1, 4}));
        for (const CKelJoint* j : Model().m_listJoints) QCOMPARE(j->IsSelected(), 0);
        QCOMPARE(View()->m_nMode, 3);
    }

    void manualRenumberingOfMembers() {
        AddPortal();
        CKelElement* left = Model().m_listElements[0];
        CKelElement* beam = Model().m_listElements[1];
        CKelElement* right = Model().m_listElements[2];
        Renumber(ID_ELEMENT_NUMBER, 1, 0, "7");
        QCOMPARE(View()->m_nMode, 11);
        ExpectOnlyNumbers(2);
        // No member holds 7 or 8, so there is nobody to swap with: the right column and the beam
        // simply take them and the left column keeps 1. The next free number follows the highest,
        // 8 + 1 = 9.
        Click(6000, 1500);
        Click(3000, 3000);
        QCOMPARE((QList<int>{left->m_nNo, beam->m_nNo, right->m_nNo}), (QList<int>{1, 8, 7}));
        QCOMPARE(Model().m_nNextElementNo, 9);
        QCOMPARE(View()->m_nNextNumber, 9);
        QCOMPARE(beam->IsSelected(), 0);
        QCOMPARE(Model().GetCalcStatus(), 0);
        QVERIFY(Doc()->IsModified());
        // The right button ends the mode.
        test::ClickAt(Port(), At(3000, 1500), Qt::RightButton);
        QCOMPARE(View()->m_nMode, kIdleMode);
    }
};

// Generates main() with a QApplication. The class is declared in a .cpp file, so its moc output
// has to be included below.
QTEST_MAIN(RenumberTest)
#include "kelview_number_qtest.moc"
