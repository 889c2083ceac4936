#pragma once
// The step engine of a cutscene: two layers over a black backdrop, a step
// counter, the one-shot timer that ends a step, press handling, and the
// staging actions that put backgrounds, cast, word balloons and narrator boxes
// on the actor layer. Every clip it shows is borrowed from the shared
// CutsceneData and stays where the cutscene left it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/display/Container.hpp"
#include "platform/display/Geometry.hpp"

namespace platform {
class Clip;
class Event;
class TextField;
class Timer;
}  // namespace platform

namespace game {

class CutsceneData;

class CutsceneImpl : public platform::Container {
  public:
    static constexpr double CUTSCENE_Y_OFFSET = 84;
    // The size of a background picture, on the actor layer at its origin.
    static constexpr double BACKGROUND_WIDTH = 1024;
    static constexpr double BACKGROUND_HEIGHT = 600;
    static constexpr double BUBBLE_TEXT_FIELD_WIDTH = 370;
    static constexpr double BUBBLE_TEXT_FIELD_X_POS = 10;
    static constexpr int MIN_CHARS_PER_LINE = 10;
    static constexpr double BUBBLE_TEXT_FIELD_ADJUSTED_WIDTH = -50;
    static constexpr double BUBBLE_TEXT_FIELD_ADJUSTED_X_POS = 25;
    static constexpr double BUBBLE_TEXT_FIELD_Y_POS_THREE_LINES = 10;
    static constexpr double BUBBLE_TEXT_FIELD_Y_POS_TWO_LINES = 25;
    static constexpr double BUBBLE_TEXT_FIELD_Y_POS_ONE_LINE = 40;
    static constexpr double INTERPOLATE_SPEED = 50;
    static constexpr double FADE_STEP = 0.25;
    static constexpr std::string_view WORD_BUBBLE = "WordBubble";
    static constexpr std::string_view NARR_BUBBLE = "NarrBubble";
    static constexpr std::string_view TEXT_BOX = "textBox";

    explicit CutsceneImpl(std::shared_ptr<CutsceneData> data);
    ~CutsceneImpl() override;

    // --- the staging actions; a key that finds no clip does nothing ---
    void setBg(std::string_view key);
    void addPerson(std::string_view key, platform::Point position, std::optional<std::string_view> pose = {},
                   bool mirrored = false, int depth = 0);
    void moveSprite(std::string_view key, platform::Point position);
    void mirrorSprite(std::string_view key);
    void changePose(std::string_view key, std::string_view pose);
    void addCSText(std::string_view textKey, std::string_view speakerKey, std::string_view balloonKind,
                   platform::Point position, std::optional<std::string_view> pose = {});
    void addText(platform::Point position, std::string_view textKey);
    // "bubble", "text" or a clip key.
    void delObj(std::string_view key);

    // --- read by tests and the HUD ---
    int cutsceneSegment() const { return m_cutsceneSegment; }
    const std::shared_ptr<platform::Container>& cutsceneClip() const { return m_cutsceneClip; }
    const std::shared_ptr<platform::Container>& actorLayer() const { return m_cutsceneActorLayer; }
    const std::shared_ptr<platform::Container>& uiLayer() const { return m_cutsceneUiLayer; }
    const std::shared_ptr<platform::Container>& chatBubble() const { return m_chatBubble; }
    const std::shared_ptr<CutsceneData>& cutsceneData() const { return m_cutsceneData; }
    // A press ends the step now (the delay of a tap step is over).
    bool isAwaitingPress() const { return m_pressArmed; }
    bool hasScript() const { return static_cast<bool>(m_pUpdateFunc); }

  protected:
    // Ends the current step: after delayMs the next step starts (timed) or a
    // press becomes possible (a tap step).
    void advance(double delayMs, bool timed = false);
    // The step handlers: the timer of a tap step, and the timer or the press
    // that starts the next step.
    virtual void enableMouseClick();
    virtual void advanceSegment(bool byPress);
    virtual void hideCutscene(bool notify);
    // Hides, then drops the layers, the balloon, the script and the timer.
    void endCutscene(bool notify = true);
    // Draws or clears the black backdrop on the player's own surface.
    void drawBackdrop();
    void clearBackdrop();
    // Runs the script for the current step, if one is set.
    void runStep();
    void armPress();
    void disarmPress();

    std::shared_ptr<platform::Clip> clipOf(std::string_view key) const;

    std::shared_ptr<platform::Container> m_cutsceneClip;
    std::shared_ptr<platform::Container> m_chatBubble;
    std::shared_ptr<platform::TextField> m_textField;
    std::shared_ptr<platform::TextField> m_narrTextField;
    std::function<void()> m_pUpdateFunc;
    int m_cutsceneSegment = 0;
    std::shared_ptr<platform::Timer> m_timer;
    std::shared_ptr<platform::Container> m_cutsceneActorLayer;
    std::shared_ptr<platform::Container> m_cutsceneUiLayer;
    std::shared_ptr<CutsceneData> m_cutsceneData;

  private:
    void onPress(platform::Event& e);
    bool m_pressArmed = false;
};

}  // namespace game
