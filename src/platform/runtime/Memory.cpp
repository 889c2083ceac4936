#include "platform/runtime/Memory.hpp"

// Any C library header says which library it is.
#include <cstdint>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/art/ArtLibrary.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/runtime/Runtime.hpp"

namespace platform {

namespace {

std::uint64_t g_scenesTakenDown = 0;

void letGoAndReturn() {
    letGoOfSceneCaches();
    returnFreeMemory();
}

// Posted work of the frame `frame` or earlier waits for the next one.
void returnAfterFrame(Runtime& rt, std::uint64_t frame) {
    if (rt.frameCount() > frame) {
        letGoAndReturn();
        return;
    }
    rt.post([&rt, frame] { returnAfterFrame(rt, frame); });
}

}  // namespace

void returnFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void letGoOfSceneCaches() {
    ArtLibrary::letGoOfUnused();
    Graphics::forgetOutlineForms();
}

std::uint64_t scenesTakenDown() {
    return g_scenesTakenDown;
}

void letGoOfTakenDownScenesNextFrame() {
    ++g_scenesTakenDown;
    Runtime* rt = Runtime::currentOrNull();
    if (!rt) {
        letGoAndReturn();
        return;
    }
    const std::uint64_t frame = rt->frameCount();
    rt->post([rt, frame] { returnAfterFrame(*rt, frame); });
}

}  // namespace platform
