/*
 * Tests message boxes and file choosers without a user, and the conversion between Qt strings and
 * CP932. While a scripted object lives, it answers the calls in order and records them; without
 * one, an offscreen run gets the cancelling answer.
 */
#include <QApplication>
#include <QtTest>

#include "platform/core/Cp932.h"
#include "platform/qt/Choosers.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/QtText.h"

using namespace kel;

class MessagesTest : public QObject {
    Q_OBJECT
private slots:
    void scriptedAnswersAndRecords() {
        ScriptedMessages script({MsgAnswer::yes});
        QCOMPARE(ShowMessage("削除しますか？", MsgButtons::yesNo), MsgAnswer::yes);
        // Past the script each box gets its safe default.
        QCOMPARE(ShowMessageCp932(CP932("削除します。"), MsgButtons::okCancel), MsgAnswer::cancel);
        // The only scripted answer went to the first box. Past it the default depends on the
        // buttons: cancel for okCancel, no for yesNo.
        QCOMPARE(ShowMessage("x", MsgButtons::yesNo), MsgAnswer::no);
        QCOMPARE(script.Texts(), QStringList({"削除しますか？", "削除します。", "x"}));
        QCOMPARE(script.Shown()[0].icon, MsgIcon::warning);
    }
    void hooksNest() {
        ScriptedMessages outer;
        {
            ScriptedMessages inner;
            ShowMessage("inner");
            QCOMPARE(inner.Shown().size(), size_t(1));
        }
        // The end of the inner script gives control back to the outer one, which must not have
        // recorded "inner".
        ShowMessage("outer");
        QCOMPARE(outer.Texts(), QStringList({"outer"}));
    }
    void offscreenWithoutHookNeverBlocks() {
        QCOMPARE(ShowMessage("nobody answers", MsgButtons::okCancel), MsgAnswer::cancel);
        QCOMPARE(ChooseOpenFile(nullptr, "c", QString(), QString()), QString());
    }
    void choosersAreScripted() {
        ScriptedChoosers script({"/tmp/a.kel"});
        QCOMPARE(ChooseSaveFile(nullptr, "保存", "/tmp", "*.kel"), QString("/tmp/a.kel"));
        // The one scripted path is used up, so this call counts as cancelled and returns an empty
        // string.
        QCOMPARE(ChooseDirectory(nullptr, "d", "/"), QString());
        QCOMPARE(script.Requests().size(), size_t(2));
        QCOMPARE(script.Requests()[1].kind, ChooserKind::directory);
    }
    void textBoundary() {
        bool ok = false;
        QCOMPARE(ToCp932("固定①", &ok), CP932("固定①"));
        QVERIFY(ok);
        // CP932 has no code for this character, which is reported through the flag.
        ToCp932("😀", &ok);
        QVERIFY(!ok);
        QCOMPARE(FromCp932(std::string("A\xFF", 2)), QString("A\uFFFD"));
    }
};

QTEST_MAIN(MessagesTest)
#include "messages_qtest.moc"
