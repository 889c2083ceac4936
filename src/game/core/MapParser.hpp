#pragma once
// Drives the building of a level: the level factory reads the file, the parser
// hands patrol points to vampires, registers the actors, loads the backgrounds
// and the collision bitmap and tells the controller when the level stands.

namespace game {

class Game;

class MapParser {
public:
    explicit MapParser(Game& game) : m_game(game) {}

private:
    [[maybe_unused]] Game& m_game;
};

}  // namespace game
