// The per-user program folder and its seeding from the shipped files.
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/SteelTable.h"
#include "platform/core/FileUtil.h"

#ifndef KEL_SHIPPED_DIR
#define KEL_SHIPPED_DIR ""
#endif

namespace {

bool IsDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir -p; new folders are private to the user, as the data-folder convention asks.
bool MakeDirs(const std::string& path) {
    if (IsDirectory(path)) return true;
    std::string::size_type slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeDirs(path.substr(0, slash))) return false;
    if (::mkdir(path.c_str(), 0700) == 0) return true;
    return errno == EEXIST && IsDirectory(path);
}

std::string DataHome() {
    // A relative XDG_DATA_HOME is invalid and is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share";
    return std::string();
}

std::vector<std::string> RegularFiles(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st;
        if (::stat((dir + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            names.push_back(name);
    }
    ::closedir(d);
    return names;
}

// Puts the bytes at target only when nothing is there: written beside it first, then moved in
// without replacing, so neither a user's file nor a half-written copy can result.
void CopyIfMissing(const std::string& from, const std::string& target) {
    if (kel::FileExists(target)) return;
    std::string bytes;
    if (!kel::ReadWholeFile(from, &bytes)) return;
    std::string tmp = target + ".new" + std::to_string(::getpid());
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return;
    bool ok = true;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0 &&
        (errno == EINVAL || errno == ENOSYS)) {
        // File systems without the flag still refuse to link over an existing name.
        (void)::link(tmp.c_str(), target.c_str());
    }
    ::unlink(tmp.c_str());  // gone already after a rename
}

}  // namespace

namespace kel {

std::string SetupProgramDir(const std::string& shippedDir) {
    std::string base = DataHome();
    if (base.empty()) return std::string();
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    std::string dir = base + "/Ovik/Kelmora";
    if (!MakeDirs(dir)) return std::string();
    if (!shippedDir.empty())
        for (const std::string& name : RegularFiles(shippedDir))
            CopyIfMissing(shippedDir + "/" + name, dir + "/" + name);
    return dir + "/";
}

std::string BuiltShippedDir() { return KEL_SHIPPED_DIR; }

std::string FindShippedDir(const std::string& exeDir) {
    std::string beside = exeDir + "/shipped";
    return IsDirectory(beside) ? beside : BuiltShippedDir();
}

}  // namespace kel
