#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""What a grabbed message box shows, from its pixels alone.

    box_parts.py BOX.ppm R,G,B

R,G,B is the dialog face colour. The client area starts where the caption
ends: in the middle column, past the outer frame's rows, the first row of
the face colour after one that is not. A pixel is coloured when two of its
channels are 60 apart. The buttons are the lowest rows with coloured
pixels (wine's button frame is blue); each button's top edge is one run of
coloured pixels across its first row. Above them, coloured pixels are an
icon's; the text is right of the icon, and the rows with dark pixels there
form bands, one per line of text. Prints "lines=N text=H icon=I buttons=B":
the bands, the height in rows of the first one, the icon's main colour
(red, yellow, green, blue or none) and the buttons.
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


def coloured(p):
    return max(p) - min(p) > 60


def hue(p):
    r, g, b = p
    if r > g + 60 and r > b + 60:
        return "red"
    if r > b + 60 and g > b + 60:
        return "yellow"
    if g > r + 60 and g > b + 60:
        return "green"
    return "blue"


def runs(flags):
    count, inside = 0, False
    for flag in flags:
        if flag and not inside:
            count += 1
        inside = flag
    return count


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

    def row_coloured(row):
        return any(coloured(pixel(x, row)) for x in inner)

    # The buttons: the lowest band of coloured rows above the bottom frame.
    bottom = height - 6
    while bottom > top and not row_coloured(bottom):
        bottom -= 1
    button = bottom
    while button > top and row_coloured(button - 1):
        button -= 1
    buttons = runs([coloured(pixel(x, button)) for x in inner]) if bottom > top else 0

    # The icon: every coloured pixel above the buttons.
    icon = [(x, row) for row in range(top, button) for x in inner if coloured(pixel(x, row))]
    colours = {}
    for x, row in icon:
        name = hue(pixel(x, row))
        colours[name] = colours.get(name, 0) + 1
    icon_name = max(colours, key=colours.get) if colours else "none"
    text_columns = range(max(x for x, _ in icon) + 1, width - 8) if icon else inner

    lines, text, start = 0, 0, None
    for row in range(top, button + 1):
        dark = row < button and any(sum(pixel(x, row)) < 3 * 100 for x in text_columns)
        if dark and start is None:
            start = row
        elif not dark and start is not None:
            lines += 1
            text = text or row - start
            start = None
    print(f"lines={lines} text={text} icon={icon_name} buttons={buttons}")


main()
