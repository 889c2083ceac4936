/*
 * Saves, loads, lists and deletes profiles through the static PlayerProfile functions and checks
 * the files, records and log lines that result. A save turns a TestRecord into AMF3 bytes in a
 * file below the temporary storage root, and a load goes the other way, so many tests write with
 * one call and read back with the next. Tests that need odd input put raw bytes into the storage
 * folder first. The clock is fixed for each test and the random source is replaced where a name
 * depends on it, which makes stamps and generated names exact.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/host/Files.hpp"
#include "tessik/io/Amf3Bytes.hpp"
#include "tessik/io/Amf3Decoder.hpp"
#include "tessik/io/saves/PlayerProfile.hpp"
#include "tessik/io/saves/TestRecord.hpp"
#include "tessik/support/LogCapture.hpp"
#include "tessik/support/TempStorage.hpp"

namespace {
using tessik::Amf3Value;
using tessik::PlayerProfile;
using tessik::test::Amf3Bytes;
using tessik::test::TestRecord;

// Compares the whole message, so a changed path or punctuation mark counts as not logged. It
// searches all captured lines, so neither order nor extra lines matter.
bool logged(const tessik::test::LogCapture& log, const std::string& message) {
    for (const auto& line : log.lines()) {
        if (line.message == message && line.category == "PlayerProfile") return true;
    }
    return false;
}

class PlayerProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The single-digit parts show the padding rule: month and day stay bare while the time is
        // padded, giving "2000/3/7 09:05:03".
        tessik::LocalTime::setSource([] { return tessik::LocalDateTime{2000, 3, 7, 9, 5, 3}; });
    }
    // Ends in a slash, so a file name can be appended directly, and the result can be compared as
    // text with the paths in log messages.
    std::string folder() const { return storage.root().string() + "/profiles/"; }

    // Members are built before SetUp runs and destroyed in reverse order, so the log capture ends
    // before the storage goes away.
    tessik::test::TempStorage storage;
    tessik::test::LogCapture log;
};

TEST_F(PlayerProfileTest, UnnamedSavesPickAUserNumber) {
    struct Case {
        // The expected number is the random value times 1000, rounded down: 0.0421 gives 42.1 and
        // so User42, and 0.9999999 gives User999, never User1000.
        double random;
        const char* name;
    } cases[] = {{0.0, "User0"}, {0.5, "User500"}, {0.9999999, "User999"}, {0.0421, "User42"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The lambda refers to the loop variable, so it must be replaced before a save outside
        // this pass. The next pass does that, and so does the call after the loop.
        PlayerProfile::setRandomSource([&] { return c.random; });
        TestRecord record;
        ASSERT_TRUE(PlayerProfile::saveProfile(&record));
        EXPECT_EQ(record.profileName, c.name);
        EXPECT_TRUE(std::filesystem::is_regular_file(folder() + c.name + ".1pp"));
    }

    // A second unnamed save keeps the record's name and replaces its file.
    PlayerProfile::setRandomSource([] { return 0.123; });
    TestRecord record;
    // A random value of 0.123 would give User123, so finding User7 afterwards proves that the
    // record's own name goes before a generated one.
    record.profileName = "User7";
    ASSERT_TRUE(PlayerProfile::saveProfile(&record, "   \t"));  // blanks count as no name
    EXPECT_EQ(record.profileName, "User7");
    PlayerProfile::reset();
    TestRecord fresh;
    ASSERT_TRUE(PlayerProfile::saveProfile(&fresh, ""));
    // After the reset the random number is not known here, so the pattern accepts User0 to User999
    // and rejects leading zeros such as User07.
    EXPECT_TRUE(std::regex_match(*fresh.profileName, std::regex("User(0|[1-9][0-9]{0,2})")));
}

TEST_F(PlayerProfileTest, SaveNamesStampsAndLogsTheRecord) {
    TestRecord record;
    record.profileName = "Old";
    ASSERT_TRUE(PlayerProfile::saveProfile(&record, " Bob "));  // taken whole, blanks and all
    EXPECT_EQ(record.profileName, " Bob ");
    EXPECT_EQ(record.timestamp, "2000/3/7 09:05:03");
    EXPECT_TRUE(logged(log, "Successfully wrote profile \" Bob \" to \"" + folder() + " Bob .1pp\""));
    // The name passed in wins over the one in the record, so no file is written under the old
    // name.
    EXPECT_FALSE(std::filesystem::exists(folder() + "Old.1pp"));

    ASSERT_TRUE(PlayerProfile::saveProfile(&record, "Carl"));
    EXPECT_EQ(record.profileName, "Carl");
    EXPECT_TRUE(std::filesystem::exists(folder() + " Bob .1pp"));  // the old file stays
}

TEST_F(PlayerProfileTest, SaveWithoutARecordWritesItsNameAndStampOnly) {
    ASSERT_TRUE(PlayerProfile::saveProfile(nullptr, "Empty"));
    // The text calls write their own length header, while the stamp is spelled out with raw: its
    // 17 characters give the header 17 * 2 + 1 = 35, which is hex 23. The closing 01 is an empty
    // member name, which ends the list of dynamic members.
    const std::string expected = Amf3Bytes()
                                     .hex("0A 0B 01")
                                     .text("profileName")
                                     .hex("06")
                                     .text("Empty")
                                     .text("timestamp")
                                     .hex("06 23")
                                     .raw("2000/3/7 09:05:03")
                                     .hex("01")
                                     .str();
    // Comparing as hex keeps a failure message readable, since the file holds unprintable bytes.
    EXPECT_EQ(tessik::test::toHex(storage.get("profiles/Empty.1pp")), tessik::test::toHex(expected));
}

TEST_F(PlayerProfileTest, LoadFillsAFreshRecordByMemberName) {
    TestRecord saved;
    saved.initials = "ZOV";
    saved.iconId = 4;
    saved.score = 12.75;
    // Too large for AMF3's 29-bit integer and for a signed 32-bit one, so it comes back intact
    // only if it is written and read in a wider form.
    saved.profileId = 4000000000u;
    saved.levelPlays = {0, 3, 1};
    ASSERT_TRUE(PlayerProfile::saveProfile(&saved, "Zov"));

    auto loaded = PlayerProfile::loadProfileAs<TestRecord>("Zov");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->profileName, "Zov");
    EXPECT_EQ(loaded->timestamp, "2000/3/7 09:05:03");
    EXPECT_EQ(loaded->initials, "ZOV");
    // A text that was unset when saved comes back unset, not as an empty string.
    EXPECT_FALSE(loaded->iconName.has_value());
    EXPECT_FALSE(loaded->userName.has_value());
    EXPECT_EQ(loaded->iconId, 4u);
    EXPECT_EQ(loaded->score, 12.75);
    EXPECT_EQ(loaded->profileId, 4000000000u);
    EXPECT_EQ(loaded->levelPlays, (std::vector<std::uint32_t>{0, 3, 1}));
    EXPECT_EQ(loaded->gameId, "TestGame");
    // The identifier belongs to the object in memory: loading builds a new record with its own and
    // does not restore the saved one.
    EXPECT_NE(loaded->uuid(), saved.uuid());
    EXPECT_TRUE(logged(log, "Successfully read profile: " + folder() + "Zov.1pp"));

    // Without a record type the decoded object itself comes back.
    auto plain = PlayerProfile::loadProfile("Zov");
    ASSERT_TRUE(plain.has_value());
    ASSERT_NE(plain->asObject(), nullptr);
    EXPECT_EQ(*plain->asObject()->find("initials"), Amf3Value::string("ZOV"));
}

TEST_F(PlayerProfileTest, MissingMembersKeepDefaultsAndUnknownOnesAreSkipped) {
    // Another writer's file: dynamic members, a double for a counter, a text for a
    // number, a member the record lacks, and a list that is not a list.
    storage.put("profiles/Other.1pp", Amf3Bytes()
                                          .hex("0A 0B 01")
                                          .text("iconId")
                                          .hex("05 40 08 00 00 00 00 00 00")
                                          .text("bogus")
                                          .hex("04 01")
                                          .text("score")
                                          .hex("06")
                                          .text("1.5")
                                          .text("levelPlays")
                                          .hex("06")
                                          .text("oops")
                                          .text("uuid")
                                          .hex("06")
                                          .text("fixed")
                                          .hex("01")
                                          .str());
    auto loaded = PlayerProfile::loadProfileAs<TestRecord>("Other");
    ASSERT_NE(loaded, nullptr);
    // The file holds the double 3.0, which is converted to the unsigned counter 3.
    EXPECT_EQ(loaded->iconId, 3u);
    // The text "1.5" is parsed into the number, whereas the text "oops" below cannot become a
    // list.
    EXPECT_EQ(loaded->score, 1.5);
    EXPECT_EQ(loaded->gameId, "TestGame");
    // The name is not derived from the file name: without a profileName member in the file it
    // stays unset.
    EXPECT_FALSE(loaded->profileName.has_value());
    // These are the three zeros the record was constructed with.
    EXPECT_EQ(loaded->levelPlays, (std::vector<std::uint32_t>{0, 0, 0}));
    // A uuid in the file is treated like an unknown member, so a file cannot set it.
    EXPECT_NE(loaded->uuid(), "fixed");
    EXPECT_TRUE(logged(log, "! Error: property bogus does not exist on [object TestRecord]."));
    EXPECT_TRUE(logged(log, "! Error: property uuid does not exist on [object TestRecord]."));
    EXPECT_TRUE(logged(
        log,
        "! Error: property levelPlays of [object TestRecord] cannot take a string; it keeps its value."));
}

TEST_F(PlayerProfileTest, MissingOrDamagedFilesLoadNothing) {
    EXPECT_EQ(PlayerProfile::loadProfileAs<TestRecord>("Nobody"), nullptr);
    EXPECT_TRUE(logged(log, "! Profile does not exist - could not load: " + folder() + "Nobody.1pp"));

    // The two bytes are an AMF3 integer, 5. The untyped load returns that value, but the typed
    // load needs an object to fill a record from.
    storage.put("profiles/Number.1pp", "\x04\x05");  // decodes, but holds no record
    EXPECT_EQ(PlayerProfile::loadProfileAs<TestRecord>("Number"), nullptr);
    EXPECT_TRUE(PlayerProfile::loadProfile("Number").has_value());

    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(QD_TEST_FIXTURES) / "amf3")) {
        // Each fixture overwrites the same Broken profile, so the trace is what tells which
        // fixture failed.
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        storage.put("profiles/Broken.1pp", std::string(std::istreambuf_iterator<char>(in), {}));
        // Clearing here makes sure that the last line checked below was logged for this fixture
        // and not for the one before.
        log.clear();
        EXPECT_EQ(PlayerProfile::loadProfileAs<TestRecord>("Broken"), nullptr);
        EXPECT_FALSE(PlayerProfile::loadProfile("Broken").has_value());
        // Must be an assertion that stops the test, because back() on an empty list is undefined.
        ASSERT_FALSE(log.lines().empty());
        // rfind with position 0 is a starts-with check: it returns 0 only when the message begins
        // with this text. What follows the path is left open.
        EXPECT_EQ(
            log.lines().back().message.rfind("! Profile could not be decoded: " + folder() + "Broken.1pp", 0),
            0u);
    }
}

TEST_F(PlayerProfileTest, BytesAfterTheRecordAreLoggedAndTheRecordIsKept) {
    std::ifstream in(std::filesystem::path(QD_TEST_FIXTURES) / "profiles" / "trailing-bytes.1pp", std::ios::binary);
    storage.put("profiles/Tail.1pp", std::string(std::istreambuf_iterator<char>(in), {}));
    auto loaded = PlayerProfile::loadProfileAs<TestRecord>("Tail");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->iconId, 3u);
    EXPECT_EQ(loaded->initials, "TAL");
    EXPECT_TRUE(logged(log, "! Profile holds 9 bytes after its record: " + folder() + "Tail.1pp; the record is kept."));

    // A whole file says nothing of the kind.
    ASSERT_TRUE(PlayerProfile::saveProfile(loaded.get(), "Whole"));
    // Drops the warning logged for the Tail profile, which would otherwise make the loop below
    // fail.
    log.clear();
    ASSERT_NE(PlayerProfile::loadProfileAs<TestRecord>("Whole"), nullptr);
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.message.find("after its record"), std::string::npos);
    }
}

TEST_F(PlayerProfileTest, ReadProfilesListsOnlyProfileFilesInByteOrder) {
    EXPECT_TRUE(PlayerProfile::readProfiles().empty());  // no folder yet
    // Nearly every name tests one rule: the ending is matched with its case, only the last ending
    // is cut off (a.1pp.1pp gives a.1pp), a bare .1pp has no name, and subfolders and the parent
    // folder are not searched. The one-letter content shows that listing does not decode the
    // files.
    for (const char* name : {"profiles/Class1.1pp", "profiles/Class0.1pp", "profiles/notes.txt",
                             "profiles/Shout.1PP", "profiles/a.1pp.1pp", "profiles/Zeta.1pp",
                             "profiles/alpha.1pp", "profiles/.1pp", "profiles/sub/Deep.1pp", "Outside.1pp"}) {
        storage.put(name, "x");
    }
    // A folder with the right ending is not a profile.
    std::filesystem::create_directories(storage.root() / "profiles" / "Folder.1pp");
    // Upper case sorts before lower case in byte order, so Zeta precedes a.1pp, and the dot sorts
    // before the letter l, so a.1pp precedes alpha.
    EXPECT_EQ(PlayerProfile::readProfiles(),
              (std::vector<std::string>{"Class0", "Class1", "Zeta", "a.1pp", "alpha"}));
}

TEST_F(PlayerProfileTest, DeleteRemovesOneProfile) {
    ASSERT_TRUE(PlayerProfile::saveProfile(nullptr, "Gone"));
    ASSERT_TRUE(PlayerProfile::saveProfile(nullptr, "Kept"));
    EXPECT_TRUE(PlayerProfile::deleteProfile("Gone"));
    EXPECT_TRUE(logged(log, "Successfully deleted profile: " + folder() + "Gone.1pp"));
    EXPECT_EQ(PlayerProfile::readProfiles(), (std::vector<std::string>{"Kept"}));
    // Deleting a name that is already gone reports failure and logs it.
    EXPECT_FALSE(PlayerProfile::deleteProfile("Gone"));
    EXPECT_TRUE(logged(log, "! Profile does not exist - could not delete: " + folder() + "Gone.1pp"));
}

TEST_F(PlayerProfileTest, HostileNamesAreRefusedAndWriteNothing) {
    // Lies one level above the profiles folder, exactly where "../victim" plus the extension would
    // point.
    storage.put("victim.1pp", "precious");
    storage.put("profiles/x", "");
    // The explicit length 3 keeps the zero byte inside the name; without it the string would end
    // after the a.
    const std::string names[] = {"../victim",  "..", ".", "a/b", "a\\b", "..\\victim", std::string("a\0b", 3),
                                 "/etc/passwd"};
    for (const auto& name : names) {
        SCOPED_TRACE(name);
        log.clear();
        TestRecord record;
        EXPECT_FALSE(PlayerProfile::saveProfile(&record, name));
        EXPECT_FALSE(record.profileName.has_value());  // untouched
        EXPECT_FALSE(log.lines().empty());
        EXPECT_FALSE(PlayerProfile::loadProfile(name).has_value());
        EXPECT_FALSE(PlayerProfile::deleteProfile(name));
    }
    // A record whose own name came from a file is held to the same rule.
    TestRecord loaded;
    loaded.profileName = "../victim";
    EXPECT_FALSE(PlayerProfile::saveProfile(&loaded));
    EXPECT_EQ(storage.get("victim.1pp"), "precious");
    EXPECT_EQ(std::filesystem::directory_iterator(storage.root() / "profiles")->path().filename(), "x");

    // A save folder moved outside the storage folder is refused too.
    PlayerProfile::setSaveDirectory("/tmp/elsewhere/");
    EXPECT_TRUE(logged(log, "'saveDirectory' set to /tmp/elsewhere/."));
    EXPECT_FALSE(PlayerProfile::saveProfile(nullptr, "Bob"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/elsewhere/Bob.1pp"));
}

TEST_F(PlayerProfileTest, InterruptedSaveLeavesTheOldProfile) {
    TestRecord record;
    record.iconId = 1;
    ASSERT_TRUE(PlayerProfile::saveProfile(&record, "Bob"));
    record.iconId = 2;
    // Makes the next write fail after its data is prepared but before the rename that would
    // replace the old file, so the profile with iconId 1 must still load.
    platform::Files::failNextWriteBeforeRename(true);
    EXPECT_FALSE(PlayerProfile::saveProfile(&record, "Bob"));
    auto loaded = PlayerProfile::loadProfileAs<TestRecord>("Bob");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->iconId, 1u);
}

TEST_F(PlayerProfileTest, ExtensionAndFolderSettings) {
    EXPECT_EQ(PlayerProfile::getFileExtension(), "1pp");
    EXPECT_EQ(PlayerProfile::getFileExtension(true), ".1pp");
    EXPECT_EQ(PlayerProfile::getSaveDirectory(), folder());
    PlayerProfile::setFileExtension("dat");
    EXPECT_EQ(PlayerProfile::getFileExtension(), "dat");
    EXPECT_EQ(PlayerProfile::getFileExtension(true), ".dat");

    // This folder lies inside the storage root, so saving works here, unlike with a folder outside
    // it.
    PlayerProfile::setSaveDirectory(storage.root().string() + "/saves/");
    ASSERT_TRUE(PlayerProfile::saveProfile(nullptr, "Moved"));
    EXPECT_TRUE(std::filesystem::is_regular_file(storage.root() / "saves" / "Moved.dat"));
    // Listing follows the changed folder and the changed extension too, not just saving.
    EXPECT_EQ(PlayerProfile::readProfiles(), (std::vector<std::string>{"Moved"}));
}

}  // namespace
