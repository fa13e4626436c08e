// What every save of the program does where the file it replaces is special: read-only, a
// link, of a long name, or not a file at all.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "model/DocumentFile.h"
#include "model/Globals.h"
#include "model/KelControl.h"
#include "model/SteelTable.h"
#include "platform/core/Cp932.h"
#include "platform/core/FileUtil.h"
#include "tests/common/ModelFixture.h"
#include "tests/common/Files.h"
#include "tests/common/TempDir.h"

namespace {

using kel::test::FolderEntries;
using kel::test::ModeOf;
using kel::test::ReadFile;

namespace fs = std::filesystem;

// Puts the program's four kinds of save through the same file situations, so that they all keep to
// one behaviour.
class SavingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        ASSERT_FALSE(tmp.Path().empty());
        dir = tmp.Path() + "/";
        kel::test::FillEveryField(model);
    }
    void TearDown() override { ResetGlobals(); }

    // The save functions report success differently, some with true and some with 0. Each wrapper
    // turns that into true for success.
    struct Saver {
        const char* what;
        std::function<bool(const std::string&)> save;
    };
    // The lambdas capture the fixture, so the returned savers must not outlive the test. Only the
    // document save is given a way to report messages.
    std::vector<Saver> Savers() {
        return {
            {"document",
             [this](const std::string& p) {
                 return kel::WriteDocumentFile(
                     p, model, [this](const std::string& s) { messages.push_back(s); });
             }},
            {"defaults", [this](const std::string& p) { return kel::SaveDefaultsFile(p, model); }},
            {"section catalogue",
             [this](const std::string& p) {
                 return SaveSteelTable(p, model.m_listSections, "comment") == 0;
             }},
            {"material catalogue",
             [this](const std::string& p) {
                 return kel::SaveSteelRawTableAt(p, model.m_listMaterials) == 0;
             }},
        };
    }
    // The bytes each save writes, from a save to a plain new file.
    std::string Expected(const Saver& s) {
        const std::string path = dir + "expected";
        // EXPECT is used because ASSERT cannot appear in a function that returns a value.
        EXPECT_TRUE(s.save(path)) << s.what;
        std::string bytes = ReadFile(path);
        // Removed again so that later checks of the folder's entries do not see it.
        fs::remove(path);
        return bytes;
    }

    kel::test::TempDir tmp;
    std::string dir;
    CKelControl model;
    std::vector<std::string> messages;
};

TEST_F(SavingTest, ReadOnlyFilesAreNotReplaced) {
    for (const Saver& s : Savers()) {
        const std::string path = dir + "kept";
        std::ofstream(path) << "old";
        // Renaming a new file over this one would need write permission on the folder only, so the
        // save itself has to respect the read-only mode.
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        EXPECT_FALSE(s.save(path)) << s.what;
        EXPECT_EQ(ReadFile(path), "old") << s.what;
        // A single entry proves that no temporary file was left behind by the refused save.
        EXPECT_EQ(FolderEntries(dir), std::set<std::string>{"kept"}) << s.what;
        fs::remove(path);
    }
    // The document says so; the other saves leave the telling to their callers.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], CP932("ファイルを保存できませんでした。"));
}

TEST_F(SavingTest, LinksStayLinksAndModesStay) {
    fs::create_directories(dir + "real");
    for (const Saver& s : Savers()) {
        const std::string expected = Expected(s);
        const std::string target = dir + "real/file";
        std::ofstream(target) << "old";
        // A mode that a newly created file would not normally get, so a replacement that forgets
        // to carry it over is noticed.
        ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
        // The link's target is relative and is resolved from the link's own folder, not from the
        // working directory.
        fs::create_symlink("real/file", dir + "link");
        ASSERT_TRUE(s.save(dir + "link")) << s.what;
        EXPECT_TRUE(fs::is_symlink(dir + "link")) << s.what;
        EXPECT_EQ(ReadFile(target), expected) << s.what;
        EXPECT_EQ(ModeOf(target), 0600u) << s.what;
        // Temporary files must not remain beside the real file either.
        EXPECT_EQ(FolderEntries(dir + "real"), std::set<std::string>{"file"}) << s.what;
        fs::remove(dir + "link");
        fs::remove(target);
    }
}

TEST_F(SavingTest, LongNamesSaveAndFailuresLeaveNothing) {
    // Common file systems allow 255 bytes in a name. At 250, a temporary name made by adding a
    // longer suffix would no longer fit.
    const std::string longName = dir + std::string(250, 'n');
    fs::create_directories(dir + "folder");
    for (const Saver& s : Savers()) {
        const std::string expected = Expected(s);
        ASSERT_TRUE(s.save(longName)) << s.what;
        EXPECT_EQ(ReadFile(longName), expected) << s.what;
        fs::remove(longName);
        // A folder cannot be replaced by a file. The save has to fail, leave the folder empty and
        // clean up whatever it wrote.
        EXPECT_FALSE(s.save(dir + "folder")) << s.what;
        EXPECT_EQ(FolderEntries(dir), std::set<std::string>{"folder"}) << s.what;
        EXPECT_TRUE(fs::is_empty(dir + "folder")) << s.what;
    }
}

}  // namespace
