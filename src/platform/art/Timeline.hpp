#pragma once
// What a clip's frames hold: how many frames there are, their labels, the
// frames that carry an authored stop, and the spans of child instances. A span
// places one child over a run of frames; the clip makes a fresh child from the
// span's maker each time the playhead enters the run anew. Timelines are shared
// by every clip of one symbol and never change once built.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Node;

struct FrameLabel {
    int frame = 1;
    std::string name;
};

struct TimelineSpan {
    int firstFrame = 1;
    int lastFrame = 1;
    // A fresh child, already placed (name, transform, look). May give null.
    std::function<std::shared_ptr<Node>()> make;
};

struct Timeline {
    int totalFrames = 1;
    // In frame order; a frame may carry more than one label.
    std::vector<FrameLabel> labels;
    // Frames (1-based) on which the playhead stops when it arrives.
    std::vector<int> stops;
    // Rearmost first: later spans are drawn over earlier ones.
    std::vector<TimelineSpan> spans;
};

}  // namespace platform
