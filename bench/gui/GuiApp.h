// What the Qt benchmarks share: the application they paint under (offscreen, settings and
// data in a temporary folder), and the large frame they draw.
#pragma once

#include <QApplication>

#include "model/Globals.h"
#include "model/KelControl.h"
#include "tests/common/GridFrame.h"
#include "tests/common/TempHome.h"

namespace kel::bench {

// It lives until the process ends: destroyed among the static objects it would outlive
// Qt's own.
inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "kel_bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance()) return;
    new kel::test::TempHome;  // before anything reads the settings
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}

// A 100-bay, 100-storey frame (20,100 members, 10,201 joints, 600 m by 350 m) on a sheet
// that holds it; at 1/1200 it spans 1920 pixels.
inline void BuildLargeFrame(CKelControl& model) {
    ResetGlobals();
    kel::test::GridFrameOptions o;
    o.bays = 100;
    o.storeys = 100;
    kel::test::BuildGridFrame(model, o);
    model.m_sizeOrigin = {10000, 10000};
    model.m_sizeArea = {620000, 370000};
    model.m_nScale = 1200;
}

}  // namespace kel::bench
