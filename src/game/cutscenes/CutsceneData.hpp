#pragma once
// The clips shared by every cutscene of a run: the cast, the overlays, the
// word balloon, the narrator box and the tap icon, made once from their art
// symbols, and the loaded backgrounds, found by the "CS_" prefix. Whatever a
// cutscene leaves on a clip (pose, mirroring, place, alpha, text) is what the
// next cutscene finds.

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Node.hpp"
#include "tessik/utils/Hash.hpp"

namespace game {

class CutsceneData {
  public:
    // (key, art symbol) in the order the clips are made.
    struct Entry {
        std::string_view key;
        std::string_view symbol;
    };
    static const Entry CLIPS[17];
    static constexpr std::string_view TAP_ICON = "TapIcon";

    CutsceneData();

    // The stored clip, else the loaded resource "CS_" + key; null when neither exists.
    platform::NodePtr getData(std::string_view key) const;

  private:
    tessik::Hash<std::string, platform::NodePtr> m_clips;
};

}  // namespace game
