#pragma once
// One word of 32 flags; labyrinth objects keep their per-frame list memberships in one.

#include <cstdint>

namespace tessik {

class BitFlags32 {
  public:
    void reset() { m_flags = 0; }
    void setFlags(std::uint32_t mask) { m_flags |= mask; }
    void resetFlags(std::uint32_t mask) { m_flags &= ~mask; }
    // Any bit of the mask, not all of them.
    bool testFlags(std::uint32_t mask) const { return (m_flags & mask) != 0; }
    std::uint32_t getFlags() const { return m_flags; }

  private:
    std::uint32_t m_flags = 0;
};

}  // namespace tessik
