// Whole-file reading and crash-safe replacement of files.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace kel {

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string* out);

// Every save of the program goes through here. Writes a temporary file of a short unique name
// in the target's folder, syncs it and renames it over the target, so a failed write leaves the
// old file as it was and no temporary behind. A symbolic link is followed: the file it points to
// is replaced and the link stays. A replaced file keeps its permission bits; a new one gets the
// usual mode (0666 less the umask). False, with nothing changed, when the target may not be
// written (also a file without any write permission), is not a regular file, or anything fails.
bool WriteFileReplacing(const std::string& path, std::string_view bytes);

// Takes the next bytes of a file being written; false when they could not be written.
using FileSink = std::function<bool(std::string_view bytes)>;

// The same, with the bytes handed to the sink by produce as they are made, so that the disk
// writes the first ones while the rest are still being made; produce returns false (or
// throws) to give up, and nothing is changed then.
bool WriteFileReplacingWith(const std::string& path, const std::function<bool(const FileSink&)>& produce);

bool FileExists(const std::string& path);

}  // namespace kel
