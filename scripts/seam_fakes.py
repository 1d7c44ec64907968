#!/usr/bin/env python3
"""Counts the fakes of every seam in the tests, the fuzz targets and the
benchmarks, and fails when a seam has more than it may.

A seam is a host interface the lower layers declare for the program to
install: every interface of the seam table in docs/architecture.md and every
class of the program's headers named T...Host or T...Hooks that declares a
virtual function. A fake of a seam is a class or struct of tests/, fuzz/ or
bench/ that derives from it directly (one that derives from the shared fake
only sets it up and is not counted). Files written by a script
("// Written by scripts/...") are left out.

Each seam may have one fake: in tests/common/ where several folders use it,
else in the folder of the tests that do. A further fake says why it must
differ in the comment right above it, in a line that begins "Not the shared
fake:". A seam whose fakes are not yet one is listed in FAKES_NOT_YET_SHARED
with the number it has: the check fails when it has more than that, and also
when it has fewer, so that the number is lowered and cannot grow back.

    python3 scripts/seam_fakes.py [source root]        check
    python3 scripts/seam_fakes.py --list [source root] every fake of every seam
"""

import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from seam_table import NOT_PROGRAM, enclosed, program_folders, read, table_rows  # noqa: E402

SEAM_FAKES_FOLDERS = ("tests", "fuzz", "bench")
SEAM_FAKES_SUFFIXES = (".h", ".hpp", ".cpp", ".cc")
SEAM_FAKES_WHY = "Not the shared fake:"
SEAM_FAKES_HOST_CLASS = re.compile(
    r"^class (T\w*(?:Host|Hooks))\b[^;{]*\{", re.MULTILINE)
SEAM_FAKES_CLASS = re.compile(
    r"\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*:\s*([^{;()]*?)\{", re.DOTALL)

# Seams whose fakes are not yet one shared fake each, with how many they
# have (none now). Lower a number when a fake goes; never raise one.
FAKES_NOT_YET_SHARED = {
}


def source_files(root, folders):
    for top in folders:
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames[:] = sorted(d for d in dirnames if not d.startswith("."))
            for filename in sorted(filenames):
                if filename.endswith(SEAM_FAKES_SUFFIXES):
                    path = os.path.join(dirpath, filename)
                    yield os.path.relpath(path, root).replace(os.sep, "/"), path


def seams(root):
    """The names of the seams."""
    names = {row[0] for row in table_rows(root)}
    # The model libraries' own hosts and hooks count as seams too.
    for rel, path in source_files(root, program_folders(root) + ["models"]):
        if not rel.endswith((".h", ".hpp")):
            continue
        text = read(path)
        for match in SEAM_FAKES_HOST_CLASS.finditer(text):
            if "virtual " in enclosed(text, match.start(), "{", "}"):
                names.add(match.group(1))
    return names


def comment_above(text, start):
    """The // lines right above the line where `start` lies."""
    lines = text[:text.rfind("\n", 0, start) + 1].split("\n")[:-1]
    comment = []
    while lines and lines[-1].strip().startswith("//"):
        comment.insert(0, lines.pop().strip())
    return " ".join(line.lstrip("/").strip() for line in comment)


def fakes(root, names):
    """{seam: [(file, line, fake, explained)]}."""
    found = {name: [] for name in names}
    for rel, path in source_files(root, SEAM_FAKES_FOLDERS):
        text = read(path)
        if text.startswith("// Written by scripts/"):
            continue
        for match in SEAM_FAKES_CLASS.finditer(text):
            bases = set(re.findall(r"\w+", match.group(2)))
            for name in sorted(bases & set(names)):
                line = text.count("\n", 0, match.start()) + 1
                explained = SEAM_FAKES_WHY in comment_above(text, match.start())
                found[name].append((rel, line, match.group(1), explained))
    return found


def main(argv):
    listing = "--list" in argv
    args = [a for a in argv if a != "--list"]
    root = args[0] if args else os.path.join(os.path.dirname(__file__), "..")
    found = fakes(root, seams(root))
    if listing:
        for name in sorted(found, key=lambda n: (-len(found[n]), n)):
            if found[name]:
                print(f"{name} {len(found[name])}")
                for rel, line, fake, explained in found[name]:
                    print(f"    {rel}:{line} {fake}{' (says why)' if explained else ''}")
        return 0
    problems = []
    for name in sorted(found):
        unexplained = [f for f in found[name] if not f[3]]
        count = len(unexplained)
        allowed = FAKES_NOT_YET_SHARED.get(name, 1)
        if count > allowed:
            where = ", ".join(f"{rel}:{line} {fake}" for rel, line, fake, _ in unexplained)
            problems.append(f"{name}: {count} fakes, at most {allowed} ({where}); use the "
                            f"shared fake, or say why above the class (\"{SEAM_FAKES_WHY} ...\")")
        elif name in FAKES_NOT_YET_SHARED and count < allowed:
            problems.append(f"{name}: {count} fakes now; lower its number in "
                            f"FAKES_NOT_YET_SHARED to {count}" +
                            (" (or take it out)" if count <= 1 else ""))
    for name in sorted(set(FAKES_NOT_YET_SHARED) - set(found)):
        problems.append(f"{name}: no such seam; take it out of FAKES_NOT_YET_SHARED")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
