// The DXF export command of the graphical view: the name it proposes, the chooser it asks,
// the file it writes (the same whatever the view's zoom, read by an independent reader for a
// calculated frame) and what it says when the file cannot be written.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "../common/AppFixture.h"
#include "../common/CommaLocale.h"
#include "../common/TempHome.h"
#include "DxfReader.h"
#include "ViewEvents.h"
#include "app/Commands.h"
#include "editor/dxf/DxfCanvas.h"
#include "model/KelControl.h"
#include "platform/core/Cp932.h"
#include "platform/core/FileUtil.h"
#include "platform/qt/Choosers.h"
#include "platform/qt/MessageBox.h"
#include "tests/common/CheckFixture.h"
#include "tests/common/GridFrame.h"

using namespace kel;

static kel::test::TempHome g_home;

namespace {

std::string ReadBytes(const QString& path) {
    std::string bytes;
    ReadWholeFile(QFile::encodeName(path).toStdString(), &bytes);
    return bytes;
}

// The file up to its ENTITIES section: header and tables.
std::string HeaderAndTables(const std::string& file) {
    const std::string entities = "  2\r\nENTITIES\r\n";
    const std::size_t at = file.find(entities);
    return at == std::string::npos ? std::string() : file.substr(0, at + entities.size());
}

}  // namespace

class DxfCommandTest : public QObject {
    Q_OBJECT

    test::TestApp m_app;
    std::unique_ptr<QTemporaryDir> m_dir;

    CKelView* View() { return m_app.View(); }
    CKelDoc* Doc() { return m_app.Doc(); }
    CKelControl& Model() { return *g_pControl; }
    QString Path(const QString& name) { return m_dir->path() + "/" + name; }
    // The export answered with a file name; the chooser's one request.
    ChooserRequest Export(const QString& answer) {
        ScriptedChoosers chooser({answer});
        m_app.Router().Execute(ID_FILE_SAVE_DXF);
        QApplication::processEvents();
        return chooser.Requests().empty() ? ChooserRequest{} : chooser.Requests()[0];
    }
    // A portal of one bay and storey with its loads, material and a Japanese frame name.
    void AddPortal() {
        test::GridFrameOptions o;
        o.bays = 1;
        o.storeys = 1;
        test::BuildGridFrame(Model(), o);
        test::AddMaterial(Model(), "SN400", 235.0, 215.0);
        for (CKelElement* e : Model().m_listElements)
            for (std::string& s : e->m_strMaterial) s = "SN400";
        Model().m_strFrameName = CP932("Ｙ１通り %s");
        Doc()->UpdateAllViews(nullptr);
    }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_app.Start());
        test::ShowFrame(m_app.Frame());
    }
    void cleanup() {
        m_app.Stop();
        test::RestoreCLocale();
    }

    void theProposedNameReplacesOnlyTheFilesExtension() {
        const struct {
            const char* path;
            const char* proposed;
        } cases[] = {
            {"/data/frame1.kel", "/data/frame1.dxf"},
            {"/data/frame1.v2.kel", "/data/frame1.v2.dxf"},
            {"/home/first.last/frame", "/home/first.last/frame.dxf"},
            {"", ".dxf"},  // untitled: in the current folder
        };
        for (const auto& c : cases) QCOMPARE(CKelView::DxfExportName(c.path), QString(c.proposed));
    }

    void theExportAsksForAFileAndWritesTheSheetAtTheModelsScale() {
        AddPortal();
        Doc()->SetPathName(Path("frame.v2.kel"), false);
        Doc()->SetModifiedFlag(false);
        const ChooserRequest request = Export(Path("plan.dxf"));
        QCOMPARE(int(request.kind), int(ChooserKind::saveFile));
        QCOMPARE(request.startPath, Path("frame.v2.dxf"));
        QCOMPARE(request.filter, QString("DXFﾌｧｲﾙ(*.dxf)"));
        QCOMPARE(request.defaultSuffix, QString("dxf"));
        QCOMPARE(request.caption, QString("名前を付けて保存"));
        const std::string written = ReadBytes(Path("plan.dxf"));
        // What the view draws, in the screen's fonts; the header and tables of any new sheet.
        const std::string expected = Path("expected.dxf").toStdString();
        QVERIFY(ExportDrawingDxf(*View(), View()->DrawSettings(), View()->Measurer(), expected));
        QCOMPARE(written, ReadBytes(Path("expected.dxf")));
        QCOMPARE(HeaderAndTables(written),
                 HeaderAndTables(ReadBytes(QString(KEL_TEST_DATA) + "/dxf/default.dxf")));
        QVERIFY(written.find(CP932("Ｙ１通り G")) != std::string::npos);
        QVERIFY(!Doc()->IsModified());

        // Zoomed in and scrolled: the same file, and the view stays where it was.
        View()->SetScale(35);
        View()->SetSheetScrollSizes(true);
        View()->horizontalScrollBar()->setValue(View()->horizontalScrollBar()->maximum() / 2);
        const int h = View()->horizontalScrollBar()->value();
        const int renders = View()->FrameRenderCount();
        Export(Path("zoomed.dxf"));
        QCOMPARE(ReadBytes(Path("zoomed.dxf")), written);
        QCOMPARE(View()->GetScale(), 35);
        QCOMPARE(View()->horizontalScrollBar()->value(), h);
        QTRY_VERIFY(View()->FrameRenderCount() > renders);  // painted again
    }

    void headerAndTablesDoNotFollowTheLocale() {
        if (!test::UseCommaLocale()) QSKIP("no comma-decimal locale here");
        Export(Path("comma.dxf"));
        QCOMPARE(HeaderAndTables(ReadBytes(Path("comma.dxf"))),
                 HeaderAndTables(ReadBytes(QString(KEL_TEST_DATA) + "/dxf/default.dxf")));
    }

    void cancelWritesNothingAndAFailedWriteIsReported() {
        ScriptedMessages box;
        const ChooserRequest request = Export(QString());
        QCOMPARE(request.startPath, QString(".dxf"));  // untitled
        QVERIFY(box.Shown().empty());
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{});

        Export(Path("no/such/folder/plan.dxf"));
        QCOMPARE(box.Texts(), QStringList{Path("no/such/folder/plan.dxf") + " に書き込めませんでした。"});
        // An older file that may not be written stays as it was, and nothing is left beside it.
        QFile old(Path("kept.dxf"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        QVERIFY(old.setPermissions(QFile::ReadOwner));
        box.Clear();
        Export(Path("kept.dxf"));
        QCOMPARE(box.Texts(), QStringList{Path("kept.dxf") + " に書き込めませんでした。"});
        QCOMPARE(ReadBytes(Path("kept.dxf")), std::string("old"));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"kept.dxf"});
    }

    void aCalculatedFrameIsReadByAnIndependentReader() {
        if (!test::DxfReaderAvailable()) QSKIP("python3-ezdxf is not installed (tools/install-deps.sh installs it)");
        AddPortal();
        View()->OnCalcNormal();
        QCOMPARE(Model().GetCalcStatus(), 1);
        View()->m_bySwitch[kSwNumbers] = 3;
        Export(Path("calculated.dxf"));
        const test::DxfReading out = test::ReadDxf(QFile::encodeName(Path("calculated.dxf")).toStdString());
        QVERIFY2(out.status == 0, out.firstLine.c_str());
        QCOMPARE(out.audit, std::string("0"));
        for (const std::string& layer : test::AllDxfLayers())
            QVERIFY2(std::find(out.layers.begin(), out.layers.end(), layer) != out.layers.end(), layer.c_str());
        // The axes; members, supports, joints and the title; the displaced shape dotted on
        // layer 3, the moment diagram on layer 2; the numbers on 6; the stress values, moments,
        // shears and axial forces, on 7, 8 and 9.
        std::map<std::string, int> entities = out.entities;
        QVERIFY(entities["LINE Layer_3 CONTINUOUS"] > 0);
        entities.erase("LINE Layer_3 CONTINUOUS");  // as many segments as the curves take
        const std::map<std::string, int> fixed = {
            {"LINE Layer_1 CONTINUOUS", 2}, {"LINE Layer_2 CONTINUOUS", 3 + 2 * 4},
            {"CIRCLE Layer_2 -", 4},        {"TEXT Layer_2 -", 1},
            {"LINE Layer_4 DOT", 3},        {"TEXT Layer_7 -", 3 + 4},
            {"TEXT Layer_8 -", 3 * 3},      {"TEXT Layer_9 -", 3 * 2},
            {"TEXT Layer_10 -", 3 * 2},
        };
        QCOMPARE(entities, fixed);
        QCOMPARE(out.texts.front(), std::string("Layer_2 Ｙ１通り G"));
        // Every value is a signed number with two decimals.
        const QRegularExpression value(QStringLiteral("^Layer_(8|9|10) [+-][0-9]+\\.[0-9]{2}$"));
        int values = 0;
        for (const std::string& text : out.texts)
            if (!text.starts_with("Layer_2 ") && !text.starts_with("Layer_7 ")) {
                QVERIFY2(value.match(QString::fromStdString(text)).hasMatch(), text.c_str());
                ++values;
            }
        QCOMPARE(values, 3 * 7);
    }
};

QTEST_MAIN(DxfCommandTest)
#include "kelview_dxf_qtest.moc"
