#pragma once
// Slides one display object along a straight line at a set speed, one step per
// frame, and calls back on arrival. A running slide keeps itself alive through
// its per-frame subscription, so its creator need not hold it (the cutscenes
// start theirs and forget them).

#include <functional>
#include <memory>
#include <optional>

#include "platform/display/Container.hpp"
#include "platform/display/Geometry.hpp"

namespace tessik {

class Interpolate : public std::enable_shared_from_this<Interpolate> {
  public:
    static constexpr double DEFAULT_SPEED = 10;
    static constexpr double OVERSHOOT_SPEED_MULTIPLIER = 1.8;
    using Callback = std::function<void()>;

    // Starts the slide when source, destination and object are all given.
    static std::shared_ptr<Interpolate> create(std::optional<platform::Point> source,
                                               std::optional<platform::Point> destination,
                                               platform::NodePtr object, Callback onDone = {},
                                               double speed = DEFAULT_SPEED,
                                               std::shared_ptr<platform::Node> guide = nullptr);
    ~Interpolate();

    void interrupt(bool overshoot = false);
    void pause();
    void unpause();
    void cleanUp();

    bool isRunning() const { return m_subscribed; }
    double progress() const { return m_t; }

  private:
    Interpolate() = default;
    void subscribe();
    void unsubscribe();
    void step();
    void drawGuide();

    double m_t = 0;
    std::optional<platform::Point> m_source;
    std::optional<platform::Point> m_destination;
    platform::NodePtr m_object;
    double m_fraction = 0;
    Callback m_onDone;
    std::shared_ptr<platform::Node> m_guide;
    bool m_started = false;
    bool m_subscribed = false;
};

}  // namespace tessik
