#pragma once
// The broad phase of the collision pass: a uniform grid of cells over the level,
// each cell listing the objects whose rectangles touch it, in the order they
// entered. Once per pass every cell with two or more objects goes to the
// performCollisions hook, which a game's grid overrides to pick the pairs.
//
// The grid neither owns nor inspects its objects: it files the pointers it is
// given by the rectangles it is given. An object must be taken out
// (removeObject, clear) before it is destroyed.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/display/Geometry.hpp"
#include "tessik/collision/CollisionGridBase.hpp"

namespace tessik {

template <class T>
class CollisionGrid : public CollisionGridBase {
  public:
    using Cell = std::vector<T*>;

    explicit CollisionGrid(int width = 100, int height = 100, int cellWidth = 100, int cellHeight = 100) {
        const std::uint32_t cw = cellWidth > 0 ? static_cast<std::uint32_t>(cellWidth) : 1;
        const std::uint32_t ch = cellHeight > 0 ? static_cast<std::uint32_t>(cellHeight) : 1;
        setCellSize(cw, ch);
        m_gridWidth = std::max(width, 0) + 2 * static_cast<int>(cw);
        m_gridHeight = std::max(height, 0) + 2 * static_cast<int>(ch);
        m_numColumns = static_cast<int>(std::floor(std::max(static_cast<double>(m_gridWidth) / cw, 1.0))) + 2;
        m_numRows = static_cast<int>(std::floor(std::max(static_cast<double>(m_gridHeight) / ch, 1.0))) + 2;
        m_cells.assign(static_cast<std::size_t>(m_numRows) * static_cast<std::size_t>(m_numColumns), Cell{});
    }
    virtual ~CollisionGrid() = default;

    int numColumns() const { return m_numColumns; }
    int numRows() const { return m_numRows; }
    int gridWidth() const { return m_gridWidth; }
    int gridHeight() const { return m_gridHeight; }

    // The objects of the cell in column c, row r (tests and debugging).
    const Cell& cellAt(int column, int row) const {
        return m_cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_numColumns) +
                       static_cast<std::size_t>(column)];
    }

    // Makes the object's memberships match the rectangle: it joins every cell the
    // rectangle touches (at the end of the cell's list) and leaves every other.
    void checkCollisionCells(T* object, const platform::Rect& rect) {
        if (object == nullptr) return;
        for (int r = 0; r < m_numRows; ++r) {
            for (int c = 0; c < m_numColumns; ++c) {
                Cell& cell = cellRef(c, r);
                auto it = std::find(cell.begin(), cell.end(), object);
                const bool inside = isInCell(rect, c, r);
                if (it == cell.end()) {
                    if (inside) cell.push_back(object);
                } else if (!inside) {
                    cell.erase(it);
                }
            }
        }
    }

    // The pass: every cell holding more than one object, row by row and left to
    // right, goes to the hook. Two objects sharing k cells meet k times.
    void checkForCollisions() {
        for (auto& cell : m_cells)
            if (cell.size() > 1) performCollisions(cell);
    }

    // Whether some cell of the block spanned by the two rectangles holds both objects.
    bool sharesCell(const T* a, const T* b, const platform::Rect& rectA, const platform::Rect& rectB) const {
        const std::int64_t rowBegin = std::max<std::int64_t>(rowOf(std::min(rectA.top(), rectB.top())), 0);
        const std::int64_t rowEnd =
            std::min<std::int64_t>(rowOf(std::max(rectA.bottom(), rectB.bottom())) + 1, m_numRows);
        const std::int64_t colBegin =
            std::max<std::int64_t>(columnOf(std::min(rectA.left(), rectB.left())), 0);
        const std::int64_t colEnd =
            std::min<std::int64_t>(columnOf(std::max(rectA.right(), rectB.right())) + 1, m_numColumns);
        for (std::int64_t r = rowBegin; r < rowEnd; ++r) {
            for (std::int64_t c = colBegin; c < colEnd; ++c) {
                const Cell& cell = cellAt(static_cast<int>(c), static_cast<int>(r));
                if (std::find(cell.begin(), cell.end(), a) != cell.end() &&
                    std::find(cell.begin(), cell.end(), b) != cell.end())
                    return true;
            }
        }
        return false;
    }

    void removeObject(const T* object) {
        for (auto& cell : m_cells) {
            auto it = std::find(cell.begin(), cell.end(), object);
            if (it != cell.end()) cell.erase(it);
        }
    }

    void clear() {
        for (auto& cell : m_cells) cell.clear();
    }

    // The objects of the square block of cells within radius cells of the cell
    // that holds the point, each once, met row by row.
    std::vector<T*> getObjectsInRadius(int x, int y, int radius) const {
        std::vector<T*> found;
        if (radius < 0) return found;
        const std::int64_t cc = columnOf(x);
        const std::int64_t cr = rowOf(y);
        const std::int64_t colBegin = std::max<std::int64_t>(cc - radius, 0);
        const std::int64_t colEnd = std::min<std::int64_t>(cc + radius, m_numColumns - 1);
        const std::int64_t rowBegin = std::max<std::int64_t>(cr - radius, 0);
        const std::int64_t rowEnd = std::min<std::int64_t>(cr + radius, m_numRows - 1);
        for (std::int64_t r = rowBegin; r <= rowEnd; ++r) {
            for (std::int64_t c = colBegin; c <= colEnd; ++c) {
                for (T* object : cellAt(static_cast<int>(c), static_cast<int>(r)))
                    if (std::find(found.begin(), found.end(), object) == found.end()) found.push_back(object);
            }
        }
        return found;
    }

  protected:
    // The pair hook: gets the cell's own list (not a copy), in filing order.
    virtual void performCollisions(Cell& cell) { (void)cell; }

  private:
    Cell& cellRef(int column, int row) {
        return m_cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_numColumns) +
                       static_cast<std::size_t>(column)];
    }

    // In the cell unless wholly left, right, above or below it; touching counts.
    static bool isInCell(const platform::Rect& rect, int column, int row) {
        // A rectangle with a coordinate that is not a number (or infinite) lies
        // nowhere: every comparison with NaN is false, which would put it in all cells.
        if (!std::isfinite(rect.x) || !std::isfinite(rect.y) || !std::isfinite(rect.width) ||
            !std::isfinite(rect.height))
            return false;
        const double cw = ms_cellWidth;
        const double ch = ms_cellHeight;
        return !(rect.right() < (column - 1) * cw || rect.left() > column * cw ||
                 rect.bottom() < (row - 1) * ch || rect.top() > row * ch);
    }

    int m_gridWidth = 0;
    int m_gridHeight = 0;
    int m_numColumns = 0;
    int m_numRows = 0;
    std::vector<Cell> m_cells;
};

}  // namespace tessik
