#pragma once
// The message box of a death or of the respiration warning, with its check-mark
// button. Made once by the controller; shown in the UI window while a message
// is up. While it is shown the labyrinth is paused and the robot counts as
// dying; the button either kills the robot or opens the respiration game.

#include <memory>
#include <string>
#include <string_view>

#include "platform/art/Clip.hpp"
#include "platform/display/Container.hpp"
#include "platform/runtime/Event.hpp"

namespace platform {
class TextField;
}

namespace game {

class WarningBox : public platform::Container {
  public:
    static constexpr double POS_X = 512;
    static constexpr double POS_Y = 550;
    static constexpr double PAD_WIDTH = 40;
    static constexpr double PAD_HEIGHT = 80;
    static constexpr double BUTTON_RISE = 40;
    static constexpr const char* ART = "WarningBox_Res";

    WarningBox();
    void showBox(std::string_view text, bool fatal = true);
    void onContinue(platform::Event& e);
    bool isShown() const { return parent() != nullptr; }
    bool isFatal() const { return m_dead; }

    const std::shared_ptr<platform::TextField>& helpText() const { return m_helpText; }
    const std::shared_ptr<platform::Clip>& resource() const { return m_resource; }
    std::shared_ptr<platform::Node> background() const;
    std::shared_ptr<platform::Node> button() const;

  private:
    void layout(std::string_view text);

    std::shared_ptr<platform::TextField> m_helpText;
    std::shared_ptr<platform::Clip> m_resource;
    bool m_dead = true;
    // The centring move made when the box was shown, undone at continue.
    double m_shiftX = 0;
    double m_shiftY = 0;
};

}  // namespace game
