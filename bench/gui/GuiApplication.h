// The application object of the benchmarks that need Qt: a widgets application on the
// offscreen platform, made once and kept until the process ends (destroyed among the static
// objects it would outlive Qt's own).
#pragma once

#include <QApplication>

namespace kel::bench {

inline void EnsureGuiApplication() {
    static int argc = 1;
    static char name[] = "kel_bench";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance()) return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}

}  // namespace kel::bench
