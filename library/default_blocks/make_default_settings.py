#!/usr/bin/env python3
"""Writes the block library and the block panel of the default settings.

For every model function that a model library in the library folder exports
(read from its dynamic symbol table with nm), a block file goes into
"Library/<library>/" and "Panel/<library>/" of the output folder. The
block's variables come from the model table (block_models.txt); a model the
table does not know gets the standard signals only. Each block has a
picture made of picture items: a frame with the block's name, its inputs on
the left edge and its outputs on the right edge (a short stroke where a
connection attaches and the variable's name), and under them its main
output's value as a text bound to that variable. Beside each block file a
16 by 16 bitmap of the same name (".bmp") is its button on the block panel
and its icon in the library: the block's frame in small, with a stroke per
input and output and the block's initials, so that the buttons of a page
tell their blocks apart.

    make_default_settings.py --table block_models.txt --libraries Dll/ \
        --output DefSettings/ [--nm nm]
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys

# Picture geometry (block coordinates).
ROW = 14           # one variable row
TOP = 20           # first row under the name
STROKE = 8         # the stroke where a connection attaches
MIN_WIDTH = 90
CHAR = 6           # width of one character of the picture's font
VALUE_HEIGHT = 20  # the row of the main output's value
FONT = 'font "Tahoma" height 9 color 0'
VALUE_FONT = 'font "Tahoma" height 11 bold color 8388608'
FRAME_FILL = 15794175   # light yellow
VALUE_FILL = 16777215   # white


class Var:
    def __init__(self, text):
        self.main = text.startswith("*")
        parts = text.lstrip("*").split(":")
        if len(parts) != 4 or parts[2] not in ("in", "out"):
            raise ValueError("bad variable %r" % text)
        self.name, kind, self.direction, self.default = parts
        self.kind = kind.replace("_", " ")

    def line(self):
        default = self.default
        if self.kind in ("double",):
            default = '"%s"' % default
        elif self.kind.startswith("matrix"):
            default = '"[ ] %s"' % default
        # "menu": the variable is offered in the menu of a connection's end.
        return '%s name "%s" %s menu default %s' % (self.kind, self.name, self.direction, default)


def read_table(path):
    models = {}
    with open(path, encoding="utf-8") as table:
        for number, raw in enumerate(table, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            words = line.split()
            if len(words) < 3:
                sys.exit("%s:%d: library, function and block name expected" % (path, number))
            rest = words[3:]
            # "setup" first: the model has a setup window, which the block
            # offers in its menu and opens on a double click.
            setup = bool(rest) and rest[0] == "setup"
            rest = rest[1:] if setup else rest
            # "draw" next: the model draws its block (the block's picture
            # only stands in for it where the model is not loaded).
            draws = bool(rest) and rest[0] == "draw"
            rest = rest[1:] if draws else rest
            # "!" next: the model declares its own signals; the block gets
            # exactly the listed variables.
            own_signals = bool(rest) and rest[0] == "!"
            try:
                variables = [Var(word) for word in rest[1 if own_signals else 0:]]
            except ValueError as error:
                sys.exit("%s:%d: %s" % (path, number, error))
            models[(words[0], words[1])] = (words[2], variables, own_signals, setup, draws)
    return models


# Exports that the program calls as tool modules (through its tool calls),
# not as the models of blocks.
TOOL_MODULES = {"ProcessVarAndFunc", "SimulateFunctionTyping", "StripesAdjust", "UpdateACModels",
                "UpdateACModelsForce", "UpdateACModelsFolder", "UpdateACModelsFolderForce",
                "SwitchACModelsToSearch", "CppCompileTool"}


def exported_models(nm, library):
    """The model functions a shared object exports: its defined global text
    symbols, without the C++ ones and the tool modules."""
    out = subprocess.run([nm, "-D", "--defined-only", library], check=True,
                         capture_output=True, text=True).stdout
    names = []
    for line in out.splitlines():
        words = line.split()
        if (len(words) == 3 and words[1] == "T" and not words[2].startswith("_")
                and words[2] not in TOOL_MODULES):
            names.append(words[2])
    return sorted(names)


def picture_size(block_name, inputs, outputs, main):
    """Width and height of the picture of a block with these inputs and
    outputs (and a main output's value, when there is one)."""
    longest_in = max((len(v.name) for v in inputs), default=0)
    longest_out = max((len(v.name) for v in outputs), default=0)
    width = max(MIN_WIDTH, (longest_in + longest_out) * CHAR + 2 * STROKE + 24,
                len(block_name) * CHAR + 16)
    rows = max(len(inputs), len(outputs))
    height = TOP + rows * ROW + 4 + (VALUE_HEIGHT + 6 if main else 4)
    return width, height


def port_y(index):
    """Where the stroke of the index-th input (on the left edge) or output
    (on the right edge) meets the picture's edge."""
    return TOP + index * ROW + ROW // 2


def picture_lines(block_name, inputs, outputs, main):
    width, height = picture_size(block_name, inputs, outputs, main)
    value_top = TOP + max(len(inputs), len(outputs)) * ROW + 4
    lines = ["rect from 0 0 size %d %d solid color 0 fill %d" % (width, height, FRAME_FILL),
             'label pos %d 3 text "%s" notranslate %s' % (max(4, (width - len(block_name) * CHAR) // 2),
                                                           block_name, FONT.replace("height 9", "height 9 bold"))]
    for i, var in enumerate(inputs):
        y = port_y(i)
        lines.append("line from 0 %d to %d %d solid width 2 color 0" % (y, STROKE, y))
        lines.append('label pos %d %d text "%s" notranslate %s' % (STROKE + 3, y - 7, var.name, FONT))
    for i, var in enumerate(outputs):
        y = port_y(i)
        lines.append("line from %d %d to %d %d solid width 2 color 0" % (width - STROKE, y, width, y))
        lines.append('label pos %d %d text "%s" notranslate %s' % (
            width - STROKE - 3 - len(var.name) * CHAR, y - 7, var.name, FONT))
    if main:
        lines.append("rect from 4 %d size %d %d solid color 8421504 fill %d" % (
            value_top, width - 8, VALUE_HEIGHT, VALUE_FILL))
        lines.append('label pos 8 %d text "0" notranslate %s var "%s"' % (
            value_top + 3, VALUE_FONT, main.name))
    return lines


def block_ports(variables):
    """The inputs and the outputs a block's picture shows, and its main output."""
    inputs = [v for v in variables if v.direction == "in" and v.kind != "signal"]
    outputs = [v for v in variables if v.direction == "out" and v.kind != "signal"]
    outputs += [v for v in variables if v.direction == "out" and v.kind == "signal"]
    main = next((v for v in variables if v.main), outputs[0] if outputs else None)
    return inputs, outputs, main


# The block's bitmap (16 by 16): the colour of its bottom-left pixel is the
# transparent one, and no other pixel has it.
ICON = 16
ICON_CLEAR = (255, 0, 255)
ICON_FRAME = (0, 0, 0)
ICON_FILL = (FRAME_FILL & 0xFF, (FRAME_FILL >> 8) & 0xFF, FRAME_FILL >> 16)
ICON_LETTER = (0, 0, 128)
ICON_VALUE = (255, 255, 255)
ICON_VALUE_FRAME = (128, 128, 128)
# Letters and digits three pixels wide and five high, row by row.
GLYPHS = {
    "A": ("010", "101", "111", "101", "101"), "B": ("110", "101", "110", "101", "110"),
    "C": ("011", "100", "100", "100", "011"), "D": ("110", "101", "101", "101", "110"),
    "E": ("111", "100", "110", "100", "111"), "F": ("111", "100", "110", "100", "100"),
    "G": ("011", "100", "101", "101", "011"), "H": ("101", "101", "111", "101", "101"),
    "I": ("111", "010", "010", "010", "111"), "J": ("001", "001", "001", "101", "010"),
    "K": ("101", "110", "100", "110", "101"), "L": ("100", "100", "100", "100", "111"),
    "M": ("101", "111", "111", "101", "101"), "N": ("110", "101", "101", "101", "101"),
    "O": ("010", "101", "101", "101", "010"), "P": ("110", "101", "110", "100", "100"),
    "Q": ("010", "101", "101", "110", "011"), "R": ("110", "101", "110", "101", "101"),
    "S": ("011", "100", "010", "001", "110"), "T": ("111", "010", "010", "010", "010"),
    "U": ("101", "101", "101", "101", "111"), "V": ("101", "101", "101", "101", "010"),
    "W": ("101", "101", "111", "111", "101"), "X": ("101", "101", "010", "101", "101"),
    "Y": ("101", "101", "010", "010", "010"), "Z": ("111", "001", "010", "100", "111"),
    "0": ("111", "101", "101", "101", "111"), "1": ("010", "110", "010", "010", "111"),
    "2": ("110", "001", "010", "100", "111"), "3": ("110", "001", "010", "001", "110"),
    "4": ("101", "101", "111", "001", "001"), "5": ("111", "100", "110", "001", "110"),
    "6": ("011", "100", "110", "101", "010"), "7": ("111", "001", "010", "010", "010"),
    "8": ("010", "101", "010", "101", "010"), "9": ("010", "101", "011", "001", "110"),
}


def initials(block_name):
    """Two letters for the block's button: the capitals of a name in
    several words (KeptCounter: KC), else its first two letters (Gain: GA)."""
    capitals = [c for c in block_name if c.isupper() or c.isdigit()]
    letters = capitals[:2] if len(capitals) >= 2 else list(block_name[:2].upper())
    return [c for c in letters if c in GLYPHS]


def port_rows(count):
    """The icon rows of the strokes of `count` inputs or outputs (at most 3)."""
    return {0: [], 1: [7], 2: [5, 9], 3: [4, 7, 10]}[min(count, 3)]


def icon_pixels(block_name, inputs, outputs, main):
    pixels = [[ICON_CLEAR] * ICON for _ in range(ICON)]
    left, top, right, bottom = 2, 1, 13, 14
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            edge = x in (left, right) or y in (top, bottom)
            pixels[y][x] = ICON_FRAME if edge else ICON_FILL
    for y in port_rows(len(inputs)):
        pixels[y][0] = pixels[y][1] = ICON_FRAME
    for y in port_rows(len(outputs)):
        pixels[y][14] = pixels[y][15] = ICON_FRAME
    letters = initials(block_name)
    x0 = 8 - (len(letters) * 4 - 1 + 1) // 2
    for i, letter in enumerate(letters):
        for row, bits in enumerate(GLYPHS[letter]):
            for column, bit in enumerate(bits):
                if bit == "1":
                    pixels[3 + row][x0 + 4 * i + column] = ICON_LETTER
    if main:
        for y in range(10, 13):
            for x in range(4, 12):
                edge = x in (4, 11) or y in (10, 12)
                pixels[y][x] = ICON_VALUE_FRAME if edge else ICON_VALUE
    return pixels


def bitmap_file(pixels):
    """A 24-bit BMP file of the rows (top row first)."""
    height, width = len(pixels), len(pixels[0])
    stride = (width * 3 + 3) // 4 * 4
    body = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        body += line + bytes(stride - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(body), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    return header + info + bytes(body)


def block_icon(block_name, variables):
    inputs, outputs, main = block_ports(variables)
    return bitmap_file(icon_pixels(block_name, inputs, outputs, main))


def block_text(library, function, block_name, variables, own_signals=False, setup=False,
               draws=False):
    inputs, outputs, main = block_ports(variables)
    text = ["EXPBLKUT8", 'dllblock name "%s"' % block_name, " begin", "  pos 0 0", "  vars", "   begin"]
    if not own_signals:
        text += ['    signal name "Start" in menu run default 0',
                 '    signal name "Ready" out menu default 0']
    text += ["    " + v.line() for v in variables]
    text += ["   end", "  picture", "   begin"]
    text += ["    " + line for line in picture_lines(block_name, inputs, outputs, main)]
    text += ["   end",
             '  dll file64 "$DLL$\\\\%s.dll" func64 "%s" cycle%s%s'
             % (library, function, " draw" if draws else "", ' setup "" auto' if setup else ""),
             " end"]
    return "\ufeff" + "\r\n".join(text) + "\r\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--table", required=True)
    parser.add_argument("--libraries", required=True)
    parser.add_argument("--output", required=True)
    parser.add_argument("--nm", default="nm")
    args = parser.parse_args()

    table = read_table(args.table)
    libraries = sorted(f for f in os.listdir(args.libraries) if f.endswith(".so"))
    if not libraries:
        sys.exit("no model libraries in %s" % args.libraries)
    # The generated folders are written afresh; the rest of the defaults stays.
    for folder in ("Library", "Panel"):
        shutil.rmtree(os.path.join(args.output, folder), ignore_errors=True)
    written = 0
    for file_name in libraries:
        library = file_name[:-3]
        for function in exported_models(args.nm, os.path.join(args.libraries, file_name)):
            block_name, variables, own_signals, setup, draws = table.get(
                (library, function), (function, [], False, False, False))
            text = block_text(library, function, block_name, variables, own_signals, setup,
                              draws).encode("utf-8")
            icon = block_icon(block_name, variables)
            for folder in ("Library", "Panel"):
                target = os.path.join(args.output, folder, library)
                os.makedirs(target, exist_ok=True)
                with open(os.path.join(target, block_name + ".blk"), "wb") as out:
                    out.write(text)
                with open(os.path.join(target, block_name + ".bmp"), "wb") as out:
                    out.write(icon)
            written += 1
    print("default settings: %d blocks from %d model libraries" % (written, len(libraries)))


if __name__ == "__main__":
    main()
