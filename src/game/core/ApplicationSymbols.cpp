/*
 * Gathers the names of the art symbols the game needs into one list without duplicates and
 * compares that list with the loaded application library. The list is put together once, on the
 * first request, partly from constants of the classes that own the art and partly from literal
 * names, and is then shared by reference for the rest of the run. The check walks the same list in
 * the same order, so its result is a subsequence of it, and an empty result means that the library
 * has each listed name.
 */
#include "game/core/ApplicationSymbols.hpp"

#include <algorithm>
#include <string_view>

#include "game/core/QDGameFactoryReferences.hpp"
#include "game/cutscenes/CutsceneData.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/labyrinth/enemies/Bat.hpp"
#include "game/labyrinth/enemies/Vampire.hpp"
#include "game/labyrinth/objects/Bridge.hpp"
#include "game/labyrinth/objects/DeadlyGas.hpp"
#include "game/labyrinth/objects/FlimsyWall.hpp"
#include "game/labyrinth/objects/Glucose.hpp"
#include "game/labyrinth/objects/Gold.hpp"
#include "game/labyrinth/objects/Guano.hpp"
#include "game/labyrinth/objects/HazardTrigger.hpp"
#include "game/labyrinth/objects/LightBeam.hpp"
#include "game/labyrinth/objects/Switch.hpp"
#include "game/labyrinth/objects/TearGas.hpp"
#include "game/labyrinth/objects/Torch.hpp"
#include "game/labyrinth/objects/Treasure.hpp"
#include "game/labyrinth/objects/Vault.hpp"
#include "game/labyrinth/objects/Vent.hpp"
#include "game/labyrinth/ui/Minimap.hpp"
#include "game/labyrinth/ui/WarningBox.hpp"
#include "game/literacy/LiteracyGame.hpp"
#include "game/minigame/MiniGame.hpp"
#include "game/minigame/SynthesisLever.hpp"
#include "game/minigame/SynthesisUI.hpp"
#include "game/minigame/Template.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/art/ArtPackage.hpp"

namespace game {

namespace {

// Fills the list in a fixed order and hands it over by value. It does a linear search per name,
// which is quadratic in the length of the list, but all() runs it a single time and keeps the
// result.
std::vector<std::string> build() {
    std::vector<std::string> names;
    // Appends a name unless it is already there, so the first mention decides its place. The view
    // is compared directly with the stored strings, and emplace_back copies the characters, so the
    // text behind the view need not outlive the call.
    const auto add = [&names](std::string_view name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    };
    // The episode loading screen, and the frame round the HUD and the cutscenes.
    add("GlimwickLoader");
    add("borderBox");
    // The cutscenes: their letterbox, cast, overlays and balloons.
    add("CSLetterbox_Res");
    // The symbols come from the clip table itself, so a clip added there is checked without a
    // change here. Two clips with the same symbol give one entry, through the test in add.
    for (const CutsceneData::Entry& entry : CutsceneData::CLIPS) add(entry.symbol);
    // The level-select map.
    add("LevelSelectBox_Res");
    // Level symbols are read from the factory's own table for the same reason: the table stays the
    // single place where they are written down.
    for (std::string_view level : QDGameFactoryReferences::LEVEL_SYMBOLS) add(level);
    // The labyrinth's HUD parts.
    add(WarningBox::ART);
    add(Minimap::ART);
    // The labyrinth's things, robot and enemies.
    for (const int style : {Vault::RESOURCE_ROCK, Vault::RESOURCE_LAVA, Vault::RESOURCE_CASTLE})
        for (const bool vertical : {false, true}) add(Vault::lookOf(style, vertical).symbol);
    // Spelling the element type as const char* lets one braced list mix constants of many classes.
    // Using the constants keeps the list in step when a class changes its symbol; a name written
    // as a literal further down has to be changed here by hand.
    for (const char* name : {HazardTrigger::ART,
                             DeadlyGas::ART,
                             Guano::SYMBOL,
                             Switch::ART,
                             Treasure::SYMBOL,
                             FlimsyWall::ART_VERT_ROCK,
                             FlimsyWall::ART_VERT_LAVA,
                             FlimsyWall::ART_HORZ_ROCK,
                             FlimsyWall::ART_HORZ_LAVA,
                             Vent::SYMBOL_VERTICAL,
                             Vent::SYMBOL_HORIZONTAL,
                             TearGas::ART,
                             Gold::SYMBOL_GOLD,
                             Gold::SYMBOL_GOLDPILE,
                             Glucose::ART,
                             Torch::SYMBOL,
                             Bridge::ART_VERTICAL,
                             Bridge::ART_HORIZONTAL,
                             LightBeam::ART_BEAM_H,
                             LightBeam::ART_BEAM_V,
                             LightBeam::ART_BEAM_V2,
                             Player::ART_VEHICLE,
                             Player::ART_CAPE,
                             Vampire::ART,
                             Bat::ART_BAT,
                             Bat::ART_BIGBAT})
        add(name);
    // The vault lock.
    add(LiteracyGame::ART);
    // The synthesis screen, its lever and the minigames (the recipe games, the
    // carbon-water game, tear gas, respiration).
    for (const char* name : {SynthesisUI::ART,
                             "AutoSynthGluc_Res",
                             "AutoSynthMeth_Res",
                             "AutoSynthTear_Res",
                             SynthesisLever::ART,
                             "GlucoseAnim_Res",
                             "MethanolAnim_Res",
                             "TearGasAnim_Res",
                             MiniGame::PROJECTILE_ART,
                             MethanolTemplate::ART,
                             TearGasTemplate::ART,
                             GlucoseTemplate::ART,
                             "MethanolBottom_Res",
                             "LauncherTop_Res",
                             "LauncherBottom_Res",
                             "Line_Res",
                             "O2Gas_Res",
                             "CO2Gas_Res",
                             "H2OLiquid_Res",
                             "MethanolMolecule_Res",
                             "C_Res",
                             "O_Res",
                             "CGlow_Res",
                             "HGlow_Res",
                             "OGlow_Res",
                             "GlucoseGlow_Res",
                             "PulseFlash_Res",
                             "Respiration_Res"})
        add(name);
    return names;
}

}  // namespace

// The function-local static is built on the first call, and the language makes that first call
// safe against a second thread entering at the same time. The returned reference stays valid until
// the program's statics are destroyed, so callers can iterate over it without a copy.
const std::vector<std::string>& ApplicationSymbols::all() {
    static const std::vector<std::string> names = build();
    return names;
}

std::vector<std::string> ApplicationSymbols::missing() {
    const std::shared_ptr<platform::ArtPackage>& library = platform::ArtLibrary::applicationLibrary();
    std::vector<std::string> out;
    // The null test comes first, so hasSymbol is not called without a library; in that case the
    // condition holds for each name and the whole list is returned.
    for (const std::string& name : all())
        if (!library || !library->hasSymbol(name)) out.push_back(name);
    return out;
}

}  // namespace game
