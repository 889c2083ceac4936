"""The application library: the game's own symbols, shipped beside the binary
as library.art and loaded before start-up. For now it carries the episode
loading screen and the border frame; later steps add the level, labyrinth,
minigame and cutscene art to the same package.
"""
import importlib

from demodata import flat
from demodata.art import Package, Path, Rect, Text, Use, name_tag
from demodata.levels import symbols as level_symbols

URL = "library.art"
STAGE_W, STAGE_H = 1024, 768


def glimwick_loader(pkg):
    # The bar shows n percent on frame n; the screen drives it frame by frame.
    bar = pkg.symbol("GlimwickLoaderBar", frames=100)
    bar.stop(1)
    bar.add(Rect(0, 0, 400, 24, fill=0x202830, stroke=0xFFFFFF, stroke_width=2))
    for n in range(1, 101):
        bar.add(Rect(2, 2, 396 * n / 100.0, 20, fill=0x55AA55), frames=n)
        bar.add(Text("%d%%" % n, x=0, y=28, w=400, h=20, size=14, color=0xFFFFFF, align="center",
                     selectable=False), frames=n)

    loader = pkg.symbol("GlimwickLoaderHolder")
    loader.add(Use(bar, name="mc_loaderBar", stopped=True))

    screen = pkg.symbol("GlimwickLoader")
    screen.placeholder(STAGE_W, STAGE_H, fill=0x1B2330, size=20)
    flat.put(screen, flat.zov(422, 300, 180, 161, facing="Down"))
    screen.add(flat.caption("Quarnel Dovet", 0, 160, STAGE_W, 70, size=48, bold=True, color=flat.GOLD_LIGHT))
    screen.add(flat.caption("Loading the next episode ...", 0, 520, STAGE_W, 40, size=20, color=0xC8DCF0))
    screen.add(Use(loader, name="mc_loader", x=312, y=600))


def border_box(pkg):
    # A thin frame round the stage, drawn over the HUD and the cutscenes.
    border = pkg.symbol("borderBox")
    inset = 6
    border.add(Path([("M", 0, 0), ("L", STAGE_W, 0), ("L", STAGE_W, STAGE_H), ("L", 0, STAGE_H), ("Z",),
                     ("M", inset, inset), ("L", STAGE_W - inset, inset), ("L", STAGE_W - inset, STAGE_H - inset),
                     ("L", inset, STAGE_H - inset), ("Z",)], fill=0x3A2A1A, name="frame"))
    border.add(name_tag("borderBox", x=inset + 2, y=STAGE_H - inset - 18, w=120, h=16, size=10))


# Other modules' symbols in the library: (module name, function name); the
# function takes the package and adds its symbols.
PARTS = [
    ("robot_art", "add_to_library"),
    ("minimap_art", "add_to_library"),
    ("atoms_art", "add_to_library"),
    ("synthesis_art", "add_to_library"),
    ("molecules_art", "add_to_library"),
    ("respiration_art", "add_to_library"),
    ("cutscene_art", "add_to_library"),
    ("vault_lock_art", "add_to_library"),
]


def build():
    pkg = Package(URL)
    glimwick_loader(pkg)
    border_box(pkg)
    level_symbols.add_to(pkg)
    for module_name, function_name in PARTS:
        getattr(importlib.import_module("demodata." + module_name), function_name)(pkg)
    return pkg


def write(out_dir):
    build().write(out_dir)
