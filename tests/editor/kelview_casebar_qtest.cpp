// The dialog bar as the graphical view drives it: the case lists per category, the case each
// category remembers, the range controls and which controls the view's state enables.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include "../common/AppFixture.h"
#include "../common/TempHome.h"
#include "app/Commands.h"
#include "app/KelTextView.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"

using namespace kel;

static kel::test::TempHome g_home;

namespace {

const int kAllControls[] = {IDC_CASE_BASIC, IDC_CASE_LONG, IDC_CASE_SHORT, IDC_CASE_LIST,
                            IDC_RANGE_ALL,  IDC_RANGE_ANGLE, IDC_ANGLE_FROM, IDC_ANGLE_TO};

}  // namespace

class CaseBarTest : public QObject {
    Q_OBJECT

    test::TestApp m_app;

    CMainFrame* Frame() { return m_app.Frame(); }
    CKelView* View() { return m_app.View(); }
    CKelDoc* Doc() { return m_app.Doc(); }
    CDialogBar* Bar() { return Frame()->DialogBar(); }
    QRadioButton* Radio(int id) { return qobject_cast<QRadioButton*>(Bar()->Control(id)); }
    QComboBox* List() { return qobject_cast<QComboBox*>(Bar()->Control(IDC_CASE_LIST)); }
    QLineEdit* Edit(int id) { return qobject_cast<QLineEdit*>(Bar()->Control(id)); }
    QStringList Entries() {
        QStringList items;
        for (int i = 0; i < List()->count(); ++i) items << List()->itemText(i);
        return items;
    }
    // The user picks an entry: the key moves the selection and reports it as activated.
    void Pick(int index) {
        List()->setCurrentIndex(index == 0 ? 1 : index - 1);
        QTest::keyClick(List(), index == 0 ? Qt::Key_Up : Qt::Key_Down);
        QCOMPARE(List()->currentIndex(), index);
    }
    // Typed key by key, also what has no key of its own.
    void Type(int id, const QString& text) {
        Edit(id)->clear();
        for (QChar c : text) QTest::sendKeyEvent(QTest::Click, Edit(id), Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Which of the eight controls are enabled, as a string of 0 and 1 in bar order.
    QString Enabled() {
        QString s;
        for (int id : kAllControls) s += Bar()->Control(id)->isEnabled() ? '1' : '0';
        return s;
    }
    void Activate() {
        Frame()->showNormal();
        Frame()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Frame()));
    }
    void Focus(QWidget* pane) {
        pane->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();  // the router's update after a focus change is queued
        QVERIFY(pane->hasFocus());
    }

private slots:
    void init() { QVERIFY(m_app.Start()); }
    void cleanup() { m_app.Stop(); }

    void eachCategoryListsItsCasesOrCombinations() {
        // A new document: the standard cases and combinations, load cases shown.
        QVERIFY(Radio(IDC_CASE_BASIC)->isChecked());
        const QStringList cases = {"G：固定", "P：積載", "S：積雪", "W：風圧", "K：地震"};
        QCOMPARE(Entries(), cases);
        QCOMPARE(List()->currentIndex(), 0);
        Radio(IDC_CASE_LONG)->click();
        QCOMPARE(View()->m_nCategory, 1);
        QCOMPARE(Entries(), QStringList({"G+P"}));
        QVERIFY(Radio(IDC_CASE_LONG)->isChecked());
        QVERIFY(!Radio(IDC_CASE_BASIC)->isChecked());
        Radio(IDC_CASE_SHORT)->click();
        QCOMPARE(View()->m_nCategory, 2);
        QCOMPARE(Entries(), QStringList({"G+P+S", "G+P+W", "G+P-W", "G+P+K", "G+P-K"}));
        Radio(IDC_CASE_BASIC)->click();
        QCOMPARE(Entries(), cases);
        // The entries are the model's bytes: symbol, a full-width colon, name.
        QCOMPARE(View()->CaseListEntries(0)[1], "P" + CP932("：積載"));
        // A case added shows at the next update of the views.
        g_pControl->m_listCases.Emplace("E", CP932("土圧"), 1.0, 1.0, 1.0);
        Doc()->UpdateAllViews(nullptr, CKelView::hintResults);
        QCOMPARE(Entries().last(), QString("E：土圧"));
    }
    void eachCategoryRemembersTheCaseChosenInIt() {
        Pick(3);
        QCOMPARE(View()->m_nCaseIndex, 3);
        Radio(IDC_CASE_SHORT)->click();
        QCOMPARE(View()->m_nCaseIndex, 0);
        QCOMPARE(List()->currentIndex(), 0);
        Pick(4);
        Radio(IDC_CASE_LONG)->click();
        QCOMPARE(View()->m_nCaseIndex, 0);
        Radio(IDC_CASE_BASIC)->click();
        QCOMPARE(View()->m_nCaseIndex, 3);
        QCOMPARE(List()->currentText(), QString("W：風圧"));
        Radio(IDC_CASE_SHORT)->click();
        QCOMPARE(View()->m_nCaseIndex, 4);
        QCOMPARE(List()->currentText(), QString("G+P-K"));
        QCOMPARE(View()->m_nRemembered[0], 3);
        QCOMPARE(View()->m_nRemembered[2], 4);

        // Refilling on updates and on the focus never reads back as a choice.
        Doc()->UpdateAllViews(nullptr, CKelView::hintReset);
        View()->OnSetFocus();
        QCOMPARE(View()->m_nCategory, 2);
        QCOMPARE(View()->m_nCaseIndex, 4);
        QCOMPARE(List()->currentIndex(), 4);

        // A remembered combination that is gone leaves the list without a selection.
        g_pControl->m_listShortComb.RemoveIf([](CStringTable* t) { return t->m_strText == "G+P-K"; });
        View()->RefreshCaseBar();
        QCOMPARE(List()->count(), 4);
        QCOMPARE(List()->currentIndex(), -1);
        QCOMPARE(View()->m_nRemembered[2], 4);

        // A new document starts again at the first load case.
        QVERIFY(m_app.App().Docs().OnFileNew());
        QCOMPARE(View()->m_nCategory, 0);
        QCOMPARE(View()->m_nRemembered[0], 0);
        QCOMPARE(List()->currentIndex(), 0);
        QVERIFY(Radio(IDC_CASE_BASIC)->isChecked());
    }
    void theLoadModesAllowOnlyLoadCases() {
        QCOMPARE(Enabled(), QString("11111100"));
        for (int mode : {1, 6}) {
            // The load-mode commands switch to the load cases themselves.
            View()->m_nMode = mode;
            View()->OnCaseBasic();
            QCOMPARE(Enabled(), QString("10011100"));
            // Another command ends the mode; the router's update after it frees the radios.
            View()->m_nMode = 4;
            m_app.Router().UpdateActions();
            QCOMPARE(Enabled(), QString("11111100"));
        }
        View()->m_nMode = 6;
        m_app.Router().UpdateActions();
        QCOMPARE(Enabled(), QString("10011100"));
        View()->m_nMode = kIdleMode;
        View()->RefreshCaseBar();
        QCOMPARE(Enabled(), QString("11111100"));
    }
    void theAngleEditsTakeWhatIsTypedAndKeepItWhileAllMembersAreTaken() {
        View()->RefreshCaseBar();
        QVERIFY(Radio(IDC_RANGE_ALL)->isChecked());
        QVERIFY(!Edit(IDC_ANGLE_FROM)->isEnabled());
        Radio(IDC_RANGE_ANGLE)->click();
        QCOMPARE(View()->m_nRangeMode, 1);
        QVERIFY(Radio(IDC_RANGE_ANGLE)->isChecked());
        QCOMPARE(Enabled(), QString("11111111"));
        // Read at every change, as far as the text begins with a number.
        const struct {
            const char* text;
            double value;
        } typed[] = {{"3", 3.0}, {"30", 30.0}, {"12.5度", 12.5}, {"abc", 0.0}, {"-45", -45.0}, {"400", 400.0}};
        for (const auto& t : typed) {
            Type(IDC_ANGLE_FROM, QString::fromUtf8(t.text));
            QCOMPARE(View()->m_dAngleFrom, t.value);
        }
        Type(IDC_ANGLE_TO, "-45");
        QCOMPARE(View()->m_dAngleTo, -45.0);
        QCOMPARE(View()->m_dAngleFrom, 400.0);  // not limited

        Radio(IDC_RANGE_ALL)->click();
        QCOMPARE(View()->m_nRangeMode, 0);
        QCOMPARE(Enabled(), QString("11111100"));
        QCOMPARE(Edit(IDC_ANGLE_FROM)->text(), QString("400"));
        QCOMPARE(Edit(IDC_ANGLE_TO)->text(), QString("-45"));
        Doc()->UpdateAllViews(nullptr, CKelView::hintReset);
        QVERIFY(!Edit(IDC_ANGLE_TO)->isEnabled());
        Radio(IDC_RANGE_ANGLE)->click();
        QVERIFY(Edit(IDC_ANGLE_TO)->isEnabled());
        QCOMPARE(View()->m_dAngleFrom, 400.0);
        QCOMPARE(View()->m_dAngleTo, -45.0);
        // A new document keeps the range mode and the angles.
        QVERIFY(m_app.App().Docs().OnFileNew());
        QCOMPARE(View()->m_nRangeMode, 1);
        QCOMPARE(View()->m_dAngleTo, -45.0);
        QVERIFY(Radio(IDC_RANGE_ANGLE)->isChecked());
    }
    void theReportPaneDisablesTheBarAndTheViewTakesItBack() {
        Activate();
        Focus(View());
        QCOMPARE(Enabled(), QString("11111100"));
        View()->m_nMode = 1;
        Focus(Frame()->TextView());
        QCOMPARE(Frame()->ActivePane(), 1);
        QCOMPARE(Enabled(), QString("00000000"));
        // Nothing the view does while the report pane is active gives the bar back.
        Doc()->UpdateAllViews(nullptr, CKelView::hintReset);
        View()->OnRangeAngle();
        m_app.Router().UpdateActions();
        QCOMPARE(Enabled(), QString("00000000"));
        QCOMPARE(View()->m_nRangeMode, 1);
        // The view's focus enables what its state allows: no combinations in a load mode.
        Focus(View());
        QCOMPARE(Frame()->ActivePane(), 0);
        QCOMPARE(Enabled(), QString("10011111"));
        View()->OnRangeAll();
        QCOMPARE(Enabled(), QString("10011100"));
        // The focus on a bar control keeps the bar.
        Focus(List());
        QCOMPARE(Enabled(), QString("10011100"));
    }
};

QTEST_MAIN(CaseBarTest)
#include "kelview_casebar_qtest.moc"
