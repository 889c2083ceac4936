/*
 * Queues art resources for the cutscenes as one list and hands it to the global resource manager.
 * Constructing a CutsceneLoader does all the work: artOf turns each key and path into a resource
 * record, and the finished list moves into a single load call. The object keeps no state of its
 * own.
 */
#include "game/cutscenes/CutsceneLoader.hpp"

#include <memory>
#include <string>

#include "game/newCore/Global.hpp"
#include "tessik/content/ResourceInfo.hpp"
#include "tessik/content/ResourceManager.hpp"

namespace game {

// Each name serves twice, as the resource key and as the file name. Keep the size in step with the
// list: a missing entry would leave an empty name that is still queued.
const std::string_view CutsceneLoader::BACKGROUNDS[36] = {
    "Intro01_top",    "Outro01_top",      "Intro02_top",  "Outro02_top",  "Intro03_top",      "Outro03_top",
    "Outro04_top",    "Intro05_top",      "Intro06_top",  "Outro06_top",  "Outro07_top",      "Intro08_top",
    "Intro09_top",    "Intro10_top",      "Intro11_top",  "Outro11_top",  "Intro12_top",      "Outro12_top",
    "Intro13_top",    "Outro13_top",      "Outro14_top",  "Outro15_top",  "Intro16_top",      "Outro16_top",
    "Outro17_top",    "Intro18_top",      "Outro18_top",  "Outro20_top",  "Intro_top",        "CaveExit_Night",
    "Cavejailbars_top", "JadeBG_Night",   "jailbars_top", "vaultdoor_blue", "vaultdoor_purple", "vaultdoor_palace",
};

namespace {

// Intro01_top becomes the resource CS_Intro01_top at data/m1a/levels/cutscenes/bg/Intro01_top.art.
// Both views are copied into strings here, so callers may pass temporaries.
tessik::ResourceInfoPtr artOf(std::string_view key, std::string_view url) {
    return std::make_shared<tessik::ResourceInfo>(std::string(CutsceneLoader::CS_ID) + std::string(key),
                                                  std::string(url) + ".art", std::nullopt,
                                                  tessik::ResourceInfo::TYPE_DISPLAY);
}

}  // namespace

CutsceneLoader::CutsceneLoader() {
    tessik::ResourceList list;
    // The tutorial's file name has a trailing underscore that its key lacks: LiteracyTutorial_.art
    // is loaded as CS_LiteracyTutorial.
    list.push_back(artOf(LITERACY_TUTORIAL, std::string(FOLDER) + std::string(LITERACY_TUTORIAL) + "_"));
    for (std::string_view key : BACKGROUNDS) list.push_back(artOf(key, std::string(BG_FOLDER) + std::string(key)));
    Global::resourceManager().load(std::move(list));
}

}  // namespace game
