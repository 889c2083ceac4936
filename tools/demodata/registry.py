"""The generation steps, in the order they run.

Each module of this package that makes part of the demo data adds itself to
STEPS below; a step takes the application folder and writes its files there.
"""
import importlib

# (module name, function name); each module owns the files it writes.
STEPS = [
    ("library", "write"),
    ("samples", "write"),
    ("strings", "write_strings"),
    ("shell_art", "write"),
    ("levels.step", "write_levels"),
    ("sounds", "write_sounds"),
    ("screens_art", "write"),
    ("cutscene_art", "write"),
]


def steps():
    for module_name, function_name in STEPS:
        module = importlib.import_module("demodata." + module_name)
        yield module_name, getattr(module, function_name)
