/*
 * Files objects in a grid by their rectangles and checks which cells hold them, which pairs reach
 * the collision hook and which neighbours a radius query returns. RecordingGrid stands in for a
 * game's rule and writes down the pairs it is handed. The cell size is static and set by
 * constructing a grid, so the static boundary functions depend on the last grid made, and the
 * fixture resets the size after each test. In the 320 by 240 grids used here, column 1 starts at x
 * 0 and row 1 at y 0, with column 0 and row 0 just outside the origin.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tessik/collision/CollisionGrid.hpp"

namespace tessik {
namespace {

struct Thing {
    std::string name;
};

// Records every pair of every crowded cell, as a game's pair rule would see them.
class RecordingGrid : public CollisionGrid<Thing> {
  public:
    using CollisionGrid::CollisionGrid;
    std::vector<std::pair<std::string, std::string>> pairs;
    // Counts calls of the hook, which shows whether a cell was passed over and not merely free of
    // pairs.
    int cellsHandedOver = 0;

  protected:
    // Starting j after i gives each pair once per cell, in filing order: a cell of a, b, c yields
    // ab, ac, bc. Objects that share two cells are recorded twice.
    void performCollisions(Cell& cell) override {
        ++cellsHandedOver;
        for (std::size_t i = 0; i < cell.size(); ++i)
            for (std::size_t j = i + 1; j < cell.size(); ++j)
                pairs.emplace_back(cell[i]->name, cell[j]->name);
    }
};

class CollisionGridTest : public ::testing::Test {
  protected:
    // Without this, a test that makes a 320 by 240 grid would leave that size to the next test,
    // and the default grid's expected width of 100 could fail.
    void TearDown() override { CollisionGridBase::resetCellSize(); }

    // Every (column, row) that holds the object.
    static std::vector<std::pair<int, int>> cellsOf(const RecordingGrid& grid, const Thing* t) {
        // Goes row by row, so an object over four cells is listed as (0,0), (1,0), (0,1), (1,1),
        // and expected lists must use that order. The search does not stop at a match, so an
        // object filed twice in a cell shows up twice.
        std::vector<std::pair<int, int>> out;
        for (int r = 0; r < grid.numRows(); ++r)
            for (int c = 0; c < grid.numColumns(); ++c)
                for (const Thing* o : grid.cellAt(c, r))
                    if (o == t) out.emplace_back(c, r);
        return out;
    }
};

using Cells = std::vector<std::pair<int, int>>;

TEST_F(CollisionGridTest, SizesOfTheDefaultAndTheGamesGrid) {
    RecordingGrid small;
    EXPECT_EQ(small.numColumns(), 5);
    EXPECT_EQ(small.numRows(), 5);
    EXPECT_EQ(CollisionGridBase::ms_cellWidth, 100u);

    RecordingGrid game(1280, 960, 320, 240);
    // The expected size is the given one plus a cell on either side: 1280 + 2 × 320 = 1920 and 960
    // + 2 × 240 = 1440.
    EXPECT_EQ(game.gridWidth(), 1920);
    EXPECT_EQ(game.gridHeight(), 1440);
    EXPECT_EQ(game.numColumns(), 8);
    EXPECT_EQ(game.numRows(), 8);
    EXPECT_EQ(CollisionGridBase::ms_cellWidth, 320u);
    EXPECT_EQ(CollisionGridBase::ms_cellHeight, 240u);
}

TEST_F(CollisionGridTest, RefreshFilesByTouchedCells) {
    RecordingGrid grid(1280, 960, 320, 240);
    Thing a{"a"};
    // The x range 300 to 340 spans the line at 320, hence columns 1 and 2. The y range 100 to 120
    // stays within row 1.
    grid.checkCollisionCells(&a, {300, 100, 40, 20});
    EXPECT_EQ(cellsOf(grid, &a), (Cells{{1, 1}, {2, 1}}));
    // Refreshing refiles the object: it must leave column 1, which it no longer touches, as well
    // as stay in column 2.
    grid.checkCollisionCells(&a, {330, 100, 40, 20});
    EXPECT_EQ(cellsOf(grid, &a), (Cells{{2, 1}}));
    grid.checkCollisionCells(&a, {300, 100, 20, 20});  // right edge exactly on 320
    EXPECT_EQ(cellsOf(grid, &a), (Cells{{1, 1}, {2, 1}}));
    grid.checkCollisionCells(&a, {-400, 100, 40, 20});  // wholly left of the covered area
    EXPECT_TRUE(cellsOf(grid, &a).empty());
    grid.checkCollisionCells(&a, {-10, -10, 20, 20});  // across the origin
    EXPECT_EQ(cellsOf(grid, &a), (Cells{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
}

TEST_F(CollisionGridTest, ARectangleThatIsNotFiniteLeavesEveryCell) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const platform::Rect rects[] = {{nan, 100, 40, 20}, {300, nan, 40, 20}, {300, 100, nan, 20},
                                    {300, 100, 40, nan}, {-inf, 100, 40, 20}, {300, 100, inf, 20}};
    RecordingGrid grid(1280, 960, 320, 240);
    Thing a{"a"}, b{"b"};
    grid.checkCollisionCells(&b, {300, 100, 40, 20});
    for (const auto& rect : rects) {
        // The object is filed properly before each bad rectangle, so finding it nowhere afterwards
        // proves that it was taken out and not just never filed.
        grid.checkCollisionCells(&a, {300, 100, 40, 20});
        grid.checkCollisionCells(&a, rect);
        EXPECT_TRUE(cellsOf(grid, &a).empty()) << rect.x << " " << rect.y << " " << rect.width << " " << rect.height;
    }
    // b still sits in the cells a used, so a leftover entry of a would produce a pair here.
    grid.checkForCollisions();
    EXPECT_TRUE(grid.pairs.empty());
}

TEST_F(CollisionGridTest, PairsReachTheHookOncePerSharedCell) {
    RecordingGrid grid(1280, 960, 320, 240);
    Thing a{"a"}, b{"b"}, lone{"lone"}, far{"far"};
    grid.checkCollisionCells(&a, {300, 100, 40, 20});
    grid.checkCollisionCells(&b, {310, 110, 40, 20});
    grid.checkCollisionCells(&lone, {1000, 500, 10, 10});
    grid.checkCollisionCells(&far, {-400, 100, 10, 10});
    grid.checkForCollisions();
    // a and b both cover columns 1 and 2 of row 1, which makes two crowded cells and the same pair
    // twice. `far` lies outside the grid and is in no cell.
    EXPECT_EQ(grid.cellsHandedOver, 2);  // the single-object cell never reaches the hook
    EXPECT_EQ(grid.pairs, (std::vector<std::pair<std::string, std::string>>{{"a", "b"}, {"a", "b"}}));

    // A second refresh with the same rectangle keeps the filing order: a before b.
    grid.checkCollisionCells(&a, {300, 100, 40, 20});
    // The record grows from call to call, so it is emptied before each new pass.
    grid.pairs.clear();
    grid.checkForCollisions();
    EXPECT_EQ(grid.pairs.front(), (std::pair<std::string, std::string>{"a", "b"}));

    // Removing a leaves b alone in both cells: no more pairs, while b's own filing stays as it
    // was.
    grid.removeObject(&a);
    grid.pairs.clear();
    grid.checkForCollisions();
    EXPECT_TRUE(grid.pairs.empty());
    EXPECT_EQ(cellsOf(grid, &b), (Cells{{1, 1}, {2, 1}}));
    grid.clear();
    EXPECT_TRUE(cellsOf(grid, &b).empty());
}

TEST_F(CollisionGridTest, SharesCell) {
    RecordingGrid grid(1280, 960, 320, 240);
    Thing a{"a"}, b{"b"};
    const platform::Rect ra{300, 100, 40, 20}, rb{600, 200, 30, 30}, rc{1000, 800, 10, 10};
    grid.checkCollisionCells(&a, ra);
    grid.checkCollisionCells(&b, rb);
    // The rectangles do not overlap, x 300 to 340 against 600 to 630. Sharing a cell means only
    // that they are near enough to be looked at.
    EXPECT_TRUE(grid.sharesCell(&a, &b, ra, rb));  // both in column 2, row 1
    grid.checkCollisionCells(&b, rc);
    EXPECT_FALSE(grid.sharesCell(&a, &b, ra, rc));
}

TEST_F(CollisionGridTest, ObjectsInRadiusUseTheCellThatHoldsThePoint) {
    RecordingGrid grid(1280, 960, 320, 240);
    Thing inCell{"in"}, leftCell{"left"}, wide{"wide"};
    grid.checkCollisionCells(&inCell, {330, 100, 40, 20});   // column 2, row 1
    grid.checkCollisionCells(&leftCell, {10, 100, 40, 20});  // column 1, row 1
    grid.checkCollisionCells(&wide, {300, 100, 40, 20});     // columns 1 and 2
    // The radius counts cells, so 0 reads just the cell of the point, in filing order.
    EXPECT_EQ(grid.getObjectsInRadius(330, 100, 0), (std::vector<Thing*>{&inCell, &wide}));
    // Radius 1 reaches column 1 first, giving leftCell and wide, then column 2 adds inCell. `wide`
    // lies in both columns but is returned once.
    EXPECT_EQ(grid.getObjectsInRadius(330, 100, 1), (std::vector<Thing*>{&leftCell, &wide, &inCell}));
    EXPECT_TRUE(grid.getObjectsInRadius(100000, 100, 2).empty());
    EXPECT_TRUE(grid.getObjectsInRadius(330, 100, -1).empty());
}

TEST_F(CollisionGridTest, BoundaryCrossings) {
    // Made for its effect on the static cell size, which the two functions below read.
    RecordingGrid grid(1280, 960, 320, 240);
    struct Case {
        platform::Rect afterMove;
        double move;
        bool horizontal;
        // The rectangle is given after the move, so the earlier edge is the edge minus `move`: 330
        // - 20 = 310 lies before the line at 320 and 330 - 5 = 325 does not. For the origin case,
        // division that rounds towards zero would put 5 and -10 in the same cell and miss the
        // crossing.
        bool crossed;
    } cases[] = {{{330, 100, 40, 20}, 20, true, true},  // left edge from 310 to 330
                 {{330, 100, 40, 20}, 5, true, false},
                 {{285, 100, 40, 20}, 10, true, true},  // right edge from 315 to 325
                 {{-10, 0, 5, 5}, -15, true, true},     // left edge from 5 to -10 crosses the origin
                 {{0, 225, 5, 20}, 10, false, true},    // bottom from 235 to 245
                 {{0, 100, 5, 20}, 10, false, false}};
    for (const auto& c : cases) {
        const bool crossed = c.horizontal ? CollisionGridBase::crossedHorizontalBoundary(c.afterMove, c.move)
                                          : CollisionGridBase::crossedVerticalBoundary(c.afterMove, c.move);
        EXPECT_EQ(crossed, c.crossed) << c.afterMove.x << "," << c.afterMove.y << " by " << c.move;
    }
}

}  // namespace
}  // namespace tessik
