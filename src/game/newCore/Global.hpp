#pragma once
// The service locator: how every part of the game reaches the controller, the
// signed-in profile, the current level's tile map and the fixed services.

#include <memory>

namespace tessik {
class ResourceManager;
class GameFactory;
class TileMap;
}  // namespace tessik

namespace game {

class Game;
class Ui;
class Metrics;
class QuarnelGameSave;

class Global {
public:
    // Empty until the controller's construction, finishInit included, has returned.
    static std::shared_ptr<Game> game;
    static std::shared_ptr<QuarnelGameSave> currentProfile;
    static std::shared_ptr<tessik::TileMap> tileMap;

    // The fixed services, made on first use.
    static tessik::ResourceManager& resourceManager();
    static tessik::GameFactory& gameFactory();
    static const std::shared_ptr<Ui>& ui();
    static Metrics& metrics();

    // Drops everything (tests; a run never resets).
    static void reset();
};

}  // namespace game
