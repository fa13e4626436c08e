// Whole-file reading and crash-safe replacement of files.
#pragma once

#include <string>

namespace kel {

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string* out);

// Writes a temporary file beside the target, flushes it and renames it over the target,
// so a failed write leaves the old file as it was.
bool WriteFileReplacing(const std::string& path, const std::string& bytes);

bool FileExists(const std::string& path);

}  // namespace kel
