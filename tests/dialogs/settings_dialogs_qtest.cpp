#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <QSettings>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "../common/TempHome.h"
#include "app/KelDoc.h"
#include "dialogs/BasicConditionDlg.h"
#include "dialogs/BuildingNameDlg.h"
#include "dialogs/DisplayColorDlg.h"
#include "dialogs/DisplaySettingDlg.h"
#include "dialogs/FontSettingDlg.h"
#include "dialogs/LoadCaseChoice.h"
#include "dialogs/LoadConditionDlg.h"
#include "dialogs/PrintPageDlg.h"
#include "dialogs/RenumberOptionDlg.h"
#include "dialogs/SubLineInputDlg.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "model/SteelTable.h"
#include "platform/core/Cp932.h"
#include "platform/qt/Choosers.h"
#include "platform/qt/DialogRunner.h"
#include "platform/qt/FontChooser.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/QtText.h"

using namespace kel;

// A static object, so it is built before main makes the application and it outlives both the test
// run and the screenshot path.
static kel::test::TempHome g_home;

namespace {

// The refusal shared by the load cases and the combinations. The tests compare the complete list
// of shown messages with it, so a second message would fail them too.
const QString kDuplicate = QStringLiteral("同じ符号が登録されています。");

// Finds a control by its object name and type. A missing name or a wrong type ends the run through
// qFatal, so callers use the result without a null test.
template <class T>
T* Child(QWidget& dlg, const char* name) {
    T* w = dlg.findChild<T*>(QString::fromLatin1(name));
    if (!w) qFatal("no control %s", name);
    return w;
}

// The rows of a list from top to bottom, so one comparison checks the count, the order and the
// texts.
QStringList Lines(QWidget& dlg, const char* list) {
    QStringList out;
    auto* l = Child<QListWidget>(dlg, list);
    for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
    return out;
}

// Sets the current row as a click would. The dialog reacts by loading that row into its edits,
// which the tests rely on before they press Modify.
void Select(QWidget& dlg, const char* list, int row) { Child<QListWidget>(dlg, list)->setCurrentRow(row); }

// Takes UTF-8 literals, so the Japanese texts can be written directly in the tests.
void Type(Dialog& dlg, const char* edit, const char* text) { TypeInto(dlg, edit, QString::fromUtf8(text)); }

// Symbol, name and factors of every case, and the combination texts: what the dialog may write.
std::string LoadState(const CKelControl& m) {
    // Joins everything into one string, so that "nothing was written" is a single comparison.
    // std::to_string gives six decimals: 0.5 becomes 0.500000, and smaller differences than that
    // go unseen.
    std::string s;
    for (const CStressName* c : m.m_listCases)
        s += c->m_strSymbol + "|" + c->m_strName + "|" + std::to_string(c->m_dMomentFactor) +
             std::to_string(c->m_dShearFactor) + std::to_string(c->m_dAxialFactor) + ";";
    // The L and S prefixes keep a combination that moved from the long list to the short one from
    // looking unchanged.
    for (const CStringTable* t : m.m_listLongComb) s += "L" + t->m_strText + ";";
    for (const CStringTable* t : m.m_listShortComb) s += "S" + t->m_strText + ";";
    return s;
}

// Reads the model, not the dialog, in the same "symbol:name" form as the dialog's lines, converted
// from the model's CP932 text.
QStringList Symbols(const CKelControl& m) {
    QStringList out;
    for (const CStressName* c : m.m_listCases) out << FromCp932(c->m_strSymbol + ":" + c->m_strName);
    return out;
}

// Combination texts of the model in list order, converted from CP932 for comparison with the
// literals.
QStringList Texts(const OwnedList<CStringTable>& list) {
    QStringList out;
    for (const CStringTable* t : list) out << FromCp932(t->m_strText);
    return out;
}

// A fresh model with the standard cases and the shipped catalogues.
void NewModel() {
    // Any pointer into the previous control is stale after this, so a dialog must be given
    // g_pControl after NewModel has run. Deleting a null g_pControl does nothing.
    ResetGlobals();
    delete g_pControl;
    g_pControl = new CKelControl;
    g_pControl->m_strProgramDir = SetupProgramDir(BuiltShippedDir());
    // These arguments give the five cases G, P, S, W, K, the long-term combination G+P and five
    // short-term ones. The row numbers used in the tests count from this order: row 3 of the cases
    // is W.
    g_pControl->SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
}

// The fields of the basic conditions, to see that a refusal wrote nothing.
std::string BasicState() {
    // %.17g prints enough digits to tell any two different doubles apart, so even the smallest
    // change to a field alters the string.
    const CKelControl& m = *g_pControl;
    char buf[512];
    std::snprintf(buf, sizeof buf, "%d %d %d %d %d %.17g %d %.17g %.17g %.17g %d %d %d %d %d %d %d %.17g %.17g",
                  m.m_sizeOrigin.cx, m.m_sizeOrigin.cy, m.m_nScale, m.m_sizeArea.cx, m.m_sizeArea.cy,
                  m.m_dAbnormalDisp, m.m_bIgnoreShear, m.m_dGridPitch, m.m_dDispSize, m.m_dMomentSize,
                  m.m_nDispDecimals, m.m_nStressDecimals, m.m_nDispFormat, m.m_nDispUnit,
                  m.m_nStressFormat, m.m_nForceUnit, m.m_nMomentUnit, m.m_dDeflFactorRC,
                  m.m_dDeflFactorSteel);
    return std::string(buf) + "|" + std::to_string(g_nDefaultSectionType) + "|" + g_strDefaultSection +
           "|" + g_strDefaultMaterial;
}

struct Display {
    unsigned char v[CDisplaySettingDlg::kBoxCount];
};

}  // namespace

// QtTest runs the private slots in the order of their declaration, with init before each test. Two
// of the auxiliary-line tests depend on that order, because the tick for relative entry is
// remembered between dialogs.
class SettingsDialogsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CKelDoc> m_doc;

private slots:
    // One document for all (its end writes every setting); each test starts from the defaults.
    void initTestCase() { m_doc = std::make_unique<CKelDoc>(); }
    // Runs before each test function, not before each row of a table inside one. Tests that loop
    // over rows build a new dialog for each row instead.
    void init() {
        // The stored settings go before ReadSettings, otherwise the document would pick up values
        // left by an earlier run of it.
        QSettings(QStringLiteral("Ovik"), QStringLiteral("Kelmora")).clear();
        m_doc->ReadSettings();
        NewModel();
    }
    // The document ends while g_pControl still exists, then the control is freed and its pointer
    // cleared.
    void cleanupTestCase() {
        m_doc.reset();
        delete g_pControl;
        g_pControl = nullptr;
    }

    // ---- load conditions ----

    void caseListRefusesDuplicatesAndIgnoresEmptySymbols() {
        // The dialog edits working lists of its own. The model is looked at again only after the
        // cancel at the end.
        CLoadConditionDlg dlg;
        dlg.m_pControl = g_pControl;
        // Loads the lists from m_pControl, so that has to be set before. The first row becomes
        // current and its symbol and name appear in the edits.
        dlg.initDialog();
        QCOMPARE(Lines(dlg, "listCases").first(), QString("G:固定"));
        QCOMPARE(TextOf(dlg, "symbol"), QString("G"));
        QCOMPARE(TextOf(dlg, "name"), QString("固定"));
        ScriptedMessages messages;

        // W is already the fourth case. The new name makes no difference, since the symbol alone
        // decides what is a duplicate.
        Type(dlg, "symbol", "W");
        Type(dlg, "name", "別の風");
        ClickOn(dlg, "btnCaseAdd");
        QCOMPARE(messages.Texts(), QStringList{kDuplicate});
        QCOMPARE(Lines(dlg, "listCases").size(), 5);

        // Emptied so that the next check sees only messages of the next click. An empty symbol is
        // passed over in silence: no message and no new line.
        messages.Clear();
        Type(dlg, "symbol", "");
        ClickOn(dlg, "btnCaseAdd");
        QVERIFY(messages.Shown().empty());
        QCOMPARE(Lines(dlg, "listCases").size(), 5);

        // Names may repeat; "A:B" goes in after the current line (G).
        Select(dlg, "listCases", 0);
        // The symbol contains the character that also separates symbol and name, so the line reads
        // "A:B:固定" and cannot be split back without doubt.
        Type(dlg, "symbol", "A:B");
        Type(dlg, "name", "固定");
        ClickOn(dlg, "btnCaseAdd");
        QVERIFY(messages.Shown().empty());
        QCOMPARE(Lines(dlg, "listCases").mid(0, 3),
                 QStringList({"G:固定", "A:B:固定", "P:積載"}));
        // The added line becomes the current one: inserted after row 0, it is row 1, and the edits
        // show it.
        QCOMPARE(Child<QListWidget>(dlg, "listCases")->currentRow(), 1);
        QCOMPARE(TextOf(dlg, "symbol"), QString("A:B"));
        // Told apart by the line up to its first ":", and by the whole symbol.
        for (const char* symbol : {"A", "A:B"}) {
            // "A" is refused because the line "A:B:固定" gives A up to its first colon, and "A:B"
            // because it equals the symbol of the record. The list stays at the six lines reached
            // above.
            messages.Clear();
            Type(dlg, "symbol", symbol);
            ClickOn(dlg, "btnCaseAdd");
            QCOMPARE(messages.Texts(), QStringList{kDuplicate});
            QCOMPARE(Lines(dlg, "listCases").size(), 6);
        }
        // The dialog held six cases at this point. Five in the model prove that the added one was
        // dropped with the dialog.
        dlg.onCancel();
        QCOMPARE(Symbols(*g_pControl).size(), 5);
    }

    void modifyAndTheArrowsKeepLinesAndRecordsTogether() {
        // A factor other than the 1 that Modify gives, so that a modification reaching the model
        // before OK would show up in LoadState.
        for (CStressName* c : g_pControl->m_listCases) c->m_dShearFactor = 0.5;
        const std::string before = LoadState(*g_pControl);
        CLoadConditionDlg dlg;
        dlg.m_pControl = g_pControl;
        dlg.initDialog();
        ScriptedMessages messages;

        // The name alone: no duplicate test, the factors become 1.
        Select(dlg, "listCases", 3);
        QCOMPARE(TextOf(dlg, "symbol"), QString("W"));
        Type(dlg, "name", "風圧（Ｘ）");
        ClickOn(dlg, "btnCaseModify");
        QVERIFY(messages.Shown().empty());
        QCOMPARE(Lines(dlg, "listCases")[3], QString("W:風圧（Ｘ）"));
        // Onto another case's symbol: refused.
        Type(dlg, "symbol", "G");
        // Row 3 is still current, so this tries to rename W to G. The line keeps the name from the
        // accepted change before it.
        ClickOn(dlg, "btnCaseModify");
        QCOMPARE(messages.Texts(), QStringList{kDuplicate});
        QCOMPARE(Lines(dlg, "listCases")[3], QString("W:風圧（Ｘ）"));

        // A combination retyped as it stands is refused.
        messages.Clear();
        // Modify on a combination compares with the whole list, the current line included. A case
        // is more lenient: there the unchanged symbol was accepted above.
        Select(dlg, "listShort", 1);
        QCOMPARE(TextOf(dlg, "shortText"), QString("G+P+W"));
        ClickOn(dlg, "btnShortModify");
        QCOMPARE(messages.Texts(), QStringList{kDuplicate});

        // "↑" on the first line and "↓" on the last do nothing; otherwise the line moves.
        Select(dlg, "listShort", 0);
        // With row 0 current there is nothing to change places with, and the same holds for row 4,
        // the last of the five, below.
        ClickOn(dlg, "btnShortUp");
        Select(dlg, "listShort", 4);
        ClickOn(dlg, "btnShortDown");
        QCOMPARE(Lines(dlg, "listShort"),
                 QStringList({"G+P+S", "G+P+W", "G+P-W", "G+P+K", "G+P-K"}));
        // The refused "↓" left row 4 current, so this one click moves G+P-K from row 4 to row 3
        // and the selection goes with it.
        ClickOn(dlg, "btnShortUp");
        QCOMPARE(Lines(dlg, "listShort"),
                 QStringList({"G+P+S", "G+P+W", "G+P-W", "G+P-K", "G+P+K"}));
        QCOMPARE(Child<QListWidget>(dlg, "listShort")->currentRow(), 3);

        // The only line deleted: no line left, no selection, the edit keeps its text.
        messages.Answer({MsgAnswer::ok});
        // Deleting asks first, so the answer has to be queued before the click.
        Select(dlg, "listLong", 0);
        ClickOn(dlg, "btnLongDelete");
        QVERIFY(Lines(dlg, "listLong").isEmpty());
        QCOMPARE(TextOf(dlg, "longText"), QString("G+P"));
        // The duplicate refusal from the combination above is still recorded, hence last() and not
        // a comparison of the whole list.
        QCOMPARE(messages.Texts().last(), QString("削除します。"));

        // Cancel has to drop a renamed case, a moved combination and a deleted one together; the
        // string taken at the start covers all three.
        dlg.onCancel();
        QCOMPARE(LoadState(*g_pControl), before);
    }

    // Changes one case and one combination, then reads the result back from the model and not from
    // the dialog.
    void okWritesTheWorkingListsAsNewCopies() {
        CLoadConditionDlg dlg;
        dlg.m_pControl = g_pControl;
        dlg.initDialog();
        Select(dlg, "listCases", 3);
        // Renaming a case does not reach into the combination texts. Only the line edited by hand
        // below becomes G+P+W1, while G+P-W keeps the old symbol in the expected list.
        Type(dlg, "symbol", "W1");
        ClickOn(dlg, "btnCaseModify");
        Select(dlg, "listShort", 1);
        Type(dlg, "shortText", "G+P+W1");
        ClickOn(dlg, "btnShortModify");
        // Made before onOK so that a question about lost data would be recorded here instead of
        // opening a box.
        ScriptedMessages messages;
        dlg.onOK();
        QVERIFY(messages.Shown().empty());  // nothing held per case for W
        // QCOMPARE needs both sides to have the same type, so the enumerator is cast to the int
        // that resultCode returns.
        QCOMPARE(dlg.resultCode(), int(IDOK));
        QCOMPARE(Symbols(*g_pControl),
                 QStringList({"G:固定", "P:積載", "S:積雪", "W1:風圧", "K:地震"}));
        QCOMPARE(Texts(g_pControl->m_listShortComb),
                 QStringList({"G+P+S", "G+P+W1", "G+P-W", "G+P+K", "G+P-K"}));
        // The case drop-downs of the other dialogs use the full-width colon.
        QComboBox choice;
        // Entries follow the order of the cases, so index 3 of the drop-down is the case in row 3.
        FillCaseDropDown(&choice, &g_pControl->m_listCases);
        QCOMPARE(choice.itemText(0), QString("G：固定"));
        QCOMPARE(choice.itemText(3), QString("W1：風圧"));
    }

    // Each button replaces the cases and both combination lists at once. The two regions share the
    // five cases and differ in how snow (S) enters the combinations.
    void regionsGiveTheStandardSets() {
        struct {
            const char* button;
            const char* prompt;
            QStringList longs;
            QStringList shorts;
        } regions[] = {
            {"btnGeneral", "一般地域に初期化します", {"G+P"},
             {"G+P+S", "G+P+W", "G+P-W", "G+P+K", "G+P-K"}},
            {"btnHeavySnow", "多雪地域に初期化します", {"G+P+0.7*S"},
             {"G+P+S", "G+P+0.35*S+W", "G+P+0.35*S-W", "G+P+0.35*S+K", "G+P+0.35*S-K"}},
        };
        for (const auto& r : regions) {
            // A model with one odd case and no combinations, so that anything standard found later
            // must have come from the button.
            g_pControl->DeleteLoadCases();
            g_pControl->DeleteCombinations();
            g_pControl->m_listCases.Emplace("X", "x", 2.0, 2.0, 2.0);
            CLoadConditionDlg dlg;
            dlg.m_pControl = g_pControl;
            dlg.initDialog();
            // Answers are used up in order: the first click is cancelled, the second is confirmed.
            ScriptedMessages messages({MsgAnswer::cancel, MsgAnswer::ok});
            ClickOn(dlg, r.button);
            // The cancelled question leaves the working list as it was loaded.
            QCOMPARE(Lines(dlg, "listCases"), QStringList{"X:x"});
            ClickOn(dlg, r.button);
            QCOMPARE(messages.Texts(), QStringList({r.prompt, r.prompt}));
            QCOMPARE(messages.Shown()[0].buttons, MsgButtons::okCancel);
            QCOMPARE(Lines(dlg, "listCases"),
                     QStringList({"G:固定", "P:積載", "S:積雪", "W:風圧", "K:地震"}));
            QCOMPARE(Lines(dlg, "listLong"), r.longs);
            QCOMPARE(Lines(dlg, "listShort"), r.shorts);
            // After the refill the first rows are selected again and the edits follow them, so no
            // text of the replaced case X remains.
            QCOMPARE(TextOf(dlg, "symbol"), QString("G"));
            QCOMPARE(TextOf(dlg, "shortText"), r.shorts.first());
            QCOMPARE(g_pControl->m_listCases.size(), size_t(1));  // not before OK
            dlg.onOK();
            QCOMPARE(Texts(g_pControl->m_listShortComb), r.shorts);
            // The case X had factors of 2. A 1 here shows that OK wrote the new records with their
            // own factors.
            QCOMPARE(g_pControl->m_listCases[0]->m_dMomentFactor, 1.0);
        }
    }

    // CountLostCaseData takes a model and the cases that would be kept, and counts the joints and
    // members holding data for a case not among them. It is static, so no dialog is needed.
    void lostPerCaseDataIsCountedByJointAndMember() {
        CKelControl& m = *g_pControl;
        // Builds a joint with one displacement record named after a case. perCase says whether the
        // joint uses supports per case at all.
        auto joint = [&](int no, int perCase, const char* record) {
            CKelJoint* j = m.m_listJoints.Emplace();
            j->SetNumber(no);
            j->m_bCaseSupport = perCase;
            j->m_listCaseDisp.Emplace()->SetName(record);
        };
        joint(1, 1, "W");
        joint(2, 0, "W");  // its per-case supports are not in use
        joint(3, 1, "G");
        // Builds a member with one stress record for a case. Only the third increase factor is
        // set, so a single factor other than 1 must be enough to count the member.
        auto member = [&](const char* record, double increase) {
            CKelElement* e = m.m_listElements.Emplace();
            CElementStress* s = e->m_listCaseStress.Emplace();
            s->SetName(record);
            s->m_dIncrease[2] = increase;
        };
        member("W", 1.25);
        member("W", 1.0);  // only results
        member("K", 1.5);
        member("G", 2.0);
        OwnedList<CStressName> kept;
        // W1 instead of W: records are matched by symbol, so a renamed case counts as gone.
        for (const char* s : {"G", "P", "S", "W1"}) kept.Emplace(s, "", 1.0, 1.0, 1.0);
        CLoadConditionDlg::Loss loss = CLoadConditionDlg::CountLostCaseData(m, kept);
        // Joint 1 has a W record in use. Joint 2 has one that is not in use, and G of joint 3 is
        // kept, which leaves 1.
        QCOMPARE(loss.joints, 1);
        // The W member with 1.25 and the K member with 1.5 count. The W member with 1.0 loses
        // nothing worth asking about, and G is kept, which leaves 2.
        QCOMPARE(loss.members, 2);
        // With W and K back in the list, the same model has nothing to lose.
        kept.Emplace("W", "", 1.0, 1.0, 1.0);
        kept.Emplace("K", "", 1.0, 1.0, 1.0);
        loss = CLoadConditionDlg::CountLostCaseData(m, kept);
        QCOMPARE(loss.joints + loss.members, 0);
    }

    // ---- basic conditions ----

    void basicConditionsRefuseOutOfRangeValues() {
        // One bad field per row, the other fields as loaded, so the message can only come from
        // that field. Most values lie just past a limit; 12.5 and x are refused for their form
        // before any range applies.
        struct {
            const char* field;
            const char* text;
            const char* message;
        } refused[] = {
            {"scale", "0", "1 から 1000 までの整数を入力してください。"},
            {"scale", "1001", "1 から 1000 までの整数を入力してください。"},
            {"scale", "12.5", "整数を入力してください。"},
            {"areaX", "99", "100 から 999999 までの整数を入力してください。"},
            {"areaY", "1000000", "100 から 999999 までの整数を入力してください。"},
            {"originX", "-1", "0 から 999999 までの整数を入力してください。"},
            {"dispDecimals", "9", "0 から 8 までの整数を入力してください。"},
            {"stressDecimals", "-1", "0 から 8 までの整数を入力してください。"},
            {"abnormalDisp", "9999.5", "0 から 9999 までの数字を入力してください。"},
            {"gridPitch", "0", "1 から 999999 までの数字を入力してください。"},
            {"gridPitch", "0.5", "1 から 999999 までの数字を入力してください。"},
            {"deflFactorRC", "x", "数字を入力してください。"},
        };
        // Taken once for all rows: since no refusal may write, the same state must hold after each
        // of them.
        const std::string before = BasicState();
        for (const auto& r : refused) {
            CBasicConditionDlg dlg;
            dlg.initDialog();
            Type(dlg, r.field, r.text);
            ScriptedMessages messages;
            dlg.onOK();
            // The comparison is on the complete list, so exactly one message may appear. The typed
            // text is printed on failure to tell the rows apart.
            QVERIFY2(messages.Texts() == QStringList{QString::fromUtf8(r.message)}, r.text);
            // 0 means that the dialog has not ended: after a refusal the user can correct the
            // value.
            QCOMPARE(dlg.resultCode(), 0);
            QCOMPARE(BasicState(), before);
        }
        // The limits themselves are accepted. Each OK writes to the same model and the next dialog
        // loads from it, so the four values add up and can be checked together after the loop.
        for (auto [field, text] : {std::pair{"abnormalDisp", "9999"}, std::pair{"gridPitch", "1"},
                                   std::pair{"scale", "1000"}, std::pair{"areaX", "100"}}) {
            CBasicConditionDlg dlg;
            dlg.initDialog();
            Type(dlg, field, text);
            ScriptedMessages messages;
            dlg.onOK();
            QVERIFY2(messages.Shown().empty(), field);
            QCOMPARE(dlg.resultCode(), int(IDOK));
        }
        QCOMPARE(g_pControl->m_dAbnormalDisp, 9999.0);
        QCOMPARE(g_pControl->m_dGridPitch, 1.0);
        QCOMPARE(g_pControl->m_nScale, 1000);
        QCOMPARE(g_pControl->m_sizeArea.cx, 100);
    }

    void basicConditionsWriteEveryField() {
        CBasicConditionDlg dlg;
        dlg.initDialog();
        QCOMPARE(TextOf(dlg, "scale"), QString("100"));
        QCOMPARE(TextOf(dlg, "section"), QString("H-300x150x6.5x9"));
        QCOMPARE(TextOf(dlg, "material"), QString("SN400"));
        // The typed numbers all differ from one another, so two fields exchanged between the
        // dialog and the model would be noticed.
        const std::pair<const char*, const char*> typed[] = {
            {"originX", "1000"},  {"originY", "1500"},   {"scale", "50"},
            {"areaX", "42000"},   {"areaY", "29700"},    {"abnormalDisp", "50.5"},
            {"gridPitch", "910"}, {"dispSize", "700"},   {"momentSize", "800"},
            {"deflFactorRC", "4"}, {"deflFactorSteel", "1.2"}};
        for (auto [field, text] : typed) Type(dlg, field, text);
        ClickOn(dlg, "ignoreShear");
        // Format 0 greys the decimals, so format 1 is chosen before their number is typed.
        ClickOn(dlg, "dispFormat1");
        Type(dlg, "dispDecimals", "3");
        ClickOn(dlg, "dispUnit2");
        ClickOn(dlg, "stressFormat0");
        ClickOn(dlg, "forceUnit1");
        ClickOn(dlg, "momentUnit1");
        // The section type comes before the section, because changing the type refills the list
        // and a choice made earlier would be lost.
        ClickOn(dlg, "sectionType5");
        ChooseIn(dlg, "section", 2);
        // The name is taken from the dialog instead of being written here, so the test holds
        // whatever the catalogue lists in that place. It is converted because the globals keep
        // CP932.
        const std::string pipe = ToCp932(TextOf(dlg, "section"));
        ChooseIn(dlg, "material", 1);
        const std::string material = ToCp932(TextOf(dlg, "material"));
        dlg.onOK();
        QCOMPARE(dlg.resultCode(), int(IDOK));
        const CKelControl& m = *g_pControl;
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(m.m_sizeOrigin, (CSize{1000, 1500}));
        QCOMPARE(m.m_sizeArea, (CSize{42000, 29700}));
        QCOMPARE(m.m_nScale, 50);
        QCOMPARE(m.m_dAbnormalDisp, 50.5);
        QCOMPARE(m.m_bIgnoreShear, 1);
        QCOMPARE(m.m_dGridPitch, 910.0);
        QCOMPARE(m.m_dDispSize, 700.0);
        QCOMPARE(m.m_dMomentSize, 800.0);
        QCOMPARE(m.m_dDeflFactorRC, 4.0);
        QCOMPARE(m.m_dDeflFactorSteel, 1.2);
        QCOMPARE(m.m_nDispFormat, 1);
        QCOMPARE(m.m_nDispDecimals, 3);
        QCOMPARE(m.m_nDispUnit, 2);
        QCOMPARE(m.m_nStressFormat, 0);
        QCOMPARE(m.m_nForceUnit, 1);
        QCOMPARE(m.m_nMomentUnit, 1);
        QCOMPARE(g_nDefaultSectionType, 5);
        QCOMPARE(g_strDefaultSection, pipe);
        QCOMPARE(g_strDefaultMaterial, material);
    }

    void sectionTypeRefillsTheListAndGreysWhatDoesNotApply() {
        // Set before initDialog, which picks the radio and fills the section list from this
        // global.
        g_nDefaultSectionType = 0;
        CBasicConditionDlg dlg;
        dlg.initDialog();
        auto* sections = Child<QComboBox>(dlg, "section");
        auto* materials = Child<QComboBox>(dlg, "material");
        const int hCount = sections->count();
        // An empty catalogue would make the comparison of the two counts below pass without
        // showing anything, so a real list is required first.
        QVERIFY(hCount > 10);
        QVERIFY(materials->isEnabled());
        // The other H-section radio lists the same file, with the stored section selected.
        ClickOn(dlg, "sectionType1");
        QCOMPARE(sections->count(), hCount);
        QCOMPARE(sections->currentText(), QString("H-300x150x6.5x9"));
        // Type 6 has no use for a material: the box is greyed but keeps its text. The stored
        // H-section is not in the new list, so nothing is selected.
        ClickOn(dlg, "sectionType6");
        QVERIFY(!materials->isEnabled());
        QVERIFY(sections->count() > 0);
        QCOMPARE(sections->currentIndex(), -1);
        QCOMPARE(materials->currentText(), QString("SN400"));
        ClickOn(dlg, "sectionType2");
        QVERIFY(materials->isEnabled());
        // Decimals greyed with the exponent form; the value stays.
        auto* decimals = Child<QLineEdit>(dlg, "dispDecimals");
        ClickOn(dlg, "dispFormat1");
        QVERIFY(decimals->isEnabled());
        ClickOn(dlg, "dispFormat0");
        QVERIFY(!decimals->isEnabled());
        QCOMPARE(decimals->text(), QString("4"));
        // A refusal met while a radio reads back keeps the typed text and leaves the radio
        // as the list shows it.
        Type(dlg, "scale", "0");
        {
            // Limited to this block, so that the recorder is gone before the final OK.
            ScriptedMessages messages;
            // A click on a section type first reads all the fields back. The scale of 0 fails
            // there, so the list is not refilled and the radio returns to type 2.
            ClickOn(dlg, "sectionType0");
            QCOMPARE(messages.Texts(), QStringList{"1 から 1000 までの整数を入力してください。"});
        }
        QCOMPARE(TextOf(dlg, "scale"), QString("0"));
        QVERIFY(Child<QRadioButton>(dlg, "sectionType2")->isChecked());
        // A valid scale again, otherwise the next radio click and the OK would both be refused.
        Type(dlg, "scale", "100");
        // Nothing selected reads back as an empty name.
        ClickOn(dlg, "sectionType6");
        dlg.onOK();
        QCOMPARE(g_nDefaultSectionType, 6);
        QCOMPARE(g_strDefaultSection, std::string());
        // The material is written although its box is greyed with type 6, so the earlier choice
        // survives a change of type.
        QCOMPARE(g_strDefaultMaterial, std::string("SN400"));
    }

    // ---- display, colours, fonts ----

    void displaySwitchesByBitAndByByte() {
        // 3 sets the bits of both number boxes. Unticking the member numbers leaves 1, so the
        // joint numbers are the lowest bit.
        m_doc->m_byNumbers = 3;
        // 0xF5 is 1111 0101 in binary. The upper four bits have no box and are dropped on OK,
        // which leaves 0101, that is 0x05.
        m_doc->m_byFigure = 0xF5;  // bits without a box go
        m_doc->m_bShowIncrease = 0;
        // Any value other than zero ticks the box, but OK writes it back as 1. The untouched 7
        // therefore ends as 1.
        m_doc->m_bShowLoss = 7;
        CDisplaySettingDlg dlg;
        dlg.m_pDoc = m_doc.get();
        dlg.initDialog();
        QVERIFY(Child<QCheckBox>(dlg, "jointNumbers")->isChecked());
        QVERIFY(Child<QCheckBox>(dlg, "memberNumbers")->isChecked());
        QVERIFY(Child<QCheckBox>(dlg, "figureDisp")->isChecked());
        QVERIFY(!Child<QCheckBox>(dlg, "figureStress")->isChecked());
        QVERIFY(Child<QCheckBox>(dlg, "loss")->isChecked());
        ClickOn(dlg, "memberNumbers");
        ClickOn(dlg, "increase");
        dlg.onOK();
        QCOMPARE(int(m_doc->m_byNumbers), 1);
        QCOMPARE(int(m_doc->m_byFigure), 0x05);
        QCOMPARE(int(m_doc->m_bShowIncrease), 1);
        QCOMPARE(int(m_doc->m_bShowLoss), 1);
    }

    void allOffKeepsTheLinesAndTheGridAndCancelWritesNothing() {
        // Switched on so that the all-off button has something to clear and a write despite the
        // cancel would be seen.
        m_doc->m_bShowSection = 1;
        m_doc->m_bGrid = 1;
        std::vector<unsigned char> before;
        // Copies the document's switches by value. Called before and after the dialog, it shows
        // any that changed.
        auto snapshot = [this] {
            return std::vector<unsigned char>{
                m_doc->m_byFigure, m_doc->m_bDirMark, m_doc->m_bAxialColour, m_doc->m_byDispValue,
                m_doc->m_byStressValue, m_doc->m_bShowSection, m_doc->m_byNumbers,
                m_doc->m_bGrid, m_doc->m_bMainLine, m_doc->m_bSubLine};
        };
        before = snapshot();
        CDisplaySettingDlg dlg;
        dlg.m_pDoc = m_doc.get();
        dlg.initDialog();
        ClickOn(dlg, "grid");  // unticked before 全OFF: stays unticked
        ClickOn(dlg, "btnAllOff");
        int ticked = 0;
        // A ticked box adds 1. Going through all the check boxes also catches one that the button
        // forgets, which checks by name would miss.
        for (QCheckBox* box : dlg.findChildren<QCheckBox*>()) ticked += box->isChecked();
        QCOMPARE(ticked, 2);
        QVERIFY(Child<QCheckBox>(dlg, "mainLine")->isChecked());
        QVERIFY(Child<QCheckBox>(dlg, "subLine")->isChecked());
        QVERIFY(!Child<QCheckBox>(dlg, "grid")->isChecked());
        // The boxes were changed both singly and by the button. The cancel must leave the document
        // as it was for all of them.
        dlg.onCancel();
        QVERIFY(snapshot() == before);
    }

    void aColourGoesToItsIndexAndCustomColoursStay() {
        const COLORREF red = MakeRgb(255, 0, 0);
        COLORREF colours[18];
        // The expected table: a copy of the document's colours in which the test changes only what
        // it expects the dialog to change.
        std::copy(std::begin(m_doc->m_crColour), std::end(m_doc->m_crColour), colours);
        {
            // Plays the colour chooser. The return value is the picked colour, and writing to
            // r.custom acts like defining a custom colour in the chooser.
            ScriptedColours chooser({[&](ColourRequest& r) -> std::optional<COLORREF> {
                r.custom[2] = MakeRgb(1, 2, 3);
                return red;
            }});
            CDisplayColorDlg dlg;
            dlg.m_pDoc = m_doc.get();
            dlg.initDialog();
            QVERIFY(Child<QRadioButton>(dlg, "slot0")->isChecked());
            ClickOn(dlg, "btnSetColor");
            QCOMPARE(chooser.Requests().size(), size_t(1));
            // Slot 0 stands for colour index 15, not 0. The document can still be read for the old
            // colour, since the pick is written only on OK.
            QCOMPARE(chooser.Requests()[0].initial, m_doc->m_crColour[15]);
            QCOMPARE(chooser.Requests()[0].custom[0], COLORREF(0xFFFFFF));
            dlg.onOK();
        }
        colours[15] = red;  // MainLineCol, and nothing else
        // Compares the whole table, so a colour that landed in the wrong index fails as surely as
        // a missing one.
        QVERIFY(std::equal(std::begin(colours), std::end(colours), std::begin(m_doc->m_crColour)));
        QCOMPARE(m_doc->m_crUser[2], MakeRgb(1, 2, 3));

        // Cancelled after a colour and a custom colour were chosen: only the custom colour stays.
        {
            ScriptedColours chooser({[&](ColourRequest& r) -> std::optional<COLORREF> {
                r.custom[5] = MakeRgb(9, 9, 9);
                return MakeRgb(0, 0, 255);
            }});
            CDisplayColorDlg dlg;
            dlg.m_pDoc = m_doc.get();
            dlg.initDialog();
            ClickOn(dlg, "slot17");
            ClickOn(dlg, "btnSetColor");
            // For the last slot the position and the colour index agree: 17 in both.
            QCOMPARE(chooser.Requests()[0].initial, m_doc->m_crColour[17]);
            dlg.onCancel();
        }
        QVERIFY(std::equal(std::begin(colours), std::end(colours), std::begin(m_doc->m_crColour)));
        // Custom colours follow the chooser's own OK and not the dialog's, so they outlast the
        // cancel above.
        QCOMPARE(m_doc->m_crUser[5], MakeRgb(9, 9, 9));
        // The chooser cancelled: nothing is taken from it.
        {
            ScriptedColours chooser({[&](ColourRequest& r) -> std::optional<COLORREF> {
                r.custom[6] = MakeRgb(7, 7, 7);
                return std::nullopt;
            }});
            CDisplayColorDlg dlg;
            dlg.m_pDoc = m_doc.get();
            dlg.initDialog();
            ClickOn(dlg, "btnSetColor");
            dlg.onOK();
        }
        QVERIFY(std::equal(std::begin(colours), std::end(colours), std::begin(m_doc->m_crColour)));
        // With the chooser cancelled, the custom colour written into the request is dropped too:
        // entry 6 is still white.
        QCOMPARE(m_doc->m_crUser[6], COLORREF(0xFFFFFF));
        QCOMPARE(CDisplayColorDlg::ColourIndex(12), 11);  // "水平変位、軸力値": AxisNumCol
        QCOMPARE(CDisplayColorDlg::ColourIndex(14), 9);   // "回転変位、モーメント値": MormentNumCol
    }

    void fontsComeFromTheirChoosersWithoutEffects() {
        // A copy to compare with at the end: the first chooser is cancelled, so the number font
        // must not change even though the dialog ends with OK.
        const LogFont numbers = m_doc->m_lfNumber;
        // One answer for each click, in the order of the clicks: number font cancelled, report
        // font, value font.
        ScriptedFonts chooser({
            [](const FontRequest&) { return std::optional<LogFont>(); },
            [](const FontRequest& r) {
                LogFont lf = r.start;
                lf.SetFaceName("IPAGothic");
                // A negative height is the character height in pixels. At 96 dots per inch, 12 pt
                // is 12 * 96 / 72 = 16, and the dialog shows this one as 12 pt.
                lf.lfHeight = -16;
                lf.lfUnderline = 1;
                lf.lfStrikeOut = 1;
                return std::optional<LogFont>(lf);
            },
            [](const FontRequest& r) {
                LogFont lf = r.start;
                lf.SetFaceName("IPAMincho");
                lf.lfWeight = 700;
                return std::optional<LogFont>(lf);
            },
        });
        CFontSettingDlg dlg;
        dlg.m_pDoc = m_doc.get();
        dlg.initDialog();
        ClickOn(dlg, "btnNumberFont");
        ClickOn(dlg, "btnReportFont");
        ClickOn(dlg, "btnValueFont");
        // The choices differ by purpose: any font for numbers, only fixed pitch for the report,
        // only scalable ones for the values.
        QCOMPARE(chooser.Requests()[0].filter, FontFilter::all);
        QCOMPARE(chooser.Requests()[1].filter, FontFilter::fixedPitch);
        QCOMPARE(chooser.Requests()[2].filter, FontFilter::scalable);
        QCOMPARE(TextOf(dlg, "btnReportFontFace"), QString("IPAGothic  12 pt"));
        // Both fonts start with the same face. They still agree after IPAGothic was chosen for the
        // report, so the choice has not reached the document yet.
        QCOMPARE(m_doc->m_lfOutput.FaceName(), m_doc->m_lfStress.FaceName());  // nothing yet
        dlg.onOK();
        QVERIFY(m_doc->m_lfNumber == numbers);
        QCOMPARE(m_doc->m_lfOutput.FaceName(), std::string("IPAGothic"));
        QCOMPARE(m_doc->m_lfOutput.lfHeight, -16);
        // The chooser returned underline and strike-out, yet neither may be written.
        QCOMPARE(int(m_doc->m_lfOutput.lfUnderline + m_doc->m_lfOutput.lfStrikeOut), 0);
        QCOMPARE(m_doc->m_lfStress.lfWeight, 700);
    }

    void aChosenFontBecomesADescription() {
        LogFont base = m_doc->m_lfOutput;
        // Checks the conversion from a Qt font alone, without a dialog or a chooser.
        QFont f(QStringLiteral("IPAGothic"));
        f.setPointSize(10);
        f.setWeight(QFont::Bold);
        f.setItalic(true);
        f.setUnderline(true);
        LogFont lf = FromQFont(f, base, "IPAGothic");
        // 10 pt at 96 dots per inch is 10 * 96 / 72 = 13.33, rounded to 13, and negative because
        // it is a character height.
        QCOMPARE(lf.lfHeight, -13);
        QCOMPARE(lf.lfWeight, 700);
        QCOMPARE(int(lf.lfItalic), 1);
        // Bold and italic are taken over, but the underline set above is not.
        QCOMPARE(int(lf.lfUnderline), 0);
        // The character set and the pitch come from the base description, as the Qt font has no
        // such fields.
        QCOMPARE(lf.lfCharSet, base.lfCharSet);
        QCOMPARE(lf.lfPitchAndFamily, base.lfPitchAndFamily);
        // Setting a pixel size replaces the point size, so 20 is taken over directly with no
        // conversion by resolution.
        f.setPixelSize(20);
        QCOMPARE(FromQFont(f, base, "x").lfHeight, -20);
    }

    void theFontChooserListsWhatItsFilterAllows() {
        const QStringList fixed = FontChooserFamilies(FontFilter::fixedPitch);
        const QStringList scalable = FontChooserFamilies(FontFilter::scalable);
        // The Japanese fixed-pitch faces count as fixed pitch, their proportional kin do not.
        QVERIFY(fixed.contains("IPAGothic"));
        QVERIFY(fixed.contains("IPAMincho"));
        QVERIFY(!fixed.contains("IPAPGothic"));
        QVERIFY(scalable.contains("IPAPGothic"));
        QVERIFY(FontChooserFamilies(FontFilter::all).size() >= scalable.size());

        // Started from the document's "ＭＳ 明朝" 10 pt: its stand-in and size are marked.
        LogFont start = m_doc->m_lfOutput;
        // The callback runs while the chooser is open and OK is pressed after it. It must be in
        // place before RunFontChooser, which returns only once the chooser has ended.
        ScriptedDialogs script({PressOK([](Dialog& d) {
            auto* families = Child<QListWidget>(d, "families");
            QCOMPARE(families->currentItem()->text(), QString("IPAMincho"));
            QCOMPARE(Child<QListWidget>(d, "sizes")->currentItem()->text(), QString("10"));
            families->setCurrentItem(families->findItems("IPAGothic", Qt::MatchExactly).first());
            auto* sizes = Child<QListWidget>(d, "sizes");
            sizes->setCurrentItem(sizes->findItems("12", Qt::MatchExactly).first());
        })});
        std::optional<LogFont> lf = RunFontChooser(nullptr, start, FontFilter::fixedPitch);
        QVERIFY(lf);
        QCOMPARE(lf->FaceName(), std::string("IPAGothic"));
        // The 12 selected in the size list comes back as -16 pixels, the same conversion as for
        // the fonts above.
        QCOMPARE(lf->lfHeight, -16);
        // The list offers only faces and sizes. The character set of the starting font must
        // therefore pass through unchanged.
        QCOMPARE(int(lf->lfCharSet), int(kShiftJisCharSet));
        QCOMPARE(script.Shown()[0].caption, QString("フォント"));
        QVERIFY(!RunFontChooser(nullptr, start, FontFilter::all));  // the script cancels
    }

    // ---- print page, building name ----

    void printPageTakesFiveToNineHundredNinetyNineLines() {
        // The values just outside the range of 5 to 999. The left margin typed with them is
        // acceptable, so only the line count can be the cause of the refusal.
        for (const char* text : {"4", "1000"}) {
            CPrintPageDlg dlg;
            dlg.m_pDoc = m_doc.get();
            dlg.initDialog();
            Type(dlg, "linesPerPage", text);
            Type(dlg, "leftMargin", "30");
            ScriptedMessages messages;
            dlg.onOK();
            QCOMPARE(messages.Texts(), QStringList{"5 から 999 までの整数を入力してください。"});
            QCOMPARE(m_doc->m_nLinesPerPage, 60);
        }
        // Left margin comes before the line count in the exchange, but nothing is written.
        QCOMPARE(m_doc->m_nLeftMargin, 15);
        // Both limits belong to the range and are written as typed.
        for (int lines : {5, 999}) {
            CPrintPageDlg dlg;
            dlg.m_pDoc = m_doc.get();
            dlg.initDialog();
            TypeInto(dlg, "linesPerPage", QString::number(lines));
            dlg.onOK();
            QCOMPARE(m_doc->m_nLinesPerPage, lines);
        }
    }

    void printPageWritesTheDocumentAndThePrintUnit() {
        // The print unit belongs to the control, while the other settings of this dialog belong to
        // the document. One OK has to write both.
        g_pControl->m_nPrintUnit = 1;
        CPrintPageDlg dlg;
        dlg.m_pDoc = m_doc.get();
        dlg.initDialog();
        QVERIFY(Child<QRadioButton>(dlg, "printUnit1")->isChecked());
        QCOMPARE(TextOf(dlg, "pageFormat"), QString("-%d-"));
        Type(dlg, "topMargin", "20");
        Type(dlg, "pagePosX", "5");
        Type(dlg, "pagePosY", "12");
        Type(dlg, "firstPageNo", "3");
        Type(dlg, "pageFormat", "P.%d");
        // Each click flips a box. The first three and the page number start ticked and go off,
        // while inputFirst starts off and goes on.
        for (const char* box : {"printTitle", "printReact", "printInput", "inputFirst", "pageNo"})
            ClickOn(dlg, box);
        ClickOn(dlg, "pageTB0");
        ClickOn(dlg, "pageLCR2");
        ClickOn(dlg, "printUnit0");
        // Saved to show that choosing a unit for printing leaves the unit system used for input
        // alone.
        const int units = g_nUnitSystem;
        dlg.onOK();
        const CKelDoc& d = *m_doc;
        QCOMPARE(d.m_nTopMargin, 20);
        QCOMPARE(d.m_nPagePosX, 5);
        QCOMPARE(d.m_nPagePosY, 12);
        QCOMPARE(d.m_nFirstPageNo, 3);
        QCOMPARE(d.m_strPageFormat, std::string("P.%d"));
        // These flags are 0 or 1, so a sum of 0 says that all four are off. Below, a sum of 4 says
        // that the four boxes left untouched are still on.
        QCOMPARE(d.m_bPrintTitle + d.m_bPrintReact + d.m_bPrintInput + d.m_bPageNo, 0);
        QCOMPARE(d.m_bInputFirst, 1);
        QCOMPARE(d.m_bPrintDisp + d.m_bPrintStress + d.m_bPrintComb + d.m_bPrintCheck, 4);
        QCOMPARE(d.m_nPageTB, 0);
        QCOMPARE(d.m_nPageLCR, 2);
        QCOMPARE(g_pControl->m_nPrintUnit, 0);
        QCOMPARE(g_nUnitSystem, units);  // the input units stay
    }

    void buildingNameKeepsTheCommentsLines() {
        CBuildingNameDlg dlg;
        // The comment is stored in CP932 with "\r\n" line ends, while the edit works with "\n".
        // The dialog converts on loading and again on OK, so the third line added below also gets
        // "\r\n".
        dlg.m_strComment = CP932("一行目\r\n二行目");
        dlg.initDialog();
        auto* comment = Child<QPlainTextEdit>(dlg, "comment");
        QCOMPARE(comment->toPlainText(), QString("一行目\n二行目"));
        comment->setPlainText(QStringLiteral("一行目\n二行目\n三行目"));
        TypeInto(dlg, "buildingName", QStringLiteral("事務所棟"));
        dlg.onOK();
        QCOMPARE(dlg.m_strComment, CP932("一行目\r\n二行目\r\n三行目"));
        QCOMPARE(dlg.m_strBuildingName, CP932("事務所棟"));
        // Enter in the comment is a new line, not OK.
        CBuildingNameDlg again;
        again.initDialog();
        // Here real key events are needed, so the dialog must be visible and active before the
        // edit can take the focus.
        again.show();
        QVERIFY(QTest::qWaitForWindowActive(&again));
        auto* edit = Child<QPlainTextEdit>(again, "comment");
        edit->setFocus();
        QTest::keyClicks(edit, "a");
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, "b");
        // Still 0, so Enter did not press OK, and the edit holds the line break instead.
        QCOMPARE(again.resultCode(), 0);
        QCOMPARE(edit->toPlainText(), QString("a\nb"));
        again.onCancel();
    }

    // ---- auxiliary-line entry ----

    void typedAuxLineContinuesAfterTheFirstCharacter() {
        // The order 0, then 1 matters: the relative tick is remembered, and each pass expects to
        // find the box unticked at the start.
        for (int relative : {0, 1}) {
            CSubLineInputDlg dlg;
            // Stands for the first key that opened the entry. The text typed afterwards has to
            // continue it and not replace it.
            dlg.m_strCoord = "5";
            dlg.m_dLastCoord = 1200.0;
            dlg.initDialog();
            QCOMPARE(TextOf(dlg, "lastCoordinate"), QString("最後の座標 1200.0 mm"));
            QVERIFY(!Child<QCheckBox>(dlg, "relative")->isChecked());
            dlg.show();
            QVERIFY(QTest::qWaitForWindowActive(&dlg));
            auto* edit = Child<QLineEdit>(dlg, "coordinate");
            // The focus goes elsewhere first, so that the edit really receives it again. The text
            // is selected beforehand to show that the dialog removes the selection and puts the
            // cursor after the 5.
            Child<QCheckBox>(dlg, "relative")->setFocus();
            edit->selectAll();
            edit->setFocus(Qt::TabFocusReason);  // would select the text
            QVERIFY(!edit->hasSelectedText());
            QCOMPARE(edit->cursorPosition(), 1);
            // With the text selected, these keys would replace the 5 and give 00. With the cursor
            // at 1 they give 500.
            QTest::keyClicks(edit, "00");
            QCOMPARE(edit->text(), QString("500"));
            if (relative) Child<QCheckBox>(dlg, "relative")->setChecked(true);
            QTest::keyClick(edit, Qt::Key_Return);  // Enter is OK
            QCOMPARE(dlg.resultCode(), int(IDOK));
            // Relative entry adds the last coordinate: 1200 + 500 = 1700. Otherwise the typed 500
            // is the position itself.
            QCOMPARE(dlg.Position(), relative ? 1700.0 : 500.0);
        }
        // Remembered for the run; untick it again for the other tests.
        CSubLineInputDlg last;
        last.initDialog();
        QVERIFY(Child<QCheckBox>(last, "relative")->isChecked());
        // Unticking alone is not enough here; OK follows so that the cleared state is the one
        // remembered.
        Child<QCheckBox>(last, "relative")->setChecked(false);
        last.onOK();
    }

    void auxLineTextNeedsALeadingNumber() {
        // The number is read from the start of the text: leading blanks are skipped and what
        // follows it is ignored, so "500mm" gives 500. Empty text counts as 0. "1e999" is too
        // large for a double and is refused like "inf".
        struct {
            const char* text;
            bool accepted;
            double position;
        } cases[] = {{"", true, 0.0},        {"500mm", true, 500.0}, {" -2.5e2", true, -250.0},
                     {".5", true, 0.5},       {"abc", false, 0.0},    {"inf", false, 0.0},
                     {"1e999", false, 0.0},   {"-", false, 0.0}};
        for (const auto& c : cases) {
            CSubLineInputDlg dlg;
            dlg.m_strCoord = c.text;
            // A last coordinate other than zero, so that a relative tick left over from another
            // test would show: "500mm" would give 1700 instead of 500.
            dlg.m_dLastCoord = 1200.0;
            dlg.initDialog();
            ScriptedMessages messages;
            dlg.onOK();
            QVERIFY2((dlg.resultCode() == IDOK) == c.accepted, c.text);
            if (c.accepted) QCOMPARE(dlg.Position(), c.position);
            else QCOMPARE(messages.Texts(), QStringList{"数字を入力してください。"});
        }
    }

    // ---- renumbering options ----

    void renumberingOptionsStartAutomaticVerticalFromOne() {
        // The joint and the member dialog share the base class CRenumberOptionDlg and so must pass
        // the same steps.
        for (int kind = 0; kind < 2; ++kind) {
            std::unique_ptr<CRenumberOptionDlg> dlg;
            if (kind == 0) dlg = std::make_unique<CJointNumberDlg>();
            else dlg = std::make_unique<CElementNumberDlg>();
            dlg->initDialog();
            QVERIFY(Child<QRadioButton>(*dlg, "mode0")->isChecked());
            QVERIFY(Child<QRadioButton>(*dlg, "direction0")->isChecked());
            QCOMPARE(TextOf(*dlg, "firstNumber"), QString("1"));
            QVERIFY(Child<QRadioButton>(*dlg, "direction1")->isEnabled());
            // The second direction is chosen before the mode greys both radios, to show that the
            // choice is still there when the first mode returns.
            ClickOn(*dlg, "direction1");
            ClickOn(*dlg, "mode1");
            QVERIFY(!Child<QRadioButton>(*dlg, "direction0")->isEnabled());
            QVERIFY(!Child<QRadioButton>(*dlg, "direction1")->isEnabled());
            ClickOn(*dlg, "mode0");
            QVERIFY(Child<QRadioButton>(*dlg, "direction1")->isEnabled());
            QVERIFY(Child<QRadioButton>(*dlg, "direction1")->isChecked());
            ClickOn(*dlg, "mode1");
            TypeInto(*dlg, "firstNumber", "x");
            {
                // The recorder covers only the refusal. The OK after it should show nothing.
                ScriptedMessages messages;
                dlg->onOK();
                QCOMPARE(messages.Texts(), QStringList{"整数を入力してください。"});
            }
            // Only the form of a whole number is checked, so a negative first number is accepted.
            TypeInto(*dlg, "firstNumber", "-3");
            dlg->onOK();
            QCOMPARE(dlg->resultCode(), int(IDOK));
            QCOMPARE(dlg->m_nMode, 1);
            // The direction is written as chosen although mode 1 has it greyed.
            QCOMPARE(dlg->m_nDirection, 1);
            QCOMPARE(dlg->m_nFirstNo, -3);
        }
        // A new dialog starts from the defaults again: unlike the relative tick of the auxiliary
        // line, these options are not remembered.
        CElementNumberDlg fresh;
        fresh.initDialog();
        QCOMPARE(fresh.m_nMode + fresh.m_nDirection, 0);
        QCOMPARE(fresh.m_nFirstNo, 1);
        QCOMPARE(fresh.windowTitle(), QString("部材番号付け替え"));
    }

    // Tab order follows the layout: every dialog's OK and Cancel come last.
    void okAndCancelAreLastInTheTabOrder() {
        // No control or document is assigned here, so initDialog has to cope without them. The
        // dialogs are never shown.
        std::vector<std::unique_ptr<Dialog>> dialogs;
        dialogs.push_back(std::make_unique<CLoadConditionDlg>());
        dialogs.push_back(std::make_unique<CBasicConditionDlg>());
        dialogs.push_back(std::make_unique<CDisplaySettingDlg>());
        dialogs.push_back(std::make_unique<CDisplayColorDlg>());
        dialogs.push_back(std::make_unique<CFontSettingDlg>());
        dialogs.push_back(std::make_unique<CPrintPageDlg>());
        dialogs.push_back(std::make_unique<CBuildingNameDlg>());
        dialogs.push_back(std::make_unique<CSubLineInputDlg>());
        dialogs.push_back(std::make_unique<CJointNumberDlg>());
        for (auto& d : dialogs) {
            d->initDialog();
            QWidget* last = nullptr;
            QWidget* beforeLast = nullptr;
            // The focus chain is a ring that includes the dialog itself, so coming back to it ends
            // the walk.
            for (QWidget* w = d->nextInFocusChain(); w != d.get(); w = w->nextInFocusChain())
                if (w->focusPolicy() & Qt::TabFocus) {
                    // Only widgets reached with Tab count; labels and frames are passed over.
                    // Shifting the two pointers leaves the last two stops when the ring closes.
                    beforeLast = last;
                    last = w;
                }
            QVERIFY2(beforeLast && beforeLast->objectName() == "IDOK", qPrintable(d->objectName()));
            QCOMPARE(last->objectName(), QString("IDCANCEL"));
        }
    }
};

// KEL_SHOW_DIALOG=<class name> (and KEL_SHOW_UNITS=0 for gravitational units) shows that dialog
// on a sample model and document for a screenshot instead of running the tests.
static int ShowForScreenshot(const QByteArray& name) {
    // Comes first because it resets the globals, which would undo the unit system chosen on the
    // next line.
    NewModel();
    g_nUnitSystem = qEnvironmentVariable("KEL_SHOW_UNITS", "1").toInt();
    // Declared before the dialog, which may keep a pointer to it, so the document outlives the
    // dialog on each way out.
    CKelDoc doc;
    std::unique_ptr<Dialog> dlg;
    if (name == "CLoadConditionDlg") {
        // Built under its own type to reach its members, then moved to the base pointer that the
        // common end of the function uses.
        auto d = std::make_unique<CLoadConditionDlg>();
        d->m_pControl = g_pControl;
        dlg = std::move(d);
    } else if (name == "CBasicConditionDlg") {
        dlg = std::make_unique<CBasicConditionDlg>();
    } else if (name == "CDisplaySettingDlg") {
        auto d = std::make_unique<CDisplaySettingDlg>();
        d->m_pDoc = &doc;
        dlg = std::move(d);
    } else if (name == "CDisplayColorDlg") {
        auto d = std::make_unique<CDisplayColorDlg>();
        d->m_pDoc = &doc;
        dlg = std::move(d);
    } else if (name == "CFontSettingDlg") {
        auto d = std::make_unique<CFontSettingDlg>();
        d->m_pDoc = &doc;
        dlg = std::move(d);
    } else if (name == "CPrintPageDlg") {
        auto d = std::make_unique<CPrintPageDlg>();
        d->m_pDoc = &doc;
        dlg = std::move(d);
    } else if (name == "CBuildingNameDlg") {
        auto d = std::make_unique<CBuildingNameDlg>();
        d->m_strBuildingName = CP932("（仮称）テスト事務所棟新築工事");
        d->m_strFrameName = CP932("Ｙ１通り軸組");
        d->m_strDate = "2024/05/06";
        d->m_strComment = CP932("一行目\r\n二行目");
        dlg = std::move(d);
    } else if (name == "CSubLineInputDlg") {
        auto d = std::make_unique<CSubLineInputDlg>();
        d->m_strCoord = "5";
        d->m_dLastCoord = 1200.0;
        dlg = std::move(d);
    } else if (name == "CJointNumberDlg") {
        dlg = std::make_unique<CJointNumberDlg>();
    } else if (name == "CElementNumberDlg") {
        dlg = std::make_unique<CElementNumberDlg>();
    } else {
        // An unknown class name gives exit code 2, distinct from the 0 for OK and 1 for any other
        // end of the dialog.
        return 2;
    }
    // Blocks until the dialog is closed by hand.
    const int result = dlg->doModal() == IDOK ? 0 : 1;
    // The dialog goes before the control, since it may hold a pointer to it.
    dlg.reset();
    delete g_pControl;
    g_pControl = nullptr;
    return result;
}

int main(int argc, char** argv) {
    // Must exist before any widget is made, and so before either of the two paths below.
    QApplication app(argc, argv);
    const QByteArray show = qgetenv("KEL_SHOW_DIALOG");
    // The screenshot path returns here, so no test runs and the exit code is that of the dialog.
    if (!show.isEmpty()) return ShowForScreenshot(show);
    SettingsDialogsTest test;
    // The exit code is the one from qExec: 0 when all tests passed, otherwise not zero.
    return QTest::qExec(&test, argc, argv);
}

#include "settings_dialogs_qtest.moc"
