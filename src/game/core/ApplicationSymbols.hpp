#pragma once
// Every art symbol the game makes from the application library, in one list:
// the classes that make them name them (their constants where they have one),
// and start-up checks the library against this list, so that a library
// without the lock or the synthesis art is refused before a screen opens
// empty. A new makeSymbol call adds its name here.

#include <string>
#include <vector>

namespace game {

class ApplicationSymbols {
  public:
    // The names, each once, in the order of the screens that make them.
    static const std::vector<std::string>& all();
    // The names of the list the loaded application library lacks (all of them
    // when no library is loaded).
    static std::vector<std::string> missing();
};

}  // namespace game
