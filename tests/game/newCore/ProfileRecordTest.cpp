// The profile record as it is stored, and the metrics table written from it,
// compared byte for byte with what the file formats prescribe.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "game/newCore/Global.hpp"
#include "game/newCore/Metrics.hpp"
#include "game/newCore/QuarnelGameSave.hpp"
#include "platform/host/Files.hpp"
#include "tessik/io/saves/PlayerProfile.hpp"
#include "tessik/utils/LocalTime.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// Each test works in its own temporary folder, named from the process id and the test's name, so
// test processes running side by side don't share files. SetUp also empties a folder left behind
// under the same name.
class ProfileRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_storage =
            fs::temp_directory_path() / ("qd-record-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_storage);
        fs::create_directories(m_storage);
        platform::Files::setStorageFolder(m_storage.string());
        // The clock is fixed because the time stamp is part of the compared bytes. Its one-digit
        // parts show the stamp's format: month and day stay bare while the time is padded, giving
        // "2000/3/7 09:05:03".
        tessik::LocalTime::setSource([] { return tessik::LocalDateTime{2000, 3, 7, 9, 5, 3}; });
    }
    void TearDown() override {
        // The signed-in record, the clock and the folders are static state. Without these resets
        // the next test would start with this test's record still signed in.
        Global::reset();
        tessik::LocalTime::reset();
        tessik::PlayerProfile::reset();
        platform::Files::reset();
        fs::remove_all(m_storage);
    }
    // An absent file reads as "<missing>", so a comparison fails with readable text instead of an
    // empty optional having to be handled in each test.
    std::string read(const std::string& relative) {
        return platform::Files::read(platform::Folder::Storage, relative).value_or("<missing>");
    }
    // The metrics file of a record saved under this name and signed in.
    std::string metricsOf(const std::shared_ptr<QuarnelGameSave>& record, const std::string& name) {
        // Saving has to come first: it gives the record the name that the metrics file is called
        // after, and a record without one writes no metrics. The name is separate from the
        // initials, so "User17" names the file while "Class0" fills the first cell.
        tessik::PlayerProfile::saveProfile(record.get(), name);
        Global::currentProfile = record;
        Metrics metrics;
        metrics.writeMetrics();
        return read("data/" + name + ".csv");
    }
    fs::path m_storage;
};

// Takes two hex digits per byte, so "0a82" becomes the bytes 0x0A and 0x82. A single digit left
// over at the end is dropped, and std::stoi throws on a pair that doesn't start with a hex digit.
std::string fromHex(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// "INITIALS",... the 50 header cells, each quoted.
std::string headerLine() {
    // Ten fixed cells come first, then a duration and a play count for each of 20 levels: 10 + 20
    // * 2 = 50.
    std::string line =
        "\"INITIALS\",\"FILE TIMESTAMP\",\"ICON ID\",\"ICON NAME\",\"ICON COLOR\","
        "\"HIGHEST LEVEL UNLOCKED\",\"GLUCOSE PLAY CNT\",\"METHANOL PLAY CNT\",\"TEARGAS PLAY CNT\","
        "\"RESPIRATION PLAY CNT\"";
    for (int n = 1; n <= 20; ++n)
        line += ",\"LVL " + std::to_string(n) + " DURATION\",\"LVL " + std::to_string(n) + " PLAY CNT\"";
    return line + "\n";
}

TEST_F(ProfileRecordTest, FreshRecordIsStoredAsEighteenSealedMembers) {
    QuarnelGameSave record;
    ASSERT_TRUE(tessik::PlayerProfile::saveProfile(&record, "Golden"));
    // The whole file is compared, so a change in the order, naming or encoding of the stored
    // members fails here even if saving and loading still agree with each other.
    EXPECT_EQ(
        read("profiles/Golden.1pp"),
        fromHex("0a8223010f76657273696f6e0d67616d6549641770726f66696c654e616d651374696d657374616d701370726f66"
                "696c65496411757365724e616d6511696e697469616c730d69636f6e49641169636f6e4e616d651369636f6e436f"
                "6c6f721170617373776f726419686967686573744c6576656c1b676c75636f7365506c617965641d6d657468616e"
                "6f6c506c617965641b74656172676173506c61796564237265737069726174696f6e506c617965641d6c6576656c"
                "4475726174696f6e73156c6576656c506c61797304010621517561726e656c446f76657453617665060d476f6c64"
                "656e0623323030302f332f372030393a30353a3033040001010400010101040004000400040004000e2b00000000"
                "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                "00000000000000000000000000000000000000000000000000000000000000000000000e2b000000000000000000"
                "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
                "000000000000000000000000000000000000000000000000000000000000"));
}

TEST_F(ProfileRecordTest, RecordWithoutLevelPlaysLoadsTwentyOneZeros) {
    // A file written by a record type that knows only the base fields.
    tessik::GameSave bare;
    bare.gameId = "QuarnelDovetSave";
    ASSERT_TRUE(tessik::PlayerProfile::saveProfile(&bare, "Old"));
    const auto loaded = tessik::PlayerProfile::loadProfileAs<QuarnelGameSave>("Old");
    ASSERT_TRUE(loaded);
    // The file has no level lists, so loading must still leave both at full length. The 21 entries
    // have indexes 0 to 20, which lets a level's number index them directly.
    EXPECT_EQ(loaded->levelPlays, std::vector<std::uint32_t>(21, 0));
    EXPECT_EQ(loaded->levelDurations, std::vector<std::uint32_t>(21, 0));
}

TEST_F(ProfileRecordTest, MetricsOfAFreshSignInAtItsFirstMapLoad) {
    auto record = std::make_shared<QuarnelGameSave>();
    record->initials = "Class0";
    record->iconId = 2;
    record->highestLevel = 1;
    std::string row =
        "\"Class0\",\"2000/3/7 09:05:03\",\"2\",\"null\",\"null\",\"1\",\"0\",\"0\",\"0\",\"0\"";
    for (int i = 0; i < 40; ++i) row += ",\"0\"";
    EXPECT_EQ(metricsOf(record, "User17"), headerLine() + row + "\n");
}

TEST_F(ProfileRecordTest, MetricsAfterMinigamesAndAVisitToLevelOne) {
    auto record = std::make_shared<QuarnelGameSave>();
    record->initials = "Class0";
    record->iconId = 2;
    record->highestLevel = 1;
    record->glucosePlayed = 1;
    record->respirationPlayed = 1;
    // The index is the level's number. Entry 0 has no columns in the table, whose level cells
    // start with level 1.
    record->levelPlays[1] = 1;
    // 95.7 s in level 1: the whole seconds are kept, the fraction is lost.
    record->levelDurations[1] = static_cast<std::uint32_t>(record->levelDurations[1] + 95.7);
    std::string row =
        "\"Class0\",\"2000/3/7 09:05:03\",\"2\",\"null\",\"null\",\"1\",\"1\",\"0\",\"0\",\"1\",\"95\",\"1\"";
    // Level 1 has used two of the 40 level cells, so 19 levels * 2 = 38 zeros remain.
    for (int i = 0; i < 38; ++i) row += ",\"0\"";
    const std::string text = metricsOf(record, "User17");
    EXPECT_EQ(text, headerLine() + row + "\n");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST_F(ProfileRecordTest, MetricsNeedASignedInAndSavedRecord) {
    Metrics metrics;
    metrics.writeMetrics();  // nobody signed in
    Global::currentProfile = std::make_shared<QuarnelGameSave>();
    metrics.writeMetrics();  // never saved, so it has no name
    // Checks for the folder and not just a file: both calls must give up before they create
    // anything in the storage folder.
    EXPECT_FALSE(fs::exists(m_storage / "data"));
}

}  // namespace
}  // namespace game
