"""Usage: plot.py RESULTS FOLDER
Draws what `make bench` printed (RESULTS: its tables of ratios, as Markdown)
as pictures in FOLDER, each as PNG and SVG:
  call-cost: each command's whole call against the window's painting of
    what it reads alone (the section floor, or the part painted alone), over
    the window's pixels; the calls on the whole window and those on a part
    of it side by side, one line per command, a row per window kind.
  call-ms: milliseconds a call on the machine of the run, over the window's
    pixels, for both window kinds.
  scan-floor: the scan the commands use against reading the same bytes,
    every one of them (the SSE2 byte search), natively and under Wine.
  image-call-cost: PixaloomImage.dll's whole calls on the whole window
    against its painting alone, a bar per call, the windows side by side
    (a call measured on some windows only leaves a gap on the others).
Needs matplotlib (Debian's python3-matplotlib)."""
import os
import re
import sys

import matplotlib

matplotlib.use("Agg")  # no display: files only
matplotlib.rcParams["svg.hashsalt"] = "pixaloom"  # the same ids in every SVG drawn
import matplotlib.pyplot as plt  # noqa: E402



def tables(path):
    """{title: (columns, [(row name, [ratios])])} of every table printed."""
    found, title, columns = {}, None, None
    for line in open(path, encoding="utf-8", errors="replace"):
        line = line.strip()
        if not line.startswith("|"):
            if line:
                title, columns = line, None
            continue
        cells = [c.strip() for c in line.strip("|").split("|")]
        if columns is None:
            columns = cells[1:]
            found[title] = (columns, [])
        elif not re.match(r"^-+:?$", cells[0]):
            found[title][1].append((cells[0], [float(c) if c else None for c in cells[1:]]))
    return found


def table_titled(found, start):
    for title, table in found.items():
        if title.startswith(start):
            return table
    sys.exit("plot.py: no table \"%s...\" in the results" % start)


def call_lines(rows, column):
    """{(window kind, part of the window?, label): [(pixels, value)]} of the
    command rows, "640x480 blitted FindColor h,0,0,640,480,E020E0" and the
    like, the value from `column`."""
    calls = []
    for name, values in rows:
        match = re.match(r"^(\d+)x(\d+) (\S+) (\w+) h,(.*)$", name)
        if not match:
            continue
        width, height, kind, command, arguments = match.groups()
        width, height = int(width), int(height)
        fields = arguments.split(",")
        if command == "GetPixelColor":
            whole, shape, rest = False, "one pixel", ""
        else:
            left, top, right, bottom = (int(f) for f in fields[:4])
            whole = (left, top, right, bottom) == (0, 0, width, height)
            rest = ",".join(fields[5:])
            shape = (left, top, right - left, bottom - top, width - right, height - bottom)
        calls.append((kind, whole, command, rest, shape, width * height, values[column]))
    lines = {}
    for kind, whole, command, rest, shape, pixels, value in calls:
        label = command
        if command == "FindColorEx":  # start from, similarity
            start, similarity = rest.split(",")
            label += " %s, %s" % (("top left", "centre")[int(start)], similarity)
        if not whole and command != "GetPixelColor":
            left, top, w, h, right, bottom = shape
            shapes = {s for (k, wh, c, r, s, _, _) in calls if (k, wh, c, r) == (kind, whole, command, rest)}
            # A part of the same size on every window (at its centre, or at
            # the same corner), or the window less the same margins.
            if len({s[2:4] for s in shapes}) == 1:
                centred = all(abs(s[0] - s[4]) <= 1 and abs(s[1] - s[5]) <= 1 for s in shapes)
                label += ", %dx%d %s" % (w, h, "at the centre" if centred else "at %d,%d" % (left, top))
            else:
                label += ", all but margins %d,%d,%d,%d" % (left, top, right, bottom)
        lines.setdefault((kind, not whole, label), []).append((pixels, value))
    return lines


# Lines that cost alike lie on one another: each its own marker and dashes,
# and shifted a little along the axis of pixels, so that every one shows.
STYLES = [("o", "-"), ("s", "--"), ("^", "-."), ("D", ":"), ("v", "-"), ("P", "--")]


def draw_lines(axis, lines):
    for i, (label, points) in enumerate(sorted(lines.items())):
        marker, dashes = STYLES[i % len(STYLES)]
        shift = 1.06 ** (i - (len(lines) - 1) / 2)
        points.sort()
        axis.plot([p * shift for p, _ in points], [v for _, v in points], marker=marker,
                  linestyle=dashes, label=label, markersize=5, alpha=0.9)


def save(figure, folder, name):
    for kind in ("png", "svg"):
        # No date in the SVG either, so that the same numbers give the same file.
        metadata = {"Date": None} if kind == "svg" else {}
        figure.savefig(os.path.join(folder, name + "." + kind), dpi=110, metadata=metadata)
    plt.close(figure)


def plot_calls(found, folder):
    columns, rows = table_titled(found, "Commands through Pixaloom.dll")
    # A call on the whole window against the window painted alone, one on a
    # part against that part painted alone.
    whole = call_lines(rows, columns.index("call / section floor"))
    part = call_lines(rows, columns.index("call / its part painted alone"))
    kinds = sorted({kind for kind, _, _ in whole}, key=lambda k: k != "blitted")
    figure, axes = plt.subplots(len(kinds), 2, figsize=(11, 4.2 * len(kinds)), sharey="row",
                                squeeze=False)
    for row, kind in enumerate(kinds):
        for of_part, lines in enumerate((whole, part)):
            axis = axes[row][of_part]
            draw_lines(axis, {label: points for (k, p, label), points in lines.items()
                              if k == kind and p == bool(of_part)})
            axis.axhline(1.0, color="grey", linestyle="--", linewidth=1)
            axis.set_xscale("log")
            axis.set_xlabel("window pixels")
            axis.set_title("%s window: %s" % (kind, ("the whole window, against the window painted alone",
                                                     "a part, against that part painted alone")[of_part]),
                           fontsize="medium")
            axis.legend(fontsize="small")
            axis.grid(True, which="both", alpha=0.3)
        axes[row][0].set_ylabel("call / its painting alone")
        # From below the floor, and tall enough that a few hundredths of
        # difference between runs do not look like a slope.
        low, high = axes[row][0].get_ylim()
        axes[row][0].set_ylim(min(low, 0.9), max(high, 1.25))
    figure.suptitle("Each command's call against the window's painting of what it reads, 32-bit under Wine")
    figure.tight_layout()
    save(figure, folder, "call-cost")


def plot_call_ms(found, folder):
    columns, rows = table_titled(found, "Commands through Pixaloom.dll")
    ms = call_lines(rows, columns.index(next(c for c in columns if c.startswith("ms "))))
    shown = ("FindColor", "FindColor, 100x100 at the centre", "GetPixelColor")
    figure, axis = plt.subplots(figsize=(11, 5.2))
    draw_lines(axis, {"%s window, %s%s" % (kind, label, "" if part else ", the whole window"): points
                      for (kind, part, label), points in ms.items() if label in shown})
    axis.set_xscale("log")
    axis.set_yscale("log")
    axis.set_xlabel("window pixels")
    axis.set_ylabel("milliseconds a call")
    axis.set_title("What a call takes on the machine of the run, 32-bit under Wine",
                   fontsize="medium")
    axis.legend(fontsize="small")
    axis.grid(True, which="both", alpha=0.3)
    figure.tight_layout()
    save(figure, folder, "call-ms")


def plain_case(name):
    """A scan row's name in words: "TopLeft 640x480 3-byte t=25" as "from the
    top left, 640x480, rows bottom-up, 3 bytes a pixel, tolerance 25"."""
    name = re.sub(r"^(native|32-bit) | no match$", "", name)
    words = {"TopLeft": "from the top left,", "Center": "from the centre,",
             "4-byte": "rows top-down, 4 bytes a pixel,", "3-byte": "rows bottom-up, 3 bytes a pixel,"}
    name = " ".join(words.get(w, w) for w in name.split())
    name = re.sub(r"(\d+x\d+)", r"\1,", name)
    return re.sub(r"t=(\d+)", r"tolerance \1", name)


def plot_scans(found, folder):
    native = table_titled(found, "Scans, native")
    wine = table_titled(found, "Scans, 32-bit")
    # Bars across, so that each case's name reads level at its bars.
    figure, axis = plt.subplots(figsize=(11, 7.5))
    height = 0.4
    for shift, (label, (columns, rows)) in enumerate(
            (("native x86_64", native), ("32-bit under Wine", wine))):
        column = columns.index("scan / SSE2 byte search")
        kept = [(name, ratios[column]) for name, ratios in rows if "no match" in name]
        positions = [i + (shift - 0.5) * height for i in range(len(kept))]
        axis.barh(positions, [r for _, r in kept], height, label=label)
        names = [plain_case(n) for n, _ in kept]
    axis.set_yticks(range(len(names)))
    axis.set_yticklabels(names, fontsize="small")
    axis.invert_yaxis()  # the first case at the top
    axis.axvline(1.0, color="grey", linestyle="--", linewidth=1)
    axis.set_xlabel("time of the scan / time of the SSE2 byte search over the same bytes")
    axis.set_title("The scans against the memory-speed floor, every pixel read (lower is better)")
    axis.legend()
    axis.grid(True, axis="x", alpha=0.3)
    figure.tight_layout()
    save(figure, folder, "scan-floor")


def image_call_label(call):
    """"FindImage h,0,0,1920,1080,absent 32x32" -> "FindImage absent 32x32"."""
    return re.sub(r"^(\w+) h,-?\d+,-?\d+,\d+,\d+,?", r"\1 ", call).strip()


def plot_image_calls(found, folder):
    columns, rows = table_titled(found, "Image commands through PixaloomImage.dll")
    sizes, calls, values = [], [], {}
    for name, ratios in rows:
        size, call = name.split(" ", 1)
        call = image_call_label(call)
        sizes += [size] if size not in sizes else []
        calls += [call] if call not in calls else []
        values[(size, call)] = ratios[0]
    figure, axis = plt.subplots(figsize=(11, 4.6))
    width = 0.8 / len(sizes)
    for shift, size in enumerate(sizes):
        positions = [i + (shift - (len(sizes) - 1) / 2) * width for i in range(len(calls))]
        # A call measured on some windows only (the checkerboard's) leaves a gap.
        axis.bar(positions, [values.get((size, c), float("nan")) for c in calls], width,
                 label=size)
    axis.set_xticks(range(len(calls)))
    axis.set_xticklabels(calls, rotation=30, ha="right", fontsize="small")
    axis.axhline(1.0, color="grey", linestyle="--", linewidth=1)
    axis.set_ylabel("call / painting alone (%s)" % columns[0])
    axis.set_title("PixaloomImage.dll's calls on the whole window against its painting, "
                   "32-bit under Wine")
    axis.legend(loc="lower right")
    axis.grid(True, axis="y", alpha=0.3)
    figure.tight_layout()
    save(figure, folder, "image-call-cost")


def main(results, folder):
    found = tables(results)
    os.makedirs(folder, exist_ok=True)
    plot_calls(found, folder)
    plot_call_ms(found, folder)
    plot_scans(found, folder)
    plot_image_calls(found, folder)
    print("plot.py: %s/call-cost, %s/call-ms, %s/scan-floor and %s/image-call-cost, as PNG and SVG"
          % (folder, folder, folder, folder))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
