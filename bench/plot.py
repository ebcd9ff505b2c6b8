"""Usage: plot.py RESULTS FOLDER
Draws what `make bench` printed (RESULTS: its tables of ratios, as Markdown)
as pictures in FOLDER, each as PNG and SVG:
  call-cost: each command's whole call against the painting alone (the
    section floor), over the window's pixels; the calls on the whole window
    and those on a part of it side by side, one line per command.
  scan-floor: the scan the commands use against reading the same bytes for a
    byte that is not there (the SSE2 byte search), natively and under Wine.
  image-call-cost: PixaloomImage.dll's whole calls on the whole window
    against its painting alone, a bar per call, the window sizes side by side.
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


def call_lines(rows):
    """{(part of the window?, label): [(pixels, ratio)]} of the command rows,
    "640x480 FindColor h,0,0,640,480,E020E0" and the like."""
    calls = []
    for name, ratios in rows:
        match = re.match(r"^(\d+)x(\d+) (\w+) h,(.*)$", name)
        if not match:
            continue
        width, height, command, arguments = match.groups()
        width, height = int(width), int(height)
        fields = arguments.split(",")
        if command == "GetPixelColor":
            whole, shape, rest = False, "one pixel", ""
        else:
            left, top, right, bottom = (int(f) for f in fields[:4])
            whole = (left, top, right, bottom) == (0, 0, width, height)
            rest = ",".join(fields[5:])
            shape = (left, top, right - left, bottom - top, width - right, height - bottom)
        calls.append((whole, command, rest, shape, width * height, ratios[0]))
    lines = {}
    for whole, command, rest, shape, pixels, ratio in calls:
        label = command
        if command == "FindColorEx":  # start from, similarity
            start, similarity = rest.split(",")
            label += " %s, %s" % (("top left", "centre")[int(start)], similarity)
        if not whole and command != "GetPixelColor":
            left, top, w, h, right, bottom = shape
            shapes = {s for (wh, c, r, s, _, _) in calls if (wh, c, r) == (whole, command, rest)}
            # A part of the same size on every window (at its centre, or at
            # the same corner), or the window less the same margins.
            if len({s[2:4] for s in shapes}) == 1:
                centred = all(abs(s[0] - s[4]) <= 1 and abs(s[1] - s[5]) <= 1 for s in shapes)
                label += ", %dx%d %s" % (w, h, "at the centre" if centred else "at %d,%d" % (left, top))
            else:
                label += ", all but margins %d,%d,%d,%d" % (left, top, right, bottom)
        lines.setdefault((not whole, label), []).append((pixels, ratio))
    return lines


def save(figure, folder, name):
    for kind in ("png", "svg"):
        # No date in the SVG either, so that the same numbers give the same file.
        metadata = {"Date": None} if kind == "svg" else {}
        figure.savefig(os.path.join(folder, name + "." + kind), dpi=110, metadata=metadata)
    plt.close(figure)


def plot_calls(found, folder):
    columns, rows = table_titled(found, "Commands through Pixaloom.dll")
    lines = call_lines(rows)
    figure, axes = plt.subplots(1, 2, figsize=(11, 4.6), sharey=True)
    for part, axis in enumerate(axes):
        for (of_part, label), points in sorted(lines.items()):
            if of_part == bool(part):
                points.sort()
                axis.plot([p for p, _ in points], [r for _, r in points], marker="o", label=label)
        axis.axhline(1.0, color="grey", linestyle="--", linewidth=1)
        axis.set_xscale("log")
        axis.set_xlabel("window pixels")
        axis.set_title(("the whole window", "part of the window")[part])
        axis.legend(fontsize="small")
        axis.grid(True, which="both", alpha=0.3)
    axes[0].set_ylabel("call / painting alone (%s)" % columns[0])
    figure.suptitle("Each command's call against the window's painting, 32-bit under Wine")
    figure.tight_layout()
    save(figure, folder, "call-cost")


def plot_scans(found, folder):
    native = table_titled(found, "Scans, native")
    wine = table_titled(found, "Scans, 32-bit")
    figure, axis = plt.subplots(figsize=(11, 4.6))
    width = 0.4
    for shift, (label, (columns, rows)) in enumerate(
            (("native x86_64", native), ("32-bit under Wine", wine))):
        column = columns.index("scan / SSE2 byte search")
        kept = [(name, ratios[column]) for name, ratios in rows if "no match" in name]
        positions = [i + (shift - 0.5) * width for i in range(len(kept))]
        axis.bar(positions, [r for _, r in kept], width, label=label)
        names = [re.sub(r"^(native|32-bit) | no match$", "", n) for n, _ in kept]
    axis.set_xticks(range(len(names)))
    axis.set_xticklabels(names, rotation=45, ha="right", fontsize="small")
    axis.axhline(1.0, color="grey", linestyle="--", linewidth=1)
    axis.set_ylabel("scan / SSE2 byte search")
    axis.set_title("The scans against the memory-speed floor, every pixel read (lower is better)")
    axis.legend()
    axis.grid(True, axis="y", alpha=0.3)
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
        axis.bar(positions, [values[(size, c)] for c in calls], width, label=size)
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
    plot_scans(found, folder)
    plot_image_calls(found, folder)
    print("plot.py: %s/call-cost, %s/scan-floor and %s/image-call-cost, as PNG and SVG"
          % (folder, folder, folder))
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
