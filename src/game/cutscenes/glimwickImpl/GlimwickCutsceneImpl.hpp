#pragma once
// One running cutscene: it pauses the labyrinth, shows itself in the cutscene
// window and plays its script step by step. Until the scripts exist a cutscene
// shows for one frame and then ends the way a finished script ends, so the
// level flow around it runs as it will with the real ones.

#include <cstdint>
#include <memory>

#include "platform/Container.hpp"

namespace game {

class Game;
class CutsceneData;

class GlimwickCutsceneImpl : public platform::Container {
  public:
    // Builds and shows it (two steps: the object is whole before it shows).
    static std::shared_ptr<GlimwickCutsceneImpl> create(Game& game, int id,
                                                        std::shared_ptr<CutsceneData> data);
    GlimwickCutsceneImpl(Game& game, int id, std::shared_ptr<CutsceneData> data);
    ~GlimwickCutsceneImpl() override;

    bool isCutsceneShown() const { return m_isCutsceneShown; }
    int id() const { return m_id; }
    // Ends it now, as its last step would.
    void endCutscene();

  private:
    void show();
    void onFrame();

    Game& m_game;
    int m_id;
    std::shared_ptr<CutsceneData> m_data;
    bool m_isCutsceneShown = false;
    bool m_subscribed = false;
    std::uint64_t m_shownAtFrame = 0;
};

}  // namespace game
