#pragma once
// Revisions of painted content (a drawing, a picture's pixels, a text field's
// look) come from one counter shared by every kind of content, so a revision
// names one state of one piece of content anywhere in the program: two pieces
// with the same revision paint alike, and the renderer can compare frames
// without asking which node painted what.

#include <cstdint>

namespace platform {

// A revision no content has had before; never 0. Safe from any thread (a
// picture may be decoded off the frame thread).
std::uint64_t freshRevision();

}  // namespace platform
