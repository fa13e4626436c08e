// The one printer setting of the program: print setup, the views' printing and the preview
// all use it.
#pragma once

class QPrinter;
class QWidget;

namespace kel {

QPrinter& SharedPrinter();

// File > Print Setup: the page and printer settings on the shared printer.
void RunPrintSetup(QWidget* parent);

}  // namespace kel
