// The build half of the recipes (drops onto the zones of a template and the
// atoms' floating box), the turns particular to methanol and tear gas, and the
// synthesis menu with its automatic synthesis.

#include <string>
#include <vector>

#include "game/labyrinth/GameStrings.hpp"
#include "game/labyrinth/Sfx.hpp"
#include "game/minigame/CarbonWaterGame.hpp"
#include "game/minigame/DropZone.hpp"
#include "game/minigame/RecipeWorld.hpp"
#include "game/minigame/TearGasGame.hpp"
#include "game/newCore/Global.hpp"
#include "game/newCore/QuarnelGameSave.hpp"
#include "tessik/media/Audio.hpp"

namespace game::testing {
namespace {

using MG = MiniGame;

// --- drops onto a template's zones -------------------------------------------------------

// A game whose next state's entry tells when it ran, and whether the place
// sound had already started then.
class ProbeGame : public TestRecipe {
  public:
    // The same firing state stands twice in the list so that two moves, one after the last carbon
    // and one after the last zone, both run the hook below. The game is never initialised in these
    // tests, so it waits in its initial state until a drop moves it on.
    ProbeGame() : TestRecipe({INIT_STATE, FIRE_AT_H2O, FIRE_AT_H2O}) {}
    std::vector<bool> entries;  // one per entry: was the place sound playing?

  protected:
    void initializeH2OVector() override {
        entries.push_back(tessik::Audio::isSoundPlaying(Sfx::SFX_PHOTO_PLACE.soundId));
    }
};

class ZoneTest : public MinigameWorld {
  protected:
    // Builds a new owner around a fresh template on each call and makes it the current one, which
    // is where the zones are looked up. The returned reference lives as long as that owner does; a
    // second call replaces the owner, but the earlier one stays in the window unless it is taken
    // out.
    template <class T>
    T& use() {
        owner = platform::make<ProbeGame>();
        window().addChild(owner);
        auto t = platform::make<T>();
        t->init();
        t->hide();
        owner->addChild(t);
        t->setPosition(300, 300);
        owner->currentTemplate = t;
        return *t;
    }
    DropZone& zone(const std::string& name) {
        auto z = owner->currentTemplate->zoneNamed(name);
        EXPECT_TRUE(z) << name;
        return *z;
    }
    // An atom of that art let go with its centre on the zone's.
    std::shared_ptr<Atom> dropOn(const char* art, DropZone& z) {
        auto atom = Atom::create(owner.get(), platform::ArtLibrary::makeSymbol(art));
        owner->addChild(atom);
        // The zone sits inside the template at (300, 300), while the atom is a child of the owner.
        // Going through global coordinates puts the atom's centre over the zone wherever the
        // template stands; the zone's own position would be off by the template's.
        const platform::Point p = owner->globalToLocal(z.asset()->localToGlobal({0, 0}));
        atom->setPosition(p.x, p.y);
        platform::Event e;
        atom->dropAtom(e);
        return atom;
    }
    int placeSounds() const {
        int n = 0;
        for (const auto& v : sound->liveVoices()) n += v.address.ends_with("photo_place.mp3") ? 1 : 0;
        return n;
    }
    // Closes a zone without an atom, and so without a sound, a revealed neighbour or a move to the
    // next state. Tests use it to reach a late stage of the build without setting off the effects
    // they want to observe.
    static void fill(DropZone& z) { z.isOpen = false; }

    std::shared_ptr<ProbeGame> owner;
};

TEST_F(ZoneTest, EachTemplateHasItsZonesInListOrder) {
    struct Case {
        std::function<Template&()> make;
        std::vector<std::string> carbons, oxygens, hydrogens;
    };
    // Each row holds a function and not a template, so a template is built only when its turn
    // comes and its owner is then the current one.
    const Case cases[] = {
        {[this]() -> Template& { return use<MethanolTemplate>(); },
         {"Carbon1"},
         {"Oxygen1"},
         {"Hydrogen1", "Hydrogen2", "Hydrogen3", "Oxygen1Hydrogen"}},
        {[this]() -> Template& { return use<TearGasTemplate>(); }, {"Carbon1", "Carbon2", "Carbon3"},
         {"Oxygen1", "Oxygen2"}, {}},
        {[this]() -> Template& { return use<GlucoseTemplate>(); },
         {"Carbon1", "Carbon2", "Carbon3", "Carbon4", "Carbon5", "Carbon6"},
         {"Oxygen1", "Oxygen2", "Oxygen3", "Oxygen4", "Oxygen5", "Oxygen6"},
         {"Hydrogen1", "Hydrogen2", "Hydrogen3", "Hydrogen4", "Hydrogen5", "Hydrogen6", "Hydrogen7",
          "Oxygen2Hydrogen", "Oxygen3Hydrogen", "Oxygen4Hydrogen", "Oxygen5Hydrogen", "Oxygen6Hydrogen"}},
    };
    for (const auto& c : cases) {
        const Template& t = c.make();
        const auto names = [](const std::vector<std::shared_ptr<DropZone>>& zs) {
            std::vector<std::string> out;
            for (const auto& z : zs) out.push_back(z->asset()->name());
            return out;
        };
        EXPECT_EQ(names(t.carbonZones()), c.carbons);
        EXPECT_EQ(names(t.oxygenZones()), c.oxygens);
        EXPECT_EQ(names(t.hydrogenZones()), c.hydrogens);
        // The full list must be the three kinds together with nothing over: 1 + 1 + 4 = 6 zones
        // for methanol, 3 + 2 + 0 = 5 for tear gas and 6 + 6 + 12 = 24 for glucose.
        EXPECT_EQ(t.dropZones().size(), c.carbons.size() + c.oxygens.size() + c.hydrogens.size());
        for (const auto& z : t.dropZones()) {
            EXPECT_FALSE(z->asset()->visible()) << "bare art first";
            // A zone's art has two frames: the first marks an open place and the second, as later
            // tests show, a filled one.
            EXPECT_EQ(z->asset()->currentFrame(), 1);
            EXPECT_EQ(z->asset()->totalFrames(), 2);
        }
        // Every further carbon waits for the one before it.
        for (std::size_t i = 1; i < t.carbonZones().size(); ++i)
            EXPECT_EQ(t.carbonZones()[i]->linkedZone, t.carbonZones()[i - 1]);
        window().removeChild(owner.get());
    }
}

TEST_F(ZoneTest, TheFirstFittingZoneInListOrderDecidesAndALinkStillOpenRefuses) {
    use<GlucoseTemplate>();
    // "Oxygen2Hydrogen" laid over "Hydrogen3": the hydrogen list holds Hydrogen3 first.
    zone("Oxygen2Hydrogen").asset()->setPosition(zone("Hydrogen3").asset()->x(), zone("Hydrogen3").asset()->y());
    // With Oxygen2 filled, both overlapping zones would accept the hydrogen. Only their order in
    // the list is left to decide between them.
    fill(zone("Oxygen2"));
    dropOn("HGlow_Res", zone("Hydrogen3"));
    EXPECT_FALSE(zone("Hydrogen3").isOpen);
    EXPECT_TRUE(zone("Oxygen2Hydrogen").isOpen);
    EXPECT_TRUE(zone("Hydrogen3").asset()->visible());
    EXPECT_EQ(zone("Hydrogen3").asset()->currentFrame(), 2);

    // "Oxygen3Hydrogen" over "Oxygen2Hydrogen": Oxygen3 is filled, Oxygen2 is not
    // (opened again here for the case); the first fitting zone refuses and ends the search.
    zone("Oxygen2").isOpen = true;
    // Now the later zone, Oxygen3Hydrogen, could take the atom while the earlier one cannot.
    // Hydrogen3 lies at the same spot but is already filled, so it does not count as fitting.
    fill(zone("Oxygen3"));
    zone("Oxygen3Hydrogen").asset()->setPosition(zone("Oxygen2Hydrogen").asset()->x(),
                                                 zone("Oxygen2Hydrogen").asset()->y());
    // The sound of the earlier successful drop may still be live, so the refusal is measured
    // against this count and not against zero.
    const int sounds = placeSounds();
    const auto refused = dropOn("HGlow_Res", zone("Oxygen2Hydrogen"));
    EXPECT_TRUE(zone("Oxygen2Hydrogen").isOpen);
    EXPECT_TRUE(zone("Oxygen3Hydrogen").isOpen) << "a later fitting zone is not tried";
    EXPECT_EQ(placeSounds(), sounds) << "a refusal is silent";
    // A refused atom is handed back to play: it floats again and keeps its art, so it can be
    // picked up for another try.
    EXPECT_TRUE(refused->isFloating);
    EXPECT_TRUE(refused->asset()->visible());
}

TEST_F(ZoneTest, TheAlcoholsHydrogenWaitsForItsOxygen) {
    use<MethanolTemplate>();
    // The zone is linked to its oxygen, which is still open, so the first hydrogen is turned away.
    // After the oxygen is placed a second hydrogen at the same spot is taken, which shows that the
    // link alone stood in the way.
    const auto first = dropOn("HGlow_Res", zone("Oxygen1Hydrogen"));
    EXPECT_TRUE(zone("Oxygen1Hydrogen").isOpen);
    EXPECT_TRUE(first->asset()->visible());
    dropOn("OGlow_Res", zone("Oxygen1"));
    EXPECT_FALSE(zone("Oxygen1").isOpen);
    dropOn("HGlow_Res", zone("Oxygen1Hydrogen"));
    EXPECT_FALSE(zone("Oxygen1Hydrogen").isOpen);
    // A by-product's art has no element and fits nowhere.
    dropOn("C_Res", zone("Carbon1"));
    EXPECT_TRUE(zone("Carbon1").isOpen);
}

TEST_F(ZoneTest, ACarbonWaitsForTheChainBeforeIt) {
    use<TearGasTemplate>();
    // Reveals the start of the chain only. The next place is shown when the carbon before it has
    // been filled, so the visible zones follow the order in which drops are accepted.
    owner->currentTemplate->showCarbonChain();
    EXPECT_TRUE(zone("Carbon1").asset()->visible());
    EXPECT_FALSE(zone("Carbon3").asset()->visible());
    dropOn("CGlow_Res", zone("Carbon3"));
    EXPECT_TRUE(zone("Carbon3").isOpen) << "Carbon2 is still open";
    dropOn("CGlow_Res", zone("Carbon1"));
    EXPECT_FALSE(zone("Carbon1").isOpen);
    EXPECT_TRUE(zone("Carbon2").asset()->visible()) << "the next carbon is revealed";
    EXPECT_EQ(zone("Carbon2").asset()->currentFrame(), 1);
    // One carbon of three is placed, so the carbon stage is not complete and the game must not
    // have moved on.
    EXPECT_TRUE(owner->entries.empty());
}

TEST_F(ZoneTest, TheLastCarbonMovesOnBeforeItsSoundAndTheLastZoneAfterIt) {
    auto& t = use<GlucoseTemplate>();
    // Five carbons are closed directly, so that the link of Carbon6 is met and the single drop
    // that follows completes the chain.
    for (int i = 1; i <= 5; ++i) fill(zone("Carbon" + std::to_string(i)));
    dropOn("CGlow_Res", zone("Carbon6"));
    EXPECT_EQ(owner->entries, std::vector<bool>{false}) << "once, before the place sound";
    EXPECT_EQ(placeSounds(), 1);

    // Closes 23 of the 24 zones. Hydrogen7 stays open, so the next drop is the one that fills the
    // template.
    for (const auto& z : t.dropZones())
        if (z->asset()->name() != "Hydrogen7") fill(*z);
    dropOn("HGlow_Res", zone("Hydrogen7"));
    EXPECT_TRUE(t.checkIfFull());
    EXPECT_EQ(owner->entries, (std::vector<bool>{false, true})) << "once more, after the sound";
}

// --- floating and drifting -----------------------------------------------------------------

TEST_F(ZoneTest, AtomsStayInTheirBoxAndADiscardedOneVanishesAtItsEdge) {
    auto game = platform::make<TestRecipe>();
    struct Case {
        double x, y, dx, dy;
        bool active;
        std::vector<double> xs, dxs;  // after each tick
    };
    // In the second row 700 - 1.9 = 698.1 is still outside, so the atom is set to 600 and turned
    // to 1.9; the next tick gives 601.9, back to 600 and -1.9; the third is free at 598.1. In the
    // last row 596 + 6 = 602 is cut to 600 and the inactive atom goes.
    const Case cases[] = {
        {650, 300, 1, 0, true, {600}, {-1}},
        {700, 300, -1.9, 0, true, {600, 600, 598.1}, {1.9, -1.9, -1.9}},
        {590, 300, 6, 0, false, {596, 600}, {6, -6}},
    };
    for (const auto& c : cases) {
        auto atom = Atom::create(game.get(), platform::ArtLibrary::makeSymbol("CGlow_Res"));
        atom->setPosition(c.x, c.y);
        atom->dx = c.dx;
        atom->dy = c.dy;
        atom->isActive = c.active;
        // The ticks are called by hand below. The registration is there so that a discarded atom
        // can be seen to cancel it, while an active one keeps it.
        atom->registerStep();
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            atom->onEnterFrame();
            EXPECT_NEAR(atom->x(), c.xs[i], 1e-9) << c.x << " tick " << i + 1;
            EXPECT_NEAR(atom->dx, c.dxs[i], 1e-9) << c.x << " tick " << i + 1;
        }
        EXPECT_EQ(atom->asset()->visible(), c.active);
        EXPECT_EQ(atom->isStepRegistered(), c.active);
        // One more tick after the end of the table. A discarded atom has dx = -6 by then and would
        // stand at 594 if it still moved.
        atom->onEnterFrame();
        if (!c.active) {
            EXPECT_EQ(atom->x(), 600) << "moves no more";
        }
        atom->unregisterStep();
    }
}

TEST_F(ZoneTest, TemplatesDriftInTheirBoxEachItsOwnWay) {
    auto& m = use<MethanolTemplate>();
    EXPECT_DOUBLE_EQ(m.dx, 0.2);
    EXPECT_DOUBLE_EQ(m.dy, 0);
    // One step of 0.2 from 499.9 gives 500.1, past the box's edge at 500. The template is put on
    // the edge and its heading turned, the same rule as for atoms but with a narrower box.
    m.setPosition(499.9, 300);
    m.onEnterFrame();
    EXPECT_DOUBLE_EQ(m.x(), 500);
    EXPECT_DOUBLE_EQ(m.dx, -0.2);
    auto& tg = use<TearGasTemplate>();
    // All three templates drift at speed 0.2. Tear gas goes along the diagonal, so each part is
    // 0.2 / √2, about 0.1414; methanol moves only sideways and glucose only downwards.
    EXPECT_NEAR(tg.dx, 0.1414, 1e-4);
    EXPECT_DOUBLE_EQ(tg.dx, tg.dy);
    auto& g = use<GlucoseTemplate>();
    EXPECT_DOUBLE_EQ(g.dx, 0);
    EXPECT_DOUBLE_EQ(g.dy, 0.2);
}

// --- methanol and tear gas through the menu -------------------------------------------------

class RecipeTurns : public RecipeWorld {
  protected:
    // Opens the menu with all recipes and clicks the icon given as a member function, so the
    // recipe starts the way a player starts it. If the wrong kind came up, the check reports it
    // and the reference cast then throws, which ends the test before it can use a wrong type.
    template <class G>
    G& choose(const platform::NodePtr& (SynthesisUI::*icon)() const) {
        controller().showSynthesisGame(true, true, true);
        clickOn(*((*controller().synthUI()).*icon)());
        game = controller().synthUI()->synthGame();
        EXPECT_TRUE(std::dynamic_pointer_cast<G>(game));
        return dynamic_cast<G&>(*game);
    }
    // Picks a target at least 60 inside the 700 x 600 field, hence 640 and 540, so that one just
    // entering or leaving is passed over. Art beyond its first frame marks a molecule already hit,
    // which is passed over as well. With nothing to aim at the result is null.
    const SynthesisParticle* firstShown(const std::vector<std::shared_ptr<SynthesisParticle>>& pool) const {
        for (const auto& m : pool)
            if (m->visible() && m->x() > 60 && m->x() < 640 && m->y() > 60 && m->y() < 540 &&
                (!m->asset() || m->asset()->currentFrame() == 1))
                return m.get();
        return nullptr;
    }
};

TEST_F(RecipeTurns, MethanolsLastCarbonDioxideHitLeavesASecondShotForTheWater) {
    auto& g = choose<MethanolGame>(&SynthesisUI::methanolIcon);
    ASSERT_TRUE(driver->shootUntil(g, [&] { return firstShown(g.co2Pool()); },
                                   [&] { return g.carbonPool().size() == 1; }));
    // Two shots stand still on two carbon dioxide molecules; the first hit ends the state.
    pressAt(350, 300);
    // Raw pointers are enough here: the pool owns the molecules and is not changed before the
    // checks are done.
    std::vector<SynthesisParticle*> targets;
    for (const auto& m : g.co2Pool())
        if (m->visible() && targets.size() < 2) targets.push_back(m.get());
    ASSERT_EQ(targets.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        auto& shot = *g.projectiles()[i];
        // Stopping comes before showing, because a shot that is not flying is hidden and would not
        // be tried for a hit. With its speed at zero the shot then stays on its molecule through
        // the next frame, where a few units of the molecule's drift do not matter against the hit
        // distance of 60.
        shot.stopFlying();
        shot.setVisible(true);
        shot.setPosition(targets[i]->x(), targets[i]->y());
        shot.dx = shot.dy = 0;
    }
    runtime->runFrame();
    EXPECT_EQ(g.currentState(), MG::FIRE_AT_H2O);
    EXPECT_FALSE(targets[0]->visible());
    EXPECT_TRUE(targets[1]->visible()) << "not hit on the frame that ended the state";
    EXPECT_TRUE(g.projectiles()[1]->visible());
    // The leftover carbon dioxide is faded and no longer re-enters.
    EXPECT_DOUBLE_EQ(targets[1]->alpha(), MG::FADE_ALPHA);
    EXPECT_FALSE(targets[1]->resetPosition);
    // Lets go of the pointer that has been held since the two shots were set up.
    releaseAt(350, 300);
}

TEST_F(RecipeTurns, MethanolDiscardsTheFirstTwoOxygenAtomsAndKeepsZovsLineThroughItsAtomStages) {
    auto& g = choose<MethanolGame>(&SynthesisUI::methanolIcon);
    EXPECT_EQ(g.firstTemplate()->x(), 400);
    EXPECT_EQ(g.firstTemplate()->y(), 200);
    EXPECT_EQ(g.secondTemplate()->x(), 200);
    EXPECT_EQ(g.secondTemplate()->y(), 400);
    // The oxygen atoms in the order the water hits free them.
    std::vector<SynthesisParticle*> freed;
    // Watches the active particles on every tick and notes each oxygen atom when it first appears.
    // The search in the record keeps an atom that stays active for many ticks from being noted
    // twice. The tagged key lets the same subscription be taken off again afterwards.
    runtime->subscribeTick(platform::ListenerKey::tagged(this, 2), [&] {
        for (const auto& p : g.activeParticles()) {
            const auto* a = dynamic_cast<const Atom*>(p.get());
            if (a && a->atomType == Entity::OXYGEN && std::find(freed.begin(), freed.end(), p.get()) == freed.end())
                freed.push_back(p.get());
        }
    });
    // One run covers both firing states: the target comes from the carbon dioxide pool in the
    // first and from the water pool after it, and shooting ends when the carbon stage begins.
    ASSERT_TRUE(driver->shootUntil(g, [&] { return firstShown(g.currentState() == MG::FIRE_AT_CO2 ? g.co2Pool() : g.h2oPool()); },
                                   [&] { return g.currentState() == MG::CARBON_CONSTRUCTION_STATE; }));
    runtime->unsubscribeTick(platform::ListenerKey::tagged(this, 2));
    // The fourth is freed on the tick that moves on, which may come after this record's.
    ASSERT_GE(freed.size(), 3u);
    ASSERT_EQ(g.disabledAtoms().size(), 2u);
    EXPECT_EQ(g.disabledAtoms()[0].get(), freed[0]);
    EXPECT_EQ(g.disabledAtoms()[1].get(), freed[1]);
    for (const auto& p : g.disabledAtoms()) {
        EXPECT_FALSE(dynamic_cast<const Atom&>(*p).isActive);
        EXPECT_DOUBLE_EQ(p->alpha(), MG::FADE_ALPHA);
        // A discarded oxygen is kept in a list of its own and is out of the active one, so it
        // cannot be offered for the build; it is also inactive and faded.
        EXPECT_EQ(std::find(g.activeParticles().begin(), g.activeParticles().end(), p), g.activeParticles().end());
    }
    for (const auto& w : g.h2oPool()) {
        EXPECT_FALSE(w->resetPosition);
    }
    EXPECT_EQ(g.currentTemplate, g.firstTemplate());

    const std::string carbonLine = GameStrings::lookup("BIOTBOT_PROGRAMMING_METHANOL2");
    EXPECT_EQ(zov(), carbonLine);
    // Places one atom at a time and runs a frame only when none could be placed, to let the atoms
    // drift on. The bound of 300 passes ends the loop if the carbon stage gets stuck, and the
    // state check below then reports it.
    for (int i = 0; i < 300 && g.currentState() == MG::CARBON_CONSTRUCTION_STATE; ++i)
        if (!driver->placeOne(g, true)) runtime->runFrame();
    ASSERT_EQ(g.currentState(), MG::ATOM_CONSTRUCTION_STATE);
    EXPECT_EQ(zov(), carbonLine) << "no new line on entering the atom state";
    const bool built = driver->build(g, 300);
    // When the build does not finish, the picture, the zones still open and each active atom's
    // place and flags go into the report, since the failed condition alone would not tell which
    // atom or zone held it up.
    if (!built) {
        screenshot("synthesis", "stuck2");
        for (const auto& z : g.currentTemplate->dropZones()) if (z->isOpen) ADD_FAILURE() << "open " << z->asset()->name();
        for (const auto& p : g.activeParticles())
            if (const auto* a = dynamic_cast<const Atom*>(p.get()))
                ADD_FAILURE() << a->atomType << " at " << a->x() << "," << a->y() << " active " << a->isActive
                              << " floating " << a->isFloating << " art " << a->asset()->visible();
    }
    ASSERT_TRUE(built) << "still building in state " << g.currentState();
    EXPECT_EQ(g.currentState(), MG::END_STATE);
    // Reaching the end state is not enough: this recipe builds two molecules, and both templates
    // have to be filled.
    EXPECT_TRUE(g.firstTemplate()->checkIfFull());
    EXPECT_TRUE(g.secondTemplate()->checkIfFull());
}

TEST_F(RecipeTurns, TearGasMoleculesComeInRightLeftRightLeftAndTheAtomsOnTheFourthMark) {
    auto& g = choose<TearGasGame>(&SynthesisUI::tearGasIcon);
    ASSERT_EQ(g.methanolPool().size(), 4u);
    // Even places enter from the right and fly left, odd ones the other way. The tolerance of 6
    // allows for the few steps of at most 2 that the molecules have made since the click.
    for (std::size_t i = 0; i < 4; ++i) {
        const bool right = i % 2 == 0;
        EXPECT_EQ(g.methanolPool()[i]->dx < 0, right) << i;
        EXPECT_NEAR(g.methanolPool()[i]->x(), right ? 700 : 0, 6) << i;
        EXPECT_EQ(g.methanolPool()[i]->asset()->currentFrame(), TearGasGame::UNMARKED);
    }
    // The lambda is called on the spot and gives the number of explosion sounds already live
    // before the first shot, against which the count at the end is compared.
    const int placed = [&] {
        int n = 0;
        for (const auto& v : sound->liveVoices()) n += v.address.ends_with("photo_explode.mp3") ? 1 : 0;
        return n;
    }();
    ASSERT_TRUE(driver->shootUntil(g, [&] { return firstShown(g.methanolPool()); },
                                   [&] { return g.checkIfDoneFireAtMethanolState(); }));
    // The frame of the fourth mark: the molecules are gone, the atoms are in.
    EXPECT_EQ(g.currentState(), MG::CARBON_CONSTRUCTION_STATE);
    for (const auto& m : g.methanolPool()) {
        EXPECT_FALSE(g.contains(m.get()));
    }
    int carbons = 0, oxygens = 0;
    for (const auto& p : g.activeParticles()) {
        const auto& a = dynamic_cast<const Atom&>(*p);
        EXPECT_TRUE(a.visible() && a.asset()->visible() && a.isActive);
        // Each comparison adds 1 or 0. Three carbons and two oxygens are just what the tear gas
        // template has zones for.
        carbons += a.atomType == Entity::CARBON;
        oxygens += a.atomType == Entity::OXYGEN;
    }
    EXPECT_EQ(carbons, 3);
    EXPECT_EQ(oxygens, 2);
    EXPECT_EQ(g.inactiveParticles().size(), 7u);
    int explosions = 0;
    for (const auto& v : sound->liveVoices()) explosions += v.address.ends_with("photo_explode.mp3") ? 1 : 0;
    EXPECT_EQ(explosions, placed) << "marking is silent";
}

// --- the menu --------------------------------------------------------------------------------

TEST_F(RecipeTurns, FromLevelElevenTheMenuOffersWhatTheBeamAllowsWithItsAutomaticButton) {
    Game::s_currentLevel = 11;
    // Only methanol is allowed here. The automatic buttons must follow the same choice: level 11
    // alone does not bring out one for a recipe the beam does not offer.
    controller().showSynthesisGame(false, true, false);
    const auto& menu = *controller().synthUI();
    EXPECT_FALSE(menu.glucoseIcon()->visible());
    EXPECT_TRUE(menu.methanolIcon()->visible());
    EXPECT_FALSE(menu.tearGasIcon()->visible());
    EXPECT_FALSE(menu.autoGlucose()->visible());
    EXPECT_TRUE(menu.autoMethanol()->visible());
    EXPECT_EQ(menu.autoMethanol()->currentLabel(), "up");
    EXPECT_FALSE(menu.autoTearGas()->visible());
    screenshot("synthesis", "menu-level11");
    controller().hideSynthesisGame(false);

    Game::s_currentLevel = 10;
    controller().showSynthesisGame(true, true, true);
    EXPECT_FALSE(controller().synthUI()->autoMethanol()->visible()) << "no automatic synthesis below level 11";
    controller().hideSynthesisGame(false);
}

TEST_F(RecipeTurns, AnAutomaticSynthesisPlaysItsMovieFrameByFrameAndTopsUpToNinetyNine) {
    Game::s_currentLevel = 11;
    // Starting at 90 leaves room for only 9 more before the ceiling of 99, so the final count
    // shows that the reward is cut there and not added in full.
    player->addAmmo("TEAR GAS", 90);
    controller().showSynthesisGame(false, false, true);
    auto menu = controller().synthUI();
    clickOn(*menu->autoTearGas());
    ASSERT_TRUE(menu->isAutoSynthRunning());
    EXPECT_EQ(controller().getGameState(), SynthesisGame::AUTO_SYNTH);
    EXPECT_EQ(zov(), "");
    EXPECT_FALSE(menu->autoTearGas()->visible()) << "a second click finds no button";
    const auto movie = menu->runningMovie();
    ASSERT_TRUE(movie);
    const int frames = movie->totalFrames();
    // The late picture is taken when the tick count reaches one less than the frames. The first
    // count in the loop is 2, so the movie needs at least three frames for that to happen.
    ASSERT_GT(frames, 2);
    screenshot("synthesis", "auto-synthesis");
    // The click's frame ran the first step; the frame at the last one ends it.
    int ticks = 1;
    // A movie of three frames would start at 1, run two passes and end at 3, the number of its
    // frames. The bound of 200 turns a movie that does not finish into a failed count instead of
    // an endless loop.
    while (controller().hasSynthGameStarted() && ticks < 200) {
        runtime->runFrame();
        if (++ticks == frames - 1) screenshot("synthesis", "auto-synthesis-late");
    }
    EXPECT_EQ(ticks, frames) << "one tick per frame of the movie";
    EXPECT_EQ(player->numTearGas(), 99);
    EXPECT_EQ(Global::currentProfile->teargasPlayed, 0u) << "no play counted";
    EXPECT_FALSE(controller().isLeverShown());
    EXPECT_FALSE(menu->contains(movie.get()));
    EXPECT_FALSE(tessik::Audio::isSoundPlaying(Sfx::SFX_BUBBLES.soundId));
    EXPECT_FALSE(player->getIsPlayingSythGame());
}

// The automatic movie's bubbles are the menu's own and stop with it; a recipe
// chosen from the menu starts bubbles of its own as the menu hides for it.
TEST_F(RecipeTurns, BubblesStopWithAQuitAutomaticSynthesisButPlayOnInAChosenRecipe) {
    Game::s_currentLevel = 11;
    controller().showSynthesisGame(true, false, false);
    clickOn(*controller().synthUI()->autoGlucose());
    ASSERT_TRUE(controller().synthUI()->isAutoSynthRunning());
    // One more frame, so that the movie is properly under way when it is quit.
    runtime->runFrame();
    ASSERT_TRUE(tessik::Audio::isSoundPlaying(Sfx::SFX_BUBBLES.soundId));
    controller().hideSynthesisGame(false);  // what the synthesis pause menu's Quit does
    EXPECT_FALSE(tessik::Audio::isSoundPlaying(Sfx::SFX_BUBBLES.soundId)) << "quit during the movie";
    EXPECT_FALSE(controller().hasSynthGameStarted());

    // The same sound is used by the menu's movie and by a recipe. Bubbles heard at this point must
    // have been started by the recipe, as the quit before it had silenced them.
    choose<GlucoseGame>(&SynthesisUI::glucoseIcon);
    EXPECT_TRUE(tessik::Audio::isSoundPlaying(Sfx::SFX_BUBBLES.soundId)) << "the recipe's own bubbles";
    controller().hideSynthesisGame(false);
    EXPECT_FALSE(tessik::Audio::isSoundPlaying(Sfx::SFX_BUBBLES.soundId)) << "quit during the recipe";
}

TEST_F(RecipeTurns, TheMenuSilencesEverySoundButTheLevelMusic) {
    // The music is started through the game, which keeps the number of the playing sound; the two
    // other sounds are started directly. One of them is a single play and one loops, so both kinds
    // are shown to be stopped.
    Global::game->playBackgroundMusic(Sfx::SFX_FROST_WALTZ.soundId, tessik::Audio::MAX_LOOPS);
    tessik::Audio::playSound(Sfx::SFX_LIGHT_SWITCH.soundId);
    tessik::Audio::playSound(Sfx::SFX_BATS.soundId, tessik::Audio::MAX_LOOPS);
    controller().showSynthesisGame(true, false, false);
    EXPECT_FALSE(tessik::Audio::isSoundPlaying(Sfx::SFX_LIGHT_SWITCH.soundId));
    EXPECT_FALSE(tessik::Audio::isSoundPlaying(Sfx::SFX_BATS.soundId));
    // Asks for this very playing sound by its number and not for the piece by its sound id, so
    // music stopped and started afresh under another number would not pass.
    EXPECT_TRUE(tessik::Audio::isPlaying(static_cast<unsigned>(Game::s_bgSoundId)));
    controller().hideSynthesisGame(false);
    EXPECT_TRUE(tessik::Audio::isPlaying(static_cast<unsigned>(Game::s_bgSoundId)));
}

}  // namespace
}  // namespace game::testing
