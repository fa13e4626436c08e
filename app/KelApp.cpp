#include "app/KelApp.h"

#include <clocale>

namespace kel {

void InitNumericLocale() { std::setlocale(LC_NUMERIC, "C"); }

std::unique_ptr<QMainWindow> CreateMainWindow() {
    auto w = std::make_unique<QMainWindow>();
    w->setWindowTitle(QStringLiteral("Kelmora"));
    w->resize(1000, 700);
    return w;
}

}  // namespace kel
