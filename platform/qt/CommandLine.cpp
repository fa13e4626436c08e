/*
 * Sorts arguments from left to right into switches, which set a shell command or a mode, and plain
 * words, which fill the file, printer, driver and port names in that order. Order matters: words
 * after the file name count as printer details only once the pt switch has been seen.
 */
#include "platform/qt/CommandLine.h"

#include <QFileInfo>

namespace kel {
namespace {

// Absolute paths begin with '/' here: a switch is one word, and an existing file is a file.
bool IsFlag(const QString& a) {
    // An empty argument or a lone "-" or "/" is a plain word.
    if (a.size() < 2) return false;
    if (a[0] == QLatin1Char('-')) return true;
    if (a[0] != QLatin1Char('/')) return false;
    // "/p" is a switch unless a file of that path exists; "/home/a.txt" has a second slash and is
    // a path.
    return a.indexOf(QLatin1Char('/'), 1) < 0 && !QFileInfo(a).isFile();
}

void ParseFlag(CommandLineInfo& info, const QString& flag) {
    // The shell's switches are case-sensitive; the registration and automation ones are not.
    auto is = [&](const char* name) { return flag.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    // A later command switch replaces an earlier one.
    if (flag == QLatin1String("pt"))
        info.m_nShellCommand = CommandLineInfo::filePrintTo;
    else if (flag == QLatin1String("p"))
        info.m_nShellCommand = CommandLineInfo::filePrint;
    else if (is("Unregister") || is("Unregserver"))
        info.m_nShellCommand = CommandLineInfo::appUnregister;
    else if (flag == QLatin1String("dde"))
        info.m_nShellCommand = CommandLineInfo::fileDDE;
    else if (is("Embedding"))
        info.m_bRunEmbedded = true;
    else if (is("Automation"))
        info.m_bRunAutomated = true;
}

void ParseNotFlag(CommandLineInfo& info, const QString& param) {
    // A word that finds no free place is dropped.
    if (info.m_strFileName.isEmpty())
        info.m_strFileName = param;
    else if (info.m_nShellCommand == CommandLineInfo::filePrintTo && info.m_strPrinterName.isEmpty())
        info.m_strPrinterName = param;
    else if (info.m_nShellCommand == CommandLineInfo::filePrintTo && info.m_strDriverName.isEmpty())
        info.m_strDriverName = param;
    else if (info.m_nShellCommand == CommandLineInfo::filePrintTo && info.m_strPortName.isEmpty())
        info.m_strPortName = param;
}

}  // namespace

CommandLineInfo ParseCommandLine(const QStringList& args) {
    CommandLineInfo info;
    for (const QString& a : args) {
        if (IsFlag(a))
            ParseFlag(info, a.mid(1));
        else
            ParseNotFlag(info, a);
    }
    // Only the default changes: "a.txt" alone becomes fileOpen, while "-p a.txt" stays filePrint.
    if (info.m_nShellCommand == CommandLineInfo::fileNew && !info.m_strFileName.isEmpty())
        info.m_nShellCommand = CommandLineInfo::fileOpen;
    return info;
}

}  // namespace kel
