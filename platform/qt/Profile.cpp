#include "platform/qt/Profile.h"

#include <QSettings>
#include <cstdint>

#include "platform/qt/QtText.h"

namespace kel {
namespace {

QString Key(const char* section, const char* key) {
    return QString::fromUtf8(section) + QLatin1Char('/') + QString::fromUtf8(key);
}

QSettings Store() { return QSettings(kProfileOrganisation, kProfileApplication); }

}  // namespace

int GetProfileInt(const char* section, const char* key, int def) {
    QVariant v = Store().value(Key(section, key));
    if (!v.isValid()) return def;
    // Stored colours may exceed INT_MAX as unsigned; keep their 32 bits.
    bool ok = false;
    qlonglong n = v.toString().trimmed().toLongLong(&ok);
    if (!ok || n < INT32_MIN || n > UINT32_MAX) return def;
    return static_cast<int>(static_cast<quint32>(n));
}

void WriteProfileInt(const char* section, const char* key, int value) {
    QSettings s = Store();
    s.setValue(Key(section, key), value);
}

std::string GetProfileString(const char* section, const char* key, const std::string& def) {
    QVariant v = Store().value(Key(section, key));
    if (!v.isValid()) return def;
    bool ok = false;
    std::string out = ToCp932(v.toString(), &ok);
    return ok ? out : def;
}

void WriteProfileString(const char* section, const char* key, const std::string& cp932) {
    QSettings s = Store();
    s.setValue(Key(section, key), FromCp932(cp932));
}

QString GetProfileText(const char* section, const char* key, const QString& def) {
    QVariant v = Store().value(Key(section, key));
    return v.isValid() ? v.toString() : def;
}

void WriteProfileText(const char* section, const char* key, const QString& value) {
    QSettings s = Store();
    s.setValue(Key(section, key), value);
}

void RemoveProfileValue(const char* section, const char* key) {
    QSettings s = Store();
    s.remove(Key(section, key));
}

}  // namespace kel
