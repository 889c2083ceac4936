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

// Posted work of the frame `frame` or earlier waits for the next one.
void returnAfterFrame(Runtime& rt, std::uint64_t frame, bool letGo) {
    if (rt.frameCount() > frame) {
        if (letGo) letGoOfSceneCaches();
        returnFreeMemory();
        return;
    }
    rt.post([&rt, frame, letGo] { returnAfterFrame(rt, frame, letGo); });
}

void afterThisFrame(bool letGo) {
    Runtime* rt = Runtime::currentOrNull();
    if (!rt) {
        if (letGo) letGoOfSceneCaches();
        returnFreeMemory();
        return;
    }
    const std::uint64_t frame = rt->frameCount();
    rt->post([rt, frame, letGo] { returnAfterFrame(*rt, frame, letGo); });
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

void returnFreeMemoryNextFrame() {
    afterThisFrame(false);
}

void letGoOfTakenDownScenesNextFrame() {
    afterThisFrame(true);
}

}  // namespace platform
