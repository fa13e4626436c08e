// The command line of a document program: an optional document path and the shell's
// switches. Switches begin with '-', or with '/' when the rest is one word that names no
// file (absolute paths begin with '/' too); one that is not known is ignored.
#pragma once

#include <QString>
#include <QStringList>

namespace kel {

struct CommandLineInfo {
    enum Shell { fileNew, fileOpen, filePrint, filePrintTo, fileDDE, appUnregister };
    Shell m_nShellCommand = fileNew;
    QString m_strFileName;
    QString m_strPrinterName;
    QString m_strDriverName;
    QString m_strPortName;
    bool m_bRunEmbedded = false;
    bool m_bRunAutomated = false;
};

// args: the arguments after the program name.
CommandLineInfo ParseCommandLine(const QStringList& args);

}  // namespace kel
