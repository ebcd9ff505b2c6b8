"""Reads the snapshot files that console_tests writes, with zlib as the
inflater and nothing of ours, and checks every pixel against the fixture
pattern: red = x mod 256, green = y mod 256, blue 0x10 plus the high bits."""
import struct
import sys
import zlib

WIDTH, HEIGHT = 300, 200


def pattern(x, y):
    blue = 0x10 + (((x >> 8) & 7) << 3) + ((y >> 8) & 7)
    return (x & 0xFF, y & 0xFF, blue)


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "no PNG signature"
    at, stream, header, chunks = 8, b"", None, []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        assert crc == zlib.crc32(kind + body), "bad CRC in %s" % kind
        chunks.append(kind)
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            stream += body
        at += 12 + length
    assert chunks[0] == b"IHDR" and chunks[-1] == b"IEND", chunks
    width, height, depth, colour, _, _, interlace = header
    assert (depth, colour, interlace) == (8, 2, 0), header
    raw = zlib.decompress(stream)  # checks the Adler-32 as well
    row = 1 + 3 * width
    assert len(raw) == row * height, "image data of %d bytes" % len(raw)
    pixels = {}
    for y in range(height):
        assert raw[y * row] == 0, "row %d uses a filter" % y
        for x in range(width):
            at = y * row + 1 + 3 * x
            pixels[x, y] = tuple(raw[at:at + 3])
    return width, height, pixels


def read_bmp(path):
    data = open(path, "rb").read()
    assert data[:2] == b"BM", "no BMP signature"
    size, offset = struct.unpack("<I4xI", data[2:14])
    assert size == len(data), "file size %d, header says %d" % (len(data), size)
    _, width, height, _, bits, compression = struct.unpack("<IiiHHI", data[14:34])
    assert (bits, compression) == (24, 0)
    stride = (3 * width + 3) // 4 * 4
    pixels = {}
    for y in range(abs(height)):
        source = height - 1 - y if height > 0 else y
        for x in range(width):
            at = offset + source * stride + 3 * x
            blue, green, red = data[at:at + 3]
            pixels[x, y] = (red, green, blue)
    return width, abs(height), pixels


def check(path, reader):
    width, height, pixels = reader(path)
    assert (width, height) == (WIDTH, HEIGHT), "%s: %d x %d" % (path, width, height)
    wrong = [(x, y) for y in range(height) for x in range(width) if pixels[x, y] != pattern(x, y)]
    assert not wrong, "%s: %d pixels differ, first %s: %s" % (
        path, len(wrong), wrong[0], pixels[wrong[0]])
    print("%s: %d x %d, every pixel as painted" % (path, width, height))


if __name__ == "__main__":
    try:
        check("snapshot-pattern.png", read_png)
        check("snapshot-pattern.BMP", read_bmp)
    except (AssertionError, OSError) as failure:
        print("FAILED:", failure)
        sys.exit(1)
