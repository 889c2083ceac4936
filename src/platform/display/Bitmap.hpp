#pragma once
// A node that shows a picture (a decoded PNG, a tile cut from level art, a
// picture made in code) with its top-left corner at the node's origin. The
// pointer hits it where its pixels are not fully transparent.

#include <cstdint>
#include <memory>

#include "platform/display/BitmapData.hpp"
#include "platform/display/Node.hpp"

namespace platform {

class Bitmap : public Node {
  public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);
    ~Bitmap() override;

    const Bitmap* asBitmap() const override { return this; }
    const std::shared_ptr<BitmapData>& bitmapData() const { return m_data; }
    void setBitmapData(std::shared_ptr<BitmapData> data) {
        m_data = std::move(data);
        contentChanged();
    }
    // Filters the picture when the node is scaled or rotated.
    bool smoothing() const { return m_smoothing; }
    void setSmoothing(bool on) {
        if (m_smoothing == on) return;
        m_smoothing = on;
        noteChange();
    }

    std::optional<Rect> contentBounds() const override;
    bool hitTestContent(double localX, double localY) const override;
    void renderContent(RenderContext& context) const override;
    // The picture's: a picture with the same revision has the same pixels.
    // Smoothing is not in it.
    std::uint64_t contentRevision() const override;

  private:
    // The picture through a colour transform, kept while neither changes.
    struct Tinted {
        const BitmapData* source = nullptr;
        std::uint64_t version = 0;
        ColorTransform ct;
        std::unique_ptr<BitmapData> image;
    };
    const BitmapData& tinted(const BitmapData& source, const ColorTransform& ct) const;

    std::shared_ptr<BitmapData> m_data;
    bool m_smoothing;
    mutable Tinted m_tinted;
};

using BitmapPtr = std::shared_ptr<Bitmap>;

// Applies a colour transform to one plain 0xAARRGGBB pixel.
std::uint32_t transformPixel(std::uint32_t argb, const ColorTransform& ct);

}  // namespace platform
