#pragma once
// The numbers of the stored record's format, oldest first.

namespace tessik {

class GameSaveVersionHistory {
  public:
    static constexpr double VER_101 = 1;
    static constexpr double FIRST = VER_101;
    static constexpr double LATEST = VER_101;

    // Whether a version number is one of the history's: the versions run
    // without gaps from the first to the latest.
    static constexpr bool contains(double version) { return version == VER_101; }
};

}  // namespace tessik
