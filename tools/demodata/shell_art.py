"""The art packages that start-up loads: the start menu, the HUD, the help
pages and the two pause menus.

Every instance the code looks up carries its own name on screen, and every
state clip shows the label of the frame it stands on, so a screenshot tells
which part is which and in which state. Positions are stage pixels: the game
window sits at (155, 85) and is 700 x 600; around it the HUD's strips and
bottom band hold the bar, the portraits, the dialog line and the buttons.
"""
from demodata.art import Button, Look, Package, Rect, Text, Use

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

DARK = 0x1E2633
FRAME = 0x3A4A5E
LIGHT = 0xFFFFFF
INK = 0x000000


def _label(text, x, y, w, h=18, size=12, color=LIGHT, align="left", **more):
    return Text(text, x=x, y=y, w=w, h=h, size=size, color=color, align=align, selectable=False, **more)


def state_clip(pkg, name, w, h, states, extra_frames=None):
    """A clip with one labelled frame per state, each with its own fill and the
    label written under the clip's name; every state frame is an authored stop.
    states: [(label, fill)] in frame order. extra_frames: (label, count, fills)
    appended after the states, a run that plays through."""
    frames = len(states) + (extra_frames[1] if extra_frames else 0)
    sym = pkg.symbol(name + "_Art", frames=frames)
    for n, (label, fill) in enumerate(states, start=1):
        sym.label(n, label)
        sym.stop(n)
        sym.add(Rect(0, 0, w, h, fill=fill, stroke=INK, round=8), frames=n)
        sym.add(_label(label, 4, h - 18, w - 8, size=11, align="center"), frames=n)
    if extra_frames:
        label, count, fill_of = extra_frames
        first = len(states) + 1
        sym.label(first, label)
        for i in range(count):
            # The run grows from a sliver to the whole button.
            grow = (i + 1) / float(count)
            sym.add(Rect(0, 0, max(1, w * grow), h, fill=fill_of(i), stroke=INK, round=8), frames=first + i)
            sym.add(_label("%s %d" % (label, i + 1), 4, h - 18, w - 8, size=11, align="center"),
                    frames=first + i)
    sym.add(_label(name, 4, 3, w - 8, size=12, align="center"))
    return sym


def plain_button(name, x, y, w, h, up, over, down, caption=None):
    """A plain button: its own up, over and down looks, all showing its name."""
    words = caption or name

    def look(fill, state):
        return Look(elements=[Rect(0, 0, w, h, fill=fill, stroke=INK, round=8),
                              _label(words, 4, 4, w - 8, size=14, align="center"),
                              _label(state, 4, h - 17, w - 8, size=10, align="center")])

    return Button(up=look(up, "up"), over=look(over, "over"), down=look(down, "down"),
                  hit=Look(elements=[Rect(0, 0, w, h, fill=INK)]), name=name, x=x, y=y)


def hover_clip(pkg, name, w, h, up=0x2E6B9E, over=0x4A90C8):
    """An animated clip button: frames "up" and "over"."""
    return state_clip(pkg, name, w, h, [("up", up), ("over", over)])


# ----------------------------------------------------------------- start menu

def start_menu():
    pkg = Package(START_MENU_URL, main="StartMenu_Main")
    play = hover_clip(pkg, "PlayButton", 220, 70, up=0x2E8B57, over=0x3CB371)

    settings = pkg.symbol("Settings_Art")
    settings.add(Rect(0, 0, 400, 220, fill=DARK, stroke=LIGHT, stroke_width=2, round=12))
    settings.add(_label("Settings: picture quality", 10, 8, 380, h=26, size=18, align="center"))
    high = hover_clip(pkg, "High", 150, 50)
    low = hover_clip(pkg, "Low", 150, 50)
    back = hover_clip(pkg, "Back", 150, 50, up=0x8B4513, over=0xA0522D)
    settings.add(Use(high, name="High", x=40, y=52, stopped=True))
    settings.add(Use(low, name="Low", x=210, y=52, stopped=True))
    settings.add(Use(back, name="Back", x=125, y=140, stopped=True))

    main = pkg.symbol("StartMenu_Main")
    main.add(Rect(0, 0, STAGE_W, STAGE_H, fill=0x14202E))
    main.add(Rect(112, 90, 800, 150, fill=0x22364D, stroke=0x6FA8DC, stroke_width=3, round=20))
    main.add(_label("Quarnel Dovet", 112, 110, 800, h=60, size=48, align="center"))
    main.add(_label("StartMenu: Zov and the labyrinth of word roots", 112, 180, 800, h=30, size=18,
                    align="center"))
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
    sym.add(_label(name, local_x + 6, y + 4, min(w - 12, 120), size=11, color=0xC8D4E3))
    return sym


def _ammo_button(name, x, y, fill, letter):
    size = 40

    def look(body, state):
        return Look(elements=[Rect(0, 0, size, size, fill=body, stroke=INK, round=6),
                              _label(letter, 0, 6, size, h=20, size=14, color=INK, align="center"),
                              _label(state, 0, 26, size, h=14, size=8, color=INK, align="center")])

    return Button(up=look(fill, "up"), over=look(fill, "over"), down=look(0xFFD700, "down"),
                  hit=Look(elements=[Rect(0, 0, size, size, fill=INK)]), name=name, x=x, y=y)


def hud():
    pkg = Package(UI_URL, main="UI_Main")

    top = _strip_piece(pkg, "ui_top", 0, TOP_STRIP_X, 0, STAGE_W, GAME_Y)
    left = _strip_piece(pkg, "ui_left", 0, LEFT_STRIP_X, GAME_Y, GAME_X, STAGE_H - GAME_Y)
    right = _strip_piece(pkg, "ui_right", GAME_X + GAME_W, RIGHT_STRIP_X, GAME_Y,
                         STAGE_W - GAME_X - GAME_W, STAGE_H - GAME_Y)

    bar = pkg.symbol("uiBar_Art")
    bar.add(Rect(0, 0, 380, 70, fill=0xD9DEE5, stroke=INK, round=10))
    bar.add(_label("uiBar", 4, 0, 100, h=14, size=9, color=INK))
    bar.add(Rect(4, 16, 72, 36, fill=0x3B3B3B, round=6))
    bar.add(Text("goldText", name="goldText", x=6, y=26, w=68, h=20, size=12, color=LIGHT, align="center",
                 selectable=False))
    for name, text_name, x, fill, letter in (("mc_glucoseButton", "glucoseText", 84, 0xF5F5DC, "Glu"),
                                             ("mc_methanolButton", "methanolText", 180, 0x87CEEB, "Met"),
                                             ("mc_teargasButton", "teargasText", 276, 0x98FB98, "Tea")):
        bar.add(_ammo_button(name, x, 14, fill, letter))
        bar.add(_label(name, x - 4, 56, 96, h=12, size=8, color=INK))
        # A mid-tone plate: a full count turns yellow, any other is black, and both must read.
        bar.add(Rect(x + 42, 20, 50, 30, fill=0x7F8C9A, stroke=INK, round=5))
        bar.add(Text(text_name, name=text_name, x=x + 44, y=25, w=46, h=20, size=12, color=INK,
                     align="center", selectable=False))

    help_bg = pkg.symbol("HelpBg_Art")
    # Centred on its origin: the help triggers size it round the text they centre there.
    help_bg.add(Rect(-150, -40, 300, 80, fill=0xFFF8DC, fill_alpha=0.95, stroke=0x8B7355, stroke_width=2,
                     round=10))
    help_bg.add(_label("MessageBox: HelpBg", -146, 24, 292, h=14, size=9, color=0x8B7355, align="right"))
    message = pkg.symbol("MessageBox_Art")
    message.add(Use(help_bg, name="HelpBg"))
    message.add(Text("HelpText", name="HelpText", x=-140, y=-14, w=280, h=28, size=14, color=INK,
                     align="center", multiline=True, wrap=True, selectable=False))

    password = pkg.symbol("Password_Art")
    password.add(_label("Password", 140, 2, 100, h=14, size=9, color=0xC8D4E3, align="right"))
    password.add(Text("PasswordLabel", name="PasswordLabel", x=0, y=0, w=240, h=18, size=12, color=LIGHT,
                      selectable=False))
    password.add(Rect(0, 20, 240, 28, fill=LIGHT, stroke=INK))
    password.add(Text("PasswordText", name="PasswordText", x=2, y=22, w=236, h=24, size=14, color=INK,
                      input=True, max_chars=24))

    dialog = pkg.symbol("LevelSelectText_Art")
    dialog.add(_label("LevelSelectText", 0, 50, 560, h=14, size=9, color=0x6A7A8A, align="right"))
    dialog.add(Text("dialogText", name="dialogText", x=0, y=0, w=740, h=64, size=14, color=INK,
                    multiline=True, wrap=True, selectable=False))

    box = pkg.symbol("ZovDialogBox_Art")
    box.add(Rect(0, 0, 760, 74, fill=0xF0F4F8, stroke=INK, stroke_width=2, round=12))
    box.add(_label("ZovDialogBox", 664, 58, 92, h=14, size=9, color=0x6A7A8A, align="right"))

    def portrait(name, who, fill):
        sym = pkg.symbol(name + "_Art")
        sym.add(Rect(0, 0, 76, 74, fill=fill, stroke=INK, round=8))
        sym.add(_label(name, 2, 4, 72, size=12, align="center"))
        sym.add(_label(who, 2, 36, 72, h=22, size=16, align="center"))
        return sym

    zov = portrait("BOBUI", "Zov", 0x4682B4)
    tj = portrait("TJUI", "TJ", 0xCD853F)

    bobble = pkg.symbol("bobblehead_Art", frames=12)
    bobble.add(Rect(0, 0, 96, 74, fill=DARK, stroke=LIGHT, round=8))
    bobble.add(_label("bobblehead", 2, 2, 92, size=11, align="center"))
    for f in range(1, 13):
        bobble.add(Rect(8 + 6 * (f - 1), 40, 10, 10, fill=0xFFD700), frames=f)

    resp = state_clip(pkg, "respInd", 120, 50, [("green", 0x2E8B57), ("yellow", 0xDAA520),
                                                ("red", 0xB22222)])

    hint = pkg.symbol("mc_glucoseHintText_Art", frames=2, labels={1: "show", 2: "hide"})
    hint.stop(1, 2)
    hint.add(Rect(0, 0, 300, 26, fill=0xFFFACD, stroke=INK, round=6), frames=1)
    hint.add(_label("mc_glucoseHintText (show): aim, then let go to throw", 4, 5, 292, size=11, color=INK),
             frames=1)

    audio = state_clip(pkg, "AudioBtn", 110, 50, [("onUp", 0x2E6B9E), ("onOver", 0x4A90C8),
                                                  ("offUp", 0x5A5A5A), ("offOver", 0x808080)])
    help_btn = state_clip(pkg, "HelpBtn", 110, 50, [("up", 0x2E6B9E), ("down", 0x1B3F5E)])

    def run_fill(i):
        return 0x4A90C8 if i % 2 == 0 else 0x6FB0E0

    pause = state_clip(pkg, "PauseBtn", 110, 50, [("up", 0x2E6B9E), ("down", 0x1B3F5E),
                                                  ("disabled", 0x606060)], ("transition", 8, run_fill))
    back = state_clip(pkg, "BackBtn", 110, 50, [("up", 0x8B4513), ("down", 0x5C2E0B),
                                                ("disabled", 0x606060)], ("transition", 8, run_fill))

    cover = pkg.symbol("mc_playerCover_Art")
    cover.add(Rect(0, 0, 60, 60, fill=0xFFFF66, fill_alpha=0.35, stroke=0xFFFF00, stroke_width=2, round=10))
    cover.add(_label("mc_playerCover", 0, 22, 60, h=16, size=8, color=INK, align="center"))

    art = pkg.symbol("UI_Hud")
    art.add(Use(top, name="ui_top", x=PIECE_X))
    art.add(Use(left, name="ui_left", x=PIECE_X))
    art.add(Use(right, name="ui_right", x=PIECE_X))
    # The band under the game window; the strips cover the other three sides.
    art.add(Rect(GAME_X, GAME_Y + GAME_H, GAME_W, STAGE_H - GAME_Y - GAME_H, fill=FRAME))
    art.add(Use(bar, name="uiBar", x=170, y=12))
    art.add(Use(box, name="ZovDialogBox", x=90, y=690))
    art.add(Use(dialog, name="LevelSelectText", x=100, y=696))
    art.add(Use(zov, name="BOBUI", x=8, y=690))
    art.add(Use(tj, name="TJUI", x=8, y=690))
    art.add(Use(bobble, name="bobblehead", x=900, y=690))
    art.add(Use(resp, name="respInd", x=18, y=110, frame="green"))
    art.add(Use(hint, name="mc_glucoseHintText", x=170, y=90, frame="hide"))
    art.add(Use(password, name="Password", x=600, y=14))
    for clip, label, words, y in ((audio, "AudioLbl", "AudioLbl: Sound", 110),
                                  (help_btn, "HelpLbl", "HelpLbl: Help", 200),
                                  (pause, "PauseLbl", "PauseLbl: Pause", 290)):
        art.add(Use(clip, name=clip.name[:-len("_Art")], x=885, y=y, stopped=True))
        art.add(Text(words, name=label, x=885, y=y + 52, w=110, h=18, size=12, color=LIGHT, align="center",
                     selectable=False))
    art.add(Use(back, name="BackBtn", x=885, y=400, stopped=True))
    art.add(Use(cover, name="mc_playerCover", x=475, y=355))
    art.add(Use(message, name="MessageBox", x=505, y=170))

    main = pkg.symbol("UI_Main")
    main.add(Use(art, name="UI_Hud"))
    return pkg


# ------------------------------------------------------------- help and pause

HELP_PAGES = (
    ("LevelSelect", 0x2F4F4F, ["Choose a level on the map and press the glowing box to play it.",
                               "Type a level password into the field to unlock the level after it."]),
    ("Labyrinth", 0x354A21, ["Press and hold: Zov drives towards the pointer.",
                             "Glucose lures bats, tear gas drives vampires off, methanol boosts."]),
    ("Glucose", 0x5A4A1A, ["Shoot carbon dioxide and water apart.",
                           "Drag six carbon atoms, then oxygen and hydrogen, into the template."]),
    ("Methanol", 0x1A4A5A, ["Shoot the molecules apart.",
                            "Build two methanol molecules: one carbon, one oxygen, four hydrogen each."]),
    ("TearGas", 0x2A5A2A, ["Mark the four bouncing methanol molecules.",
                           "Drag three carbons and fill both oxygen zones."]),
    ("Synthesis", 0x4A2A5A, ["Pick a recipe to make ammunition, or watch a synthesis run by itself.",
                             "Each finished recipe adds 25 units, at most 99."]),
)


def help_screens():
    pkg = Package(HELP_URL, main="HelpScreens_Main")
    pages = pkg.symbol("HelpScreens_Main", frames=len(HELP_PAGES))
    for n, (label, fill, lines) in enumerate(HELP_PAGES, start=1):
        pages.label(n, label)
        pages.stop(n)
        pages.add(Rect(GAME_X + 40, GAME_Y + 60, GAME_W - 80, GAME_H - 120, fill=fill, fill_alpha=0.92,
                       stroke=LIGHT, stroke_width=3, round=16), frames=n)
        pages.add(_label("Help: " + label, GAME_X + 60, GAME_Y + 80, GAME_W - 120, h=36, size=26,
                         align="center"), frames=n)
        for i, line in enumerate(lines):
            pages.add(_label(line, GAME_X + 70, GAME_Y + 150 + 40 * i, GAME_W - 140, h=36, size=16,
                             multiline=True, wrap=True), frames=n)
        pages.add(_label("HelpScreens_ frame \"%s\"" % label, GAME_X + 60, GAME_Y + GAME_H - 100,
                         GAME_W - 120, size=11, align="center"), frames=n)
    return pkg


def _pause_menu(url, main_name, title, fill):
    pkg = Package(url, main=main_name)
    quit_btn = state_clip(pkg, "QuitButton", 200, 56, [("up", 0x8B2E2E), ("over", 0xB84040)])
    continue_btn = state_clip(pkg, "ContinueButton", 200, 56, [("up", 0x2E8B57), ("over", 0x3CB371)])
    menu = pkg.symbol(main_name)
    menu.add(Rect(GAME_X, GAME_Y, GAME_W, GAME_H, fill=INK, fill_alpha=0.45))
    menu.add(Rect(352, 240, 320, 260, fill=fill, stroke=LIGHT, stroke_width=3, round=16))
    menu.add(_label(title, 352, 256, 320, h=34, size=24, align="center"))
    menu.add(Use(continue_btn, name="ContinueButton", x=412, y=316, stopped=True))
    menu.add(Use(quit_btn, name="QuitButton", x=412, y=400, stopped=True))
    return pkg


def pause_menu():
    return _pause_menu(PAUSE_URL, "PauseMenu_Main", "Paused", 0x22364D)


def synth_pause():
    return _pause_menu(SYNTH_PAUSE_URL, "SynthPause_Main", "Synthesis paused", 0x3D2250)


def write(out_dir):
    for build in (start_menu, hud, help_screens, pause_menu, synth_pause):
        build().write(out_dir)
