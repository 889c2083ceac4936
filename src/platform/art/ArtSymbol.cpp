/*
 * Makes clips of a package's symbols and keeps weak records of them, so that a release can stop
 * the clips still living. ArtSymbol::make adds each clip to the list it was given, and the list
 * grows until add or forgetGone sweeps out the expired records.
 */
#include "platform/art/ArtSymbol.hpp"

#include <algorithm>

#include "platform/runtime/LoadPhases.hpp"

namespace platform {

void ArtInstanceList::add(const std::shared_ptr<Clip>& clip) {
    if (!clip) return;
    if (m_clips.size() >= m_pruneAt) {
        std::erase_if(m_clips, [](const std::weak_ptr<Clip>& w) { return w.expired(); });
        // Doubling keeps sweeps rare: 40 survivors of 64 put the next sweep at 80 records.
        m_pruneAt = std::max<std::size_t>(64, m_clips.size() * 2);
    }
    m_clips.push_back(clip);
}

void ArtInstanceList::forgetGone() {
    std::erase_if(m_clips, [](const std::weak_ptr<Clip>& w) { return w.expired(); });
    m_pruneAt = std::max<std::size_t>(64, m_clips.size() * 2);
    // Erasing leaves the capacity as it was, so the records move to a smaller block.
    if (m_clips.capacity() > m_pruneAt) {
        std::vector<std::weak_ptr<Clip>> kept(m_clips.begin(), m_clips.end());
        kept.reserve(m_pruneAt);
        m_clips.swap(kept);
    }
}

void ArtInstanceList::stopAll() {
    std::vector<std::weak_ptr<Clip>> clips;
    clips.swap(m_clips);
    m_pruneAt = 64;
    for (const auto& w : clips)
        if (auto c = w.lock()) c->stopRecursive();
}

ArtSymbol::ArtSymbol(std::string name, std::shared_ptr<const Timeline> timeline, std::uint64_t nodeCount,
                     std::shared_ptr<ArtInstanceList> instances)
    : m_name(std::move(name)),
      m_timeline(timeline ? std::move(timeline) : std::make_shared<const Timeline>()),
      m_nodeCount(nodeCount),
      m_instances(std::move(instances)) {}

std::shared_ptr<Clip> ArtSymbol::make() const {
    const LoadPhaseScope phase(LoadPhase::Art);
    auto clip = Clip::create(m_timeline);
    clip->setSymbolName(m_name);
    // A symbol built without a list still makes clips; stopAll just won't reach them.
    if (m_instances) m_instances->add(clip);
    return clip;
}

}  // namespace platform
