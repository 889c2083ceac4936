/*
 * Exercises reading, writing, listing and removing files below an application and a storage
 * folder, against a real directory tree. The two folders are set through static calls and so are
 * shared by the whole process: the fixture points them at a fresh tree before each test and resets
 * them after it. Tests also prepare and inspect that tree directly through std::filesystem, so
 * that what Files reports is compared with what is on the disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/Files.hpp"

namespace {
namespace fs = std::filesystem;
using platform::Files;
using platform::Folder;

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test gets its own application and storage folders, with a sibling folder
// outside both that hostile paths try to reach.
class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name keeps tests apart and the process id keeps parallel runs apart. An id
        // can come round again, so whatever an earlier process left under the same name is cleared
        // first.
        root = fs::path(QD_TEST_ARTIFACTS) / "files" /
               (std::string(info->name()) + "-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "app");
        fs::create_directories(root / "storage");
        fs::create_directories(root / "outside");
        std::ofstream(root / "outside" / "secret.txt") << "secret";
        Files::setAppFolder((root / "app").string());
        Files::setStorageFolder((root / "storage").string());
    }
    void TearDown() override {
        Files::reset();
        fs::remove_all(root);
    }
    fs::path root;
};

TEST_F(FilesTest, WriteCreatesFoldersAndReadsBack) {
    // The length is passed because the text holds a zero byte: built from the bare literal it
    // would end after "x" and have size 1, not 3.
    ASSERT_TRUE(Files::write(Folder::Storage, "a/b/c.bin", std::string("x\0y", 3)));
    EXPECT_TRUE(Files::isDirectory(Folder::Storage, "a/b"));
    EXPECT_TRUE(Files::exists(Folder::Storage, "a\\b\\c.bin"));
    EXPECT_EQ(Files::size(Folder::Storage, "./a/b/c.bin"), 3);
    EXPECT_EQ(Files::read(Folder::Storage, "a/b/c.bin"), std::string("x\0y", 3));
    EXPECT_EQ(Files::size(Folder::Storage, "a/b/missing"), -1);
    EXPECT_EQ(Files::size(Folder::Storage, "a/b"), -1);
    EXPECT_FALSE(Files::read(Folder::Storage, "a/missing").has_value());
}

TEST_F(FilesTest, InterruptedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(Files::write(Folder::Storage, "save.sol", "old contents"));
    // Armed only after the first write, which must succeed to supply the old contents that the
    // failed one has to leave alone.
    Files::failNextWriteBeforeRename(true);
    EXPECT_FALSE(Files::write(Folder::Storage, "save.sol", "new"));
    EXPECT_EQ(Files::read(Folder::Storage, "save.sol"), "old contents");
    // No temporary file is left lying beside it, and the hook fires once only.
    EXPECT_EQ(Files::list(Folder::Storage, "").size(), 1u);
    EXPECT_TRUE(Files::write(Folder::Storage, "save.sol", "new"));
    EXPECT_EQ(Files::read(Folder::Storage, "save.sol"), "new");
}

TEST_F(FilesTest, StaleTemporaryFilesGoWhenTheFolderIsFirstOpened) {
    // What killed writes left behind, in the earlier and the present form, among
    // names that only look like them.
    const fs::path profiles = root / "storage" / "profiles";
    const fs::path data = root / "storage" / "data";
    // A folder whose name fits the earlier form exactly; the clearing must pass over it because it
    // is not a file.
    fs::create_directories(profiles / ".dir.1pp.tmp-a1B2c3");
    fs::create_directories(data);
    const char* stale[] = {".Class0.1pp.tmp-a1B2c3", ".qd-tmp-Zz09aB"};
    // Apart from the plain first name, each misses a stale form by one detail: five or seven
    // characters after "tmp-" instead of six, a "$" among them, no leading dot, or nothing between
    // the dot and ".tmp-".
    const char* kept[] = {"Class0.1pp",          ".Class0.1pp.tmp-a1B2c", ".Class0.1pp.tmp-a1B2c34",
                          ".tmp-a1B2c3",         "notes.tmp-a1B2c3",      ".Class0.1pp.tmp-a1B2c$",
                          ".qd-tmp-Zz09aB7",     "qd-tmp-Zz09aB"};
    for (const char* name : stale) std::ofstream(profiles / name) << "half";
    for (const char* name : kept) std::ofstream(profiles / name) << "mine";
    // This one lies in a folder that the test first opens by a write, not by a listing.
    std::ofstream(data / ".User1.csv.tmp-QQQQQQ") << "half";

    std::vector<std::string> listed;
    for (const auto& entry : Files::list(Folder::Storage, "profiles")) listed.push_back(entry.name);
    // Eight kept names and the folder make nine entries; with the two stale files still there it
    // would be eleven.
    EXPECT_EQ(listed.size(), std::size(kept) + 1);  // the folder that looks like one stays too
    for (const char* name : stale) {
        EXPECT_FALSE(fs::exists(profiles / name)) << name;
    }
    for (const char* name : kept) {
        EXPECT_TRUE(fs::exists(profiles / name)) << name;
    }
    EXPECT_TRUE(fs::is_directory(profiles / ".dir.1pp.tmp-a1B2c3"));

    // Writing into a folder opens it as well.
    ASSERT_TRUE(Files::write(Folder::Storage, "data/User1.csv", "a,b"));
    EXPECT_EQ(Files::list(Folder::Storage, "data").size(), 1u);
}

TEST_F(FilesTest, ANameThatFitsTheFileSystemFitsItsTemporaryFile) {
    // A temporary name made by adding to the target's name would exceed 255 here and could not be
    // created, so the write succeeds only if the temporary name does not grow with the target's.
    const std::string longest(255, 'n');  // the longest name a Linux file system takes
    ASSERT_TRUE(Files::write(Folder::Storage, "profiles/" + longest, "whole"));
    EXPECT_EQ(Files::read(Folder::Storage, "profiles/" + longest), "whole");
    EXPECT_EQ(Files::list(Folder::Storage, "profiles").size(), 1u);
}

TEST_F(FilesTest, ListIsSortedAndMarksFolders) {
    ASSERT_TRUE(Files::write(Folder::Storage, "d/zeta", "1"));
    ASSERT_TRUE(Files::write(Folder::Storage, "d/alpha", "2"));
    ASSERT_TRUE(Files::write(Folder::Storage, "d/mid/inner", "3"));
    auto entries = Files::list(Folder::Storage, "d");
    // Stops the test on a wrong count, since the indexing below would otherwise run past the end.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "alpha");
    EXPECT_FALSE(entries[0].isDirectory);
    EXPECT_EQ(entries[1].name, "mid");
    EXPECT_TRUE(entries[1].isDirectory);
    EXPECT_EQ(entries[2].name, "zeta");
    EXPECT_TRUE(Files::list(Folder::Storage, "nowhere").empty());
}

TEST_F(FilesTest, RemoveDeletesAFile) {
    ASSERT_TRUE(Files::write(Folder::Storage, "gone", "1"));
    EXPECT_TRUE(Files::remove(Folder::Storage, "gone"));
    EXPECT_FALSE(Files::exists(Folder::Storage, "gone"));
    EXPECT_FALSE(Files::remove(Folder::Storage, "gone"));
    // An empty path names the storage folder itself, which must survive the call.
    EXPECT_FALSE(Files::remove(Folder::Storage, ""));
    EXPECT_TRUE(fs::is_directory(root / "storage"));
}

TEST_F(FilesTest, ApplicationFolderIsReadOnly) {
    // Put there with a plain stream, because Files::write refuses the application folder.
    std::ofstream(root / "app" / "data.txt") << "shipped";
    EXPECT_EQ(Files::read(Folder::App, "data.txt"), "shipped");
    EXPECT_FALSE(Files::write(Folder::App, "data.txt", "changed"));
    EXPECT_FALSE(Files::remove(Folder::App, "data.txt"));
    EXPECT_EQ(slurp(root / "app" / "data.txt"), "shipped");
}

TEST_F(FilesTest, HostilePathsAreRefused) {
    // Both links lie inside the storage folder and their paths hold no "..", so only following the
    // link shows that they lead outside.
    fs::create_directory_symlink(root / "outside", root / "storage" / "linkdir");
    fs::create_symlink(root / "outside" / "secret.txt", root / "storage" / "linkfile");
    // The explicit length 11 keeps the zero byte inside the name; a C file call would see just
    // "secret".
    const std::string hostile[] = {
        "../outside/secret.txt",
        "a/../../outside/secret.txt",
        "..",
        "..\\outside\\secret.txt",
        "a\\..\\..\\outside\\secret.txt",
        (root / "outside" / "secret.txt").string(),
        "\\outside\\secret.txt",
        "C:\\outside\\secret.txt",
        std::string("secret\0.txt", 11),
        "linkdir/secret.txt",
        "linkfile",
        "linkdir/new/file",
    };
    for (const auto& path : hostile) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(Files::resolve(Folder::Storage, path).has_value());
        EXPECT_FALSE(Files::read(Folder::Storage, path).has_value());
        // False even where the path leads to a file that is really there, as
        // "../outside/secret.txt" does: a refused path looks like an absent one.
        EXPECT_FALSE(Files::exists(Folder::Storage, path));
        EXPECT_FALSE(Files::write(Folder::Storage, path, "overwritten"));
        EXPECT_FALSE(Files::remove(Folder::Storage, path));
    }
    // The return values alone would not reveal a write or removal that went through before false
    // came back, so the disk is checked too.
    EXPECT_EQ(slurp(root / "outside" / "secret.txt"), "secret");
    // "linkdir/new/file" would leave this folder behind if parent folders were created before the
    // path was checked.
    EXPECT_FALSE(fs::exists(root / "outside" / "new"));
}

TEST_F(FilesTest, HarmlessPathsResolveInsideTheFolder) {
    // Two dots are refused only as a whole path segment; "..a" and "a..b" are ordinary names.
    const std::string harmless[] = {"a.txt", "./a.txt", ".\\a.txt", "a//b.txt", "a/./b.txt", "..a", "a..b"};
    for (const auto& path : harmless) {
        SCOPED_TRACE(path);
        auto resolved = Files::resolve(Folder::Storage, path);
        ASSERT_TRUE(resolved.has_value());
        EXPECT_EQ(resolved->rfind((root / "storage").string(), 0), 0u);
    }
}

TEST(FilesDefaultsTest, ApplicationFolderIsTheExecutablesFolder) {
    Files::reset();
    // On Linux this link leads to the running program, which gives the expected folder without
    // asking Files.
    const auto exe = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(fs::path(Files::appFolder()), exe.parent_path());
    Files::reset();
}

}  // namespace
