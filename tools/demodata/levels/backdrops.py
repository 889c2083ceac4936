"""Background art of the levels: one art package per picture, its main clip
showing the picture, which lies beside the package."""
import os

from demodata.art import EXTENSION, Bitmap, Package

from .png import encode_png


def write_picture_package(app, folder, name, width, height, pixels, channels):
    """folder is relative to the application folder."""
    pkg = Package(folder.replace(os.sep, "/") + "/" + name + EXTENSION, main=name)
    src = name + ".png"
    pkg.pictures[src] = encode_png(width, height, pixels, channels)
    pkg.symbol(name).add(Bitmap(src, name="picture"))
    pkg.write(app)
