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
// The intros of levels 1 to 10 (ids 2 to 11) and 11 to 20 (ids 12 to 21).
void registerIntroScripts01to10(ScriptTable& table);
void registerIntroScripts11to20(ScriptTable& table);
// The outros of levels 1 to 10 (ids 22 to 31) and 11 to 19 (ids 32 to 40).
void registerOutroScripts01to10(ScriptTable& table);
void registerOutroScripts11to19(ScriptTable& table);

inline constexpr ScriptRegistrar SCRIPT_REGISTRARS[] = {
    &registerDefaultScript,
    &registerVaultScripts,
    &registerFinalScript,
    &registerIntroScripts01to10,
    &registerIntroScripts11to20,
    &registerOutroScripts01to10,
    &registerOutroScripts11to19,
};

}  // namespace game::cutscript
