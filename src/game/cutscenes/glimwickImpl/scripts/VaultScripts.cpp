// Ids 45 and 46, the vault's cutscenes. They end without telling the
// controller, so the vault lock beneath carries on under a paused labyrinth.
#include "game/cutscenes/CutsceneID.hpp"
#include "game/cutscenes/glimwickImpl/CutsceneScript.hpp"
#include "game/cutscenes/glimwickImpl/scripts/Scripts.hpp"

namespace game::cutscript {

namespace {

struct VaultScripts : ScriptBuilder {
    // Until the door pictures and the tutorial exist, both hand back at once.
    static Script handBack() { return script({endQuietly()}, false); }
};

}  // namespace

void registerVaultScripts(ScriptTable& table) {
    table.add(CutsceneID::VaultTransition, VaultScripts::handBack());
    table.add(CutsceneID::VaultTutorial, VaultScripts::handBack());
}

}  // namespace game::cutscript
