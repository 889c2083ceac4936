#pragma once
// The message box of a death or of the respiration warning, with its check-mark
// button. Made once by the controller; shown in the UI window while a message is up.

#include <string>

#include "platform/Container.hpp"

namespace game {

class WarningBox : public platform::Container {
public:
    static constexpr double POS_X = 512;
    static constexpr double POS_Y = 550;
    WarningBox() { setPosition(POS_X, POS_Y); }
    bool isShown() const { return parent() != nullptr; }
};

}  // namespace game
