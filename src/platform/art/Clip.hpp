#pragma once
// An animated clip: a container whose children come from a timeline of frames.
// Frames are numbered from 1 and may carry labels; the playhead moves one frame
// per frame cycle while the clip plays, looping at the end unless a stop is
// authored on the frame it arrives at. A child instance lives over its span of
// frames: while the playhead stays inside the span it is the same object (its
// own frame, text and listeners kept); entering the span anew makes a fresh one.
//
// Clips with a timeline are made with Clip::create, which also enters the clip
// into the frame cycle; a clip made with make<Clip>() is a one-frame clip with
// nothing on its timeline, for art assembled in code.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Container.hpp"
#include "platform/art/Timeline.hpp"

namespace platform {

class Clip : public Container {
  public:
    Clip();
    // Shows frame 1 at once. Prefer create(), which also registers the clip with
    // the frame cycle when it plays.
    explicit Clip(std::shared_ptr<const Timeline> timeline);
    static std::shared_ptr<Clip> create(std::shared_ptr<const Timeline> timeline);

    // --- where the playhead stands ---
    int currentFrame() const { return m_currentFrame; }
    int totalFrames() const { return m_timeline->totalFrames; }
    // The label of the current frame or of the nearest labelled frame before it;
    // empty when there is none.
    std::string currentLabel() const;
    // The label on the current frame itself; empty when it has none.
    std::string currentFrameLabel() const;
    // Every label of the timeline, in frame order.
    const std::vector<FrameLabel>& currentLabels() const { return m_timeline->labels; }
    // The frame of a label (the first one of that name), or nullopt.
    std::optional<int> frameOfLabel(std::string_view label) const;
    bool hasLabel(std::string_view label) const { return frameOfLabel(label).has_value(); }
    bool isPlaying() const { return m_playing; }

    // --- moving the playhead ---
    void play();
    void stop();
    // A number below 1 shows frame 1. A number beyond the last frame, or a label
    // the clip does not have, changes nothing and answers false: the caller
    // decides what to do instead. A label that is not found but reads as a whole
    // number names that frame, as the art's own scripts expect.
    bool gotoAndStop(int frame);
    bool gotoAndStop(std::string_view label);
    bool gotoAndPlay(int frame);
    bool gotoAndPlay(std::string_view label);
    // One frame on (or back) and stop; at the end (or the start) the playhead
    // stays where it is. Wrapping around is the caller's business.
    void nextFrame();
    void prevFrame();
    // Stops this clip and every clip below it.
    void stopRecursive();

    const std::shared_ptr<const Timeline>& timeline() const { return m_timeline; }
    // The art symbol the clip was made from ("" for clips made in code), for
    // logs and inspection.
    const std::string& symbolName() const { return m_symbolName; }
    void setSymbolName(std::string name) { m_symbolName = std::move(name); }
    // A new clip of the same timeline in its initial state: frame 1, fresh
    // children; nothing of this clip's state is copied.
    std::shared_ptr<Clip> makeCopy() const;

    // --- the frame cycle ---
    void advanceTimeline() override;
    bool timelineActive() const override { return m_playing && m_timeline->totalFrames > 1; }

  private:
    std::optional<int> resolve(int frame) const;
    std::optional<int> resolve(std::string_view label) const;
    bool isStopFrame(int frame) const;
    void showFrame(int frame);
    void syncChildren(int fromFrame, int toFrame);
    void enterFrameCycle();

    std::shared_ptr<const Timeline> m_timeline;
    std::string m_symbolName;
    // The live child of each span, by span index; empty outside the span or
    // after code took the child away.
    std::vector<std::weak_ptr<Node>> m_spanChildren;
    int m_currentFrame = 0;
    bool m_playing = false;
};

using ClipPtr = std::shared_ptr<Clip>;

}  // namespace platform
