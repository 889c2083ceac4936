/*
 * Expands the shared sound list into one constant table whose rows point at the static SoundInfo
 * objects. Loading walks the table in order, builds each path and stores the engine's id in that
 * SoundInfo, where Bat and Vampire read it.
 */
#include "game/labyrinth/Sfx.hpp"

#include <array>

#include "tessik/media/Audio.hpp"

namespace game {

namespace {

// A recording's key ends its name and also forms its file stem, so the two cannot drift apart.
constexpr Sfx::Entry ENTRIES[] = {
#define QD_SFX_EFFECT(name, file) {&Sfx::SFX_##name, Sfx::Kind::Effect, "SFX_" #name, file},
#define QD_SFX_MUSIC(name, file) {&Sfx::SFX_##name, Sfx::Kind::Music, "SFX_" #name, file},
#define QD_SFX_VOICE(key) \
    {&Sfx::SFX_CUTSCENES_MODULE1_WAVE_##key, Sfx::Kind::Voice, "SFX_CUTSCENES_MODULE1_WAVE_" #key, #key},
#define QD_SFX_VAULT_HELP(key)                                                                           \
    {&Sfx::SFX_PUZZLELOCK_MODULE1_WAVE_##key, Sfx::Kind::VaultHelp, "SFX_PUZZLELOCK_MODULE1_WAVE_" #key, \
     #key},
#define QD_SFX_VAULT(key) \
    {&Sfx::SFX_PUZZLELOCK_MODULE1_WAVE_##key, Sfx::Kind::Vault, "SFX_PUZZLELOCK_MODULE1_WAVE_" #key, #key},
#include "game/labyrinth/SfxTable.inc"
#undef QD_SFX_EFFECT
#undef QD_SFX_MUSIC
#undef QD_SFX_VOICE
#undef QD_SFX_VAULT_HELP
#undef QD_SFX_VAULT
};

// Adding or removing a list row without updating NUM_SOUNDS stops the build.
static_assert(std::size(ENTRIES) == Sfx::NUM_SOUNDS);

}  // namespace

std::span<const Sfx::Entry> Sfx::entries() {
    return ENTRIES;
}

std::string Sfx::pathOf(const Entry& entry) {
    switch (entry.kind) {
        case Kind::Effect:
        case Kind::Music:
            // The credits track lies outside the effects folder and is written with its folder.
            if (entry.file.find('/') != std::string_view::npos) return std::string(entry.file);
            return std::string(EFFECTS_FOLDER) + std::string(entry.file);
        case Kind::Voice:
        // Named like the vault recordings but stored in the voice folder, so the kind must decide,
        // not the name.
        case Kind::VaultHelp:
            return std::string(VOICE_FOLDER) + std::string(entry.file) + ".mp3";
        case Kind::Vault:
            return std::string(VAULT_FOLDER) + std::string(entry.file) + ".mp3";
    }
    return {};
}

// Exact, case-sensitive linear scan; the result points into static storage and stays valid.
const Sfx::Entry* Sfx::find(std::string_view name) {
    for (const Entry& e : ENTRIES)
        if (e.name == name) return &e;
    return nullptr;
}

void Sfx::loadPersistentSfx() {
    for (const Entry& e : ENTRIES) e.info->soundId = tessik::Audio::loadSound(pathOf(e));
}

// Clears only the stored ids; the sound engine is not told.
void Sfx::reset() {
    for (const Entry& e : ENTRIES) e.info->soundId = 0;
}

}  // namespace game
