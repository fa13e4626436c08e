// A locale whose decimal point is a comma, compiled once into a temporary folder.
#pragma once

#include <clocale>
#include <cstdlib>
#include <string>

#include <unistd.h>

namespace kel::test {

// Switches the process to a comma-decimal locale; false when none can be made here.
inline bool UseCommaLocale() {
    static const bool ready = [] {
        if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return true;
        std::string dir = "/tmp/kelmora-locale-" + std::to_string(::getuid());
        // localedef warns (exit 1) about harmless things; the locale is there all the same.
        std::string cmd = "mkdir -p " + dir + " && localedef -i de_DE -f UTF-8 " + dir +
                          "/de_DE.UTF-8 >/dev/null 2>&1";
        if (std::system(cmd.c_str()) == -1) return false;
        ::setenv("LOCPATH", dir.c_str(), 1);
        return std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    }();
    return ready && std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
}

inline void RestoreCLocale() { std::setlocale(LC_ALL, "C"); }

}  // namespace kel::test
