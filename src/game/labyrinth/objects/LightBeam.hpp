#pragma once
// A shaft of light. While it is lit and the robot stands in it, a click on the
// robot opens the synthesis menu with the molecules this beam allows; a lit beam
// also holds the vampires that stand in it. Its switch turns it on and off. An
// unlit beam stays hidden, whatever the visibility pass says.

#include <cstdint>
#include <string>

#include "game/labyrinth/Actor.hpp"
#include "platform/runtime/Event.hpp"

namespace game {

class LightBeam : public Actor {
  public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.LightBeam";
    static constexpr const char* LOG_NAME = "LightBeam";
    static constexpr std::uint32_t RESOURCE_BEAM_H = 0;
    static constexpr std::uint32_t RESOURCE_BEAM_V = 1;
    static constexpr std::uint32_t RESOURCE_BEAM_V2 = 2;
    static constexpr const char* ART_BEAM_H = "LightShaftHorz_Res";
    static constexpr const char* ART_BEAM_V = "LightShaftVert_Res";
    static constexpr const char* ART_BEAM_V2 = "LightShaftVert2_Res";

    LightBeam();
    bool isLightBeam() const override { return true; }
    void levelObjectCreated();

    // Only a lit beam can be shown; an unlit one stays hidden.
    void setVisible(bool v) override;
    void switchLight(bool on);
    bool isTurnedOn() const { return m_isTurnedOn; }
    bool startsOn() const { return m_isOnDef; }

    void objectComplete() override;
    void collideWith(Actor& other) override;
    void dispose() override;
    void reset() override;

    // --- level-file properties ---
    std::uint32_t getBeamType() const { return m_beamType; }
    void setBeamType(std::uint32_t type);
    bool getHorzFlip() const { return m_horzFlip; }
    void setHorzFlip(bool on);
    bool getVertFlip() const { return m_vertFlip; }
    void setVertFlip(bool on);
    bool getFlipHorz() const { return m_flipHorz; }
    void setFlipHorz(bool on);
    bool getFlipVert() const { return m_flipVert; }
    void setFlipVert(bool on);
    bool getMakeGlucose() const { return m_makesGlucose; }
    void setMakeGlucose(bool on) { m_makesGlucose = on; }
    bool getMakeMethanol() const { return m_makesMethanol; }
    void setMakeMethanol(bool on) { m_makesMethanol = on; }
    bool getMakeTearGas() const { return m_makesTearGas; }
    void setMakeTearGas(bool on) { m_makesTearGas = on; }
    std::uint32_t switchId = 0;

    // The click on the cover over the robot.
    void onCoverClick(platform::Event& e);

  protected:
    void update(double dt) override;

  private:
    // A flip needs the art; a level file that names one first is told so.
    bool hasArtFor(const char* property) const;

    std::uint32_t m_beamType = 0;
    bool m_horzFlip = false;
    bool m_vertFlip = false;
    bool m_flipHorz = false;
    bool m_flipVert = false;
    bool m_makesGlucose = true;
    bool m_makesMethanol = true;
    bool m_makesTearGas = true;
    bool m_isTurnedOn = false;
    bool m_isOnDef = false;
};

}  // namespace game
