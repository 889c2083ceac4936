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

TEST(GameRun, AHeadlessRunShowsTheStartMenuAfterSixtyFrames) {
    const fs::path dir = fs::path(QD_TEST_ARTIFACTS) / "game-run";
    fs::create_directories(dir);
    const fs::path shot = dir / "start-menu.png";
    const fs::path storage = dir / "storage";
    fs::remove(shot);
    const std::string command = std::string("'") + QD_TEST_APP_DIR + "/quarnel-dovet' --headless --frames 60 --storage '" +
                                storage.string() + "' --screenshot '" + shot.string() + "' --log 2>'" +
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
    const fs::path err = dir / "run.stderr";
    const std::string command = std::string("'") + QD_TEST_APP_DIR + "/quarnel-dovet' --headless --frames 60 --app '" +
                                app.path() + "' --storage '" + (dir / "storage").string() + "' --log 2>'" +
                                err.string() + "' >/dev/null";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    std::ifstream in(err);
    std::vector<std::string> aboutIt;
    for (std::string line; std::getline(in, line);) {
        EXPECT_NE(line.rfind("Note: ", 0), 0u) << line;
        EXPECT_NE(line.rfind("[src/libmpg123/", 0), 0u) << line;
        if (line.find("frost_waltz") != std::string::npos) aboutIt.push_back(line);
    }
    std::string all;
    for (const auto& line : aboutIt) all += line + "\n";
    ASSERT_EQ(aboutIt.size(), 1u) << all;
    EXPECT_EQ(aboutIt[0].rfind("[Audio]: Warning: could not load sound: data/m1a/sounds/sfx/MP3/frost_waltz.mp3", 0),
              0u)
        << aboutIt[0];
}

}  // namespace
