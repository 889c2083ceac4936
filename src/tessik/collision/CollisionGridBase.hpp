#pragma once
// What every collision grid shares: the class-wide cell size (all grids and
// the boundary tests use the size of the grid built last; a program holds one
// grid at a time) and the cell arithmetic.
//
// Cell numbering: column c spans x from (c - 1) * cellWidth to c * cellWidth,
// both ends included, so column 0 lies left of the origin; a point at x stands
// in column floor(x / cellWidth) + 1 (and also in the column before when it lies
// exactly on a boundary). Rows likewise.

#include <cstdint>

#include "platform/display/Geometry.hpp"

namespace tessik {

class CollisionGridBase {
  public:
    static std::uint32_t ms_cellWidth;
    static std::uint32_t ms_cellHeight;

    // Whether the horizontal move dx just made carried the rectangle's left or
    // right edge into another column band.
    static bool crossedHorizontalBoundary(const platform::Rect& rect, double dx);
    static bool crossedVerticalBoundary(const platform::Rect& rect, double dy);

    // The column and row that hold a coordinate (floor, shifted by the one cell of margin).
    static std::int64_t columnOf(double x);
    static std::int64_t rowOf(double y);

    // Back to the 100 x 100 cells of a program that has built no grid (tests).
    static void resetCellSize();

  protected:
    static void setCellSize(std::uint32_t cellWidth, std::uint32_t cellHeight);
};

}  // namespace tessik
