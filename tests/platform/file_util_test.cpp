#include "platform/core/FileUtil.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/common/Files.h"
#include "tests/common/TempDir.h"

namespace {

using kel::test::FolderEntries;
using kel::test::ModeOf;
using kel::test::ReadFile;

namespace fs = std::filesystem;

void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

class FileReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tmp.Path().empty());
        dir = tmp.Path() + "/";
        oldMask = ::umask(022);
    }
    void TearDown() override { ::umask(oldMask); }

    kel::test::TempDir tmp;
    std::string dir;
    mode_t oldMask = 0;
};

TEST_F(FileReplaceTest, NewFilesGetTheUsualModeAndReplacedOnesKeepTheirs) {
    const std::string path = dir + "frame.kel";
    ASSERT_TRUE(kel::WriteFileReplacing(path, "one"));
    EXPECT_EQ(ModeOf(path), 0644u);
    for (mode_t mode : {0600u, 0640u, 0755u, 0200u}) {
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(kel::WriteFileReplacing(path, "two")) << std::oct << mode;
        EXPECT_EQ(ModeOf(path), mode);
        EXPECT_EQ(ReadFile(path), "two");
    }
    EXPECT_EQ(FolderEntries(dir), std::set<std::string>{"frame.kel"});
}

TEST_F(FileReplaceTest, ReadOnlyFileIsNotReplaced) {
    // Nobody may write it: refused even where the superuser could.
    const std::string path = dir + "frame.kel";
    Write(path, "old");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(kel::WriteFileReplacing(path, "new"));
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(ModeOf(path), 0444u);
    EXPECT_EQ(FolderEntries(dir), std::set<std::string>{"frame.kel"});
}

TEST_F(FileReplaceTest, LinksAreFollowedAndKept) {
    fs::create_directories(dir + "real");
    Write(dir + "real/frame.kel", "old");
    ASSERT_EQ(::chmod((dir + "real/frame.kel").c_str(), 0600), 0);
    fs::create_symlink("real/frame.kel", dir + "link.kel");  // relative to the link's folder
    fs::create_symlink(dir + "link.kel", dir + "chain.kel");  // a link to the link

    for (const char* name : {"link.kel", "chain.kel"}) {
        ASSERT_TRUE(kel::WriteFileReplacing(dir + name, name)) << name;
        EXPECT_TRUE(fs::is_symlink(dir + "link.kel")) << name;
        EXPECT_TRUE(fs::is_symlink(dir + "chain.kel")) << name;
        EXPECT_EQ(ReadFile(dir + "real/frame.kel"), name);
        EXPECT_EQ(ModeOf(dir + "real/frame.kel"), 0600u);
    }
    // The temporary went into the folder of the file replaced, and nothing is left there.
    EXPECT_EQ(FolderEntries(dir + "real"), std::set<std::string>{"frame.kel"});
    EXPECT_EQ(FolderEntries(dir), (std::set<std::string>{"chain.kel", "link.kel", "real"}));

    // A link to a file not made yet makes it where the link points.
    fs::create_symlink("real/new.kel", dir + "ahead.kel");
    ASSERT_TRUE(kel::WriteFileReplacing(dir + "ahead.kel", "made"));
    EXPECT_TRUE(fs::is_symlink(dir + "ahead.kel"));
    EXPECT_EQ(ReadFile(dir + "real/new.kel"), "made");

    // Links that go round are refused.
    fs::create_symlink("loop-b", dir + "loop-a");
    fs::create_symlink("loop-a", dir + "loop-b");
    EXPECT_FALSE(kel::WriteFileReplacing(dir + "loop-a", "x"));
}

TEST_F(FileReplaceTest, LongNamesSave) {
    const std::string path = dir + std::string(246, 'n') + ".kel";  // 250 bytes
    ASSERT_TRUE(kel::WriteFileReplacing(path, "first"));
    ASSERT_TRUE(kel::WriteFileReplacing(path, "second"));
    EXPECT_EQ(ReadFile(path), "second");
    EXPECT_EQ(FolderEntries(dir).size(), 1u);
}

TEST_F(FileReplaceTest, FailedSavesLeaveNoTemporary) {
    fs::create_directories(dir + "frame.kel");  // a folder where the file should go
    EXPECT_FALSE(kel::WriteFileReplacing(dir + "frame.kel", "x"));
    EXPECT_FALSE(kel::WriteFileReplacing(dir + "missing/frame.kel", "x"));
    fs::create_symlink("frame.kel", dir + "to-folder.kel");
    EXPECT_FALSE(kel::WriteFileReplacing(dir + "to-folder.kel", "x"));
    EXPECT_EQ(FolderEntries(dir), (std::set<std::string>{"frame.kel", "to-folder.kel"}));
    EXPECT_TRUE(fs::is_empty(dir + "frame.kel"));
}

TEST_F(FileReplaceTest, FileMadeInPiecesHoldsThemInOrder) {
    const std::string path = dir + "frame.kel";
    Write(path, "old");
    // More than one step of the disk's write-back, in pieces of uneven size.
    std::string want;
    ASSERT_TRUE(kel::WriteFileReplacingWith(path, [&](const kel::FileSink& sink) {
        for (int i = 0; i < 40; ++i) {
            const std::string piece(50000 + 997 * i, static_cast<char>('a' + i % 26));
            want += piece;
            if (!sink(piece)) return false;
        }
        return sink("");
    }));
    EXPECT_EQ(ReadFile(path), want);
    EXPECT_EQ(FolderEntries(dir), std::set<std::string>{"frame.kel"});
}

TEST_F(FileReplaceTest, GivenUpFilesLeaveTheOldOneAndNoTemporary) {
    const std::string path = dir + "frame.kel";
    Write(path, "old");
    EXPECT_FALSE(kel::WriteFileReplacingWith(path, [](const kel::FileSink& sink) {
        sink("part of it");
        return false;
    }));
    EXPECT_THROW(kel::WriteFileReplacingWith(path,
                                             [](const kel::FileSink& sink) -> bool {
                                                 sink("part of it");
                                                 throw std::bad_alloc();
                                             }),
                 std::bad_alloc);
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(FolderEntries(dir), std::set<std::string>{"frame.kel"});
}

TEST_F(FileReplaceTest, WritePastTheSizeLimitFailsWithoutEndingTheProgram) {
    const std::string path = dir + "big.kel";
    Write(path, "old");
    // In a child of its own, so that the limit and the signal's disposition start as a fresh
    // program has them.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit = {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool saved = kel::WriteFileReplacing(path, std::string(100000, 'x'));
        // Also when a later piece is refused: the sink says so and the file is given up.
        bool refused = false;
        const bool pieces = kel::WriteFileReplacingWith(path, [&](const kel::FileSink& sink) {
            refused = !sink(std::string(3000, 'x')) || !sink(std::string(3000, 'x'));
            return true;
        });
        ::_exit(saved || pieces || !refused ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);  // the save said it failed
    EXPECT_EQ(ReadFile(path), "old");
    EXPECT_EQ(FolderEntries(dir), std::set<std::string>{"big.kel"});
}

TEST_F(FileReplaceTest, SavesOfOnePathAtOnceAllSucceed) {
    const std::string path = dir + "frame.kel";
    std::atomic<int> failures{0};
    auto saves = [&](char c) {
        for (int i = 0; i < 300; ++i)
            if (!kel::WriteFileReplacing(path, std::string(1000 + i, c))) ++failures;
    };
    std::thread a(saves, 'a'), b(saves, 'b');
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    const std::string last = ReadFile(path);
    EXPECT_TRUE(last == std::string(1299, 'a') || last == std::string(1299, 'b'));
    EXPECT_EQ(FolderEntries(dir), std::set<std::string>{"frame.kel"});
}

TEST_F(FileReplaceTest, StaleTemporariesNeitherBlockNorGo) {
    // What a crash in the middle of a save leaves behind, in the old and in the new form.
    const std::set<std::string> stale = {"frame.kel.tmp", ".kel00000000.tmp", ".kelzzzzzzzz.tmp"};
    for (const std::string& name : stale) Write(dir + name, "stale");
    const std::string path = dir + "frame.kel";
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(kel::WriteFileReplacing(path, "new"));
    std::set<std::string> expected = stale;
    expected.insert("frame.kel");
    EXPECT_EQ(FolderEntries(dir), expected);
    for (const std::string& name : stale) EXPECT_EQ(ReadFile(dir + name), "stale");
}

}  // namespace

namespace {

TEST_F(FileReplaceTest, WholeFileIsReadInAStringOfItsSize) {
    // Around the step a file that grows is read on by, and a file of no size.
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536},
                             std::size_t{65537}, std::size_t{3} << 20}) {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 23);
        const std::string path = dir + "whole.bin";
        Write(path, bytes);
        std::string read = "stale";
        ASSERT_TRUE(kel::ReadWholeFile(path, &read)) << size;
        EXPECT_TRUE(read == bytes) << size;
        // Not twice the file, as a string grown past its end to find the end would be.
        EXPECT_LE(read.capacity(), size + 64) << size;
    }
    // A file that tells no size has its contents all the same.
    std::string status;
    ASSERT_TRUE(kel::ReadWholeFile("/proc/self/status", &status));
    EXPECT_NE(status.find("Name:"), std::string::npos);
    std::string none;
    EXPECT_FALSE(kel::ReadWholeFile(dir + "missing.bin", &none));
    EXPECT_FALSE(kel::ReadWholeFile(dir, &none));
}

}  // namespace
