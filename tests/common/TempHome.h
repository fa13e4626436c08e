// Points the settings and the per-user data folder at a fresh temporary folder. Make one
// before QApplication (a global object does), so no QSettings has looked at the real ones.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace kel::test {

class TempHome {
public:
    TempHome() : m_dir(QDir::tempPath() + QStringLiteral("/kelmora-test-XXXXXX")) {
        QDir().mkpath(Config());
        QDir().mkpath(Data());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(Config()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(Data()));
    }
    QString Root() const { return m_dir.path(); }
    QString Config() const { return m_dir.path() + QStringLiteral("/config"); }
    QString Data() const { return m_dir.path() + QStringLiteral("/data"); }
    QString SettingsFile() const { return Config() + QStringLiteral("/Ovik/Kelmora.conf"); }

private:
    QTemporaryDir m_dir;
};

}  // namespace kel::test
