#pragma once
// What the glucose and methanol recipes share: the player shoots carbon
// dioxide apart (one carbon atom and an oxygen by-product each), then water
// (two hydrogen atoms and one oxygen atom each), and builds the freed atoms
// into the template. The two differ in their counts, their templates and
// their play counters.

#include <memory>
#include <vector>

#include "game/minigame/MiniGame.hpp"

namespace game {

class Atom;

class CarbonWaterGame : public MiniGame {
  public:
    struct Counts {
        int co2;        // carbon dioxide targets
        int o2;         // oxygen by-products
        int carbon;     // carbon atoms: the carbon dioxide hits the recipe needs
        int h2o;        // water targets
        int hydrogen;   // hydrogen atoms: twice the water hits
        int oxygen;     // oxygen atoms freed from water
    };

    void hide() override;

    // --- read access ---
    const std::vector<std::shared_ptr<SynthesisParticle>>& co2Pool() const { return m_vectorCO2; }
    const std::vector<std::shared_ptr<SynthesisParticle>>& h2oPool() const { return m_vectorH2O; }
    const std::vector<std::shared_ptr<SynthesisParticle>>& o2Pool() const { return m_vectorO2; }
    const std::vector<std::shared_ptr<SynthesisParticle>>& carbonPool() const { return m_vectorC; }
    const std::vector<std::shared_ptr<SynthesisParticle>>& hydrogenPool() const { return m_vectorH; }
    const std::vector<std::shared_ptr<SynthesisParticle>>& oxygenPool() const { return m_vectorO; }

  protected:
    // Sets the lab, the launcher at the top, the aim line and the lever.
    CarbonWaterGame(const char* type, Counts counts);

    void initializeCO2Vector() override;
    void initializeO2Vector() override;
    void initializeCVector() override;
    void initializeH2OVector() override;
    void initializeHVector() override;
    void initializeOVector() override;
    void onEnterFrame() override;

    // Pooled art made now and kept hidden until a break frees it.
    void fillHidden(std::vector<std::shared_ptr<SynthesisParticle>>& pool, int n, const char* art, bool atom);
    // Targets sent in at once; they re-enter whenever they leave.
    void spawnTargets(std::vector<std::shared_ptr<SynthesisParticle>>& pool, int n, const char* art);

    Counts m_counts;
    std::vector<std::shared_ptr<SynthesisParticle>> m_vectorCO2;
    std::vector<std::shared_ptr<SynthesisParticle>> m_vectorH2O;
    std::vector<std::shared_ptr<SynthesisParticle>> m_vectorO2;
    std::vector<std::shared_ptr<SynthesisParticle>> m_vectorC;
    std::vector<std::shared_ptr<SynthesisParticle>> m_vectorH;
    std::vector<std::shared_ptr<SynthesisParticle>> m_vectorO;

  private:
    // True when the break ended the firing state.
    bool breakMolecule(Projectile& shot, SynthesisParticle& molecule, int state);
};

// Glucose: six carbon dioxide and six water hits for the 24 zones of one template.
class GlucoseGame : public CarbonWaterGame {
  public:
    static constexpr int MAX_CO2 = 6;
    static constexpr int MAX_O2 = 6;
    static constexpr int C_ATOMS = 6;
    static constexpr int MAX_H2O = 6;
    static constexpr int H_ATOMS = 12;
    static constexpr int O_ATOMS = 6;
    static constexpr double TEMPLATE_POS_X = 200;
    static constexpr double TEMPLATE_POS_Y = 200;

    GlucoseGame();
    void init() override;
};

// Methanol: two carbon dioxide and four water hits build two small templates;
// two of the four freed oxygen atoms are left over and discarded.
class MethanolGame : public CarbonWaterGame {
  public:
    static constexpr int MAX_CO2 = 5;
    static constexpr int MAX_O2 = 5;
    static constexpr int C_ATOMS = 2;
    static constexpr int MAX_H2O = 5;
    static constexpr int H_ATOMS = 8;
    static constexpr int MAX_O = 4;
    static constexpr int O_ATOMS = 2;

    MethanolGame();
    void init() override;
    void hide() override;

    const std::shared_ptr<Template>& firstTemplate() const { return m_template; }
    const std::shared_ptr<Template>& secondTemplate() const { return m_template2; }
    const std::vector<std::shared_ptr<SynthesisParticle>>& disabledAtoms() const { return m_vectorDisabled; }

  protected:
    void setCurrentTemplate() override;

  private:
    void discardOxygenAtoms();

    std::shared_ptr<Template> m_template2;
    std::vector<std::shared_ptr<SynthesisParticle>> m_vectorDisabled;
};

}  // namespace game
