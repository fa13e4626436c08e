/*
 * Exercises command routing: a CommandRouter asks its targets in the order pane, document, frame,
 * application, and the first one that knows an id decides. Targets register run handlers with
 * OnCommand and state handlers with OnUpdate, or the range forms of both. Query reports the
 * resulting state, Execute runs the command only if that state is enabled, and the QActions made
 * by the router mirror it. The router refers to targets owned elsewhere, so replacing, clearing or
 * destroying a target has to change the answers.
 */
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>

#include "platform/qt/CommandRouter.h"

using namespace kel;

namespace {

// A target that records which of its handlers ran.
struct Recorder : CommandTarget {
    explicit Recorder(QString name, QStringList* log) : name(std::move(name)), log(log) {}
    // The handler captures this, so a Recorder has to stay in place for as long as commands can
    // reach it. It appends name and id, for example "pane1".
    void Handle(int id) { OnCommand(id, [this, id] { *log << name + QString::number(id); }); }
    QString name;
    QStringList* log;
};

}  // namespace

class CommandsTest : public QObject {
    Q_OBJECT
private slots:
    void firstTargetInTheChainWithAHandlerRuns() {
        QStringList log;
        Recorder pane("pane", &log), doc("doc", &log), frame("frame", &log), app("app", &log);
        CommandRouter r;
        r.SetTarget(CommandRouter::pane, &pane);
        r.SetTarget(CommandRouter::document, &doc);
        r.SetTarget(CommandRouter::frame, &frame);
        r.SetTarget(CommandRouter::application, &app);
        // Each id is handled by one target fewer than the id before it, so ids 1 to 4 must stop at
        // pane, document, frame and application in turn.
        for (Recorder* t : {&pane, &doc, &frame, &app}) t->Handle(1);  // everybody
        for (Recorder* t : {&doc, &frame, &app}) t->Handle(2);
        for (Recorder* t : {&frame, &app}) t->Handle(3);
        app.Handle(4);
        for (int id : {1, 2, 3, 4}) QVERIFY(r.Execute(id));
        QCOMPARE(log, QStringList({"pane1", "doc2", "frame3", "app4"}));

        // Without its pane (the report pane has no handler for a view command) it goes on.
        r.SetTarget(CommandRouter::pane, nullptr);
        log.clear();
        r.Execute(1);
        QCOMPARE(log, QStringList({"doc1"}));
        QVERIFY(!r.Execute(99));
    }
    void updateHandlersDecideElseAHandlerMeansEnabled() {
        QStringList log;
        Recorder pane("pane", &log), doc("doc", &log);
        CommandRouter r;
        r.SetTarget(CommandRouter::pane, &pane);
        r.SetTarget(CommandRouter::document, &doc);
        doc.Handle(10);
        doc.Handle(11);
        bool allow = false;
        // Captures allow by reference, so changing the flag below alters the next answer without
        // registering again.
        doc.OnUpdate(11, [&](CmdUI& ui) { ui.Enable(allow); });
        // An update handler that leaves Enable alone leaves the command enabled, even with no run
        // handler registered for it.
        pane.OnUpdate(12, [](CmdUI& ui) { ui.SetCheck(1); });  // no handler anywhere
        doc.OnUpdate(12, [](CmdUI& ui) { ui.Enable(false); });  // never asked: the pane decided

        QVERIFY(r.Query(10).m_enabled);
        QVERIFY(!r.Query(13).m_enabled);  // nobody handles it
        QVERIFY(!r.Query(11).m_enabled);
        CmdUI checked = r.Query(12);
        QVERIFY(checked.m_enabled && checked.m_checkable && checked.m_checked);

        // A disabled command does not run.
        QVERIFY(!r.Execute(11));
        allow = true;
        QVERIFY(r.Execute(11));
        // A single entry proves that the refused Execute did not reach the handler.
        QCOMPARE(log, QStringList({"doc11"}));
    }
    void rangesServeEachIdInThem() {
        CommandTarget app;
        QList<int> ran;
        // Both ends of the range belong to it: 103 runs below and 104 does not.
        app.OnCommandRange(100, 103, [&](int id) { ran << id; });
        app.OnUpdateRange(100, 103, [](CmdUI& ui) {
            // For id 102 this gives 102 - 99 = 3, hence "&3", and the next line hides the action
            // because 102 is not below 102.
            ui.SetText(QString("&%1").arg(ui.m_nID - 99));
            ui.SetVisible(ui.m_nID < 102);
        });
        CommandRouter r;
        r.SetTarget(CommandRouter::application, &app);
        r.Execute(101);
        r.Execute(103);
        r.Execute(104);
        QCOMPARE(ran, QList<int>({101, 103}));
        QAction* a = r.Action(102, "ID_FILE_MRU_FILE3", "x");
        r.UpdateActions();
        QCOMPARE(a->text(), QString("&3"));
        QVERIFY(!a->isVisible());
    }
    void actionsFollowTheChainAndRunTheirCommand() {
        CommandTarget doc;
        int saves = 0;
        bool modified = false;
        doc.OnCommand(57603, [&] { ++saves; modified = false; });
        doc.OnUpdate(57603, [&](CmdUI& ui) { ui.Enable(modified); });
        CommandRouter r;
        r.SetTarget(CommandRouter::document, &doc);
        QAction* save = r.Action(57603, "ID_FILE_SAVE", "上書き保存(&S)");
        // Asking again by id alone returns the existing action rather than a second one.
        QCOMPARE(r.Action(57603), save);
        QCOMPARE(save->objectName(), QString("ID_FILE_SAVE"));
        r.UpdateActions();
        QVERIFY(!save->isEnabled());
        modified = true;
        r.UpdateActions();
        QVERIFY(save->isEnabled());
        // Triggering a disabled QAction does nothing, so the action has to be enabled first. The
        // handler then clears modified, which makes the update handler disable the action.
        save->trigger();
        QCOMPARE(saves, 1);
        // The command refreshed the actions itself.
        QVERIFY(!save->isEnabled());
    }
    void focusChangesRefreshTheActions() {
        QWidget w;
        auto* graphic = new QLineEdit(&w);
        auto* report = new QLineEdit(&w);
        auto* layout = new QVBoxLayout(&w);
        layout->addWidget(graphic);
        layout->addWidget(report);
        CommandTarget view;
        view.OnCommand(32780, [] {});
        // Declared after the window and the view, so it is destroyed first. As the context object
        // of the connection below, it takes the connection with it, and the lambda can't run while
        // the other locals are being torn down.
        CommandRouter r;
        QAction* draw = r.Action(32780, "ID_DRAW");
        // What the frame does: the focused pane becomes the first target.
        connect(qApp, &QApplication::focusChanged, &r, [&](QWidget*, QWidget* now) {
            r.SetTarget(CommandRouter::pane, now == graphic ? &view : nullptr);
        });
        w.show();
        QApplication::setActiveWindow(&w);
        graphic->setFocus();
        // Focus and the refresh may arrive through the event loop, so the check is retried until
        // it holds or times out. No call to UpdateActions is made here.
        QTRY_VERIFY(draw->isEnabled());
        report->setFocus();
        QTRY_VERIFY(!draw->isEnabled());
    }
    void aTargetThatEndsLeavesTheChain() {
        CommandRouter r;
        {
            // Destroyed at the end of this block while still registered; the router must then hold
            // a null pointer instead of a dangling one.
            auto doc = std::make_unique<CommandTarget>();
            doc->OnCommand(1, [] {});
            r.SetTarget(CommandRouter::document, doc.get());
            QVERIFY(r.Query(1).m_enabled);
        }
        QCOMPARE(r.Target(CommandRouter::document), nullptr);
        QVERIFY(!r.Execute(1));
    }
};

// Supplies main with a QApplication, which the widgets and actions need.
QTEST_MAIN(CommandsTest)
#include "commands_qtest.moc"
