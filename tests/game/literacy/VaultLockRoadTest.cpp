// Level 1 played headless by an input script, the way the binary replays one:
// the robot driven along the labyrinth's road to its vault, the lock solved by
// dragging the two wheels and pulling the lever, the prize, and the map with
// level 3 open. The stops are kept as screenshots under test-artifacts/vault-lock/.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "game/labyrinth/objects/LevelIcon.hpp"
#include "game/labyrinth/objects/Vault.hpp"
#include "game/literacy/LabyrinthRoad.hpp"
#include "game/literacy/VaultLockFixture.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/display/KeyCodes.hpp"
#include "platform/host/InputScript.hpp"
#include "platform/host/RunControl.hpp"
#include "platform/render/Png.hpp"
#include "tessik/collision/PixelMap.hpp"

namespace game::test {
namespace {

namespace fs = std::filesystem;

// A recorded sentence of the demo voice lasts about two seconds.
constexpr int SENTENCE_FRAMES = 60;
using namespace labyrinth_road;

using VaultLockRoad = VaultLockFixture;

TEST_F(VaultLockRoad, LevelOneDrivenToItsVaultSolvedByHandAndBackOnTheMapWithLevelThreeOpen) {
    const fs::path dir = fs::path(QD_TEST_ARTIFACTS) / "vault-lock";
    fs::create_directories(dir);
    // Its bat is passed, not fought: this drive is about the vault.
    game().userInterface()->godMode = true;
    enterLevelThroughTheBox(1, "VaultTester");
    lock = Game::s_pLiteracyGame;
    ASSERT_TRUE(lock);
    std::shared_ptr<Vault> vault;
    for (const auto& actor : Actor::ENTITIES)
        if (auto v = std::dynamic_pointer_cast<Vault>(actor)) vault = v;
    ASSERT_TRUE(vault);

    const Player& robot = *Game::s_player;
    const auto runs = road(cellOf(robot.worldCenterX(), robot.worldCenterY()),
                           cellOf(vault->worldCenterX(), vault->worldCenterY()));
    ASSERT_FALSE(runs.empty()) << "no road to the vault";
    const platform::Point origin = robot.localToGlobal({0, 0});

    std::ostringstream s;
    int frame = 1;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto& [dx, dy, cells] = runs[i];
        const platform::Point aim{origin.x + dx * 100, origin.y + dy * 100};
        s << frame << " down " << at(aim) << "\n";
        frame += cells * FRAMES_PER_CELL;
        // The door in view, the robot a cell and a half short of it.
        if (i + 1 == runs.size())
            s << frame - FRAMES_PER_CELL * 3 / 2 << " shot " << (dir / "vault-door.png").string() << "\n";
        s << frame << " up " << at(aim) << "\n";
        ++frame;
    }
    const int arrived = frame + 30;
    s << arrived << " shot " << (dir / "lock-open.png").string() << "\n";
    // A pull on the wrong pair first: the lever refuses it, and that shows for a while.
    const platform::Point lever = onStage(LEVER.x, LEVER.y);
    const int wrong = arrived + 5;
    s << wrong << " move " << at(lever) << "\n" << wrong << " click " << at(lever) << "\n";
    s << wrong + 20 << " shot " << (dir / "wrong-answer.png").string() << "\n";
    // Level 1: GEO is the left wheel's second word, LOGY the right wheel's third.
    frame = dragLine(s, wrong + 60, "wheel_left", -30);
    frame = dragLine(s, frame, "wheel_right", 30);
    frame = dragLine(s, frame, "wheel_right", 30);
    s << frame << " shot " << (dir / "wheels-set.png").string() << "\n";
    const int pulled = frame + 5;
    s << pulled << " move " << at(lever) << "\n" << pulled << " click " << at(lever) << "\n";
    s << pulled + 10 << " shot " << (dir / "solved.png").string() << "\n";
    s << pulled + SENTENCE_FRAMES + 40 << " shot " << (dir / "prize.png").string() << "\n";
    const int end = pulled + SENTENCE_FRAMES + 200;
    s << end << " shot " << (dir / "map.png").string() << "\n" << end << " quit\n";

    // Stage points of the lock's art, taken while it is on the stage.
    const platform::Point knob = onStage(LEVER.x, LEVER.y - 60);
    const platform::Point paper = onStage(60, 95);
    const platform::Point chestBand = onStage(300, 334);
    const platform::InputScriptResult script = platform::parseInputScript(s.str());
    ASSERT_FALSE(script.error) << script.error->message << " at line " << script.error->line;
    platform::RunOptions options;
    options.headless = true;
    platform::RunControl control(*runtime, options, script.events, false);
    int sentenceSince = -1;
    bool opened = false, solved = false, prized = false;
    for (int n = 0; control.beginFrame(); ++n) {
        runtime->runFrame();
        opened = opened || (lock->isShown() && Game::s_player && Game::s_player->getIsEnteringVault());
        // The fake audio plays for ever: the solved sentence ends as a recording would.
        if (sounding("LIT_SENTENCE_1_SOLVED")) {
            if (sentenceSince < 0) sentenceSince = n;
            if (n - sentenceSince >= SENTENCE_FRAMES) finishAll("LIT_SENTENCE_1_SOLVED");
        }
        solved = solved || lock->isUnlocking();
        prized = prized || lock->prizePhase();
    }
    EXPECT_EQ(control.finish(), 0);
    EXPECT_TRUE(opened) << "the robot never reached the vault";
    EXPECT_TRUE(solved) << "the lever was not pulled on the answer";
    EXPECT_TRUE(prized);
    EXPECT_EQ(Game::s_currentLevel, 0);
    EXPECT_TRUE(game().isMapLoaded());
    EXPECT_EQ(game().numLevels, 3);
    EXPECT_EQ(Global::currentProfile->highestLevel, 3u);
    EXPECT_EQ(game().userInterface()->currentPassword, "PICKLEDRADISH");
    ASSERT_GE(Game::s_levelIcons.size(), 3u);
    EXPECT_TRUE(Game::s_levelIcons[2]->isEnabled()) << "level 3 is open";
    EXPECT_FALSE(Game::s_levelIcons[1]->isEnabled()) << "level 2 is reached by password only";
    EXPECT_EQ(game().levelSelectBox()->getLevel(), 3);
    for (const char* shot : {"vault-door.png", "lock-open.png", "wrong-answer.png", "wheels-set.png",
                             "solved.png", "prize.png", "map.png"})
        EXPECT_TRUE(fs::exists(dir / shot)) << shot;

    // What a player sees: the lever's knob grey, then glowing on the answer;
    // the sentence box dimmed under the prize.
    const auto pixel = [&](const char* shot, platform::Point p) -> std::uint32_t {
        std::ifstream in(dir / shot, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string error;
        const auto picture = platform::decodePng(bytes, &error);
        EXPECT_TRUE(picture) << shot << ": " << error;
        return picture ? picture->getPixel(static_cast<int>(p.x), static_cast<int>(p.y)) & 0xFFFFFF : 0;
    };
    EXPECT_EQ(pixel("lock-open.png", knob), 0x9AA3ADu) << "the idle knob";
    EXPECT_EQ(pixel("wrong-answer.png", knob), 0xD03030u) << "the refusing knob, two thirds of a second on";
    EXPECT_EQ(pixel("wheels-set.png", knob), 0xFFD24Au) << "the glowing knob";
    EXPECT_EQ(pixel("lock-open.png", paper), 0xF3E9D2u) << "the sentence box";
    EXPECT_LT(pixel("prize.png", paper) & 0xFF, 0xD2u / 2 + 2) << "dimmed by the cover";
    // The chest's gold band, in the middle of the panel between the wheels, over the cover.
    EXPECT_EQ(pixel("prize.png", chestBand), 0xFFD24Au) << "the chest stands in the middle";

    // The map shows the password the vault gave; typed back, it opens level 2.
    ASSERT_TRUE(finishCutscene()) << "the level's last scene never ended";
    const auto& field = game().userInterface()->passwordText();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), "PICKLEDRADISH");
    const platform::Rect f = field->getBounds(nullptr);
    press(f.x + f.width / 2, f.y + f.height / 2);
    runFrames(1);
    release(f.x + f.width / 2, f.y + f.height / 2);
    runFrames(1);
    EXPECT_EQ(field->text(), "") << "the focus empties the field";
    runtime->stage().textInput("PICKLEDRADISH");
    runtime->stage().keyDown(platform::KEY_ENTER);
    runtime->stage().keyUp(platform::KEY_ENTER);
    runFrames(1);
    EXPECT_EQ(field->text(), "Level 2 Unlock!");
    EXPECT_EQ(game().numLevels, 2);
    EXPECT_EQ(game().levelSelectBox()->getLevel(), 2) << "the box stands on level 2";
    EXPECT_EQ(game().userInterface()->currentPassword, "PICKLEDRADISH");
}

}  // namespace
}  // namespace game::test
