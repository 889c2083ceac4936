// The game's binary started headless: after the loading screen the start menu
// stands on the stage.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/support/AppFolderCopy.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/render/Png.hpp"

namespace {

namespace fs = std::filesystem;

// Runs the game headless on a copied app folder with --log, standard error
// into `dir`/run.stderr, and gives back the lines written there.
std::vector<std::string> runOnCopy(const fs::path& dir, const game::test::AppFolderCopy& app, int frames) {
    const fs::path err = dir / "run.stderr";
    const std::string command = std::string("'") + QD_TEST_APP_DIR + "/quarnel-dovet' --headless --frames " +
                                std::to_string(frames) + " --app '" + app.path() + "' --storage '" +
                                (dir / "storage").string() + "' --log 2>'" + err.string() + "' >/dev/null";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    std::ifstream in(err);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(GameRun, AHeadlessRunShowsTheStartMenuAfterSixtyFrames) {
    const fs::path dir = fs::path(QD_TEST_ARTIFACTS) / "game-run";
    fs::create_directories(dir);
    const fs::path shot = dir / "start-menu.png";
    const fs::path storage = dir / "storage";
    fs::remove(shot);
    const std::string command = std::string("'") + QD_TEST_APP_DIR +
                                "/quarnel-dovet' --headless --frames 60 --storage '" + storage.string() +
                                "' --screenshot '" + shot.string() + "' --log 2>'" +
                                (dir / "start-menu.stderr").string() + "' >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    std::ifstream in(shot, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    const auto picture = platform::decodePng(bytes.str(), &error);
    ASSERT_TRUE(picture) << error;
    EXPECT_EQ(picture->width(), 1024);
    EXPECT_EQ(picture->height(), 768);
    // The Play button's green stands under the title.
    const std::uint32_t play = picture->getPixel(512, 310);
    const int r = (play >> 16) & 0xFF, g = (play >> 8) & 0xFF, b = play & 0xFF;
    EXPECT_GT(g, r + 40);
    EXPECT_GT(g, b + 20);
}

// The title music replaced by a file with false sync words: with --log, standard
// error says so in the engine's one line and holds none of the decoder's own notes.
TEST(GameRun, ABadSoundFileGivesOneLineOnStandardError) {
    const fs::path dir = fs::path(QD_TEST_ARTIFACTS) / "game-run-bad-sound";
    fs::create_directories(dir);
    game::test::AppFolderCopy app(dir / "app");
    app.replaceWithFixture("data/m1a/sounds/sfx/MP3/frost_waltz.mp3", "sounds/bogus_sync.mp3");
    std::vector<std::string> aboutIt;
    for (const std::string& line : runOnCopy(dir, app, 60)) {
        EXPECT_NE(line.rfind("Note: ", 0), 0u) << line;
        EXPECT_NE(line.rfind("[src/libmpg123/", 0), 0u) << line;
        if (line.find("frost_waltz") != std::string::npos) aboutIt.push_back(line);
    }
    std::string all;
    for (const auto& line : aboutIt) all += line + "\n";
    ASSERT_EQ(aboutIt.size(), 1u) << all;
    EXPECT_EQ(aboutIt[0].rfind(
                  "[Audio]: Warning: could not load sound: data/m1a/sounds/sfx/MP3/frost_waltz.mp3", 0),
              0u)
        << aboutIt[0];
}

// The game's library is read on a thread of its own beside the window's start;
// a damaged one is still told in the game's log, once, before the lines that
// follow from it, and the run goes on.
TEST(GameRun, ADamagedLibraryIsToldOnceAndFirst) {
    const fs::path dir = fs::path(QD_TEST_ARTIFACTS) / "game-run-bad-library";
    fs::create_directories(dir);
    game::test::AppFolderCopy app(dir / "app");
    app.replace("library.art", "<art><symbol name=\"broken\"");
    const std::vector<std::string> lines = runOnCopy(dir, app, 30);
    const auto at = [&lines](const std::string& text) {
        std::vector<std::size_t> found;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos) found.push_back(i);
        return found;
    };
    const auto refused = at("\"library.art\" is refused");
    const auto missing = at("the application library does not load");
    const auto firstLack = at("no loaded art package has the symbol");
    ASSERT_EQ(refused.size(), 1u);
    ASSERT_EQ(missing.size(), 1u);
    ASSERT_FALSE(firstLack.empty());
    EXPECT_LT(refused[0], missing[0]);
    EXPECT_LT(missing[0], firstLack[0]);
}

}  // namespace
