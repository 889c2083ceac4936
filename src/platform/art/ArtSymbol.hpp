#pragma once
// A named symbol of an art package: what the package offers for each of its
// symbols (`Vehicle_Res`, `borderBox`), a maker of fresh clips of that symbol.
// Every instance starts at frame 1 with new children; nothing is shared between
// instances but the timeline they read.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/art/Clip.hpp"
#include "platform/art/Timeline.hpp"

namespace platform {

// The clips a package has made, so that releasing the package can stop them.
class ArtInstanceList {
  public:
    void add(const std::shared_ptr<Clip>& clip);
    void stopAll();
    // Drops the records of clips gone. A record of a clip keeps the memory the
    // clip was made in (one block with its count), so records of the clips of
    // scenes taken down would keep those scenes' blocks among the live ones.
    void forgetGone();
    // Records kept, of clips live or gone.
    std::size_t size() const { return m_clips.size(); }

  private:
    std::vector<std::weak_ptr<Clip>> m_clips;
    std::size_t m_pruneAt = 64;
};

class ArtSymbol {
  public:
    ArtSymbol(std::string name, std::shared_ptr<const Timeline> timeline, std::uint64_t nodeCount,
              std::shared_ptr<ArtInstanceList> instances);

    const std::string& name() const { return m_name; }
    const std::shared_ptr<const Timeline>& timeline() const { return m_timeline; }
    int totalFrames() const { return m_timeline->totalFrames; }
    // The most nodes one instance can hold (every span at once, nested symbols
    // counted in full); the reader refuses symbols that would grow too large.
    std::uint64_t nodeCount() const { return m_nodeCount; }

    // A fresh instance, named after nothing (the placing frame names it) and
    // playing from frame 1 unless the symbol stops there.
    std::shared_ptr<Clip> make() const;

  private:
    std::string m_name;
    std::shared_ptr<const Timeline> m_timeline;
    std::uint64_t m_nodeCount;
    std::shared_ptr<ArtInstanceList> m_instances;
};

using ArtSymbolPtr = std::shared_ptr<const ArtSymbol>;

}  // namespace platform
