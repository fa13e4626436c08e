/*
 * Keeps program settings in QSettings under "section/key". Reads and writes go through WithStore,
 * which uses the store of an open ProfileBatch if there is one and a temporary store otherwise.
 * Getters return the caller's default when a key is missing.
 */
#include "platform/qt/Profile.h"

#include <QSettings>
#include <cstdint>

#include "platform/qt/QtText.h"

namespace kel {
namespace {

QString Key(const char* section, const char* key) {
    return QString::fromUtf8(section) + QLatin1Char('/') + QString::fromUtf8(key);
}

// The store of the open batch; the batches open now.
QSettings* g_batchStore = nullptr;
int g_batchDepth = 0;

// Runs f on the batch's store, or on one opened (and written back) for this call alone.
template <class F>
auto WithStore(F f) {
    if (g_batchStore) return f(*g_batchStore);
    QSettings s(kProfileOrganisation, kProfileApplication);
    return f(s);
}

QVariant Value(const char* section, const char* key) {
    return WithStore([&](QSettings& s) { return s.value(Key(section, key)); });
}

void SetValue(const char* section, const char* key, const QVariant& v) {
    WithStore([&](QSettings& s) { s.setValue(Key(section, key), v); });
}

}  // namespace

ProfileBatch::ProfileBatch() {
    // Nested batches share the outermost one's store: depth 0 to 1 opens it, 1 to 2 reuses it, and
    // the destructor writes it back when the depth is 0 again.
    if (g_batchDepth++ == 0) g_batchStore = new QSettings(kProfileOrganisation, kProfileApplication);
}

ProfileBatch::~ProfileBatch() {
    if (--g_batchDepth > 0) return;
    g_batchStore->sync();
    delete g_batchStore;
    // WithStore decides by this pointer, so it must be null again once the store is deleted.
    g_batchStore = nullptr;
}

int GetProfileInt(const char* section, const char* key, int def) {
    QVariant v = Value(section, key);
    if (!v.isValid()) return def;
    // Stored colours may exceed INT_MAX as unsigned; keep their 32 bits.
    bool ok = false;
    // Going through text reads numbers and numeric strings alike. 4294967295 passes the range test
    // and comes back as -1; 4294967296 or "12a" gives def.
    qlonglong n = v.toString().trimmed().toLongLong(&ok);
    if (!ok || n < INT32_MIN || n > UINT32_MAX) return def;
    return static_cast<int>(static_cast<quint32>(n));
}

void WriteProfileInt(const char* section, const char* key, int value) { SetValue(section, key, value); }

std::string GetProfileString(const char* section, const char* key, const std::string& def) {
    QVariant v = Value(section, key);
    if (!v.isValid()) return def;
    bool ok = false;
    std::string out = ToCp932(v.toString(), &ok);
    // Text that fails the conversion yields the default, not a partial result. A stored empty
    // string is a value and does not fall back to def.
    return ok ? out : def;
}

void WriteProfileString(const char* section, const char* key, const std::string& cp932) {
    SetValue(section, key, FromCp932(cp932));
}

QString GetProfileText(const char* section, const char* key, const QString& def) {
    QVariant v = Value(section, key);
    return v.isValid() ? v.toString() : def;
}

void WriteProfileText(const char* section, const char* key, const QString& value) {
    SetValue(section, key, value);
}

// After this the getters return their defaults again, unlike after writing an empty text.
// QSettings also removes any keys nested below this one.
void RemoveProfileValue(const char* section, const char* key) {
    WithStore([&](QSettings& s) { s.remove(Key(section, key)); });
}

}  // namespace kel
