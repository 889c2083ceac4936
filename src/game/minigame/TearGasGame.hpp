#pragma once
// The tear-gas recipe: the player's shots (oxygen molecules, from a launcher
// at the bottom) mark four bouncing methanol molecules. On the tick of the
// fourth mark the molecules go, faded by-products cross the field, and three
// carbon and two oxygen atoms come in from the sides for the template.

#include <memory>
#include <vector>

#include "game/minigame/MiniGame.hpp"

namespace game {

class TearGasGame : public MiniGame {
  public:
    static constexpr int MAX_H3COH = 4;
    static constexpr int C_ATOMS = 3;
    static constexpr int O_ATOMS = 2;
    static constexpr int EXTRA_H2O = 4;
    static constexpr int EXTRA_C = 1;
    static constexpr int EXTRA_O = 2;
    static constexpr int UNMARKED = 1;
    static constexpr int MARKED = 2;

    TearGasGame();
    void init() override;
    void hide() override;
    // True when every methanol molecule is marked.
    bool checkIfDoneFireAtMethanolState() const;

    const std::vector<std::shared_ptr<SynthesisParticle>>& methanolPool() const { return m_vectorH3COH; }
    const std::vector<std::shared_ptr<SynthesisParticle>>& inactiveParticles() const { return m_inactiveParticles; }

  protected:
    void initializeProjectilesVector() override;
    void initializeH3COHVector() override;
    void initializeCVector() override;
    void initializeOVector() override;
    void onEnterFrame() override;

  private:
    void mark(Projectile& shot, SynthesisParticle& molecule);
    void sendInAtoms();
    // A faded extra that crosses the field once.
    void sendInExtra(std::shared_ptr<SynthesisParticle> p);
    void sendInBuildingAtoms(int n, const char* art);

    std::vector<std::shared_ptr<SynthesisParticle>> m_vectorH3COH;
    std::vector<std::shared_ptr<SynthesisParticle>> m_inactiveParticles;
};

}  // namespace game
