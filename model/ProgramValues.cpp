/*
 * Copies four global settings into one value object and back, so they can be held and applied
 * together.
 */
#include "model/ProgramValues.h"

#include "model/Globals.h"

namespace kel {

ProgramValues ProgramValues::Current() {
    // The braces fill members by position, so keep their declaration order.
    return {g_nUnitSystem, g_nDefaultSectionType, g_strDefaultSection, g_strDefaultMaterial};
}

void ProgramValues::Apply() const {
    g_nUnitSystem = unitSystem;
    g_nDefaultSectionType = defaultSectionType;
    g_strDefaultSection = defaultSection;
    g_strDefaultMaterial = defaultMaterial;
}

}  // namespace kel
