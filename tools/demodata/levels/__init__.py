"""Stand-in labyrinth levels and the level-select map.

Every level is generated from a fixed seed, so the same sources always give
the same files. See step.py for what is written where.
"""
