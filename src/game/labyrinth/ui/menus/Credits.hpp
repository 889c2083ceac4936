#pragma once
// The credits screen: the credit blocks scroll up over cross-fading slides
// while the credits music plays. The art is loaded each time the credits are
// shown and unloaded when they end; the screen is empty in between.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/art/Clip.hpp"
#include "platform/display/Container.hpp"
#include "platform/runtime/Event.hpp"

namespace game {

class Game;

class Credits : public platform::Container {
  public:
    static constexpr const char* LOG_NAME = "Credits";
    static constexpr unsigned CREDITS_HEIGHT_OFFSET = 84;
    static constexpr unsigned CREDITS_WIDTH_OFFSET = 120;
    static constexpr const char* CREDITS_URL = "data/m1a/levels/Credits_.art";
    static constexpr int SCROLL_STEP = 3;
    static constexpr int FRAMES_PER_SLIDE = 300;
    static constexpr double TEXT_START_Y = 600;
    static constexpr double BLOCK_GAP = 80;
    // A fade moves the alpha by a tenth a frame: ten frames from one end to the other.
    static constexpr int FADE_STEPS = 10;

    explicit Credits(Game& game);
    ~Credits() override;

    void loadCredits();
    bool isShowing() const { return m_isShowing; }

    // Read by tests and the screenshot checks.
    const std::shared_ptr<platform::Clip>& creditsClip() const { return m_creditsClip; }
    const std::shared_ptr<platform::Clip>& scroller() const { return m_scroller; }
    const std::shared_ptr<platform::Clip>& backButton() const { return m_backButton; }
    const std::vector<std::shared_ptr<platform::Node>>& slides() const { return m_slides; }
    const std::vector<std::shared_ptr<platform::Node>>& blocks() const { return m_blocks; }
    int frameCounter() const { return m_frameCounter; }
    int nextSlide() const { return m_nextSlide; }

  private:
    struct Fade {
        std::shared_ptr<platform::Node> slide;
        int step;  // +1 fading in, -1 fading out
        int tenths;
    };

    void onCreditsLoaded();
    void showCredits();
    void scroll();
    void fadeBg();
    void stepFades();
    void startFade(const std::shared_ptr<platform::Node>& slide, int step);
    void hideCredits();
    void onBackOver(platform::Event& e);
    void onBackOut(platform::Event& e);
    void onBackPress(platform::Event& e);

    Game& m_game;
    std::shared_ptr<const int> m_life = std::make_shared<const int>(0);
    std::shared_ptr<platform::Clip> m_creditsClip;
    std::shared_ptr<platform::Clip> m_scroller;
    std::shared_ptr<platform::Clip> m_backButton;
    std::shared_ptr<platform::Clip> m_background;
    std::vector<std::shared_ptr<platform::Node>> m_slides;
    std::vector<std::shared_ptr<platform::Node>> m_blocks;
    std::vector<Fade> m_fades;
    int m_frameCounter = 0;
    int m_nextSlide = 1;
    bool m_isLoading = false;
    bool m_isShowing = false;
};

}  // namespace game
