#pragma once
// Starts loading every cutscene background as one request; nothing waits for it.

namespace game {

class CutsceneLoader {
public:
    CutsceneLoader();
};

}  // namespace game
