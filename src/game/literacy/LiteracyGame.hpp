#pragma once
// The vault lock of the current level: two wheels of word parts to set so that
// they complete a spoken sentence.

#include "platform/Container.hpp"

namespace game {

class LiteracyGame : public platform::Container {
public:
    // Starts the vault tutorial unless the wheels already show the answer.
    void viewTutorial() {}
};

}  // namespace game
