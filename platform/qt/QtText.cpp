/*
 * Both directions go through UTF-8, the form that Qt's std::string functions and the core CP932
 * converters share.
 */
#include "platform/qt/QtText.h"

#include "platform/core/Cp932.h"

namespace kel {

QString FromCp932(const std::string& cp932) {
    return QString::fromStdString(Cp932ToUtf8Lenient(cp932));
}

std::string ToCp932(const QString& text, bool* ok) {
    auto r = Utf8ToCp932(text.toStdString());
    if (ok) *ok = r.has_value();
    return r ? *r : std::string();
}

}  // namespace kel
