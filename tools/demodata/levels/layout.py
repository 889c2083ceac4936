"""Places the robot, the vault and the level objects in a generated labyrinth.

The road from the robot's start to the vault (the shortest way through the
cells) is cut into stretches. Each stretch opens with a switch and the light
beam it lights, where the robot makes the ammunition that the stretch's
obstacles ask for; the obstacles follow with a free cell between them. Gold
lies along the road and in the side passages, decorations fill the rest.
Later levels have more and harder obstacles and a more twisting labyrinth.
"""
from . import footprints as fp
from . import maze as mz
from .rng import Rng

PLAYER = "game.labyrinth.Player"
BAT = "game.labyrinth.enemies.Bat"
VAMPIRE = "game.labyrinth.enemies.Vampire"
OBJ = "game.labyrinth.objects."
CLASS_NAMES = (
    PLAYER, BAT, VAMPIRE,
    OBJ + "VampPatrolPoint", OBJ + "LevelIcon", OBJ + "Bridge", OBJ + "Gold", OBJ + "Vault",
    OBJ + "HelpTrigger", OBJ + "FlimsyWall", OBJ + "DeadlyGas", OBJ + "HazardTrigger",
    OBJ + "Guano", OBJ + "RespirationTrigger", OBJ + "Torch", OBJ + "LightBeam", OBJ + "Vent",
    OBJ + "Treasure", OBJ + "Switch",
)

LEVEL_SEED = 0x51A7E000


def flag(value):
    return "True" if value else "False"


class LevelObject:
    def __init__(self, type_name, definition, x, y, props=()):
        self.type_name = type_name
        self.definition = definition
        self.x = x
        self.y = y
        self.props = list(props)  # (name, text) in the order they must be set


class Level:
    def __init__(self, number):
        self.number = number
        self.objects = []
        self.gaps = []  # (left, top, right, bottom) chasm rectangles under the bridges
        self.maze = None
        self.start_cell = None
        self.vault_cell = None
        self.road = []

    def add(self, type_name, definition, x, y, props=()):
        obj = LevelObject(type_name, definition, x, y, props)
        self.objects.append(obj)
        return obj


def difficulty(level):
    """How many of each obstacle a level holds; every count grows with the level."""
    return {
        "straightness": max(0.15, 0.85 - 0.035 * level),
        "loops": max(1, 18 - level),
        "bats": 1 + level // 3,
        "big_bats": 0 if level < 10 else 1 + (level - 10) // 4,
        "vampires": 0 if level < 4 else 1 + (level - 4) // 4,
        "flimsy": 0 if level < 2 else 1 + level // 7,
        "bridges": 0 if level < 2 else 1 + level // 9,
        "traps": 0 if level < 3 else 1 + level // 5,
        "gas": 0 if level < 6 else 1 + (level - 6) // 5,
        "side_traps": level // 6,
        "side_gas": 0 if level < 6 else level // 8,
        "stretch": 3 if level < 8 else 4,
    }


def _start_corner(level):
    return ((0, 0), (mz.COLS - 1, 0), (0, mz.ROWS - 1), (mz.COLS - 1, mz.ROWS - 1))[(level - 1) % 4]


def vault_spot(cell, d):
    """Where the vault stands in its cell when the road comes in going d:
    (x, y, vertical), against the far wall of the way in."""
    x0, y0, x1, y1 = mz.free_rect(cell)
    cx, cy = mz.center(cell)
    vertical = d[0] != 0  # met while driving east or west: a door in the far side wall
    if d == mz.EAST:
        return x1 - 8, cy, vertical
    if d == mz.WEST:
        return x0 + 8, cy, vertical
    if d == mz.SOUTH:
        return cx, y1 - 8, vertical
    return cx, y0 + 8, vertical


def vault_fits(number, cell, parent):
    """Whether the vault's box stays inside the level in this cell: a door
    longer than the corridor reaches past the walls, and at the level's edge
    it would hang out into nothing."""
    if parent.get(cell) is None:
        return False
    x, y, vertical = vault_spot(cell, mz.direction(parent[cell], cell))
    w, h, ox, oy = fp.SYMBOLS[fp.vault_symbol(number, vertical)][:4]
    return x + ox >= 0 and y + oy >= 0 and x + ox + w <= mz.LEVEL_W and y + oy + h <= mz.LEVEL_H


def build_level(number):
    rng = Rng(LEVEL_SEED + number * 7919)
    want = difficulty(number)
    level = Level(number)
    maze = mz.generate(rng, want["straightness"], want["loops"])
    # The robot starts in a corner; from level 5 on, in the corner farthest
    # from its vault, so that the road grows with the level.
    best = None
    corners = [_start_corner(number)] if number < 5 else [_start_corner(k) for k in range(1, 5)]
    for corner in corners:
        dist, parent = maze.distances(corner)
        # The vault: among the cells nearly as far along the way as the
        # farthest, the one that also lies farthest off across the level.
        # Only cells whose door stays inside the level count.
        fitting = [c for c in sorted(dist) if vault_fits(number, c, parent)]
        longest = max(dist[c] for c in fitting)
        ends = [c for c in fitting if dist[c] * 100 >= longest * 85]
        far = max(ends, key=lambda c: ((c[0] - corner[0]) ** 2 + (c[1] - corner[1]) ** 2, dist[c]))
        if best is None or dist[far] > best[0]:
            best = (dist[far], corner, far, parent)
    _, start, vault, parent = best
    road = [vault]
    while parent[road[-1]] is not None:
        road.append(parent[road[-1]])
    road.reverse()
    level.maze, level.start_cell, level.vault_cell, level.road = maze, start, vault, road
    Placer(level, rng, want).place()
    return level


class Placer:
    def __init__(self, level, rng, want):
        self.level = level
        self.rng = rng
        self.want = want
        self.maze = level.maze
        self.road = level.road
        self.on_road = set(self.road)
        self.used = set()  # road cells that already hold an obstacle, beam or switch
        self.switch_id = 0
        self.patrol_id = 0
        self.leftovers = []  # obstacles the road had no room for
        self.first_at = {}  # obstacle kind -> road index of its first one
        self.lanes = set()  # cells a boost runs through after a flimsy wall or gas

    # ----- geometry helpers -------------------------------------------------
    def straight(self, i):
        """The road runs straight through road cell i (and it has cells on both sides)."""
        if i <= 0 or i >= len(self.road) - 1:
            return False
        return mz.direction(self.road[i - 1], self.road[i]) == mz.direction(self.road[i], self.road[i + 1])

    def heading(self, i):
        a, b = (self.road[i - 1], self.road[i]) if i > 0 else (self.road[0], self.road[1])
        return mz.direction(a, b)

    def side_runs(self, i):
        """Straight side passages leaving road cell i, longest first: (direction, cells)."""
        cell = self.road[i]
        runs = []
        for d in mz.DIRECTIONS:
            nxt = mz.step(cell, d)
            if nxt in self.on_road:
                continue
            cells = self.maze.run(cell, d, avoid=self.on_road)
            if cells:
                runs.append((d, cells))
        runs.sort(key=lambda r: -len(r[1]))
        return runs

    def wall_sides(self, cell):
        return [d for d in mz.DIRECTIONS if not self.maze.joined(cell, mz.step(cell, d))]

    # ----- placement --------------------------------------------------------
    def place(self):
        lv = self.level
        sx, sy = mz.center(lv.start_cell)
        # The robot's box (29 x 26 at (-15, -32)) is centred on the cell.
        lv.add("Player", PLAYER, sx + 1, sy + 19)
        self.place_vault()
        plan = self.plan_obstacles()
        self.place_stretches(plan)
        if lv.number == 1:
            self.place_help()
        if lv.number == 3:
            self.place_respiration()
        self.place_introductions()
        self.place_side_hazards()
        self.place_gold()
        self.place_decorations()

    def place_vault(self):
        lv = self.level
        x, y, vertical = vault_spot(lv.vault_cell, mz.direction(self.road[-2], lv.vault_cell))
        lv.add("Vault", OBJ + "Vault", x, y, [("isVertical", flag(vertical))])

    def plan_obstacles(self):
        w = self.want
        kinds = (["bat"] * (w["bats"] - w["big_bats"]) + ["bigbat"] * w["big_bats"] + ["vampire"] * w["vampires"]
                 + ["flimsy"] * w["flimsy"] + ["trap"] * w["traps"] + ["gas"] * w["gas"])
        self.rng.shuffle(kinds)
        bridges = w["bridges"]
        if self.level.number == 1:
            kinds = ["bat"]  # the first level teaches one thing at a time
        return kinds, bridges

    def fits(self, kind, i):
        if i in self.used or i >= len(self.road) - 2:
            return False
        if kind in ("flimsy", "gas", "bridge"):
            return self.straight(i) and (i + 1) not in self.used
        if kind in ("bigbat", "vampire"):
            # A boost cannot be stopped: nothing that kills a boosting robot may
            # wait in the run that follows a flimsy wall or a gas cloud.
            runs = self.side_runs(i)
            if self.road[i] in self.lanes or not runs:
                return False
            return kind == "bigbat" or not (set(runs[0][1][:3]) & self.lanes)
        if kind == "bat":
            return bool(self.side_runs(i))
        return True

    def boost_lane(self, i, kind):
        """The cells a boost started just before the obstacle at road index i
        runs through: straight on until a wall."""
        if kind == "flimsy":
            start, d = self.road[i + 1], mz.direction(self.road[i], self.road[i + 1])
        else:
            start, d = self.road[i], mz.direction(self.road[i - 1], self.road[i])
        return {start, *self.maze.run(start, d)}

    def place_stretches(self, plan):
        kinds, bridges = plan
        n = len(self.road)
        i = 2
        pending = list(kinds)
        stretch = self.want["stretch"]
        while pending and i < n - 3:
            # A bridge now and then ahead of the stretch: once crossed there is
            # no way back, so the beam that follows serves the rest of the way.
            if bridges > 0:
                j = self.find(lambda k: self.fits("bridge", k), i, i + 6)
                if j is not None:
                    self.place_bridge(j)
                    bridges -= 1
                    i = j + 2
            chosen = []
            probe = i + 2
            for kind in list(pending):
                if len(chosen) == stretch:
                    break
                j = self.find(lambda k, kind=kind: self.fits(kind, k), probe, probe + 8)
                if j is None:
                    continue
                chosen.append((j, kind))
                if kind in ("flimsy", "gas"):
                    self.lanes |= self.boost_lane(j, kind)
                self.used.add(j)
                if kind == "flimsy":
                    self.used.add(j + 1)
                pending.remove(kind)
                probe = j + 2
            if not chosen:
                i += 3
                continue
            first = min(j for j, _ in chosen)
            for j, kind in chosen:
                self.used.discard(j)
                if kind == "flimsy":
                    self.used.discard(j + 1)
            # The beam stands at least one cell before the first obstacle, its switch one before the beam.
            beam_at = self.find_back(lambda k: k not in self.used and k >= 1, first - 1, i)
            if beam_at is None or beam_at - 1 < 1 or (beam_at - 1) in self.used:
                beam_at = None
            if beam_at is None:
                # No room for a beam: keep only what needs no ammunition, the rest waits.
                for j, kind in chosen:
                    if kind not in ("trap", "vampire"):
                        pending.append(kind)
                chosen = [(j, kind) for j, kind in chosen if kind in ("trap", "vampire")]
            else:
                self.place_beam(beam_at, {kind for _, kind in chosen})
            for j, kind in chosen:
                self.used.add(j)
                if kind == "flimsy":
                    self.used.add(j + 1)
                getattr(self, "place_" + kind)(j)
                self.first_at.setdefault(kind, j)
            i = max(j for j, _ in chosen) + 2 if chosen else i + 3
        self.leftovers = pending
        while bridges > 0:
            j = self.find(lambda k: self.fits("bridge", k), 3, n - 3)
            if j is None:
                break
            self.place_bridge(j)
            bridges -= 1

    def find(self, test, lo, hi):
        for k in range(max(lo, 1), min(hi, len(self.road) - 2)):
            if test(k):
                return k
        return None

    def find_back(self, test, hi, lo):
        for k in range(hi, max(lo, 1) - 1, -1):
            if test(k):
                return k
        return None

    def place_beam(self, i, needs):
        lv = self.level
        self.switch_id += 1
        cell = self.road[i]
        cx, cy = mz.center(cell)
        h = self.heading(i)
        beam_type = 0 if h[0] != 0 else 1
        if lv.number >= 11 and self.switch_id % 2 == 0:
            beam_type = 2
        glucose = "bat" in needs or "bigbat" in needs or lv.number >= 4
        methanol = "flimsy" in needs or "gas" in needs or "bat" in needs
        tear_gas = "vampire" in needs
        if not (glucose or methanol or tear_gas):
            glucose = methanol = tear_gas = True
        props = [("beamType", str(beam_type))]
        if self.switch_id % 3 == 0:
            props.append(("horzFlip", "True"))
        props += [("makeGlucose", flag(glucose)), ("makeMethanol", flag(methanol)),
                  ("makeTearGas", flag(tear_gas)), ("isOn", "False"), ("switchId", str(self.switch_id))]
        lv.add("LightBeam", OBJ + "LightBeam", cx, cy, props)
        self.used.add(i)
        # The switch hangs on a wall of the cell before the beam, within reach of a robot passing by.
        scell = self.road[i - 1]
        sx, sy = mz.center(scell)
        sides = self.wall_sides(scell) or [mz.NORTH]
        d = sides[0]
        lv.add("Switch", OBJ + "Switch", sx + d[0] * 14, sy + d[1] * 14,
               [("switchID", str(self.switch_id)), ("isOn", "False")])
        self.used.add(i - 1)

    def place_bat(self, i, big=False):
        cx, cy = mz.center(self.road[i])
        self.level.add("Bat", BAT, cx, cy, [("batType", "1" if big else "0")])
        # The side passage is where a thrown glucose cube comes to rest and the
        # bat follows it; bats leave their droppings there.
        _, cells = self.side_runs(i)[0]
        rest = cells[min(len(cells), 2) - 1]
        gx, gy = mz.center(rest)
        self.level.add("Guano", OBJ + "Guano", gx - 20, gy + 14)

    def place_bigbat(self, i):
        self.place_bat(i, big=True)

    def place_vampire(self, i):
        lv = self.level
        self.patrol_id += 1
        runs = self.side_runs(i)
        d, cells = runs[0]
        far = cells[min(len(cells), 3) - 1]
        route = [far, self.road[i]]
        opposite = [r for r in runs[1:] if r[0] == (-d[0], -d[1])]
        if opposite:
            route.append(opposite[0][1][min(len(opposite[0][1]), 2) - 1])
        w, h = fp.SYMBOLS["Vampire_Res"][:2]
        fx, fy = mz.center(far)
        # The vampire steers its box so that a point sits a quarter of its
        # drawing right and an eighth down of its box centre.
        lv.add("Vampire", VAMPIRE, fx, fy - h // 8,
               [("canPatrol", "True"), ("patrolId", str(self.patrol_id))])
        for seq, cell in enumerate(route, start=1):
            px, py = mz.center(cell)
            lv.add("VampPatrolPoint", OBJ + "VampPatrolPoint", px + w // 4, py + h // 8,
                   [("patrolId", str(self.patrol_id)), ("patrolSequence", str(seq))])

    def place_side_vampire(self, cell):
        """A vampire pacing a side passage between its two ends."""
        ends = [nb for nb in self.maze.neighbours(cell) if nb not in self.lanes]
        if not ends:
            return
        self.patrol_id += 1
        w, h = fp.SYMBOLS["Vampire_Res"][:2]
        cx, cy = mz.center(cell)
        self.level.add("Vampire", VAMPIRE, cx, cy - h // 8,
                       [("canPatrol", "True"), ("patrolId", str(self.patrol_id))])
        route = [cell] + ends[:1]
        for seq, c in enumerate(route, start=1):
            px, py = mz.center(c)
            self.level.add("VampPatrolPoint", OBJ + "VampPatrolPoint", px + w // 4, py + h // 8,
                           [("patrolId", str(self.patrol_id)), ("patrolSequence", str(seq))])

    def place_flimsy(self, i):
        a, b = self.road[i], self.road[i + 1]
        d = mz.direction(a, b)
        y0 = mz.free_rect(a)[1]
        cx = mz.center(a)[0]
        if d[0] != 0:
            bx = max(a[0], b[0]) * mz.CELL
            # Box top 8 pixels above the corridor; its barriers reach below it.
            self.level.add("FlimsyWall", OBJ + "FlimsyWall", bx, y0 + 60, [("isVertical", "True")])
        else:
            by = max(a[1], b[1]) * mz.CELL
            self.level.add("FlimsyWall", OBJ + "FlimsyWall", cx, by, [("isVertical", "False")])

    def place_gas(self, i):
        cx, cy = mz.center(self.road[i])
        h = fp.SYMBOLS["DeadlyGas_Res"][1]
        self.level.add("DeadlyGas", OBJ + "DeadlyGas", cx, cy + h // 2)

    def place_trap(self, i, cell=None):
        cx, cy = mz.center(cell if cell is not None else self.road[i])
        h = fp.SYMBOLS["Trap_Res"][1]
        self.level.add("HazardTrigger", OBJ + "HazardTrigger", cx, cy + h // 2)

    def place_bridge(self, i):
        cell = self.road[i]
        d = mz.direction(self.road[i - 1], cell)
        cx, cy = mz.center(cell)
        x0, y0, x1, y1 = mz.free_rect(cell)
        if d[0] != 0:
            self.level.add("Bridge", OBJ + "Bridge", cx, cy, [("isVertical", "True")])
            self.level.gaps.append((cx - 11, y0, cx + 11, y1))
        else:
            self.level.add("Bridge", OBJ + "Bridge", cx, cy, [("isVertical", "False")])
            self.level.gaps.append((x0, cy - 11, x1, cy + 11))
        self.used.add(i)

    def place_help(self):
        lv = self.level
        beam = next((o for o in lv.objects if o.type_name == "LightBeam"), None)
        switch = next((o for o in lv.objects if o.type_name == "Switch"), None)
        bat = next((o for o in lv.objects if o.type_name == "Bat"), None)
        spots = [(mz.center(self.road[1]), "TMAZE_HELP_DEFAULT")]
        if len(self.road) > 3:
            spots.append((mz.center(self.road[2]), "TMAZE_HELP_GOLD"))
        if switch:
            spots.append(((switch.x, switch.y), "TMAZE_HELP_SWITCH"))
        if beam:
            spots.append(((beam.x, beam.y), "TMAZE_HELP_LIGHTBEAM"))
        if bat:
            k = self.road.index(self.cell_of(bat.x, bat.y))
            spots.append((mz.center(self.road[k - 1]), "TMAZE_HELP_BAT"))
        half = fp.HELP_TRIGGER_SIZE // 2
        for (x, y), key in spots:
            lv.add("HelpTrigger", OBJ + "HelpTrigger", x - half, y - half, [("helpStr", key)])

    # The level on which each obstacle first stands on the road, and the help
    # text shown in the cell before it there.
    INTRODUCTIONS = (
        (2, "flimsy", "TMAZE_HELP_FLIMSY"),
        (3, "trap", "TMAZE_HELP_HAZARD"),
        (4, "vampire", "TMAZE_HELP_VAMPIRE"),
        (6, "gas", "TMAZE_HELP_GAS"),
    )

    def help_at(self, cell, key):
        x, y = mz.center(cell)
        half = fp.HELP_TRIGGER_SIZE // 2
        self.level.add("HelpTrigger", OBJ + "HelpTrigger", x - half, y - half, [("helpStr", key)])

    def place_introductions(self):
        for level, kind, key in self.INTRODUCTIONS:
            if self.level.number == level and kind in self.first_at:
                self.help_at(self.road[self.first_at[kind] - 1], key)
        if self.level.number == 1:
            self.help_at(self.road[-2], "TMAZE_HELP_VAULT")

    @staticmethod
    def cell_of(x, y):
        return int(x) // mz.CELL, int(y) // mz.CELL

    def place_respiration(self):
        k = self.find(lambda j: j not in self.used, len(self.road) // 3, len(self.road) - 2)
        if k is None:
            k = len(self.road) // 2
        cx, cy = mz.center(self.road[k])
        half = fp.RESPIRATION_TRIGGER_SIZE // 2
        self.level.add("RespirationTrigger", OBJ + "RespirationTrigger", cx - half, cy - half)
        self.used.add(k)
        self.help_at(self.road[k - 1], "TMAZE_HELP_RESPIRATION")

    def dead_ends(self):
        cells = [(x, y) for y in range(mz.ROWS) for x in range(mz.COLS)]
        return [c for c in cells if self.maze.degree(c) == 1 and c not in self.on_road]

    def place_side_hazards(self):
        taken = self.occupied_cells()  # patrol routes included: their points lie in their cells
        side = [c for c in sorted(self.maze_cells())
                if c not in self.on_road and c not in taken and c not in self.lanes and self.maze.degree(c) == 2]
        self.rng.shuffle(side)
        # Obstacles the road had no room for guard the side passages instead.
        for kind in self.leftovers:
            if not side:
                break
            cell = side.pop()
            cx, cy = mz.center(cell)
            if kind in ("bat", "bigbat"):
                self.level.add("Bat", BAT, cx, cy, [("batType", "1" if kind == "bigbat" else "0")])
            elif kind == "vampire":
                self.place_side_vampire(cell)
            elif kind == "trap":
                self.place_trap(0, cell)
            elif kind == "gas":
                self.level.add("DeadlyGas", OBJ + "DeadlyGas", cx, cy + fp.SYMBOLS["DeadlyGas_Res"][1] // 2)
        for _ in range(self.want["side_traps"]):
            if side:
                self.place_trap(0, side.pop())
        for _ in range(self.want["side_gas"]):
            if side:
                cx, cy = mz.center(side.pop())
                self.level.add("DeadlyGas", OBJ + "DeadlyGas", cx, cy + fp.SYMBOLS["DeadlyGas_Res"][1] // 2)

    def maze_cells(self):
        return [(x, y) for y in range(mz.ROWS) for x in range(mz.COLS)]

    def occupied_cells(self):
        return {self.cell_of(o.x + 1, o.y - 1) for o in self.level.objects}

    def place_gold(self):
        lv = self.level
        taken = self.occupied_cells()
        count = 0
        target = 10 + lv.number
        for i in range(2, len(self.road) - 1, 2):
            cell = self.road[i]
            if i in self.used or cell in taken:
                continue
            cx, cy = mz.center(cell)
            lv.add("Gold", OBJ + "Gold", cx, cy, [("value", "1")])
            taken.add(cell)
            count += 1
            if count >= target:
                break
        ends = [c for c in self.dead_ends() if c not in taken]
        self.rng.shuffle(ends)
        for cell in ends[: 2 + lv.number // 3]:
            cx, cy = mz.center(cell)
            h = fp.SYMBOLS["GoldPile_Res"][1]
            lv.add("Gold", OBJ + "Gold", cx, cy + h // 2, [("value", "3")])
            taken.add(cell)

    def place_decorations(self):
        lv = self.level
        taken = self.occupied_cells()
        ends = [c for c in self.dead_ends() if c not in taken]
        self.rng.shuffle(ends)
        for cell in ends[:2]:
            cx, cy = mz.center(cell)
            lv.add("Treasure", OBJ + "Treasure", cx, cy + 20, [("horzFlip", flag(self.rng.chance(0.5)))])
        # Torches on the north walls along the road, vents on the side walls.
        torch_every = 5
        for i in range(1, len(self.road) - 1, torch_every):
            cell = self.road[i]
            if mz.NORTH in self.wall_sides(cell):
                x0, y0, x1, y1 = mz.free_rect(cell)
                cx, _ = mz.center(cell)
                # Hung low enough that the flame stays on this side of the wall.
                lv.add("Torch", OBJ + "Torch", cx + 18, y0 + fp.SYMBOLS["Torch_Res"][1] - 6)
        for i in range(3, len(self.road) - 1, 7):
            cell = self.road[i]
            x0, y0, x1, y1 = mz.free_rect(cell)
            sides = self.wall_sides(cell)
            if mz.EAST in sides:
                lv.add("Vent", OBJ + "Vent", x1 - 8, y0, [("isVertical", "True")])
            elif mz.SOUTH in sides:
                lv.add("Vent", OBJ + "Vent", x0, y1 - 8, [("isVertical", "False")])
