#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Where a grabbed horizontal scroll bar's parts stand, from its pixels alone.

    bar_parts.py BAR.ppm

The trough is drawn in a two-colour checker pattern, so a trough column
changes colour from every row to the next (the outermost rows left out:
the bar's edge may be drawn over them); any other column belongs to the
arrows or the thumb. The two arrows are as wide as each other and stand
at the ends; the thumb is the rest, alone or joined to an arrow at either
end of its travel. Prints "arrow=A thumb=L..R" (R inclusive), columns
counted from the bar's left edge; fails when the columns do not form a bar.
"""
import sys


def main():
    data = open(sys.argv[1], "rb").read()
    header = data.split(maxsplit=4)
    if header[0] != b"P6" or header[3] != b"255":
        sys.exit(f"bar_parts.py: {sys.argv[1]} is no 8-bit P6 picture")
    width, height = int(header[1]), int(header[2])
    pixels = data[len(data) - 3 * width * height:]

    def pixel(x, y):
        return pixels[3 * (y * width + x):3 * (y * width + x) + 3]

    def trough(x):
        column = [pixel(x, y) for y in range(1, height - 1)]
        return len(set(column)) == 2 and all(a != b for a, b in zip(column, column[1:]))

    runs, start = [], None
    for x in range(width + 1):
        solid = x < width and not trough(x)
        if solid and start is None:
            start = x
        elif not solid and start is not None:
            runs.append((start, x - 1))
            start = None
    if len(runs) == 3 and runs[0][0] == 0 and runs[2][1] == width - 1:
        arrow = runs[0][1] + 1
        if runs[2][1] - runs[2][0] + 1 != arrow:
            sys.exit(f"bar_parts.py: the arrows are {arrow} and {runs[2][1] - runs[2][0] + 1} wide")
        left, right = runs[1]
    elif len(runs) == 2 and runs[0][0] == 0 and runs[1][1] == width - 1:
        first, last = runs[0][1] + 1, runs[1][1] - runs[1][0] + 1
        arrow = min(first, last)
        left, right = (arrow, runs[0][1]) if first > last else (runs[1][0], width - 1 - arrow)
    else:
        sys.exit(f"bar_parts.py: solid columns {runs} in a bar {width} wide are no arrows and thumb")
    print(f"arrow={arrow} thumb={left}..{right}")


main()
