#include "game/labyrinth/ui/Minimap.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/Game.hpp"
#include "game/labyrinth/Player.hpp"
#include "game/newCore/Global.hpp"
#include "platform/art/ArtLibrary.hpp"
#include "platform/text/TextField.hpp"
#include "tessik/content/ResourceInfo.hpp"
#include "tessik/content/ResourceManager.hpp"
#include "tessik/debugger/Tracer.hpp"
#include "tessik/display/DisplayUtils.hpp"

namespace game {

namespace {

// The integer part of value / size x cells, kept inside the grid (a robot pushed
// past the level's edge still counts as being in the edge cell).
int cellOf(double value, double size, int cells) {
    const double scaled = std::trunc(value * cells / size);
    if (!(scaled >= 0)) return 0;  // negative or not a number
    return static_cast<int>(std::min(scaled, static_cast<double>(cells - 1)));
}

}  // namespace

Minimap::Minimap() {
    setPosition(SCREEN_X, SCREEN_Y);
    setScale(SCREEN_SCALE);
    m_asset = platform::ArtLibrary::makeSymbol(ART);
    if (m_asset) {
        m_asset->setVisible(false);
        addChild(m_asset);
    } else {
        tessik::Tracer::traceLog("Minimap art missing: " + std::string(ART), "Minimap");
    }
}

Minimap::~Minimap() {
    if (m_pUpdateTimer) m_pUpdateTimer->stop();
}

int Minimap::columnOf(double worldX) {
    return cellOf(worldX, LEVEL_WIDTH, MINIMAP_CELLS_X);
}

int Minimap::rowOf(double worldY) {
    return cellOf(worldY, LEVEL_HEIGHT, MINIMAP_CELLS_Y);
}

std::string Minimap::cellName(int column, int row) {
    return CELL_PREFIX + std::to_string(row) + std::to_string(column);
}

std::string Minimap::pictureUrl(std::uint32_t level) {
    return PICTURE_URL_PREFIX + std::to_string(level) + PICTURE_URL_SUFFIX;
}

void Minimap::hideMinimap() {
    if (m_asset) m_asset->setVisible(false);
}

void Minimap::showMinimap() {
    if (m_asset) m_asset->setVisible(true);
}

void Minimap::initMinimapLevel(std::uint32_t level, int startColumn, int startRow) {
    if (Global::game && Global::game->getUIWindow())
        Global::game->getUIWindow()->addChild(shared_from_this());

    if (!m_pUpdateTimer) {
        m_pUpdateTimer = platform::Timer::create(UPDATE_PERIOD_MS, 0);
        m_pUpdateTimer->onTimer([this](platform::Timer&) { onUpdateTimer(); }, m_alive);
    }
    // Afresh, paused or not: the first tick comes a full period after the start.
    m_pUpdateTimer->reset();
    m_pUpdateTimer->start();

    showMinimap();
    m_level = level;
    m_startColumn = startColumn;
    m_startRow = startRow;
    m_currentColumn = std::clamp(startColumn, 0, MINIMAP_CELLS_X - 1);
    m_currentRow = std::clamp(startRow, 0, MINIMAP_CELLS_Y - 1);
    m_fadingCell.clear();

    if (m_asset) {
        if (const auto field =
                std::dynamic_pointer_cast<platform::TextField>(m_asset->getChildByName(LEVEL_NUM)))
            field->setText(std::to_string(level));
        for (int row = 0; row < MINIMAP_CELLS_Y; ++row) {
            for (int column = 0; column < MINIMAP_CELLS_X; ++column) {
                const platform::NodePtr cell = m_asset->getChildByName(cellName(column, row));
                if (!cell) continue;
                // A cover still fading from before the restart must not go on
                // to hide itself: a new fade replaces that one and ends on the
                // next frame at full opacity, calling nobody.
                tessik::DisplayUtils::fade(cell, 1);
                cell->setAlpha(1);
                cell->setVisible(true);
            }
        }
    }

    if (m_picture) {
        m_picture->removeFromParent();
        m_picture.reset();
    }

    const std::uint64_t request = ++m_pictureRequest;
    auto info = std::make_shared<tessik::ResourceInfo>(NAME_MINIMAP_BG, pictureUrl(level), std::nullopt,
                                                       tessik::ResourceInfo::TYPE_DISPLAY);
    std::weak_ptr<const int> alive = m_alive;
    Global::resourceManager().loadItem(info, [this, alive, request] {
        if (alive.lock()) onPictureLoaded(request);
    });
}

void Minimap::onPictureLoaded(std::uint64_t request) {
    // Taken out of the manager even when it comes too late, so it is not kept.
    platform::NodePtr picture = Global::resourceManager().getResourceAndUnload(NAME_MINIMAP_BG).display;
    if (request != m_pictureRequest || !picture || !m_asset) return;
    picture->setWidth(MINIMAP_WIDTH);
    picture->setHeight(MINIMAP_HEIGHT);
    picture->setPosition(MINIMAP_OFFSET_X, MINIMAP_OFFSET_Y);
    m_asset->addChildAt(picture, PICTURE_INDEX);
    m_picture = std::move(picture);
}

void Minimap::onUpdateTimer() {
    const auto& robot = Game::s_player;
    if (!robot || !m_asset) return;
    m_currentColumn = columnOf(robot->getX());
    m_currentRow = rowOf(robot->getY());
    m_fadingCell = cellName(m_currentColumn, m_currentRow);
    const platform::NodePtr cell = m_asset->getChildByName(m_fadingCell);
    if (!cell) return;
    if (const platform::NodePtr marker = m_asset->getChildByName(LOCATION)) {
        marker->setPosition(cell->x(), cell->y());
        // Mirrored at the right and bottom edges so that it stays on the map.
        const double sx = std::abs(marker->scaleX());
        const double sy = std::abs(marker->scaleY());
        marker->setScaleX(m_currentColumn == MINIMAP_CELLS_X - 1 ? -sx : sx);
        marker->setScaleY(m_currentRow == MINIMAP_CELLS_Y - 1 ? -sy : sy);
    }
    std::weak_ptr<platform::Node> weakCell = cell;
    tessik::DisplayUtils::fade(cell, CELL_FADE_STEP, [weakCell] {
        if (const auto c = weakCell.lock()) c->setVisible(false);
    });
}

}  // namespace game
