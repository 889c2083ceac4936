/*
 * Checks how files are written to and read from a save folder, and which requests are refused. A
 * file's path is the save directory, the name and the extension joined together; text goes to disk
 * as it is and other values as AMF3. Names that could lead out of the folder, and save folders
 * outside the storage root, must fail with a log line and leave nothing on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/host/Clipboard.hpp"
#include "tessik/io/Amf3Decoder.hpp"
#include "tessik/io/FileIO.hpp"
#include "tessik/support/LogCapture.hpp"
#include "tessik/support/TempStorage.hpp"

namespace {
using tessik::Amf3Value;
using tessik::FileIO;

// A fresh fixture is built for each test, so files and log lines from one do not reach the next.
// Members are destroyed in reverse order, the log before the storage.
class FileIOTest : public ::testing::Test {
  protected:
    tessik::test::TempStorage storage;
    tessik::test::LogCapture log;
};

TEST_F(FileIOTest, WritesTextBytesExactlyUnderItsFolderAndExtension) {
    FileIO io;
    io.extension = ".csv";
    EXPECT_EQ(io.saveDirectory, storage.root().string() + "/data/");
    const std::string text = "\"INITIALS\",\"Zov\u00e9\"\n";
    ASSERT_TRUE(io.writeFile("Class0", text));
    EXPECT_EQ(storage.get("data/Class0.csv"), text);  // UTF-8 as given, no byte-order mark
    EXPECT_EQ(io.readFile("Class0"), text);
    // The second text is shorter than the first, so any leftover bytes from the earlier file would
    // show.
    ASSERT_TRUE(io.writeFile("Class0", std::string("short")));
    EXPECT_EQ(storage.get("data/Class0.csv"), "short");
}

TEST_F(FileIOTest, WritesOtherValuesAsAmf3) {
    FileIO io;
    ASSERT_TRUE(io.writeFile("list", Amf3Value::vectorUint({1, 2})));
    auto decoded = tessik::Amf3Decoder::decode(storage.get("data/list.txt"));
    ASSERT_TRUE(decoded.value.has_value());
    EXPECT_EQ(*decoded.value, Amf3Value::vectorUint({1, 2}));
    // A string value is the exception to AMF3: it is stored as bare text, without a type marker or
    // length.
    ASSERT_TRUE(io.writeFile("text", Amf3Value::string("plain")));
    EXPECT_EQ(storage.get("data/text.txt"), "plain");
}

TEST_F(FileIOTest, InvalidRequestsWriteNothingAndLog) {
    FileIO io;
    struct Case {
        std::string name;
        Amf3Value data;
        std::string line;
    } cases[] = {
        {"", Amf3Value::string("data"), "! fileName and/or data is not valid."},
        {"empty", Amf3Value::string(""), "! fileName and/or data is not valid."},
        {"null", Amf3Value::null(), "! fileName and/or data is not valid."},
        {"../escape", Amf3Value::string("data"),
         "! Refused file name \"../escape\": a file name is a plain file name."},
        {"a/b", Amf3Value::string("data"), "! Refused file name \"a/b\": a file name is a plain file name."},
        {"..", Amf3Value::string("data"), "! Refused file name \"..\": a file name is a plain file name."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        EXPECT_FALSE(io.writeFile(c.name, c.data));
        // Stops the test here when nothing was logged, since back() on an empty list is undefined.
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines().back().message, c.line);
        EXPECT_EQ(log.lines().back().category, "FileIO");
    }
    EXPECT_FALSE(std::filesystem::exists(storage.root() / "data"));
    // From the data folder, "../escape" with the default extension would land here, one level up.
    EXPECT_FALSE(std::filesystem::exists(storage.root() / "escape.txt"));
}

TEST_F(FileIOTest, ASaveFolderOutsideTheStorageFolderIsRefused) {
    const std::string outside = (storage.root().parent_path() / "elsewhere").string();
    // The second folder begins with the storage root's own path and leaves it through "..", so
    // comparing the start of the text would not be enough to refuse it.
    for (const std::string& folder : {outside + "/", storage.root().string() + "/../elsewhere/"}) {
        SCOPED_TRACE(folder);
        FileIO io;
        io.saveDirectory = folder;
        log.clear();
        EXPECT_FALSE(io.writeFile("Class0", std::string("data")));
        EXPECT_FALSE(io.readFile("Class0").has_value());
        ASSERT_FALSE(log.lines().empty());
        // The write and the read are both refused; the first line logged belongs to the write.
        EXPECT_EQ(log.lines().front().message, "! The save folder " + folder + " lies outside the storage folder.");
    }
    EXPECT_FALSE(std::filesystem::exists(storage.root().parent_path() / "elsewhere"));
}

TEST_F(FileIOTest, ReadingAMissingFileAnswersNone) {
    FileIO io;
    EXPECT_FALSE(io.readFile("absent").has_value());
    EXPECT_EQ(log.messages().back(),
              "! File does not exist: " + storage.root().string() + "/data/absent.txt");
    log.clear();
    // Reading with an empty name answers none without a log line, unlike writing, which logs it as
    // invalid.
    EXPECT_FALSE(io.readFile("").has_value());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileIOTest, ClipboardKeepsTheLastNonEmptyText) {
    FileIO io;
    io.setClipboardString("");
    EXPECT_TRUE(log.lines().empty());
    io.setClipboardString("HOVERCRAFT");
    EXPECT_EQ(log.messages().back(), "Clipboard set!");
    // An empty text is ignored and does not replace the kept one, so the copy that follows still
    // delivers "HOVERCRAFT".
    io.setClipboardString("");
    io.copyToClipboard();
    EXPECT_EQ(platform::clipboardText(), "HOVERCRAFT");
    // The clipboard outlives the fixture, so it is emptied of this text by hand.
    platform::resetClipboard();
}

}  // namespace
