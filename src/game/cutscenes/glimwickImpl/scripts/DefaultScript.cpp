// Id 1: the map's intro, and what every id without a script of its own plays.
#include "game/cutscenes/CutsceneID.hpp"
#include "game/cutscenes/glimwickImpl/CutsceneScript.hpp"
#include "game/cutscenes/glimwickImpl/scripts/Scripts.hpp"

namespace game::cutscript {

namespace {

struct DefaultScript : ScriptBuilder {
    static Script introCutscene() {
        return script({
            tap({bg("Intro09_top")}),
            end(),
        });
    }
};

}  // namespace

void registerDefaultScript(ScriptTable& table) { table.add(CutsceneID::IntroCutscene, DefaultScript::introCutscene()); }

}  // namespace game::cutscript
