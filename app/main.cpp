#include <QApplication>
#include <cstring>

#include "app/Installer.h"
#include "app/KelApp.h"
#include "platform/qt/QtTranslation.h"

int main(int argc, char** argv) {
    // Exactly "/install", checked before Qt takes its own options out of argv.
    const bool install = argc == 2 && std::strcmp(argv[1], "/install") == 0;
    QApplication app(argc, argv);
    kel::InitNumericLocale();
    kel::InstallQtTranslation();
    if (install) return kel::RunInstallerMode();
    CKelApp theApp;
    if (theApp.InitInstance(QCoreApplication::arguments().mid(1))) theApp.SetExitCode(app.exec());
    return theApp.ExitInstance();
}
