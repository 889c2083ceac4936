#pragma once
// An invisible zone that shows a help text while the robot stands in it.

#include <cstdint>
#include <memory>
#include <string>

#include "game/labyrinth/Actor.hpp"

namespace platform {
class TextField;
}

namespace game {

class HelpTrigger : public Actor {
  public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.HelpTrigger";
    static constexpr double ZONE_SIZE = 50;
    static constexpr double BG_PAD_WIDTH = 15;
    static constexpr double BG_PAD_HEIGHT = 40;
    static constexpr double FADE_STEP = 0.1;
    static constexpr const char* MESSAGE_BOX = "MessageBox";
    static constexpr const char* HELP_TEXT = "HelpText";
    static constexpr const char* HELP_BG = "HelpBg";
    static constexpr const char* TEXT_CHILD = "text";

    HelpTrigger();

    // The key from the level file; its text is looked up at once and kept.
    const std::string& helpStr() const { return m_helpStr; }
    void setHelpStr(const std::string& key);

    void collideWith(Actor& other) override;

    const std::string& message() const { return m_message; }
    bool wasVisible() const { return m_wasVisible; }
    bool isFading() const { return m_isFading; }

  protected:
    void update(double dt) override;

  private:
    std::shared_ptr<platform::TextField> m_helpText;
    std::string m_helpStr;
    std::string m_message;
    bool m_wasVisible = false;
    bool m_isFading = false;
};

}  // namespace game
