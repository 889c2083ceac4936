/*
 * Jumps clips between frames, starts and stops whole display trees, and runs play-once watches. A
 * watch is a table entry under the clip's address plus a tick subscription; gotoAndPlayOnce makes
 * both and endWatch removes both. On each tick watchStep checks whether the clip stands on its
 * last frame, and if so stops it, ends the watch and calls back. The table holds clips weakly, so
 * a watch does not keep its clip alive.
 */
#include "tessik/display/AnimUtils.hpp"

#include <map>
#include <vector>

#include "platform/runtime/Runtime.hpp"
#include "tessik/debugger/Tracer.hpp"

namespace tessik {

namespace {

struct Watch {
    std::weak_ptr<platform::Clip> clip;
    AnimUtils::Callback onDone;
};

// Like the fade table: neither the clips nor a gone clip's callback are kept.
std::map<const platform::Clip*, Watch>& watches() {
    static std::map<const platform::Clip*, Watch> table;
    return table;
}

// Subscribing and unsubscribing must use the same key, so both build it here.
platform::ListenerKey watchKey(const platform::Clip* clip) {
    return platform::ListenerKey::tagged(clip, 0x0CE);
}

// The entry goes even when there is no runtime left to unsubscribe from.
void endWatch(const platform::Clip* clip) {
    if (auto* rt = platform::Runtime::currentOrNull()) rt->unsubscribeTick(watchKey(clip));
    watches().erase(clip);
}

// Collects the keys first, because endWatch erases from the map this loop walks.
void dropGoneWatches() {
    std::vector<const platform::Clip*> gone;
    for (const auto& [k, w] : watches())
        if (w.clip.expired()) gone.push_back(k);
    for (const auto* k : gone) endWatch(k);
}

void watchStep(const platform::Clip* key) {
    auto it = watches().find(key);
    if (it == watches().end()) return;
    auto clip = it->second.clip.lock();
    if (!clip) {
        endWatch(key);  // destroyed while watched: no callback
        return;
    }
    if (clip->currentFrame() != clip->totalFrames()) return;
    clip->stop();
    // Moved out before endWatch destroys the entry. The callback runs last, so it can start a new
    // watch on the same clip without this step erasing it.
    AnimUtils::Callback done = std::move(it->second.onDone);
    endWatch(key);
    if (done) done();
}

std::string frameText(const Frame& f) {
    return std::holds_alternative<int>(f) ? std::to_string(std::get<int>(f))
                                          : "\"" + std::get<std::string>(f) + "\"";
}

// Passes on the clip's own answer, which gotoAndPlayOnce reads to tell whether the jump worked.
bool go(platform::Clip& clip, const Frame& f, bool play) {
    if (const int* n = std::get_if<int>(&f)) return play ? clip.gotoAndPlay(*n) : clip.gotoAndStop(*n);
    const std::string& label = std::get<std::string>(f);
    return play ? clip.gotoAndPlay(std::string_view(label)) : clip.gotoAndStop(std::string_view(label));
}

}  // namespace

// With 10 frames, 10 is kept and 12 becomes 1; an unknown label or a null clip also gives 1.
Frame AnimUtils::validate(const platform::Clip* clip, const Frame& frame) {
    if (!clip) return 1;
    if (const int* n = std::get_if<int>(&frame)) return *n <= clip->totalFrames() ? frame : Frame(1);
    return clip->hasLabel(std::get<std::string>(frame)) ? frame : Frame(1);
}

void AnimUtils::gotoAndStop(const std::shared_ptr<platform::Clip>& clip, const Frame& frame, bool recursive) {
    if (!clip) return;
    go(*clip, validate(clip.get(), frame), false);
    if (recursive) clip->stopRecursive();
}

void AnimUtils::gotoAndPlay(const std::shared_ptr<platform::Clip>& clip, const Frame& frame, bool recursive) {
    if (!clip) return;
    go(*clip, validate(clip.get(), frame), true);
    if (recursive) {
        for (const auto& child : clip->children())
            if (auto* c = child->asContainer()) setPlaying(*c, true);
    }
}

void AnimUtils::gotoAndPlayOnce(const std::shared_ptr<platform::Clip>& clip, const Frame& frame,
                                Callback onDone) {
    if (!clip) return;
    // The frame does not go through validate, so a failed jump is reported here instead of falling
    // back to frame 1. An earlier watch on the clip then stays in place.
    if (!go(*clip, frame, true)) {
        Tracer::traceLog("! Warning: the clip has no frame " + frameText(frame) + "; it stays where it is.",
                         LOG_NAME);
        return;
    }
    dropGoneWatches();
    const platform::Clip* key = clip.get();
    watches()[key] = Watch{clip, std::move(onDone)};  // an earlier watch's callback never runs
    // No life token, so that the step can drop the entry of a clip that is gone.
    if (auto* rt = platform::Runtime::currentOrNull()) rt->subscribeTick(watchKey(key), [key] { watchStep(key); });
}

// An entry can outlive its clip until the next tick or sweep, so finding one is not enough.
bool AnimUtils::isWatching(const platform::Clip* clip) {
    auto it = watches().find(clip);
    return it != watches().end() && !it->second.clip.expired();
}

// With 5 frames, frame 4 steps to 5 and frame 5 goes back to 1.
void AnimUtils::smartNextFrame(const std::shared_ptr<platform::Clip>& clip) {
    if (!clip) return;
    if (clip->currentFrame() >= clip->totalFrames()) {
        clip->gotoAndStop(1);
    } else {
        clip->nextFrame();
    }
}

// A container that is not a clip has nothing to switch itself, but the clips below it are still
// reached.
void AnimUtils::setPlaying(platform::Container& container, bool play) {
    if (auto* clip = dynamic_cast<platform::Clip*>(&container)) {
        if (play) {
            clip->play();
        } else {
            clip->stop();
        }
    }
    // A copy, so the walk stays valid if starting or stopping a child changes the list.
    const std::vector<platform::NodePtr> children = container.children();
    for (const auto& child : children)
        if (auto* c = child->asContainer()) setPlaying(*c, play);
}

void AnimUtils::playContainer(const std::shared_ptr<platform::Container>& container) {
    if (container) setPlaying(*container, true);
}

void AnimUtils::stopContainer(const std::shared_ptr<platform::Container>& container) {
    if (container) setPlaying(*container, false);
}

platform::NodePtr AnimUtils::safeGetChildByName(const std::shared_ptr<platform::Container>& clip,
                                                std::string_view name) {
    return clip ? clip->getChildByName(name) : nullptr;
}

void AnimUtils::safeAddListener(const platform::NodePtr& source, platform::EventType type,
                                platform::ListenerKey key, platform::EventHandler handler) {
    if (!source) return;
    // Removing first leaves one subscription per key, with the newest handler in place.
    source->removeEventListener(type, key);
    source->addEventListener(type, key, std::move(handler));
}

void AnimUtils::setVisibility(const platform::NodePtr& object, bool visible) {
    if (object) object->setVisible(visible);
}

void AnimUtils::reset() {
    std::vector<const platform::Clip*> keys;
    for (const auto& [k, w] : watches()) keys.push_back(k);
    for (const auto* k : keys) endWatch(k);
}

}  // namespace tessik
