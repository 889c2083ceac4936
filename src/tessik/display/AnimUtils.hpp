#pragma once
// Safe frame jumps on animated clips: a frame the clip lacks falls back to
// frame 1; stepping wraps round; a clip can be played once with a callback at
// its last frame; whole trees of clips start or stop together.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "platform/art/Clip.hpp"

namespace tessik {

// A frame given by number or by label.
using Frame = std::variant<int, std::string>;

class AnimUtils {
  public:
    static constexpr std::string_view LOG_NAME = "AnimUtils";
    using Callback = std::function<void()>;

    static Frame validate(const platform::Clip* clip, const Frame& frame);
    static void gotoAndStop(const std::shared_ptr<platform::Clip>& clip, const Frame& frame,
                            bool recursive = false);
    static void gotoAndPlay(const std::shared_ptr<platform::Clip>& clip, const Frame& frame,
                            bool recursive = false);
    // Plays from the frame and calls back once the clip stands on its last frame.
    // A frame the clip lacks is logged and the clip stays where it is.
    static void gotoAndPlayOnce(const std::shared_ptr<platform::Clip>& clip, const Frame& frame,
                                Callback onDone = {});
    static void smartNextFrame(const std::shared_ptr<platform::Clip>& clip);
    static void playContainer(const std::shared_ptr<platform::Container>& container);
    static void stopContainer(const std::shared_ptr<platform::Container>& container);
    static platform::NodePtr safeGetChildByName(const std::shared_ptr<platform::Container>& clip,
                                                std::string_view name);
    // Subscribed exactly once, however often it is called.
    template <class T>
    static void safeAddListener(const platform::NodePtr& source, platform::EventType type, T* owner,
                                void (T::*member)(platform::Event&)) {
        if (!source) return;
        source->removeEventListener(type, owner, member);
        source->addEventListener(type, owner, member);
    }
    static void safeAddListener(const platform::NodePtr& source, platform::EventType type,
                                platform::ListenerKey key, platform::EventHandler handler);
    static void setVisibility(const platform::NodePtr& object, bool visible);

    static bool isWatching(const platform::Clip* clip);
    // Ends every play-once watch without calling back (tests).
    static void reset();

  private:
    static void setPlaying(platform::Container& container, bool play);
};

}  // namespace tessik
