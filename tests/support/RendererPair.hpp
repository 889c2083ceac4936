#pragma once
// Two renderers watching one stage: one paints again only what changed, the
// other everything, every frame. Both keep the pictures of still shapes
// alike, so their pictures must agree to the bit after every change.

#include <gtest/gtest.h>

#include <string>

#include "platform/display/BitmapData.hpp"
#include "platform/display/Stage.hpp"
#include "platform/render/Renderer.hpp"

namespace testsupport {

inline int differingPixels(const platform::BitmapData& a, const platform::BitmapData& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += a.getPixel32(x, y) != b.getPixel32(x, y);
    return n;
}

struct RendererPair {
    // Renders a frame with both and compares them.
    void frame(const platform::Stage& stage, const std::string& what) {
        everything.repaintAll();
        const platform::BitmapData& kept = damaged.render(stage);
        const platform::BitmapData& fresh = everything.render(stage);
        EXPECT_EQ(differingPixels(kept, fresh), 0) << what;
    }

    platform::Renderer damaged, everything;
};

}  // namespace testsupport
