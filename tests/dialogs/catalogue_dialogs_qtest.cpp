/*
 * Tests the dialogs that edit the section and material catalogues, from single buttons up to the
 * files and the model they change. A section dialog edits a working copy of the caller's list; its
 * buttons act on that copy, and the caller's list changes only on OK. Tests of buttons open a
 * dialog on a short list in memory, while tests of files work in a program folder of their own
 * under a temporary folder. Message boxes, file choosers and nested dialogs are answered from
 * scripts that must be set up before the step that opens them, and are used up in order. With an
 * environment variable set, the program shows one dialog instead of running the tests.
 */
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "../common/TempDir.h"
#include "DialogTestMain.h"
#include "dialogs/CatalogueFiles.h"
#include "dialogs/MaterialRegisterDlg.h"
#include "dialogs/SectionDlgs.h"
#include "dialogs/SectionRegisterDlg.h"
#include "dialogs/SteelFileDlg.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "model/SteelTable.h"
#include "platform/core/Cp932.h"
#include "platform/core/DialogNumbers.h"
#include "platform/core/FileUtil.h"
#include "platform/qt/Choosers.h"
#include "platform/qt/DialogRunner.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/QtText.h"

using namespace kel;

namespace {

// The texts are compared whole with what the dialogs show, so a changed wording in a dialog has to
// be changed here as well.
const QString kEmptyName = QStringLiteral("名称を入力して下さい。");
const QString kSameName = QStringLiteral("同じ名称が登録されています。");
const QString kDelete = QStringLiteral("削除します。");
const QString kNotData = QStringLiteral("材料データではありません。");
const QString kFileName = QStringLiteral("ファイル名を入力して下さい。");
const QString kSave = QStringLiteral("現在の材料データを保存しますか？");
const QString kErase = QStringLiteral("現在の材料データは消去されます。");

using test::Child;

// A file that cannot be read gives an empty string, so a comparison of two such results says
// nothing unless one side is known to have content.
std::string Bytes(const std::string& path) {
    std::string bytes;
    ReadWholeFile(path, &bytes);
    return bytes;
}

// A model and a program folder of its own, seeded with the shipped catalogues.
struct Program {
    // The member order matters: the folder must exist before the variable points at it.
    // Destruction runs backwards, so the old value of the variable is back before the folder is
    // removed.
    test::TempDir home;
    test::ScopedEnv data{"XDG_DATA_HOME", home.Path().c_str()};
    std::unique_ptr<CKelControl> model = std::make_unique<CKelControl>();
    Program() {
        // The catalogue functions take no model argument and reach it through this pointer, so it
        // is set for as long as the object lives and two of these must not overlap.
        g_pControl = model.get();
        model->m_strProgramDir = SetupProgramDir(BuiltShippedDir());
        if (model->m_strProgramDir.empty()) qFatal("no program folder");
    }
    // Runs before the members are destroyed, so the pointer never outlives the model.
    ~Program() { g_pControl = nullptr; }
    // A file of the program folder (cp932 name).
    std::string Path(const std::string& name) const {
        return ProgramFilePath(model->m_strProgramDir, name);
    }
    std::string TypePath(int type) const { return Path(model->m_strTableFile[type]); }
    void Catalogue(int type, OwnedList<CSteel>& list, std::string& comment) const {
        // Ends the whole program on failure; QVERIFY would only return from this helper and let
        // the calling test go on with an empty list.
        if (LoadSteelTable(TypePath(type), list, comment) != 0) qFatal("no catalogue %d", type);
    }
};

// Sets the name and the first dimension only, which is the diameter D for a round section; all
// else keeps its initial value, the shape code included.
CSteel Named(const char* name, double h = 0.0) {
    CSteel s;
    s.m_strName = name;
    s.m_dH = h;
    return s;
}

QStringList Names(const OwnedList<CSteel>& list) {
    QStringList out;
    for (const CSteel* s : list) out << FromCp932(s->m_strName);
    return out;
}

// Gives the bytes a catalogue file should hold, by saving the list to a scratch folder and reading
// it back. It uses the program's own writer, so it proves that the contents agree but not that the
// file format is right.
std::string SaveBytes(const OwnedList<CSteel>& list, const std::string& comment) {
    test::TempDir dir;
    const std::string path = dir.Path() + "/c.tbl";
    SaveSteelTable(path, list, comment);
    return Bytes(path);
}

// Two records are the same when they are saved as the same bytes. This covers the saved fields and
// compares numbers exactly, with no tolerance. The casts are needed because Serialize is not
// const; here it only writes.
bool SameRecord(const CSteel& a, const CSteel& b) {
    CArchive x(ModelClassRegistry()), y(ModelClassRegistry());
    const_cast<CSteel&>(a).Serialize(x);
    const_cast<CSteel&>(b).Serialize(y);
    return x.Bytes() == y.Bytes();
}

// A catalogue dialog opened on a list of its own.
struct OnList {
    // Declared before the dialog, which keeps a pointer to it, so that the dialog is destroyed
    // first.
    OwnedList<CSteel> list;
    std::unique_ptr<CSectionCatalogueDlg> dlg;
    OnList(int type, std::initializer_list<CSteel> records) {
        for (const CSteel& r : records) list.Emplace(r);
        dlg = MakeSectionCatalogueDlg(type);
        // The list and file name have to be in place before initDialog, which fills the controls
        // from them.
        dlg->m_pList = &list;
        dlg->m_strFileName = "x.tbl";
        dlg->initDialog();
    }
    CSectionCatalogueDlg& d() { return *dlg; }
    void type(const char* field, const QString& text) {
        Child<QLineEdit>(*dlg, field)->setText(text);
    }
    void press(const char* button) { ClickOn(*dlg, button); }
    // Choosing a line loads that entry into the fields and replaces what was typed, so a test
    // selects first and types afterwards.
    void select(int row) { Child<QListWidget>(*dlg, "listEntries")->setCurrentRow(row); }
    QStringList lines() {
        QStringList out;
        auto* l = Child<QListWidget>(*dlg, "listEntries");
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
    QStringList work() const { return Names(dlg->WorkList()); }
    // The list box mirrors the working list and highlights the current entry.
    bool inStep() {
        auto* l = Child<QListWidget>(*dlg, "listEntries");
        const QList<QListWidgetItem*> sel = l->selectedItems();
        // No selected line counts as -1, the value CurrentRow has for an empty list, so the check
        // also holds once the last entry is deleted.
        const int selected = sel.isEmpty() ? -1 : l->row(sel.first());
        return lines() == work() && selected == dlg->CurrentRow();
    }
    QString name() { return TextOf(*dlg, "name"); }
};

}  // namespace

// QtTest runs each private slot as a test of its own, in the order written, with init before each.
// A slot stops at its first failed check, and the objects it made are destroyed as it returns.
class CatalogueDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Tests change program-wide values such as the unit system; without this the next test would
    // start with them.
    void init() { ResetGlobals(); }

    void makeNameFillsTheNameBoxOnly() {
        // Each type has its own number format: the box thickness 9 is written 9.0, while the
        // flange thickness 9 of an H-section stays 9. The corner radius is typed for both but is
        // not part of the name.
        struct Case {
            int type;
            std::vector<std::pair<const char*, const char*>> typed;
            QString name;
        } cases[] = {
            {0, {{"H", "300"}, {"B", "150"}, {"tw", "6.5"}, {"tf", "9"}, {"r", "13"}}, "H-300x150x6.5x9"},
            {3, {{"H", "200"}, {"B", "200"}, {"t", "9"}, {"r", "22.5"}}, "□-200x200x9.0"},
            {5, {{"D", "139.8"}, {"t", "4.5"}}, "○-139.8x4.5"},
            {6, {{"B", "300"}, {"D", "600"}}, "BD-300x600"},
            {7, {{"D", "50"}}, "D-50"},
        };
        for (const Case& c : cases) {
            OnList on(c.type, {Named("X", 1.0)});
            for (const auto& [field, text] : c.typed) on.type(field, QString::fromLatin1(text));
            on.press("btnMakeName");
            QCOMPARE(on.name(), c.name);
            // Nothing registered yet: the entry and the lists are as they were.
            QCOMPARE(on.work(), QStringList{"X"});
            // The entry X was opened with H = 1; the typed 300 or 200 is in the fields only and
            // must not have reached it.
            QCOMPARE(on.dlg->WorkList()[0]->m_dH, 1.0);
            QCOMPARE(Names(on.list), QStringList{"X"});
            on.press("btnAdd");
            QCOMPARE(on.work(), QStringList({"X", c.name}));
            QVERIFY(on.inStep());
            // Even a registered entry is in the working list only; the caller's list waits for OK.
            QCOMPARE(Names(on.list), QStringList{"X"});
        }
        // The direct-input dialog makes no names and computes nothing.
        OnList direct(8, {});
        // Looks the controls up directly because Child ends the program when a control is not
        // there.
        QVERIFY(!direct.dlg->findChild<QPushButton*>("btnMakeName"));
        QVERIFY(!direct.dlg->findChild<QPushButton*>("btnRecalc"));
        QVERIFY(!direct.dlg->findChild<QCheckBox*>("round"));
    }

    void symmetricSectionsStoreBothAxes() {
        OnList pipe(5, {});
        // Eight typed numbers fill fifteen members: D goes to height and width, t to both
        // thicknesses, and Aw, I, i, Z and Zp each to the x and the y axis.
        const std::pair<const char*, const char*> typed[] = {
            {"D", "139.8"}, {"t", "4.5"}, {"An", "19.13"}, {"Aw", "9.565"},
            {"I", "437.2"}, {"i", "4.78"}, {"Z", "62.55"}, {"Zp", "82.59"}};
        for (const auto& [field, text] : typed) pipe.type(field, text);
        pipe.type("name", "P");
        pipe.press("btnAdd");
        const CSteel& p = *pipe.dlg->WorkList()[0];
        QCOMPARE(int(p.m_byInfo[0]), 2);
        QCOMPARE(p.m_dH, 139.8);
        QCOMPARE(p.m_dB, 139.8);
        QCOMPARE(p.m_dTw, 4.5);
        QCOMPARE(p.m_dTf, 4.5);
        QCOMPARE(p.m_dAn, 19.13);
        QCOMPARE(p.m_dAwx, 9.565);
        QCOMPARE(p.m_dAwy, 9.565);
        QCOMPARE(p.m_dIx, 437.2);
        QCOMPARE(p.m_dIy, 437.2);
        QCOMPARE(p.m_dix, 4.78);
        QCOMPARE(p.m_diy, 4.78);
        QCOMPARE(p.m_dZx, 62.55);
        QCOMPARE(p.m_dZy, 62.55);
        QCOMPARE(p.m_dZpx, 82.59);
        QCOMPARE(p.m_dZpy, 82.59);
        // Nothing was typed for this one, and no other field is copied into it.
        QCOMPARE(p.m_dib, 0.0);

        // The solid circle has the fields named for the x axis; the values typed there must turn
        // up for the y axis too.
        OnList circle(7, {});
        circle.type("name", "C");
        circle.type("D", "50");
        circle.type("Awx", "75");
        circle.type("Ix", "100");
        circle.press("btnAdd");
        const CSteel& c = *circle.dlg->WorkList()[0];
        QCOMPARE(int(c.m_byInfo[0]), 17);
        QCOMPARE(c.m_dB, 50.0);
        QCOMPARE(c.m_dAwy, 75.0);
        QCOMPARE(c.m_dIy, 100.0);
    }

    void recalcGivesTheCatalogueValues() {
        Program prog;
        OwnedList<CSteel> catalogue;
        std::string comment;
        prog.Catalogue(0, catalogue, comment);
        CHSectionDlg dlg;
        dlg.m_pList = &catalogue;
        dlg.m_strFileName = prog.model->m_strTableFile[0];
        dlg.initDialog();
        QVERIFY(dlg.findChild<QCheckBox*>("round")->isChecked());
        // Stays -1 when the catalogue has no such entry, and the check after the loop stops the
        // test before it is used as an index.
        int at = -1;
        for (std::size_t i = 0; i < catalogue.size(); ++i)
            if (catalogue[i]->m_strName == "H-300x150x6.5x9") at = int(i);
        QVERIFY(at >= 0);
        // A copy, not a reference, so that the later comparisons use the values from before the
        // dialog touched anything.
        const CSteel entry = *catalogue[at];
        Child<QListWidget>(dlg, "listEntries")->setCurrentRow(at);
        QCOMPARE(TextOf(dlg, "name"), QString("H-300x150x6.5x9"));
        const char* props[] = {"An", "Awx", "Awy", "Ix", "Iy", "ix", "iy", "ib", "Zx", "Zy", "Zpx", "Zpy"};
        // Clears the shown values first; otherwise a recalculation that did nothing would pass, as
        // the fields already hold the right numbers.
        for (const char* p : props) Child<QLineEdit>(dlg, p)->setText("0");
        // Shows that the recalculation does not make a new name as well.
        Child<QLineEdit>(dlg, "name")->setText("typed");
        ClickOn(dlg, "btnRecalc");
        // Runs in the same order as the field names above, because one index is used for both.
        double CSteel::*members[] = {&CSteel::m_dAn, &CSteel::m_dAwx, &CSteel::m_dAwy,
                                      &CSteel::m_dIx, &CSteel::m_dIy, &CSteel::m_dix,
                                      &CSteel::m_diy, &CSteel::m_dib, &CSteel::m_dZx,
                                      &CSteel::m_dZy, &CSteel::m_dZpx, &CSteel::m_dZpy};
        for (int i = 0; i < 12; ++i) QCOMPARE(dlg.Value(props[i]), entry.*members[i]);
        QCOMPARE(entry.m_dAn, 46.78);  // rounded to four digits
        QCOMPARE(TextOf(dlg, "name"), QString("typed"));
        QCOMPARE(dlg.Value("H"), 300.0);
        // Only the fields: the entry keeps its values until "修正".
        QVERIFY(SameRecord(*dlg.WorkList()[at], entry));

        // Unticked, the unrounded formulas.
        ClickOn(dlg, "round");
        ClickOn(dlg, "btnRecalc");
        CSteel exact = entry;
        exact.CalcHSection(0);
        // QCOMPARE on doubles allows a relative difference of about 1e-12, whereas the inequality
        // below is exact; it proves that the tick box really changed the result.
        for (int i = 0; i < 12; ++i) QCOMPARE(dlg.Value(props[i]), exact.*members[i]);
        QVERIFY(dlg.Value("An") != entry.m_dAn);
        // The unrounded values are still in the fields. OK takes over the working list and not the
        // fields, so the catalogue entry must come out unchanged.
        dlg.onOK();
        QCOMPARE(dlg.resultCode(), int(IDOK));
        QVERIFY(SameRecord(*catalogue[at], entry));

        // A rectangle registers Awy as typed; the recalculation makes it Awx.
        OnList rect(6, {});
        rect.type("name", "BD");
        rect.type("B", "30");
        rect.type("D", "60");
        rect.type("Awy", "7");
        rect.press("btnAdd");
        QCOMPARE(rect.dlg->WorkList()[0]->m_dAwy, 7.0);
        rect.press("btnRecalc");
        // Worked in cm from 30 x 60 mm: the area is 3 x 6 = 18, the shear area 18 / 1.5 = 12, Ix =
        // 3 x 216 / 12 = 54, and Iy = 6 x 27 / 12 = 13.5, which the ticked rounding turns into 14.
        QCOMPARE(rect.dlg->Value("An"), 18.0);
        QCOMPARE(rect.dlg->Value("Awx"), 12.0);
        QCOMPARE(rect.dlg->Value("Awy"), 12.0);
        QCOMPARE(rect.dlg->Value("Ix"), 54.0);
        QCOMPARE(rect.dlg->Value("Iy"), 14.0);
        QCOMPARE(rect.dlg->Value("B"), 30.0);
    }

    void namesAreUniqueExactlyAndCaseSensitively() {
        ScriptedMessages messages;
        // D-10 beside D-100 in either order, d-10 beside D-10.
        for (const char* first : {"D-100", "D-10"}) {
            OnList on(7, {Named(first)});
            // The QString makes this a comparison of the text; two plain character pointers would
            // be compared by address.
            on.type("name", first == QString("D-100") ? "D-10" : "D-100");
            on.press("btnAdd");
            on.type("name", "d-10");
            on.press("btnAdd");
            QCOMPARE(on.work().size(), 3);
            QVERIFY(messages.Shown().empty());
        }
        // A second D-10 is refused wherever the first stands, and whichever entry is current.
        for (int place = 0; place < 3; ++place) {
            // Three places for the existing D-10 times three current entries give nine
            // combinations, so a search that skips the first, the last or the current entry is
            // caught.
            std::vector<CSteel> records = {Named("A"), Named("B")};
            records.insert(records.begin() + place, Named("D-10"));
            OnList on(7, {records[0], records[1], records[2]});
            for (int current = 0; current < 3; ++current) {
                on.select(current);
                on.type("name", "D-10");
                messages.Clear();
                on.press("btnAdd");
                QCOMPARE(messages.Texts(), QStringList{kSameName});
                QCOMPARE(on.work().size(), 3);
                // Sets the dialog's name directly to ask CheckName alone: true means the name is
                // taken. D-1 is only the start of D-10 and counts as free.
                on.d().m_strName = "D-10";
                QVERIFY(on.d().CheckName());
                on.d().m_strName = "D-1";
                QVERIFY(!on.d().CheckName());
            }
        }
        // Renaming onto another entry's name is refused and leaves both as they were.
        OnList on(7, {Named("D-10", 10), Named("D-20", 20)});
        on.select(1);
        on.type("name", "D-10");
        on.type("D", "99");
        messages.Clear();
        on.press("btnModify");
        QCOMPARE(messages.Texts(), QStringList{kSameName});
        QCOMPARE(on.work(), QStringList({"D-10", "D-20"}));
        QCOMPARE(on.d().WorkList()[0]->m_dH, 10.0);
        QCOMPARE(on.d().WorkList()[1]->m_dH, 20.0);
        // Unchanged name: no duplicate message, the values go in.
        on.type("name", "D-20");
        messages.Clear();
        on.press("btnModify");
        QVERIFY(messages.Shown().empty());
        // The 99 was typed for the refused change above; the refusal left it in the field and only
        // the name had to be put right.
        QCOMPARE(on.d().WorkList()[1]->m_dH, 99.0);
        // An empty name is refused on add and on modify.
        on.type("name", "");
        on.press("btnAdd");
        on.press("btnModify");
        QCOMPARE(messages.Texts(), QStringList({kEmptyName, kEmptyName}));
        QCOMPARE(on.work(), QStringList({"D-10", "D-20"}));
        QCOMPARE(messages.Shown()[0].icon, MsgIcon::warning);
        // A refused number stops the add before the name is looked at.
        messages.Clear();
        // The name D-30 is free, so the message can only come from the number.
        on.type("name", "D-30");
        on.type("D", "abc");
        on.press("btnAdd");
        QCOMPARE(messages.Texts(), QStringList{QStringLiteral("数字を入力してください。")});
        QCOMPARE(on.work().size(), 2);
    }

    void deleteMovesTheCurrentEntry() {
        // Four answers for five presses of the delete button: the press on the empty list must ask
        // nothing, or it would use up the Cancel meant for the second dialog.
        ScriptedMessages messages({MsgAnswer::ok, MsgAnswer::ok, MsgAnswer::ok, MsgAnswer::cancel});
        OnList on(7, {Named("A", 1), Named("B", 2), Named("C", 3)});
        on.press("btnDelete");  // the first: the new first is current
        QCOMPARE(messages.Texts(), QStringList{kDelete});
        QCOMPARE(messages.Shown()[0].buttons, MsgButtons::okCancel);
        QCOMPARE(on.work(), QStringList({"B", "C"}));
        QCOMPARE(on.d().CurrentRow(), 0);
        QCOMPARE(on.name(), QString("B"));
        on.select(1);
        on.press("btnDelete");  // the last: the one before
        QCOMPARE(on.work(), QStringList{"B"});
        QCOMPARE(on.name(), QString("B"));
        QVERIFY(on.inStep());
        on.press("btnDelete");  // the only one: none, the fields cleared
        QVERIFY(on.work().isEmpty());
        QCOMPARE(on.d().CurrentRow(), -1);
        QCOMPARE(on.name(), QString());
        // Cleared number fields show 0 and not an empty text.
        QCOMPARE(TextOf(on.d(), "D"), QString("0"));
        QVERIFY(on.inStep());
        messages.Clear();
        on.press("btnDelete");  // nothing left: not even asked
        QVERIFY(messages.Shown().empty());

        OnList keep(7, {Named("A", 1), Named("B", 2)});
        keep.select(1);
        keep.press("btnDelete");  // answered Cancel
        QCOMPARE(keep.work(), QStringList({"A", "B"}));
        QCOMPARE(keep.d().CurrentRow(), 1);
    }

    void movesKeepTheEntryCurrentAndShowItAgain() {
        OnList on(7, {Named("A", 1), Named("B", 2), Named("C", 3)});
        on.press("btnUp");  // first line: nothing
        QCOMPARE(on.work(), QStringList({"A", "B", "C"}));
        on.select(2);
        on.press("btnDown");  // last line: nothing
        QCOMPARE(on.work(), QStringList({"A", "B", "C"}));
        // Typed but not registered. A move loads the entry into the fields again, so this text is
        // dropped without a question.
        on.type("name", "typed");
        on.press("btnUp");
        QCOMPARE(on.work(), QStringList({"A", "C", "B"}));
        QCOMPARE(on.d().CurrentRow(), 1);
        QVERIFY(on.inStep());
        QCOMPARE(on.name(), QString("C"));  // what was typed is gone
        on.type("D", "33");
        on.press("btnModify");
        QCOMPARE(on.d().WorkList()[1]->m_dH, 33.0);
        QCOMPARE(on.d().WorkList()[1]->m_strName, std::string("C"));
        on.press("btnDown");
        QCOMPARE(on.work(), QStringList({"A", "B", "C"}));
        QCOMPARE(on.d().CurrentRow(), 2);

        // An empty catalogue: only "登録" does something, and its entry becomes current.
        ScriptedMessages messages;
        OnList empty(7, {});
        QCOMPARE(empty.name(), QString());
        for (const char* b : {"btnModify", "btnDelete", "btnUp", "btnDown"}) empty.press(b);
        QVERIFY(empty.work().isEmpty());
        QVERIFY(messages.Shown().empty());
        empty.type("name", "D-1");
        empty.press("btnAdd");
        QCOMPARE(empty.work(), QStringList{"D-1"});
        QCOMPARE(empty.d().CurrentRow(), 0);
        QVERIFY(empty.inStep());
        // Insertion goes after the current entry.
        empty.select(0);
        empty.type("name", "D-2");
        empty.press("btnAdd");
        empty.select(0);
        empty.type("name", "D-3");
        empty.press("btnAdd");
        QCOMPARE(empty.work(), QStringList({"D-1", "D-3", "D-2"}));
        QCOMPARE(empty.d().CurrentRow(), 1);
    }

    void shapeCodesAndFieldsNotShownAreKept() {
        // The H dialog keeps an entry's shape code; the box dialog makes it a box.
        CSteel pipe = Named("P", 100);
        // A pipe record in dialogs of other shapes, with values in Tf and ib, which the box dialog
        // does not show.
        pipe.m_byInfo[0] = kShapePipe;
        pipe.m_dTf = 7;
        pipe.m_dib = 3;
        OnList h(0, {pipe});
        h.type("H", "101");
        h.press("btnModify");
        QCOMPARE(int(h.d().WorkList()[0]->m_byInfo[0]), int(kShapePipe));
        OnList box(2, {pipe});
        box.type("H", "102");
        box.press("btnModify");
        const CSteel& b = *box.d().WorkList()[0];
        QCOMPARE(int(b.m_byInfo[0]), int(kShapeBox));
        QCOMPARE(b.m_dTf, 7.0);  // neither shown nor written
        QCOMPARE(b.m_dib, 3.0);
        // An added entry starts from a fresh record, not from the current one: the hidden values
        // are 0, while H takes the 102 still in its field.
        box.type("name", "new");
        box.press("btnAdd");
        QCOMPARE(box.d().WorkList()[1]->m_dTf, 0.0);
        QCOMPARE(box.d().WorkList()[1]->m_dib, 0.0);
        QCOMPARE(box.d().WorkList()[1]->m_dH, 102.0);

        // Direct input: the first entry's rule shown; a radio alone changes no entry; an entry
        // written here has shape 255 and the marked rule.
        CSteel direct = Named("S", 1);
        // The second info byte holds the rule that the three radio buttons show.
        direct.m_byInfo[0] = kShapeDirect;
        direct.m_byInfo[1] = 2;
        OwnedList<CSteel> list;
        list.Emplace(direct);
        list.Emplace(Named("H-1", 1));
        CDirectSectionDlg dlg;
        dlg.m_pList = &list;
        dlg.m_strFileName = "d.tbl";
        dlg.initDialog();
        QVERIFY(Child<QRadioButton>(dlg, "fbRule2")->isChecked());
        // Marked but not registered: choosing the other line drops it, and the first entry must
        // still have rule 2 at the end.
        ClickOn(dlg, "fbRule1");
        Child<QListWidget>(dlg, "listEntries")->setCurrentRow(1);
        QVERIFY(Child<QRadioButton>(dlg, "fbRule0")->isChecked());
        ClickOn(dlg, "fbRule1");
        // Registers rule 1 for the second entry, which also turns its shape code into the
        // direct-input one.
        dlg.OnModify();
        Child<QListWidget>(dlg, "listEntries")->setCurrentRow(0);
        // Marked again just before OK, which must not write it to the current entry either.
        ClickOn(dlg, "fbRule0");
        dlg.onOK();
        QCOMPARE(dlg.resultCode(), int(IDOK));
        QCOMPARE(int(list[0]->m_byInfo[1]), 2);
        QCOMPARE(int(list[1]->m_byInfo[0]), int(kShapeDirect));
        QCOMPARE(int(list[1]->m_byInfo[1]), 1);
        QCOMPARE(list[1]->m_strName, std::string("H-1"));
        // Empty: cleared fields with "fb=ft" marked.
        OnList none(8, {});
        QVERIFY(Child<QRadioButton>(none.d(), "fbRule0")->isChecked());
        QCOMPARE(TextOf(none.d(), "Zpy"), QString("0"));
    }

    void okWithoutEditsRewritesTheFileAndAppliesIt() {
        Program prog;
        CKelControl& m = *prog.model;
        OwnedList<CSteel> shipped;
        std::string comment;
        prog.Catalogue(0, shipped, comment);
        // An older banner version reads all the same and is rewritten as 1.00.
        {
            // Writes the file piece by piece as banner, comment and list, because the program's
            // own writer would put in the current banner.
            CArchive ar(ModelClassRegistry());
            ar.WriteString("CSteel 9.99");
            ar.WriteString("old comment");
            ar.List(shipped);
            QVERIFY(WriteFileReplacing(prog.TypePath(0), ar.Bytes()));
        }
        const std::string before = Bytes(prog.TypePath(0));
        // Has the name of a catalogue entry but other values, so applying the catalogue must
        // overwrite it; the next one has a name the catalogue lacks and must be left alone.
        CSteel* used = m.m_listSections.Emplace(Named("H-300x150x6.5x9", 1));
        used->m_dAn = 1.0;
        CSteel* other = m.m_listSections.Emplace(Named("X-1", 5));
        const CSteel otherBefore = *other;
        // Status 1 stands for valid results here, so a reset to 0 shows that the model was seen to
        // change.
        m.SetCalcStatus(1);

        // Cancel after edits: file, model and list as they were.
        {
            OwnedList<CSteel> list;
            std::string text;
            QCOMPARE(LoadSectionCatalogue(0, list, text), 0);
            QCOMPARE(text, std::string("old comment"));
            ScriptedMessages yes({MsgAnswer::ok});
            // The entry really is deleted in the working list, with the question answered OK,
            // before the dialog is cancelled; otherwise the test would prove nothing about dropped
            // edits.
            ScriptedDialogs script({PressCancel([](Dialog& d) { ClickOn(d, "btnDelete"); })});
            QCOMPARE(EditSectionCatalogue(list, &text, 0), int(IDCANCEL));
            QCOMPARE(list.size(), shipped.size());
            QCOMPARE(Bytes(prog.TypePath(0)), before);
            QCOMPARE(used->m_dAn, 1.0);
            QCOMPARE(m.GetCalcStatus(), 1);
        }
        OwnedList<CSteel> list;
        std::string text;
        LoadSectionCatalogue(0, list, text);
        ScriptedDialogs script({PressOK()});
        QCOMPARE(EditSectionCatalogue(list, &text, 0), int(IDOK));
        QCOMPARE(script.Names(), QStringList{"CHSectionDlg"});
        QCOMPARE(script.Shown()[0].caption, QString("Ｈ形鋼形状の設定"));
        const std::string after = Bytes(prog.TypePath(0));
        // The shipped list with the old comment: only the banner differs from what was read.
        QCOMPARE(after, SaveBytes(shipped, "old comment"));
        // The first byte is the length, 11, followed by the eleven letters of the banner. The
        // literal is split because C is a hexadecimal digit and would otherwise be read as part of
        // the escape.
        QCOMPARE(after.substr(0, 12), std::string("\x0B") + "CSteel 1.00");
        const CSteel* entry = nullptr;
        for (const CSteel* s : shipped)
            if (s->m_strName == "H-300x150x6.5x9") entry = s;
        QVERIFY(entry && SameRecord(*used, *entry));
        QVERIFY(SameRecord(*other, otherBefore));
        QCOMPARE(m.GetCalcStatus(), 0);  // a section in use changed
        QCOMPARE(m.m_strTableFile[0], CP932("Ｈ形鋼SN.tbl"));

        // Nothing in use changes: the results stay valid.
        m.SetCalcStatus(1);
        // The section in use already has the catalogue's values, so a second OK rewrites the file
        // but changes nothing in the model.
        ScriptedDialogs again({PressOK()});
        QCOMPARE(EditSectionCatalogue(list, &text, 0), int(IDOK));
        QCOMPARE(m.GetCalcStatus(), 1);
    }

    void openReadsOnlySectionCatalogues() {
        Program prog;
        OwnedList<CSteel> list;
        std::string comment;
        prog.Catalogue(3, list, comment);
        const QStringList names = Names(list);
        const std::string damaged = prog.Path("damaged.tbl");
        {
            std::string good = Bytes(prog.TypePath(5));
            // Cut short by 30 bytes, so the file starts as a proper catalogue and fails only
            // towards its end.
            QVERIFY(WriteFileReplacing(damaged, good.substr(0, good.size() - 30)));
        }
        const std::string pipes = prog.TypePath(5);
        // The chooser gives Qt paths, while the program keeps paths as bytes in the file system's
        // encoding.
        auto local = [](const std::string& p) { return QFile::decodeName(QByteArray::fromStdString(p)); };
        // Five answers, used up by five calls of OnOpen; the empty one stands for a cancelled
        // chooser.
        ScriptedChoosers choosers({local(prog.Path(MaterialCatalogName(1))), local(damaged),
                                   local(prog.home.Path() + "/missing.tbl"), QString(),
                                   local(pipes)});
        CSteelFileDlg dlg;
        dlg.m_pList = &list;
        dlg.m_strFolder = prog.model->m_strProgramDir;
        dlg.m_strFileName = prog.model->m_strTableFile[3];
        dlg.m_strComment = comment;
        dlg.initDialog();
        QCOMPARE(TextOf(dlg, "fileName"), QString("角鋼管BCR.tbl"));
        ScriptedMessages messages;
        for (int i = 0; i < 4; ++i) dlg.OnOpen();  // material, damaged, missing, cancelled
        // Three messages for four tries: cancelling is not an error and shows none.
        QCOMPARE(messages.Texts(), QStringList({kNotData, kNotData, kNotData}));
        QVERIFY(!dlg.Changed());
        QCOMPARE(Names(dlg.WorkList()), names);
        QCOMPARE(TextOf(dlg, "fileName"), QString("角鋼管BCR.tbl"));
        const ChooserRequest& req = choosers.Requests()[0];
        QCOMPARE(req.kind, ChooserKind::anyFile);
        QCOMPARE(req.filter, QString("材料ﾃﾞｰﾀ(*.tbl);;全てのﾃﾞｰﾀ(*)"));
        QCOMPARE(req.defaultSuffix, QString("tbl"));
        // The chooser opens at the file being edited, as the name was not changed by the failed
        // tries.
        QCOMPARE(req.startPath, local(prog.TypePath(3)));

        // A catalogue of another shape loads all the same, under its own name.
        messages.Clear();
        dlg.OnOpen();
        QVERIFY(messages.Shown().empty());
        QVERIFY(dlg.Changed());
        QCOMPARE(TextOf(dlg, "fileName"), QString("円鋼管.tbl"));
        OwnedList<CSteel> pipeList;
        std::string pipeComment;
        // Loaded a second time by the plain reader to have something to compare the dialog's list
        // with.
        prog.Catalogue(5, pipeList, pipeComment);
        QCOMPARE(Names(dlg.WorkList()), Names(pipeList));
        QCOMPARE(Child<QPlainTextEdit>(dlg, "comment")->toPlainText(), FromCp932(pipeComment));
        QCOMPARE(Names(list), names);  // the caller's list until OK
    }

    void newCatalogueUnderANewNameLeavesTheOldFile() {
        Program prog;
        CKelControl& m = *prog.model;
        const std::string old = Bytes(prog.TypePath(3));
        OwnedList<CSteel> list;
        std::string comment;
        LoadSectionCatalogue(3, list, comment);
        // The two questions of the file dialog's OK: No to saving the present list, then OK to
        // dropping it.
        ScriptedMessages messages({MsgAnswer::no, MsgAnswer::ok});
        // The first script belongs to the box dialog; pressing its file button opens the file
        // dialog, which takes the second script while the first is still running.
        ScriptedDialogs script(
            {PressOK([](Dialog& d) { ClickOn(d, "btnFile"); }), PressOK([](Dialog& d) {
                 ClickOn(d, "btnNew");
                 TypeInto(d, "fileName", "new.tbl");
             })});
        QCOMPARE(EditSectionCatalogue(list, &comment, 3), int(IDOK));
        // Recorded as they close: the file dialog inside the box dialog first.
        QCOMPARE(script.Names(), QStringList({"CSteelFileDlg", "CBoxSectionDlg"}));
        QCOMPARE(script.Shown()[0].caption, QString("鋼材ファイルの選択"));
        QCOMPARE(messages.Texts(), QStringList({kSave, kErase}));
        QCOMPARE(messages.Shown()[0].buttons, MsgButtons::yesNo);
        QCOMPARE(messages.Shown()[1].buttons, MsgButtons::okCancel);
        QVERIFY(list.empty());
        QCOMPARE(comment, std::string());
        QCOMPARE(m.m_strTableFile[3], std::string("new.tbl"));
        // Pressing OK in the box dialog writes the file, even for a catalogue with no entries.
        QCOMPARE(Bytes(prog.Path("new.tbl")), SaveBytes(list, ""));
        QCOMPARE(Bytes(prog.Path(CP932("角鋼管BCR.tbl"))), old);
        // The other box type has its own file name, which must not change along.
        QCOMPARE(m.m_strTableFile[2], CP932("角鋼管JIS.tbl"));
    }

    void saveQuestionWritesAtOnceAndCancelKeepsTheDialogOpen() {
        Program prog;
        OwnedList<CSteel> list;
        list.Emplace(Named("A", 1));
        list.Emplace(Named("B", 2));
        CSteelFileDlg dlg;
        dlg.m_pList = &list;
        dlg.m_strFolder = prog.model->m_strProgramDir;
        dlg.m_strFileName = "mine.tbl";
        dlg.m_strComment = "mine";
        dlg.initDialog();
        // The chooser hands over the catalogue of type 7; opening it replaces the working list but
        // not yet the caller's.
        ScriptedChoosers choosers({QFile::decodeName(QByteArray::fromStdString(prog.TypePath(7)))});
        dlg.OnOpen();
        // Yes saves the old list at once; Cancel at the second question then keeps the dialog open
        // but does not take the written file back.
        ScriptedMessages messages({MsgAnswer::yes, MsgAnswer::cancel});
        dlg.onOK();
        QCOMPARE(messages.Texts(), QStringList({kSave, kErase}));
        QCOMPARE(dlg.resultCode(), 0);
        // The old list goes under mine.tbl, the name the dialog was opened with, and not under the
        // name of the file just opened.
        QCOMPARE(Bytes(prog.Path("mine.tbl")), SaveBytes(list, "mine"));
        QCOMPARE(Names(list), QStringList({"A", "B"}));
        // Opened on a list with no change, OK hands back the name and comment only.
        messages.Answer({MsgAnswer::no, MsgAnswer::ok});
        // A second OK asks both questions again. With No and OK the seven entries of the opened
        // catalogue reach the caller's list, together with their file name.
        dlg.onOK();
        QCOMPARE(dlg.resultCode(), int(IDOK));
        QCOMPARE(list.size(), std::size_t(7));
        QCOMPARE(dlg.m_strFileName, CP932("円形断面.tbl"));
    }

    void aCatalogueNeedsABareFileName() {
        Program prog;
        OwnedList<CSteel> list;
        list.Emplace(Named("A", 1));
        ScriptedMessages messages;
        // Refused with or without a new list, and the dialog stays open.
        for (const char* name : {"", "../x.tbl", "sub/x.tbl", "..", "a\\b.tbl"}) {
            CSteelFileDlg dlg;
            dlg.m_pList = &list;
            dlg.m_strFolder = prog.model->m_strProgramDir;
            dlg.m_strFileName = "a.tbl";
            dlg.initDialog();
            TypeInto(dlg, "fileName", QString::fromLatin1(name));
            messages.Clear();
            dlg.onOK();
            QCOMPARE(messages.Texts(), QStringList{kFileName});
            QCOMPARE(dlg.resultCode(), 0);
            dlg.OnNew();
            // Typed again after starting a new list. The only message is the one about the name,
            // so the name is checked before the questions about saving and erasing are asked.
            TypeInto(dlg, "fileName", QString::fromLatin1(name));
            messages.Clear();
            dlg.onOK();
            QCOMPARE(messages.Texts(), QStringList{kFileName});
            QCOMPARE(dlg.resultCode(), 0);
            QCOMPARE(list.size(), std::size_t(1));
        }
        // A name from a document that would leave the folder: the catalogue's OK is refused
        // until "ファイル" gives it a proper one, and nothing is written elsewhere.
        CKelControl& m = *prog.model;
        m.m_strTableFile[6] = "../outside.tbl";
        OwnedList<CSteel> rects;
        std::string comment;
        // The same return value 1 as for other catalogues that cannot be loaded; the list is then
        // edited from empty.
        QCOMPARE(LoadSectionCatalogue(6, rects, comment), 1);
        messages.Clear();
        {
            ScriptedDialogs refused({PressOK()});
            // The scripted OK was refused, so the dialog ended as cancelled; the refused mark
            // tells this apart from a real Cancel.
            QCOMPARE(EditSectionCatalogue(rects, &comment, 6), int(IDCANCEL));
            QVERIFY(refused.Shown()[0].refused);
        }
        QCOMPARE(messages.Texts(), QStringList{kFileName});
        QCOMPARE(m.m_strTableFile[6], std::string("../outside.tbl"));
        // This is where the name would lead from the program folder, one level up.
        QVERIFY(!FileExists(prog.home.Path() + "/Ovik/outside.tbl"));
        ScriptedDialogs fixed({PressOK([](Dialog& d) { ClickOn(d, "btnFile"); }),
                               PressOK([](Dialog& d) { TypeInto(d, "fileName", "rect2.tbl"); })});
        QCOMPARE(EditSectionCatalogue(rects, &comment, 6), int(IDOK));
        QCOMPARE(m.m_strTableFile[6], std::string("rect2.tbl"));
        QVERIFY(FileExists(prog.Path("rect2.tbl")));
    }

    void registerDialogEditsOneCatalogueAfterAnother() {
        Program prog;
        CKelControl& m = *prog.model;
        const std::string jis = Bytes(prog.TypePath(2));
        // A damaged catalogue is reported and its editor opens empty; a missing one is not.
        {
            std::string good = Bytes(prog.TypePath(7));
            // Cut short by 8 bytes to make the circle catalogue unreadable.
            QVERIFY(WriteFileReplacing(prog.TypePath(7), good.substr(0, good.size() - 8)));
        }
        QFile::remove(QFile::decodeName(QByteArray::fromStdString(prog.TypePath(8))));
        CSectionRegisterDlg dlg;
        dlg.initDialog();
        QVERIFY(Child<QRadioButton>(dlg, "type0")->isChecked());
        QVERIFY(!dlg.okButton()->isVisibleTo(&dlg));
        QCOMPARE(Child<QRadioButton>(dlg, "type5")->text(), QString("円形鋼管"));
        ScriptedMessages messages;
        std::size_t seen = 0;
        // Five scripts for four presses of the register button, since the third press opens the
        // file dialog inside the section dialog.
        ScriptedDialogs script(
            {PressCancel([&](Dialog& d) { seen = static_cast<CSectionCatalogueDlg&>(d).WorkList().size(); }),
             PressCancel([&](Dialog& d) { seen = static_cast<CSectionCatalogueDlg&>(d).WorkList().size(); }),
             // Type 1 under a name of its own; type 0 keeps the shared one.
             PressOK([](Dialog& d) { ClickOn(d, "btnFile"); }),
             PressOK([](Dialog& d) { TypeInto(d, "fileName", "weak.tbl"); }),
             PressOK()});
        ClickOn(dlg, "type7");
        dlg.OnRegister();
        QCOMPARE(messages.Texts(), QStringList{kNotData});
        QCOMPARE(seen, std::size_t(0));
        messages.Clear();
        ClickOn(dlg, "type8");
        dlg.OnRegister();
        QVERIFY(messages.Shown().empty());
        // Two editors have been cancelled so far; the mark is set only once one of them is closed
        // with OK.
        QVERIFY(!dlg.m_bApplied);
        ClickOn(dlg, "type1");
        dlg.OnRegister();
        QVERIFY(dlg.m_bApplied);
        QCOMPARE(m.m_strTableFile[1], std::string("weak.tbl"));
        QCOMPARE(m.m_strTableFile[0], CP932("Ｈ形鋼SN.tbl"));
        ClickOn(dlg, "type2");
        dlg.OnRegister();
        QCOMPARE(script.Names(), QStringList({"CCircleSectionDlg", "CDirectSectionDlg", "CSteelFileDlg",
                                              "CHSectionDlg", "CBoxSectionDlg"}));
        // OK without edits writes the file again with the same bytes.
        QCOMPARE(Bytes(prog.TypePath(2)), jis);  // rewritten as it was
        QVERIFY(Child<QRadioButton>(dlg, "type2")->isChecked());
        QCOMPARE(dlg.resultCode(), 0);  // still open

        // Enter with no push button focused closes it with IDOK.
        dlg.show();
        // Key presses go by the focused control, which needs an active window; without the wait
        // the result would depend on the window system's timing.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        ClickOn(dlg, "type3");
        Child<QRadioButton>(dlg, "type3")->setFocus();
        QTest::keyClick(&dlg, Qt::Key_Return);
        QCOMPARE(dlg.resultCode(), int(IDOK));
        QCOMPARE(dlg.m_nType, 3);
    }

    void materialDialogShowsTheUnitsAndDefaultKind() {
        // The second round, in the other unit system, needs the whole dialog made anew, as the
        // unit is shown when it opens.
        for (int units : {1, 0}) {
            g_nUnitSystem = units;
            OwnedList<CSteelRaw> list;
            CSteelRaw sm;
            sm.m_strName = "SM490A";
            sm.m_nKind = 1;
            sm.m_dF1 = 325;
            sm.m_dF2 = 295;
            list.Emplace(sm);
            CMaterialRegisterDlg dlg;
            dlg.m_pList = &list;
            dlg.initDialog();
            QCOMPARE(TextOf(dlg, "strengthUnit"), QString(units == 1 ? "N/mm2" : "t/cm2"));
            QCOMPARE(dlg.windowTitle(), QString("鋼材材質設定"));
            QCOMPARE(TextOf(dlg, "kind"), QString("SM490級"));
            QCOMPARE(TextOf(dlg, "F1"), QString("325"));
            QVERIFY(!dlg.findChild<QPushButton*>("btnFile"));
            // Cleared fields give kind 0; what is typed is stored as typed.
            ScriptedMessages messages({MsgAnswer::ok});
            // Removes the only entry, so the fields are cleared and the next add starts from
            // zeros.
            dlg.OnDelete();
            QCOMPARE(TextOf(dlg, "kind"), QString("SS400級"));
            TypeInto(dlg, "name", "X");
            TypeInto(dlg, "F1", "2.4");
            dlg.OnAdd();
            TypeInto(dlg, "name", "X");
            // The same name a second time is refused, so one entry is left; its F2 is 0 because
            // the cleared field was never typed into.
            dlg.OnAdd();
            QCOMPARE(messages.Texts(), QStringList({kDelete, kSameName}));
            dlg.onOK();
            QCOMPARE(dlg.resultCode(), int(IDOK));
            QCOMPARE(list.size(), std::size_t(1));
            QCOMPARE(int(list[0]->m_nKind), 0);
            QCOMPARE(list[0]->m_dF1, 2.4);
            QCOMPARE(list[0]->m_dF2, 0.0);
        }
    }

    void materialCatalogueAppliedToTheMaterialsInUse() {
        Program prog;
        CKelControl& m = *prog.model;
        // Set before loading, since each unit system has a material catalogue of its own; 235
        // below is a strength in N/mm2.
        g_nUnitSystem = 1;
        CSteelRaw* used = m.m_listMaterials.Emplace();
        // Only the name is given, so the strength checked below can come from nowhere but the
        // catalogue. MINE is not in it and keeps its 1.
        used->m_strName = "SN400";
        CSteelRaw* own = m.m_listMaterials.Emplace();
        own->m_strName = "MINE";
        own->m_dF1 = 1;
        m.SetCalcStatus(1);
        OwnedList<CSteelRaw> list;
        QCOMPARE(LoadMaterialCatalogue(list), 0);
        // The result tells whether a material in use changed: true here along with the status
        // reset to 0, false the second time, when the values already agree.
        QVERIFY(kel::SaveAndApplyMaterialCatalogue(list));
        QCOMPARE(used->m_dF1, 235.0);
        QCOMPARE(own->m_dF1, 1.0);
        QCOMPARE(m.GetCalcStatus(), 0);
        m.SetCalcStatus(1);
        QVERIFY(!kel::SaveAndApplyMaterialCatalogue(list));
        QCOMPARE(m.GetCalcStatus(), 1);
        // A damaged catalogue is reported and leaves the list as it was.
        QVERIFY(WriteFileReplacing(prog.Path(MaterialCatalogName(1)),
                                   Bytes(prog.Path(MaterialCatalogName(1))).substr(0, 40)));
        ScriptedMessages messages;
        QCOMPARE(LoadMaterialCatalogue(list), 1);
        QCOMPARE(messages.Texts(), QStringList{kNotData});
        // Still holds the entries of the earlier load, so a failed load must not clear the list
        // first.
        QVERIFY(!list.empty());
    }
};

// KEL_SHOW_DIALOG=<class name> (KEL_SHOW_UNITS=0 for gravitational units) shows that dialog
// on the shipped catalogue for a screenshot instead of running the tests.
static int ShowForScreenshot(const QByteArray& name) {
    // Set before the program folder and the dialogs are made; a value that is not a number gives
    // 0.
    g_nUnitSystem = qEnvironmentVariable("KEL_SHOW_UNITS", "1").toInt();
    // A program folder under a temporary one, so OK in the shown dialog saves there and the
    // changes are gone when the program ends.
    Program prog;
    if (name == "CSectionRegisterDlg") {
        CSectionRegisterDlg dlg;
        return dlg.doModal() == IDOK ? 0 : 1;
    }
    if (name == "CMaterialRegisterDlg") {
        OwnedList<CSteelRaw> list;
        LoadMaterialCatalogue(list);
        CMaterialRegisterDlg dlg;
        dlg.m_pList = &list;
        return dlg.doModal() == IDOK ? 0 : 1;
    }
    OwnedList<CSteel> list;
    std::string comment;
    // Opened directly, without a section dialog around it, so the values that dialog would hand
    // over are filled in here.
    if (name == "CSteelFileDlg") {
        LoadSectionCatalogue(0, list, comment);
        CSteelFileDlg dlg;
        dlg.m_pList = &list;
        dlg.m_strFolder = prog.model->m_strProgramDir;
        dlg.m_strFileName = prog.model->m_strTableFile[0];
        dlg.m_strComment = comment;
        return dlg.doModal() == IDOK ? 0 : 1;
    }
    // The usual type for each class. CHSectionDlg also serves type 1 and CBoxSectionDlg type 3;
    // KEL_SHOW_TYPE picks those, and the type alone decides which dialog opens.
    const struct {
        const char* name;
        int type;
    } sections[] = {{"CHSectionDlg", 0},    {"CBoxSectionDlg", 2},    {"CPipeSectionDlg", 5},
                    {"CRectSectionDlg", 6}, {"CCircleSectionDlg", 7}, {"CDirectSectionDlg", 8}};
    for (const auto& s : sections) {
        if (name != s.name) continue;
        const int type = qEnvironmentVariable("KEL_SHOW_TYPE", QString::number(s.type)).toInt();
        LoadSectionCatalogue(type, list, comment);
        return EditSectionCatalogue(list, &comment, type) == IDOK ? 0 : 1;
    }
    // No class of this name; the caller returns it as the program's exit code.
    return 2;
}

// Without a dialog name the exit code comes from QTest, 0 when all tests passed. The moc file is
// included below because a class with Q_OBJECT defined in a source file needs its generated code
// in the same file, after the class.
int main(int argc, char** argv) {
    return test::RunTestsOrShow<CatalogueDialogsTest>(argc, argv, ShowForScreenshot);
}

#include "catalogue_dialogs_qtest.moc"
