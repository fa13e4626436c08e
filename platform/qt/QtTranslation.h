// Qt's own texts (the file, print and page-setup dialogs, the standard buttons) in Japanese,
// as the platform's common dialogs speak the user's language.
#pragma once

namespace kel {

// Loads Qt's Japanese translation into the application; false when it is not installed.
bool InstallQtTranslation();

}  // namespace kel
