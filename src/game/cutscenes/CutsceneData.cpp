#include "game/cutscenes/CutsceneData.hpp"

#include "game/cutscenes/CutsceneLoader.hpp"
#include "game/newCore/Global.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/art/Clip.hpp"
#include "tessik/content/ResourceManager.hpp"

namespace game {

const CutsceneData::Entry CutsceneData::CLIPS[17] = {
    {"TapIcon", "CSTapIcon_Res"},       {"Jail", "CSBars_Res"},
    {"Biobot", "CSBiobot_Res"},         {"Isabelle", "CSIsabelle_Res"},
    {"QueenVamp", "CSQueenVamp_Res"},   {"Tia", "CSTia_Res"},
    {"TJ", "CSTJ_Res"},                 {"Jade", "CSJade_Res"},
    {"VampTall", "CSVampTall_Res"},     {"VampSpecs", "CSVampSpecs_Res"},
    {"VampScar", "CSVampScar_Res"},     {"Vampire", "CSVampire_Res"},
    {"VGHaystack", "CSVGHaystack_Res"}, {"Wall", "CSWall_Res"},
    {"Will", "CSWill_Res"},             {"WordBubble", "CSWordBubble_Res"},
    {"NarrBubble", "CSNarrBubble_Res"},
};

CutsceneData::CutsceneData() : m_clips(false) {
    for (const Entry& entry : CLIPS) {
        std::shared_ptr<platform::Clip> clip = platform::ArtLibrary::makeSymbol(entry.symbol);
        // A missing symbol is logged by the library; its key then finds nothing.
        if (!clip) continue;
        // The tap icon too: it plays only while a cutscene shows it, so that
        // off screen it does not keep every screen from holding still.
        clip->gotoAndStop(1);
        m_clips.set(std::string(entry.key), clip);
    }
}

platform::NodePtr CutsceneData::getData(std::string_view key) const {
    const std::string name(key);
    if (m_clips.has(name)) return m_clips.get(name);
    return Global::resourceManager().getResource(std::string(CutsceneLoader::CS_ID) + name).display;
}

}  // namespace game
