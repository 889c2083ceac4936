"""Background art of the levels: one art package per picture, holding the
picture beside it."""
import os

from .png import write_png

EXTENSION = ".art"


def write_picture_package(folder, name, width, height, pixels, channels):
    write_png(os.path.join(folder, name + ".png"), width, height, pixels, channels)
