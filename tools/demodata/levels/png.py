"""Writes 8-bit RGB and RGBA PNG files with nothing but zlib."""
import os
import struct
import zlib


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode_png(width, height, pixels, channels=3, level=6):
    """pixels: bytes of height rows, each width * channels bytes, top row first."""
    stride = width * channels
    if len(pixels) != stride * height:
        raise ValueError("pixel data does not match %dx%dx%d" % (width, height, channels))
    colour_type = {3: 2, 4: 6}[channels]
    raw = bytearray()
    for row in range(height):
        raw.append(0)  # no filter: simple, and the pictures are flat enough to pack well
        raw += pixels[row * stride:(row + 1) * stride]
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(bytes(raw), level)) + _chunk(b"IEND", b""))


def write_png(path, width, height, pixels, channels=3, level=6):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(encode_png(width, height, pixels, channels, level))
