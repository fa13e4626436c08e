// Unit texts beside unit-dependent values: one (gravitational, SI) pair per kind of value.
#pragma once

#include <QString>

namespace kel {

enum class UnitLabel {
    length,            // "mm" in both systems
    force,             // "t" / "kN"
    moment,            // "tm" / "kNm"
    springPerLength,   // "t/m" / "kN/m"
    springPerRadian,   // "tm/rad" / "kNm/rad"
    memberLoad,        // "荷重：t，t/m，t/m2" / "荷重：kN，kN/m，kN/m2"
    modulus,           // "kg/cm2" / "N/mm2": E, G and the concrete strength
    steelStrength,     // "t/cm2" / "N/mm2": F of the steel materials
    unitWeight,        // "t/m3" / "kN/m3"
};

// unitSystem: 1 SI, anything else gravitational (as g_nUnitSystem).
QString UnitLabelText(UnitLabel label, int unitSystem);

}  // namespace kel
