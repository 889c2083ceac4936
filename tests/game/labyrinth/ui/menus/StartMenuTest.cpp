// The start menu shown again after a game: one title music, Play at rest, and
// one Play press entering the profile screen exactly once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/support/ScreenFixture.hpp"

namespace game {
namespace {

using test::ScreenFixture;

// The tests compare this name with entries in the fixture's list of played sounds, so it has to
// match the title music's file name exactly.
constexpr const char* WALTZ = "frost_waltz.mp3";

class StartMenuTest : public ScreenFixture {
  protected:
    // Asks the game again on each call instead of keeping a reference, so the checks after
    // returnToTitleScreen look at whatever menu the game holds then.
    StartMenu& menu() { return *game().startMenu(); }
    int draws = 0;
    // Replaces the profile's random source with a counter, so a draw shows that Play went through
    // to a sign-in. The values returned are 0.001, 0.002 and so on, never the same twice in a row.
    void countDraws() {
        Profile::setRandomSource([this] {
            ++draws;
            return 0.001 * draws;
        });
    }
};

TEST_F(StartMenuTest, ShownAgainAfterAGameItPlaysOnceAndEntersOnce) {
    countDraws();
    press(*menu().playButton());
    ASSERT_EQ(draws, 1);
    ASSERT_FALSE(menu().isStartMenuShown());
    frame(30);
    moveTo(940, 425);  // where the map's back button is
    // Forgets the music of the first showing, so the count of one below covers only the return to
    // the title.
    played.clear();
    game().returnToTitleScreen();
    frame();
    EXPECT_TRUE(menu().isStartMenuShown());
    EXPECT_EQ(std::count(played.begin(), played.end(), WALTZ), 1);
    EXPECT_EQ(menu().playButton()->currentLabel(), "up");
    EXPECT_FALSE(menu().settingsButton()->visible());
    press(*menu().playButton());
    EXPECT_EQ(draws, 2) << "one press, one sign-in";
    EXPECT_FALSE(menu().isStartMenuShown());
}

TEST_F(StartMenuTest, PlayShowsOverWhileThePointerIsOnIt) {
    moveTo(*menu().playButton());
    EXPECT_EQ(menu().playButton()->currentLabel(), "over");
    moveTo(5, 700);
    EXPECT_EQ(menu().playButton()->currentLabel(), "up");
    EXPECT_FALSE(menu().settingsButton()->visible());
    EXPECT_FALSE(menu().settingsPanel()->visible());
}

TEST_F(StartMenuTest, HiddenMenuTakesNoPresses) {
    countDraws();
    menu().hideMenu();
    const auto play = menu().playButton();
    platform::Event e;
    e.type = platform::EventType::MouseDown;
    // The event goes straight to the button object instead of through press(), so the hidden menu
    // itself has to ignore it.
    play->dispatchEvent(e);
    EXPECT_EQ(draws, 0);
    EXPECT_FALSE(menu().creditsButton()->enabled());
}

}  // namespace
}  // namespace game
