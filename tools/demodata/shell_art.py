"""The art packages that start-up loads: the start menu, the HUD, the help
pages and the two pause menus.

Buttons and labels carry the words a player reads, panels and portraits are
drawn in the flat style of demodata.flat; the instance names the code looks
up and the labels of state clips are printed only with the labelling switch
on (art.name_tag). Positions are stage pixels: the game window sits at
(155, 85) and is 700 x 600; around it the HUD's strips and bottom band hold
the bar, the portraits, the dialog line and the buttons.
"""
import re

from demodata import flat, tj_art
from demodata.art import Button, Circle, Look, Package, Path, Poly, Rect, Text, Use, label_names, name_tag

STAGE_W, STAGE_H = 1024, 768
GAME_X, GAME_Y, GAME_W, GAME_H = 155, 85, 700, 600

START_MENU_URL = "data/m1a/levels/objects/StartMenu.art"
UI_URL = "data/m1a/levels/UI_.art"
HELP_URL = "data/m1a/levels/objects/HelpScreens_.art"
PAUSE_URL = "data/m1a/levels/objects/PauseMenu_.art"
SYNTH_PAUSE_URL = "data/m1a/levels/objects/SynthPause.art"

# The HUD moves its three frame pieces into strips at x 324, 1394 and 324 and
# sets each piece's x to -380, so a piece's own drawing sits this far right of
# where it shows on the stage.
PIECE_X = -380
TOP_STRIP_X, RIGHT_STRIP_X, LEFT_STRIP_X = 324, 1394, 324

# The cover's square (x, y, side) round the robot's drawing, from its origin.
COVER_BOX = (-30, -49, 60)

DARK = 0x1E2633
FRAME = flat.PANEL
LIGHT = 0xFFFFFF
INK = 0x000000

# The words on the buttons. The string tables hold no button captions, so
# they are the game's own here; a name not listed reads as its words
# ("b_accept_btn" as "Accept").
CAPTIONS = {
    "PlayButton": "Play", "CreditsButton": "Credits", "SettingsButton": "Settings",
    "ContinueButton": "Continue", "QuitButton": "Quit", "BackButton": "Back", "BackBtn": "Back",
    "AudioBtn": "Sound", "HelpBtn": "Help", "PauseBtn": "Pause", "b_accept_btn": "OK",
}


def caption_for(name):
    """The word a player reads on the button or clip of this name."""
    if name.endswith("_Art"):
        name = name[:-len("_Art")]
    if name in CAPTIONS:
        return CAPTIONS[name]
    core = re.sub(r"^(mc_|b_|btn_)", "", name)
    core = re.sub(r"(_?[Bb]utton|_?[Bb]tn|_?[Bb]ttn)$", "", core)
    words = re.sub(r"([a-z])([A-Z])", r"\1 \2", core).replace("_", " ").strip()
    return words[:1].upper() + words[1:].lower() if words else ""


def _label(text, x, y, w, h=18, size=12, color=LIGHT, align="left", **more):
    return Text(text, x=x, y=y, w=w, h=h, size=size, color=color, align=align, selectable=False, **more)


def state_clip(pkg, name, w, h, states, extra_frames=None, caption=None, icon=None):
    """A clip with one labelled frame per state, each an authored stop, drawn
    as a button in that state with the caption a player reads (by default the
    name's, see caption_for; "" for none). states: [(label, fill)] in frame
    order. extra_frames: (label, count, fills) appended after the states, a
    run that plays through. icon(label, dy) gives extra items per state."""
    words = caption_for(name) if caption is None else caption
    return flat.state_art(pkg, name + "_Art", w, h, states, caption=words, icon=icon, extra_frames=extra_frames)


def plain_button(name, x, y, w, h, up, over, down, caption=None):
    """A plain button: its own up, over and down looks, with the caption a
    player reads (by default the name's, see caption_for)."""
    words = caption or caption_for(name)
    btn = flat.button(name, x, y, w, h, words, fills=(up, over, down))
    if label_names():
        for _tag, look in btn.looks[:3]:
            look.elements.append(name_tag(name, 4, 2, w - 8, size=9, align="center"))
    return btn


def hover_clip(pkg, name, w, h, up=0x2E6B9E, over=0x4A90C8, caption=None, icon=None):
    """An animated clip button: frames "up" and "over"."""
    return state_clip(pkg, name, w, h, [("up", up), ("over", over)], caption=caption, icon=icon)


# ----------------------------------------------------------------- start menu

def _play_face(label, dy):
    # The triangle left, the word right: the button's middle stays its green.
    return [Poly([(44, 20 + dy), (44, 48 + dy), (68, 34 + dy)], fill=LIGHT, stroke=flat.INK, stroke_width=1.5),
            flat.caption("Play", 118, dy, 96, 67, size=28, bold=True, align="left")]


def _title_scene(main):
    """Night sky, the labyrinth's wall along the foot of the screen, Zov on
    the left and two bats on the right of the buttons."""
    main.add(Rect(0, 0, STAGE_W, STAGE_H, fill=flat.NIGHT))
    for i in range(40):
        # A fixed scatter of stars above the wall.
        sx, sy = (i * 389 + 57) % STAGE_W, 20 + (i * 211) % 560
        if 100 < sx < 920 and 80 < sy < 250:
            continue
        main.add(Circle(sx, sy, 1 + (i % 3) * 0.6, fill=0xE8EEF8, fill_alpha=0.5 + (i % 4) * 0.12))
    main.add(Circle(880, 70, 34, fill=0xF3F0D8))
    main.add(Circle(866, 62, 34, fill=flat.NIGHT))
    # The wall: stone blocks from y 640 down.
    main.add(Rect(0, 640, STAGE_W, STAGE_H - 640, fill=0x4A4038))
    for row, y in enumerate(range(640, STAGE_H, 32)):
        for column in range(-1, STAGE_W // 64 + 1):
            bx = column * 64 + (32 if row % 2 else 0)
            left, right = max(bx + 2, 1), min(bx + 62, STAGE_W - 1)
            if right - left > 8:
                main.add(Rect(left, y + 2, right - left, 28, round=4, fill=0x6B5C4E, stroke=0x2E2722, stroke_width=2))
    flat.put(main, flat.zov(150, 486, 174, 156, facing="Side"))
    flat.put(main, flat.bat(760, 300, 112, 80, wings_up=True))
    flat.put(main, flat.bat(850, 430, 70, 50, wings_up=False))
    for i in range(5):
        flat.put(main, flat.coin(640 + i * 46, 626 - (i % 2) * 6, 12, 10))


def start_menu():
    pkg = Package(START_MENU_URL, main="StartMenu_Main")
    play = hover_clip(pkg, "PlayButton", 220, 70, up=0x2E8B57, over=0x3CB371, caption="",
                      icon=_play_face)

    settings = pkg.symbol("Settings_Art")
    flat.put(settings, flat.guard(-1, -1, 402, 222))
    flat.put(settings, flat.panel(0, 0, 400, 220, DARK, rim=0x6FA8DC, round=12))
    settings.add(flat.caption("Picture quality", 10, 8, 380, 30, size=18, bold=True))
    high = hover_clip(pkg, "High", 150, 50)
    low = hover_clip(pkg, "Low", 150, 50)
    back = hover_clip(pkg, "Back", 150, 50, up=0x8B4513, over=0xA0522D)
    settings.add(Use(high, name="High", x=40, y=52, stopped=True))
    settings.add(Use(low, name="Low", x=210, y=52, stopped=True))
    settings.add(Use(back, name="Back", x=125, y=140, stopped=True))

    main = pkg.symbol("StartMenu_Main")
    _title_scene(main)
    flat.put(main, flat.panel(112, 90, 800, 150, 0x22364D, rim=0x6FA8DC, round=20, rim_width=3))
    main.add(flat.caption("Quarnel Dovet", 112, 104, 800, 70, size=48, bold=True, color=flat.GOLD_LIGHT))
    main.add(flat.caption("Zov and the labyrinth of word roots", 112, 176, 800, 36, size=20, color=0xC8DCF0))
    main.add(name_tag("StartMenu", 120, 96, 200, size=10))
    main.add(Use(play, name="PlayButton", x=402, y=280, stopped=True))
    main.add(plain_button("CreditsButton", 422, 370, 180, 50, 0x6A5ACD, 0x7B68EE, 0x483D8B))
    main.add(plain_button("SettingsButton", 422, 436, 180, 44, 0x556B2F, 0x6B8E23, 0x3B4A20))
    main.add(Use(settings, name="Settings", x=312, y=520))
    return pkg


# ------------------------------------------------------------------------ HUD

def _strip_piece(pkg, name, stage_x, strip_x, y, w, h):
    """A frame piece drawn where it shows once the HUD has moved it into its strip."""
    sym = pkg.symbol(name + "_Art")
    local_x = stage_x - strip_x - PIECE_X
    sym.add(Rect(local_x, y, w, h, fill=FRAME, stroke=0x10161F, stroke_width=2))
    # A bevel just inside the edge and a rivet in each corner.
    sym.add(Rect(local_x + 5, y + 5, w - 10, h - 10, round=8, stroke=flat.PANEL_LIGHT, stroke_width=2))
    sym.add(Rect(local_x + 7, y + 7, w - 14, h - 14, round=7, stroke=flat.PANEL_DARK, stroke_width=1))
    for rx in (local_x + 13, local_x + w - 13):
        for ry in (y + 13, y + h - 13):
            sym.add(Circle(rx, ry, 3, fill=flat.STEEL_LIGHT, stroke=flat.PANEL_DARK, stroke_width=1))
    sym.add(name_tag(name, local_x + 18, y + 4, min(w - 24, 120), size=11, color=0xC8D4E3))
    return sym


AMMO = (("mc_glucoseButton", "glucoseText", 84, flat.GLUCOSE, "Glucose"),
        ("mc_methanolButton", "methanolText", 180, flat.METHANOL, "Methanol"),
        ("mc_teargasButton", "teargasText", 276, flat.TEARGAS, "Tear gas"))


def _ammo_icon(name, dy):
    if name == "mc_glucoseButton":
        return flat.sugar_cube(9, 9 + dy, 22)
    if name == "mc_methanolButton":
        return flat.flask(11, 6 + dy, 18, 28)
    return flat.spray_can(7, 7 + dy, 26, 26)


def _ammo_button(name, x, y, fill, letter):
    """An ammunition button: the kind's picture on a plate; over brightens it
    under a gold rim, down (also the look of a button held ready) is gold."""
    size = 40

    def look(body, rim, dy, state):
        items = [Rect(0, 0, size, size, round=6, fill=flat.SHADOW, fill_alpha=0.35),
                 Rect(1, 1 + dy, size - 2, size - 4, fill=body, stroke=rim, round=6, stroke_width=2)]
        items.extend(_ammo_icon(name, dy))
        items.append(name_tag(state, 0, 28, size, h=12, size=8, color=INK, align="center"))
        return Look(elements=[i for i in items if i is not None])

    return Button(up=look(fill, flat.INK, 0, "up"), over=look(flat.lighter(fill, 0.5), flat.GOLD, 0, "over"),
                  down=look(0xFFD700, flat.INK, 2, "down"),
                  hit=Look(elements=[Rect(0, 0, size, size, fill=INK)]), name=name, x=x, y=y)


def _field_text(name, player_text):
    """The default text of a field the code writes: its name for checking the
    art, else what the field shows before the code's first write."""
    return name if label_names() else player_text


def _speaker(label, dy):
    on = label.startswith("on")
    items = [Rect(34, 16 + dy, 8, 14, fill=LIGHT, stroke=flat.INK, stroke_width=1),
             Poly([(42, 16 + dy), (54, 8 + dy), (54, 38 + dy), (42, 30 + dy)], fill=LIGHT, stroke=flat.INK,
                  stroke_width=1)]
    if on:
        for r in (7, 12):
            items.append(Path([("M", 58, 23 + dy - r), ("Q", 58 + r * 1.1, 23 + dy, 58, 23 + dy + r)], stroke=LIGHT,
                              stroke_width=2.5))
    else:
        items.append(Path([("M", 60, 15 + dy), ("L", 74, 31 + dy), ("M", 74, 15 + dy), ("L", 60, 31 + dy)],
                          stroke=flat.LAMP_RED, stroke_width=3.5))
    return items


def _question(label, dy):
    return [flat.caption("?", 0, dy, 110, 47, size=30, bold=True)]


# Where the HUD writes a menu button's word, under the button.
MENU_LABEL_Y, MENU_LABEL_H = 52, 18


def _pause_bars(label, dy):
    # The word goes with the button: the HUD shows its label on screens that
    # hide the pause button (the map, the synthesis menu), where a lone
    # "Pause" would offer what is not there.
    ink = 0xB0B0B0 if label == "disabled" else LIGHT
    return [Rect(42, 11 + dy, 9, 25, round=2, fill=ink, stroke=flat.INK, stroke_width=1),
            Rect(59, 11 + dy, 9, 25, round=2, fill=ink, stroke=flat.INK, stroke_width=1),
            Text("Pause", x=0, y=MENU_LABEL_Y, w=110, h=MENU_LABEL_H, size=12, color=LIGHT, align="center",
                 bold=True, selectable=False)]


def _back_arrow(label, dy):
    ink = 0xB0B0B0 if label == "disabled" else LIGHT
    return [Poly([(12, 23 + dy), (26, 12 + dy), (26, 19 + dy), (36, 19 + dy), (36, 27 + dy), (26, 27 + dy),
                  (26, 34 + dy)], fill=ink, stroke=flat.INK, stroke_width=1),
            flat.caption("Back", 38, dy, 66, 47, size=18, bold=True, color=ink)]


def _portrait(pkg, name, who, back, face):
    sym = pkg.symbol(name + "_Art")
    flat.put(sym, flat.guard(0, 0, 76, 74, outline=True))
    flat.put(sym, flat.panel(0, 0, 76, 74, back, round=8, shine=False))
    flat.put(sym, face(8, 4, 60, 52))
    sym.add(Rect(4, 56, 68, 15, round=5, fill=flat.INK, fill_alpha=0.65))
    sym.add(flat.caption(who, 4, 56, 68, 15, size=11, bold=True))
    sym.add(name_tag(name, 2, 2, 72, size=9, align="center"))
    return sym


def _resp_lamp(pkg):
    """The respiration light: a lamp whose bulb glows green, yellow or red."""
    states = (("green", flat.LAMP_GREEN), ("yellow", flat.LAMP_YELLOW), ("red", flat.LAMP_RED))
    sym = pkg.symbol("respInd_Art", frames=len(states))
    flat.put(sym, flat.guard(0, 0, 120, 50, outline=True))
    flat.put(sym, flat.panel(0, 0, 120, 50, flat.PANEL_DARK, round=10, shine=False))
    sym.add(Rect(8, 8, 34, 34, round=17, fill=flat.STEEL_DARK, stroke=flat.INK, stroke_width=1.5))
    for n, (label, colour) in enumerate(states, start=1):
        sym.label(n, label)
        sym.stop(n)
        sym.add(Circle(25, 25, 16, fill=colour, fill_alpha=0.35), frames=n)
        sym.add(Circle(25, 25, 11, fill=colour, stroke=flat.darker(colour, 0.4), stroke_width=1.5), frames=n)
        sym.add(Circle(21, 21, 3.5, fill=LIGHT, fill_alpha=0.75), frames=n)
        sym.add(name_tag(label, 46, 22, 70, h=12, size=8), frames=n)
    sym.add(flat.caption("Breath", 46, 2, 70, 22, size=13, bold=True, align="left"))
    sym.add(name_tag("respInd", 46, 35, 70, h=12, size=8))
    return sym


def _loader(pkg):
    """The loading animation: a ring of twelve dots, one lit per frame."""
    import math
    bobble = pkg.symbol("bobblehead_Art", frames=12)
    bobble.add(Rect(0, 0, 96, 74, fill=DARK, stroke=LIGHT, round=8))
    bobble.add(flat.caption("Loading", 0, 52, 96, 20, size=11))
    for f in range(1, 13):
        for i in range(12):
            a = i * math.pi / 6
            lit = (i - (f - 1)) % 12
            colour = flat.GOLD if lit == 0 else flat.mix(flat.GOLD, DARK, min(1.0, 0.25 + lit * 0.07))
            bobble.add(Circle(48 + 18 * math.sin(a), 28 - 18 * math.cos(a), 3.2 if lit == 0 else 2.5, fill=colour),
                       frames=f)
    bobble.add(name_tag("bobblehead", 2, 2, 92, size=9, align="center"))
    return bobble


def hud():
    pkg = Package(UI_URL, main="UI_Main")

    top = _strip_piece(pkg, "ui_top", 0, TOP_STRIP_X, 0, STAGE_W, GAME_Y)
    left = _strip_piece(pkg, "ui_left", 0, LEFT_STRIP_X, GAME_Y, GAME_X, STAGE_H - GAME_Y)
    right = _strip_piece(pkg, "ui_right", GAME_X + GAME_W, RIGHT_STRIP_X, GAME_Y,
                         STAGE_W - GAME_X - GAME_W, STAGE_H - GAME_Y)
    # The game's name in the top strip's free right end.
    title_x = 862 - TOP_STRIP_X - PIECE_X
    flat.put(top, flat.star(title_x + 10, 42, 9, stroke=flat.GOLD_DARK))
    top.add(flat.caption("Quarnel", title_x + 22, 20, 130, 22, size=16, bold=True, color=flat.GOLD_LIGHT,
                         align="left"))
    top.add(flat.caption("Dovet", title_x + 22, 42, 130, 22, size=16, bold=True, color=flat.GOLD_LIGHT,
                         align="left"))

    bar = pkg.symbol("uiBar_Art")
    bar.add(Rect(0, 0, 380, 70, fill=0xD9DEE5, stroke=INK, round=10))
    bar.add(Rect(10, 3, 360, 7, round=3, fill=0xEEF1F5))
    bar.add(name_tag("uiBar", 4, 0, 100, size=9, color=INK))
    bar.add(Rect(4, 16, 72, 36, fill=0x3B3B3B, round=6))
    flat.put(bar, flat.coin(14, 34, 7, 7))
    bar.add(Text(_field_text("goldText", "0 / 0"), name="goldText", x=6, y=26, w=68, h=20, size=12, color=LIGHT,
                 align="center", selectable=False))
    for name, text_name, x, fill, words in AMMO:
        bar.add(_ammo_button(name, x, 14, fill, words))
        bar.add(_label(name if label_names() else words, x - 4, 56, 96, h=12, size=8, color=INK))
        # A mid-tone plate: a full count turns yellow, any other is black, and both must read.
        bar.add(Rect(x + 42, 20, 50, 30, fill=0x7F8C9A, stroke=INK, round=5))
        bar.add(Text(_field_text(text_name, "x 0"), name=text_name, x=x + 44, y=25, w=46, h=20, size=12, color=INK,
                     align="center", selectable=False))

    help_bg = pkg.symbol("HelpBg_Art")
    # Centred on its origin: the help triggers size it round the text they centre there.
    help_bg.add(Rect(-150, -40, 300, 80, fill=0xFFF8DC, fill_alpha=0.95, stroke=0x8B7355, stroke_width=2,
                     round=10))
    help_bg.add(name_tag("MessageBox: HelpBg", -146, 24, 292, size=9, color=0x8B7355, align="right"))
    message = pkg.symbol("MessageBox_Art")
    message.add(Use(help_bg, name="HelpBg"))
    message.add(Text(_field_text("HelpText", ""), name="HelpText", x=-140, y=-14, w=280, h=28, size=14, color=INK,
                     align="center", multiline=True, wrap=True, selectable=False))

    password = pkg.symbol("Password_Art")
    password.add(name_tag("Password", 140, 2, 100, size=9, color=0xC8D4E3, align="right"))
    password.add(Text(_field_text("PasswordLabel", ""), name="PasswordLabel", x=0, y=0, w=240, h=18, size=12,
                      color=LIGHT, selectable=False))
    password.add(Rect(0, 20, 240, 28, fill=LIGHT, stroke=INK))
    password.add(Rect(1, 21, 238, 3, fill=0xC8CED6))
    password.add(Text(_field_text("PasswordText", ""), name="PasswordText", x=2, y=22, w=236, h=24, size=14,
                      color=INK, input=True, max_chars=24))

    dialog = pkg.symbol("LevelSelectText_Art")
    dialog.add(name_tag("LevelSelectText", 0, 50, 560, size=9, color=0x6A7A8A, align="right"))
    dialog.add(Text(_field_text("dialogText", ""), name="dialogText", x=0, y=0, w=740, h=64, size=14, color=INK,
                    multiline=True, wrap=True, selectable=False))

    box = pkg.symbol("ZovDialogBox_Art")
    box.add(Rect(0, 0, 760, 74, fill=0xF0F4F8, stroke=INK, stroke_width=2, round=12))
    box.add(Rect(12, 4, 736, 6, round=3, fill=LIGHT))
    box.add(Poly([(0, 30), (8, 24), (8, 40)], fill=0xF0F4F8))
    box.add(name_tag("ZovDialogBox", 664, 58, 92, size=9, color=0x6A7A8A, align="right"))

    zov = _portrait(pkg, "BOBUI", "Zov", 0x4A7FB0, lambda x, y, w, h: flat.zov_face(x + 6, y, w - 12, h))
    tj = _portrait(pkg, "TJUI", "TJ", 0xCD853F, tj_art.portrait)
    bobble = _loader(pkg)
    resp = _resp_lamp(pkg)

    hint = pkg.symbol("mc_glucoseHintText_Art", frames=2, labels={1: "show", 2: "hide"})
    hint.stop(1, 2)
    hint.add(Rect(0, 0, 300, 26, fill=0xFFFACD, stroke=INK, round=6), frames=1)
    flat.put(hint, flat.sugar_cube(5, 4, 18), frames=1)
    hint.add(_label("mc_glucoseHintText (show): aim, then let go to throw" if label_names()
                    else "Aim with the pointer, then let go to throw", 28, 5, 268, size=11, color=INK), frames=1)

    audio = state_clip(pkg, "AudioBtn", 110, 50, [("onUp", 0x2E6B9E), ("onOver", 0x4A90C8),
                                                  ("offUp", 0x5A5A5A), ("offOver", 0x808080)],
                       caption="", icon=_speaker)
    help_btn = state_clip(pkg, "HelpBtn", 110, 50, [("up", 0x2E6B9E), ("down", 0x1B3F5E)], caption="",
                          icon=_question)

    def run_fill(i):
        return 0x4A90C8 if i % 2 == 0 else 0x6FB0E0

    pause = state_clip(pkg, "PauseBtn", 110, 50, [("up", 0x2E6B9E), ("down", 0x1B3F5E),
                                                  ("disabled", 0x606060)], ("transition", 8, run_fill),
                       caption="", icon=_pause_bars)
    back = state_clip(pkg, "BackBtn", 110, 50, [("up", 0x8B4513), ("down", 0x5C2E0B),
                                                ("disabled", 0x606060)], ("transition", 8, run_fill),
                      caption="", icon=_back_arrow)

    # The HUD puts the cover's origin on the robot's, which stands at the
    # bottom middle of its drawing (x -15..14, y -32..-6): drawn round that
    # drawing, a click on Zov lands on the cover, and its middle on Zov steers
    # him nowhere.
    cover = pkg.symbol("mc_playerCover_Art")
    cover_x, cover_y, cover_size = COVER_BOX
    middle_x, middle_y = cover_x + cover_size / 2.0, cover_y + cover_size / 2.0
    cover.add(Rect(cover_x, cover_y, cover_size, cover_size, fill=0xFFFF66, fill_alpha=0.35, stroke=0xFFFF00,
                   stroke_width=2, round=10))
    cover.add(Circle(middle_x, middle_y, 22, stroke=0xFFFFFF, stroke_width=2, stroke_alpha=0.8))
    cover.add(name_tag("mc_playerCover", cover_x, middle_y - 8, cover_size, h=16, size=8, color=INK,
                       align="center"))

    art = pkg.symbol("UI_Hud")
    art.add(Use(top, name="ui_top", x=PIECE_X))
    art.add(Use(left, name="ui_left", x=PIECE_X))
    art.add(Use(right, name="ui_right", x=PIECE_X))
    # The band under the game window; the strips cover the other three sides.
    art.add(Rect(GAME_X, GAME_Y + GAME_H, GAME_W, STAGE_H - GAME_Y - GAME_H, fill=FRAME))
    art.add(Rect(GAME_X, GAME_Y + GAME_H, GAME_W, 4, fill=flat.PANEL_DARK))
    art.add(Use(bar, name="uiBar", x=170, y=12))
    art.add(Use(box, name="ZovDialogBox", x=90, y=690))
    art.add(Use(dialog, name="LevelSelectText", x=100, y=696))
    art.add(Use(zov, name="BOBUI", x=8, y=690))
    art.add(Use(tj, name="TJUI", x=8, y=690))
    art.add(Use(bobble, name="bobblehead", x=900, y=690))
    art.add(Use(resp, name="respInd", x=18, y=110, frame="green"))
    art.add(Use(hint, name="mc_glucoseHintText", x=170, y=90, frame="hide"))
    art.add(Use(password, name="Password", x=600, y=14))
    # The pause button draws its own word (see _pause_bars): its label stays, empty.
    for clip, label, words, y in ((audio, "AudioLbl", "Sound", 110),
                                  (help_btn, "HelpLbl", "Help", 200),
                                  (pause, "PauseLbl", "", 290)):
        art.add(Use(clip, name=clip.name[:-len("_Art")], x=885, y=y, stopped=True))
        shown = "%s: %s" % (label, words) if label_names() else words
        art.add(Text(shown, name=label, x=885, y=y + MENU_LABEL_Y, w=110, h=MENU_LABEL_H, size=12, color=LIGHT,
                     align="center", bold=True, selectable=False))
    art.add(Use(back, name="BackBtn", x=885, y=400, stopped=True))
    art.add(Use(cover, name="mc_playerCover", x=475, y=355))
    art.add(Use(message, name="MessageBox", x=505, y=170))

    main = pkg.symbol("UI_Main")
    main.add(Use(art, name="UI_Hud"))
    return pkg


# ------------------------------------------------------------- help and pause

HELP_PAGES = (
    ("LevelSelect", "The map", 0x2F4F4F,
     ["Choose a level on the map and press the glowing box to play it.",
      "Type a level password into the field to unlock the level after it."]),
    ("Labyrinth", "In the labyrinth", 0x354A21,
     ["Press and hold: Zov drives towards the pointer.",
      "Glucose lures bats, tear gas drives vampires off, methanol boosts."]),
    ("Glucose", "Making glucose", 0x5A4A1A,
     ["Shoot carbon dioxide and water apart.",
      "Drag six carbon atoms, then oxygen and hydrogen, into the template."]),
    ("Methanol", "Making methanol", 0x1A4A5A,
     ["Shoot the molecules apart.",
      "Build two methanol molecules: one carbon, one oxygen, four hydrogen each."]),
    ("TearGas", "Making tear gas", 0x2A5A2A,
     ["Mark the four bouncing methanol molecules.",
      "Drag three carbons and fill both oxygen zones."]),
    ("Synthesis", "The synthesis lab", 0x4A2A5A,
     ["Pick a recipe to make ammunition, or watch a synthesis run by itself.",
      "Each finished recipe adds 25 units, at most 99."]),
)


def _help_pictures(pages, label, frame):
    """A row of small figures at the foot of a page: what the page is about."""
    y = GAME_Y + GAME_H - 200
    cx = GAME_X + GAME_W / 2.0
    if label == "LevelSelect":
        for i, state in enumerate(("open", "done", "locked")):
            x = cx - 130 + i * 100
            flat.put(pages, flat.panel(x, y, 60, 70, 0x8C7458 if state != "locked" else 0x707070, round=8,
                                       shine=False), frames=frame)
            if state == "locked":
                flat.put(pages, flat.padlock(x + 30, y + 40, 30), frames=frame)
            else:
                pages.add(flat.caption(str(i + 1), x, y + 8, 60, 40, size=26, bold=True), frames=frame)
            if state == "done":
                pages.add(flat.check_mark(x + 30, y + 56, 20), frames=frame)
    elif label == "Labyrinth":
        flat.put(pages, flat.zov(cx - 200, y, 87, 78, facing="Side"), frames=frame)
        flat.put(pages, flat.sugar_cube(cx - 80, y + 30, 36), frames=frame)
        flat.put(pages, flat.bat(cx - 20, y + 5, 84, 64), frames=frame)
        flat.put(pages, flat.cloud(cx + 90, y + 10, 90, 60, flat.TEARGAS, alpha=0.9), frames=frame)
    else:
        drawings = {"Glucose": flat.sugar_cube(cx - 30, y + 10, 60),
                    "Methanol": flat.flask(cx - 25, y, 50, 80),
                    "TearGas": flat.spray_can(cx - 40, y + 5, 80, 75),
                    "Synthesis": flat.flask(cx - 90, y, 50, 80, liquid=flat.GOLD) +
                    flat.flask(cx + 40, y, 50, 80, liquid=flat.TEARGAS)}
        flat.put(pages, drawings[label], frames=frame)


def help_screens():
    pkg = Package(HELP_URL, main="HelpScreens_Main")
    pages = pkg.symbol("HelpScreens_Main", frames=len(HELP_PAGES))
    for n, (label, title, fill, lines) in enumerate(HELP_PAGES, start=1):
        pages.label(n, label)
        pages.stop(n)
        # The page covers the whole game window, opaque: whatever the HUD shows
        # over the window (a help tip's box, the ammunition bar in the
        # synthesis menu) stays hidden behind it instead of running into it.
        pages.add(Rect(GAME_X + 1.5, GAME_Y + 1.5, GAME_W - 3, GAME_H - 3, fill=fill, stroke=LIGHT, stroke_width=3,
                       round=6), frames=n)
        pages.add(Circle(GAME_X + 96, GAME_Y + 98, 22, fill=flat.GOLD, stroke=flat.INK, stroke_width=2), frames=n)
        pages.add(flat.caption("?", GAME_X + 74, GAME_Y + 76, 44, 44, size=26, bold=True, color=flat.INK), frames=n)
        pages.add(flat.caption(title, GAME_X + 60, GAME_Y + 78, GAME_W - 120, 40, size=26, bold=True), frames=n)
        for i, line in enumerate(lines):
            pages.add(_label(line, GAME_X + 70, GAME_Y + 150 + 40 * i, GAME_W - 140, h=36, size=16,
                             multiline=True, wrap=True), frames=n)
        _help_pictures(pages, label, n)
        pages.add(name_tag("HelpScreens_ frame \"%s\"" % label, GAME_X + 60, GAME_Y + GAME_H - 100,
                           GAME_W - 120, h=18, size=11, align="center"), frames=n)
    return pkg


def _pause_menu(url, main_name, title, fill):
    pkg = Package(url, main=main_name)
    quit_btn = state_clip(pkg, "QuitButton", 200, 56, [("up", 0x8B2E2E), ("over", 0xB84040)])
    continue_btn = state_clip(pkg, "ContinueButton", 200, 56, [("up", 0x2E8B57), ("over", 0x3CB371)])
    menu = pkg.symbol(main_name)
    menu.add(Rect(GAME_X, GAME_Y, GAME_W, GAME_H, fill=INK, fill_alpha=0.45))
    menu.add(Rect(358, 248, 320, 260, fill=flat.SHADOW, fill_alpha=0.5, round=16))
    menu.add(Rect(352, 240, 320, 260, fill=fill, stroke=LIGHT, stroke_width=3, round=16))
    menu.add(Rect(372, 246, 280, 6, round=3, fill=flat.lighter(fill, 0.2)))
    menu.add(flat.caption(title, 352, 258, 320, 44, size=26, bold=True))
    menu.add(Use(continue_btn, name="ContinueButton", x=412, y=316, stopped=True))
    menu.add(Use(quit_btn, name="QuitButton", x=412, y=400, stopped=True))
    menu.add(name_tag(main_name, 440, 480, 220, size=9, align="right"))
    return pkg


def pause_menu():
    return _pause_menu(PAUSE_URL, "PauseMenu_Main", "Paused", 0x22364D)


def synth_pause():
    return _pause_menu(SYNTH_PAUSE_URL, "SynthPause_Main", "Synthesis paused", 0x3D2250)


def write(out_dir):
    for build in (start_menu, hud, help_screens, pause_menu, synth_pause):
        build().write(out_dir)
