#pragma once
// Cuts one large display object (a level's background art) into a grid of
// bitmap tiles that take its place in its container, so that the tiles outside
// the view can be hidden and are not drawn.

#include <memory>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/Geometry.hpp"

namespace tessik {

class TileMap {
  public:
    using Column = std::vector<std::shared_ptr<platform::Bitmap>>;

    TileMap(int tileWidth, int tileHeight, const platform::NodePtr& source);

    int numColumns() const { return m_numColumns; }
    int numRows() const { return m_numRows; }
    int tileWidth() const { return m_tileWidth; }
    int tileHeight() const { return m_tileHeight; }
    const std::vector<Column>& grid() const { return m_grid; }
    std::shared_ptr<platform::Bitmap> getTile(int column, int row) const;

    // Shows the tiles whose stage bounds overlap the view with a positive area,
    // hides every other one.
    void renderViewableTiles(const platform::Rect& view);

  private:
    int m_tileWidth = 0;
    int m_tileHeight = 0;
    int m_numColumns = 0;
    int m_numRows = 0;
    std::vector<Column> m_grid;
};

}  // namespace tessik
