// The desktop's file association for ".kel": a shared-mime-info package, a desktop entry and
// the program icon in the user's data folder ($XDG_DATA_HOME). Files are written only when absent or written
// by us, and the database tools run without a shell; their failure does not matter.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kel {

struct ShellFileType {
    QString mimeType = QStringLiteral("application/x-kelmora");
    QString description = QStringLiteral("Kelmora Document");
    QString pattern = QStringLiteral("*.kel");
    QString appName = QStringLiteral("Kelmora");
    QString baseName = QStringLiteral("kelmora");  // kelmora.xml, kelmora.desktop, kelmora.svg
    // The program icon, installed as the scalable application icon of the theme.
    QString iconResource = QStringLiteral(":/icons/kelmora.svg");
};

// One argument quoted for the Exec key of a desktop entry (quoting rules, then the escapes
// of a string value).
QString QuoteDesktopExecArg(const QString& arg);

// Writes what is missing or out of date; true when both files are ours and current.
bool RegisterShellFileTypes(const QString& programPath, const ShellFileType& type = {});
// Removes our files (others are left alone).
void UnregisterShellFileTypes(const ShellFileType& type = {});

// Starts a program detached; tests replace it to see what would run.
using ToolLauncher = std::function<bool(const QString& program, const QStringList& args)>;
ToolLauncher SetToolLauncher(ToolLauncher launcher);

}  // namespace kel
