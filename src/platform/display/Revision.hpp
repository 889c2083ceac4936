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

// Moves whenever anything that decides how a display tree paints may have
// changed: a fresh revision, or a node's transform, alpha, visibility, colour
// transform, mask or place in a tree. A renderer that finds it where it was
// at the last frame, and had nothing to paint again then, has nothing to
// paint now either. Nodes note their changes on the frame thread only.
std::uint64_t displayChangeCount();
void noteDisplayChange();

}  // namespace platform
