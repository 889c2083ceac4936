"""The labyrinth of one level: a grid of rooms joined by passages.

The level is 1280 x 960 pixels, cut into 16 x 12 cells of 80 pixels. Each
cell's free square is 64 pixels wide (8 pixels of wall on each side), so two
neighbouring cells are parted by a 16-pixel wall unless a passage joins them.
All geometry is laid on an 8-pixel grid ("blocks"), from which the collision
bitmap, the drawn art and the wall segments are made alike, so they agree.
"""
from collections import deque

LEVEL_W = 1280
LEVEL_H = 960
CELL = 80
COLS = LEVEL_W // CELL
ROWS = LEVEL_H // CELL
BLOCK = 8
BLOCKS_X = LEVEL_W // BLOCK
BLOCKS_Y = LEVEL_H // BLOCK
WALL = BLOCK  # wall thickness on each side of a cell
FREE = CELL - 2 * WALL

# Directions as (dx, dy), in a fixed order.
EAST, SOUTH, WEST, NORTH = (1, 0), (0, 1), (-1, 0), (0, -1)
DIRECTIONS = (EAST, SOUTH, WEST, NORTH)


def center(cell):
    return cell[0] * CELL + CELL // 2, cell[1] * CELL + CELL // 2


def free_rect(cell):
    """(left, top, right, bottom) of the cell's free square, right/bottom exclusive."""
    x0, y0 = cell[0] * CELL + WALL, cell[1] * CELL + WALL
    return x0, y0, x0 + FREE, y0 + FREE


def inside(cell):
    return 0 <= cell[0] < COLS and 0 <= cell[1] < ROWS


def step(cell, d):
    return cell[0] + d[0], cell[1] + d[1]


def direction(a, b):
    return b[0] - a[0], b[1] - a[1]


class Maze:
    def __init__(self):
        self.passages = set()  # frozenset({a, b}) of joined neighbour cells

    def joined(self, a, b):
        return frozenset((a, b)) in self.passages

    def join(self, a, b):
        self.passages.add(frozenset((a, b)))

    def neighbours(self, cell):
        return [step(cell, d) for d in DIRECTIONS if inside(step(cell, d)) and self.joined(cell, step(cell, d))]

    def degree(self, cell):
        return len(self.neighbours(cell))

    def distances(self, start):
        dist = {start: 0}
        parent = {start: None}
        queue = deque([start])
        while queue:
            cell = queue.popleft()
            for nxt in self.neighbours(cell):
                if nxt not in dist:
                    dist[nxt] = dist[cell] + 1
                    parent[nxt] = cell
                    queue.append(nxt)
        return dist, parent

    def run(self, cell, d, avoid=()):
        """Cells reached going straight from cell in direction d, stopping before avoided cells."""
        cells = []
        cur = cell
        while True:
            nxt = step(cur, d)
            if not inside(nxt) or not self.joined(cur, nxt) or nxt in avoid:
                return cells
            cells.append(nxt)
            cur = nxt


def generate(rng, straightness, extra_openings):
    """A winding labyrinth: a depth-first carve that prefers going straight with
    the given chance, then a few extra openings that make loops."""
    maze = Maze()
    start = (0, 0)
    visited = {start}
    stack = [(start, None)]
    while stack:
        cell, last = stack[-1]
        options = [d for d in DIRECTIONS if inside(step(cell, d)) and step(cell, d) not in visited]
        if not options:
            stack.pop()
            continue
        if last in options and rng.chance(straightness):
            d = last
        else:
            d = rng.choice(options)
        nxt = step(cell, d)
        maze.join(cell, nxt)
        visited.add(nxt)
        stack.append((nxt, d))
    walls = []
    for y in range(ROWS):
        for x in range(COLS):
            for d in (EAST, SOUTH):
                other = step((x, y), d)
                if inside(other) and not maze.joined((x, y), other):
                    walls.append(((x, y), other))
    for _ in range(min(extra_openings, len(walls))):
        a, b = walls.pop(rng.below(len(walls)))
        maze.join(a, b)
    return maze


def blocks(maze):
    """The free/solid grid of 8-pixel blocks: rows of booleans, True for free."""
    grid = [[False] * BLOCKS_X for _ in range(BLOCKS_Y)]
    per = CELL // BLOCK
    inner = range(1, per - 1)
    for cy in range(ROWS):
        for cx in range(COLS):
            bx, by = cx * per, cy * per
            for j in inner:
                row = grid[by + j]
                for i in inner:
                    row[bx + i] = True
            if cx + 1 < COLS and maze.joined((cx, cy), (cx + 1, cy)):
                for j in inner:
                    grid[by + j][bx + per - 1] = True
                    grid[by + j][bx + per] = True
            if cy + 1 < ROWS and maze.joined((cx, cy), (cx, cy + 1)):
                for i in inner:
                    grid[by + per - 1][bx + i] = True
                    grid[by + per][bx + i] = True
    return grid


def wall_segments(grid):
    """The faces between free and solid blocks, merged into the longest straight
    segments, as (direction, (x1, y1), (x2, y2)) in level pixels.

    The direction names the motion the face stops: a face with wall below the
    free space stops a robot moving down ("Floor"), wall above stops moving up
    ("Ceiling"), wall to the right stops moving right ("RightWall"), wall to
    the left stops moving left ("LeftWall")."""
    segments = []

    def solid(bx, by):
        if 0 <= bx < BLOCKS_X and 0 <= by < BLOCKS_Y:
            return not grid[by][bx]
        return True

    for by in range(BLOCKS_Y + 1):
        for kind, above_solid in (("Ceiling", True), ("Floor", False)):
            run_start = None
            for bx in range(BLOCKS_X + 1):
                on = bx < BLOCKS_X and solid(bx, by - 1) == above_solid and solid(bx, by) != above_solid
                if on and run_start is None:
                    run_start = bx
                elif not on and run_start is not None:
                    y = by * BLOCK
                    segments.append((kind, (run_start * BLOCK, y), (bx * BLOCK, y)))
                    run_start = None
    for bx in range(BLOCKS_X + 1):
        for kind, left_solid in (("LeftWall", True), ("RightWall", False)):
            run_start = None
            for by in range(BLOCKS_Y + 1):
                on = by < BLOCKS_Y and solid(bx - 1, by) == left_solid and solid(bx, by) != left_solid
                if on and run_start is None:
                    run_start = by
                elif not on and run_start is not None:
                    x = bx * BLOCK
                    segments.append((kind, (x, run_start * BLOCK), (x, by * BLOCK)))
                    run_start = None
    # Only faces that touch the free space matter; the border of the level is
    # solid all round, so the loops above never produce a face off the grid.
    return segments
