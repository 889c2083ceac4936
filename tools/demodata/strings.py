"""The two string tables: the game's texts and the cutscene texts.

The texts themselves live in strings_game.csv and strings_cutscene.csv beside
this module (ordinary CSV, one row per key: stringID, english, pc). The step
checks them and writes them into the data folder in the form the game's CSV
reader takes: the header "stringID,english,pc", a line feed after every row,
and a cell in double quotes whenever it holds a comma or a "|" (both would
end a cell or a row outside quotes). The reader has no escape for a double
quote, so no text may hold one.

The "english" column is what a tablet shows, "pc" what the desktop shows;
the two differ where the player is told to tap or to click.

Other steps read the texts through voice_text (the spoken recordings are
made from the desktop texts) and text.
"""
import csv
import os
import re

HEADER = ("stringID", "english", "pc")
COLUMNS = {"english": 1, "pc": 2}

GAME_SOURCE = "strings_game.csv"
CUTSCENE_SOURCE = "strings_cutscene.csv"
OUT_FOLDER = os.path.join("data", "m1a", "levels", "strings")
GAME_OUT = "GameStrings.csv"
CUTSCENE_OUT = "CutsceneStrings.csv"

# A key is written bare, so it may hold no comma, quote, row end or "|";
# the recipe keys hold the blank of "TEAR GAS" and a few cutscene keys dots.
_KEY = re.compile(r"^[A-Za-z0-9_. ]+$")

_cache = {}


class StringTableError(ValueError):
    pass


def _source_path(name):
    return os.path.join(os.path.dirname(os.path.abspath(__file__)), name)


def _read_source(name):
    """The rows of one source table, checked: [(key, english, pc)] in file order."""
    if name in _cache:
        return _cache[name]
    with open(_source_path(name), encoding="utf-8", newline="") as handle:
        rows = list(csv.reader(handle))
    if not rows or tuple(rows[0]) != HEADER:
        raise StringTableError("%s: the first row must be %s" % (name, ",".join(HEADER)))
    seen = set()
    table = []
    for number, row in enumerate(rows[1:], start=2):
        if not row:
            continue
        if len(row) != 3:
            raise StringTableError("%s:%d: %d cells, want 3" % (name, number, len(row)))
        key, english, pc = row
        if not _KEY.match(key):
            raise StringTableError("%s:%d: key %r cannot be written bare" % (name, number, key))
        if key in seen:
            raise StringTableError("%s:%d: key %s twice" % (name, number, key))
        for cell in (english, pc):
            if not cell or cell != cell.strip():
                raise StringTableError("%s:%d: %s has an empty or padded text" % (name, number, key))
            if '"' in cell or "\r" in cell or "\n" in cell:
                raise StringTableError("%s:%d: %s holds a quote or a line end" % (name, number, key))
        seen.add(key)
        table.append((key, english, pc))
    _cache[name] = table
    return table


def _cell(text):
    if "," in text or "|" in text:
        return '"' + text + '"'
    return text


def encode(table):
    """The text of one table as the game reads it."""
    lines = [",".join(HEADER)]
    for row in table:
        lines.append(",".join(_cell(cell) for cell in row))
    return "\n".join(lines) + "\n"


def game_table():
    return _read_source(GAME_SOURCE)


def cutscene_table():
    return _read_source(CUTSCENE_SOURCE)


def game_keys():
    return [row[0] for row in game_table()]


def cutscene_keys():
    return [row[0] for row in cutscene_table()]


def text(key, column="pc"):
    """The text of a key of either table in the named column; None for an unknown key."""
    index = COLUMNS[column]
    for table in (game_table(), cutscene_table()):
        for row in table:
            if row[0] == key:
                return row[index]
    return None


def voice_text(key):
    """What a recording of the key says: its desktop text, with the gap of a
    vault sentence read as "blank"; None for an unknown key. The key may also
    be given as its recording's name, which drops the dots of the key
    ("IN14_VGHAYSTACK_01" for "IN14_V.G.HAYSTACK_01")."""
    spoken = text(key, "pc")
    if spoken is None:
        for table in (game_table(), cutscene_table()):
            for row in table:
                if row[0].replace(".", "") == key:
                    spoken = row[2]
                    break
            if spoken is not None:
                break
    if spoken is None:
        return None
    return re.sub(r"_{2,}", "blank", spoken)


def _check_disjoint():
    shared = set(game_keys()) & set(cutscene_keys())
    if shared:
        raise StringTableError("keys in both tables: " + ", ".join(sorted(shared)))


def write_strings(app):
    _check_disjoint()
    folder = os.path.join(app, OUT_FOLDER)
    os.makedirs(folder, exist_ok=True)
    for out_name, table in ((GAME_OUT, game_table()), (CUTSCENE_OUT, cutscene_table())):
        with open(os.path.join(folder, out_name), "w", encoding="utf-8", newline="") as handle:
            handle.write(encode(table))
