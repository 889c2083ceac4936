#pragma once
// The clips shared by every cutscene, built once by the controller and handed
// to each cutscene.

namespace game {

class CutsceneData {
public:
    CutsceneData() = default;
};

}  // namespace game
