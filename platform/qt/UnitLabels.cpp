/*
 * Finds the text for a kind of value by a linear search through one constant table, so a new kind
 * needs a row there as well as its enum value.
 */
#include "platform/qt/UnitLabels.h"

namespace kel {
namespace {

struct Pair {
    UnitLabel label;
    const char* gravitational;  // UTF-8
    const char* si;
};

constexpr Pair kLabels[] = {
    {UnitLabel::length, "mm", "mm"},
    {UnitLabel::force, "t", "kN"},
    {UnitLabel::moment, "tm", "kNm"},
    {UnitLabel::springPerLength, "t/m", "kN/m"},
    {UnitLabel::springPerRadian, "tm/rad", "kNm/rad"},
    {UnitLabel::memberLoad, "荷重：t，t/m，t/m2", "荷重：kN，kN/m，kN/m2"},
    {UnitLabel::modulus, "kg/cm2", "N/mm2"},
    {UnitLabel::steelStrength, "t/cm2", "N/mm2"},
    {UnitLabel::unitWeight, "t/m3", "kN/m3"},
};

}  // namespace

QString UnitLabelText(UnitLabel label, int unitSystem) {
    for (const Pair& p : kLabels)
        if (p.label == label) return QString::fromUtf8(unitSystem == 1 ? p.si : p.gravitational);
    // Reached when a label has no row; the caller gets a null string.
    return QString();
}

}  // namespace kel
