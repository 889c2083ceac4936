#pragma once
// Draws the display tree into a picture: transforms, alpha multiplied down the
// tree, colour transforms, masks; hidden nodes and nodes serving as masks are
// not drawn, and content whose bounds lie outside the picture is skipped.
// The window shows the stage picture; screenshots write it as a PNG.

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/display/BitmapData.hpp"
#include "platform/display/Geometry.hpp"

typedef struct _cairo cairo_t;

namespace platform {

class Node;
class Stage;
class RasterCache;
class Damage;
class OpaqueParts;
class WalkMemory;

constexpr std::uint32_t DEFAULT_STAGE_COLOR = 0xFFFFFF;

// Paints the stage colour over the whole target, then the stage's tree with
// stage coordinates as the target's pixels: everything through Cairo, nothing
// kept, hidden or copied by hand, so it is the reference the frame renderer's
// shortcuts are checked against.
void renderStage(const Stage& stage, BitmapData& target, std::uint32_t stageColor = DEFAULT_STAGE_COLOR);

// Keeps one 1024 x 768 stage picture and brings it up to date every frame:
// only where what is drawn there changed is it painted again, and the pixels
// of shapes that hold still are kept as pictures.
class Renderer {
  public:
    explicit Renderer(std::uint32_t stageColor = DEFAULT_STAGE_COLOR);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    std::uint32_t stageColor() const { return m_stageColor; }
    void setStageColor(std::uint32_t rgb);
    // The next render paints the whole picture again, as the first one does.
    void repaintAll();

    // Redraws the stage picture and returns it.
    const BitmapData& render(const Stage& stage);
    // The last picture drawn (the stage colour before the first render).
    const BitmapData& image() const { return *m_image; }
    // Memory held by the pictures of still shapes.
    std::size_t keptPictureBytes() const;
    // How many nodes the lists kept of the last walk hold before they must
    // make room again (for the tests).
    std::size_t walkListRoom() const;
    // How many pictures of still shapes have been made (for the tests).
    std::uint64_t keptPicturesMade() const;
    // Pixels painted in the last render per stage pixel, the stage colour
    // included, counting each drawn thing by its box (for the benchmarks).
    double lastOverdraw() const { return m_overdraw; }
    // The part of the stage the last render painted again (for the benchmarks).
    double lastRepainted() const { return m_repainted; }
    // The part of the stage whose pixels the last render moved by whole
    // pixels, as a scrolling view moves them, instead of painting them again.
    double lastShifted() const { return m_shifted; }
    // The pieces of content the last render looked at: none when nothing
    // had changed since a frame that painted nothing again.
    std::size_t lastListed() const { return m_listed; }
    // The nodes the last render visited to list their content: a subtree in
    // which nothing changed since the render before is listed as it was then,
    // without a visit.
    std::size_t lastWalked() const { return m_walked; }
    // The box round every pixel painted again since the last call, in stage
    // pixels; nothing when none was. A window copies just that much.
    std::optional<Rect> takeChangedBox();

  private:
    std::uint32_t m_stageColor;
    std::shared_ptr<BitmapData> m_image;
    std::unique_ptr<RasterCache> m_cache;
    std::unique_ptr<Damage> m_damage;
    std::unique_ptr<OpaqueParts> m_opaqueParts;
    std::unique_ptr<WalkMemory> m_walkMemory;
    double m_overdraw = 0, m_repainted = 0, m_shifted = 0;
    std::size_t m_listed = 0, m_walked = 0;
    // The last render painted nothing again, with the display at this count.
    bool m_settled = false;
    std::uint64_t m_settledAt = 0;
    const Stage* m_settledStage = nullptr;
    std::optional<Rect> m_changed;
};

// --- for the runtime layer ---
// Draws `node` and its subtree onto `cr`, `toTarget` mapping the node's local
// space onto the target. The node's own transform, alpha, colour transform,
// visibility and mask are left out (it is the root of this drawing); `area` is
// the part of the target that can change, used to skip content outside it.
void drawNodeContents(cairo_t* cr, const Node& node, const Matrix& toTarget, const Rect& area,
                      bool smoothing);

}  // namespace platform
