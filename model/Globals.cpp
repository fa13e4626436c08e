/*
 * Defines the program-wide variables with their starting values, which ResetGlobals repeats by
 * hand, so a changed default must be edited in both places.
 */
#include "model/Globals.h"

CKelControl* g_pControl = nullptr;
int g_nUnitSystem = 1;
int g_nDefaultSectionType = 0;
std::string g_strDefaultSection = "H-300x150x6.5x9";
std::string g_strDefaultMaterial = "SN400";
int g_bPrinting = 0;
int g_bCheckMessages = 0;
unsigned char g_bFullStress = 0;
std::string g_strFileVersion;

// Leaves g_pControl alone, so the current model pointer survives a reset.
void ResetGlobals() {
    g_nUnitSystem = 1;
    g_nDefaultSectionType = 0;
    g_strDefaultSection = "H-300x150x6.5x9";
    g_strDefaultMaterial = "SN400";
    g_bPrinting = 0;
    g_bCheckMessages = 0;
    g_bFullStress = 0;
    g_strFileVersion.clear();
}
