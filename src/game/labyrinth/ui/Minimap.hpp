#pragma once
// The HUD's 5 x 5 map of the current level. Made once by the controller and
// hidden until a level starts. Every half second it finds the cell the robot
// is in, moves the location marker there and fades that cell's cover away, so
// the level's picture shows wherever the robot has been.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/art/Clip.hpp"
#include "platform/display/Container.hpp"
#include "platform/runtime/Timer.hpp"

namespace game {

class Minimap : public platform::Container {
  public:
    static constexpr int MINIMAP_CELLS_X = 5;
    static constexpr int MINIMAP_CELLS_Y = 5;
    static constexpr double LEVEL_WIDTH = 1280;
    static constexpr double LEVEL_HEIGHT = 960;
    static constexpr double MINIMAP_WIDTH = 256;
    static constexpr double MINIMAP_HEIGHT = 207;
    static constexpr double MINIMAP_OFFSET_X = 26;
    static constexpr double MINIMAP_OFFSET_Y = 29;
    static constexpr double UPDATE_PERIOD_MS = 500;
    static constexpr double CELL_FADE_STEP = -0.1;
    // The picture goes above the art's bottom child, under the covers and the marker.
    static constexpr int PICTURE_INDEX = 1;
    static constexpr const char* ART = "Minimap_Res";
    static constexpr const char* NAME_MINIMAP_BG = "MinimapBg";
    static constexpr const char* PICTURE_URL_PREFIX = "data/m1a/levels/map/Level";
    static constexpr const char* PICTURE_URL_SUFFIX = ".png";
    static constexpr const char* LEVEL_NUM = "td_levelNum";
    static constexpr const char* LOCATION = "mc_location";
    static constexpr const char* CELL_PREFIX = "mc_";
    // Where the map sits: in the HUD's right-hand strip, under the menu buttons.
    static constexpr double SCREEN_X = 862;
    static constexpr double SCREEN_Y = 530;
    static constexpr double SCREEN_SCALE = 0.5;

    Minimap();
    ~Minimap() override;

    void initMinimapLevel(std::uint32_t level, int startColumn, int startRow);
    void resetMinimap() { initMinimapLevel(m_level, m_startColumn, m_startRow); }
    void hideMinimap();
    void showMinimap();
    // There is no position timer before the first level start.
    void stopUpdateTimer() {
        if (m_pUpdateTimer) m_pUpdateTimer->reset();
    }
    void startUpdateTimer() {
        if (m_pUpdateTimer) m_pUpdateTimer->start();
    }

    // The cell a world point lies in, clamped into the grid.
    static int columnOf(double worldX);
    static int rowOf(double worldY);
    static std::string cellName(int column, int row);
    static std::string pictureUrl(std::uint32_t level);

    std::uint32_t level() const { return m_level; }
    int startColumn() const { return m_startColumn; }
    int startRow() const { return m_startRow; }
    int currentColumn() const { return m_currentColumn; }
    int currentRow() const { return m_currentRow; }
    const std::string& fadingCell() const { return m_fadingCell; }
    const std::shared_ptr<platform::Timer>& updateTimer() const { return m_pUpdateTimer; }
    const std::shared_ptr<platform::Clip>& getAsset() const { return m_asset; }
    const platform::NodePtr& picture() const { return m_picture; }

  private:
    void onUpdateTimer();
    void onPictureLoaded(std::uint64_t request);

    std::uint32_t m_level = 0;
    int m_startColumn = 0;
    int m_startRow = 0;
    int m_currentColumn = 0;
    int m_currentRow = 0;
    std::string m_fadingCell;
    std::shared_ptr<platform::Clip> m_asset;
    platform::NodePtr m_picture;
    std::shared_ptr<platform::Timer> m_pUpdateTimer;
    // Only the picture of the latest start goes in; an earlier one still on its
    // way (a reset right after a level start) is released unseen.
    std::uint64_t m_pictureRequest = 0;
    // Keeps late load completions from reaching a minimap that is gone.
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

}  // namespace game
