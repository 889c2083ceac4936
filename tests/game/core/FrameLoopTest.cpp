// The frame loop's passes over the four lists, pausing and the visibility cull,
// driven with actors that record what the loop asks of them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/core/BootedGame.hpp"
#include "game/labyrinth/Actor.hpp"
#include "game/labyrinth/objects/Glucose.hpp"
#include "game/labyrinth/objects/TearGas.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/display/Stage.hpp"

namespace game::test {
namespace {

// Writes "name.pass" for every pass that reaches it; a hook may react inside the update.
class RecordingActor : public Actor {
  public:
    // The journal is held by reference, so every actor made by one test writes to the same vector
    // and the order of its entries is the order in which the loop reached them, across actors as
    // well as within one.
    RecordingActor(std::string name, std::vector<std::string>& journal)
        : m_name(std::move(name)), m_journal(journal) {
        activate();
        m_velX = 1;  // so a movement happens and is reported
    }
    std::function<void()> onUpdate;

  protected:
    // The entry is written before the hook runs, so the update is on record even when the hook
    // changes the lists. An empty std::function throws when called, hence the check.
    void update(double) override {
        m_journal.push_back(m_name + ".update");
        if (onUpdate) onUpdate();
    }
    // Records the pass, then lets the real movement happen and hands its result on, so the loop
    // sees what it would get from a plain actor.
    bool move() override {
        m_journal.push_back(m_name + ".move");
        return Actor::move();
    }
    void animationHandler() override { m_journal.push_back(m_name + ".animate"); }

  private:
    std::string m_name;
    std::vector<std::string>& m_journal;
};

class FrameLoop : public BootedGame {
  protected:
    std::shared_ptr<RecordingActor> make(const std::string& name) {
        return platform::make<RecordingActor>(name, journal);
    }
    std::vector<std::string> journal;
};

// A hook in the first actor's update files a third actor while the update pass is still running,
// and two frames are compared: the one it joins in and the one after.
TEST_F(FrameLoop, PassesRunInOrderAndActorsFiledDuringAPassWaitForThatPass) {
    auto a = make("a");
    auto b = make("b");
    auto late = make("late");
    game().addActorToLists(a);
    game().addActorToLists(b);
    // The hook runs again in the second frame; without this flag it would file the late actor
    // twice.
    bool filed = false;
    a->onUpdate = [&] {
        if (!filed) game().addActorToLists(late);
        filed = true;
    };

    // Called directly instead of through the runtime, so the journal holds exactly one set of
    // passes.
    game().update();
    // The late actor joined every list during the update pass: the later passes of
    // this frame see it, the update pass only from the next frame on.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "b.update", "a.move", "b.move", "late.move",
                                                 "a.animate", "b.animate", "late.animate"}));
    journal.clear();
    game().update();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "b.update", "late.update", "a.move", "b.move",
                                                 "late.move", "a.animate", "b.animate", "late.animate"}));
}

TEST_F(FrameLoop, AReactionThatEmptiesTheListsEndsThePassesSafely) {
    auto a = make("a");
    auto b = make("b");
    game().addActorToLists(a);
    game().addActorToLists(b);
    // The lists are emptied while the loop is inside this actor's own update. The test's shared
    // pointers keep both actors alive meanwhile, so a missing entry means the loop skipped an
    // actor, not that it was destroyed.
    a->onUpdate = [&] { game().resetLists(); };
    game().update();
    // b was dropped before its turn; only the pooled projectiles remain (inactive: they record nothing).
    EXPECT_EQ(journal, std::vector<std::string>{"a.update"});
    EXPECT_EQ(game().updateList().size(), 10u);
}

// Pauses do not nest: after two pauses a single unpause is enough. While paused, both a direct
// update and whole frames from the runtime must leave the journal empty.
TEST_F(FrameLoop, PausedFramesRunNothingAndOneUnpauseEndsEveryPause) {
    auto a = make("a");
    game().addActorToLists(a);
    game().pauseBackgroundGame();
    game().pauseBackgroundGame();
    EXPECT_TRUE(game().getIsGamePaused());
    game().update();
    runFrames(3);
    EXPECT_TRUE(journal.empty());
    game().unpauseBackgroundGame();
    EXPECT_FALSE(game().getIsGamePaused());
    game().update();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.update", "a.move", "a.animate"}));
}

TEST_F(FrameLoop, FilingTwiceKeepsOneEntryPerListAndWarnsOncePerList) {
    auto a = make("a");
    game().addActorToLists(a);
    // The log is kept from start-up on, so the four warnings, one per list, are counted as a
    // difference.
    const int before = countLog("when it already was in the list");
    game().addActorToLists(a);
    for (auto* list :
         {&game().updateList(), &game().animateList(), &game().collideList(), &game().moveList()})
        EXPECT_EQ(std::count(list->begin(), list->end(), a), 1);
    EXPECT_EQ(countLog("when it already was in the list") - before, 4);
    EXPECT_EQ(countLog("Game: Warning tried to add to updatable when it already was in the list: "), 1);
}

TEST_F(FrameLoop, ResetListsLeavesExactlyTheTenProjectilesGlucoseFirst) {
    // Filed first so that the reset has something to throw out; the list must then hold 10
    // entries, not 11.
    game().addActorToLists(make("a"));
    game().resetLists();
    const auto& list = game().updateList();
    ASSERT_EQ(list.size(), 10u);
    // Entries 0 to 4 must be the pooled glucose objects themselves and 5 to 9 the tear gas, each
    // in its container's order.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(list[i], Game::s_glucoseContainer[i]);
    }
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(list[5 + i], Game::s_tearGasContainer[i]);
    }
}

// Stays hidden whatever the cull asks, as a switched-off beam does.
class AlwaysHidden : public Actor {
  public:
    // A request to show ends as hidden too. The override only takes effect when the cull goes
    // through this virtual call.
    void setVisible(bool) override { Actor::setVisible(false); }
};

TEST_F(FrameLoop, TheCullShowsActorsOverlappingTheViewportOnly) {
    // Spans x from 175 to 845 and y from 100 to 670. A drawing at x 160 ends at 180 and overlaps
    // by 5; one at 155 ends at exactly 175, and a shared edge does not count as overlap.
    const platform::Rect view{175, 100, 670, 570};
    struct Case {
        const char* what;
        double x, y;  // stage position of a 20 x 20 drawing
        bool onStage;
        bool refuses;
        bool visible;
    };
    const Case cases[] = {
        {"inside", 400, 300, true, false, true},
        {"overlapping the left edge", 160, 300, true, false, true},
        {"touching the left edge", 155, 300, true, false, false},
        {"touching the bottom edge", 400, 670, true, false, false},
        {"beyond the right edge", 900, 300, true, false, false},
        {"not on the stage", 400, 300, false, false, false},
        {"inside but refusing to show", 400, 300, true, true, false},
    };
    std::vector<std::shared_ptr<Actor>> actors;
    for (const Case& c : cases) {
        std::shared_ptr<Actor> actor = c.refuses
                                           ? std::static_pointer_cast<Actor>(platform::make<AlwaysHidden>())
                                           : platform::make<Actor>();
        actor->graphics().beginFill(0xFF0000);
        actor->graphics().drawRect(0, 0, 20, 20);
        actor->graphics().endFill();
        actor->setPosition(c.x, c.y);
        // Starts in the opposite of the expected state, so a cull that did nothing would fail. The
        // refusing actor is the exception: it is hidden from the start and must stay so.
        actor->setVisible(!c.visible);
        // The actor left off the stage is still filed and its position lies inside the view, so
        // only its absence from the stage can hide it.
        if (c.onStage) (*runtime).stage().addChild(actor);
        game().addActorToLists(actor);
        actors.push_back(actor);
    }
    game().renderViewable(view);
    for (std::size_t i = 0; i < actors.size(); ++i)
        EXPECT_EQ(actors[i]->visible(), cases[i].visible) << cases[i].what;
}

// The cull keeps what it learnt of a still actor's box from one pass to the
// next: whatever changes in between, above the actor or inside it, counts.
TEST_F(FrameLoop, TheCullSeesWhatChangedSinceItsLastPass) {
    const platform::Rect view{175, 100, 670, 570};
    struct Case {
        const char* what;
        double partX;  // where the actor's 20 x 20 part starts, in the actor
        std::function<void(platform::Container& world, Actor& actor, platform::Shape& part)> change;
        bool visible;
    };
    // The actor stands at 400, 300. A part at 1000 lands at x 1400, past the right edge at 845;
    // one at y 600 lands at 900, below 670. Scrolling by -1000 puts the drawing at -600, and a
    // scale of 0.1 puts it at 40, both left of 175.
    const Case cases[] = {
        {"nothing changes", 0, [](auto&, auto&, auto&) {}, true},
        {"a part moves out of view", 0, [](auto&, auto&, auto& part) { part.setX(1000); }, false},
        {"a part moves into view", 1000, [](auto&, auto&, auto& part) { part.setX(0); }, true},
        {"a part is redrawn out of view", 0,
         [](auto&, auto&, auto& part) {
             // Without the clear, the old rectangle at 0 would still overlap the view and the
             // actor would rightly stay visible.
             part.graphics().clear();
             part.graphics().beginFill(0xFF0000);
             part.graphics().drawRect(1000, 0, 20, 20);
         },
         false},
        {"a part is taken away, another added out of view", 0,
         [](auto&, auto& actor, auto& part) {
             actor.removeChild(&part);
             auto other = platform::make<platform::Shape>();
             other->graphics().beginFill(0xFF0000);
             other->graphics().drawRect(0, 600, 20, 20);
             actor.addChild(other);
         },
         false},
        {"the world scrolls it away", 0, [](auto& world, auto&, auto&) { world.setX(-1000); }, false},
        {"the world shrinks it out of view", 0, [](auto& world, auto&, auto&) { world.setScale(0.1); }, false},
    };
    // Each case gets its own world, so scrolling or scaling one leaves the other actors where they
    // are.
    struct Built {
        std::shared_ptr<platform::Container> world;
        std::shared_ptr<Actor> actor;
        std::shared_ptr<platform::Shape> part;
    };
    std::vector<Built> built;
    for (const Case& c : cases) {
        Built b{platform::make<platform::Container>(), platform::make<Actor>(), platform::make<platform::Shape>()};
        b.part->graphics().beginFill(0xFF0000);
        b.part->graphics().drawRect(0, 0, 20, 20);
        b.part->setX(c.partX);
        b.actor->addChild(b.part);
        b.actor->setPosition(400, 300);
        b.world->addChild(b.actor);
        (*runtime).stage().addChild(b.world);
        game().addActorToLists(b.actor);
        built.push_back(b);
    }
    // The first pass lets the cull learn each box; the changes come after it, and only the second
    // pass is checked. The actor hidden by this pass must be looked at again to reappear.
    game().renderViewable(view);
    for (std::size_t i = 0; i < built.size(); ++i) cases[i].change(*built[i].world, *built[i].actor, *built[i].part);
    game().renderViewable(view);
    for (std::size_t i = 0; i < built.size(); ++i)
        EXPECT_EQ(built[i].actor->visible(), cases[i].visible) << cases[i].what;
}

TEST_F(FrameLoop, TheRendererCullsOnItsOwnTimerAlsoWhilePaused) {
    startOnMap();
    auto actor = platform::make<Actor>();
    actor->graphics().beginFill(0xFF0000);
    actor->graphics().drawRect(0, 0, 20, 20);
    actor->graphics().endFill();
    actor->setPosition(400, 300);
    // Hidden by hand and never passed to renderViewable here, so only the renderer's own cull can
    // show it.
    actor->setVisible(false);
    (*runtime).stage().addChild(actor);
    game().addActorToLists(actor);
    game().pauseBackgroundGame();
    // 135 ms is a little over four frames at 30 a second.
    runFrames(6);
    // Six frames last 200 ms, longer than one 135 ms period.
    EXPECT_TRUE(actor->visible());
}

}  // namespace
}  // namespace game::test
