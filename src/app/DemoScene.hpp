#pragma once
// A small scene that shows the runtime at work until the game's start-up takes
// over the stage: vector shapes (a frame with a hole), a picture made in code,
// a button that changes colour with every press, a press counter drawn in
// segments, and a square that turns every frame.

#include <cstdint>
#include <memory>

#include "platform/display/Bitmap.hpp"
#include "platform/display/Container.hpp"
#include "platform/runtime/Event.hpp"
#include "platform/display/Stage.hpp"

namespace game {

class DemoScene {
  public:
    // Where things are and what colour they have, so that a screenshot can be checked.
    static constexpr std::uint32_t BANNER_COLOR = 0x1E3A5F;
    static constexpr double BANNER_HEIGHT = 96;
    static constexpr std::uint32_t FRAME_COLOR = 0x2E8B57;
    static constexpr double FRAME_X = 96, FRAME_Y = 160, FRAME_SIZE = 256, FRAME_BORDER = 64;
    static constexpr std::uint32_t CHECKER_LIGHT = 0xFF8C00, CHECKER_DARK = 0x1A237E;
    static constexpr int CHECKER_CELL = 16, CHECKER_SIZE = 128;
    static constexpr double CHECKER_X = 416, CHECKER_Y = 160;
    static constexpr std::uint32_t BUTTON_COLOR = 0xC62828, BUTTON_PRESSED_COLOR = 0x2E7D32;
    static constexpr double BUTTON_X = 768, BUTTON_Y = 288, BUTTON_RADIUS = 96;
    static constexpr std::uint32_t COUNTER_COLOR = 0x212121;
    static constexpr double COUNTER_X = 416, COUNTER_Y = 480;
    static constexpr double DIGIT_WIDTH = 48, DIGIT_HEIGHT = 88, DIGIT_GAP = 16, SEGMENT = 10;
    static constexpr int COUNTER_DIGITS = 3;
    static constexpr double SPINNER_X = 880, SPINNER_Y = 640, SPINNER_SIZE = 64;
    static constexpr double SPINNER_DEGREES_PER_FRAME = 6;

    // Adds the scene to the stage; the current runtime ticks the spinner.
    explicit DemoScene(platform::Stage& stage);
    ~DemoScene();
    DemoScene(const DemoScene&) = delete;
    DemoScene& operator=(const DemoScene&) = delete;

    int presses() const { return m_presses; }

  private:
    void onButtonDown(platform::Event& event);
    void onTick();
    void drawButton();
    void drawCounter();

    std::shared_ptr<platform::Container> m_root;
    std::shared_ptr<platform::Shape> m_button;
    std::shared_ptr<platform::Shape> m_counter;
    std::shared_ptr<platform::Container> m_spinner;
    int m_presses = 0;
};

}  // namespace game
