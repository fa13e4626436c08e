// Installer mode: the program started with "/install" shows only the installation dialog.
#pragma once

namespace kel {

// Needs the QApplication; runs the installation dialog and returns the program's exit code.
int RunInstallerMode();

}  // namespace kel
