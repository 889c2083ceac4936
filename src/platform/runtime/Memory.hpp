#pragma once
// Handing freed memory back to the system. The C library keeps the pages of
// freed blocks that lie between blocks still in use; after a level goes they
// add up to megabytes that stay resident for nothing, more with every level
// played.

namespace platform {

// Returns the whole free pages of the heap to the system, at once. Costs
// about a millisecond: for moments when much has just been freed, not for
// every frame.
void returnFreeMemory();

// The same on the next frame, once this frame's render has let go of the
// pictures it kept for what was just taken down; at once without a runtime.
void returnFreeMemoryNextFrame();

}  // namespace platform
