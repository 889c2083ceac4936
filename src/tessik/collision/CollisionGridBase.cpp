/*
 * Places coordinates in numbered bands by one rule, so that lookups and boundary tests agree on
 * where an edge lies. The cell size is static state, so answers change as soon as it is set again.
 */
#include "tessik/collision/CollisionGridBase.hpp"

#include <cmath>

namespace tessik {

std::uint32_t CollisionGridBase::ms_cellWidth = 100;
std::uint32_t CollisionGridBase::ms_cellHeight = 100;

namespace {

// Floor rather than truncation keeps small negatives out of the first band: with cell 100, -1
// gives 0, 0 gives 1 and 250 gives 3. NaN fails the first comparison and takes the lower limit.
std::int64_t band(double v, std::uint32_t cell) {
    const double b = std::floor(v / static_cast<double>(cell));
    // Far outside any grid: clamp instead of overflowing the conversion.
    if (!(b > -1e15)) return -1000000000000000LL;
    if (b > 1e15) return 1000000000000000LL;
    return static_cast<std::int64_t>(b) + 1;
}

}  // namespace

// The rectangle already stands at its new place, so subtracting dx recovers the old edge: left 205
// after a dx of 10 came from 195, column 2 to 3.
bool CollisionGridBase::crossedHorizontalBoundary(const platform::Rect& rect, double dx) {
    return band(rect.left(), ms_cellWidth) != band(rect.left() - dx, ms_cellWidth) ||
           band(rect.right(), ms_cellWidth) != band(rect.right() - dx, ms_cellWidth);
}

bool CollisionGridBase::crossedVerticalBoundary(const platform::Rect& rect, double dy) {
    return band(rect.top(), ms_cellHeight) != band(rect.top() - dy, ms_cellHeight) ||
           band(rect.bottom(), ms_cellHeight) != band(rect.bottom() - dy, ms_cellHeight);
}

std::int64_t CollisionGridBase::columnOf(double x) {
    return band(x, ms_cellWidth);
}

std::int64_t CollisionGridBase::rowOf(double y) {
    return band(y, ms_cellHeight);
}

void CollisionGridBase::resetCellSize() {
    ms_cellWidth = 100;
    ms_cellHeight = 100;
}

// Zero becomes 1 because band divides by the size.
void CollisionGridBase::setCellSize(std::uint32_t cellWidth, std::uint32_t cellHeight) {
    ms_cellWidth = cellWidth == 0 ? 1 : cellWidth;
    ms_cellHeight = cellHeight == 0 ? 1 : cellHeight;
}

}  // namespace tessik
