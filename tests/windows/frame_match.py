#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Which pictures a grab is, pixel for pixel.

    frame_match.py SHOT.ppm CANDIDATE.ppm...

Prints the file name, without folder and .ppm, of every CANDIDATE whose
pixels are SHOT's, one a line; nothing when none is. Every picture is an
8-bit P6 file of the same size.
"""
import os
import sys


def pixels(path):
    data = open(path, "rb").read()
    header = data.split(maxsplit=4)
    if header[0] != b"P6" or header[3] != b"255":
        sys.exit(f"frame_match.py: {path} is no 8-bit P6 picture")
    size = 3 * int(header[1]) * int(header[2])
    return header[1:3], data[len(data) - size:]


shot = pixels(sys.argv[1])
for candidate in sys.argv[2:]:
    if pixels(candidate) == shot:
        print(os.path.basename(candidate)[:-len(".ppm")])
