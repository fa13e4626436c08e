// The member section, material, material-constant, buckling, moment-factor, stress-increase
// and section-loss dialogs.
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "dialogs/BucklingDlgs.h"
#include "dialogs/ElementMaterialDlg.h"
#include "dialogs/ElementSectionDlg.h"
#include "dialogs/MaterialConstDlg.h"
#include "dialogs/MomentFactorDlg.h"
#include "dialogs/SectionLossDlg.h"
#include "dialogs/StressIncreaseDlg.h"
#include "dialogs/pictures/PictureLabel.h"
#include "dialogs/pictures/Pictures.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "model/SteelTable.h"
#include "platform/core/Archive.h"
#include "platform/core/Cp932.h"
#include "platform/core/FileUtil.h"
#include "platform/qt/DialogRunner.h"
#include "platform/qt/MessageBox.h"
#include "tests/common/TempDir.h"
#include "tests/dialogs/DialogTestMain.h"

using namespace kel;
using kel::test::Child;
using kel::test::RunTestsOrShow;

namespace {

// These texts are compared whole against the messages a dialog shows, so any change of wording in
// the dialogs must be made here too.
const QString kNoSection = QStringLiteral("断面が選択されていません");
const QString kNoMaterial = QStringLiteral("材質が選択されていません");
// Shared by two kinds of refusal: the concrete calculation when it gets no result, and a
// moment-factor box that holds no number.
const QString kNumber = QStringLiteral("数字を入力してください。");

QComboBox* Box(QWidget& dlg, const char* name) { return Child<QComboBox>(dlg, name); }
QString Text(QWidget& dlg, const char* name) { return Child<QLineEdit>(dlg, name)->text(); }
bool Enabled(QWidget& dlg, const char* name) { return Child<QWidget>(dlg, name)->isEnabled(); }

// The labels are returned in list order, so one comparison checks contents, order and count
// together.
QStringList Items(QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

// Everything a member saves, as bytes: what Cancel must leave alone.
std::string Bytes(CKelElement& e) {
    CArchive ar(ModelClassRegistry());
    e.Serialize(ar);
    return ar.Bytes();
}

// Lets a test compare a catalogue file before and after a dialog ran, byte for byte, without
// depending on how the table is parsed.
std::string Bytes(const std::string& path) {
    std::string bytes;
    ReadWholeFile(path, &bytes);
    return bytes;
}

// Each name is followed by a comma, so two records give "D-10,d-10," and an empty list gives "".
// Order and duplicates both show up in the comparison.
template <class T>
std::string Names(const kel::OwnedList<T>& list) {
    std::string s;
    for (const T* p : list) s += p->m_strName + ",";
    return s;
}

// The height serves as a marker: two sections of the same name but different height tell whether a
// registered section holds the catalogue's values or older ones.
CSteel Section(const std::string& name, double h) {
    CSteel s;
    s.m_strName = name;
    s.m_dH = h;
    return s;
}

// F2 follows F1, so 235 gives 215. The tests check F1 to see which of two materials with the same
// name was kept.
CSteelRaw Material(const std::string& name, double f1) {
    CSteelRaw m;
    m.m_strName = name;
    m.m_dF1 = f1;
    m.m_dF2 = f1 - 20;
    return m;
}

// Finds the first record whose name matches exactly, or null. The list keeps ownership, so the
// pointer is good only while the record stays in it.
CElementStress* Record(kel::OwnedList<CElementStress>& list, const std::string& name) {
    for (CElementStress* r : list)
        if (r->m_strName == name) return r;
    return nullptr;
}

// A model with its own program folder: an H-section catalogue with a heading line, a
// rectangle catalogue whose names differ only in length and case, no box-tube catalogue, and
// an SI material catalogue; five load cases, one long-term and five short-term combinations.
struct Model {
    // Declared before the control, so it is destroyed after it and the folder object outlives the
    // model that points into it.
    kel::test::TempDir dir;
    CKelControl control;

    // The order matters: the globals are reset first, then the program folder is set, because
    // CataloguePath reads it for each file saved below. SaveSteelRawTable takes no path at all, so
    // it depends on the global state prepared here.
    Model() {
        ResetGlobals();
        control.m_strProgramDir = dir.Path() + "/";
        g_pControl = &control;
        // The tests count on the default order: "G+P" is the one long-term combination; among the
        // short-term ones "G+P+S" is 0, "G+P+W" is 1, "G+P+K" is 3 and "G+P-K" is 4. Load case 0
        // is "G", 2 is "S" and 4 is "K".
        control.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
        // The heading takes position 0 in the lists, so the real sections start at 1. Its name is
        // stored as CP932 bytes, while the dialogs show it as Unicode text.
        SaveSections(0, {Section(CP932("-細幅系列"), 0), Section("H-200x100x5.5x8", 200),
                         Section("H-300x150x6.5x9", 300), Section("H-400x200x8x13", 400)},
                     "H");
        // Chosen to catch loose matching. For a stored "D-10", a prefix search would stop at
        // "D-100" and a search ignoring case at "d-10"; the exact entry comes last. The heights
        // 100, 11 and 10 differ as well.
        SaveSections(6, {Section("D-100", 100), Section("d-10", 11), Section("D-10", 10)},
                     "rect");
        // There is no heading here, so positions start at 0: SN400 is 0, SN490B is 1 and SS400 is
        // 2.
        kel::OwnedList<CSteelRaw> materials;
        for (const CSteelRaw& m : {Material("SN400", 235), Material("SN490B", 325),
                                   Material("SS400", 236)})
            materials.Emplace(m);
        SaveSteelRawTable(materials);
    }
    // The global pointer is cleared in the destructor body, which runs before the control member
    // is destroyed, so it does not outlive its target.
    ~Model() {
        g_pControl = nullptr;
        ResetGlobals();
    }

    // The section type is the index into the control's table of file names. Tests also use this
    // path to read a catalogue back or to overwrite it with damaged data.
    std::string CataloguePath(int type) const {
        return ProgramFilePath(control.m_strProgramDir, control.m_strTableFile[type]);
    }
    // Copies the sections into an owned list, which is the form SaveSteelTable takes, and writes
    // them with the comment that the section dialog later loads into m_strComment.
    void SaveSections(int type, std::vector<CSteel> sections, const std::string& comment) {
        kel::OwnedList<CSteel> list;
        for (const CSteel& s : sections) list.Emplace(s);
        SaveSteelTable(CataloguePath(type), list, comment);
    }
};

// Index 0 is the start, 1 the end and 2 the centre. The three names differ, so a mix-up between
// the lists shows: the sections sit at catalogue positions 3, 2 and 1, the materials at 1, 2 and
// 0.
std::unique_ptr<CKelElement> HMember() {
    auto e = std::make_unique<CKelElement>();
    e->m_nSectionType = 0;
    e->m_strSection[0] = "H-400x200x8x13";
    e->m_strSection[1] = "H-300x150x6.5x9";
    e->m_strSection[2] = "H-200x100x5.5x8";
    e->m_strMaterial[0] = "SN490B";
    e->m_strMaterial[1] = "SS400";
    e->m_strMaterial[2] = "SN400";
    return e;
}

// Opens a dialog without running it modally, so a test can work its controls and call onOK itself.
// The member must be set before initDialog, which fills the controls from it. The moment-factor
// and stress-increase dialogs take record lists instead of a member and are set up by hand.
template <class D>
struct Opened {
    D dlg;
    explicit Opened(CKelElement* member) {
        dlg.m_pElement = member;
        dlg.initDialog();
    }
};

}  // namespace

// Qt Test calls each private slot as a test function, except init(), which it runs before each of
// them.
class DesignDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Some tests switch g_nUnitSystem, and the concrete dialog remembers its inputs beyond the
    // life of one instance. Without both resets the result of a test would depend on which ones
    // ran before it.
    void init() {
        ResetGlobals();
        CConcreteConstDlg::ResetRemembered();
    }

    // ---- section ----

    void sectionOpensOnTheMemberTypeAndNames() {
        // The model has to exist before the dialog opens, because the lists are filled from the
        // catalogue files it writes.
        Model model;
        auto member = HMember();
        Opened<CElementSectionDlg> on(member.get());
        CElementSectionDlg& dlg = on.dlg;
        QCOMPARE(dlg.windowTitle(), QString("部材断面設定"));
        QVERIFY(Child<QRadioButton>(dlg, "type0")->isChecked());
        QCOMPARE(Child<QRadioButton>(dlg, "type8")->text(), QString("直接入力"));
        // The heading is listed like any other entry; it is refused on OK, not hidden.
        const QStringList catalogue = {"-細幅系列", "H-200x100x5.5x8", "H-300x150x6.5x9",
                                       "H-400x200x8x13"};
        for (const char* list : {"startList", "endList", "centreList"})
            QCOMPARE(Items(Box(dlg, list)), catalogue);
        // The member's names are in the reverse of catalogue order, so the three lists must open
        // at 3, 2 and 1.
        QCOMPARE(Box(dlg, "startList")->currentIndex(), 3);
        QCOMPARE(Box(dlg, "endList")->currentIndex(), 2);
        QCOMPARE(Box(dlg, "centreList")->currentIndex(), 1);
        QCOMPARE(dlg.m_strComment, std::string("H"));
        // Tabbed through as laid out: the types, then the lists.
        QCOMPARE(Child<QWidget>(dlg, "type8")->nextInFocusChain(), Box(dlg, "startList"));
        // Types 0 and 1 share the H catalogue: the names stay chosen.
        ClickOn(dlg, "type1");
        // The type changes at once in the dialog, while the member keeps its old type until OK.
        QCOMPARE(dlg.m_nType, 1);
        QCOMPARE(Items(Box(dlg, "startList")), catalogue);
        QCOMPARE(Box(dlg, "startList")->currentIndex(), 3);
    }

    // A stored name selects an entry only if it is identical to it, case and length included.
    void sectionChoosesTheExactStoredName() {
        Model model;
        CKelElement member;
        member.m_nSectionType = 6;
        struct {
            const char* stored;
            // The position expected in the rectangle catalogue, where -1 means nothing is chosen.
            // "D-1" is only the start of a name, "D-10 " has a trailing space and "" is empty, so
            // none of them may select an entry.
            int chosen;
        } cases[] = {{"D-10", 2}, {"d-10", 1}, {"D-100", 0}, {"D-1", -1}, {"", -1},
                     {"D-10 ", -1}};
        for (const auto& c : cases) {
            // The same name goes into all three places, so one pass checks the three lists against
            // one expected position.
            for (std::string& s : member.m_strSection) s = c.stored;
            Opened<CElementSectionDlg> on(&member);
            for (const char* list : {"startList", "endList", "centreList"})
                QVERIFY2(Box(on.dlg, list)->currentIndex() == c.chosen, c.stored);
        }
        // The name written back is the catalogue entry's.
        member.m_strSection[0] = "D-100";
        member.m_strSection[1] = "d-10";
        member.m_strSection[2] = "D-10";
        Opened<CElementSectionDlg> on(&member);
        // Position 2 is "D-10", which makes start and centre the same section while the end stays
        // "d-10".
        ChooseIn(on.dlg, "startList", 2);
        on.dlg.onOK();
        QCOMPARE(on.dlg.resultCode(), int(IDOK));
        QCOMPARE(member.m_strSection[0], std::string("D-10"));
        QCOMPARE(member.m_strSection[1], std::string("d-10"));
        QCOMPARE(member.m_strSection[2], std::string("D-10"));
        // Start and centre both chose "D-10", yet it is registered once. "d-10" counts as a
        // different section, and the order follows start, end, centre.
        QCOMPARE(Names(model.control.m_listSections), std::string("D-10,d-10,"));
    }

    // A refusal must be complete: the message is shown, the dialog stays open, and neither the
    // member nor the model's section list changes.
    void sectionRefusesAHeadingOrNoChoiceAndWritesNothing() {
        Model model;
        auto member = HMember();
        const std::string before = Bytes(*member);
        // The bad choice is tried in each list in turn. With the centre list bad, start and end
        // are still good, so this catches an OK that registers sections before it has checked the
        // three choices.
        for (const char* list : {"startList", "endList", "centreList"}) {
            Opened<CElementSectionDlg> on(member.get());
            ChooseIn(on.dlg, list, 0);  // "-細幅系列"
            ScriptedMessages messages;
            on.dlg.onOK();
            QCOMPARE(messages.Texts(), QStringList{kNoSection});
            // A result code of 0 means the dialog was not ended; OK and Cancel both give other
            // values.
            QCOMPARE(on.dlg.resultCode(), 0);
            QCOMPARE(Bytes(*member), before);
            // Nothing registered either, not even the lists before the heading.
            QVERIFY(model.control.m_listSections.empty());
        }
        // A stored name the catalogue does not hold leaves its list unchosen.
        member->m_strSection[1] = "H-999x999x9x9";
        // The member was just changed, so the earlier snapshot no longer fits and a new one is
        // needed.
        const std::string unknown = Bytes(*member);
        Opened<CElementSectionDlg> on(member.get());
        QCOMPARE(Box(on.dlg, "endList")->currentIndex(), -1);
        ScriptedMessages messages;
        on.dlg.onOK();
        QCOMPARE(messages.Texts(), QStringList{kNoSection});
        QCOMPARE(Bytes(*member), unknown);
        // The same dialog is used again after its refusal: choosing a valid end section is enough
        // for the next OK to go through.
        ChooseIn(on.dlg, "endList", 2);
        on.dlg.onOK();
        QCOMPARE(on.dlg.resultCode(), int(IDOK));
        QCOMPARE(member->m_strSection[1], std::string("H-300x150x6.5x9"));
    }

    void sectionOkRegistersTheEntriesAndWritesTypeAndNames() {
        Model model;
        // A section in use with other values than the catalogue takes the catalogue's.
        model.control.m_listSections.Emplace(Section("H-300x150x6.5x9", 1));
        // This section is not in the catalogue. It must survive OK untouched, because registering
        // updates or adds the chosen sections and does not rebuild the list.
        model.control.m_listSections.Emplace(Section("H-500x200x10x16", 500));
        auto member = HMember();
        Opened<CElementSectionDlg> on(member.get());
        // Type 1 reads the same catalogue as type 0, so the choices made from the member's names
        // still stand after the switch.
        ClickOn(on.dlg, "type1");
        // Moves the centre from "H-200x100x5.5x8" to position 2, the section the end already uses.
        ChooseIn(on.dlg, "centreList", 2);
        on.dlg.onOK();
        QCOMPARE(on.dlg.resultCode(), int(IDOK));
        QCOMPARE(member->m_nSectionType, 1);
        QCOMPARE(member->m_strSection[0], std::string("H-400x200x8x13"));
        QCOMPARE(member->m_strSection[1], std::string("H-300x150x6.5x9"));
        QCOMPARE(member->m_strSection[2], std::string("H-300x150x6.5x9"));
        // "H-300x150x6.5x9" keeps its place and is not added again, although two lists chose it.
        // "H-400x200x8x13" was not in use before, so it goes to the end.
        QCOMPARE(Names(model.control.m_listSections),
                 std::string("H-300x150x6.5x9,H-500x200x10x16,H-400x200x8x13,"));
        // The height 1 that was in use is replaced by the catalogue's 300, while the section
        // outside the catalogue keeps its 500.
        QCOMPARE(model.control.m_listSections[0]->m_dH, 300.0);
        QCOMPARE(model.control.m_listSections[1]->m_dH, 500.0);
    }

    void sectionTypeWithoutCatalogueListsNothing() {
        Model model;
        auto member = HMember();
        const std::string before = Bytes(*member);
        Opened<CElementSectionDlg> on(member.get());
        // No file for the box tubes: the H entries must not stay to be registered as one.
        ClickOn(on.dlg, "type2");
        // Each list must be emptied, since an entry left over from the H catalogue could otherwise
        // be chosen under the new type.
        for (const char* list : {"startList", "endList", "centreList"})
            QCOMPARE(Box(on.dlg, list)->count(), 0);
        ScriptedMessages messages;
        on.dlg.onOK();
        QCOMPARE(messages.Texts(), QStringList{kNoSection});
        QCOMPARE(Bytes(*member), before);
        QVERIFY(model.control.m_listSections.empty());
        // Back to a type with a catalogue.
        ClickOn(on.dlg, "type0");
        // The start section is found again at position 3, although the lists were empty in
        // between.
        QCOMPARE(Box(on.dlg, "startList")->currentIndex(), 3);
        // A damaged catalogue is said to be one, and lists nothing either.
        QVERIFY(WriteFileReplacing(model.CataloguePath(3), "CSteel 1.00 but no more"));
        // Drops the refusal seen above, so that the next comparison sees only what opening the
        // damaged catalogue reports.
        messages.Clear();
        ClickOn(on.dlg, "type3");
        QCOMPARE(messages.Texts(), QStringList{"材料データではありません。"});
        QCOMPARE(Box(on.dlg, "endList")->count(), 0);

        // A type no radio stands for has no catalogue either.
        member->m_nSectionType = 12;
        Opened<CElementSectionDlg> odd(member.get());
        // QButtonGroup gives -1 when no button is checked, so an unknown type is not shown as one
        // of the existing ones.
        QCOMPARE(odd.dlg.findChild<QButtonGroup*>("type")->checkedId(), -1);
        QCOMPARE(Box(odd.dlg, "startList")->count(), 0);
    }

    void copyStartGoesToEndAndCentreInBothDialogs() {
        Model model;
        auto member = HMember();
        Opened<CElementSectionDlg> sections(member.get());
        // Position 2 is where the end list already stands, so it is the centre list, opened at 1,
        // that shows the copy taking place.
        ChooseIn(sections.dlg, "startList", 2);
        ClickOn(sections.dlg, "btnCopyStart");
        QCOMPARE(Box(sections.dlg, "endList")->currentIndex(), 2);
        QCOMPARE(Box(sections.dlg, "centreList")->currentIndex(), 2);
        QCOMPARE(TextOf(sections.dlg, "btnCopyStart"), QString("始端->その他"));

        // The section dialog was not confirmed, so this one still opens on the unchanged member.
        Opened<CElementMaterialDlg> materials(member.get());
        ChooseIn(materials.dlg, "startList", 0);
        ClickOn(materials.dlg, "btnCopyStart");
        materials.dlg.onOK();
        QCOMPARE(materials.dlg.resultCode(), int(IDOK));
        // The copy in the dialog reaches the member through OK: start, end and centre held three
        // different materials before, and now hold the one at position 0.
        for (const std::string& m : member->m_strMaterial) QCOMPARE(m, std::string("SN400"));
    }

    // Covers copying a section to other members, and what that does to the materials the target
    // already has.
    void sectionMaterialRuleAndRangeCopy() {
        Model model;
        CKelElement tmpl;
        tmpl.m_nSectionType = 6;
        tmpl.m_strSection[0] = tmpl.m_strSection[1] = tmpl.m_strSection[2] = "D-10";
        auto member = HMember();
        CElementSectionDlg::CopyFromTemplate(tmpl, *member);
        QCOMPARE(member->m_nSectionType, 6);
        QCOMPARE(member->m_strSection[1], std::string("D-10"));
        // Type 6 is a solid section and carries no material of its own, so copying it clears the
        // names the target had.
        for (const std::string& m : member->m_strMaterial) QVERIFY(m.empty());
        // Back to H sections: the empty names take the initial material, set ones stay.
        g_strDefaultMaterial = "SS400";
        // One name is set by hand and the other two are left empty, so a single copy shows both
        // halves of the rule.
        member->m_strMaterial[1] = "SN490B";
        tmpl.m_nSectionType = 0;
        CElementSectionDlg::CopyFromTemplate(tmpl, *member);
        QCOMPARE(member->m_strMaterial[0], std::string("SS400"));
        QCOMPARE(member->m_strMaterial[1], std::string("SN490B"));
        QCOMPARE(member->m_strMaterial[2], std::string("SS400"));
    }

    void sectionRegisterEditsTheCatalogueAndListsItAgain() {
        Model model;
        auto member = HMember();
        const std::string before = Bytes(*member);
        Opened<CElementSectionDlg> on(member.get());
        CElementSectionDlg& dlg = on.dlg;
        QCOMPARE(TextOf(dlg, "btnRegister"), QString("断面登録"));
        // Taken before the register dialog opens, to prove that cancelling it leaves the file as
        // it was.
        const std::string file = Bytes(model.CataloguePath(0));
        {
            // PressCancel runs the given steps inside the dialog and then cancels it. The script
            // has to exist before the click, because the click opens the register dialog and does
            // not return until that dialog is closed.
            ScriptedDialogs cancelled({PressCancel([](Dialog& d) {
                TypeInto(d, "name", "X");
                // The entry is really added inside the register dialog, so the cancel has
                // something to throw away.
                ClickOn(d, "btnAdd");
            })});
            ClickOn(dlg, "btnRegister");
            QCOMPARE(cancelled.Names(), QStringList{"CHSectionDlg"});
        }
        QVERIFY(!dlg.CatalogueApplied());
        QCOMPARE(Box(dlg, "startList")->count(), 4);
        QCOMPARE(Bytes(model.CataloguePath(0)), file);

        ChooseIn(dlg, "startList", 1);  // dropped: the lists start again from the member
        // PressOK confirms the edits after the steps have run, which is what writes the catalogue.
        ScriptedDialogs script({PressOK([](Dialog& d) {
            TypeInto(d, "name", "H-500x200x10x16");
            TypeInto(d, "H", "500");
            ClickOn(d, "btnAdd");
        })});
        ClickOn(dlg, "btnRegister");
        QVERIFY(dlg.CatalogueApplied());
        // The new entry lands right after the heading and pushes the others down by one.
        const QStringList edited = {"-細幅系列", "H-500x200x10x16", "H-200x100x5.5x8",
                                    "H-300x150x6.5x9", "H-400x200x8x13"};
        for (const char* list : {"startList", "endList", "centreList"})
            QCOMPARE(Items(Box(dlg, list)), edited);
        // The member's "H-400x200x8x13" moved from position 3 to 4. The choice follows the stored
        // name, not the old position, and the choice of position 1 made above is gone.
        QCOMPARE(Box(dlg, "startList")->currentIndex(), 4);
        // The file holds the edited catalogue, also when this dialog is cancelled now.
        dlg.onCancel();
        kel::OwnedList<CSteel> saved;
        std::string comment;
        // Reads the file through the table loader, where 0 means success, to show that the new
        // entry was saved with its values and the comment "H" was carried over.
        QCOMPARE(LoadSteelTable(model.CataloguePath(0), saved, comment), 0);
        QCOMPARE(saved.size(), std::size_t(5));
        QCOMPARE(saved[1]->m_dH, 500.0);
        QCOMPARE(comment, std::string("H"));
        // Editing the catalogue is kept apart from editing the member: the file has changed, but
        // cancelling leaves the member's own data alone.
        QCOMPARE(Bytes(*member), before);
    }

    // ---- material ----

    void materialRegisterSavesAppliesAndListsAgain() {
        Model model;
        // In use with F1 of 1 while the catalogue has 236, so it can be seen whether applying the
        // catalogue refreshes materials already in use.
        model.control.m_listMaterials.Emplace(Material("SS400", 1));
        // Starts from a status other than 0, so that the reset checked further down is visible.
        model.control.SetCalcStatus(1);
        auto member = HMember();
        Opened<CElementMaterialDlg> on(member.get());
        ScriptedDialogs script({PressOK([](Dialog& d) {
            TypeInto(d, "name", "SN490C");
            TypeInto(d, "F1", "325");
            ClickOn(d, "btnAdd");
        })});
        ClickOn(on.dlg, "btnRegister");
        QCOMPARE(script.Names(), QStringList{"CMaterialRegisterDlg"});
        QVERIFY(on.dlg.CatalogueApplied());
        // The new material goes in after SN400, which moves SN490B to 2 and SS400 to 3.
        const QStringList edited = {"SN400", "SN490C", "SN490B", "SS400"};
        for (const char* list : {"startList", "endList", "centreList"})
            QCOMPARE(Items(Box(on.dlg, list)), edited);
        // The member's end material is SS400, found again by name at its new position.
        QCOMPARE(Box(on.dlg, "endList")->currentIndex(), 3);
        // Saved and applied at once: the material in use took the catalogue's values.
        kel::OwnedList<CSteelRaw> saved;
        QCOMPARE(LoadSteelRawTable(saved), 0);
        QCOMPARE(Names(saved), std::string("SN400,SN490C,SN490B,SS400,"));
        QCOMPARE(model.control.m_listMaterials[0]->m_dF1, 236.0);
        // New material values make earlier calculation results out of date, so applying the
        // catalogue puts the status back to 0.
        QCOMPARE(model.control.GetCalcStatus(), 0);
        // A choice made now writes the name at that position.
        ChooseIn(on.dlg, "startList", 1);
        // Position 1 was SN490B before the edit and is SN490C now. Writing SN490C shows that OK
        // looks the position up in the catalogue as it was read again.
        on.dlg.onOK();
        QCOMPARE(on.dlg.resultCode(), int(IDOK));
        QCOMPARE(member->m_strMaterial[0], std::string("SN490C"));
    }


    void materialListsTheCatalogueAndWritesChoices() {
        Model model;
        // Registered with F1 of 1, so the 325 checked at the end can only have come from the
        // catalogue.
        model.control.m_listMaterials.Emplace(Material("SN490B", 1));
        auto member = HMember();
        Opened<CElementMaterialDlg> on(member.get());
        CElementMaterialDlg& dlg = on.dlg;
        QCOMPARE(dlg.windowTitle(), QString("材質設定"));
        QCOMPARE(Items(Box(dlg, "centreList")), QStringList({"SN400", "SN490B", "SS400"}));
        QCOMPARE(Box(dlg, "startList")->currentIndex(), 1);
        QCOMPARE(Box(dlg, "endList")->currentIndex(), 2);
        QCOMPARE(Box(dlg, "centreList")->currentIndex(), 0);
        QCOMPARE(TextOf(dlg, "btnRegister"), QString("登録"));
        // The end changes from SS400 to SN490B, the material the start already has.
        ChooseIn(dlg, "endList", 1);
        dlg.onOK();
        QCOMPARE(dlg.resultCode(), int(IDOK));
        QCOMPARE(member->m_strMaterial[0], std::string("SN490B"));
        QCOMPARE(member->m_strMaterial[1], std::string("SN490B"));
        QCOMPARE(member->m_strMaterial[2], std::string("SN400"));
        // SN490B was already in use and keeps its place, and SN400 is added behind it. SS400 is no
        // longer chosen by any list, so it is not registered.
        QCOMPARE(Names(model.control.m_listMaterials), std::string("SN490B,SN400,"));
        QCOMPARE(model.control.m_listMaterials[0]->m_dF1, 325.0);
    }

    void materialRefusesAnUnchosenList() {
        Model model;
        auto member = HMember();
        member->m_strMaterial[2] = "sn400";  // case differs: not the catalogue's SN400
        const std::string before = Bytes(*member);
        Opened<CElementMaterialDlg> on(member.get());
        QCOMPARE(Box(on.dlg, "centreList")->currentIndex(), -1);
        ScriptedMessages messages;
        on.dlg.onOK();
        QCOMPARE(messages.Texts(), QStringList{kNoMaterial});
        QCOMPARE(on.dlg.resultCode(), 0);
        QCOMPARE(Bytes(*member), before);
        QVERIFY(model.control.m_listMaterials.empty());

        // Without a material catalogue of the unit system nothing can be chosen.
        g_nUnitSystem = 0;
        Opened<CElementMaterialDlg> none(member.get());
        QCOMPARE(Box(none.dlg, "startList")->count(), 0);
        none.dlg.onOK();
        // The same recorder is still active, so it holds both refusals, one from each dialog.
        QCOMPARE(messages.Texts(), QStringList({kNoMaterial, kNoMaterial}));
        QCOMPARE(Bytes(*member), before);
    }

    // No model is needed here, because the rule and the copy depend only on the section type and
    // the names.
    void materialRangeSkipsSolidSections() {
        CKelElement tmpl;
        for (std::string& m : tmpl.m_strMaterial) m = "SN490B";
        // Types 6 and 7 are the solid sections that refuse a material. Their neighbours 5 and 8
        // are included to pin down both edges of that range.
        for (int type : {0, 5, 6, 7, 8}) {
            CKelElement target;
            target.m_nSectionType = type;
            target.m_strMaterial[0] = "SS400";
            const bool takes = CElementMaterialDlg::TakesMaterial(target);
            QCOMPARE(takes, type != 6 && type != 7);
            CElementMaterialDlg::CopyFromTemplate(tmpl, target);
            // A target that refuses keeps its own SS400, so copying over a mixed range of members
            // passes the solid ones by.
            QCOMPARE(target.m_strMaterial[0], std::string(takes ? "SN490B" : "SS400"));
        }
        QCOMPARE(QString::fromUtf8(CElementMaterialDlg::kSolidRefused),
                 QString("矩形、円形断面には設定できません"));
    }

    // ---- material constants ----

    void steelValuesFollowTheUnitSystem() {
        // SI is tried first, then gravitational units; init() restores the setting before the next
        // test.
        for (int units : {1, 0}) {
            g_nUnitSystem = units;
            CKelElement member;
            // Values that no button produces, so the results checked after OK must come from the
            // steel button.
            member.m_dE = 1;
            member.m_dG = 2;
            Opened<CMaterialConstDlg> on(&member);
            QCOMPARE(TextOf(on.dlg, "youngModulusUnit"), QString(units ? "N/mm2" : "kg/cm2"));
            // The steel button overwrites the boxes without parsing them first, so text that is no
            // number must not bring up a refusal.
            Child<QLineEdit>(on.dlg, "youngModulus")->setText("junk");  // replaced unread
            ClickOn(on.dlg, "btnSteel");
            QCOMPARE(Text(on.dlg, "youngModulus"), QString(units ? "205000" : "2100000"));
            QCOMPARE(Text(on.dlg, "shearModulus"), QString(units ? "79000" : "810000"));
            on.dlg.onOK();
            QCOMPARE(member.m_dE, units ? 205000.0 : 2100000.0);
            QCOMPARE(member.m_dG, units ? 79000.0 : 810000.0);
        }
    }

    void concreteFirstOpeningAndFormulas() {
        // Holds what was read from the concrete dialog while it was open, since its controls
        // cannot be relied on once it has closed.
        struct Seen {
            QString gamma, fc, e, g;
            bool radiosEnabled;
            QString gammaUnit, fcUnit, gUnit;
        };
        // Opens the concrete dialog from the material dialog, applies the optional edit, reads the
        // boxes and then cancels. Cancelling keeps the edit out of the remembered inputs, so each
        // call starts from the defaults of the current unit system.
        auto open = [](std::function<void(Dialog&)> edit = {}) {
            Seen seen;
            ScriptedDialogs script({PressCancel([&](Dialog& d) {
                if (edit) edit(d);
                seen = {TextOf(d, "unitWeight"), TextOf(d, "strength"),
                        TextOf(d, "youngModulus"), TextOf(d, "shearModulus"),
                        Child<QRadioButton>(d, "formula0")->isEnabled(),
                        TextOf(d, "unitWeightUnit"), TextOf(d, "strengthUnit"),
                        TextOf(d, "shearModulusUnit")};
            })});
            CMaterialConstDlg dlg;
            dlg.initDialog();
            dlg.OnConcreteCalc();
            return seen;
        };
        Seen si = open();
        QCOMPARE(si.gamma, QString("23"));
        QCOMPARE(si.fc, QString("21"));
        // The result is there on opening, before any button is pressed. The shear modulus equals
        // Young's modulus divided by 2.4: 21682 / 2.4 = 9034.2, shown as 9034.
        QCOMPARE(si.e, QString("21682"));
        QCOMPARE(si.g, QString("9034"));
        QVERIFY(si.radiosEnabled);
        QCOMPARE(si.gammaUnit + si.fcUnit + si.gUnit, QString("kN/m3N/mm2N/mm2"));

        Seen old = open([](Dialog& d) {
            // Choosing the other formula does not change the results by itself; the calculate
            // button has to follow.
            ClickOn(d, "formula1");
            ClickOn(d, "btnCalc");
        });
        // With the default inputs the weight term is (23/23)^1.5 = 1, which leaves 21000 x
        // sqrt(21/20) = 21518.6, shown as 21519.
        QCOMPARE(old.e, QString("21519"));
        QCOMPARE(old.g, QString("8966"));

        g_nUnitSystem = 0;
        Seen grav = open();
        QCOMPARE(grav.gamma, QString("2.3"));
        QCOMPARE(grav.fc, QString("210"));
        // There is no choice of formula in gravitational units. The expected value agrees with
        // 210000 x sqrt(210/200) = 215185.97, rounded to 215186.
        QVERIFY(!grav.radiosEnabled);
        QCOMPARE(grav.e, QString("215186"));
        QCOMPARE(grav.g, QString("89661"));
        QCOMPARE(grav.gammaUnit + grav.fcUnit + grav.gUnit, QString("t/m3kg/cm2kg/cm2"));
    }

    // OK does two separate things: it returns the last calculated results, and it stores the
    // current inputs for the next opening. When the inputs were edited without calculating, the
    // two do not belong together.
    void concreteOkHandsBackTheLastCalculationAndRemembersInputs() {
        CKelElement member;
        CMaterialConstDlg dlg;
        dlg.m_pElement = &member;
        dlg.initDialog();
        {
            // The calculate button is left out on purpose, so the new inputs are remembered while
            // the results are still those of the opening calculation.
            ScriptedDialogs script({PressOK([](Dialog& d) {
                TypeInto(d, "unitWeight", "24");
                TypeInto(d, "strength", "30");
                ClickOn(d, "formula1");
            })});
            dlg.OnConcreteCalc();
        }
        // These are the results for the default inputs 23 and 21, not for the 24 and 30 just
        // typed.
        QCOMPARE(Text(dlg, "youngModulus"), QString("21682"));
        QCOMPARE(Text(dlg, "shearModulus"), QString("9034"));
        // The next opening shows the new inputs and computes from them.
        QString gamma, fc, e;
        bool second = false;
        {
            ScriptedDialogs script({PressCancel([&](Dialog& d) {
                gamma = TextOf(d, "unitWeight");
                fc = TextOf(d, "strength");
                e = TextOf(d, "youngModulus");
                second = Child<QRadioButton>(d, "formula1")->isChecked();
                // Typed and then cancelled, so this 1 must not turn up at the next opening.
                TypeInto(d, "unitWeight", "1");
            })});
            dlg.OnConcreteCalc();
        }
        QCOMPARE(gamma, QString("24"));
        QCOMPARE(fc, QString("30"));
        QVERIFY(second);
        // 21000 x (24/23)^1.5 x sqrt(30/20)
        QCOMPARE(e, QString::number(std::floor(21000 * std::pow(24.0 / 23, 1.5) * std::sqrt(1.5) + 0.5)));
        // Cancel kept the values of the material dialog and the remembered inputs.
        QCOMPARE(Text(dlg, "youngModulus"), QString("21682"));
        {
            // A third opening still shows 24, which proves that the 1 typed before the cancel was
            // dropped.
            ScriptedDialogs script({PressCancel([&](Dialog& d) { gamma = TextOf(d, "unitWeight"); })});
            dlg.OnConcreteCalc();
        }
        QCOMPARE(gamma, QString("24"));
        // Gravitational units keep their own inputs.
        g_nUnitSystem = 0;
        {
            ScriptedDialogs script({PressCancel([&](Dialog& d) { gamma = TextOf(d, "unitWeight"); })});
            dlg.OnConcreteCalc();
        }
        // The inputs remembered for SI are not converted; the other unit system starts from its
        // own default of 2.3.
        QCOMPARE(gamma, QString("2.3"));
        // The member gets its values only here, when the material dialog itself is confirmed.
        // Until then the concrete results were just text in its boxes.
        dlg.onOK();
        QCOMPARE(member.m_dE, 21682.0);
        QCOMPARE(member.m_dG, 9034.0);
    }

    void concreteRefusesInputWithoutAResult() {
        CConcreteConstDlg dlg;
        // Opening calculates the defaults, so 21682 is the earlier result that each refusal below
        // must leave in place.
        dlg.initDialog();
        struct {
            const char* gamma;
            const char* fc;
            int formula;
            // Names the box that should receive the focus, so the user lands on the input at
            // fault.
            const char* refusedAt;
        } cases[] = {{"23", "-21", 0, "strength"},
                     {"-23", "21", 1, "unitWeight"},
                     {"1e200", "21", 0, "unitWeight"}};
        for (const auto& c : cases) {
            Child<QLineEdit>(dlg, "unitWeight")->setText(c.gamma);
            Child<QLineEdit>(dlg, "strength")->setText(c.fc);
            ClickOn(dlg, c.formula ? "formula1" : "formula0");
            ScriptedMessages messages;
            ClickOn(dlg, "btnCalc");
            QCOMPARE(messages.Texts(), QStringList{kNumber});
            QCOMPARE(Text(dlg, "youngModulus"), QString("21682"));
            // The calculated value behind the box has to stay as well, because OK hands back the
            // calculation and not the inputs.
            QCOMPARE(dlg.m_dE, 21682.0);
            // focusWidget() gives the child that last took the focus, even while the window itself
            // is not active, so this works without showing the dialog.
            QVERIFY2(dlg.focusWidget() == Child<QWidget>(dlg, c.refusedAt), c.refusedAt);
        }
    }

    // ---- buckling ----

    void bucklingLengthsAndFactors() {
        CKelElement member;
        member.m_bCentreBrace = 1;
        // The four lengths differ, so a box connected to the wrong field shows up in the joined
        // text below.
        member.m_dLb[0] = 1500;
        member.m_dLb[1] = 2500;
        member.m_dLb1 = 3000;
        member.m_dLb2 = 3500;
        Opened<CBucklingLengthDlg> on(&member);
        CBucklingLengthDlg& dlg = on.dlg;
        QCOMPARE(dlg.Picture()->PictureId(), kBucklingLengthPicture);
        QVERIFY(Child<QCheckBox>(dlg, "centreBrace")->isChecked());
        // Joined without separators: 1500, 2500, 3000 and 3500.
        QCOMPARE(Text(dlg, "startLb") + Text(dlg, "endLb") + Text(dlg, "lb1") + Text(dlg, "lb2"),
                 QString("1500250030003500"));
        QCOMPARE(TextOf(dlg, "lb2Unit"), QString("mm"));
        ClickOn(dlg, "centreBrace");
        // Zero is a valid length here and must be written as it is, not refused or replaced by a
        // default.
        Child<QLineEdit>(dlg, "startLb")->setText("0");
        Child<QLineEdit>(dlg, "lb2")->setText("1250.5");
        dlg.onOK();
        QCOMPARE(dlg.resultCode(), int(IDOK));
        QCOMPARE(member.m_bCentreBrace, 0);
        QCOMPARE(member.m_dLb[0], 0.0);
        QCOMPARE(member.m_dLb[1], 2500.0);
        QCOMPARE(member.m_dLb2, 1250.5);

        CKelElement other;
        // Set to the opposite of the member's value, so the copy has to write the 0 as well and
        // not just values that are set.
        other.m_bCentreBrace = 1;
        CBucklingLengthDlg::CopyFromTemplate(member, other);
        // Both members started from defaults and only buckling lengths were edited, so equal bytes
        // mean that each changed length was copied.
        QCOMPARE(Bytes(other), Bytes(member));

        Opened<CBucklingFactorDlg> factors(&member);
        // Both factors start at 1, which reads as "11" when joined.
        QCOMPARE(Text(factors.dlg, "factorX") + Text(factors.dlg, "factorY"), QString("11"));
        Child<QLineEdit>(factors.dlg, "factorY")->setText("2.1");
        factors.dlg.onOK();
        QCOMPARE(member.m_dLkFactor[1], 2.1);
        CBucklingFactorDlg::CopyFromTemplate(member, other);
        QCOMPARE(other.m_dLkFactor[1], 2.1);
    }

    // ---- moment factor ----

    void momentFactorOpensOnTheViewsCombination() {
        Model model;
        // Category 0 and 1 both open on the long-term list, category 2 on the short-term one. In
        // the first case index 3 belongs to no long-term combination, so the dialog falls back to
        // 0.
        struct {
            int category, index;
            bool shortTerm;
            int comb;
            QString text;
        } cases[] = {{0, 3, false, 0, "G+P"},
                     {1, 0, false, 0, "G+P"},
                     {2, 1, true, 1, "G+P+W"},
                     {2, 4, true, 4, "G+P-K"}};
        for (const auto& c : cases) {
            CKelElement member;
            CMomentFactorDlg dlg;
            dlg.m_pCombList[0] = &member.m_listCombStress[0];
            dlg.m_pCombList[1] = &member.m_listCombStress[1];
            dlg.m_nResultCategory = c.category;
            dlg.m_nResultIndex = c.index;
            dlg.initDialog();
            QCOMPARE(Child<QRadioButton>(dlg, "category1")->isChecked(), c.shortTerm);
            QCOMPARE(Box(dlg, "combination")->count(), c.shortTerm ? 5 : 1);
            QCOMPARE(Box(dlg, "combination")->currentIndex(), c.comb);
            QCOMPARE(Box(dlg, "combination")->currentText(), c.text);
            // The member has no records at all, yet the dialog has a current one. It is created
            // under the name of the combination shown.
            QCOMPARE(QString::fromStdString(dlg.CurrentRecord()->m_strName), c.text);
        }
    }

    void momentFactorNewCombinationAndDirectInput() {
        Model model;
        CKelElement member;
        // One of the five short-term combinations already has a record, with direct input on and a
        // different C at each place. The moment 12.5 stands for the forces, which this dialog must
        // not touch.
        CElementStress* kept = member.m_listCombStress[1].Emplace();
        kept->SetName("G+P+S");
        kept->m_bDirectC = 1;
        kept->m_dC[0] = 2;
        kept->m_dC[1] = 3;
        kept->m_dC[2] = 0.5;
        kept->m_dM[2] = 12.5;
        CMomentFactorDlg dlg;
        for (int k = 0; k < 2; ++k) dlg.m_pCombList[k] = &member.m_listCombStress[k];
        dlg.m_nResultCategory = 2;
        dlg.m_nResultIndex = 1;
        dlg.initDialog();
        // "G+P+W" has no record yet: C 1 with direct input off and the boxes disabled.
        QCOMPARE(Text(dlg, "startC") + Text(dlg, "endC") + Text(dlg, "centreC"), QString("111"));
        QVERIFY(!Child<QCheckBox>(dlg, "directInput")->isChecked());
        QVERIFY(Enabled(dlg, "directInput"));
        for (const char* c : {"startC", "endC", "centreC"}) QVERIFY(!Enabled(dlg, c));
        // The dialog works on its own copy of the list: the kept record plus the one created for
        // the combination being shown.
        QCOMPARE(dlg.WorkList(1).size(), std::size_t(2));

        // The kept record: direct input on, its values shown and editable.
        ChooseIn(dlg, "combination", 0);
        QVERIFY(Child<QCheckBox>(dlg, "directInput")->isChecked());
        // The values 2, 3 and 0.5 joined together.
        QCOMPARE(Text(dlg, "startC") + Text(dlg, "endC") + Text(dlg, "centreC"), QString("230.5"));
        for (const char* c : {"startC", "endC", "centreC"}) QVERIFY(Enabled(dlg, c));
        TypeInto(dlg, "centreC", "0.75");
        // Direct input off: the ends go back to 1 on OK, the centre keeps its value.
        ClickOn(dlg, "directInput");
        for (const char* c : {"startC", "endC", "centreC"}) QVERIFY(!Enabled(dlg, c));
        // OK copies the work lists back to the member. Here it also resets the end factors from 2
        // and 3 to 1, because direct input is now off.
        dlg.onOK();
        QCOMPARE(dlg.resultCode(), int(IDOK));
        QCOMPARE(dlg.m_nResultCategory, 2);
        // The view is given back the combination last shown, which is now position 0 and no longer
        // the 1 it opened with.
        QCOMPARE(dlg.m_nResultIndex, 0);
        // "G+P+W" was only looked at and still gets a record, as the dialog creates one when a
        // combination is shown.
        QCOMPARE(Names(member.m_listCombStress[1]), std::string("G+P+S,G+P+W,"));
        const CElementStress& r = *member.m_listCombStress[1][0];
        QCOMPARE(r.m_bDirectC, 0);
        QCOMPARE(r.m_dC[0], 1.0);
        QCOMPARE(r.m_dC[1], 1.0);
        QCOMPARE(r.m_dC[2], 0.75);
        QCOMPARE(r.m_dM[2], 12.5);  // forces kept
        // The long-term category was never shown, so no record was created for it.
        QCOMPARE(Names(member.m_listCombStress[0]), std::string());
    }

    void momentFactorKeepsValuesAcrossCategoriesUntilOk() {
        Model model;
        CKelElement member;
        CMomentFactorDlg dlg;
        for (int k = 0; k < 2; ++k) dlg.m_pCombList[k] = &member.m_listCombStress[k];
        // With category and index left at their defaults, the dialog opens on the long-term "G+P".
        dlg.initDialog();
        ClickOn(dlg, "directInput");
        TypeInto(dlg, "startC", "1.75");
        // Switching the category must keep the 1.75 in the long-term work list, since the boxes
        // are about to show another record.
        ClickOn(dlg, "category1");
        QCOMPARE(Items(Box(dlg, "combination")).first(), QString("G+P+S"));
        QCOMPARE(Box(dlg, "combination")->currentIndex(), 0);
        // Position 3 is "G+P+K". Passing over position 0 on the way has already created a record
        // for "G+P+S".
        ChooseIn(dlg, "combination", 3);
        ClickOn(dlg, "directInput");
        TypeInto(dlg, "endC", "1.5");
        ClickOn(dlg, "category0");
        QCOMPARE(Text(dlg, "startC"), QString("1.75"));
        // A box that holds no number is refused at once and stores nothing.
        ScriptedMessages messages;
        TypeInto(dlg, "startC", "");
        QCOMPARE(messages.Texts(), QStringList{kNumber});
        // The record keeps the last valid number while the box itself is empty.
        QCOMPARE(dlg.CurrentRecord()->m_dC[0], 1.75);
        // Puts the stored number back into the box, so that it holds a valid value when OK is
        // pressed.
        Child<QLineEdit>(dlg, "startC")->setText("1.75");
        dlg.onOK();
        // The long-term list is reported as category 1, although 0 would open it as well.
        QCOMPARE(dlg.m_nResultCategory, 1);
        QCOMPARE(dlg.m_nResultIndex, 0);
        QCOMPARE(Record(member.m_listCombStress[0], "G+P")->m_dC[0], 1.75);
        QCOMPARE(Record(member.m_listCombStress[1], "G+P+K")->m_dC[1], 1.5);
        QCOMPARE(Names(member.m_listCombStress[1]), std::string("G+P+S,G+P+K,"));

        CKelElement other;
        // The target starts with a record the template lacks. Copying replaces the lists as a
        // whole, so "old" has to disappear.
        other.m_listCombStress[0].Emplace()->SetName("old");
        CMomentFactorDlg::CopyFromTemplate(member, other);
        QCOMPARE(Names(other.m_listCombStress[0]), std::string("G+P,"));
        QCOMPARE(Names(other.m_listCombStress[1]), std::string("G+P+S,G+P+K,"));
        QCOMPARE(Record(other.m_listCombStress[1], "G+P+K")->m_dC[1], 1.5);
    }

    void momentFactorWithoutCombinationsCreatesNothing() {
        Model model;
        // An empty short-term list stands for a model that has no such combinations; the long-term
        // one is still there.
        model.control.m_listShortComb.Clear();
        CKelElement member;
        CMomentFactorDlg dlg;
        for (int k = 0; k < 2; ++k) dlg.m_pCombList[k] = &member.m_listCombStress[k];
        dlg.m_nResultCategory = 2;
        // This index points at nothing, so opening must not pick a record with it.
        dlg.m_nResultIndex = 3;
        dlg.initDialog();
        QCOMPARE(Box(dlg, "combination")->count(), 0);
        QVERIFY(!dlg.CurrentRecord());
        for (const char* c : {"directInput", "startC", "endC", "centreC"}) QVERIFY(!Enabled(dlg, c));
        // The handlers have nothing to write into.
        dlg.OnDirectInput();
        dlg.OnCChange(0);
        // Moving to the category that has a combination creates a record, and moving back leaves
        // the dialog with no current one again. Both directions have to work.
        ClickOn(dlg, "category0");
        QVERIFY(dlg.CurrentRecord());
        ClickOn(dlg, "category1");
        QVERIFY(!dlg.CurrentRecord());
        QVERIFY(dlg.WorkList(1).empty());
        dlg.onOK();
        QCOMPARE(dlg.resultCode(), int(IDOK));
        QCOMPARE(dlg.m_nResultCategory, 2);
        // With nothing to choose, the index handed back is 0 and not the 3 the dialog was opened
        // with.
        QCOMPARE(dlg.m_nResultIndex, 0);
        QVERIFY(member.m_listCombStress[1].empty());
        // Showing the long-term category for a moment was enough to create its record, and OK
        // writes it.
        QCOMPARE(Names(member.m_listCombStress[0]), std::string("G+P,"));

        // No model at all: nothing to list, nothing created.
        g_pControl = nullptr;
        CMomentFactorDlg bare;
        // Only the long-term list is connected, and it already holds "G+P". Confirming without a
        // model must leave that record in place instead of emptying the list.
        bare.m_pCombList[0] = &member.m_listCombStress[0];
        bare.initDialog();
        QVERIFY(!bare.CurrentRecord());
        bare.onOK();
        QCOMPARE(Names(member.m_listCombStress[0]), std::string("G+P,"));
    }

    // ---- stress increase ----

    void stressIncreasePerCase() {
        Model model;
        CKelElement member;
        // Load case "G" already has a record, with a ratio at the end and a moment that stands for
        // the forces to be kept.
        CElementStress* g = member.m_listCaseStress.Emplace();
        g->SetName("G");
        g->m_dIncrease[1] = 1.25;
        g->m_dM[0] = 40;
        CStressIncreaseDlg dlg;
        dlg.m_pList = &member.m_listCaseStress;
        dlg.m_nCaseIndex = 2;
        dlg.initDialog();
        QCOMPARE(Box(dlg, "caseIndex")->count(), 5);
        // An item shows the name and the description of the load case, while the record is stored
        // under the name alone.
        QCOMPARE(Box(dlg, "caseIndex")->itemText(0), QString("G：固定"));
        QCOMPARE(Box(dlg, "caseIndex")->currentText(), QString("S：積雪"));
        // Case "S" has no record yet, so the three ratios start at 1.
        QCOMPARE(Text(dlg, "startRatio") + Text(dlg, "endRatio") + Text(dlg, "centreRatio"),
                 QString("111"));
        TypeInto(dlg, "centreRatio", "1.5");
        // Changing the case must store the 1.5 typed for "S" before the boxes are filled from the
        // record of "G".
        ChooseIn(dlg, "caseIndex", 0);
        QCOMPARE(Text(dlg, "endRatio"), QString("1.25"));
        TypeInto(dlg, "startRatio", "2");
        ChooseIn(dlg, "caseIndex", 4);  // looked at only: still a new record
        dlg.onOK();
        QCOMPARE(dlg.resultCode(), int(IDOK));
        QCOMPARE(dlg.m_nCaseIndex, 4);
        // The existing record comes first, then the new ones. Cases 1 and 3 were never shown, so
        // they get none.
        QCOMPARE(Names(member.m_listCaseStress), std::string("G,S,K,"));
        const CElementStress& rg = *member.m_listCaseStress[0];
        QCOMPARE(rg.m_dIncrease[0], 2.0);
        QCOMPARE(rg.m_dIncrease[1], 1.25);
        QCOMPARE(rg.m_dM[0], 40.0);  // forces kept
        // Index 1 is "S", the case in which the centre ratio was typed.
        QCOMPARE(member.m_listCaseStress[1]->m_dIncrease[2], 1.5);
        QCOMPARE(member.m_listCaseStress[2]->m_dIncrease[0], 1.0);

        CKelElement other;
        CStressIncreaseDlg::CopyFromTemplate(member, other);
        QCOMPARE(Names(other.m_listCaseStress), std::string("G,S,K,"));
        QCOMPARE(other.m_listCaseStress[1]->m_dIncrease[2], 1.5);
    }

    void stressIncreaseWithoutLoadCasesCreatesNothing() {
        Model model;
        // Without load cases there is no name to create a record under, so the dialog has no
        // current record and its boxes are disabled.
        model.control.m_listCases.Clear();
        CKelElement member;
        CStressIncreaseDlg dlg;
        dlg.m_pList = &member.m_listCaseStress;
        dlg.initDialog();
        QVERIFY(!dlg.CurrentRecord());
        for (const char* r : {"startRatio", "endRatio", "centreRatio"}) QVERIFY(!Enabled(dlg, r));
        // The handler is called directly, since the disabled box cannot be typed into. It has to
        // return without a record to write to.
        dlg.OnRatioChange(1);
        dlg.onOK();
        QCOMPARE(dlg.resultCode(), int(IDOK));
        QVERIFY(member.m_listCaseStress.empty());
    }

    // ---- section loss ----

    void sectionLossWritesAllSix() {
        CKelElement member;
        // Only the start has a loss and only the end has its web switched off, so the values of
        // the three places can be told apart.
        member.m_dScallop[0] = 35;
        member.m_bWeb[1] = 0;
        Opened<CSectionLossDlg> on(&member);
        CSectionLossDlg& dlg = on.dlg;
        // The texts "35", "0" and "0" joined together.
        QCOMPARE(Text(dlg, "startSC") + Text(dlg, "endSC") + Text(dlg, "centreSC"),
                 QString("3500"));
        QVERIFY(Child<QCheckBox>(dlg, "startWeb")->isChecked());
        QVERIFY(!Child<QCheckBox>(dlg, "endWeb")->isChecked());
        QCOMPARE(Child<QCheckBox>(dlg, "centreWeb")->text(), QString("ウェブを考慮する"));
        Child<QLineEdit>(dlg, "endSC")->setText("25");
        Child<QLineEdit>(dlg, "centreSC")->setText("10.5");
        // Each click flips the box: the start goes from on to off and the end from off to on,
        // while the centre stays on.
        ClickOn(dlg, "startWeb");
        ClickOn(dlg, "endWeb");
        dlg.onOK();
        QCOMPARE(member.m_dScallop[0], 35.0);
        QCOMPARE(member.m_dScallop[1], 25.0);
        QCOMPARE(member.m_dScallop[2], 10.5);
        QCOMPARE(member.m_bWeb[0], 0);
        QCOMPARE(member.m_bWeb[1], 1);
        QCOMPARE(member.m_bWeb[2], 1);
        CKelElement other;
        CSectionLossDlg::CopyFromTemplate(member, other);
        // The target started from defaults, so equal bytes mean that the copy carried over the
        // losses and the web settings.
        QCOMPARE(Bytes(other), Bytes(member));
    }

    // ---- every dialog ----

    void cancelLeavesTheMemberByteIdentical() {
        Model model;
        auto member = HMember();
        // Gives the two record-based dialogs existing records to edit, so a change made straight
        // in the member would show in its bytes.
        member->m_listCaseStress.Emplace()->SetName("G");
        member->m_listCombStress[0].Emplace()->SetName("G+P");
        const std::string before = Bytes(*member);
        const std::string sections = Names(model.control.m_listSections);
        // The steps are used up in the order the dialogs open, so this sequence must match the
        // RunDialog calls below. Each entry changes something first, because cancelling an
        // untouched dialog would prove nothing.
        ScriptedDialogs script({
            PressCancel([](Dialog& d) {
                ClickOn(d, "type1");
                ChooseIn(d, "startList", 1);
            }),
            PressCancel([](Dialog& d) { ChooseIn(d, "startList", 0); }),
            PressCancel([](Dialog& d) { ClickOn(d, "btnSteel"); }),
            PressCancel([](Dialog& d) {
                TypeInto(d, "startLb", "5");
                ClickOn(d, "centreBrace");
            }),
            PressCancel([](Dialog& d) { TypeInto(d, "factorX", "5"); }),
            PressCancel([](Dialog& d) {
                ClickOn(d, "directInput");
                TypeInto(d, "startC", "5");
                ClickOn(d, "category1");
            }),
            PressCancel([](Dialog& d) {
                TypeInto(d, "startRatio", "5");
                ChooseIn(d, "caseIndex", 3);
            }),
            PressCancel([](Dialog& d) {
                TypeInto(d, "startSC", "5");
                ClickOn(d, "startWeb");
            }),
        });
        CElementSectionDlg section;
        CElementMaterialDlg material;
        CMaterialConstDlg constants;
        CBucklingLengthDlg lengths;
        CBucklingFactorDlg factors;
        CSectionLossDlg loss;
        // The dialogs work on one and the same member, so a single comparison at the end covers
        // all eight.
        section.m_pElement = material.m_pElement = member.get();
        constants.m_pElement = lengths.m_pElement = factors.m_pElement = loss.m_pElement =
            member.get();
        CMomentFactorDlg moments;
        for (int k = 0; k < 2; ++k) moments.m_pCombList[k] = &member->m_listCombStress[k];
        CStressIncreaseDlg increases;
        increases.m_pList = &member->m_listCaseStress;
        QCOMPARE(RunDialog(section), int(IDCANCEL));
        QCOMPARE(RunDialog(material), int(IDCANCEL));
        QCOMPARE(RunDialog(constants), int(IDCANCEL));
        QCOMPARE(RunDialog(lengths), int(IDCANCEL));
        QCOMPARE(RunDialog(factors), int(IDCANCEL));
        QCOMPARE(RunDialog(moments), int(IDCANCEL));
        QCOMPARE(RunDialog(increases), int(IDCANCEL));
        QCOMPARE(RunDialog(loss), int(IDCANCEL));
        // Shows that each script entry met the dialog it was written for; with the order mixed up,
        // the edits would have gone to the wrong controls.
        QCOMPARE(script.Names(),
                 QStringList({"CElementSectionDlg", "CElementMaterialDlg", "CMaterialConstDlg",
                              "CBucklingLengthDlg", "CBucklingFactorDlg", "CMomentFactorDlg",
                              "CStressIncreaseDlg", "CSectionLossDlg"}));
        // The captions are looked up by opening order, counted from 0: 5 is the moment-factor
        // dialog and 7 the section-loss dialog.
        QCOMPARE(script.Shown()[5].caption, QString("曲げモーメント修正係数C"));
        QCOMPARE(script.Shown()[7].caption, QString("Ｈ形鋼断面欠損"));
        QCOMPARE(Bytes(*member), before);
        // Cancelling must not register anything in the model either, neither sections nor
        // materials.
        QCOMPARE(Names(model.control.m_listSections), sections);
        QVERIFY(model.control.m_listMaterials.empty());
    }
};

// KEL_SHOW_DIALOG=<class name> (KEL_SHOW_UNITS=0 for gravitational units) shows that dialog on
// a sample member with the shipped catalogues, for a screenshot, instead of running the tests.
static int ShowForScreenshot(const QByteArray& name) {
    // The reset comes first, because it would otherwise undo the unit system chosen on the next
    // line. Text that is no number makes toInt() return 0, which selects gravitational units.
    ResetGlobals();
    g_nUnitSystem = qEnvironmentVariable("KEL_SHOW_UNITS", "1").toInt();
    CKelControl model;
    model.m_strProgramDir = kel::SetupProgramDir(kel::BuiltShippedDir());
    model.SetDefaultLoadCases(nullptr, nullptr, nullptr, 0);
    g_pControl = &model;
    auto member = HMember();
    // The lists match names exactly, so the sample must spell them as the catalogue used here
    // does; the test catalogue has "8" where this name has "8.0".
    member->m_strSection[0] = member->m_strSection[1] = "H-400x200x8.0x13";
    member->m_strSection[2] = "H-300x150x6.5x9";
    member->m_dLb[0] = member->m_dLb[1] = 1500;
    member->m_dScallop[0] = member->m_dScallop[1] = 35;
    // Held through the common base, so one doModal call serves each kind of dialog. Being declared
    // after the model and the member, it is destroyed before them.
    std::unique_ptr<Dialog> dlg;
    if (name == "CElementSectionDlg") {
        auto d = std::make_unique<CElementSectionDlg>();
        d->m_pElement = member.get();
        dlg = std::move(d);
    } else if (name == "CElementMaterialDlg") {
        auto d = std::make_unique<CElementMaterialDlg>();
        d->m_pElement = member.get();
        dlg = std::move(d);
    } else if (name == "CMaterialConstDlg" || name == "CBucklingLengthDlg" ||
               name == "CBucklingFactorDlg" || name == "CSectionLossDlg") {
        // These four share a base class that holds the member pointer, so only the construction
        // differs between them.
        std::unique_ptr<CMemberFieldDlg> d;
        if (name == "CMaterialConstDlg") d = std::make_unique<CMaterialConstDlg>();
        else if (name == "CBucklingLengthDlg") d = std::make_unique<CBucklingLengthDlg>();
        else if (name == "CBucklingFactorDlg") d = std::make_unique<CBucklingFactorDlg>();
        else d = std::make_unique<CSectionLossDlg>();
        d->m_pElement = member.get();
        dlg = std::move(d);
    } else if (name == "CConcreteConstDlg") {
        // Works on its own inputs and takes no member, so there is nothing to connect.
        dlg = std::make_unique<CConcreteConstDlg>();
    } else if (name == "CMomentFactorDlg") {
        auto d = std::make_unique<CMomentFactorDlg>();
        for (int k = 0; k < 2; ++k) d->m_pCombList[k] = &member->m_listCombStress[k];
        // Opens on the short-term combination at position 1, "G+P+W".
        d->m_nResultCategory = 2;
        d->m_nResultIndex = 1;
        dlg = std::move(d);
    } else if (name == "CStressIncreaseDlg") {
        auto d = std::make_unique<CStressIncreaseDlg>();
        d->m_pList = &member->m_listCaseStress;
        d->m_nCaseIndex = 3;
        dlg = std::move(d);
    } else {
        return 2;
    }
    // The exit code is 0 when the dialog is confirmed and 1 when it ends any other way; a name not
    // listed above gives 2.
    const int result = dlg->doModal() == IDOK ? 0 : 1;
    // The control is a local object, so the global pointer is cleared before it goes out of scope.
    g_pControl = nullptr;
    return result;
}

// The test class is defined in this source file and uses Q_OBJECT, so its generated moc code has
// to be included at the end, after the class is complete.
int main(int argc, char** argv) {
    return RunTestsOrShow<DesignDialogsTest>(argc, argv, ShowForScreenshot);
}

#include "design_dialogs_qtest.moc"
