"""Stand-in sound files for every entry of the game's sound catalogue.

The catalogue's C++ table (src/game/labyrinth/SfxTable.inc) is the one list of
sounds; it is read here so both sides always agree on names, order and paths.
Effects get a short tone of their own (pitch, length and sweep derived from
the name), music entries a few seconds of loopable melody, and every cutscene
and vault-lock line is spoken by espeak-ng. Everything is encoded to MP3 with
lame at fixed settings. A file whose inputs have not changed since it was last
written is left alone, so rebuilds take no time.
"""
import concurrent.futures
import hashlib
import json
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave
import zlib
from array import array

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.normpath(os.path.join(HERE, "..", "..", "src", "game", "labyrinth", "SfxTable.inc"))

EFFECTS_FOLDER = "data/m1a/sounds/sfx/MP3/"
VOICE_FOLDER = "data/m1a/sounds/Cutscenes/Glimwick/MP3/"
VAULT_FOLDER = "data/m1a/sounds/PuzzleLock/MP3/"
MANIFEST = "data/m1a/sounds/.demo-inputs.json"

RATE = 22050
LAME_OPTIONS = ["--quiet", "-b", "64"]
# Bump when the synthesis below changes, so every file is made again.
RECIPE_VERSION = 1

ROW = re.compile(r'^QD_SFX_(EFFECT|MUSIC|VOICE|VAULT_HELP|VAULT)\((\w+)(?:,\s*"([^"]*)")?\)\s*$')


def read_table(path=TABLE):
    """The catalogue's rows in order: (kind, name or key, file or None)."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = ROW.match(line.strip())
            if m:
                rows.append((m.group(1), m.group(2), m.group(3)))
    return rows


def path_of(kind, name, file):
    if kind in ("EFFECT", "MUSIC"):
        return file if "/" in file else EFFECTS_FOLDER + file
    if kind in ("VOICE", "VAULT_HELP"):
        return VOICE_FOLDER + name + ".mp3"
    return VAULT_FOLDER + name + ".mp3"


def _write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(samples.tobytes())


def _effect(name):
    h = zlib.crc32(name.encode("utf-8"))
    freq = 220.0 + h % 660
    seconds = 0.15 + ((h >> 10) % 46) / 100.0
    sweep = (((h >> 16) % 9) - 4) / 4.0
    n = int(RATE * seconds)
    out = array("h")
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq * (1.0 + sweep * t / seconds * 0.5)
        phase += 2 * math.pi * f / RATE
        env = min(1.0, t / 0.005) * math.exp(-3.0 * t / seconds)
        v = math.sin(phase) + 0.3 * math.sin(2 * phase)
        out.append(int(9000 * env * v))
    return out


def _music(name):
    h = zlib.crc32(name.encode("utf-8"))
    scale = [0, 2, 4, 7, 9, 12, 14, 16]
    base = 196.0 * 2 ** ((h % 7) / 12.0)
    note_seconds = 0.5
    notes = [scale[(h >> (3 * k)) % len(scale)] for k in range(8)]
    out = array("h")
    per_note = int(RATE * note_seconds)
    for semis in notes:
        f = base * 2 ** (semis / 12.0)
        for i in range(per_note):
            t = i / RATE
            env = min(1.0, t / 0.02) * min(1.0, (note_seconds - t) / 0.05)
            v = math.sin(2 * math.pi * f * t) + 0.25 * math.sin(4 * math.pi * f * t)
            out.append(int(6000 * env * v))
    return out


def _spoken_text(name):
    # The string tables' demo text of the line; a key they lack is read aloud.
    from demodata import strings

    spoken = strings.voice_text(name)
    return spoken if spoken else name.replace("_", " ")


def _job_inputs(kind, name, tools):
    if kind in ("EFFECT", "MUSIC"):
        recipe = {"synth": kind, "name": name}
    else:
        recipe = {"speech": _spoken_text(name), "espeak": tools["espeak"]}
    recipe.update({"recipe": RECIPE_VERSION, "lame": tools["lame"], "options": LAME_OPTIONS, "rate": RATE})
    return hashlib.sha256(json.dumps(recipe, sort_keys=True).encode("utf-8")).hexdigest()


def _make(job):
    kind, name, target = job
    work = tempfile.mkdtemp(prefix="qd-sound-")
    try:
        wav = os.path.join(work, "in.wav")
        if kind == "EFFECT":
            _write_wav(wav, _effect(name))
        elif kind == "MUSIC":
            _write_wav(wav, _music(name))
        else:
            subprocess.run(["espeak-ng", "-w", wav, _spoken_text(name)], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        partial = target + ".part"
        subprocess.run(["lame"] + LAME_OPTIONS + [wav, partial], check=True)
        os.replace(partial, target)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return target


def _tool_version(command):
    try:
        done = subprocess.run(command, capture_output=True, text=True, check=False)
    except OSError:
        return None
    text = (done.stdout or done.stderr).strip().splitlines()
    return text[0] if text else ""


def write_sounds(out):
    tools = {"lame": _tool_version(["lame", "--version"]), "espeak": _tool_version(["espeak-ng", "--version"])}
    if tools["lame"] is None or tools["espeak"] is None:
        print("sounds: lame and espeak-ng are needed for the demo sounds; none written", file=sys.stderr)
        return
    manifest_path = os.path.join(out, MANIFEST)
    try:
        with open(manifest_path, encoding="utf-8") as f:
            manifest = json.load(f)
    except (OSError, ValueError):
        manifest = {}

    rows = read_table()
    wanted = {}
    jobs = []
    for kind, name, file in rows:
        rel = path_of(kind, name, file)
        digest = _job_inputs(kind, name, tools)
        wanted[rel] = digest
        target = os.path.join(out, rel)
        if manifest.get(rel) == digest and os.path.isfile(target):
            continue
        jobs.append((kind, name, target))

    if jobs:
        workers = max(1, min(8, os.cpu_count() or 1))
        with concurrent.futures.ProcessPoolExecutor(max_workers=workers) as pool:
            for _ in pool.map(_make, jobs, chunksize=4):
                pass
    os.makedirs(os.path.dirname(manifest_path), exist_ok=True)
    with open(manifest_path, "w", encoding="utf-8") as f:
        json.dump(wanted, f, indent=0, sort_keys=True)
        f.write("\n")
    print("sounds: %d files, %d made" % (len(rows), len(jobs)))
