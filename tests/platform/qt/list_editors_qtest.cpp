/*
 * Tests two editors that work on copies of a record list until the result is handed back. The
 * ordered editor runs inside a small dialog: type() fills the fields, press() clicks a button,
 * exchange() carries the fields into two members, and the policy writes these to a record.
 * Choosing a line goes the other way, from the record through the policy's show function to the
 * fields. The keyed editor is driven directly, by selecting a key and editing the record found or
 * created for it. Most checks compare records, list lines and messages after a step, so later
 * steps rest on earlier ones.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>
#include <string>

#include "model/KelElement.h"
#include "platform/qt/Dialog.h"
#include "platform/qt/KeyedRecordEditor.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/OrderedListEditor.h"
#include "platform/qt/QtText.h"

using namespace kel;

namespace {

// This text and the next are handed to the editor through the policy, and the tests expect the
// same text back.
const QString kEmptyName = QStringLiteral("名称を入力して下さい。");
const QString kSameName = QStringLiteral("同じ名称が登録されています。");
// Not part of the policy: the editor supplies this question itself, so the text here has to match
// its own.
const QString kDelete = QStringLiteral("削除します。");

// The name is the key and holds CP932 bytes; the list shows it through FromCp932().
struct Entry {
    std::string name;
    double value = 0.0;
};

// A catalogue-like dialog: a name and a value per entry.
class EntryDlg : public Dialog {
public:
    // By default a modify tests the name only when it has changed, and an empty name gets a
    // message.
    explicit EntryDlg(KeyCheck modifyCheck = KeyCheck::whenChanged, bool silentEmpty = false)
        : Dialog(nullptr, "EntryDlg", QStringLiteral("test")),
          m_list(new SingleSelectList(this)),
          m_editName(new QLineEdit(this)),
          m_editValue(new QLineEdit(this)),
          m_editor(*this, m_list, Policy(modifyCheck, silentEmpty)) {
        m_list->setObjectName("listEntries");
        // The buttons go in by position: add, modify, delete, up, down. Their object names are
        // what press() searches for.
        m_editor.connectButtons(addButton("btnAdd", "登録", {}), addButton("btnModify", "修正", {}),
                                addButton("btnDelete", "削除", {}), addButton("btnUp", "↑", {}),
                                addButton("btnDown", "↓", {}));
    }

    SingleSelectList* m_list;
    QLineEdit* m_editName;
    QLineEdit* m_editValue;
    std::string m_strName;
    double m_dValue = 0.0;
    // Declared last, so the list, the fields and the two values its policy works with exist before
    // it is constructed.
    OrderedListEditor<Entry> m_editor;

    // Changes only the widgets. The members follow when the fields are read, so text that is no
    // number can be typed to test the refusal.
    void type(const char* name, const char* value) {
        m_editName->setText(QString::fromUtf8(name));
        m_editValue->setText(QString::fromUtf8(value));
    }
    // The name must be one given to addButton(). As click() does nothing on a disabled button, a
    // test passes whether the editor disables a button or ignores it.
    void press(const char* button) { findChild<QPushButton*>(button)->click(); }

    // Lines and selection mirror the records and the current one.
    QStringList lines() const {
        QStringList out;
        for (int i = 0; i < m_list->count(); ++i) out << m_list->item(i)->text();
        return out;
    }
    // Compares the counts first, because the loop looks up a line for each record. With nothing
    // selected the row is -1, which must equal currentRow() when there is no current entry.
    bool inStep() const {
        if (lines().size() != static_cast<int>(m_editor.records().size())) return false;
        for (std::size_t i = 0; i < m_editor.records().size(); ++i)
            if (lines()[int(i)] != FromCp932(m_editor.records()[i]->name)) return false;
        const QList<QListWidgetItem*> sel = m_list->selectedItems();
        const int selected = sel.isEmpty() ? -1 : m_list->row(sel.first());
        return selected == m_editor.currentRow();
    }

protected:
    // Pairs each field with its member. The real() line is where text such as "x" is refused,
    // before the policy's write function can touch a record.
    void exchange(Exchange& dx) override {
        dx.text(m_editName, m_strName);
        dx.real(m_editValue, m_dValue);
    }

private:
    // Called while m_editor is being constructed. The functions capture this, which is fine as the
    // editor is a member and lives no longer than the dialog.
    OrderedListPolicy<Entry> Policy(KeyCheck modifyCheck, bool silentEmpty) {
        OrderedListPolicy<Entry> p;
        p.line = [](const Entry& e) { return FromCp932(e.name); };
        p.write = [this](Entry& e) {
            e.name = m_strName;
            e.value = m_dValue;
        };
        // A null entry means that none is current: the name is cleared and the value becomes 0,
        // which the field shows as "0". updateData(false) comes last, as it copies the members to
        // the fields.
        p.show = [this](const Entry* e) {
            m_strName = e ? e->name : std::string();
            m_dValue = e ? e->value : 0.0;
            updateData(false);
        };
        // The duplicate test compares this key of the records with the typed key below, so both
        // must give the name in the same form.
        p.key = [](const Entry& e) { return e.name; };
        p.typedKey = [this] { return m_strName; };
        // Without this text an empty name is still refused, but no message appears.
        if (!silentEmpty) p.emptyKeyMessage = kEmptyName;
        p.duplicateMessage = kSameName;
        p.modifyCheck = modifyCheck;
        return p;
    }
};

// Values count up from 1.0 in the order of the names, so Source({"A", "B"}) gives A 1.0 and B 2.0.
OwnedList<Entry> Source(std::initializer_list<const char*> names) {
    OwnedList<Entry> list;
    double v = 1.0;
    for (const char* n : names) list.Append(std::make_unique<Entry>(Entry{n, v++}));
    return list;
}

QStringList Names(const OwnedList<Entry>& list) {
    QStringList out;
    // Reads the name as UTF-8, where inStep() reads CP932. The two agree for the ASCII names used
    // here.
    for (Entry* e : list) out << QString::fromStdString(e->name);
    return out;
}

}  // namespace

class ListEditorsTest : public QObject {
    Q_OBJECT
private slots:
    void emptyListOnlyAdds() {
        EntryDlg dlg;
        OwnedList<Entry> none;
        dlg.m_editor.load(none);
        QVERIFY(!dlg.m_editor.current());
        // An ok is ready in case delete should ask. The script staying unused shows that no button
        // asked anything on an empty list.
        ScriptedMessages messages({MsgAnswer::ok});
        for (const char* b : {"btnModify", "btnDelete", "btnUp", "btnDown"}) dlg.press(b);
        QVERIFY(messages.Shown().empty());
        dlg.type("D-10", "2.5");
        dlg.press("btnAdd");
        QCOMPARE(dlg.lines(), QStringList{"D-10"});
        // The first entry becomes current as soon as it is added, with no click on the list.
        QCOMPARE(dlg.m_editor.currentRow(), 0);
        QCOMPARE(dlg.m_editor.current()->value, 2.5);
        QVERIFY(dlg.inStep());
        // The fields keep what was typed, so the same add again is a duplicate.
        dlg.press("btnAdd");
        QCOMPARE(messages.Texts(), QStringList{kSameName});
        QCOMPARE(dlg.lines().size(), 1);
    }

    void addInsertsAfterTheCurrentAndTestsNames() {
        EntryDlg dlg;
        auto source = Source({"D-100", "B", "C"});
        dlg.m_editor.load(source);
        QCOMPARE(dlg.m_editName->text(), QString("D-100"));  // the first is shown
        ScriptedMessages messages;
        // Names are compared exactly: "d-100" differs from "D-100" in case and "D-10 " from "D-10"
        // by a blank, so both are accepted. The rows depend on their order, as the second "D-10"
        // is a duplicate only because an earlier row added the first.
        struct {
            const char* name;
            const char* message;  // null: accepted
        } cases[] = {
            {"", "名称を入力して下さい。"},        {"C", "同じ名称が登録されています。"},
            {"D-10", nullptr},                     {"d-100", nullptr},
            {"D-10", "同じ名称が登録されています。"}, {"D-10 ", nullptr},
        };
        for (const auto& c : cases) {
            // Without this the messages would pile up, and the comparison with a single text would
            // fail from the second refusal on.
            messages.Clear();
            const int before = dlg.lines().size();
            dlg.type(c.name, "1");
            dlg.press("btnAdd");
            if (c.message) {
                QCOMPARE(messages.Texts(), QStringList{QString::fromUtf8(c.message)});
                QCOMPARE(dlg.lines().size(), before);
            } else {
                QVERIFY2(messages.Shown().empty(), c.name);
                QCOMPARE(dlg.lines().size(), before + 1);
            }
            QVERIFY(dlg.inStep());
        }
        // Each add went in after the one before it.
        QCOMPARE(dlg.lines(), QStringList({"D-100", "D-10", "d-100", "D-10 ", "B", "C"}));
        // A refused number adds nothing.
        messages.Clear();
        // The name is new and valid, so only the number can stop the add. The count stays at six:
        // three loaded entries and the three accepted above.
        dlg.type("E", "x");
        dlg.press("btnAdd");
        QCOMPARE(messages.Texts(), QStringList{"数字を入力してください。"});
        QCOMPARE(dlg.lines().size(), 6);
    }

    void modifyTestsOnlyARename() {
        EntryDlg dlg;
        auto source = Source({"A", "B", "C"});
        dlg.m_editor.load(source);
        ScriptedMessages messages;
        // Keeps the name and changes only the value, from 1.0 to 7.
        dlg.type("A", "7");
        dlg.press("btnModify");  // same name: no duplicate message
        QVERIFY(messages.Shown().empty());
        QCOMPARE(dlg.m_editor.records()[0]->value, 7.0);
        dlg.type("B", "8");
        dlg.press("btnModify");  // renaming onto another entry
        QCOMPARE(messages.Texts(), QStringList{kSameName});
        QCOMPARE(Names(dlg.m_editor.records()), QStringList({"A", "B", "C"}));
        // Still 7 and not 8: a refused modify writes neither the name nor the value.
        QCOMPARE(dlg.m_editor.records()[0]->value, 7.0);
        dlg.type("", "8");
        dlg.press("btnModify");
        // Looks at the last text only, since the duplicate message from the step before is still
        // recorded.
        QCOMPARE(messages.Texts().last(), kEmptyName);
        messages.Clear();
        dlg.type("Z", "oops");
        dlg.press("btnModify");
        QCOMPARE(messages.Texts(), QStringList{"数字を入力してください。"});
        // "Z" would have been a valid new name, but the bad number stops the whole change, so the
        // line stays "A".
        QCOMPARE(dlg.lines()[0], QString("A"));
        dlg.type("Z", "9");
        dlg.press("btnModify");
        QCOMPARE(dlg.lines(), QStringList({"Z", "B", "C"}));
        QVERIFY(dlg.inStep());
    }

    void alwaysCheckRefusesRetypingAndSilentEmpty() {
        EntryDlg dlg(KeyCheck::always, true);
        auto source = Source({"1.0G+1.0P", "1.0G"});
        dlg.m_editor.load(source);
        ScriptedMessages messages;
        // This is the current entry's own name, typed again unchanged. With KeyCheck::always it
        // counts as a duplicate, so modify works only together with a new name.
        dlg.type("1.0G+1.0P", "1");
        dlg.press("btnModify");
        QCOMPARE(messages.Texts(), QStringList{kSameName});
        messages.Clear();
        dlg.type("", "1");
        dlg.press("btnAdd");
        dlg.press("btnModify");
        // Neither button shows anything, and the unchanged names below prove that the empty name
        // was refused and not stored.
        QVERIFY(messages.Shown().empty());
        QCOMPARE(Names(dlg.m_editor.records()), QStringList({"1.0G+1.0P", "1.0G"}));
    }

    void deleteMovesTheCurrent() {
        // After a delete the line above becomes current: row 2 gives row 1, and row 1 gives row 0.
        // Deleting row 0 keeps row 0, which now holds the next entry, B. A cancelled question
        // changes nothing.
        struct {
            int current;            // row made current before the delete
            MsgAnswer answer;
            QStringList left;
            int newCurrent;
        } cases[] = {
            {0, MsgAnswer::ok, {"B", "C"}, 0},
            {2, MsgAnswer::ok, {"A", "B"}, 1},
            {1, MsgAnswer::ok, {"A", "C"}, 0},
            {1, MsgAnswer::cancel, {"A", "B", "C"}, 1},
        };
        for (const auto& c : cases) {
            EntryDlg dlg;
            auto source = Source({"A", "B", "C"});
            dlg.m_editor.load(source);
            // Goes through the list widget and not the editor, so this also tests that the editor
            // follows the list's signals.
            dlg.m_list->setCurrentRow(c.current);  // as a click would
            // The source keeps its three names throughout, because the editor works on copies, and
            // so can serve as the reference.
            QCOMPARE(dlg.m_editName->text(), Names(source)[c.current]);
            ScriptedMessages messages({c.answer});
            dlg.press("btnDelete");
            QCOMPARE(messages.Texts(), QStringList{kDelete});
            QCOMPARE(messages.Shown()[0].buttons, MsgButtons::okCancel);
            QCOMPARE(Names(dlg.m_editor.records()), c.left);
            QCOMPARE(dlg.m_editor.currentRow(), c.newCurrent);
            // The fields must follow to the new current entry: after deleting row 2 the name field
            // shows "B".
            QCOMPARE(dlg.m_editName->text(), c.left[c.newCurrent]);
            QVERIFY(dlg.inStep());
        }
        // The only entry: none is current and the fields are cleared.
        EntryDlg dlg;
        auto one = Source({"A"});
        dlg.m_editor.load(one);
        ScriptedMessages messages({MsgAnswer::ok});
        dlg.press("btnDelete");
        QVERIFY(!dlg.m_editor.current());
        QCOMPARE(dlg.m_editName->text(), QString());
        // The zero comes from the null case of the policy's show function.
        QCOMPARE(dlg.m_editValue->text(), QString("0"));
        QVERIFY(dlg.inStep());
    }

    void movesKeepTheCurrentEntry() {
        EntryDlg dlg;
        auto source = Source({"A", "B", "C"});
        dlg.m_editor.load(source);
        dlg.press("btnUp");  // the first line: nothing
        QCOMPARE(dlg.lines(), QStringList({"A", "B", "C"}));
        // Makes C current. It stays the current entry in the steps that follow, whatever row it is
        // on.
        dlg.m_list->setCurrentRow(2);
        dlg.press("btnDown");  // the last line: nothing
        QCOMPARE(dlg.lines(), QStringList({"A", "B", "C"}));
        dlg.press("btnUp");
        QCOMPARE(dlg.lines(), QStringList({"A", "C", "B"}));
        // The current row moved from 2 to 1 together with C.
        QCOMPARE(dlg.m_editor.currentRow(), 1);
        QVERIFY(dlg.inStep());
        // Had the current stayed on row 2, the modify would have been aimed at B and refused as a
        // duplicate of C.
        dlg.type("C", "42");
        dlg.press("btnModify");  // changes the moved entry
        QCOMPARE(dlg.m_editor.records()[1]->value, 42.0);
        QCOMPARE(dlg.m_editor.records()[1]->name, std::string("C"));
    }

    void selectionCannotBeEmptiedByTheUser() {
        EntryDlg dlg;
        auto source = Source({"A", "B"});
        dlg.m_editor.load(source);
        dlg.show();
        // The clicks below need real positions, which the items have only once the window is shown
        // and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QListWidget* list = dlg.m_list;
        const QPoint second = list->visualItemRect(list->item(1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, second);
        QCOMPARE(dlg.m_editor.currentRow(), 1);
        QCOMPARE(dlg.m_editName->text(), QString("B"));
        // Two ways in which a plain Qt list can lose its selection: a Ctrl-click on the selected
        // line, and then a click on the empty area below the last line. The two entries are few
        // enough to leave that area free.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, second);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(5, list->viewport()->height() - 3));
        QCOMPARE(list->selectedItems().size(), 1);
        QVERIFY(dlg.inStep());
    }

    void okCopiesBackAndCancelLeavesTheList() {
        auto source = Source({"A", "B"});
        // Remembered to show that after a cancel the source holds the very same object, and not an
        // equal copy.
        Entry* first = source[0];
        {
            EntryDlg dlg;
            dlg.m_editor.load(source);
            // Answers the question of the delete below. N goes in after A and is deleted again, A
            // becomes current, and the modify then renames the working copy of A.
            ScriptedMessages messages({MsgAnswer::ok});
            dlg.type("N", "5");
            dlg.press("btnAdd");
            dlg.press("btnDelete");
            dlg.type("A2", "3");
            dlg.press("btnModify");
            dlg.onCancel();
        }
        QCOMPARE(Names(source), QStringList({"A", "B"}));
        QCOMPARE(source[0], first);
        QCOMPARE(source[0]->value, 1.0);
        EntryDlg dlg;
        dlg.m_editor.load(source);
        dlg.type("N", "5");
        dlg.press("btnAdd");
        // The same add, but handed back this time: N stands after A, which was current when it was
        // added.
        dlg.m_editor.storeInto(source);
        QCOMPARE(Names(source), QStringList({"A", "N", "B"}));
        QVERIFY(source[1] != dlg.m_editor.records()[1]);  // copies, not the working records
    }

    void keyedRecordsAreFoundOrCreated() {
        // The three functions tell the editor how to name a record, how to make one for a key that
        // has none, and how to copy one. The test also uses create to build its own lists.
        KeyedRecordPolicy<CElementStress> policy;
        policy.key = [](const CElementStress& r) { return r.m_strName; };
        policy.create = [](const std::string& name) {
            auto r = std::make_unique<CElementStress>();
            r->SetName(name);
            return r;
        };
        policy.copy = [](const CElementStress& r) { return std::make_unique<CElementStress>(r); };
        OwnedList<CElementStress> member;
        // Append() returns the stored record, so one value can be set at once; the others keep the
        // 1.0 they start with.
        member.Append(policy.create("G"))->m_dIncrease[0] = 1.5;
        member.Append(policy.create("S"))->m_dIncrease[2] = 2.0;
        QWidget field;
        KeyedRecordEditor<CElementStress> editor(policy);
        // The editor enables these widgets while a record is chosen and disables them otherwise.
        editor.setFields({&field});
        editor.load(member);
        QVERIFY(!field.isEnabled());  // nothing chosen yet

        QCOMPARE(editor.select("G")->m_dIncrease[0], 1.5);
        QVERIFY(field.isEnabled());
        // Applies to the record selected last, here G. The result tells whether there was a record
        // to edit.
        QVERIFY(editor.edit([](CElementStress& r) { r.m_dIncrease[1] = 1.2; }));
        CElementStress* wind = editor.select("W");  // no record yet: one with the start values
        QCOMPARE(wind->m_dIncrease[0], 1.0);
        // Selecting the unknown key W has already added its record to G and S, before any edit.
        QCOMPARE(editor.records().size(), size_t(3));
        editor.edit([](CElementStress& r) { r.m_dIncrease[2] = 1.1; });
        // Nothing to choose from: no record, none created, fields disabled, edits go nowhere.
        QVERIFY(!editor.select(""));
        QVERIFY(!field.isEnabled());
        QVERIFY(!editor.edit([](CElementStress& r) { r.m_dIncrease[0] = 99.0; }));
        QCOMPARE(editor.records().size(), size_t(3));
        // The member is untouched until OK.
        QCOMPARE(member.size(), size_t(2));
        QCOMPARE(member[0]->m_dIncrease[1], 1.0);

        // The member now matches the working records in full and in order: G, S, W.
        editor.replaceInto(member);
        QCOMPARE(member.size(), size_t(3));
        QCOMPARE(member[0]->m_dIncrease[1], 1.2);
        QCOMPARE(member[2]->m_strName, std::string("W"));
        QCOMPARE(member[2]->m_dIncrease[2], 1.1);

        // Merging keeps the target's other records and fills the matching ones.
        OwnedList<CElementStress> other;
        other.Append(policy.create("S"))->m_dIncrease[0] = 3.0;
        other.Append(policy.create("X"));
        // The function decides what a match takes over. S in the target gets all three values, so
        // its 3.0 at index 0 is replaced too; X has no counterpart and is left alone; G and W are
        // appended in working order, which gives S, X, G, W.
        editor.mergeInto(other, [](const CElementStress& from, CElementStress& to) {
            for (int i = 0; i < 3; ++i) to.m_dIncrease[i] = from.m_dIncrease[i];
        });
        QCOMPARE(other.size(), size_t(4));
        QCOMPARE(other[0]->m_strName, std::string("S"));
        QCOMPARE(other[0]->m_dIncrease[2], 2.0);
        QCOMPARE(other[1]->m_strName, std::string("X"));
        QCOMPARE(other[2]->m_strName, std::string("G"));
        QCOMPARE(other[3]->m_strName, std::string("W"));
    }
};

QTEST_MAIN(ListEditorsTest)
#include "list_editors_qtest.moc"
