#include <QApplication>
#include <QtTest>

#include "app/KelApp.h"
#include "platform/core/Format.h"

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void numbersUseThePointAfterStartUp() {
        kel::InitNumericLocale();
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.2f", 1.5);
        QCOMPARE(QString(buf), QString("1.50"));
        QCOMPARE(QString::fromStdString(kel::Format("%.2f", 1.5)), QString("1.50"));
    }
    void mainWindowHasTheProgramTitle() {
        auto w = kel::CreateMainWindow();
        w->show();
        QCOMPARE(w->windowTitle(), QString("Kelmora"));
    }
};

QTEST_MAIN(StartupTest)
#include "startup_qtest.moc"
