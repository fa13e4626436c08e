/*
 * Drives a real CKelApp through start, document commands and shutdown, and checks the settings,
 * defaults file, saved documents, titles and questions that result. init() clears the settings and
 * starts a new application for each test, and cleanup() destroys it, which also writes the
 * settings. Tests that look at what is written at the end reset m_app themselves and may call
 * Start() again to read it back. The model is reached through the global g_pControl, so Start()
 * resets the globals before it builds the application. Commands go through the router, while
 * scripted choosers and message boxes answer the dialogs and record what was shown.
 */
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QtTest>
#include <memory>

#include "../common/CountingView.h"
#include "../common/ModelFixture.h"
#include "../common/TempHome.h"
#include "app/Commands.h"
#include "app/KelApp.h"
#include "app/KelDoc.h"
#include "model/DocumentFile.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "model/SteelTable.h"
#include "platform/core/Cp932.h"
#include "platform/qt/Choosers.h"
#include "platform/qt/CommandIds.h"
#include "platform/qt/Fonts.h"
#include "platform/qt/MessageBox.h"

using namespace kel;

// Constructed before main(), and so before QTEST_MAIN creates the application object or a test
// opens the settings.
static kel::test::TempHome g_home;

namespace {

using kel::test::CountingView;

// Writes the model in the document format to memory. Tests compare two states by these bytes,
// which covers every stored value without naming it. Strings passed to the callback are dropped.
std::string Bytes(CKelControl& m) {
    std::string bytes;
    MakeDocumentBytes(m, &bytes, [](const std::string&) {});
    return bytes;
}

// Keeps the order of the list, so comparisons check the order of the cases as well as their
// presence.
QStringList Symbols(const CKelControl& m) {
    QStringList out;
    for (CStressName* c : m.m_listCases) out << QString::fromStdString(c->m_strSymbol);
    return out;
}

QStringList Texts(const kel::OwnedList<CStringTable>& list) {
    QStringList out;
    for (CStringTable* c : list) out << QString::fromStdString(c->m_strText);
    return out;
}

// WriteOnly truncates, so a name can be used again with shorter content. The file is closed when f
// goes out of scope, before the caller opens it through the application. A failed QVERIFY leaves
// only this helper, not the test that called it.
void WriteRaw(const QString& path, const std::string& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), qint64(bytes.size()));
}

// The start of a document file: the banner as the archive writes a string, followed by 40 zero
// bytes so that the data does not stop right behind it.
std::string Banner(const char* banner) {
    CArchive ar(ModelClassRegistry());
    std::string b = banner;
    ar.S(b);
    return ar.Bytes() + std::string(40, '\0');
}

}  // namespace

class DocumentTest : public QObject {
    Q_OBJECT

    std::unique_ptr<CKelApp> m_app;

    // Looked up on each call, because some tests replace m_app. A pointer kept from before a
    // restart would belong to the destroyed application.
    CKelDoc* Doc() { return m_app->Document(); }
    CKelControl& Model() { return *g_pControl; }
    QString File(const QString& name) { return g_home.Root() + "/" + name; }
    // Reads the folder through g_pControl, so a test that needs the path after m_app.reset() takes
    // a copy beforehand.
    QString DefaultsFile() {
        return QString::fromStdString(g_pControl->m_strProgramDir) + "Kelmora.def";
    }
    // Does not clear the settings, so a second call within a test sees what the first application
    // wrote.
    void Start() {
        ResetGlobals();
        m_app = std::make_unique<CKelApp>();
        QVERIFY(m_app->InitInstance({}));
        QVERIFY(Doc());
    }

private slots:
    void init() {
        // The previous test's application wrote its settings when it ended. Without this they
        // would become the starting values of the next test.
        QSettings("Ovik", "Kelmora").clear();
        Start();
    }
    void cleanup() { m_app.reset(); }

    void anEmptyProfileGivesTheDefaults() {
        using S = unsigned char CKelDoc::*;
        // Pointers to members, matched by index with `expected` below. An entry added to one table
        // needs its partner at the same place in the other.
        const S switches[27] = {
            &CKelDoc::m_byFigure,       &CKelDoc::m_bDirMark,        &CKelDoc::m_bAxialColour,
            &CKelDoc::m_byDispValue,    &CKelDoc::m_byStressValue,   &CKelDoc::m_byElmtLoadValue,
            &CKelDoc::m_bShowSection,   &CKelDoc::m_bShowEndCond,    &CKelDoc::m_bShowRigid,
            &CKelDoc::m_bShowStiffRatio, &CKelDoc::m_bShowMatConst,  &CKelDoc::m_bShowKind,
            &CKelDoc::m_bShowLb,        &CKelDoc::m_bShowLk,         &CKelDoc::m_bShowC,
            &CKelDoc::m_bShowMaterial,  &CKelDoc::m_bShowIncrease,   &CKelDoc::m_bShowLoss,
            &CKelDoc::m_bShowSafety,    &CKelDoc::m_bShowDefAngle,   &CKelDoc::m_byJointLoadValue,
            &CKelDoc::m_bShowSupport,   &CKelDoc::m_bShowCoord,      &CKelDoc::m_byNumbers,
            &CKelDoc::m_bGrid,          &CKelDoc::m_bMainLine,       &CKelDoc::m_bSubLine};
        // The values that are not plain switches are 3 for m_byFigure, 7 for m_byStressValue and 3
        // for m_byNumbers.
        const int expected[27] = {3, 1, 1, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                  0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 1, 1};
        for (int i = 0; i < 27; ++i) QCOMPARE(int(Doc()->*switches[i]), expected[i]);

        for (const LogFont* lf : {&Doc()->m_lfNumber, &Doc()->m_lfStress, &Doc()->m_lfOutput}) {
            // -13 pixels stands for 10 points at 96 dpi: 10 * 96 / 72 = 13.3. The settings store
            // the points, as the next test shows.
            QCOMPARE(lf->lfHeight, -13);
            QCOMPARE(lf->lfWeight, 400);
            QCOMPARE(int(lf->lfItalic), 0);
            QCOMPARE(int(lf->lfCharSet), 128);
            QCOMPARE(int(lf->lfOutPrecision), 3);
            QCOMPARE(int(lf->lfPitchAndFamily), 0x11);
            QCOMPARE(lf->FaceName(), CP932("ＭＳ 明朝"));
        }
        const COLORREF colours[18] = {0xFF0000, 0x808080, 0x80,   0x8000,   0x8000, 0xE0E0,
                                      0xE000,   0xE0E0E0, 0,      0x80,     0x8000, 0x800000,
                                      0,        0,        0,      0x8000,   0x800000, 0xFF};
        for (int i = 0; i < 18; ++i) QCOMPARE(Doc()->m_crColour[i], colours[i]);
        for (COLORREF c : Doc()->m_crUser) QCOMPARE(c, COLORREF(0xFFFFFF));

        CKelDoc& d = *Doc();
        // Compared as one list, so the order of the fields has to match the order of the numbers.
        QCOMPARE(QList<int>({d.m_nTopMargin, d.m_nLeftMargin, d.m_nLinesPerPage, d.m_bPrintTitle,
                             d.m_bPrintDisp, d.m_bPrintReact, d.m_bPrintStress, d.m_bPrintComb,
                             d.m_bPrintCheck, d.m_bPrintInput, d.m_bInputFirst, d.m_bPageNo,
                             d.m_nFirstPageNo, d.m_nPagePosX, d.m_nPagePosY, d.m_nPageTB,
                             d.m_nPageLCR}),
                 QList<int>({15, 15, 60, 1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 10, 1, 1}));
        QCOMPARE(d.m_strPageFormat, std::string("-%d-"));
        QCOMPARE(d.m_strBanner, std::string("Kelmora 1.01"));
    }
    void settingsAreWrittenUnderTheirKeysAtTheEnd() {
        Doc()->m_byFigure = 9;
        Doc()->m_bSubLine = 0;
        // -16 must reach the settings as 16 * 72 / 96 = 12 points.
        Doc()->m_lfOutput.lfHeight = -16;
        Doc()->m_lfOutput.lfWeight = 700;
        Doc()->m_lfOutput.lfItalic = 1;
        Doc()->m_lfOutput.SetFaceName(CP932("ＭＳ ゴシック"));
        Doc()->m_crColour[2] = 0x123456;
        Doc()->m_crUser[15] = 0x010203;
        Doc()->m_nLinesPerPage = 55;
        Doc()->m_strPageFormat = CP932("頁%d");
        // Ending the application is what writes the settings, so the file can be checked only
        // after this.
        m_app.reset();
        {
            // Opened by its path to check the file itself, in a block of its own so that it is
            // closed again before Start().
            QSettings s(g_home.SettingsFile(), QSettings::IniFormat);
            QCOMPARE(s.value("View/FrameFigView").toInt(), 9);
            QCOMPARE(s.value("View/SubLineView").toInt(), 0);
            // The document holds the name as CP932 bytes, but the settings hold Unicode text. The
            // page format below is converted in the same way.
            QCOMPARE(s.value("Font/OutputFontName").toString(), QString("ＭＳ ゴシック"));
            QCOMPARE(s.value("Font/OutputFontPoint").toInt(), 12);
            QCOMPARE(s.value("Font/OutputFontWeight").toInt(), 700);
            QCOMPARE(s.value("Font/OutputFontItalic").toInt(), 1);
            // Fonts and colours that were not touched are written too, with their defaults.
            QCOMPARE(s.value("Font/NumberFontPoint").toInt(), 10);
            QCOMPARE(s.value("Color/MormentFigCol").toInt(), 0x123456);
            // The index in the key always has two digits here, from 00 to 15.
            QCOMPARE(s.value("Color/UserDefineCol15").toInt(), 0x010203);
            QCOMPARE(s.value("Color/UserDefineCol00").toInt(), 0xFFFFFF);
            QCOMPARE(s.value("Print/LineMax").toInt(), 55);
            QCOMPARE(s.value("Print/PageFormat").toString(), QString("頁%d"));
        }
        Start();
        QCOMPARE(int(Doc()->m_byFigure), 9);
        QCOMPARE(int(Doc()->m_bSubLine), 0);
        // 12 points are read back as -16, so the height survives the round trip.
        QCOMPARE(Doc()->m_lfOutput.lfHeight, -16);
        QCOMPARE(Doc()->m_lfOutput.FaceName(), CP932("ＭＳ ゴシック"));
        QCOMPARE(Doc()->m_crColour[2], COLORREF(0x123456));
        QCOMPARE(Doc()->m_strPageFormat, CP932("頁%d"));
    }
    void unusableFontsAreCutOrReplaced() {
        // The application has to end first, because its own writing at the end would replace the
        // values set below.
        m_app.reset();
        {
            QSettings s("Ovik", "Kelmora");
            // A face name holds 31 characters and a terminating null, so 40 letters are cut to 31
            // and the font is still used.
            s.setValue("Font/NumberFontName", QString(40, 'A'));
            // A weight out of range is not corrected on its own: the whole font is replaced by the
            // system font. The output font, which has no bad entry, keeps its default.
            s.setValue("Font/StressFontWeight", 5000);
        }
        Start();
        QCOMPARE(Doc()->m_lfNumber.FaceName(), std::string(31, 'A'));
        QVERIFY(Doc()->m_lfStress == SystemFontDescription());
        QCOMPARE(Doc()->m_lfOutput.FaceName(), CP932("ＭＳ 明朝"));
    }

    void aNewDocumentHasTheStandardCasesAndTwoAxes() {
        QCOMPARE(Symbols(Model()), QStringList({"G", "P", "S", "W", "K"}));
        QCOMPARE(Texts(Model().m_listLongComb), QStringList({"G+P"}));
        QCOMPARE(Model().m_listShortComb.size(), size_t(5));
        QCOMPARE(Model().m_listSubLines.size(), size_t(2));
        QCOMPARE(Model().m_listSubLines[0]->m_nKind, 2);
        QCOMPARE(Model().m_listSubLines[1]->m_nKind, 3);
        QCOMPARE(Model().m_listSubLines[0]->m_dPos, 0.0);
        QCOMPARE(Model().m_listSubLines[1]->m_dPos, 0.0);
        QVERIFY(Model().FindSection(g_strDefaultSection, nullptr));
        QVERIFY(Model().FindMaterial(g_strDefaultMaterial));
        QVERIFY(Model().m_listJoints.empty());
        QCOMPARE(m_app->MainWindow()->windowTitle(), QString("無題 - Kelmora"));
        // Filling in the standard cases and axes does not count as a change by the user.
        QVERIFY(!Doc()->IsModified());
    }
    void fileNewKeepsNamesCountersAndStatus() {
        Model().m_strFrameName = CP932("Ｙ１通り");
        Model().m_nNextJointNo = 7;
        Model().m_nNextElementNo = 5;
        Model().SetCalcStatus(1);
        kel::test::AddFullJoint(Model(), 6, 0.0, 0.0);
        // The model was changed directly and the modified flag is not set, so the command runs
        // without asking to save.
        QVERIFY(m_app->Router().Execute(ID_FILE_NEW));
        QVERIFY(Model().m_listJoints.empty());
        QCOMPARE(Model().m_strFrameName, CP932("Ｙ１通り"));
        // The counter stays at 7 although the joints are gone. Clearing all, tested further down,
        // sets it back to 1.
        QCOMPARE(Model().m_nNextJointNo, 7);
        QCOMPARE(Model().m_nNextElementNo, 5);
        QCOMPARE(Model().GetCalcStatus(), 1);
        // Still two axes: the new document's pair replaces the old one and does not add to it.
        QCOMPARE(Model().m_listSubLines.size(), size_t(2));
    }
    void aNewDocumentStartsFromTheDefaultsFile() {
        Model().m_nScale = 50;
        Model().DeleteLoadCases();
        Model().DeleteCombinations();
        kel::test::AddCase(Model(), "D", "死荷重", 1.0);
        Model().m_listLongComb.Emplace("D", 0, 0.0);
        QVERIFY(Doc()->SaveDefaults());
        // Moves the scale away from the saved value, so that the 50 expected below can only come
        // from the file.
        Model().m_nScale = 100;
        QVERIFY(m_app->Docs().OnFileNew());
        QCOMPARE(Model().m_nScale, 50);
        QCOMPARE(Symbols(Model()), QStringList({"D"}));
        QCOMPARE(Texts(Model().m_listLongComb), QStringList({"D"}));
        // Once the file supplies cases, no standard combinations are added, so the short-term list
        // stays empty.
        QVERIFY(Model().m_listShortComb.empty());

        // Combinations without cases: the standard cases and combinations come after them.
        Model().DeleteLoadCases();
        Model().DeleteCombinations();
        Model().m_listLongComb.Emplace("X+Y", 0, 0.0);
        QVERIFY(Doc()->SaveDefaults());
        QVERIFY(m_app->Docs().OnFileNew());
        QCOMPARE(Symbols(Model()), QStringList({"G", "P", "S", "W", "K"}));
        // The file's combination comes first and the standard one is appended, so neither
        // displaces the other.
        QCOMPARE(Texts(Model().m_listLongComb), QStringList({"X+Y", "G+P"}));
        QFile::remove(DefaultsFile());
    }

    void saveCloseAndReopenGiveTheSameModel() {
        Model().DeleteAll();
        kel::test::FillEveryField(Model());
        Doc()->SetModifiedFlag();
        {
            // The chosen name has no extension. The document adds .kel, as the path below shows.
            ScriptedChoosers chooser({File("frame")});
            QVERIFY(m_app->Router().Execute(ID_FILE_SAVE));
        }
        const QString path = File("frame.kel");
        QVERIFY(QFile::exists(path));
        QCOMPARE(m_app->MainWindow()->windowTitle(), QString("frame.kel - Kelmora"));
        QCOMPARE(m_app->RecentFiles().Entries().value(0), path);
        QVERIFY(!Doc()->IsModified());

        // Through a second trip, so values recomputed after reading count as stored.
        QCOMPARE(m_app->Docs().OpenDocumentFile(path), OpenResult::opened);  // already open
        // Empties the model, so that what is checked after opening was read from the file and not
        // left over.
        QVERIFY(m_app->Docs().OnFileNew());
        QVERIFY(Model().m_listJoints.empty());
        QCOMPARE(m_app->Docs().OpenDocumentFile(path), OpenResult::opened);
        QCOMPARE(Model().m_strBuildingName, CP932("テスト事務所棟"));
        QCOMPARE(Model().m_strFrameName, CP932("Ｙ１通り"));
        QCOMPARE(Model().m_listJoints.size(), size_t(3));
        QCOMPARE(Model().m_listElements.size(), size_t(2));
        QCOMPARE(Symbols(Model()), QStringList({"G", "W", "K1"}));
        QCOMPARE(g_nUnitSystem, 0);
        std::string once = Bytes(Model());
        QVERIFY(Doc()->DoSave(File("again.kel")));
        QVERIFY(m_app->Docs().OnFileNew());
        QCOMPARE(m_app->Docs().OpenDocumentFile(File("again.kel")), OpenResult::opened);
        // The bytes were taken after the first reading and are compared after a second save and
        // load, so anything lost or altered on the way shows up.
        QCOMPARE(Bytes(Model()), once);
        QCOMPARE(m_app->MainWindow()->windowTitle(), QString("again.kel - Kelmora"));
    }
    void aRefusedFileKeepsTheOpenDocument() {
        Model().m_strBuildingName = "kept";
        QVERIFY(Doc()->DoSave(File("kept.kel")));
        // Taken before the attempts, to show that a refused file leaves no trace in the model.
        std::string before = Bytes(Model());
        struct Case {
            const char* banner;
            QString message;
        };
        // A different program name and a missing space both count as foreign data. A later version
        // number is recognised as a document and gets a message of its own.
        const Case cases[] = {
            {"Other 1.01", "Kelmoraのデータではありません。"},
            {"Kelmora1.01", "Kelmoraのデータではありません。"},
            {"Kelmora 1.02", "データの読み込み異常です。\nプログラムをバージョンアップして下さい。"},
        };
        for (const Case& c : cases) {
            WriteRaw(File("refused.kel"), Banner(c.banner));
            ScriptedMessages box;
            QCOMPARE(m_app->Docs().OpenDocumentFile(File("refused.kel")), OpenResult::failed);
            QCOMPARE(box.Texts(), QStringList({c.message}));
            QCOMPARE(Bytes(Model()), before);
            QCOMPARE(Doc()->GetPathName(), File("kept.kel"));
            QCOMPARE(m_app->MainWindow()->windowTitle(), QString("kept.kel - Kelmora"));
        }
        // A file that could not be opened must not enter the list of recent files.
        QVERIFY(!m_app->RecentFiles().Entries().contains(File("refused.kel")));
    }
    void aDamagedFileKeepsTheOpenDocument() {
        QVERIFY(Doc()->DoSave(File("good.kel")));
        // Added after saving, so the open model differs from good.kel. Reading good.kel again
        // would therefore not pass as keeping the document.
        kel::test::AddFullJoint(Model(), 1, 0.0, 0.0);
        // Keeps the question about saving from coming up when the next file is opened.
        Doc()->SetModifiedFlag(false);
        const std::string before = Bytes(Model());
        // Twenty bytes leave the 12-character banner whole but end the data soon after it, so the
        // failure comes while reading the contents and not from the banner check.
        WriteRaw(File("damaged.kel"), Banner("Kelmora 1.01").substr(0, 20));
        ScriptedMessages box;
        QCOMPARE(m_app->Docs().OpenDocumentFile(File("damaged.kel")), OpenResult::failed);
        QCOMPARE(box.Texts(), QStringList({"ファイルが壊れているため読み込めません。"}));
        QCOMPARE(Bytes(Model()), before);
        QCOMPARE(Doc()->GetPathName(), File("good.kel"));
        QCOMPARE(m_app->MainWindow()->windowTitle(), QString("good.kel - Kelmora"));
    }
    void anEmptyFileOpensAsANewDocument() {
        kel::test::AddFullJoint(Model(), 1, 0.0, 0.0);
        // With the cases gone, the five expected below must come from the setup of a new document.
        Model().m_listCases.Clear();
        WriteRaw(File("empty.kel"), "");
        QCOMPARE(m_app->Docs().OpenDocumentFile(File("empty.kel")), OpenResult::opened);
        QVERIFY(Model().m_listJoints.empty());
        QCOMPARE(Symbols(Model()), QStringList({"G", "P", "S", "W", "K"}));
        QCOMPARE(Model().m_listSubLines.size(), size_t(2));
        // The document takes the path of the empty file, although its contents are those of a new
        // one.
        QCOMPARE(Doc()->GetPathName(), File("empty.kel"));
        QVERIFY(!Doc()->IsModified());
    }
    void aModifiedDocumentAsksBeforeNewOrOpen() {
        Model().m_strBuildingName = "edited";
        Doc()->SetModifiedFlag();
        ScriptedMessages box;  // cancels
        m_app->Router().Execute(ID_FILE_NEW);
        QVERIFY(Doc()->IsModified());
        QCOMPARE(box.Texts(), QStringList({"無題 への変更を保存しますか?"}));
        QCOMPARE(box.Shown()[0].buttons, MsgButtons::yesNoCancel);
        QCOMPARE(Model().m_strBuildingName, std::string("edited"));
        {
            // A valid file is offered, so the model stays as it was because the question was
            // cancelled and not because opening failed.
            ScriptedChoosers chooser({File("good.kel")});
            m_app->Router().Execute(ID_FILE_OPEN);
        }
        // Opening asked a second time, since cancelling the first question left the document
        // modified.
        QCOMPARE(box.Shown().size(), size_t(2));
        QCOMPARE(Model().m_strBuildingName, std::string("edited"));
    }

    void clearAllAsksThenEmptiesJointsAndMembers() {
        CountingView view;
        Doc()->AddView(&view);
        // With neither joints nor members there is nothing to clear, and the command is disabled.
        QVERIFY(!m_app->Router().Query(ID_EDIT_CLEAR_ALL).m_enabled);
        kel::test::AddFullJoint(Model(), 1, 0.0, 0.0);
        Model().m_listElements.Emplace();
        // Counters and status are moved away from their starting values, so that the reset below
        // can be seen.
        Model().m_nNextJointNo = 9;
        Model().m_nNextElementNo = 9;
        Model().SetCalcStatus(1);
        QVERIFY(m_app->Router().Query(ID_EDIT_CLEAR_ALL).m_enabled);
        {
            ScriptedMessages box({MsgAnswer::no});
            m_app->Router().Execute(ID_EDIT_CLEAR_ALL);
            QCOMPARE(box.Texts(), QStringList({"部材データを全て削除します"}));
            QCOMPARE(box.Shown()[0].buttons, MsgButtons::yesNo);
            QCOMPARE(box.Shown()[0].icon, MsgIcon::warning);
        }
        QCOMPARE(Model().m_listElements.size(), size_t(1));
        // Answering no leaves the views alone as well as the data.
        QCOMPARE(view.updates, 0);
        {
            ScriptedMessages box({MsgAnswer::yes});
            m_app->Router().Execute(ID_EDIT_CLEAR_ALL);
        }
        QVERIFY(Model().m_listJoints.empty());
        QVERIFY(Model().m_listElements.empty());
        QCOMPARE(Model().m_nNextJointNo, 1);
        QCOMPARE(Model().m_nNextElementNo, 1);
        QCOMPARE(Model().GetCalcStatus(), 0);
        QCOMPARE(Model().m_nCaseCount, 1);
        QCOMPARE(Model().m_nLoadFlags, 0);
        // Load cases and axes stay; only joints, members and what depends on them are cleared.
        QCOMPARE(Model().m_listCases.size(), size_t(5));
        QCOMPARE(Model().m_listSubLines.size(), size_t(2));
        QCOMPARE(view.updates, 1);
        QCOMPARE(view.lastHint, 0L);
        // Clearing leaves the document unmodified, even though it removed data.
        QVERIFY(!Doc()->IsModified());
        QVERIFY(!m_app->Router().Query(ID_EDIT_CLEAR_ALL).m_enabled);
    }
    void unitSwitchReadsTheNewSystemsMaterials() {
        CountingView view;
        Doc()->AddView(&view);
        g_nUnitSystem = 1;
        Doc()->SetModifiedFlag(false);
        QVERIFY(m_app->Router().Query(ID_UNIT_SI).m_checked);
        QVERIFY(!m_app->Router().Query(ID_UNIT_GRAVITY).m_checked);
        // Choosing the system already in use does nothing: no modified flag and no repaint.
        m_app->Router().Execute(ID_UNIT_SI);
        QVERIFY(!Doc()->IsModified());
        QCOMPARE(view.updates, 0);

        CSteelRaw* material = Model().FindMaterial(g_strDefaultMaterial);
        QVERIFY(material);
        // Copied before the switch, because the record behind `material` is updated in place. The
        // same pointer is read again afterwards.
        double siF = material->m_dF1;
        m_app->Router().Execute(ID_UNIT_GRAVITY);
        QCOMPARE(g_nUnitSystem, 0);
        QVERIFY(Doc()->IsModified());
        QCOMPARE(view.updates, 1);
        kel::OwnedList<CSteelRaw> gravity;
        // Loads the table for the current unit system, so it has to come after the switch to
        // gravitational units.
        QCOMPARE(LoadSteelRawTable(gravity), 0);
        const CSteelRaw* expected = nullptr;
        // Takes the first entry with the material's name; later entries of the same name are
        // ignored.
        for (CSteelRaw* m : gravity)
            if (!expected && m->m_strName == material->m_strName) expected = m;
        QVERIFY(expected);
        QCOMPARE(material->m_dF1, expected->m_dF1);
        QVERIFY(material->m_dF1 != siF);
        QVERIFY(m_app->Router().Query(ID_UNIT_GRAVITY).m_checked);
        QVERIFY(!m_app->Router().Query(ID_UNIT_SI).m_checked);
    }
    void saveDefaultsSaysWhetherItWorked() {
        Model().m_nScale = 33;
        {
            ScriptedMessages box;
            m_app->Router().Execute(ID_SAVE_DEFAULTS);
            QCOMPARE(box.Texts(), QStringList({"規定値を保存しました"}));
        }
        // Read into a separate model, so that the value must come from the file and not from the
        // open document.
        CKelControl check;
        QVERIFY(LoadDefaultsFile(Doc()->DefaultsPath(), check));
        QCOMPARE(check.m_nScale, 33);

        std::string dir = Model().m_strProgramDir;
        // The folder does not exist, so the file cannot be written. The path is kept as bytes in
        // the file system's encoding, hence encodeName.
        Model().m_strProgramDir = QFile::encodeName(File("no/such/folder/")).toStdString();
        {
            ScriptedMessages box;
            m_app->Router().Execute(ID_SAVE_DEFAULTS);
            QCOMPARE(box.Texts(), QStringList({"規定値を保存できませんでした"}));
        }
        // Restored before DefaultsFile() is called again, as that builds its path from this
        // folder.
        Model().m_strProgramDir = dir;
        QFile::remove(DefaultsFile());
    }
    void theEndWritesTheDefaultsFileOnlyWhenMissing() {
        // A file already there would be left alone at the end, and the first half of the test
        // would read old values.
        QFile::remove(DefaultsFile());
        Model().m_nScale = 77;
        // Copied while the application is alive, since the function reads the model.
        QString path = DefaultsFile();
        m_app.reset();
        CKelControl check;
        QVERIFY(LoadDefaultsFile(QFile::encodeName(path).toStdString(), check));
        QCOMPARE(check.m_nScale, 77);

        Start();
        Model().m_nScale = 88;
        m_app.reset();
        CKelControl again;
        QVERIFY(LoadDefaultsFile(QFile::encodeName(path).toStdString(), again));
        // The second run ended with a scale of 88 but found a file, so the 77 of the first run
        // remains.
        QCOMPARE(again.m_nScale, 77);
        QFile::remove(path);
    }
    void everyDocumentCommandIsEnabled() {
        // Each id is queried in a newly started document, so these commands need no joints,
        // selection or results. A failure prints the id that was disabled.
        for (int id : {int(ID_SET_BASIC_CONDITION), int(ID_VIEW_FONT), int(ID_VIEW_FONT_2),
                       int(ID_VIEW_COLOR), int(ID_SET_LOAD_CONDITION), int(ID_SET_BUILDING_NAME),
                       int(ID_FILE_PRINT_PAGE_SETUP), int(ID_REGISTER_SECTION),
                       int(ID_REGISTER_MATERIAL), int(ID_FILE_NEW), int(ID_FILE_OPEN),
                       int(ID_FILE_SAVE), int(ID_FILE_SAVE_AS), int(ID_SAVE_DEFAULTS),
                       int(ID_APP_ABOUT), int(ID_APP_EXIT)})
            QVERIFY2(m_app->Router().Query(id).m_enabled, QByteArray::number(id));
    }
};

// The Q_OBJECT class is defined in this .cpp, so the code moc generates for it has to be included
// below; no header carries it.
QTEST_MAIN(DocumentTest)
#include "document_qtest.moc"
