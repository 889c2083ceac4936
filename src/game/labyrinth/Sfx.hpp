#pragma once
// The sound catalogue: every sound file of the game under a fixed name. The
// whole catalogue is requested from the sound engine once, while the game
// controller is built; from then on every part plays an entry by passing its
// soundId to Audio, never a path or a literal number.

#include <span>
#include <string>
#include <string_view>

#include "game/newCore/SoundInfo.hpp"

namespace game {

class Sfx {
  public:
    Sfx() = delete;

    static constexpr std::string_view EFFECTS_FOLDER = "data/m1a/sounds/sfx/MP3/";
    static constexpr std::string_view VOICE_FOLDER = "data/m1a/sounds/Cutscenes/Glimwick/MP3/";
    static constexpr std::string_view VAULT_FOLDER = "data/m1a/sounds/PuzzleLock/MP3/";
    static constexpr std::string_view VOICE_PREFIX = "SFX_CUTSCENES_MODULE1_WAVE_";
    static constexpr std::string_view VAULT_PREFIX = "SFX_PUZZLELOCK_MODULE1_WAVE_";

#define QD_SFX_EFFECT(name, file) static inline SoundInfo SFX_##name{};
#define QD_SFX_MUSIC(name, file) static inline SoundInfo SFX_##name{};
#define QD_SFX_VOICE(key) static inline SoundInfo SFX_CUTSCENES_MODULE1_WAVE_##key{};
#define QD_SFX_VAULT_HELP(key) static inline SoundInfo SFX_PUZZLELOCK_MODULE1_WAVE_##key{};
#define QD_SFX_VAULT(key) static inline SoundInfo SFX_PUZZLELOCK_MODULE1_WAVE_##key{};
#include "game/labyrinth/SfxTable.inc"
#undef QD_SFX_EFFECT
#undef QD_SFX_MUSIC
#undef QD_SFX_VOICE
#undef QD_SFX_VAULT_HELP
#undef QD_SFX_VAULT

    enum class Kind { Effect, Music, Voice, VaultHelp, Vault };
    struct Entry {
        SoundInfo* info;
        Kind kind;
        std::string_view name;  // the entry's name, "SFX_..."
        std::string_view file;  // the effect's file, or the recording's key
    };

    static constexpr std::size_t NUM_SOUNDS = 369;

    // Every entry in the order of loading.
    static std::span<const Entry> entries();
    // The file of an entry, relative to the application folder.
    static std::string pathOf(const Entry& entry);
    // The entry of that name, or null.
    static const Entry* find(std::string_view name);

    static void loadPersistentSfx();
    // The sounds stay loaded for the whole run; there is nothing to release.
    static void unloadPersistentSfx() {}
    // Every soundId back to 0 (tests).
    static void reset();
};

}  // namespace game
