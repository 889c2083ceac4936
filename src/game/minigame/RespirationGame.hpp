#pragma once
// The respiration minigame that answers a respiration failure: a glucose
// drifts in the upper left of the field and the player shoots oxygen at it
// from the bottom. Each hit sends two oxygen atoms to free places on the
// glucose; when all twelve hold an atom a pulse and the respiration play, and
// the game hands back to the labyrinth with the respiration clock restarted.
// It has no template, no lever and gives no ammunition.

#include <memory>
#include <vector>

#include "game/minigame/MiniGame.hpp"

namespace game {

class RespirationGlucose;
class SeekingAtom;

class RespirationGame : public MiniGame {
  public:
    static constexpr const char* GAME_TYPE = "RESPIRATION";
    static constexpr int O_ATOMS = 12;
    static constexpr double DIST_FROM_PROJECTILE = 15;
    static constexpr double HALF_WIDTH = 350;
    static constexpr double HALF_HEIGHT = 300;
    static constexpr double RESPIRATION_SCALE = 3;

    RespirationGame();
    ~RespirationGame() override;

    void init() override;
    void hide() override;
    // Are all twelve atoms out?
    bool checkIfOVectorVisible() const;
    // Whether every clip the game plays with was made: without them it could never end.
    bool hasArt() const;

    const std::shared_ptr<RespirationGlucose>& glucose() const { return m_glucose; }
    const std::vector<std::shared_ptr<SeekingAtom>>& oxygenAtoms() const { return m_vectorO; }
    const std::shared_ptr<platform::Clip>& pulseFlash() const { return m_pulseFlash; }
    const std::shared_ptr<platform::Clip>& respirationAnimation() const { return m_respirationAnimation; }

  protected:
    void initializeOVector() override;
    void initializeProjectilesVector() override;
    void onEnterFrame() override;
    void handleRespirationEndState() override;

  private:
    void handleHit(Projectile& projectile);
    void pulseStep();
    void respirationStep();

    std::shared_ptr<RespirationGlucose> m_glucose;
    std::vector<std::shared_ptr<SeekingAtom>> m_vectorO;
    std::shared_ptr<platform::Clip> m_pulseFlash;
    std::shared_ptr<platform::Clip> m_respirationAnimation;
};

}  // namespace game
