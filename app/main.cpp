#include <QApplication>

#include "app/KelApp.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    kel::InitNumericLocale();
    auto window = kel::CreateMainWindow();
    window->show();
    return app.exec();
}
