// The large frame the drawing benchmarks draw.
#pragma once

#include "model/Globals.h"
#include "model/KelControl.h"
#include "tests/common/GridFrame.h"

namespace kel::bench {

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
