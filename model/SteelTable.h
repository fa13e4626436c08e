// Section and steel-material catalogues and their move into the model (g_pControl).
#pragma once

#include <string>

#include "model/Steel.h"
#include "platform/core/OwnedList.h"

// Section catalogue at a path: 0 on success, 1 on failure (list and comment then untouched).
int LoadSteelTable(const std::string& path, kel::OwnedList<CSteel>& list, std::string& comment);
int SaveSteelTable(const std::string& path, const kel::OwnedList<CSteel>& list,
                   const std::string& comment);
// Gives the model's sections of equal name the catalogue's values.
void ApplySteelTable(const kel::OwnedList<CSteel>& list);
// Copies the record into the model's section of equal name, or appends a copy.
void RegisterSteel(const CSteel& section);

// Steel-material catalogue of the current unit system in the program folder.
int LoadSteelRawTable(kel::OwnedList<CSteelRaw>& list);
int SaveSteelRawTable(const kel::OwnedList<CSteelRaw>& list);
void ApplySteelRawTable(const kel::OwnedList<CSteelRaw>& list);
void RegisterSteelRaw(const CSteelRaw& material);

namespace kel {

// A catalogue file name from a document is used only when it is a bare file name.
bool IsBareFileName(const std::string& cp932Name);

// Path of a file of the program folder. Names are CP932 in the model and UTF-8 on disk;
// "" (which no open accepts) when the name is not a bare file name or there is no folder.
std::string ProgramFilePath(const std::string& programDir, const std::string& cp932Name);
// The material catalogue's name (CP932) for a unit system: 1 SI, 0 gravitational.
const std::string& MaterialCatalogName(int unitSystem);

// Material catalogue at a path, with the same rules as the program folder's.
int LoadSteelRawTableAt(const std::string& path, kel::OwnedList<CSteelRaw>& list);
int SaveSteelRawTableAt(const std::string& path, const kel::OwnedList<CSteelRaw>& list);

// The program folder: $XDG_DATA_HOME/Ovik/Kelmora/ (default ~/.local/share/Ovik/Kelmora/),
// created and seeded with the shipped catalogues and defaults file where they are missing.
// Returns the folder with a trailing '/', or "" when it cannot be made.
std::string SetupProgramDir(const std::string& shippedDir);

// The shipped files the build writes (build tree).
std::string BuiltShippedDir();
// "shipped" beside the executable when that folder exists, else the build tree's.
std::string FindShippedDir(const std::string& exeDir);

}  // namespace kel
