"""Writes the level-select map and the twenty labyrinth levels.

Per level NN (01 to 20), under data/m1a/levels/:
  labyrinth/tmazeLevelNN.map        the level file
  labyrinth/tmazeLevelNN_map.png    the collision bitmap (black free, walls white)
  labyrinth/art/tmazeLevelNN_BG.art the background art, its picture beside it
  labyrinth/art/tmazeLevelNN_PLX.art the parallax art, on levels that have one
  map/LevelN.png                    the minimap picture
and levelSelectMap.map with its art.
"""
import os

from . import backdrops
from demodata.art import EXTENSION

from . import footprints as fp
from . import layout
from . import mapfile
from . import maze as mz
from . import raster
from . import select_map
from .png import write_png

NUM_LEVELS = 20
LEVELS = os.path.join("data", "m1a", "levels")


def has_parallax(level):
    """The lava and castle levels and the last one look down into a far layer."""
    return fp.style_of_level(level) != fp.ROCK or level == NUM_LEVELS


def write_level(app, number):
    name = "tmazeLevel%02d" % number
    folder = os.path.join(app, LEVELS, "labyrinth")
    art_folder = os.path.join(LEVELS, "labyrinth", "art")
    level = layout.build_level(number)
    grid = mz.blocks(level.maze)
    segments = mz.wall_segments(grid)
    style = fp.style_of_level(number)
    parallax = has_parallax(number)

    layers = [(".\\art\\%s_BG%s" % (name, EXTENSION), 1, 1)]
    rgb = raster.background_pixels(grid, style, segments, level.gaps)
    if parallax:
        pixels = raster.with_alpha(rgb, mz.LEVEL_W, mz.LEVEL_H, level.gaps)
        backdrops.write_picture_package(app, art_folder, name + "_BG", mz.LEVEL_W, mz.LEVEL_H, pixels, 4)
        layers.append((".\\art\\%s_PLX%s" % (name, EXTENSION), 0, 0))
        backdrops.write_picture_package(app, art_folder, name + "_PLX", mz.LEVEL_W, mz.LEVEL_H,
                                  raster.parallax_pixels(style), 3)
    else:
        backdrops.write_picture_package(app, art_folder, name + "_BG", mz.LEVEL_W, mz.LEVEL_H, rgb, 3)
    mapfile.write_level(os.path.join(folder, name + ".map"), name, layers, level.objects, segments)
    write_png(os.path.join(folder, name + "_map.png"), mz.LEVEL_W, mz.LEVEL_H, raster.collision_pixels(grid),
              level=9)
    start = mz.center(level.start_cell)
    vault = mz.center(level.vault_cell)
    write_png(os.path.join(app, LEVELS, "map", "Level%d.png" % number), raster.MINIMAP_W, raster.MINIMAP_H,
              raster.minimap_pixels(grid, start, vault))


def write_select_map(app):
    folder = os.path.join(app, LEVELS)
    backdrops.write_picture_package(app, LEVELS, "levelSelectMap_BG", select_map.MAP_W, select_map.MAP_H,
                              select_map.map_pixels(), 3)
    layers = [(".\\levelSelectMap_BG" + EXTENSION, 1, 1)]
    mapfile.write_level(os.path.join(folder, "levelSelectMap.map"), "levelSelectMap", layers,
                        select_map.icon_objects(), [])


def write_levels(app):
    write_select_map(app)
    for number in range(1, NUM_LEVELS + 1):
        write_level(app, number)
