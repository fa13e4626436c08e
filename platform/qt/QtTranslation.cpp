/*
 * Loads Qt's Japanese base catalogue once and keeps it installed; the application object must
 * exist before the call, as it becomes the translator's parent.
 */
#include "platform/qt/QtTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kel {

bool InstallQtTranslation() {
    // The program speaks Japanese only, whatever the session's locale.
    static QTranslator* translator = nullptr;
    if (translator) return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(t)) {
        delete t;
        return false;
    }
    // Set on success alone, so a failed call can be tried again.
    translator = t;
    return true;
}

}  // namespace kel
