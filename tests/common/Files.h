// Small file look-ups shared by the tests of saving and of the program folder.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/core/FileUtil.h"

namespace kel::test {

// The whole file; "" when it cannot be read.
inline std::string ReadFile(const std::string& path) {
    std::string bytes;
    kel::ReadWholeFile(path, &bytes);
    return bytes;
}

// The names in a folder, hidden ones included.
inline std::set<std::string> FolderEntries(const std::string& dir) {
    std::set<std::string> names;
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// The permission bits of a file; 0 when it is not there.
inline mode_t ModeOf(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

}  // namespace kel::test
