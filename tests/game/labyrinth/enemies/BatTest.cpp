#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/labyrinth/GameStringLabels.hpp"
#include "game/labyrinth/RobotWorld.hpp"
#include "game/labyrinth/enemies/Bat.hpp"
#include "game/labyrinth/ui/WarningBox.hpp"
#include "platform/runtime/Timer.hpp"

namespace game::testing {
namespace {

class OpenBat : public Bat {
  public:
    void runUpdate() { doUpdate(0); }
};

class BatTest : public RobotWorld {
  protected:
    void SetUp() override {
        RobotWorld::SetUp();
        Bat::resetStatics();
        collisionMap(1280, 960, {});
    }
    void TearDown() override {
        bats.clear();
        Game::s_batContainer.clear();
        Bat::resetStatics();
        RobotWorld::TearDown();
    }

    // A bat as the factory and the map parser make one, its centre at (x, y)
    // for the kinds whose box is centred on the drawn position.
    std::shared_ptr<OpenBat> makeBat(double x, double y, std::uint32_t type = Bat::TYPE_BAT) {
        auto b = std::make_shared<OpenBat>();
        b->levelObjectCreated();
        b->setPosition(x, y);
        b->setBatType(type);
        Actor::ENTITIES.push_back(b);
        b->objectComplete();
        bats.push_back(b);
        return b;
    }

    // A cube of the pool landed with its box at (x, y); answers its box centre.
    tessik::Vector2 restCube(std::size_t i, double x, double y) {
        const auto& cube = Game::s_glucoseContainer.at(i);
        cube->fire({x, y}, {x, y}, {x, y});
        cube->doMovement();
        EXPECT_TRUE(cube->isAtDestination());
        return cube->worldCenter();
    }

    std::vector<std::shared_ptr<OpenBat>> bats;
};

TEST_F(BatTest, BoxesFollowTheKind) {
    struct Case {
        std::uint32_t type;
        const char* art;
        double offsetX, offsetY, narrower;
    };
    // An unknown kind takes the big art with the art's own box.
    for (const Case c : {Case{0, "Bat_Res", -14, -14, 0}, Case{1, "BatBig_Res", -14, -20, 28},
                         Case{7, "BatBig_Res", 0, 0, 0}}) {
        SCOPED_TRACE(c.type);
        auto b = makeBat(300, 200, c.type);
        ASSERT_TRUE(b->hasAsset());
        EXPECT_EQ(b->boundingBox().offsetX, c.offsetX);
        EXPECT_EQ(b->boundingBox().offsetY, c.offsetY);
        const auto art = platform::ArtLibrary::makeSymbol(c.art);
        ASSERT_TRUE(art);
        EXPECT_EQ(b->boundingBox().width, art->width() - c.narrower);
        EXPECT_EQ(b->boundingBox().height, art->height());
        EXPECT_EQ(b->batType(), c.type);
    }
    EXPECT_EQ(Game::s_batContainer.size(), 3u);
}

TEST_F(BatTest, ChasesARestingCubeOnlyInsideTheRange) {
    struct Case {
        double dx, dy;
        double vx, vy;
    };
    for (const Case c : {Case{299, 0, -4, 0}, Case{300, 0, 0, 0}, Case{-120, 90, 4, -4}, Case{0, -299, 0, 4},
                         Case{180, 240, 0, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy);
        const auto cube = restCube(0, 600, 400);
        auto b = makeBat(cube.x + c.dx, cube.y + c.dy);
        ASSERT_EQ(b->worldCenter().x, cube.x + c.dx);
        b->runUpdate();
        EXPECT_EQ(b->getVX(), c.vx);
        EXPECT_EQ(b->getVY(), c.vy);
        Game::s_glucoseContainer[0]->retire();
    }
}

TEST_F(BatTest, PicksTheNearestCubeInSightEarlierInThePoolOnATie) {
    struct Case {
        double cube0, cube1;  // x offsets from the bat's centre
        bool wallAtCube0;     // a wall halfway to cube 0
        double vx;
    };
    for (const Case c : {Case{100, -100, false, 4}, Case{-100, 100, false, -4}, Case{50, -150, true, -4},
                         Case{50, -150, false, 4}}) {
        SCOPED_TRACE(::testing::Message() << c.cube0 << "," << c.cube1 << "," << c.wallAtCube0);
        const double batX = 500;
        const double batY = 400;
        if (c.wallAtCube0)
            collisionMap(1280, 960, {{batX + c.cube0 / 2, 0, 4, 960}});
        else
            collisionMap(1280, 960, {});
        auto b = makeBat(batX, batY);
        const auto probe = restCube(0, 0, 0);
        const double cx = probe.x, cy = probe.y;  // the centre of a cube whose box is at (0, 0)
        Game::s_glucoseContainer[0]->retire();
        restCube(0, batX + c.cube0 - cx, batY - cy);
        restCube(1, batX + c.cube1 - cx, batY - cy);
        b->runUpdate();
        EXPECT_EQ(b->getVX(), c.vx);
        EXPECT_EQ(b->getVY(), 0);
        Game::s_glucoseContainer[0]->retire();
        Game::s_glucoseContainer[1]->retire();
    }
}

TEST_F(BatTest, ACubeWithinFourStepsIsInSightThroughAWallAndItsContactIsQuiet) {
    struct Case {
        double dx, dy;  // the bat from the cube
    };
    for (const Case c : {Case{-18, 0}, Case{0, -18}}) {
        SCOPED_TRACE(::testing::Message() << c.dx << "," << c.dy);
        Bat::resetStatics();
        makePlayer(1);
        // Next to the robot, so that the bat would be heard if it sounded.
        const auto cube = restCube(0, 160, 120);
        // A wall between the two, nearer than the first sample of the sight line.
        if (c.dx != 0)
            collisionMap(1280, 960, {{cube.x - 9, 0, 2, 960}});
        else
            collisionMap(1280, 960, {{0, cube.y - 9, 1280, 2}});
        auto b = makeBat(cube.x + c.dx, cube.y + c.dy);
        b->runUpdate();
        EXPECT_TRUE(b->isAtGlucose());
        EXPECT_EQ(b->getVX(), 0);
        EXPECT_EQ(b->getVY(), 0);
        // The first bat there leaves the cube its short rest.
        ASSERT_TRUE(Game::s_glucoseContainer[0]->deathTimer());
        EXPECT_EQ(Game::s_glucoseContainer[0]->deathTimer()->delay(), Glucose::DEATH_TIME);
        // Resting on it, it stays silent and its countdown stands.
        EXPECT_FALSE(playing(Sfx::SFX_BATS));
        EXPECT_EQ(Bat::sfxTimer(), -1);
        Game::s_glucoseContainer[0]->retire();
    }
}

TEST_F(BatTest, ACubeBeyondAWallIsNotChased) {
    const auto cube = restCube(0, 600, 400);
    collisionMap(1280, 960, {{cube.x - 60, 0, 4, 960}});
    auto b = makeBat(cube.x - 120, cube.y);
    b->runUpdate();
    EXPECT_EQ(b->getVX(), 0);
    // A cube whose life is over no longer lures.
    collisionMap(1280, 960, {});
    Game::s_glucoseContainer[0]->retire();
    b->runUpdate();
    EXPECT_EQ(b->getVX(), 0);
}

TEST_F(BatTest, TheRobotsContactByKindAndBoost) {
    struct Case {
        std::uint32_t type;
        bool boosting;
        bool deadly;
    };
    for (const Case c :
         {Case{0, false, true}, Case{0, true, false}, Case{1, true, true}, Case{1, false, true}}) {
        SCOPED_TRACE(::testing::Message() << c.type << "," << c.boosting);
        auto p = makePlayer(1);
        if (c.boosting) {
            p->face(Actor::DIRECTION_RIGHT);
            p->addAmmo("METHANOL", 1);
            p->pressMethanol();
            ASSERT_TRUE(p->isBoosting());
        }
        auto b = makeBat(p->worldCenterX(), p->worldCenterY(), c.type);
        b->checkCollision(*p);
        EXPECT_EQ(Game::s_pWarningBox->isShown(), c.deadly);
        EXPECT_EQ(p->isPlayerDead(), c.deadly);
        EXPECT_EQ(b->isStunned(), !c.deadly);
        if (c.deadly) {
            EXPECT_EQ(Game::s_pWarningBox->helpText()->text(),
                      GameStrings::lookup(GameStringLabels::DIE_BAT));
            platform::Event e;
            Game::s_pWarningBox->onContinue(e);
        }
        Actor::ENTITIES.clear();
    }
}

TEST_F(BatTest, ASmallBatSpinsOneFullTurnAndTheResetStandsItUpright) {
    auto p = makePlayer(1);
    p->face(Actor::DIRECTION_RIGHT);
    p->addAmmo("METHANOL", 1);
    p->pressMethanol();
    auto b = makeBat(p->worldCenterX(), p->worldCenterY());
    b->checkCollision(*p);
    ASSERT_TRUE(b->isStunned());
    for (int i = 1; i < 36; ++i) b->runUpdate();
    EXPECT_TRUE(b->isStunned());
    EXPECT_EQ(b->resource()->rotation(), -10);
    b->runUpdate();
    EXPECT_FALSE(b->isStunned());
    EXPECT_EQ(b->resource()->rotation(), 0);

    // Stopped mid-spin and moved, the reset puts it back upright at its post.
    b->checkCollision(*p);
    for (int i = 0; i < 5; ++i) b->runUpdate();
    const double startX = b->x();
    b->setX(startX + 40);
    b->boundingBox().x += 40;
    b->reset();
    EXPECT_FALSE(b->isStunned());
    EXPECT_EQ(b->resource()->rotation(), 0);
    EXPECT_EQ(b->x(), startX);
    EXPECT_EQ(b->boundingBox().x, startX);
}

// The level reset runs inside the robot's update, after this bat's update of
// the same frame: the movement pass that follows must leave it on its post.
TEST_F(BatTest, ABatChasingWhenTheLevelResetsStaysOnItsPostThroughTheResetFrame) {
    const auto cube = restCube(0, 600, 400);
    auto b = makeBat(cube.x + 100, cube.y);
    const double postX = b->x(), postWorldX = b->boundingBox().x;
    b->runUpdate();
    ASSERT_EQ(b->getVX(), -4);
    b->doMovement();
    b->reset();
    Game::s_glucoseContainer[0]->retire();
    b->doMovement();
    EXPECT_EQ(b->x(), postX);
    EXPECT_EQ(b->boundingBox().x, postWorldX);
    b->runUpdate();
    b->doMovement();
    EXPECT_EQ(b->x(), postX) << "with no cube in sight it stays";
}

TEST_F(BatTest, ADyingRobotIsNotKilledAgain) {
    auto p = makePlayer(1);
    Game::s_pWarningBox->showBox(GameStrings::lookup("TMAZE_DIE_VAMPIRE"));
    ASSERT_TRUE(p->isPlayerDead());
    auto b = makeBat(p->worldCenterX(), p->worldCenterY(), Bat::TYPE_BIGBAT);
    b->checkCollision(*p);
    EXPECT_EQ(Game::s_pWarningBox->helpText()->text(), GameStrings::lookup("TMAZE_DIE_VAMPIRE"));
}

TEST_F(BatTest, EveryBatNearTheRobotRunsDownTheSharedCountdown) {
    struct Case {
        int bats;
        int afterOneFrame, afterTwoFrames;
        int framesToNextSound;
    };
    for (const Case c : {Case{1, 500, 499, 500}, Case{3, 498, 495, 166}}) {
        SCOPED_TRACE(c.bats);
        tessik::Audio::stopAllSounds();
        auto p = makePlayer(1);
        bats.clear();
        for (int i = 0; i < c.bats; ++i) makeBat(p->getX() + 14 + 30 + i, p->getY() + 14);
        EXPECT_EQ(Bat::sfxTimer(), -1);
        for (const auto& b : bats) b->runUpdate();
        EXPECT_TRUE(playing(Sfx::SFX_BATS));
        EXPECT_EQ(Bat::sfxTimer(), c.afterOneFrame);
        for (const auto& b : bats) b->runUpdate();
        EXPECT_EQ(Bat::sfxTimer(), c.afterTwoFrames);
        // With the first sound over, the next one waits for the countdown to run out.
        tessik::Audio::stopAllSounds();
        int frames = 0;
        while (!playing(Sfx::SFX_BATS) && frames < 1000) {
            for (const auto& b : bats) b->runUpdate();
            ++frames;
        }
        EXPECT_EQ(frames, c.framesToNextSound);
    }
}

TEST_F(BatTest, TheRobotHearsABatWithinAHundredPixelsOfCornerAndABatWithoutKindHasNoArt) {
    auto p = makePlayer(1);
    auto b = std::make_shared<OpenBat>();
    // Its box corner lies 100 to the right of the robot's: just out of hearing.
    b->setPosition(p->getX() + 114, p->getY() + 14);
    b->objectComplete();
    EXPECT_FALSE(b->hasAsset());
    EXPECT_EQ(b->boundingBox().offsetX, Bat::SMALL_BAT_OFFSET);
    EXPECT_EQ(b->boundingBox().width, 0);
    b->runUpdate();
    EXPECT_FALSE(playing(Sfx::SFX_BATS));
    EXPECT_EQ(Bat::sfxTimer(), -1);
    b->setX(b->x() - 1);
    b->boundingBox().x -= 1;
    b->runUpdate();
    EXPECT_TRUE(playing(Sfx::SFX_BATS));
    EXPECT_EQ(Bat::sfxTimer(), Bat::SFX_COOLDOWN);
}

}  // namespace
}  // namespace game::testing
