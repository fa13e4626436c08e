/*
 * Writes up to three files under the user's data folder, a MIME package, a desktop entry and an
 * icon, and has the desktop's database tools take in the change. Each content is built in memory
 * and carries kMarker; WriteOurs and RemoveOurs look for that marker before they touch an existing
 * file. Their results decide whether StartTool runs, so an unchanged registration starts no
 * process. StartTool goes through the launcher given to SetToolLauncher when there is one.
 */
#include "platform/qt/ShellRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "platform/core/FileUtil.h"

// Outside any namespace, as the resource initialiser requires; the frame may not exist yet.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace kel {
namespace {

// Marks the files as ours, so a later start may rewrite or remove them.
const QString kMarker = QStringLiteral("X-Kelmora-Registration");

// An empty launcher means that StartTool starts real processes; the local static is built on first
// use, whatever the start-up order.
ToolLauncher& Launcher() {
    static ToolLauncher launcher;
    return launcher;
}

void StartTool(const QString& program, const QStringList& args) {
    if (Launcher()) {
        Launcher()(program, args);
        return;
    }
    // A tool that is not installed gives an empty path and is skipped in silence.
    QString exe = QStandardPaths::findExecutable(program);
    if (!exe.isEmpty()) QProcess::startDetached(exe, args);
}

QString DataHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString XmlEscape(const QString& s) { return s.toHtmlEscaped(); }

// Replaces the file when it is absent or ours and differs; returns whether it is ours now
// and whether it changed.
bool WriteOurs(const QString& path, const QByteArray& content, bool* changed) {
    *changed = false;
    QFile f(path);
    if (f.exists()) {
        if (!f.open(QIODevice::ReadOnly)) return false;
        QByteArray old = f.readAll();
        f.close();
        // A file without the marker belongs to someone else and stays as it is; changed is still
        // false, so no tool runs for it.
        if (!old.contains(kMarker.toUtf8())) return false;
        if (old == content) return true;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    if (!WriteFileReplacing(QFile::encodeName(path).toStdString(), content.toStdString()))
        return false;
    *changed = true;
    return true;
}

// True when a marked file was really removed, which the caller needs to know before it starts a
// tool.
bool RemoveOurs(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    bool ours = f.readAll().contains(kMarker.toUtf8());
    f.close();
    return ours && QFile::remove(path);
}

QString IconFile(const ShellFileType& t) {
    return DataHome() + QStringLiteral("/icons/hicolor/scalable/apps/") + t.baseName +
           QStringLiteral(".svg");
}

// The icon with our mark in a comment before its root element; empty when the resource
// is not there.
QByteArray IconContent(const ShellFileType& t) {
    // Must come before the open, which looks the path up among the registered resources.
    InitIconResources();
    QFile f(t.iconResource);
    if (t.iconResource.isEmpty() || !f.open(QIODevice::ReadOnly)) return QByteArray();
    return "<!-- " + kMarker.toUtf8() + " -->\n" + f.readAll();
}

QString MimeFile(const ShellFileType& t) {
    return DataHome() + QStringLiteral("/mime/packages/") + t.baseName + QStringLiteral(".xml");
}

QString DesktopFile(const ShellFileType& t) {
    return DataHome() + QStringLiteral("/applications/") + t.baseName +
           QStringLiteral(".desktop");
}

QByteArray MimeContent(const ShellFileType& t) {
    // The values go in through one arg call, which fills the place markers in a single pass, so a
    // "%1" inside a description stays as text.
    QString s = QStringLiteral(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<!-- %1 -->\n"
                    "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                    "  <mime-type type=\"%2\">\n"
                    "    <comment>%3</comment>\n"
                    "    <glob pattern=\"%4\"/>\n"
                    "  </mime-type>\n"
                    "</mime-info>\n")
                    .arg(kMarker, XmlEscape(t.mimeType), XmlEscape(t.description),
                         XmlEscape(t.pattern));
    return s.toUtf8();
}

// Values of a desktop entry are single lines.
QString DesktopValue(const QString& s) {
    QString out = s;
    out.replace(QLatin1Char('\n'), QLatin1String(" ")).replace(QLatin1Char('\r'), QLatin1String(" "));
    return out;
}

QByteArray DesktopContent(const QString& programPath, const ShellFileType& t) {
    // "%f" has no digit, so arg leaves it for the desktop, which puts the opened file's path
    // there. The marker is written as the last key, where the ownership check finds it.
    QString s = QStringLiteral(
                    "[Desktop Entry]\n"
                    "Type=Application\n"
                    "Name=%1\n"
                    "Exec=%2 %f\n"
                    "MimeType=%3;\n"
                    "Icon=%4\n"
                    "Terminal=false\n"
                    "%5=true\n")
                    .arg(DesktopValue(t.appName), QuoteDesktopExecArg(programPath),
                         DesktopValue(t.mimeType), DesktopValue(t.baseName), kMarker);
    return s.toUtf8();
}

}  // namespace

// Works in two layers whose order matters: the string escapes come second and double the
// backslashes that the quoting added. For a$b the first layer gives "a\$b" and the second "a\\$b",
// quotes included.
QString QuoteDesktopExecArg(const QString& arg) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument is quoted too, since without the quotes nothing would be left of it.
    bool quote = arg.isEmpty();
    for (QChar c : arg)
        if (reserved.contains(c)) quote = true;
    QString q;
    if (quote) {
        q += QLatin1Char('"');
        for (QChar c : arg) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                c == QLatin1Char('\\'))
                q += QLatin1Char('\\');
            q += c;
        }
        q += QLatin1Char('"');
    } else {
        q = arg;
    }
    // A literal percent sign is doubled, then the value is escaped as a string.
    q.replace(QLatin1Char('%'), QLatin1String("%%"));
    QString out;
    for (QChar c : q) {
        if (c == QLatin1Char('\\')) out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n')) out += QLatin1String("\\n");
        else if (c == QLatin1Char('\t')) out += QLatin1String("\\t");
        else if (c == QLatin1Char('\r')) out += QLatin1String("\\r");
        else out += c;
    }
    return out;
}

bool RegisterShellFileTypes(const QString& programPath, const ShellFileType& type) {
    if (DataHome().isEmpty()) return false;
    bool mimeChanged = false;
    bool desktopChanged = false;
    // Both files are tried even when the first fails, and either failure makes the result false.
    bool mimeOurs = WriteOurs(MimeFile(type), MimeContent(type), &mimeChanged);
    bool desktopOurs =
        WriteOurs(DesktopFile(type), DesktopContent(programPath, type), &desktopChanged);
    // The icon does not decide the association: without it the desktop shows a default one.
    QByteArray icon = IconContent(type);
    bool iconChanged = false;
    if (!icon.isEmpty()) WriteOurs(IconFile(type), icon, &iconChanged);
    // The tool gets the mime folder, the parent of the packages folder that holds the file.
    if (mimeChanged) StartTool(QStringLiteral("update-mime-database"), {DataHome() + "/mime"});
    if (desktopChanged)
        StartTool(QStringLiteral("update-desktop-database"), {DataHome() + "/applications"});
    return mimeOurs && desktopOurs;
}

void UnregisterShellFileTypes(const ShellFileType& type) {
    if (DataHome().isEmpty()) return;
    if (RemoveOurs(MimeFile(type)))
        StartTool(QStringLiteral("update-mime-database"), {DataHome() + "/mime"});
    if (RemoveOurs(DesktopFile(type)))
        StartTool(QStringLiteral("update-desktop-database"), {DataHome() + "/applications"});
    RemoveOurs(IconFile(type));
}

// Returns the launcher it replaces, so the caller can put it back afterwards; an empty one brings
// back real processes.
ToolLauncher SetToolLauncher(ToolLauncher launcher) {
    ToolLauncher old = std::move(Launcher());
    Launcher() = std::move(launcher);
    return old;
}

}  // namespace kel
