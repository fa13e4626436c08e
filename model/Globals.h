// Program-wide values of the model and of the calculation.
#pragma once

#include <string>

class CKelControl;

extern CKelControl* g_pControl;

// Saved with the model.
extern int g_nUnitSystem;  // 1 SI, 0 gravitational
extern int g_nDefaultSectionType;
extern std::string g_strDefaultSection;
extern std::string g_strDefaultMaterial;

// Switches of the calculation, the report and the archive.
extern int g_bPrinting;
extern int g_bCheckMessages;
extern unsigned char g_bFullStress;
extern std::string g_strFileVersion;

// Back to the values the program starts with (tests use it between cases).
void ResetGlobals();
