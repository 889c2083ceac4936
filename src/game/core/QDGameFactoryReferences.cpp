/*
 * Tells the level loader which classes a level file may name and which of their members it may
 * set. fill registers each class under its qualified name, and for actors actorClass first adds
 * the two members they share, then returns the builder so that the class's own members can be
 * chained on. registry builds the table once and hands out the same one afterwards. The quoted
 * names are lookup keys, so renaming a C++ member is harmless while changing its string is not.
 */
#include "game/core/QDGameFactoryReferences.hpp"

#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/enemies/Bat.hpp"
#include "game/labyrinth/enemies/Vampire.hpp"
#include "game/labyrinth/objects/Bridge.hpp"
#include "game/labyrinth/objects/DeadlyGas.hpp"
#include "game/labyrinth/objects/FlimsyWall.hpp"
#include "game/labyrinth/objects/Gold.hpp"
#include "game/labyrinth/objects/Guano.hpp"
#include "game/labyrinth/objects/HazardTrigger.hpp"
#include "game/labyrinth/objects/HelpTrigger.hpp"
#include "game/labyrinth/objects/LevelIcon.hpp"
#include "game/labyrinth/objects/LightBeam.hpp"
#include "game/labyrinth/objects/RespirationTrigger.hpp"
#include "game/labyrinth/objects/Switch.hpp"
#include "game/labyrinth/objects/Torch.hpp"
#include "game/labyrinth/objects/Treasure.hpp"
#include "game/labyrinth/objects/VampPatrolPoint.hpp"
#include "game/labyrinth/objects/Vault.hpp"
#include "game/labyrinth/objects/Vent.hpp"

namespace game {

namespace {

// Every actor takes these two from its file; they are stored and change nothing.
template <class T>
tessik::LevelClassBuilder<T> actorClass(tessik::LevelClassRegistry& r, const char* name) {
    auto b = r.add<T>(name);
    // The casts turn pointers to Actor's members into pointers to members of T, the class being
    // registered. They compile only if T inherits from Actor.
    b.member("assetUrl", static_cast<std::string T::*>(&Actor::assetUrl));
    b.member("priority", static_cast<std::uint32_t T::*>(&Actor::priority));
    return b;
}

}  // namespace

// A member is given either as one pointer or as a getter with a setter. The second form lets the
// class act when a value from the file is set, where a plain pointer names the member alone.
void QDGameFactoryReferences::fill(tessik::LevelClassRegistry& r) {
    actorClass<Player>(r, "game.labyrinth.Player");
    actorClass<Bat>(r, Bat::QUALIFIED_NAME).member("batType", &Bat::batType, &Bat::setBatType);
    actorClass<Vampire>(r, Vampire::QUALIFIED_NAME)
        .member("canPatrol", &Vampire::canPatrol)
        .member("patrolId", &Vampire::patrolId);
    actorClass<Bridge>(r, Bridge::QUALIFIED_NAME)
        .member("isVertical", &Bridge::isVertical, &Bridge::setIsVertical);
    actorClass<DeadlyGas>(r, DeadlyGas::QUALIFIED_NAME);
    actorClass<FlimsyWall>(r, FlimsyWall::QUALIFIED_NAME)
        .member("isVertical", &FlimsyWall::isVertical, &FlimsyWall::setIsVertical);
    actorClass<Gold>(r, Gold::QUALIFIED_NAME).member("value", &Gold::value, &Gold::setValue);
    actorClass<Guano>(r, Guano::QUALIFIED_NAME);
    actorClass<HazardTrigger>(r, HazardTrigger::QUALIFIED_NAME);
    actorClass<HelpTrigger>(r, HelpTrigger::QUALIFIED_NAME)
        .member("helpStr", &HelpTrigger::helpStr, &HelpTrigger::setHelpStr);
    actorClass<LevelIcon>(r, LevelIcon::QUALIFIED_NAME)
        .member("levelId", &LevelIcon::levelId, &LevelIcon::setLevelId);
    // horzFlip and flipHorz are separate members with their own accessors, as are vertFlip and
    // flipVert, so neither spelling can stand in for the other. isOn is set through switchLight.
    actorClass<LightBeam>(r, LightBeam::QUALIFIED_NAME)
        .member("beamType", &LightBeam::getBeamType, &LightBeam::setBeamType)
        .member("horzFlip", &LightBeam::getHorzFlip, &LightBeam::setHorzFlip)
        .member("vertFlip", &LightBeam::getVertFlip, &LightBeam::setVertFlip)
        .member("flipHorz", &LightBeam::getFlipHorz, &LightBeam::setFlipHorz)
        .member("flipVert", &LightBeam::getFlipVert, &LightBeam::setFlipVert)
        .member("makeGlucose", &LightBeam::getMakeGlucose, &LightBeam::setMakeGlucose)
        .member("makeMethanol", &LightBeam::getMakeMethanol, &LightBeam::setMakeMethanol)
        .member("makeTearGas", &LightBeam::getMakeTearGas, &LightBeam::setMakeTearGas)
        .member("isOn", &LightBeam::isTurnedOn, &LightBeam::switchLight)
        .member("switchId", &LightBeam::switchId);
    actorClass<RespirationTrigger>(r, RespirationTrigger::QUALIFIED_NAME);
    // The key here is switchID, while LightBeam uses switchId. The strings differ in case and must
    // stay as they are.
    actorClass<Switch>(r, Switch::QUALIFIED_NAME)
        .member("switchID", &Switch::getSwitchID, &Switch::setSwitchID)
        .member("isOn", &Switch::getIsOn, &Switch::setIsOn);
    actorClass<Torch>(r, Torch::QUALIFIED_NAME);
    actorClass<Treasure>(r, Treasure::QUALIFIED_NAME)
        .member("horzFlip", &Treasure::horzFlip, &Treasure::setHorzFlip);
    // Added without actorClass, so assetUrl and priority are not registered for it.
    r.add<VampPatrolPoint>(VampPatrolPoint::QUALIFIED_NAME)
        .member("patrolId", &VampPatrolPoint::patrolId)
        .member("patrolSequence", &VampPatrolPoint::patrolSequence);
    actorClass<Vault>(r, Vault::QUALIFIED_NAME)
        .member("isVertical", &Vault::isVertical, &Vault::setIsVertical);
    actorClass<Vent>(r, Vent::QUALIFIED_NAME).member("isVertical", &Vent::isVertical, &Vent::setIsVertical);
}

const tessik::LevelClassRegistry& QDGameFactoryReferences::registry() {
    // A local static is initialised once, on the first call, even if several threads arrive
    // together. The lambda fills a local registry first, so callers see only the complete table,
    // and the returned reference stays valid until the program ends.
    static tessik::LevelClassRegistry r = [] {
        tessik::LevelClassRegistry reg;
        fill(reg);
        return reg;
    }();
    return r;
}

}  // namespace game
