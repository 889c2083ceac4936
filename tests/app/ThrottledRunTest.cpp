// One input script through the game's binary twice, the second run waiting
// after each frame as a slow machine would: a headless run keeps to its manual
// clock, sounds included, so both give the same screenshots byte for byte. The
// road reaches level 1's vault and solves its lock, where the lock waits for the
// solved sentence to end before it shows the prize.
//
// The stage points of the road are worked out in a game booted here, on the
// same data the binary reads: the generated folder, with level 1's bat taken
// out (a bat that catches the robot would end the road before the vault).

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/labyrinth/objects/Vault.hpp"
#include "game/literacy/LabyrinthRoad.hpp"
#include "game/literacy/VaultLockFixture.hpp"
#include "game/support/AppFolderCopy.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/render/Png.hpp"

namespace game::test {
namespace {

namespace fs = std::filesystem;
using namespace labyrinth_road;

const fs::path DIR = fs::path(QD_TEST_ARTIFACTS) / "throttled-run";

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// From the start menu into level 1 and through its intro, as the road run does;
// the robot can be driven from this frame on.
constexpr int DRIVE_FROM = 560;
constexpr const char* INTO_LEVEL_ONE =
    "30 move 512 315\n31 click 512 315\n"
    "70 move 245 180\n71 down 245 180\n73 up 245 180\n"
    "118 move 512 730\n119 click 512 730\n168 move 512 730\n169 click 512 730\n"
    "218 move 512 730\n219 click 512 730\n268 move 512 730\n269 click 512 730\n"
    "318 move 512 730\n319 click 512 730\n368 move 512 730\n369 click 512 730\n"
    "418 move 512 730\n419 click 512 730\n468 move 512 730\n469 click 512 730\n"
    "518 move 512 730\n519 click 512 730\n";
// Frames after the lever between two screenshots, and how many: the solved
// sentence, the prize that follows it and the way back to the map.
constexpr int SHOT_EVERY = 15;
constexpr int SHOTS_AFTER_LEVER = 20;

class ThrottledRun : public VaultLockFixture {
  protected:
    // The script and the names of the screenshots it writes into `dir`.
    std::string script(const fs::path& dir, std::vector<std::string>& shots) {
        std::ostringstream s;
        s << INTO_LEVEL_ONE;
        const auto shot = [&](int frame, const std::string& name) {
            s << frame << " shot " << (dir / name).string() << "\n";
            shots.push_back(name);
        };
        std::shared_ptr<Vault> vault;
        for (const auto& actor : Actor::ENTITIES)
            if (auto v = std::dynamic_pointer_cast<Vault>(actor)) vault = v;
        EXPECT_TRUE(vault);
        if (!vault) return {};
        const Player& robot = *Game::s_player;
        const auto runs = road(cellOf(robot.worldCenterX(), robot.worldCenterY()),
                               cellOf(vault->worldCenterX(), vault->worldCenterY()));
        EXPECT_FALSE(runs.empty()) << "no road to the vault";
        const platform::Point origin = robot.localToGlobal({0, 0});
        int frame = DRIVE_FROM;
        for (const auto& [dx, dy, cells] : runs) {
            const platform::Point aim{origin.x + dx * 100, origin.y + dy * 100};
            s << frame << " down " << at(aim) << "\n";
            frame += cells * FRAMES_PER_CELL;
            s << frame << " up " << at(aim) << "\n";
            ++frame;
        }
        const int arrived = frame + 30;
        shot(arrived, "lock-open.png");
        // Level 1: GEO is the left wheel's second word, LOGY the right wheel's third.
        frame = dragLine(s, arrived + 5, "wheel_left", -30);
        frame = dragLine(s, frame, "wheel_right", 30);
        frame = dragLine(s, frame, "wheel_right", 30);
        const platform::Point lever = onStage(LEVER.x, LEVER.y);
        const int pulled = frame + 5;
        s << pulled << " move " << at(lever) << "\n" << pulled << " click " << at(lever) << "\n";
        for (int i = 1; i <= SHOTS_AFTER_LEVER; ++i) {
            std::ostringstream name;
            name << "lever-" << i * SHOT_EVERY << ".png";
            shot(pulled + i * SHOT_EVERY, name.str());
        }
        s << pulled + SHOTS_AFTER_LEVER * SHOT_EVERY << " quit\n";
        return s.str();
    }

    // Level 1 as generated, without its bat.
    void useLevelOneWithoutItsBat() {
        constexpr const char* LEVEL_ONE = "data/m1a/levels/labyrinth/tmazeLevel01.map";
        std::string level = slurp(fs::path(QD_TEST_APP_DIR) / LEVEL_ONE);
        const std::size_t bat = level.find("game.labyrinth.enemies.Bat");
        ASSERT_NE(bat, std::string::npos);
        const std::size_t begin = level.rfind("<Object ", bat);
        const std::string close = "</Object>";
        const std::size_t end = level.find(close, bat);
        ASSERT_TRUE(begin != std::string::npos && end != std::string::npos);
        level.erase(begin, end + close.size() - begin);
        m_app.emplace(DIR / "app");
        m_app->replace(LEVEL_ONE, level);
        platform::Files::setAppFolder(m_app->path());
    }
    void TearDown() override {
        VaultLockFixture::TearDown();
        m_app.reset();
    }

    int run(const fs::path& dir, const std::string& text, const std::string& extra) {
        fs::remove_all(dir);
        fs::create_directories(dir / "storage");
        std::ofstream(dir / "road.txt") << text;
        const std::string command =
            std::string("'") + QD_TEST_APP_DIR + "/quarnel-dovet' --headless " + extra + " --app '" +
            m_app->path() + "' --input '" + (dir / "road.txt").string() + "' --storage '" +
            (dir / "storage").string() + "' 2>'" + (dir / "stderr.txt").string() + "' >/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::optional<AppFolderCopy> m_app;
};

TEST_F(ThrottledRun, ASlowMachineSeesTheSameLockSentenceAndPrize) {
    useLevelOneWithoutItsBat();
    enterLevelThroughTheBox(1, "ThrottleTester");
    lock = Game::s_pLiteracyGame;
    ASSERT_TRUE(lock);
    std::vector<std::string> shots, unused;
    const std::string fast = script(DIR / "fast", shots);
    ASSERT_FALSE(fast.empty());
    ASSERT_EQ(run(DIR / "fast", fast, ""), 0) << slurp(DIR / "fast" / "stderr.txt");
    ASSERT_EQ(run(DIR / "slow", script(DIR / "slow", unused), "--throttle 25"), 0)
        << slurp(DIR / "slow" / "stderr.txt");

    for (const std::string& shot : shots) {
        const std::string picture = slurp(DIR / "fast" / shot);
        ASSERT_FALSE(picture.empty()) << shot;
        EXPECT_TRUE(picture == slurp(DIR / "slow" / shot)) << shot << " differs on a slow machine";
    }
    // The road got there: the lock's sentence box stood open, and the prize later dimmed it.
    const platform::Point paper = onStage(60, 95);
    const auto paperOf = [&](const std::string& shot) -> std::uint32_t {
        std::string error;
        const auto picture = platform::decodePng(slurp(DIR / "fast" / shot), &error);
        EXPECT_TRUE(picture) << shot << ": " << error;
        return picture ? picture->getPixel(static_cast<int>(paper.x), static_cast<int>(paper.y)) & 0xFF : 0;
    };
    EXPECT_EQ(paperOf("lock-open.png"), 0xD2u) << "the sentence box";
    bool dimmed = false;
    for (const std::string& shot : shots) dimmed = dimmed || paperOf(shot) < 0xD2u / 2 + 2;
    EXPECT_TRUE(dimmed) << "the prize never came";
}

}  // namespace
}  // namespace game::test
