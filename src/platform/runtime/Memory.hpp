#pragma once
// Handing freed memory back to the system. The C library keeps the pages of
// freed blocks that lie between blocks still in use; after a level goes they
// add up to megabytes that stay resident for nothing, more with every level
// played. Caches that serve every scene would add to it: what they keep for a
// scene, made while it played, lies among its blocks and holds their pages.

#include <cstdint>

namespace platform {

// Returns the whole free pages of the heap to the system, at once. Costs
// about a millisecond: for moments when much has just been freed, not for
// every frame.
void returnFreeMemory();

// What caches that outlive a scene keep only for scenes taken down, let go:
// the art's shape drawings no shape shows any more, the records of the clips
// art packages made that are gone, the forms behind drawings' outline keys.
// Anything still shown keeps what it uses; what is let go is made again when
// asked for.
void letGoOfSceneCaches();

// For a scene taken down: on the next frame, once this frame's render has let
// go of the pictures it kept for it, lets go of what the caches kept for it
// and returns the free pages; at once without a runtime.
void letGoOfTakenDownScenesNextFrame();

// How many scenes have been taken down so far. The renderer keeps the
// pictures of nodes that are alive but off the stage for their return (a
// labyrinth under a minigame); once their scene is taken down they would not
// come back, and pictures of nodes that outlive it (parts of a screen hidden
// a while) would pile up, scene after scene, up to their bound.
std::uint64_t scenesTakenDown();

}  // namespace platform
