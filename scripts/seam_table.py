"""The seam table of docs/architecture.md and the program's own source
folders, shared by the checks that read them (scripts/seam_fakes.py,
tests/docs/seam_installs_test.py).

A row of the table: | `TInterface` | `header` | `InstallFunction` | files | fake |"""

import os
import re

# Top folders that hold no source of the program itself: its tests, fuzz
# targets, benchmarks, model libraries and the rest.
NOT_PROGRAM = {"tests", "fuzz", "bench", "models", "examples", "docs", "scripts", "cmake"}
_ROW = re.compile(r"^\| `(T\w+)` \| `([^`]+)` \| `(Install\w+)` \| ([^|]+) \|", re.MULTILINE)


def read(path):
    with open(path, encoding="utf-8", errors="replace") as source:
        return source.read()


def architecture_text(root):
    """docs/architecture.md, or "" where there is none."""
    path = os.path.join(root, "docs", "architecture.md")
    return read(path) if os.path.exists(path) else ""


def table_rows(root):
    """(interface, header, install function, [files of "installed in"])."""
    for interface, header, install, files in _ROW.findall(architecture_text(root)):
        yield interface, header, install, re.findall(r"`([^`]+)`", files)


def program_folders(root):
    """The top folders of the program's own sources."""
    return [name for name in sorted(os.listdir(root))
            if os.path.isdir(os.path.join(root, name)) and not name.startswith((".", "build"))
            and name not in NOT_PROGRAM]


def enclosed(text, start, opening, closing):
    """The text from the first `opening` at or after `start` to its match,
    both included; to the end where it has none."""
    first = text.find(opening, start)
    if first < 0:
        return ""
    depth = 0
    for i in range(first, len(text)):
        if text[i] == opening:
            depth += 1
        elif text[i] == closing:
            depth -= 1
            if depth == 0:
                return text[first:i + 1]
    return text[first:]
