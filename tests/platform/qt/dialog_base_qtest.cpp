/*
 * Drives a FieldTableDialog that has one row of each kind, usually without a modal loop:
 * initDialog shows the values, the test edits the controls, and onOK reads them back. A value
 * travels from the Settings object through the row's from function into a dialog member and on to
 * the control; OK takes it back the same way through the to function. Members are filled row by
 * row, but Settings changes only once all rows are accepted. Further tests cover Enter and Escape,
 * the handler lockout, appearance and unattended runs.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <string>

#include "model/Globals.h"
#include "platform/core/Cp932.h"
#include "platform/qt/DialogRunner.h"
#include "platform/qt/FieldTable.h"
#include "platform/qt/MessageBox.h"

using namespace kel;

namespace {

// What the table edits, as a model object would hold it.
struct Settings {
    double scale = 100.0;
    int count = 3;
    std::string name = CP932("鉄骨");
    // The model separates lines with CR LF while the edit control shows LF alone, so this value
    // exercises the conversion in both directions.
    std::string note = "a\r\nb";
    // Non-zero but not 1, so that a flag left alone can be told from one saved by a ticked box.
    int flag = 5;
    int choice = 1;
    int pick = 0;
    std::string material = "SS400";
    int row = 2;
};

// One row of every kind, exchanged in row order, bound to a Settings.
class AllKindsDlg : public FieldTableDialog {
public:
    // Each row ties a control name and caption to a member, with from and to as the link to the
    // Settings. The lambdas read m_s through this when they are called, so the Settings must
    // outlive the use of the dialog.
    explicit AllKindsDlg(Settings* s) : FieldTableDialog(nullptr, "AllKindsDlg", "全種類"), m_s(s) {
        real("scale", "縮尺", m_dScale)
            .range(0.5, 2000.0)
            .from([this] { return m_s->scale; })
            .to([this](double v) { m_s->scale = v; });
        integer("count", "本数", m_nCount)
            .range(1, 10)
            .from([this] { return m_s->count; })
            .to([this](int v) { m_s->count = v; });
        text("name", "名称", m_strName)
            .from([this] { return m_s->name; })
            .to([this](const std::string& v) { m_s->name = v; });
        multiLine("note", "コメント", m_strNote)
            .from([this] { return m_s->note; })
            .to([this](const std::string& v) { m_s->note = v; });
        check("flag", "表示する", m_bFlag)
            .from([this] { return m_s->flag; })
            .to([this](int v) { m_s->flag = v; });
        // Each button is named after the row plus its index, choice0 to choice2, and the member
        // holds that index, or -1 when none is marked.
        radios("choice", "方向", {"X", "Y", "Z"}, m_nChoice)
            .from([this] { return m_s->choice; })
            .to([this](int v) { m_s->choice = v; });
        dropDown("pick", "種類", {"A", "B"}, m_nPick)
            .from([this] { return m_s->pick; })
            .to([this](int v) { m_s->pick = v; });
        // Two items differ only in case, so a match that ignored case could not tell them apart.
        dropDownText("material", "材質", {"SS400", "ss400", "SN490"}, m_strMaterial)
            .from([this] { return m_s->material; })
            .to([this](const std::string& v) { m_s->material = v; });
        list("row", "一覧", m_nRow)
            .from([this] { return m_s->row; })
            .to([this](int v) { m_s->row = v; });
        // The row creates an empty list, so the items are added after it but before initDialog,
        // which needs them to mark row 2.
        for (const char* line : {"one", "two", "three"})
            controlAs<QListWidget>("row")->addItem(line);
        m_extra = addButton("btnExtra", "計算", [this] { ++m_extraClicks; });
        // Fires on programmatic changes too: the lockout keeps it quiet while fields are shown.
        onUser(controlAs<QLineEdit>("scale"), &QLineEdit::textChanged,
               [this] { ++m_scaleChanges; });
    }

    // Not owned; the tests keep it on the stack, declared before the dialog.
    Settings* m_s;
    // These members are the staging copy between the controls and the Settings. They start with
    // values other than the Settings defaults, so a row that failed to load would show up.
    double m_dScale = 0.0;
    int m_nCount = 0;
    std::string m_strName;
    std::string m_strNote;
    int m_bFlag = 0;
    int m_nChoice = -1;
    int m_nPick = -1;
    std::string m_strMaterial;
    int m_nRow = -1;
    QPushButton* m_extra;
    int m_extraClicks = 0;
    int m_scaleChanges = 0;
};

// Ends the run through qFatal when no control has that name and type, so callers can use the
// result without a null check.
template <class T>
T* Child(QWidget& w, const char* name) {
    T* c = w.findChild<T*>(QString::fromLatin1(name));
    if (!c) qFatal("no control %s", name);
    return c;
}

// Exact comparison of the doubles is intended: the question is whether the value was left
// untouched, not whether it is close.
bool SameSettings(const Settings& a, const Settings& b) {
    return a.scale == b.scale && a.count == b.count && a.name == b.name && a.note == b.note &&
           a.flag == b.flag && a.choice == b.choice && a.pick == b.pick &&
           a.material == b.material && a.row == b.row;
}

}  // namespace

class DialogBaseTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init before each test slot, so no test starts with globals changed by an
    // earlier one.
    void init() { ResetGlobals(); }

    void everyKindShowsAndReadsBack() {
        Settings s;
        AllKindsDlg dlg(&s);
        dlg.initDialog();
        QCOMPARE(Child<QLineEdit>(dlg, "scale")->text(), QString("100"));
        QCOMPARE(Child<QLineEdit>(dlg, "count")->text(), QString("3"));
        QCOMPARE(Child<QLineEdit>(dlg, "name")->text(), QString("鉄骨"));
        QCOMPARE(Child<QPlainTextEdit>(dlg, "note")->toPlainText(), QString("a\nb"));
        QVERIFY(Child<QCheckBox>(dlg, "flag")->isChecked());
        QVERIFY(Child<QRadioButton>(dlg, "choice1")->isChecked());
        QCOMPARE(Child<QComboBox>(dlg, "pick")->currentIndex(), 0);
        QCOMPARE(Child<QComboBox>(dlg, "material")->currentIndex(), 0);
        QCOMPARE(Child<QListWidget>(dlg, "row")->currentRow(), 2);
        QCOMPARE(Child<QLabel>(dlg, "scaleLabel")->text(), QString("縮尺"));
        // Showing 100 changed the text of the scale edit, yet the handler connected with onUser
        // stayed quiet.
        QCOMPARE(dlg.m_scaleChanges, 0);

        // The surrounding spaces are dropped when the number is read, giving 250.
        Child<QLineEdit>(dlg, "scale")->setText(" 250 ");
        Child<QLineEdit>(dlg, "name")->setText("梁 B1");
        Child<QPlainTextEdit>(dlg, "note")->setPlainText("x\ny\n");
        ClickOn(dlg, "choice2");
        Child<QComboBox>(dlg, "material")->setCurrentIndex(1);
        // Stands in for pressing OK: the controls are read and checked, then the members are
        // stored in the Settings.
        dlg.onOK();
        QCOMPARE(dlg.resultCode(), int(IDOK));
        QCOMPARE(s.scale, 250.0);
        QCOMPARE(s.name, CP932("梁 B1"));
        QCOMPARE(s.note, std::string("x\r\ny\r\n"));
        QCOMPARE(s.flag, 1);  // a ticked box saves 1, whatever non-zero it showed
        QCOMPARE(s.choice, 2);
        QCOMPARE(s.material, std::string("ss400"));
    }

    void refusalsStopTheReadBack() {
        // Text that is no number and a number out of range get different messages, and "2.0" is
        // refused as an integer. 4294967297 is 2^32 + 1: cut to 32 bits it would become 1 and slip
        // into the range 1 to 10. The emoji has no CP932 code.
        struct {
            const char* field;  // the line edit given the bad text
            const char* text;
            const char* message;
        } cases[] = {
            {"scale", "0.4", "0.5 から 2000 までの数字を入力してください。"},
            {"scale", "abc", "数字を入力してください。"},
            {"count", "11", "1 から 10 までの整数を入力してください。"},
            {"count", "2.0", "整数を入力してください。"},
            {"count", "4294967297", "整数を入力してください。"},
            {"name", "😀", "入力できない文字が含まれています。"},
        };
        for (const auto& c : cases) {
            Settings s;
            const Settings before = s;
            AllKindsDlg dlg(&s);
            dlg.initDialog();
            dlg.show();
            // The focus check further down needs an active window, since focusWidget reports
            // nothing for an inactive application.
            QVERIFY(QTest::qWaitForWindowActive(&dlg));
            // A good new value before and after the refused field.
            Child<QLineEdit>(dlg, "scale")->setText("300");
            Child<QLineEdit>(dlg, "count")->setText("4");
            Child<QLineEdit>(dlg, "name")->setText("新");
            Child<QCheckBox>(dlg, "flag")->setChecked(false);
            // The bad text replaces one of the good values set above, so the other fields remain
            // acceptable and only this one can cause the refusal.
            auto* bad = Child<QLineEdit>(dlg, c.field);
            bad->setText(QString::fromUtf8(c.text));
            // Has to exist before onOK, because it records the refusal message that would
            // otherwise wait for an answer.
            ScriptedMessages messages;
            dlg.onOK();
            QCOMPARE(messages.Texts(), QStringList{QString::fromUtf8(c.message)});
            // Zero means that the dialog has not ended, so the user can correct the field.
            QCOMPARE(dlg.resultCode(), 0);
            // Holds even when scale was already read into its member: nothing reaches the Settings
            // unless all rows pass.
            QVERIFY(SameSettings(s, before));
            QCOMPARE(QApplication::focusWidget(), bad);
            QCOMPARE(bad->selectedText(), bad->text());
            // Fields before the refused one took their values; it and the later ones did not.
            const bool scaleFirst = QByteArray(c.field) == "scale";
            // With count refused, scale comes earlier and its member is already 300. With scale
            // itself refused, the member keeps the 100 loaded by initDialog.
            QCOMPARE(dlg.m_dScale, scaleFirst ? 100.0 : 300.0);
            // The flag row follows the three edits, so the box unticked above was not read and the
            // loaded 5 remains.
            QCOMPARE(dlg.m_bFlag, 5);
        }
    }

    void nothingMarkedKeepsTheStoredValue() {
        Settings s;
        s.choice = -1;    // marks no radio
        s.pick = 7;       // beyond the list
        s.material = "SS40";  // no exact item
        s.row = -1;
        AllKindsDlg dlg(&s);
        dlg.initDialog();
        QCOMPARE(Child<QButtonGroup>(dlg, "choice")->checkedId(), -1);
        QCOMPARE(Child<QComboBox>(dlg, "pick")->currentIndex(), -1);
        QCOMPARE(Child<QComboBox>(dlg, "material")->currentIndex(), -1);
        QVERIFY(Child<QListWidget>(dlg, "row")->selectedItems().isEmpty());
        dlg.onOK();
        QCOMPARE(dlg.resultCode(), int(IDOK));
        // With nothing marked, the row leaves its member as loaded, and OK writes the same value
        // back. So 7 survives although the list has two items, and "SS40" although it matches
        // none.
        QCOMPARE(s.choice, -1);
        QCOMPARE(s.pick, 7);
        QCOMPARE(s.material, std::string("SS40"));
        QCOMPARE(s.row, -1);
        // A marked radio shown after none: exclusivity came back.
        s.choice = 0;
        // Reuses the dialog that was just showing no radio. Clicking another button must now
        // unmark choice0, which fails if the group stayed non-exclusive after being cleared.
        dlg.initDialog();
        ClickOn(dlg, "choice1");
        QVERIFY(!Child<QRadioButton>(dlg, "choice0")->isChecked());
    }

    void enterAndEscape() {
        Settings s;
        {
            // Each block builds its own dialog, because the result code of a finished one would
            // hide what the next key does.
            AllKindsDlg dlg(&s);
            dlg.initDialog();
            dlg.show();
            QVERIFY(QTest::qWaitForWindowActive(&dlg));
            Child<QLineEdit>(dlg, "scale")->setFocus();
            QTest::keyClick(Child<QLineEdit>(dlg, "scale"), Qt::Key_Return);
            QCOMPARE(dlg.resultCode(), int(IDOK));
        }
        {
            // A multi-line edit keeps Enter for itself.
            AllKindsDlg dlg(&s);
            dlg.initDialog();
            auto* note = Child<QPlainTextEdit>(dlg, "note");
            dlg.show();
            QVERIFY(QTest::qWaitForWindowActive(&dlg));
            note->setFocus();
            // Moves the cursor to the end, so the line break typed next lands after "b" and the
            // expected text is definite.
            QTest::keyClick(note, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(note, Qt::Key_Return);
            QCOMPARE(dlg.resultCode(), 0);
            QCOMPARE(note->toPlainText(), QString("a\nb\n"));
            // A focused push button takes Enter.
            dlg.m_extra->setFocus();
            QTest::keyClick(dlg.m_extra, Qt::Key_Return);
            QCOMPARE(dlg.m_extraClicks, 1);
            // The button ran its own handler and the dialog stayed open, so Enter was not also
            // taken as OK.
            QCOMPARE(dlg.resultCode(), 0);
            QTest::keyClick(&dlg, Qt::Key_Escape);
            QCOMPARE(dlg.resultCode(), int(IDCANCEL));
        }
        {
            // Without a default button Enter still means OK.
            AllKindsDlg dlg(&s);
            dlg.initDialog();
            // Cleared before show, and checked afterwards because Qt may pick a default button
            // itself when a dialog appears. If OK became the default again, the key press would
            // prove nothing about the dialog's own handling.
            dlg.okButton()->setDefault(false);
            dlg.show();
            QVERIFY(QTest::qWaitForWindowActive(&dlg));
            QVERIFY(!dlg.okButton()->isDefault());
            QVERIFY(!dlg.cancelButton()->isDefault());
            Child<QLineEdit>(dlg, "count")->setFocus();
            // The keypad key has its own code, Key_Enter, distinct from the Key_Return used above;
            // both have to mean OK.
            QTest::keyClick(Child<QLineEdit>(dlg, "count"), Qt::Key_Enter, Qt::KeypadModifier);
            QCOMPARE(dlg.resultCode(), int(IDOK));
        }
        {
            AllKindsDlg dlg(&s);
            dlg.initDialog();
            dlg.show();
            // Exposure is enough here, as closing needs neither focus nor key events.
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            dlg.close();  // the close box
            QCOMPARE(dlg.resultCode(), int(IDCANCEL));
        }
    }

    void handlersAreLockedOutWhileShowing() {
        Settings s;
        AllKindsDlg dlg(&s);
        dlg.initDialog();
        dlg.updateData(false);
        QCOMPARE(dlg.m_scaleChanges, 0);
        Child<QLineEdit>(dlg, "scale")->setText("5");  // outside a show: the handler runs
        QCOMPARE(dlg.m_scaleChanges, 1);
        {
            // Holds the lockout until the end of the block, so the change to "6" is not counted
            // and the counter stays at 1.
            Dialog::Lockout lock(dlg);
            Child<QLineEdit>(dlg, "scale")->setText("6");
        }
        QCOMPARE(dlg.m_scaleChanges, 1);
    }

    void looksAsDrawn() {
        Settings s;
        AllKindsDlg dlg(&s);
        QCOMPARE(dlg.objectName(), QString("AllKindsDlg"));
        QCOMPARE(dlg.windowTitle(), QString("全種類"));
        // QFont::family returns the family that was asked for, so this passes even where that font
        // is not installed and another is drawn.
        QCOMPARE(dlg.font().family(), QString("IPAPGothic"));
        QCOMPARE(dlg.font().pointSize(), 9);
        QCOMPARE(dlg.okButton()->objectName(), QString("IDOK"));
        QVERIFY(dlg.okButton()->isDefault());
        QCOMPARE(dlg.cancelButton()->text(), QString("ｷｬﾝｾﾙ"));
        QCOMPARE(Child<QRadioButton>(dlg, "choice2")->text(), QString("Z"));
        // OK and Cancel come last in the tab order, after the fields and the other buttons.
        dlg.initDialog();
        dlg.show();
        QList<QWidget*> stops;
        // The focus chain is a ring that also contains widgets the Tab key skips, so the walk ends
        // on returning to the dialog and keeps only tab stops.
        for (QWidget* w = dlg.nextInFocusChain(); w != &dlg; w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus) stops << w;
        QCOMPARE(stops.first(), Child<QWidget>(dlg, "scale"));
        QCOMPARE(stops.mid(stops.size() - 3),
                 QList<QWidget*>({dlg.m_extra, dlg.okButton(), dlg.cancelButton()}));
    }

    void offscreenRunWithoutAScriptNeverBlocks() {
        Settings s;
        const Settings before = s;
        AllKindsDlg dlg(&s);
        // Nobody is there to answer, and a modal loop would hang the test run. RunDialog therefore
        // has to return by itself, as a cancel, with nothing saved.
        QCOMPARE(RunDialog(dlg), int(IDCANCEL));
        QVERIFY(SameSettings(s, before));
    }
};

// Supplies main with a QApplication, without which no widget can be created.
QTEST_MAIN(DialogBaseTest)
#include "dialog_base_qtest.moc"
