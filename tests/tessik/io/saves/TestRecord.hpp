#pragma once
// A record with a member of every kind a game's record stores: texts (set and
// unset), an unsigned counter, a real and a list of unsigned counters.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tessik/io/saves/GameSave.hpp"

namespace tessik::test {

class TestRecord : public GameSave {
  public:
    explicit TestRecord(const std::string& uuid = {}) : GameSave(uuid) { gameId = "TestGame"; }

    std::optional<std::string> initials;
    std::optional<std::string> iconName;
    std::uint32_t iconId = 0;
    double score = 0;
    std::vector<std::uint32_t> levelPlays = std::vector<std::uint32_t>(3, 0);

    std::string toString() const override { return "[object TestRecord]"; }

  protected:
    void describeMembers(std::vector<SaveMember>& out) override {
        GameSave::describeMembers(out);
        out.emplace_back("initials", &initials);
        out.emplace_back("iconName", &iconName);
        out.emplace_back("iconId", &iconId);
        out.emplace_back("score", &score);
        out.emplace_back("levelPlays", &levelPlays);
    }
};

}  // namespace tessik::test
