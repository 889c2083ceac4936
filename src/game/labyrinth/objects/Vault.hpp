#pragma once
// The level's vault: the robot's first contact opens it and ends the play of
// the level. Levels 1 to 19 open their word-root lock under the vault's
// cutscene; the last level plays the closing cutscene instead.

#include <string_view>

#include "game/labyrinth/Actor.hpp"
#include "game/newCore/LevelInfo.hpp"

namespace game {

class Vault : public Actor {
  public:
    static constexpr const char* QUALIFIED_NAME = "game.labyrinth.objects.Vault";
    static constexpr const char* LOG_NAME = "Vault";

    // Art styles, by the band of levels the vault stands in.
    static constexpr int RESOURCE_ROCK = LevelInfo::ART_ROCK;
    static constexpr int RESOURCE_LAVA = LevelInfo::ART_LAVA;
    static constexpr int RESOURCE_CASTLE = LevelInfo::ART_CASTLE;

    static constexpr const char* ACTION_IDLE = "Idle";
    static constexpr const char* ACTION_OPEN = "Open";

    // The style of a vault built on that level (flimsy walls share the bands).
    static int artStyleOfLevel(int level);
    // The art symbol and box offsets of a vault of that style and orientation.
    struct Look {
        std::string_view symbol;
        double offsetX;
        double offsetY;
    };
    static Look lookOf(int style, bool vertical);

    // Takes its style from the level being built and, below the last level,
    // builds that level's lock.
    Vault();

    // The level file's property: makes the art of the level's style.
    void setIsVertical(bool vertical);
    bool isVertical() const { return m_isVertical; }

    bool hasOpened() const { return m_hasOpened; }
    int artStyle() const { return m_artStyle; }

    void collideWith(Actor& other) override;

  private:
    bool m_hasOpened = false;
    bool m_isVertical = false;
    int m_artStyle = RESOURCE_ROCK;
};

}  // namespace game
