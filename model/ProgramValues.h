// The program-wide values saved with the model, held apart while a file is read so that a
// file that fails half-way changes none of them.
#pragma once

#include <string>

namespace kel {

struct ProgramValues {
    // The values the program starts with.
    int unitSystem = 1;
    int defaultSectionType = 0;
    std::string defaultSection = "H-300x150x6.5x9";
    std::string defaultMaterial = "SN400";

    // g_nUnitSystem, g_nDefaultSectionType, g_strDefaultSection, g_strDefaultMaterial.
    static ProgramValues Current();
    void Apply() const;
};

}  // namespace kel
