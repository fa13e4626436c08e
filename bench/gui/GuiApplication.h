// The Qt application the GUI benchmarks need, on the offscreen platform (no display). It
// lives until the process ends: destroyed among the static objects it would outlive Qt's own.
#pragma once

#include <QApplication>

namespace kel::bench {

inline void EnsureGuiApplication() {
    static int argc = 1;
    static char name[] = "kel_bench";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets need the full application; the drawing benchmarks are served by it as well.
    new QApplication(argc, argv);
}

}  // namespace kel::bench
