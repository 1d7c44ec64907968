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
output's value as a text bound to that variable.

    make_default_settings.py --table block_models.txt --libraries Dll/ \
        --output DefSettings/ [--nm nm]
"""

import argparse
import os
import shutil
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
            # "!" next: the model declares its own signals; the block gets
            # exactly the listed variables.
            own_signals = bool(rest) and rest[0] == "!"
            try:
                variables = [Var(word) for word in rest[1 if own_signals else 0:]]
            except ValueError as error:
                sys.exit("%s:%d: %s" % (path, number, error))
            models[(words[0], words[1])] = (words[2], variables, own_signals, setup)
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


def block_text(library, function, block_name, variables, own_signals=False, setup=False):
    inputs = [v for v in variables if v.direction == "in" and v.kind != "signal"]
    outputs = [v for v in variables if v.direction == "out" and v.kind != "signal"]
    outputs += [v for v in variables if v.direction == "out" and v.kind == "signal"]
    main = next((v for v in variables if v.main), outputs[0] if outputs else None)
    text = ["EXPBLKUT8", 'dllblock name "%s"' % block_name, " begin", "  pos 0 0", "  vars", "   begin"]
    if not own_signals:
        text += ['    signal name "Start" in menu run default 0',
                 '    signal name "Ready" out menu default 0']
    text += ["    " + v.line() for v in variables]
    text += ["   end", "  picture", "   begin"]
    text += ["    " + line for line in picture_lines(block_name, inputs, outputs, main)]
    text += ["   end",
             '  dll file64 "$DLL$\\\\%s.dll" func64 "%s" cycle%s'
             % (library, function, ' setup "" auto' if setup else ""),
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
            block_name, variables, own_signals, setup = table.get((library, function),
                                                                  (function, [], False, False))
            text = block_text(library, function, block_name, variables, own_signals,
                              setup).encode("utf-8")
            for folder in ("Library", "Panel"):
                target = os.path.join(args.output, folder, library)
                os.makedirs(target, exist_ok=True)
                with open(os.path.join(target, block_name + ".blk"), "wb") as out:
                    out.write(text)
            written += 1
    print("default settings: %d blocks from %d model libraries" % (written, len(libraries)))


if __name__ == "__main__":
    main()
