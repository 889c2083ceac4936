/*
 * Moves an object by keeping the share of the path covered and computing the position from it on
 * each tick. Interpolate::create() turns the speed into a share per tick and subscribes; pausing
 * drops the subscription but keeps the progress. Arrival and interruption both end in cleanUp(),
 * which lets go of the object and both points, so a finished move cannot be resumed.
 */
#include "tessik/display/Interpolate.hpp"

#include <cmath>
#include <limits>

#include "platform/display/Graphics.hpp"
#include "platform/runtime/Runtime.hpp"
#include "tessik/utils/MathUtils.hpp"

namespace tessik {

// If source, destination or object is missing, the move is still returned, but idle: m_started
// stays false and unpause() does nothing.
std::shared_ptr<Interpolate> Interpolate::create(std::optional<platform::Point> source,
                                                 std::optional<platform::Point> destination,
                                                 platform::NodePtr object, Callback onDone, double speed,
                                                 std::shared_ptr<platform::Node> guide) {
    std::shared_ptr<Interpolate> move(new Interpolate());
    move->m_source = source;
    move->m_destination = destination;
    move->m_object = std::move(object);
    move->m_onDone = std::move(onDone);
    move->m_guide = std::move(guide);
    if (source && destination && move->m_object) {
        // A distance of 40 at speed 10 gives a share of 0.25, so the object arrives on the fourth
        // tick.
        const double distance = std::sqrt(static_cast<double>(
            MathUtils::distanceSqUint(source->x, source->y, destination->x, destination->y)));
        // No length to cover: the first step arrives.
        move->m_fraction = distance > 0 ? speed / distance : std::numeric_limits<double>::infinity();
        move->m_started = true;
        move->subscribe();
    }
    return move;
}

Interpolate::~Interpolate() {
    unsubscribe();
}

void Interpolate::subscribe() {
    auto* rt = platform::Runtime::currentOrNull();
    if (!rt || m_subscribed) return;
    // The subscription holds the move while it runs.
    std::shared_ptr<Interpolate> self = shared_from_this();
    rt->subscribeTick(platform::ListenerKey::of(this, &Interpolate::step), [self] { self->step(); });
    m_subscribed = true;
}

void Interpolate::unsubscribe() {
    if (!m_subscribed) return;
    // Cleared before the call below, since dropping the subscription may release the last
    // reference to this move; the destructor's own call then returns at once.
    m_subscribed = false;
    if (auto* rt = platform::Runtime::currentOrNull())
        rt->unsubscribeTick(platform::ListenerKey::of(this, &Interpolate::step));
}

void Interpolate::step() {
    if (!m_object || !m_source || !m_destination) return;
    // Keeps this move alive past its own unsubscription.
    std::shared_ptr<Interpolate> self = shared_from_this();
    m_t += m_fraction;
    if (m_t >= 1) {
        m_object->setPosition(m_destination->x, m_destination->y);
        unsubscribe();
        // Called through a copy, because the callback may itself call cleanUp() or interrupt(),
        // which empty m_onDone.
        Callback done = m_onDone;
        if (done) done();
        cleanUp();
        return;
    }
    // Computed from the source each time, so rounding does not build up and changes made to the
    // position elsewhere are overwritten.
    m_object->setPosition(m_source->x + m_t * (m_destination->x - m_source->x),
                          m_source->y + m_t * (m_destination->y - m_source->y));
    drawGuide();
}

void Interpolate::drawGuide() {
    if (!m_guide || !m_object || !m_destination) return;
    platform::Graphics& g = m_guide->graphics();
    g.clear();
    g.lineStyle(2, 0xFFFFFF, 0.5);
    g.moveTo(m_object->x(), m_object->y());
    g.lineTo(m_destination->x, m_destination->y);
    g.lineStyle(std::nullopt);
    g.beginFill(0xFFFFFF, 0.5);
    g.drawCircle(m_destination->x, m_destination->y, 3);
    g.endFill();
}

// Ends the move without calling back. With overshoot the object is first pulled back towards the
// source: at a share of 0.25 the factor is 0.45, so from x = 140 with the source at 100 it goes to
// 122.
void Interpolate::interrupt(bool overshoot) {
    std::shared_ptr<Interpolate> self = shared_from_this();
    unsubscribe();
    if (overshoot && m_object && m_source && std::isfinite(m_fraction)) {
        const double f = m_fraction * OVERSHOOT_SPEED_MULTIPLIER;
        m_object->setX(m_object->x() + f * (m_source->x - m_object->x()));
        m_object->setY(m_object->y() + f * (m_source->y - m_object->y()));
    }
    cleanUp();
}

// A paused move is no longer held by its subscription, so whoever wants to resume it must keep a
// pointer.
void Interpolate::pause() {
    unsubscribe();
}

void Interpolate::unpause() {
    // m_started stays true after cleanUp(); the empty m_object is what stops a finished move from
    // subscribing again.
    if (m_started && m_object) subscribe();
}

void Interpolate::cleanUp() {
    unsubscribe();
    m_object.reset();
    m_source.reset();
    m_destination.reset();
    m_onDone = nullptr;
    m_t = 0;
    if (m_guide) m_guide->graphics().clear();
    m_guide.reset();
}

}  // namespace tessik
