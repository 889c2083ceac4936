#pragma once
// Starts loading every cutscene background, and the vault tutorial's clip, as
// one request; nothing waits for it, and a cutscene that starts before its
// background has arrived shows the black backdrop in its place.

#include <string_view>

namespace game {

class CutsceneLoader {
  public:
    static constexpr std::string_view CS_ID = "CS_";
    static constexpr std::string_view FOLDER = "data/m1a/levels/cutscenes/";
    static constexpr std::string_view BG_FOLDER = "data/m1a/levels/cutscenes/bg/";
    static constexpr std::string_view LITERACY_TUTORIAL = "LiteracyTutorial";
    // The backgrounds, in the order they are queued after the tutorial clip.
    static const std::string_view BACKGROUNDS[36];

    CutsceneLoader();
};

}  // namespace game
