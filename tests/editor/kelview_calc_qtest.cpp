// The calculation commands of the graphical view: the log of a failed run, the report rebuilt,
// the document modified, the view idle on the result diagrams; and a run from the menu gives
// the report the core gives for the same document.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <limits>

#include "../common/AppFixture.h"
#include "../common/TempHome.h"
#include "app/Commands.h"
#include "model/DocumentFile.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "platform/qt/MessageBox.h"
#include "report/Report.h"
#include "tests/common/CheckFixture.h"
#include "tests/common/GridFrame.h"

using namespace kel;

// A static object, so it is in place before QTEST_MAIN creates the application and is destroyed
// after main returns.
static kel::test::TempHome g_home;

namespace {

// The log and the report hold CP932 bytes; they are converted here to compare with the literals
// below.
QStringList Utf8(const std::vector<std::string>& cp932) {
    QStringList out;
    for (const std::string& s : cp932) out << QString::fromStdString(Cp932ToUtf8Lenient(s));
    return out;
}

void Ignore(const std::string&) {}

// A one-bay, one-storey portal with its base fixed, a beam load in "G" and a floor load in
// "K" (both off without loads), its combinations and the members' material.
void WritePortal(const QString& path, bool loads) {
    CKelControl m;
    test::GridFrameOptions o;
    o.bays = 1;
    o.storeys = 1;
    if (!loads) o.beamLoad = o.floorLoad = 0.0;
    test::BuildGridFrame(m, o);
    test::AddMaterial(m, "SN400", 235.0, 215.0);
    for (CKelElement* e : m.m_listElements)
        for (std::string& s : e->m_strMaterial) s = "SN400";
    m.m_listLongComb.Emplace("G", 0, 0.0);
    m.m_listShortComb.Emplace("G+K", 0, 0.0);
    m.m_listShortComb.Emplace("G-K", 0, 0.0);
    m.m_strBuildingName = CP932("門形ラーメン");
    // A failed QVERIFY fails the running test but returns only from this helper, not from the test
    // that called it.
    QVERIFY(WriteDocumentFile(QFile::encodeName(path).toStdString(), m, Ignore));
}

}  // namespace

// Runs the calculation commands in an application that init starts and cleanup stops around each
// test. A test writes a portal file, opens it, runs a command and then reads the outcome, largely
// from globals: g_pControl for the model with its log and status, g_arrReportLines for the report.
// The status is set to 0 before a repeated run on a changed model, and is 1 after a completed run
// and -1 after one that stopped.
class CalcCommandTest : public QObject {
    Q_OBJECT

    test::TestApp m_app;
    // One folder for all the tests, so those that use portal.kel write it anew before opening it.
    QTemporaryDir m_dir;

    CMainFrame* Frame() { return m_app.Frame(); }
    CKelView* View() { return m_app.View(); }
    CKelDoc* Doc() { return m_app.Doc(); }
    QString Path(const QString& name) { return m_dir.path() + "/" + name; }
    QStringList Log() { return Utf8(g_pControl->m_arrMessages); }
    QStringList Report() { return Utf8(g_arrReportLines); }

    void Open(const QString& path) {
        QCOMPARE(m_app.App().Docs().OpenDocumentFile(path), OpenResult::opened);
        QVERIFY(!Doc()->IsModified());
    }
    // The menu entry, as the user picks it.
    void FromMenu(int id) {
        QAction* entry = nullptr;
        for (QMenu* menu : Frame()->menuBar()->findChildren<QMenu*>())
            for (QAction* a : menu->actions())
                if (a->data().toInt() == id) entry = a;
        QVERIFY(entry);
        // trigger() does nothing on a disabled action, so this check names the cause before the
        // later ones fail.
        QVERIFY(entry->isEnabled());
        entry->trigger();
    }
    // The core's report of the same document calculated on its own.
    std::vector<std::string> CoreReport(const QString& path, bool tensionOnly) {
        CKelControl core;
        // QVERIFY cannot be used in a function that returns a value, so a failed read gives an
        // empty report, which the caller's check on the line count catches.
        if (ReadDocumentFile(QFile::encodeName(path).toStdString(), core, Ignore) != ReadResult::ok) return {};
        tensionOnly ? core.CalculateTensionOnly() : core.Calculate();
        core.MakeReport(Doc()->GetReportOptions());
        // MakeReport fills the global lines that the application's report uses too, so they are
        // copied out and cleared. Call this before opening the document, or the clearing takes
        // away its report.
        std::vector<std::string> lines = g_arrReportLines;
        ClearReportLines();
        return lines;
    }

private slots:
    void init() { QVERIFY(m_app.Start()); }
    void cleanup() { m_app.Stop(); }

    void aFrameWithoutLoadsStopsAndSaysWhy() {
        WritePortal(Path("unloaded.kel"), false);
        Open(Path("unloaded.kel"));
        ScriptedMessages boxes;
        View()->m_nMode = 4;
        m_app.Router().Execute(ID_CALC_NORMAL);
        const QStringList log = {"E 荷重が登録されていません", "E 計算を中断しました"};
        QCOMPARE(Log(), log);
        QCOMPARE(g_pControl->GetCalcStatus(), -1);
        QVERIFY(Doc()->IsModified());
        QCOMPARE(View()->m_nMode, kIdleMode);
        // The rebuilt report heads with the log; the report says the rest, no box.
        QCOMPARE(Report().mid(0, 3), log + QStringList{""});
        QVERIFY(!Report().contains("□□ 解析結果 □□"));
        QVERIFY(boxes.Shown().empty());
        QVERIFY(g_pControl->m_timeCalcStart > 0);
        QVERIFY(g_pControl->m_timeCalcEnd >= g_pControl->m_timeCalcStart);
    }
    void anEmptyModelSaysSoInABoxAndLeavesNoStaleReport() {
        WritePortal(Path("portal.kel"), true);
        Open(Path("portal.kel"));
        // A completed run comes first, so that there are results that could go stale.
        View()->OnCalcNormal();
        QCOMPARE(g_pControl->GetCalcStatus(), 1);
        QVERIFY(Report().contains("□□ 解析結果 □□"));
        // Every member and joint deleted in the drawing: the report is not rebuilt by edits.
        g_pControl->DeleteElements();
        g_pControl->DeleteJoints();
        g_pControl->SetCalcStatus(0);
        Doc()->SetModifiedFlag(false);
        ScriptedMessages boxes;
        // The log must be exactly two lines on both passes: one carried over from the first run
        // would hold four on the second.
        for (int id : {ID_CALC_NORMAL, ID_CALC_TENSION_ONLY}) {
            boxes.Clear();
            m_app.Router().Execute(id);
            const QStringList log = {"E 部材がありません", "E 計算を中断しました"};
            QCOMPARE(Log(), log);
            QCOMPARE(g_pControl->GetCalcStatus(), -1);
            // With no frame the report is the log alone, without the blank line that follows it in
            // the unloaded case, and the same two lines go into one box.
            QCOMPARE(Report(), log);
            QCOMPARE(boxes.Texts(), QStringList{log.join("\n")});
            QVERIFY(Doc()->IsModified());
            QCOMPARE(View()->m_nMode, kIdleMode);
        }
        // Joints alone are no frame either.
        g_pControl->m_listJoints.Emplace()->SetNumber(1);
        boxes.Clear();
        View()->OnCalcNormal();
        QCOMPARE(Log(), QStringList({"E 部材がありません", "E 計算を中断しました"}));
        QCOMPARE(boxes.Shown().size(), std::size_t(1));
    }
    void aPortalCalculatedFromTheMenuReportsAsTheCoreDoes() {
        WritePortal(Path("portal.kel"), true);
        const std::vector<std::string> normal = CoreReport(Path("portal.kel"), false);
        const std::vector<std::string> tension = CoreReport(Path("portal.kel"), true);
        // Guards the comparisons below: with an empty report from a failed read, or with two equal
        // reports, they could not show that the menu entry ran the right calculation.
        QVERIFY(normal.size() > 40);
        QVERIFY(normal != tension);
        Open(Path("portal.kel"));
        QVERIFY(!Report().contains("□□ 解析結果 □□"));

        // In the member-load mode, zoomed, with switches the calculation replaces.
        Doc()->m_byFigure = 15;
        Doc()->m_byDispValue = 5;
        Doc()->m_byStressValue = 6;
        Doc()->m_bShowSafety = 1;
        Doc()->m_bShowDefAngle = 1;
        for (unsigned char& s : View()->m_bySwitch) s = 1;
        View()->m_bySwitch[kSwNumbers] = 2;
        View()->m_nMode = 6;
        View()->SetScale(35);
        View()->SetSheetScrollSizes(true);
        ScriptedMessages boxes;
        FromMenu(ID_CALC_NORMAL);
        QCOMPARE(g_pControl->GetCalcStatus(), 1);
        QCOMPARE(g_pControl->m_bTensionOnly, 0);
        QCOMPARE(g_arrReportLines, normal);
        QVERIFY(Doc()->IsModified());
        QVERIFY(boxes.Shown().empty());
        QCOMPARE(View()->m_nMode, kIdleMode);
        QCOMPARE(View()->GetScale(), 35);
        for (int i = 0; i < kViewSwitchCount; ++i) {
            // Four switches take the document's values (5, 6, 1, 1), the number switch keeps its
            // 2, and the figure switch ends at 3 although the document holds 15; the rest drop
            // from 1 to 0.
            const int want = i == kSwFigure         ? 3
                             : i == kSwDispValue    ? 5
                             : i == kSwStressValue  ? 6
                             : i == kSwShowSafety   ? 1
                             : i == kSwShowDefAngle ? 1
                             : i == kSwNumbers      ? 2
                                                    : 0;
            QCOMPARE(int(View()->m_bySwitch[i]), want);
        }
        // Idle again, so the combinations can be chosen.
        QVERIFY(Frame()->DialogBar()->Control(IDC_CASE_LONG)->isEnabled());

        // Runs on the model just calculated; the report must equal the core's in full, so nothing
        // of the first run may remain in it.
        FromMenu(ID_CALC_TENSION_ONLY);
        QCOMPARE(g_pControl->GetCalcStatus(), 1);
        QCOMPARE(g_pControl->m_bTensionOnly, 1);
        QCOMPARE(g_arrReportLines, tension);
        QVERIFY(Report().contains("           : 解析方法は引張材の圧縮を無視した繰り返し計算による"));
    }
    void aValueThatIsNotFiniteEndsTheRunInterrupted() {
        WritePortal(Path("portal.kel"), true);
        Open(Path("portal.kel"));
        View()->OnCalcNormal();
        // Spoils one coordinate after a good run, so that results of that run exist and could
        // wrongly show up in the new report.
        g_pControl->FindJoint(2)->SetCoord(0, std::numeric_limits<double>::quiet_NaN());
        g_pControl->SetCalcStatus(0);
        ScriptedMessages boxes;
        View()->OnCalcNormal();
        QCOMPARE(g_pControl->GetCalcStatus(), -1);
        const QStringList log = Log();
        // At least one reason and the closing line; the wording of the reasons is left open.
        QVERIFY(log.size() >= 2);
        QCOMPARE(log.last(), QString("E 計算を中断しました"));
        for (const QString& line : log) QVERIFY2(line.startsWith("E "), qPrintable(line));
        // The report holds no results of the run before.
        QCOMPARE(Report().mid(0, log.size()), log);
        QVERIFY(!Report().contains("□□ 解析結果 □□"));
        QVERIFY(boxes.Shown().empty());
    }
};

// The class has Q_OBJECT in a .cpp file, so its .moc file is included after the class.
QTEST_MAIN(CalcCommandTest)
#include "kelview_calc_qtest.moc"
