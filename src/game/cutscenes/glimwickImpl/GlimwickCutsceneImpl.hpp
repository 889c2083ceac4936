#pragma once
// The episode's cutscene player: picks the script of a cutscene id, shows
// itself at once over a black backdrop in the cutscene window (pausing the
// labyrinth), frames the scene with the letterbox and the border, shows the
// tap icon when a press is awaited, clicks on every press, and hands control
// back to the game controller at the end. A player lives until its own end,
// even after the controller has started a newer one.

#include <functional>
#include <memory>

#include "game/cutscenes/CutsceneImpl.hpp"
#include "game/cutscenes/glimwickImpl/CutsceneScript.hpp"
#include "game/cutscenes/glimwickImpl/CutsceneVocabulary.hpp"

namespace platform {
class Clip;
}

namespace game {

class Game;
class CutsceneData;

class GlimwickCutsceneImpl : public CutsceneImpl, public CutsceneVocabulary {
  public:
    static constexpr double TAP_ICON_MARGIN = 50;
    static constexpr double TAP_ICON_SCALE = 1.5;

    // Builds the player for the id, makes it the controller's active cutscene
    // and shows it; returns after step 0 has run.
    static std::shared_ptr<GlimwickCutsceneImpl> create(Game& game, int id, std::shared_ptr<CutsceneData> data);
    // The same with a script of the caller's (tests); it is expanded first.
    static std::shared_ptr<GlimwickCutsceneImpl> createWithScript(Game& game, int id, cutscript::Script script,
                                                                  std::shared_ptr<CutsceneData> data);
    GlimwickCutsceneImpl(Game& game, int id, std::shared_ptr<CutsceneData> data,
                         std::shared_ptr<const cutscript::Script> script = nullptr);
    ~GlimwickCutsceneImpl() override;

    bool isCutsceneShown() const { return m_isCutsceneShown; }
    int id() const { return m_id; }
    Game& game() { return m_gameRef; }
    bool usesLetterbox() const { return m_useLetterbox; }
    const std::shared_ptr<platform::Clip>& letterBox() const { return m_letterBox; }
    const std::shared_ptr<platform::Clip>& borderBox() const { return m_borderBox; }
    int currentSound() const { return m_currentSound; }

    // --- voice actions ---
    // Plays the sound entry once and keeps its channel; -1 when it cannot play.
    void playVoice(std::string_view entry);
    // Stops the voice line started last, and only while its channel still plays it.
    void stopVoice();

    // Tests watch every action of every player just before it runs; empty: none.
    using ActionProbe = std::function<void(GlimwickCutsceneImpl&, const cutscript::Action&)>;
    static void setActionProbe(ActionProbe probe);

    // Ends it at once and silently while it shows: its pending step is dropped,
    // its voice stopped, the script's clean-up for this case run, and nobody
    // told (the vault tutorial, when the lock is solved, its level unloaded or
    // another cutscene starts over it).
    void cutShort();

    // Ends the cutscene now; with notify the controller is told (the normal end).
    using CutsceneImpl::endCutscene;
    using CutsceneImpl::clearBackdrop;

  protected:
    void enableMouseClick() override;
    void advanceSegment(bool byPress) override;
    void hideCutscene(bool notify) override;

  private:
    void show();
    void runScriptStep();
    void perform(const cutscript::Action& action);
    platform::NodePtr tapIcon() const;
    // Shows or hides the tap icon; it plays only while it shows.
    void showTapIcon(bool shown);

    Game& m_gameRef;
    int m_id;
    std::shared_ptr<const cutscript::Script> m_script;
    int m_currentSound = -1;
    int m_currentVoiceId = -1;
    bool m_useLetterbox = true;
    std::shared_ptr<platform::Clip> m_letterBox;
    std::shared_ptr<platform::Clip> m_borderBox;
    bool m_isCutsceneShown = false;
};

}  // namespace game
