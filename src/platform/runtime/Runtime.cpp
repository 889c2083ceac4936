#include "platform/runtime/Runtime.hpp"

#include <malloc.h>

#include <algorithm>
#include <cassert>
#include <iterator>

#include "platform/runtime/Timer.hpp"

namespace platform {

namespace {
Runtime* g_current = nullptr;
bool hasOwner(const LifeToken& t) { return t.owner_before(LifeToken{}) || LifeToken{}.owner_before(t); }
}  // namespace

namespace {

// Pictures are big and live for a level: each of a megabyte or more gets pages
// of its own that go back to the system when it is freed, instead of staying
// in the heap of the worker that decoded it (the allocator would otherwise
// raise this bound after the first such picture is freed).
constexpr int OWN_PAGES_FROM_BYTES = 1024 * 1024;

}  // namespace

Runtime::Runtime(std::unique_ptr<Clock> clock)
    : m_previous(g_current), m_clock(std::move(clock)), m_stage(std::make_shared<Stage>()) {
    g_current = this;
    static const bool ownPages = mallopt(M_MMAP_THRESHOLD, OWN_PAGES_FROM_BYTES) == 1;
    (void)ownPages;
}

Runtime::~Runtime() {
    // Handlers run by the stage's teardown still see this runtime. A dropped
    // subscriber may unsubscribe from inside its own destruction, so the list
    // is emptied before any of them goes.
    {
        const std::vector<TickSubscriber> dropped = std::move(m_ticks);
        m_ticks.clear();
    }
    m_timers.clear();
    m_timelines.clear();
    m_posted.clear();
    m_stage.reset();
    g_current = m_previous;
}

Runtime& Runtime::current() {
    assert(g_current && "no Runtime is current");
    return *g_current;
}

Runtime* Runtime::currentOrNull() { return g_current; }

void Runtime::queueInput(InputEvent event) { m_input.push_back(std::move(event)); }

void Runtime::post(std::function<void()> work) { postFromAnyThread(std::move(work)); }

void Runtime::postFromAnyThread(std::function<void()> work) {
    std::lock_guard<std::mutex> lock(m_postMutex);
    m_posted.push_back(std::move(work));
}

std::size_t Runtime::pendingPosts() {
    std::lock_guard<std::mutex> lock(m_postMutex);
    return m_posted.size();
}

void Runtime::subscribeTick(ListenerKey key, std::function<void()> fn, LifeToken life) {
    if (isTickSubscribed(key)) return;
    m_ticks.push_back(
        {key, std::make_shared<Subscription>(Subscription{std::move(fn)}), life, hasOwner(life)});
}

void Runtime::dropTicks(const std::function<bool(const TickSubscriber&)>& which) {
    // What goes is destroyed only once the list is whole again: the last hold on
    // a subscriber's owner may end here, and its destructor may unsubscribe too.
    std::vector<TickSubscriber> dropped;
    const auto kept = std::stable_partition(m_ticks.begin(), m_ticks.end(),
                                            [&](const TickSubscriber& t) { return !which(t); });
    std::move(kept, m_ticks.end(), std::back_inserter(dropped));
    m_ticks.erase(kept, m_ticks.end());
    for (const TickSubscriber& t : dropped) t.call->subscribed = false;
}

void Runtime::unsubscribeTick(ListenerKey key) {
    dropTicks([&](const TickSubscriber& t) { return t.key == key; });
}

bool Runtime::isTickSubscribed(ListenerKey key) const {
    return std::any_of(m_ticks.begin(), m_ticks.end(), [&](const TickSubscriber& t) { return t.key == key; });
}

void Runtime::registerTimer(const std::shared_ptr<Timer>& timer) {
    for (const auto& w : m_timers)
        if (w.lock() == timer) return;
    m_timers.push_back(timer);
}

void Runtime::registerTimeline(const std::shared_ptr<Node>& clip) {
    for (const auto& w : m_timelines)
        if (w.lock() == clip) return;
    m_timelines.push_back(clip);
}

void Runtime::runFrame() {
    m_clock->beginFrame();
    ++m_frameCount;
    runInput();
    runTimers();
    runPosted();
    runTimelines();
    runTicks();
    // Objects that moved under a still pointer change what it is over.
    m_stage->updateDrag();
    m_stage->refreshPointerTarget();
    if (m_render) m_render();
    if (m_endOfFrame) m_endOfFrame();
}

void Runtime::runInput() {
    std::vector<InputEvent> events;
    events.swap(m_input);
    for (const InputEvent& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::Move:
                m_stage->pointerMove(e.x, e.y);
                break;
            case InputEvent::Kind::Down:
                m_stage->pointerDown(e.x, e.y);
                break;
            case InputEvent::Kind::Up:
                m_stage->pointerUp(e.x, e.y);
                break;
            case InputEvent::Kind::KeyDown:
                m_stage->keyDown(e.keyCode);
                break;
            case InputEvent::Kind::KeyUp:
                m_stage->keyUp(e.keyCode);
                break;
            case InputEvent::Kind::Text:
                m_stage->textInput(e.text);
                break;
        }
    }
}

void Runtime::runTimers() {
    const double now = m_clock->nowMs();
    std::erase_if(m_timers, [](const std::weak_ptr<Timer>& w) {
        auto t = w.lock();
        return !t || !t->running();
    });
    // Due at the start of the phase; timers started by a handler wait a frame.
    std::vector<std::shared_ptr<Timer>> due;
    for (const auto& w : m_timers) {
        auto t = w.lock();
        if (t && t->running() && t->dueMs() <= now) due.push_back(std::move(t));
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        if (a->dueMs() != b->dueMs()) return a->dueMs() < b->dueMs();
        return a->startSequence() < b->startSequence();
    });
    for (const auto& t : due) {
        // An earlier handler may have stopped or restarted this one.
        if (t->running() && t->dueMs() <= now) t->fire(now);
    }
}

void Runtime::runPosted() {
    std::deque<std::function<void()>> work;
    {
        std::lock_guard<std::mutex> lock(m_postMutex);
        work.swap(m_posted);
    }
    for (auto& w : work) {
        if (w) w();
    }
}

void Runtime::runTimelines() {
    std::erase_if(m_timelines, [](const std::weak_ptr<Node>& w) { return w.expired(); });
    std::vector<std::shared_ptr<Node>> clips;
    clips.reserve(m_timelines.size());
    for (const auto& w : m_timelines)
        if (auto c = w.lock()) clips.push_back(std::move(c));
    for (const auto& c : clips) c->advanceTimeline();
    std::erase_if(m_timelines, [](const std::weak_ptr<Node>& w) {
        auto c = w.lock();
        return !c || !c->timelineActive();
    });
}

void Runtime::runTicks() {
    // Those subscribed during the pass are not in the copy and start next
    // frame; those that go during it (a hit test taking a molecule off the
    // screen ends the molecule's own step) are not called later in it. A key
    // subscribed again after going is a new subscription, so also next frame.
    const std::vector<TickSubscriber> snapshot = m_ticks;
    for (const TickSubscriber& t : snapshot) {
        if (!t.call->subscribed) continue;
        std::shared_ptr<const void> owner;
        if (t.hasLife) {
            owner = t.life.lock();
            if (!owner) continue;
        }
        t.call->fn();
    }
    dropTicks([](const TickSubscriber& t) { return t.hasLife && t.life.expired(); });
}

}  // namespace platform
