#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What a grabbed message box shows, from its pixels alone.

    box_parts.py BOX.ppm R,G,B

R,G,B is the dialog face colour. The client area starts where the caption
ends: in the middle column, past the outer frame's rows, the first row of
the face colour after one that is not. The OK button is the first row
below that with coloured pixels (wine's button frame is blue; a channel
60 apart from another). Above it, the rows with dark pixels form bands,
one per line of text. An icon beside the text is coloured too, and starts
above the text's first row, so it leaves no band above the first
coloured row. Prints "lines=N text=H": the bands, and the height in rows
of the first one.
"""
import sys


def read_ppm(path):
    data = open(path, "rb").read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"box_parts.py: {path} is no 8-bit P6 picture")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:]
    return width, height, lambda x, y: tuple(pixels[3 * (y * width + x):3 * (y * width + x) + 3])


def main():
    width, height, pixel = read_ppm(sys.argv[1])
    face = tuple(int(v) for v in sys.argv[2].split(","))
    middle = width // 2
    y = 6
    while y < height and pixel(middle, y) == face:
        y += 1
    while y < height and pixel(middle, y) != face:
        y += 1
    top = y
    inner = range(8, width - 8)

    def coloured(row):
        return any(max(p) - min(p) > 60 for p in (pixel(x, row) for x in inner))

    button = next((row for row in range(top, height - 6) if coloured(row)), height - 6)
    lines, text, start = 0, 0, None
    for row in range(top, button + 1):
        dark = row < button and any(sum(pixel(x, row)) < 3 * 100 for x in inner)
        if dark and start is None:
            start = row
        elif not dark and start is not None:
            lines += 1
            text = text or row - start
            start = None
    print(f"lines={lines} text={text}")


main()
