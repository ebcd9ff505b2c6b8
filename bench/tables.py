#!/usr/bin/env python3
"""Copies the tables of a benchmark run (build/bench/results.md) into the
benchmarks page, between its "## The tables" introduction and the next
heading: each table under its title in bold, the `last row` rows left out
(they read like the `no match` ones). Usage: tables.py RESULTS PAGE"""
import re
import sys


def tables_of(results):
    out, title = [], None
    for line in results.splitlines():
        if line.startswith("|"):
            if "last row" in line:
                continue
            if title is not None:
                out += ["", f"**{title}**", ""]
                title = None
            out.append(line)
        elif line.strip():
            title = line.strip()
    return "\n".join(out).strip("\n") + "\n"


def main():
    results_path, page_path = sys.argv[1:3]
    results = open(results_path, encoding="utf-8").read()
    page = open(page_path, encoding="utf-8").read()
    start = page.index("## The tables\n")
    intro_end = page.index("\n\n", page.index("\n", start) + 1) + 2
    end = page.index("\n## ", intro_end)
    intro = page[start:intro_end]
    page = page[:start] + intro + tables_of(results) + page[end:]
    open(page_path, "w", encoding="utf-8").write(page)


if __name__ == "__main__":
    main()
