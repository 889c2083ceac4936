#pragma once
// The labyrinth's road as a player drives it: the 80 px cells of a level's
// collision bitmap, joined where the wall between two cells is open, and the
// shortest way between two cells as straight runs.

#include <array>
#include <deque>
#include <vector>

#include "game/core/Game.hpp"
#include "tessik/collision/PixelMap.hpp"
#include "tessik/content/elements/LevelVector.hpp"

namespace game::test::labyrinth_road {

constexpr int CELL = 80;
constexpr int COLUMNS = 16;
constexpr int ROWS = 12;
constexpr int FRAMES_PER_CELL = CELL / 4;  // the robot drives 4 pixels a frame

struct Cell {
    int column, row;
    friend bool operator==(const Cell&, const Cell&) = default;
};

// Whether the step between two cell centres crosses a barrier segment of a
// bridge or a flimsy wall (those are not in the collision bitmap).
inline bool crossesABarrier(double x1, double y1, double x2, double y2) {
    const auto side = [](double ax, double ay, double bx, double by, double px, double py) {
        const double c = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
        return (c > 0) - (c < 0);
    };
    for (const auto& barrier : Game::s_vectorMapAr) {
        if (!barrier || !barrier->start() || !barrier->end()) continue;
        const double bx1 = barrier->start()->x, by1 = barrier->start()->y;
        const double bx2 = barrier->end()->x, by2 = barrier->end()->y;
        if (side(x1, y1, x2, y2, bx1, by1) * side(x1, y1, x2, y2, bx2, by2) <= 0 &&
            side(bx1, by1, bx2, by2, x1, y1) * side(bx1, by1, bx2, by2, x2, y2) <= 0)
            return true;
    }
    return false;
}

// Cells are joined where the wall between them is open in the collision bitmap
// and no barrier stands across the way.
inline bool open(Cell from, int dx, int dy) {
    const Cell to{from.column + dx, from.row + dy};
    if (to.column < 0 || to.row < 0 || to.column >= COLUMNS || to.row >= ROWS) return false;
    const int cx = from.column * CELL + CELL / 2, cy = from.row * CELL + CELL / 2;
    const int x = cx + dx * CELL / 2;
    const int y = cy + dy * CELL / 2;
    return !tessik::PixelMap::isCollidingAt("COLLISION", x, y) && !crossesABarrier(cx, cy, cx + dx * CELL, cy + dy * CELL);
}

// The shortest way through the cells, as straight runs: (dx, dy, cells).
inline std::vector<std::array<int, 3>> road(Cell start, Cell goal) {
    std::vector<int> previous(COLUMNS * ROWS, -1);
    std::deque<Cell> queue{start};
    previous[start.row * COLUMNS + start.column] = start.row * COLUMNS + start.column;
    constexpr int STEPS[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    while (!queue.empty()) {
        const Cell c = queue.front();
        queue.pop_front();
        if (c == goal) break;
        for (const auto& s : STEPS) {
            if (!open(c, s[0], s[1])) continue;
            const int next = (c.row + s[1]) * COLUMNS + c.column + s[0];
            if (previous[next] != -1) continue;
            previous[next] = c.row * COLUMNS + c.column;
            queue.push_back({c.column + s[0], c.row + s[1]});
        }
    }
    std::vector<Cell> cells;
    for (int at = goal.row * COLUMNS + goal.column; previous[at] != -1; at = previous[at]) {
        cells.push_back({at % COLUMNS, at / COLUMNS});
        if (previous[at] == at) break;
    }
    std::vector<std::array<int, 3>> runs;
    // No way to the goal: no runs.
    if (previous[goal.row * COLUMNS + goal.column] == -1) return runs;
    for (std::size_t i = cells.size() - 1; i > 0; --i) {
        const int dx = cells[i - 1].column - cells[i].column, dy = cells[i - 1].row - cells[i].row;
        if (!runs.empty() && runs.back()[0] == dx && runs.back()[1] == dy)
            ++runs.back()[2];
        else
            runs.push_back({dx, dy, 1});
    }
    return runs;
}

inline Cell cellOf(double x, double y) {
    return {static_cast<int>(x) / CELL, static_cast<int>(y) / CELL};
}

}  // namespace game::test::labyrinth_road
