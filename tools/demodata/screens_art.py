"""The art packages loaded after start-up: the credits and the three profile
screens.

As with the start-up art, buttons carry captions and the pictures figures;
instance names and state labels show only with the labelling switch on. The
credits package is loaded each time the credits are shown; the
profile screens' packages are queued when the start menu is made.
"""
from demodata import flat
from demodata.art import Circle, Package, Rect, Text, Use, label_names, name_tag
from demodata.shell_art import DARK, INK, LIGHT, STAGE_W, _label, hover_clip, plain_button

CREDITS_URL = "data/m1a/levels/Credits_.art"
PROFILE_URL = "data/m1a/levels/objects/_ProfileState.art"
NEW_GAME_URL = "data/m1a/levels/objects/_NewGameState.art"
DELETE_URL = "data/m1a/levels/objects/_DeleteProfileState.art"

# ---------------------------------------------------------------------- credits

# The credits screen moves its clip 84 px down and the back button a further
# 84 px, and each block 120 px right: the art is drawn for those places.
SLIDES = (("The labyrinth at dusk", 0x1B2A3A, 0x2E4A66),
          ("The synthesis lab", 0x2A1B3A, 0x4A2E66),
          ("The vault of words", 0x1B3A2A, 0x2E664A))

BLOCKS = (("Block1", "Quarnel Dovet", ["A game about chemistry, biology and word roots",
                                      "Starring Zov the robot"]),
          ("Block2", "Design and code", ["Game design: the Quarnel team",
                                         "Programming: the port crew", "Engine: tessik"]),
          ("Block3", "Art and sound", ["Pictures: the demo-art generator",
                                       "Music: Frost Waltz, Credits theme", "Voices: synthetic speech"]),
          ("Block4", "Thanks", ["Every player who found the vault", "Thanks for playing!"]))

LINE_H = 28


def _slide_scene(sym, n):
    """What each slide shows, along its foot under the scrolling credits."""
    ground = 560
    sym.add(Rect(0, ground, STAGE_W, 684 - ground, fill=flat.darker(SLIDES[n - 1][1], 0.3)))
    if n == 1:
        for i in range(7):
            sym.add(Rect(20 + i * 140, ground - 60 - (i % 3) * 30, 100, 60 + (i % 3) * 30, round=4, fill=0x26384C))
        flat.put(sym, flat.zov(120, ground - 86, 96, 86, facing="Side"))
        flat.put(sym, flat.bat(760, 180, 90, 64))
        flat.put(sym, flat.bat(880, 260, 60, 44, wings_up=False))
    elif n == 2:
        for i, liquid in enumerate((flat.GOLD, flat.METHANOL, flat.TEARGAS, flat.GLUCOSE)):
            flat.put(sym, flat.flask(90 + i * 240, ground - 110, 70, 110, liquid=liquid))
    else:
        flat.put(sym, flat.panel(90, ground - 150, 120, 150, 0x6E6E78, round=6))
        sym.add(Circle(150, ground - 75, 30, fill=flat.STEEL_LIGHT, stroke=flat.INK, stroke_width=3))
        for i in range(6):
            flat.put(sym, flat.coin(700 + (i % 3) * 50, ground - 20 - (i // 3) * 30, 22, 14))


def _slide(pkg, n, title, back, band):
    sym = pkg.symbol("CreditsSlide%d_Art" % n)
    sym.add(Rect(0, 0, STAGE_W, 684, fill=back))
    for i in range(6):
        sym.add(Rect(0, 60 + 110 * i, STAGE_W, 40, fill=band, fill_alpha=0.6))
    _slide_scene(sym, n)
    sym.add(_label(title, 20, 640, 600, h=30, size=18, color=0xC8D4E3))
    return sym


def _block(pkg, name, heading, lines):
    sym = pkg.symbol(name + "_Art")
    h = 40 + LINE_H * len(lines)
    sym.add(Rect(0, 0, 560, h, fill=INK, fill_alpha=0.55, stroke=0x6FA8DC, round=10))
    sym.add(_label(heading, 10, 4, 540, h=32, size=24, align="center"))
    for i, line in enumerate(lines):
        sym.add(_label(line, 10, 40 + LINE_H * i, 540, h=LINE_H, size=16, align="center"))
    sym.add(name_tag(name, 480, h - 16, 76, size=9, color=0x8FA8C0, align="right"))
    return sym


def credits():
    pkg = Package(CREDITS_URL, main="Credits_Main")
    background = pkg.symbol("Background_Art")
    for n, (title, back, band) in enumerate(SLIDES, start=1):
        background.add(Use(_slide(pkg, n, title, back, band), name="Slide%d" % n))

    scroller = pkg.symbol("CreditsText_Art")
    for name, heading, lines in BLOCKS:
        # Stacked by the code; placed here only so the bare art reads too.
        scroller.add(Use(_block(pkg, name, heading, lines), name=name, x=112))

    back_btn = hover_clip(pkg, "BackButton", 140, 56, up=0x8B4513, over=0xA0522D)

    clip = pkg.symbol("CreditsClip_Art")
    clip.add(Use(background, name="Background"))
    clip.add(Use(scroller, name="Credits", y=600))
    clip.add(Use(back_btn, name="BackButton", x=860, y=-150, stopped=True))

    main = pkg.symbol("Credits_Main")
    main.add(Use(clip, name="CreditsClip"))
    return pkg


# -------------------------------------------------------------- profile screens

ICONS = ((0x8B8B8B, "Empty"), (0xE07A5F, "icon 2"), (0x3D85C6, "icon 3"), (0x6AA84F, "icon 4"),
         (0xF1C232, "icon 5"))
# The hair and shirt of the face on each profile icon.
FACES = ((0x5A3A22, 0xF5F5F5), (0x1E1E1E, 0xF1C232), (0xC0642A, 0x3D85C6), (0xE8C872, 0xE07A5F))


def _icon_face(sym, n, x, y, w, h, frames):
    hair, shirt = FACES[(n - 2) % len(FACES)]
    flat.put(sym, flat.kid_face(x, y, w, h, hair=hair, shirt=shirt), frames=frames)


def _slot(pkg, name, with_name_field=False):
    """A slot clip: frame 1 an empty slot, frame n (2 to 5) the picture of icon n."""
    sym = pkg.symbol(name + "_Art", frames=len(ICONS))
    for n, (fill, words) in enumerate(ICONS, start=1):
        sym.stop(n)
        sym.add(Rect(0, 0, 160, 160, fill=fill, stroke=LIGHT, stroke_width=2, round=12), frames=n)
        if n == 1:
            sym.add(flat.caption(words, 4, 60, 152, 30, size=16), frames=n)
        else:
            _icon_face(sym, n, 30, 14, 100, 110, n)
            sym.add(name_tag(words, 4, 100, 152, h=20, size=12, align="center"), frames=n)
    sym.add(name_tag(name, 4, 6, 152, size=12, align="center"))
    if with_name_field:
        sym.add(Text("profile_name" if label_names() else "", name="profile_name", x=4, y=130, w=152, h=22, size=13, color=INK,
                     align="center", selectable=False))
    return sym


def _screen_frame(sym, title, name):
    sym.add(Rect(0, 0, STAGE_W, 768, fill=DARK))
    sym.add(flat.caption(title, 0, 40, STAGE_W, 44, size=32, bold=True))
    sym.add(name_tag(name, 0, 90, STAGE_W, h=20, size=12, color=0x8FA8C0, align="center"))


def profile_state():
    pkg = Package(PROFILE_URL, main="ProfileState_Main")
    art = pkg.symbol("ProfileScreen_Art")
    _screen_frame(art, "Who is playing?", "_ProfileState")
    slot_syms = [_slot(pkg, "mc_slot_%d" % n) for n in range(1, 5)]
    for n, sym in enumerate(slot_syms):
        art.add(Use(sym, name="mc_slot_%d" % (n + 1), x=112 + 210 * n, y=180, stopped=True))
    art.add(_label("ti_password" if label_names() else "Password", 362, 380, 300, size=12))
    art.add(Rect(362, 400, 300, 34, fill=LIGHT, stroke=INK))
    art.add(Text("", name="ti_password", x=366, y=404, w=292, h=26, size=16, color=INK, input=True,
                 password=True, max_chars=16))
    art.add(plain_button("b_back_btn", 262, 500, 200, 56, 0x8B4513, 0xA0522D, 0x5C2E0B))
    art.add(plain_button("b_delete_btn", 562, 500, 200, 56, 0x8B2E2E, 0xB84040, 0x5C1E1E))
    main = pkg.symbol("ProfileState_Main")
    main.add(Use(art, name="ProfileScreen"))
    return pkg


def delete_profile_state():
    pkg = Package(DELETE_URL, main="DeleteProfileState_Main")
    art = pkg.symbol("ProfileDeleteScreen_Art")
    _screen_frame(art, "Delete a profile", "_DeleteProfileState")
    for n in range(1, 5):
        art.add(Use(_slot(pkg, "mc_slot_%d" % n, with_name_field=True), name="mc_slot_%d" % n,
                    x=112 + 210 * (n - 1), y=180, stopped=True))
    art.add(plain_button("b_back_btn", 412, 500, 200, 56, 0x8B4513, 0xA0522D, 0x5C2E0B))
    main = pkg.symbol("DeleteProfileState_Main")
    main.add(Use(art, name="ProfileDeleteScreen"))
    return pkg


def new_game_state():
    pkg = Package(NEW_GAME_URL, main="NewGameState_Main")
    image = pkg.symbol("mc_image_Art", frames=4)
    for n, (fill, _) in enumerate(ICONS[1:], start=1):
        image.stop(n)
        image.add(Rect(10, 10, 120, 100, fill=fill, round=10), frames=n)
        _icon_face(image, n + 1, 30, 14, 80, 94, n)
        image.add(name_tag("mc_image %d" % n, 10, 50, 120, size=12, align="center"), frames=n)

    art = pkg.symbol("ProfileCreateScreen_Art")
    _screen_frame(art, "Make a new profile", "_NewGameState")
    for n in range(1, 5):
        box = pkg.symbol("mc_container_%d_Art" % n, frames=2, labels={1: "unselected", 2: "selected"})
        box.stop(1, 2)
        box.add(Rect(0, 0, 140, 150, fill=0x2E3A4A, stroke=0x6A7A8A, stroke_width=2, round=12), frames=1)
        box.add(Rect(0, 0, 140, 150, fill=0x2E3A4A, stroke=0xFFD700, stroke_width=5, round=12), frames=2)
        box.add(Use(image, name="mc_image", stopped=True))
        box.add(name_tag("mc_container_%d" % n, 4, 114, 132, size=11, align="center"))
        box.add(name_tag("unselected", 4, 130, 132, size=10, align="center"), frames=1)
        box.add(name_tag("selected", 4, 130, 132, size=10, align="center"), frames=2)
        box.add(flat.check_mark(118, 132, 20, color=0xFFD700), frames=2)
        art.add(Use(box, name="mc_container_%d" % n, x=142 + 190 * (n - 1), y=170, stopped=True))
    art.add(_label("tf_profile_name" if label_names() else "Your name", 362, 360, 300, size=12))
    art.add(Rect(362, 380, 300, 34, fill=LIGHT, stroke=INK))
    art.add(Text("", name="tf_profile_name", x=366, y=384, w=292, h=26, size=16, color=INK, input=True))
    art.add(plain_button("b_back_btn", 262, 500, 200, 56, 0x8B4513, 0xA0522D, 0x5C2E0B))
    art.add(plain_button("b_accept_btn", 562, 500, 200, 56, 0x2E8B57, 0x3CB371, 0x1E5B37))
    main = pkg.symbol("NewGameState_Main")
    main.add(Use(art, name="ProfileCreateScreen"))
    return pkg


def write(out_dir):
    for build in (credits, profile_state, new_game_state, delete_profile_state):
        build().write(out_dir)
