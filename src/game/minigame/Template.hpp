#pragma once
// The molecule a recipe builds: its art with the drop zones for the atoms.
// It stands still as bare art until its carbon chain is shown, then drifts
// slowly inside a box that bounds its origin. The chain shows one carbon zone
// at a time: each further one when the one before it is filled.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/minigame/Entity.hpp"

namespace game {

class Atom;
class DropZone;

class Template : public Entity {
  public:
    static constexpr double TEMPLATE_SPEED = 0.2;
    static constexpr unsigned BOUND_LEFT = 150;
    static constexpr unsigned BOUND_RIGHT = 500;
    static constexpr unsigned BOUND_TOP = 150;
    static constexpr unsigned BOUND_BOTTOM = 450;

    double dx = 0;
    double dy = 0;

    // Adds the art, sets the drift and builds the zones; nothing in the base.
    virtual void init() {}
    // Hides every zone, so the template first shows as its bare art.
    virtual void hide();
    // Reveals the next carbon zone and starts the drift.
    virtual void showCarbonChain();
    // Stops the drift and lets the zones go, hiding each on the way.
    virtual void exit();
    // The zone shows the atom, whose own art goes out of sight.
    void addAtom(Atom& atom, DropZone& zone);
    // Reveals the next carbon zone whose link is filled; true when none is left.
    bool carbonChainComplete();
    bool checkIfFull() const;
    void onEnterFrame() override;

    const std::vector<std::shared_ptr<DropZone>>& dropZones() const { return m_dropZones; }
    const std::vector<std::shared_ptr<DropZone>>& carbonZones() const { return m_carbonZones; }
    const std::vector<std::shared_ptr<DropZone>>& oxygenZones() const { return m_oxygenZones; }
    const std::vector<std::shared_ptr<DropZone>>& hydrogenZones() const { return m_hydrogenZones; }
    // The zone made from the art's child of that name, or null.
    std::shared_ptr<DropZone> zoneNamed(std::string_view name) const;

  protected:
    // The art as the template's child, with its drift.
    void setArt(std::string_view symbol);
    void addArt(double driftX, double driftY);
    // A zone of the art's named child; missing art is logged and gives null.
    std::shared_ptr<DropZone> addZone(const std::string& child, const char* accepted,
                                      std::shared_ptr<DropZone> linked = nullptr);

    int m_counter = 0;
    std::vector<std::shared_ptr<DropZone>> m_dropZones;
    std::vector<std::shared_ptr<DropZone>> m_carbonZones;
    std::vector<std::shared_ptr<DropZone>> m_oxygenZones;
    std::vector<std::shared_ptr<DropZone>> m_hydrogenZones;
};

// One carbon, one oxygen and four hydrogens; the alcohol's hydrogen waits for its oxygen.
class MethanolTemplate : public Template {
  public:
    static constexpr const char* ART = "BuildMethanol_Res";
    MethanolTemplate();
    void init() override;
};

// A chain of three carbons and two oxygens; it drifts diagonally.
class TearGasTemplate : public Template {
  public:
    static constexpr const char* ART = "BuildTearGas_Res";
    static constexpr double MOVESPEED_MODIFIER = 0.70710678118;
    TearGasTemplate();
    void init() override;
};

// Six carbons, six oxygens, twelve hydrogens; it drifts up and down.
class GlucoseTemplate : public Template {
  public:
    static constexpr const char* ART = "BuildGlucose_Res";
    static constexpr int CARBONS = 6;
    static constexpr int OXYGENS = 6;
    static constexpr int HYDROGENS = 7;
    GlucoseTemplate();
    void init() override;
};

}  // namespace game
