/*
 * Moves a clip's playhead and keeps its children matched to the frame shown. Each move, whether
 * from the frame cycle, a goto or a single step, ends in showFrame, which has syncChildren remove
 * and make children and then obeys an authored stop. Methods that start play set m_playing before
 * showFrame, so that a stop on the arrival frame can clear it, and call enterFrameCycle last,
 * which registers the clip if it is still active.
 */
#include "platform/art/Clip.hpp"

#include <algorithm>
#include <charconv>

#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {

const std::shared_ptr<const Timeline>& emptyTimeline() {
    static const std::shared_ptr<const Timeline> t = std::make_shared<const Timeline>();
    return t;
}

bool inSpan(const TimelineSpan& s, int frame) {
    return frame >= s.firstFrame && frame <= s.lastFrame;
}

// Where a child stands among its parent's children; `hint` is tried first and
// the search goes on forward from it, since timeline children keep span order.
int indexNear(const Container& c, const Node* child, int hint) {
    const auto& kids = c.children();
    const int n = static_cast<int>(kids.size());
    for (int i = std::max(hint, 0); i < n; ++i)
        if (kids[static_cast<std::size_t>(i)].get() == child) return i;
    // A child that code has moved below the hint is missed by the loop, so the container looks it
    // up.
    return c.getChildIndex(child);
}

// Recurses through plain containers too, so a clip nested inside one is also stopped.
void stopClipsIn(const Container& c) {
    for (const NodePtr& child : c.children()) {
        if (auto* clip = dynamic_cast<Clip*>(child.get())) clip->stop();
        if (const Container* inner = child->asContainer()) stopClipsIn(*inner);
    }
}

}  // namespace

Clip::Clip() : Clip(emptyTimeline()) {}

Clip::Clip(std::shared_ptr<const Timeline> timeline)
    : m_timeline(timeline ? std::move(timeline) : emptyTimeline()) {
    // syncChildren indexes this by span, so it must have its full size before the first showFrame.
    m_spanChildren.resize(m_timeline->spans.size());
    showFrame(1);
    m_playing = m_timeline->totalFrames > 1 && !isStopFrame(1);
}

std::shared_ptr<Clip> Clip::create(std::shared_ptr<const Timeline> timeline) {
    // Registration needs a shared owner, which doesn't exist yet while the constructor runs.
    auto clip = std::make_shared<Clip>(std::move(timeline));
    clip->enterFrameCycle();
    return clip;
}

std::shared_ptr<Clip> Clip::makeCopy() const {
    auto copy = create(m_timeline);
    copy->setSymbolName(m_symbolName);
    return copy;
}

void Clip::enterFrameCycle() {
    if (!timelineActive()) return;
    Runtime* rt = Runtime::currentOrNull();
    if (!rt) return;
    // A clip that lives on the stack or inside another object cannot be held by
    // the frame cycle; it is moved by hand.
    if (auto self = weak_from_this().lock()) rt->registerTimeline(self);
}

std::string Clip::currentLabel() const {
    const FrameLabel* best = nullptr;
    for (const FrameLabel& l : m_timeline->labels) {
        // The strict comparison lets the first of several labels on one frame win. With labels on
        // 1 and 5, frame 7 answers the one on 5.
        if (l.frame <= m_currentFrame && (!best || l.frame > best->frame)) best = &l;
    }
    return best ? best->name : std::string();
}

std::string Clip::currentFrameLabel() const {
    for (const FrameLabel& l : m_timeline->labels)
        if (l.frame == m_currentFrame) return l.name;
    return {};
}

std::optional<int> Clip::frameOfLabel(std::string_view label) const {
    for (const FrameLabel& l : m_timeline->labels)
        if (l.name == label) return l.frame;
    return std::nullopt;
}

std::optional<int> Clip::resolve(int frame) const {
    if (frame < 1) return 1;
    if (frame > m_timeline->totalFrames) return std::nullopt;
    return frame;
}

std::optional<int> Clip::resolve(std::string_view label) const {
    // Real labels come first, so a label spelled "5" wins over frame 5. Otherwise the whole text
    // must be a number: "12a" and numbers too big for an int are refused, while "-3" ends up as
    // frame 1.
    if (auto f = frameOfLabel(label)) return f;
    int n = 0;
    const char* end = label.data() + label.size();
    auto [ptr, ec] = std::from_chars(label.data(), end, n);
    if (label.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return resolve(n);
}

bool Clip::isStopFrame(int frame) const {
    const auto& s = m_timeline->stops;
    return std::find(s.begin(), s.end(), frame) != s.end();
}

void Clip::play() {
    // On a one-frame clip this sets the flag, but timelineActive stays false and nothing is
    // registered.
    m_playing = true;
    enterFrameCycle();
}

void Clip::stop() {
    m_playing = false;
}

bool Clip::gotoAndStop(int frame) {
    const auto f = resolve(frame);
    if (!f) return false;
    m_playing = false;
    showFrame(*f);
    return true;
}

bool Clip::gotoAndStop(std::string_view label) {
    const auto f = resolve(label);
    if (!f) return false;
    m_playing = false;
    showFrame(*f);
    return true;
}

bool Clip::gotoAndPlay(int frame) {
    const auto f = resolve(frame);
    if (!f) return false;
    m_playing = true;
    showFrame(*f);
    enterFrameCycle();
    return true;
}

bool Clip::gotoAndPlay(std::string_view label) {
    const auto f = resolve(label);
    if (!f) return false;
    m_playing = true;
    showFrame(*f);
    enterFrameCycle();
    return true;
}

void Clip::nextFrame() {
    m_playing = false;
    if (m_currentFrame < m_timeline->totalFrames) showFrame(m_currentFrame + 1);
}

void Clip::prevFrame() {
    m_playing = false;
    if (m_currentFrame > 1) showFrame(m_currentFrame - 1);
}

void Clip::stopRecursive() {
    stop();
    stopClipsIn(*this);
}

void Clip::advanceTimeline() {
    if (!timelineActive()) return;
    // Past the last frame it wraps: frame 10 of 10 goes to 1.
    const int next = m_currentFrame >= m_timeline->totalFrames ? 1 : m_currentFrame + 1;
    showFrame(next);
}

void Clip::showFrame(int frame) {
    const int from = m_currentFrame;
    // Going to the frame already shown keeps the children and skips the stop check, so gotoAndPlay
    // on the current stop frame does set the clip going.
    if (frame == from) return;
    m_currentFrame = frame;
    syncChildren(from, frame);
    if (isStopFrame(frame)) m_playing = false;
}

void Clip::syncChildren(int fromFrame, int toFrame) {
    const auto& spans = m_timeline->spans;
    // Children whose span the playhead leaves go first, so that the arriving
    // ones find their places among those that stay.
    for (std::size_t i = 0; i < spans.size(); ++i) {
        // A span holding both frames keeps its child, even over a jump or a wrap: from 10 to 1, a
        // child of span 1 to 10 stays, while one of span 1 to 5 is made anew.
        if (inSpan(spans[i], fromFrame) && inSpan(spans[i], toFrame)) continue;
        // A child that code has moved to another parent is left there; the clip just forgets it.
        if (auto child = m_spanChildren[i].lock(); child && child->parent() == this) removeChild(child.get());
        m_spanChildren[i].reset();
    }
    int cursor = -1;  // index of the last timeline child met so far
    for (std::size_t i = 0; i < spans.size(); ++i) {
        const TimelineSpan& s = spans[i];
        if (!inSpan(s, toFrame)) continue;
        if (inSpan(s, fromFrame)) {
            auto kept = m_spanChildren[i].lock();
            // A child that code took away leaves the cursor alone and isn't remade until its span
            // is entered anew.
            if (kept && kept->parent() == this) cursor = indexNear(*this, kept.get(), cursor + 1);
            continue;
        }
        NodePtr child = s.make ? s.make() : nullptr;
        if (!child) continue;
        // The new child goes right above the last timeline child met. With kept children at 0 and
        // 2 and one added by code at 1, a span between the kept two lands at 1 and pushes the
        // others up.
        addChildAt(child, cursor + 1);
        if (child->parent() != this) continue;  // refused (the art named an ancestor)
        cursor = indexNear(*this, child.get(), cursor + 1);
        m_spanChildren[i] = child;
    }
}

}  // namespace platform
