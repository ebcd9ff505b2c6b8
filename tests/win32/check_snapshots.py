"""Opens the snapshot files that console_tests writes with Pillow, a decoder
that is none of ours, and checks every pixel against what the fixture
windows paint: the pattern (red = x mod 256, green = y mod 256, blue 0x10
plus the high bits) in the client area, the frame colour around it, the
example window's squares over the pattern, and the rings that --mark
draws."""
import os
import sys

from PIL import Image

FRAME = (0x40, 0x80, 0xC0)  # C08040 written blue-green-red
LARGEST_PNG = 200 * 1024


def pattern(x, y):
    return (x & 0xFF, y & 0xFF, 0x10 + (((x >> 8) & 7) << 3) + ((y >> 8) & 7))


# The example window's squares (tools/example/example_window.h): the top-left
# client pixel of each 10 x 10 square, and its colour written blue-green-red.
SQUARES = [((10, 130), 0x0000FF), ((30, 130), 0x00FF00), ((50, 130), 0xFF0000),
           ((70, 130), 0xFFFFFF), ((90, 130), 0x000000), ((200, 20), 0xFF0000),
           ((120, 70), 0xF01818)]


def example(cx, cy):
    for (left, top), color in SQUARES:
        if left <= cx < left + 10 and top <= cy < top + 10:
            return (color & 0xFF, (color >> 8) & 0xFF, color >> 16)
    return pattern(cx, cy)


def framed(cx, cy):
    return pattern(cx, cy) if cx >= 0 and cy >= 0 else FRAME


def client(left, top, mark=None, paint=framed):
    """Pixel (x, y) of a picture whose top-left pixel is client pixel (left,
    top) of a window that paints client pixels so, marked at client pixel
    `mark`."""
    def pixel(x, y):
        cx, cy = left + x, top + y
        if mark:
            ring = max(abs(cx - mark[0]), abs(cy - mark[1]))
            if ring in (2, 3):
                return (255, 255, 255) if ring == 2 else (0, 0, 0)
        return paint(cx, cy)
    return pixel


# File: (width, height, expected pixel). Sizes and rectangles as console_test.cpp asks.
FILES = {
    "snapshot-pattern.png": (300, 200, pattern),
    "snapshot-pattern.BMP": (300, 200, pattern),
    "snapshot-large.png": (1920, 1080, pattern),
    "snapshot-client.png": (120, 90, client(0, 0)),
    "snapshot-rect-mark.png": (23, 13, client(-3, -3, mark=(5, 4))),
    # Written by the console's example on its own window.
    "example-client.png": (240, 160, client(0, 0, paint=example)),
    "example-rect-mark.png": (30, 30, client(110, 60, mark=(125, 75), paint=example)),
}


def check(path, width, height, expected):
    with Image.open(path) as image:
        image.load()
        assert image.mode == "RGB", "%s: mode %s" % (path, image.mode)
        assert image.size == (width, height), "%s: %d x %d" % ((path,) + image.size)
        data = image.tobytes()
    wanted = bytes(c for y in range(height) for x in range(width) for c in expected(x, y))
    if data != wanted:
        at = next(i for i in range(len(data)) if data[i] != wanted[i]) // 3
        x, y = at % width, at // width
        raise AssertionError("%s: pixel (%d, %d) is %s, not %s" % (
            path, x, y, tuple(data[3 * at:3 * at + 3]), expected(x, y)))
    size = os.path.getsize(path)
    if path.endswith(".png"):
        assert size < LARGEST_PNG, "%s: %d bytes" % (path, size)
    print("%s: %d x %d in %d bytes, every pixel as painted" % (path, width, height, size))


if __name__ == "__main__":
    try:
        for name, (width, height, expected) in FILES.items():
            check(name, width, height, expected)
    except (AssertionError, OSError) as failure:
        print("FAILED:", failure)
        sys.exit(1)
