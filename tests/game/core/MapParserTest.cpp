// Building a level from its file: urls, patrol points handed out before any
// actor is completed, the background layers and their art, the resources
// released, and the level icons the map file makes.

#include <set>
#include <string>
#include <vector>

#include "game/core/BootedGame.hpp"
#include "game/core/MapParser.hpp"
#include "game/core/QDGameFactoryReferences.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/enemies/Vampire.hpp"
#include "game/labyrinth/objects/LevelIcon.hpp"
#include "game/labyrinth/objects/VampPatrolPoint.hpp"
#include "game/labyrinth/ui/LevelSelectBox.hpp"
#include "game/newCore/BaseGameLayers.hpp"
#include "game/newCore/LevelInfo.hpp"
#include "platform/art/Clip.hpp"
#include "tessik/content/GameFactory.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/content/elements/LevelBackground.hpp"
#include "tessik/display/BaseGame.hpp"
#include "tessik/display/TileMap.hpp"

namespace game::test {
namespace {

// Takes a level from its number to a finished playfield and checks what stands at the end. Some
// tests load a real level through the game and run frames until it is there; others glue together
// a small level text with object() and levelText(), and build() feeds it to the factory and runs
// the parser's last step at once. The results are read from shared state: the icon and vampire
// lists of Game, the lists of Actor, the tile map and the resource manager. Tests swap the loader
// factory or the class registry in that shared state, so the fixtures put the normal ones back
// before the game is torn down.
TEST(LevelInfoUrls, LevelFilesAndBitmapsCarryTwoDigitsAndEverythingElseIsTheMap) {
    struct Case {
        std::uint32_t level;
        const char* file;
    };
    // 7 shows the leading zero and 20 still has a file of its own, while 0 and 21 both fall back
    // to the map's file.
    const Case cases[] = {{0, "data/m1a/levels/levelSelectMap.map"},
                          {7, "data/m1a/levels/labyrinth/tmazeLevel07.map"},
                          {12, "data/m1a/levels/labyrinth/tmazeLevel12.map"},
                          {20, "data/m1a/levels/labyrinth/tmazeLevel20.map"},
                          {21, "data/m1a/levels/levelSelectMap.map"}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelInfo::getLevelUrl(c.level), c.file) << c.level;
    }
    EXPECT_EQ(LevelInfo::getCollisionUrl(7), "data/m1a/levels/labyrinth/tmazeLevel07_map.png");
    EXPECT_EQ(LevelInfo::getCollisionUrl(12), "data/m1a/levels/labyrinth/tmazeLevel12_map.png");
}

// Asking for a level starts decoding, at once, the pictures that its build
// will ask for only once the level file has arrived: the main art, the
// parallax art and the collision bitmap (none on the map).
class PrefetchRecorder : public tessik::ResourceLoader {
  public:
    // Keeps a reference to the caller's list, so that list must outlive each loader made with it.
    explicit PrefetchRecorder(std::vector<std::string>& urls) : m_urls(urls) {}
    void prefetch(const std::string& url) override { m_urls.push_back(url); }
    // These do nothing and call no handler, so a recorder can only answer a prefetch; a real load
    // given to it would never finish.
    void readSize(const std::string&, SizeHandler, ErrorHandler) override {}
    void load(const std::string&, ProgressHandler, CompleteHandler, ErrorHandler) override {}
    void release(std::function<void()>) override {}

  private:
    std::vector<std::string>& m_urls;
};

class MapParserPrefetch : public BootedGame {
  protected:
    // The test's factory lambda refers to locals of the test body. If an assertion leaves the test
    // early, this is what keeps the resource manager from calling into locals that are gone, so it
    // comes before the base teardown.
    void TearDown() override {
        Global::resourceManager().setLoaderFactory(tessik::ResourceManager::makeDefaultLoader);
        BootedGame::TearDown();
    }
};

TEST_F(MapParserPrefetch, ALevelRequestStartsDecodingThePicturesItsBuildWillAskFor) {
    startOnMap();
    struct Case {
        int level;
        std::vector<std::string> pictures;
    };
    const std::string art = "data/m1a/levels/labyrinth/art/";
    // Level 7 has no parallax art and gives two pictures, level 17 gives three. The lists are
    // compared as vectors, so the order counts too.
    const Case cases[] = {
        {7, {art + "tmazeLevel07_BG.art", LevelInfo::getCollisionUrl(7)}},
        {17, {art + "tmazeLevel17_BG.art", art + "tmazeLevel17_PLX.art", LevelInfo::getCollisionUrl(17)}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> prefetched;
        std::set<std::string> asked;
        // A request without a name is taken for a prefetch and gets the recorder, which only notes
        // the url. Named requests go on to the default loader, so the level really builds and the
        // wait below can end.
        Global::resourceManager().setLoaderFactory([&](const tessik::ResourceInfo& info) {
            if (info.name().empty())
                return tessik::ResourceLoaderPtr(std::make_shared<PrefetchRecorder>(prefetched));
            // Only pictures are noted; the level file and other kinds of resource pass through
            // unrecorded.
            if (info.type() == tessik::ResourceInfo::TYPE_DISPLAY ||
                info.type() == tessik::ResourceInfo::TYPE_COLOURS)
                asked.insert(info.url());
            return tessik::ResourceManager::makeDefaultLoader(info);
        });
        game().unloadLevel();
        game().loadLevel(c.level, false);
        // No frame has run since loadLevel, so the level file cannot have led to these requests;
        // they come from the call itself.
        EXPECT_EQ(prefetched, c.pictures) << "level " << c.level << ", before any frame";
        ASSERT_TRUE(runUntil(
            [&] { return Game::s_currentLevel == c.level && Global::tileMap && Game::s_player; }, 30));
        // Each is taken by the load: none is left decoded with nobody to take it.
        for (const std::string& picture : c.pictures)
            EXPECT_TRUE(asked.count(picture)) << "level " << c.level << ": " << picture;
        // Emptied so that the way back to the map is judged alone: it asks for one picture and no
        // collision bitmap.
        prefetched.clear();
        game().returnToLevelSelect();
        EXPECT_EQ(prefetched, std::vector<std::string>{"data/m1a/levels/levelSelectMap_BG.art"});
        // The lambda holds references to this pass's locals, so it has to go before the pass ends.
        // The map's remaining loads then use the default loader.
        Global::resourceManager().setLoaderFactory(tessik::ResourceManager::makeDefaultLoader);
        ASSERT_TRUE(runUntil([this] { return game().isMapLoaded(); }, 30));
    }
}

// The class goes into the "definition" property, while objectTypeName stays "X" for each object.
// Coordinates are written with six decimals, 10 as "10.000000". Names and values go in unescaped,
// so they must not hold quotes, ampersands or angle brackets.
std::string object(const std::string& cls, double x, double y,
                   const std::vector<std::pair<std::string, std::string>>& props) {
    std::string out = "<Object objectTypeName=\"X\"><ReferencePointLocation x=\"" + std::to_string(x) +
                      "\" y=\"" + std::to_string(y) +
                      "\"/><Properties><Property name=\"definition\" value=\"" + cls + "\"/>";
    for (const auto& [name, value] : props)
        out += "<Property name=\"" + name + "\" value=\"" + value + "\"/>";
    return out + "</Properties></Object>";
}

// Either part may be empty, which leaves an empty Background or Objects element in a text that is
// still well formed.
std::string levelText(const std::string& layers, const std::string& objects) {
    return "<?xml version=\"1.0\"?><Level name=\"t\"><Background>" + layers + "</Background><Objects>" +
           objects + "</Objects></Level>";
}

// Notes how many patrol points it holds when it is completed.
class RecordingVampire : public Vampire {
  public:
    void objectComplete() override {
        // Counted before the base class runs, so the number shows what was handed out earlier and
        // not what completion itself might change.
        pointsAtCompletion = static_cast<int>(patrolPoints().size());
        Vampire::objectComplete();
    }
    // Minus one means completion never ran, which keeps it apart from a vampire completed with 0
    // points.
    int pointsAtCompletion = -1;
};

class MapParserBuild : public BootedGame {
  protected:
    void TearDown() override {
        // The factory is given a pointer, and a test's registry is a local of its body that no
        // longer exists here.
        Global::gameFactory().setRegistry(&QDGameFactoryReferences::registry());
        BootedGame::TearDown();
    }
    // Builds the text at once and runs the parser's steps on it, as the loaded file would.
    void build(const std::string& text, const tessik::LevelClassRegistry* registry = nullptr) {
        // Without a registry the one already set stays in use, which is the game's own.
        if (registry) Global::gameFactory().setRegistry(registry);
        // A failed ASSERT leaves only build(), not the test that called it; completeGeneration is
        // skipped and the caller carries on to its own checks.
        ASSERT_TRUE(Global::gameFactory().buildFromText(LevelInfo::MAP_URL, text));
        game().mapParser().completeGeneration();
    }
};

TEST_F(MapParserBuild, PatrolPointsGoToTheFirstVampireOfTheirIdBeforeAnyActorIsCompleted) {
    tessik::LevelClassRegistry registry;
    // Registered under the game's name for the vampire, so the level text creates the recording
    // subclass. The casts turn the inherited member pointers into pointers to members of that
    // subclass, the class being registered.
    registry.add<RecordingVampire>(Vampire::QUALIFIED_NAME)
        .member("patrolId", static_cast<std::uint32_t RecordingVampire::*>(&Vampire::patrolId))
        .member("canPatrol", static_cast<bool RecordingVampire::*>(&Vampire::canPatrol));
    registry.add<VampPatrolPoint>(VampPatrolPoint::QUALIFIED_NAME)
        .member("patrolId", &VampPatrolPoint::patrolId)
        .member("patrolSequence", &VampPatrolPoint::patrolSequence);
    const std::string vampire = Vampire::QUALIFIED_NAME, point = VampPatrolPoint::QUALIFIED_NAME;
    // Both points of id 1 belong to the first vampire, though the second has the same id and
    // stands between them in the file. They are listed with sequence 2 before 1, so file order and
    // patrol order differ. The point of id 5 has no vampire.
    build(levelText("", object(vampire, 10, 10, {{"patrolId", "1"}, {"canPatrol", "True"}}) +
                            object(point, 100, 100, {{"patrolId", "1"}, {"patrolSequence", "2"}}) +
                            object(vampire, 20, 20, {{"patrolId", "1"}, {"canPatrol", "True"}}) +
                            object(point, 200, 200, {{"patrolId", "1"}, {"patrolSequence", "1"}}) +
                            object(point, 300, 300, {{"patrolId", "5"}, {"patrolSequence", "1"}})),
          &registry);
    ASSERT_EQ(Game::s_vampireContainer.size(), 2u);
    // The downcast holds because the registry above makes RecordingVampire for that name.
    auto first = std::static_pointer_cast<RecordingVampire>(Game::s_vampireContainer[0]);
    auto second = std::static_pointer_cast<RecordingVampire>(Game::s_vampireContainer[1]);
    EXPECT_EQ(first->pointsAtCompletion, 2);
    ASSERT_EQ(first->patrolPoints().size(), 2u);
    // Ordered by patrolSequence, not by place in the file, where 2 came first.
    EXPECT_EQ(first->patrolPoints()[0]->patrolSequence, 1);
    EXPECT_EQ(first->patrolPoints()[1]->patrolSequence, 2);
    EXPECT_EQ(second->pointsAtCompletion, 0);
    // The list is emptied to the end: the point of id 5, which nobody took, is gone as well.
    EXPECT_TRUE(game().patrolPoints.empty());
    // Registered and completed: both vampires are in the registry, the camera's list and active.
    EXPECT_EQ(Actor::ENTITIES.size(), 2u);
    EXPECT_EQ(Actor::CAMERA_LIST.size(), 2u);
    EXPECT_TRUE(first->isEnabled());
}

TEST_F(MapParserBuild, AMainArtThatFailsToLoadGivesAnEmptyTileMapAndTheLevelStillFinishes) {
    build(levelText("<BackgroundLayer filePath=\".\\nothing_here.art\"/>", ""));
    ASSERT_TRUE(runUntil([this] { return game().isMapLoaded(); }, 60));
    ASSERT_TRUE(Global::tileMap);
    // A missing picture still leaves a tile map object, with 0 columns, so code that reads
    // Global::tileMap finds one and not null.
    EXPECT_EQ(Global::tileMap->numColumns(), 0);
    EXPECT_EQ(countLog("background art did not load"), 1);
}

TEST_F(MapParserBuild, IconsScaleTheirFilePositionAndStandForTheirPlaceInTheFile) {
    const std::string icon = LevelIcon::QUALIFIED_NAME;
    // The places in the file are 1 to 6 while the ids run 4, 1, 2, 3, 9, 25, so a mix-up of id and
    // place shows. The first and last share the position 100, 200, to compare a scaled icon with
    // one left alone.
    build(levelText("", object(icon, 100, 200, {{"levelId", "4"}}) + object(icon, 0, 0, {{"levelId", "1"}}) +
                            object(icon, 0, 0, {{"levelId", "2"}}) + object(icon, 0, 0, {{"levelId", "3"}}) +
                            object(icon, 0, 0, {{"levelId", "9"}}) +
                            object(icon, 100, 200, {{"levelId", "25"}})));
    ASSERT_EQ(Game::s_levelIcons.size(), 6u);
    const auto& first = Game::s_levelIcons[0];
    // 100 becomes 136.7 and 200 becomes 283.4, ratios of 1.367 across and 1.417 down. The
    // tolerance absorbs floating-point rounding.
    EXPECT_NEAR(first->x(), 136.7, 1e-9);
    EXPECT_NEAR(first->y(), 283.4, 1e-9);
    ASSERT_TRUE(first->hasAsset());
    EXPECT_EQ(first->resource()->symbolName(), "Level04_Res");
    // Its box lies under the art: offset (-30, -45) from the drawn position.
    EXPECT_NEAR(first->getX(), 136.7 - 30, 1e-9);
    EXPECT_NEAR(first->getY(), 283.4 - 45, 1e-9);
    // The fifth icon is level 5's whatever its id says.
    game().unlockLevels(5);
    // The id read from the file stays 9, yet unlocking reaches the icon by its index: level 5 is
    // entry 4 of the list.
    EXPECT_EQ(Game::s_levelIcons[4]->levelId(), 9u);
    EXPECT_EQ(Game::s_levelIcons[4]->resource()->currentLabel(), "Up");
    EXPECT_EQ(game().levelSelectBox()->getLevel(), 5);
    // An id that names no art: refused, no art, position as in the file.
    const auto& stray = Game::s_levelIcons[5];
    EXPECT_FALSE(stray->hasAsset());
    // Compared exactly, since an unscaled position comes back as it was written.
    EXPECT_EQ(stray->x(), 100);
    EXPECT_EQ(stray->y(), 200);
}

TEST_F(MapParserBuild, TheParallaxArtLiesBeneathTheMainArtAndTheSourcesAreReleased) {
    startOnMap();
    game().unloadLevel();
    game().loadLevel(8, false);
    ASSERT_TRUE(runUntil([] { return Global::tileMap && Game::s_player; }, 300));
    runFrames(3);
    ASSERT_EQ(Actor::BACKGROUNDS.size(), 2u);
    const auto layer = tessik::BaseGame::getLayer(BaseGameLayers::NAME_BACKGROUND);
    ASSERT_EQ(layer->numChildren(), 2);
    // Child 0 is drawn first and so lies at the bottom. The parallax art is second in BACKGROUNDS
    // but first in the layer, so the two orders are opposite.
    EXPECT_EQ(layer->getChildAt(0).get(), Actor::BACKGROUNDS[1].get());
    EXPECT_EQ(layer->getChildAt(1).get(), Actor::BACKGROUNDS[0].get());
    EXPECT_GT(Actor::BACKGROUNDS[1]->numChildren(), 0) << "no parallax art";
    ASSERT_EQ(Actor::CAMERA_PLX.size(), 1u);
    // The camera's list holds pointers to the interface, so the background is converted to the
    // same interface before the addresses are compared.
    EXPECT_EQ(Actor::CAMERA_PLX[0].get(),
              static_cast<tessik::IDisplayPosition*>(Actor::BACKGROUNDS[1].get()));
    auto& resources = Global::resourceManager();
    // The lookups come back empty although what was built from these resources, the tile map and
    // the pixel map checked below, stays in use.
    for (const char* name : {LevelInfo::NAME_BG, LevelInfo::NAME_BG_PLX, LevelInfo::NAME_COLLISION})
        EXPECT_FALSE(resources.getResourceInfo(name)) << name;
    EXPECT_EQ(Global::tileMap->numColumns(), 4);
    EXPECT_EQ(Global::tileMap->numRows(), 3);
    EXPECT_TRUE(tessik::PixelMap::exists(LevelInfo::NAME_COLLISION));
    // The robot stays in its own layer.
    EXPECT_EQ(Game::s_player->parent(), tessik::BaseGame::getLayer(BaseGameLayers::NAME_PLAYER).get());
}

}  // namespace
}  // namespace game::test
