#include "platform/core/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

namespace kel {

bool ReadWholeFile(const std::string& path, std::string* out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // One read of the size the file has; a file that grows meanwhile is read on to its end. The
    // byte past the size takes the read that finds the end: without it the string would grow
    // to twice the file, copied to fresh pages, just to learn that nothing follows.
    std::string data(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 1, '\0');
    std::size_t got = 0;
    bool ok = true;
    for (;;) {
        if (got == data.size()) data.resize(data.size() + 65536);
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (!ok) return false;
    data.resize(got);
    *out = std::move(data);
    return true;
}

namespace {

// Bytes written between two starts of the disk.
constexpr off_t kWriteBackStep = off_t{1} << 20;

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// The folder part of a path with its trailing separator; "" for a bare name.
std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file a path ends at through its symbolic links (which need not exist yet); "" when the
// links cannot be read or go round.
std::string ResolveLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        char target[PATH_MAX];
        ssize_t n = ::readlink(path.c_str(), target, sizeof target);
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof target) return {};
        std::string next(target, static_cast<std::size_t>(n));
        path = next[0] == '/' ? next : FolderOf(path) + next;
    }
    return {};
}

// Short, so that a target name of 250 bytes still leaves room, and unique enough that the
// exclusive creation rarely has to try again: other saves at the same moment and stale
// temporaries of a crash only cost another attempt.
std::string TempName() {
    static std::atomic<std::uint64_t> counter{0};
    std::uint64_t x = (static_cast<std::uint64_t>(::getpid()) << 40) ^ counter.fetch_add(1) ^
                      (static_cast<std::uint64_t>(
                           std::chrono::steady_clock::now().time_since_epoch().count())
                       << 12);
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    x ^= x >> 31;
    static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name = ".kel";
    for (int i = 0; i < 8; ++i, x /= 36) name += kDigits[x % 36];
    return name + ".tmp";
}

// Read-only is what the user may not write, and also a file that nobody may write, which the
// superuser could write all the same.
bool MayReplace(const std::string& path, const struct stat& st) {
    return S_ISREG(st.st_mode) && (st.st_mode & 0222) != 0 && ::access(path.c_str(), W_OK) == 0;
}

// A write past the file-size limit must fail like any other, not end the program.
void IgnoreFileSizeSignal() {
    struct sigaction now;
    if (::sigaction(SIGXFSZ, nullptr, &now) == 0 && now.sa_handler == SIG_DFL)
        ::signal(SIGXFSZ, SIG_IGN);
}

// So that the rename outlasts a crash of the machine; some file systems cannot, which harms
// nothing.
void SyncFolder(const std::string& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Gives back the file that a rename has just replaced: freeing the blocks of a large file takes
// the file system tens of milliseconds, which the save need not wait for. The rename is
// already safe on disk; only the old file's space is at stake.
void ReleaseLater(int fd) {
    try {
        std::thread([fd] { ::close(fd); }).detach();
    } catch (const std::system_error&) {
        ::close(fd);
    }
}

// Starts the disk on the bytes written so far without waiting for it; the sync at the end
// then has less left to do.
void StartWriteBack(int fd, off_t from, off_t to) {
#ifdef SYNC_FILE_RANGE_WRITE
    if (to > from) ::sync_file_range(fd, from, to - from, SYNC_FILE_RANGE_WRITE);
#else
    (void)fd;
    (void)from;
    (void)to;
#endif
}

}  // namespace

bool WriteFileReplacing(const std::string& path, std::string_view bytes) {
    return WriteFileReplacingWith(path, [bytes](const FileSink& sink) { return sink(bytes); });
}

bool WriteFileReplacingWith(const std::string& path, const std::function<bool(const FileSink&)>& produce) {
    IgnoreFileSizeSignal();
    const std::string target = ResolveLinks(path);
    if (target.empty()) return false;
    struct stat st;
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return false;
    if (exists && !MayReplace(target, st)) return false;

    const std::string folder = FolderOf(target);
    std::string tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = folder + TempName();
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;
    off_t written = 0, started = 0;
    bool sunk = true;
    const FileSink sink = [&](std::string_view bytes) {
        sunk = sunk && WriteAll(fd, bytes);
        if (!sunk) return false;
        written += static_cast<off_t>(bytes.size());
        if (written - started >= kWriteBackStep) {
            StartWriteBack(fd, started, written);
            started = written;
        }
        return true;
    };
    bool ok = false;
    try {
        ok = produce(sink);
    } catch (...) {
        ::close(fd);
        ::unlink(tmp.c_str());
        throw;
    }
    ok = ok && sunk && (!exists || ::fchmod(fd, st.st_mode & 07777) == 0) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    // Held open across the rename, so that the replaced file is freed after the save; never
    // waits on whatever may have taken its place meanwhile.
    const int old = ok && exists ? ::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK) : -1;
    if (ok) ok = ::rename(tmp.c_str(), target.c_str()) == 0;
    if (!ok) {
        if (old >= 0) ::close(old);
        ::unlink(tmp.c_str());
        return false;
    }
    SyncFolder(folder);
    if (old >= 0) ReleaseLater(old);
    return true;
}

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

}  // namespace kel
