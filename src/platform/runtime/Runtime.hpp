#pragma once
// The frame cycle. Everything runs on the main thread; each frame does, in
// order: input, timers, posted work, timelines, the per-frame tick, render.
// One Runtime is current at a time (the game's, or a test's), reachable from
// anywhere through Runtime::current().

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/runtime/Clock.hpp"
#include "platform/runtime/Event.hpp"
#include "platform/display/Stage.hpp"

namespace platform {

class Timer;

struct InputEvent {
    enum class Kind { Move, Down, Up, KeyDown, KeyUp, Text } kind;
    double x = 0;
    double y = 0;
    int keyCode = 0;
    std::string text;
};

class Runtime {
public:
    explicit Runtime(std::unique_ptr<Clock> clock = std::make_unique<ManualClock>());
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime in force; constructing one makes it current, destroying it
    // restores the one before.
    static Runtime& current();
    static Runtime* currentOrNull();

    Stage& stage() { return *m_stage; }
    const std::shared_ptr<Stage>& stagePtr() const { return m_stage; }

    // --- time ---
    Clock& clock() { return *m_clock; }
    double nowMs() const { return m_clock->nowMs(); }
    // Whole milliseconds since start.
    std::int64_t getTimer() const { return static_cast<std::int64_t>(m_clock->nowMs()); }
    std::uint64_t frameCount() const { return m_frameCount; }
    LocalDateTime localDateTime() const { return m_dateTime ? m_dateTime() : systemLocalDateTime(); }
    void setDateTimeSource(DateTimeSource source) { m_dateTime = std::move(source); }
    double random() { return m_random.next(); }
    RandomSource& randomSource() { return m_random; }

    // --- the cycle ---
    void runFrame();
    void queueInput(InputEvent event);
    // Called in the render phase (the backend draws the stage there).
    void setRenderHandler(std::function<void()> handler) { m_render = std::move(handler); }
    // Called after the render phase of every frame (screenshots, scripted quits).
    void setEndOfFrameHandler(std::function<void()> handler) { m_endOfFrame = std::move(handler); }
    void requestQuit() { m_quitRequested = true; }
    bool quitRequested() const { return m_quitRequested; }

    // --- posted work ---
    // Runs in the posted-work phase; work posted while that phase runs waits a frame.
    void post(std::function<void()> work);
    // Safe from any thread (the audio thread's end notices, loader threads).
    void postFromAnyThread(std::function<void()> work);
    std::size_t pendingPosts();

    // --- per-frame tick ---
    template <class T>
    void subscribeTick(T* owner, void (T::*member)()) {
        subscribeTick(ListenerKey::of(owner, member), [owner, member]() { (owner->*member)(); }, Node::lifeOf(owner));
    }
    template <class T>
    void unsubscribeTick(T* owner, void (T::*member)()) {
        unsubscribeTick(ListenerKey::of(owner, member));
    }
    template <class T>
    bool isTickSubscribed(T* owner, void (T::*member)()) const {
        return isTickSubscribed(ListenerKey::of(owner, member));
    }
    // Subscribing a key twice keeps the first subscription.
    void subscribeTick(ListenerKey key, std::function<void()> fn, LifeToken life = {});
    void unsubscribeTick(ListenerKey key);
    bool isTickSubscribed(ListenerKey key) const;

    // --- timers and timelines (used by Timer and clips) ---
    void registerTimer(const std::shared_ptr<Timer>& timer);
    std::uint64_t nextTimerSequence() { return ++m_timerSequence; }
    void registerTimeline(const std::shared_ptr<Node>& clip);

private:
    // A subscription's call and whether it still stands: the pass walks a copy
    // of the list and calls only the subscriptions that have not gone since.
    struct Subscription {
        std::function<void()> fn;
        bool subscribed = true;
    };
    struct TickSubscriber {
        ListenerKey key;
        std::shared_ptr<Subscription> call;
        LifeToken life;
        bool hasLife = false;
    };
    void runInput();
    void runTimers();
    void runPosted();
    void runTimelines();
    void runTicks();
    void dropTicks(const std::function<bool(const TickSubscriber&)>& which);

    Runtime* m_previous = nullptr;
    std::unique_ptr<Clock> m_clock;
    std::shared_ptr<Stage> m_stage;
    std::uint64_t m_frameCount = 0;
    DateTimeSource m_dateTime;
    RandomSource m_random;
    std::function<void()> m_render;
    std::function<void()> m_endOfFrame;
    bool m_quitRequested = false;

    std::vector<InputEvent> m_input;
    std::vector<std::weak_ptr<Timer>> m_timers;
    std::uint64_t m_timerSequence = 0;
    std::vector<std::weak_ptr<Node>> m_timelines;
    std::vector<TickSubscriber> m_ticks;

    std::mutex m_postMutex;
    std::deque<std::function<void()>> m_posted;
};

}  // namespace platform
