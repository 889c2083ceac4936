#pragma once
// Drives the building of a level: the level factory reads the file, the parser
// hands patrol points to vampires, registers the actors, loads the backgrounds
// and the collision bitmap and tells the controller when the level stands.

#include <cstdint>
#include <memory>

namespace game {

class Game;
class Vampire;

class MapParser {
  public:
    static constexpr const char* LOG_NAME = "MapParser";
    static constexpr int TILE_SIZE = 320;

    explicit MapParser(Game& game) : m_game(game) {}

    // Starts the load of a level (0: the map); returns at once.
    void loadLevelInfo(int level = 0);

    // The factory's completion: registers what the file built and asks for the art.
    void completeGeneration();
    // The art and the bitmap are in: tiles, pixel map, then the controller finishes.
    void addLevelBackgrounds();
    // The first vampire of the controller's list with that patrol id, or none.
    static std::shared_ptr<Vampire> getVampByPatrolId(std::uint32_t id);

  private:
    Game& m_game;
};

}  // namespace game
