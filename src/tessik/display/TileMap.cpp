#include "tessik/display/TileMap.hpp"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "platform/display/Container.hpp"
#include "platform/display/Graphics.hpp"
#include "platform/runtime/LoadPhases.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/display/DisplayUtils.hpp"

namespace tessik {

namespace {

bool untransformed(const platform::Node& n) {
    return n.x() == 0 && n.y() == 0 && n.scaleX() == 1 && n.scaleY() == 1 && n.rotation() == 0;
}

// The picture whose pixels a drawing of `source` onto a clear bitmap would
// give exactly: the source's own, or that of a clip holding nothing but one
// picture laid on it as it is (how an art package brings a level's
// background). Null when drawing could change a pixel.
std::shared_ptr<platform::BitmapData> picturePixelsOf(const platform::NodePtr& source) {
    const platform::Bitmap* bitmap = dynamic_cast<const platform::Bitmap*>(source.get());
    if (const platform::Container* holder = source->asContainer()) {
        const platform::Graphics* drawing = holder->graphicsIfAny();
        if (holder->numChildren() != 1 || (drawing && !drawing->isEmpty())) return nullptr;
        const platform::NodePtr child = holder->getChildAt(0);
        // Exactly a picture: a class of the game's own may draw itself otherwise.
        bitmap = child && typeid(*child) == typeid(platform::Bitmap)
                     ? static_cast<const platform::Bitmap*>(child.get())
                     : nullptr;
        if (!bitmap || !untransformed(*child) || !child->visible() || child->alpha() != 1 ||
            !child->colorTransform().isIdentity() || child->mask() || child->isMask())
            return nullptr;
        const platform::Graphics* own = child->graphicsIfAny();
        if (own && !own->isEmpty()) return nullptr;
    }
    if (!bitmap || !bitmap->bitmapData() || bitmap->bitmapData()->isDisposed()) return nullptr;
    return bitmap->bitmapData();
}

}  // namespace

TileMap::TileMap(int tileWidth, int tileHeight, const platform::NodePtr& source)
    : m_tileWidth(tileWidth), m_tileHeight(tileHeight) {
    const platform::LoadPhaseScope phase(platform::LoadPhase::Tiles);
    if (!source || tileWidth <= 0 || tileHeight <= 0) {
        Tracer::traceLog("! Error: nothing to cut into tiles of " + std::to_string(tileWidth) + " x " +
                             std::to_string(tileHeight),
                         "TileMap");
        return;
    }
    const double columns = std::ceil(source->width() / tileWidth);
    const double rows = std::ceil(source->height() / tileHeight);
    // Tiles are cut from the picture itself where drawing the source would give
    // just its pixels; anything else is drawn into a picture of its own first.
    std::shared_ptr<platform::BitmapData> picture = picturePixelsOf(source);
    if (!picture)
        if (const std::shared_ptr<platform::Bitmap> copy = DisplayUtils::copyAsBitmap(source))
            picture = copy->bitmapData();
    if (!picture || !(columns >= 1 && rows >= 1) ||
        !platform::BitmapData::sizeAllowed(static_cast<std::int64_t>(columns) * tileWidth,
                                           static_cast<std::int64_t>(rows) * tileHeight)) {
        Tracer::traceLog("! Error: " + DisplayUtils::describe(source.get()) + " cannot be cut into tiles",
                         "TileMap");
        return;
    }
    m_numColumns = static_cast<int>(columns);
    m_numRows = static_cast<int>(rows);

    std::shared_ptr<platform::Container> parent;
    if (platform::Container* p = source->parent()) {
        parent = std::static_pointer_cast<platform::Container>(p->shared_from_this());
        p->removeChild(source.get());
    }
    platform::BitmapData& art = *picture;
    // Tiles show the art's own pixels when they cover it exactly. Art with an
    // edge to fill is copied tile by tile instead: shared tiles would keep the
    // whole picture alive beside the edge tiles' copies.
    const bool share = m_numColumns * m_tileWidth == art.width() && m_numRows * m_tileHeight == art.height();
    m_grid.reserve(m_numColumns);
    for (int c = 0; c < m_numColumns; ++c) {
        Column column;
        column.reserve(m_numRows);
        for (int r = 0; r < m_numRows; ++r) {
            const platform::Rect from{double(c * m_tileWidth), double(r * m_tileHeight), double(m_tileWidth),
                                      double(m_tileHeight)};
            std::shared_ptr<platform::BitmapData> pixels;
            if (share)
                pixels = platform::BitmapData::shareRegion(art, c * m_tileWidth, r * m_tileHeight,
                                                           m_tileWidth, m_tileHeight);
            // The art is copied over the tile; only the part beyond it is filled.
            if (!pixels && (pixels = platform::BitmapData::createUnfilled(m_tileWidth, m_tileHeight, true))) {
                const double w = std::clamp(art.width() - from.x, 0.0, from.width);
                const double h = std::clamp(art.height() - from.y, 0.0, from.height);
                // Beyond the art the tile is opaque white.
                if (w < from.width) pixels->fillRect({w, 0, from.width - w, from.height}, 0xFFFFFFFF);
                if (h < from.height) pixels->fillRect({0, h, w, from.height - h}, 0xFFFFFFFF);
                pixels->copyPixels(art, from, {0, 0});
            }
            auto tile = platform::make<platform::Bitmap>(std::move(pixels));
            tile->setPosition(from.x, from.y);
            if (parent) parent->addChild(tile);
            column.push_back(std::move(tile));
        }
        m_grid.push_back(std::move(column));
    }
}

std::shared_ptr<platform::Bitmap> TileMap::getTile(int column, int row) const {
    if (column < 0 || row < 0 || column >= m_numColumns || row >= m_numRows) return nullptr;
    return m_grid[column][row];
}

void TileMap::renderViewableTiles(const platform::Rect& view) {
    for (const Column& column : m_grid) {
        for (const auto& tile : column) {
            // Bounds in the space of the tile's root: the stage while it is on it.
            const platform::Rect b = tile->getBounds(nullptr);
            const bool overlaps =
                b.x < view.right() && view.x < b.right() && b.y < view.bottom() && view.y < b.bottom();
            tile->setVisible(overlaps);
        }
    }
}

}  // namespace tessik
