#include "platform/qt/Printer.h"

#include <QGuiApplication>
#include <QPageSetupDialog>
#include <QPrinter>

namespace kel {

QPrinter& SharedPrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

void RunPrintSetup(QWidget* parent) {
    // Nobody can answer a modal dialog on the offscreen platform.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    QPageSetupDialog dlg(&SharedPrinter(), parent);
    dlg.exec();
}

}  // namespace kel
