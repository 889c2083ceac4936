// The credits driven frame by frame from the start menu's Credits button.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/support/ScreenFixture.hpp"
#include "game/labyrinth/ui/menus/Credits.hpp"
#include "game/newCore/Menu.hpp"
#include "tessik/content/ResourceLoader.hpp"
#include "tessik/content/ResourceManager.hpp"

namespace game {
namespace {

using test::ScreenFixture;

constexpr const char* WALTZ = "frost_waltz.mp3";
constexpr const char* CREDITS_MUSIC = "Quarnel_Dovet_Credits.mp3";

// Opens the credits by pressing the real menu button and then reads their state after counted
// frames. Order matters in the checks on sounds, because played keeps every track since the
// fixture started.
class CreditsTest : public ScreenFixture {
  protected:
    Credits& credits() { return *game().credits(); }
    StartMenu& menu() { return *game().startMenu(); }

    // The art loads over several frames, so the wait is bounded at 20. A failed assertion here
    // only leaves this helper, and the calling test goes on.
    void openCredits() {
        press(*menu().creditsButton());
        for (int i = 0; i < 20 && !credits().isShowing(); ++i) frame();
        ASSERT_TRUE(credits().isShowing());
    }
    // The one slide fully shown, or -1.
    int shownSlide() {
        // Also -1 when two slides are full, when one is partly faded or when none shows, so a
        // result of 0 or more means exactly one slide at 1 and the rest at 0.
        int shown = -1;
        for (std::size_t i = 0; i < credits().slides().size(); ++i) {
            if (credits().slides()[i]->alpha() == 1) {
                if (shown != -1) return -1;
                shown = static_cast<int>(i);
            } else if (credits().slides()[i]->alpha() != 0) {
                return -1;
            }
        }
        return shown;
    }
    void sendPress(platform::Node& node) {
        platform::Event e;
        e.type = platform::EventType::MouseDown;
        node.dispatchEvent(e);
    }

    // A snapshot of what a showing looks like, compared member by member and exactly, so two
    // showings must agree to the last digit.
    struct Look {
        double clipY, backY, scrollerY;
        std::vector<double> blockX, blockY, alpha;
        int counter, nextSlide;
        bool operator==(const Look&) const = default;
    };
    Look look() {
        Look l{
            credits().creditsClip()->y(), credits().backButton()->y(), credits().scroller()->y(), {}, {}, {},
            credits().frameCounter(),     credits().nextSlide()};
        for (const auto& b : credits().blocks()) {
            l.blockX.push_back(b->x());
            l.blockY.push_back(b->y());
        }
        for (const auto& s : credits().slides()) l.alpha.push_back(s->alpha());
        return l;
    }
};

TEST_F(CreditsTest, ShowingHidesTheMenuButtonsAndStacksTheBlocks) {
    openCredits();
    EXPECT_FALSE(menu().playButton()->visible());
    EXPECT_FALSE(menu().creditsButton()->visible());
    ASSERT_EQ(credits().blocks().size(), 4u);
    ASSERT_EQ(credits().slides().size(), 3u);
    double y = 0;
    for (const auto& block : credits().blocks()) {
        EXPECT_EQ(block->y(), y);
        // Each block starts where the one above it ends plus the gap, so its y is the sum of all
        // earlier heights and gaps.
        y += block->height() + Credits::BLOCK_GAP;
    }
    // The first step runs in the frame of the showing.
    EXPECT_EQ(credits().scroller()->y() + Credits::SCROLL_STEP * credits().frameCounter(),
              Credits::TEXT_START_Y);
    EXPECT_EQ(shownSlide(), 0);
    EXPECT_EQ(played, (std::vector<std::string>{CREDITS_MUSIC}));
}

TEST_F(CreditsTest, SlidesCrossFadeInOrderEveryThreeHundredFrames) {
    openCredits();
    std::vector<int> order{shownSlide()};
    std::vector<int> framesBetween;
    // Some frames have already run since the showing, so the count starts from the show's own
    // counter and not from 0.
    int frames = credits().frameCounter();
    for (int change = 0; change < 3; ++change) {
        do {
            // Keep the text on screen so the show runs long enough.
            if (credits().scroller()->y() < 0) credits().scroller()->setY(Credits::TEXT_START_Y);
            frame();
            ++frames;
        } while (credits().frameCounter() != 0 && frames < 1000);
        // The loop ends when the counter goes back to 0, which marks a slide change. Its limit of
        // 1000 keeps a stuck counter from hanging the test.
        framesBetween.push_back(frames);
        frame();
        EXPECT_EQ(shownSlide(), -1) << "the cross-fade has begun";
        // With the frame before it this makes one step less than the whole fade, so the slides
        // must still be mixed. The next frame completes it: 1 + 8 + 1 = 10.
        frame(Credits::FADE_STEPS - 2);
        EXPECT_EQ(shownSlide(), -1) << "a cross-fade takes ten frames";
        frame();
        // The fade's frames already belong to the next slide's time, so the next count starts with
        // them.
        frames = Credits::FADE_STEPS;
        order.push_back(shownSlide());
    }
    EXPECT_EQ(framesBetween, (std::vector<int>(3, Credits::FRAMES_PER_SLIDE)));
    // After the last of the three slides the show goes round to the first.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(CreditsTest, TextEndingExactlyAtTheTopGoesOnAndBelowItEnds) {
    openCredits();
    const double h = credits().scroller()->height();
    // The next frame moves the text up by one step, to exactly -h. For a height of 800 the bottom
    // edge is then at 0, which still counts as on screen, and only the step after that takes it
    // below 0 and ends the show.
    credits().scroller()->setY(Credits::SCROLL_STEP - h);
    frame();
    EXPECT_TRUE(credits().isShowing()) << "y + height is exactly 0";
    frame();
    EXPECT_FALSE(credits().isShowing());
    EXPECT_TRUE(menu().playButton()->visible());
    EXPECT_TRUE(menu().creditsButton()->visible());
    EXPECT_FALSE(menu().settingsButton()->visible());
    EXPECT_EQ(played, (std::vector<std::string>{CREDITS_MUSIC, WALTZ}));
    EXPECT_EQ(credits().numChildren(), 0);
    // The children go at once, but the art's release is looked for only after two more frames.
    frame(2);
    EXPECT_TRUE(Global::resourceManager().getResource(std::string(Menu::NAME_CREDITS)).empty())
        << "the art is unloaded";
}

TEST_F(CreditsTest, BackButtonActsOnlyOnceThePointerHasComeOverIt) {
    openCredits();
    auto back = credits().backButton();
    sendPress(*back);
    frame();
    EXPECT_TRUE(credits().isShowing()) << "a press without a hover does nothing";
    moveTo(*back);
    EXPECT_EQ(back->currentLabel(), "over");
    // Leaving the button puts its look back to "up" but doesn't disarm it, so the press below
    // works with the pointer elsewhere.
    moveTo(5, 700);
    EXPECT_EQ(back->currentLabel(), "up");
    sendPress(*back);
    EXPECT_FALSE(credits().isShowing()) << "armed by the earlier hover";
}

TEST_F(CreditsTest, SecondShowingLooksLikeTheFirst) {
    openCredits();
    const Look first = look();
    // Moves the text and counters well away from their start, so the second showing matches only
    // if they are set afresh.
    frame(50);
    moveTo(*credits().backButton());
    press(*credits().backButton());
    ASSERT_FALSE(credits().isShowing());
    // Leaves time for the art to unload, so the second opening goes through loading again.
    frame(3);
    openCredits();
    EXPECT_EQ(look(), first);
    EXPECT_EQ(played, (std::vector<std::string>{CREDITS_MUSIC, WALTZ, CREDITS_MUSIC}));
}

// Reads another, missing file in place of the one asked for.
class MissingFileLoader : public tessik::ResourceLoader {
  public:
    explicit MissingFileLoader(tessik::ResourceLoaderPtr inner) : m_inner(std::move(inner)) {}
    // The asked-for path is dropped and the real loader is sent to the missing one, so the failure
    // comes through its ordinary error handling. Handlers are moved on unchanged, and release()
    // goes straight through.
    void readSize(const std::string&, SizeHandler onSize, ErrorHandler onError) override {
        m_inner->readSize(MISSING, std::move(onSize), std::move(onError));
    }
    void load(const std::string&, ProgressHandler onProgress, CompleteHandler onComplete,
              ErrorHandler onError) override {
        m_inner->load(MISSING, std::move(onProgress), std::move(onComplete), std::move(onError));
    }
    void release(std::function<void()> onReleased) override { m_inner->release(std::move(onReleased)); }

  private:
    static constexpr const char* MISSING = "data/m1a/levels/NoSuchCredits_.art";
    tessik::ResourceLoaderPtr m_inner;
};

TEST_F(CreditsTest, ArtThatFailsToLoadBringsTheMenuButtonsBack) {
    bool failing = true;
    // The flag is captured by reference, so clearing it later changes what the same factory
    // returns. Only the credits' own address is diverted and other resources load as usual.
    Global::resourceManager().setLoaderFactory([&failing](const tessik::ResourceInfo& info) {
        auto loader = tessik::ResourceManager::makeDefaultLoader(info);
        if (failing && info.url() == Credits::CREDITS_URL)
            return tessik::ResourceLoaderPtr(std::make_shared<MissingFileLoader>(loader));
        return loader;
    });
    press(*menu().creditsButton());
    frame(20);
    EXPECT_FALSE(credits().isShowing());
    EXPECT_EQ(credits().numChildren(), 0);
    EXPECT_TRUE(menu().playButton()->visible());
    EXPECT_TRUE(menu().creditsButton()->visible());
    // Only the menu's waltz is heard: the credits' music must not start for art that didn't
    // arrive.
    EXPECT_EQ(played, (std::vector<std::string>{WALTZ}));
    // The next request loads afresh and shows them.
    failing = false;
    // A failed load must leave nothing behind that blocks the next press.
    openCredits();
}

}  // namespace
}  // namespace game
