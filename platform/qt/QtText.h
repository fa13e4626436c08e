// CP932 <-> Qt text, at the GUI boundary only.
#pragma once

#include <QString>
#include <string>

namespace kel {

// For display: undecodable bytes show as U+FFFD.
QString FromCp932(const std::string& cp932);
// nullopt-like: ok is false when some character has no CP932 form (the result is then empty).
std::string ToCp932(const QString& text, bool* ok = nullptr);

}  // namespace kel
