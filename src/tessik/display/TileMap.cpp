#include "tessik/display/TileMap.hpp"

#include <algorithm>
#include <cmath>

#include "platform/display/Container.hpp"
#include "platform/runtime/LoadPhases.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/display/DisplayUtils.hpp"

namespace tessik {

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
    std::shared_ptr<platform::Bitmap> copy = DisplayUtils::copyAsBitmap(source);
    if (!copy || !(columns >= 1 && rows >= 1) ||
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
    const platform::BitmapData& art = *copy->bitmapData();
    m_grid.reserve(m_numColumns);
    for (int c = 0; c < m_numColumns; ++c) {
        Column column;
        column.reserve(m_numRows);
        for (int r = 0; r < m_numRows; ++r) {
            // The art is copied over the tile; only the part beyond it is filled.
            auto pixels = platform::BitmapData::createUnfilled(m_tileWidth, m_tileHeight, true);
            const platform::Rect from{double(c * m_tileWidth), double(r * m_tileHeight), double(m_tileWidth),
                                      double(m_tileHeight)};
            if (pixels) {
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
