#pragma once
// Where the episode's scripts are registered. Each file of scripts in this
// folder has one registrar that adds its scripts by cutscene id; a new file
// declares its registrar here and lists it in SCRIPT_REGISTRARS.

#include <string_view>

namespace game::cutscript {

class ScriptTable;
using ScriptRegistrar = void (*)(ScriptTable&);

// Id 1, the script of every id without one of its own.
void registerDefaultScript(ScriptTable& table);
// The vault's cutscenes, 45 and 46.
void registerVaultScripts(ScriptTable& table);
// The vault door the transition shows on a level: blue to 7, purple to 15, then the palace's.
std::string_view vaultDoorOf(int level);
// Id 41, the final cutscene.
void registerFinalScript(ScriptTable& table);

inline constexpr ScriptRegistrar SCRIPT_REGISTRARS[] = {
    &registerDefaultScript,
    &registerVaultScripts,
    &registerFinalScript,
};

}  // namespace game::cutscript
