// What the frame drawing reads of the document: its display switches, colours and the two
// view fonts, as plain values (the document itself lives on the Qt side).
#pragma once

#include "platform/core/ColorRef.h"
#include "platform/core/LogFont.h"

namespace kel {

// The document's display switches by index; the first 24 form the block the view copies.
enum DisplaySwitch : int {
    kSwFigure = 0,        // diagrams: 1 displacement, 2 moment, 4 joint loads, 8 member loads
    kSwDirMark,           // member direction marks
    kSwAxialColour,       // colour members by their axial force
    kSwDispValue,         // 1 horizontal, 2 vertical, 4 rotation
    kSwStressValue,       // 1 moment, 2 shear, 4 axial
    kSwElmtLoadValue,     // 1 moment, 2 shear, 4 axial
    kSwShowSection,
    kSwShowEndCond,
    kSwShowRigid,
    kSwShowStiffRatio,
    kSwShowMatConst,
    kSwShowKind,
    kSwShowLb,
    kSwShowLk,
    kSwShowC,
    kSwShowMaterial,
    kSwShowIncrease,
    kSwShowLoss,
    kSwShowSafety,        // 1: three ratios per member, else the largest only
    kSwShowDefAngle,
    kSwJointLoadValue,    // 1 horizontal, 2 vertical, 4 rotation
    kSwShowSupport,
    kSwShowCoord,
    kSwNumbers,           // 1 joint numbers, 2 member numbers
    kSwGrid,              // the last three are always read from the document
    kSwMainLine,
    kSwSubLine,
    kSwitchCount,
    kViewSwitchCount = kSwGrid,
};

inline constexpr int kColourCount = 18;

struct DocDrawSettings {
    unsigned char switches[kSwitchCount] = {};
    COLORREF colours[kColourCount] = {};
    LogFont numberFont;  // joint and member numbers, the title
    LogFont stressFont;  // every other text
    bool operator==(const DocDrawSettings&) const = default;
};

}  // namespace kel
