#!/usr/bin/env python3
"""Lists every circle between the rooms of the source tree.

A room is a top-level folder, its forms (`x/ui/`) and programs included: a
circle through a folder's forms ties its model code to the other folder as
much as one through the model code does. Room A uses room B when a source or header of A
includes a header of B (`#include "b/..."`). Rooms that reach each other
through such uses form a circle; each circle is printed with the uses inside
it and the files that make them. Test code (tests/) and build folders are
left out. Exits 1 when there is a circle, 0 otherwise.

    python3 scripts/folder_circles.py [source root]
"""

import os
import re
import sys

FOLDER_CIRCLES_SKIPPED = {"tests", "cmake", "scripts", "examples"}
FOLDER_CIRCLES_INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)
FOLDER_CIRCLES_SUFFIXES = (".h", ".hpp", ".cpp", ".c", ".cc")


def room_of_path(rel_path):
    """The room of a path relative to the source root ("scheme/ui/x.h")."""
    return rel_path.split("/")[0]


def code_folders(root):
    folders = []
    for name in sorted(os.listdir(root)):
        path = os.path.join(root, name)
        if not os.path.isdir(path) or name.startswith(".") or name.startswith("build"):
            continue
        if name in FOLDER_CIRCLES_SKIPPED:
            continue
        if not os.path.exists(os.path.join(path, "CMakeLists.txt")):
            continue
        folders.append(name)
    return folders


def read_uses(root):
    """{room: {used room: [files of room that include it]}}."""
    folders = set(code_folders(root))
    uses = {}
    for top in sorted(folders):
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for filename in sorted(filenames):
                if not filename.endswith(FOLDER_CIRCLES_SUFFIXES):
                    continue
                path = os.path.join(dirpath, filename)
                rel = os.path.relpath(path, root).replace(os.sep, "/")
                room = room_of_path(rel)
                uses.setdefault(room, {})
                with open(path, encoding="utf-8", errors="replace") as source:
                    text = source.read()
                for included in FOLDER_CIRCLES_INCLUDE.findall(text):
                    first = included.split("/")[0]
                    if "/" not in included or first not in folders:
                        continue
                    used = room_of_path(included)
                    if used == room:
                        continue
                    files = uses[room].setdefault(used, [])
                    if rel not in files:
                        files.append(rel)
    return uses


def circles(uses):
    """Strongly connected groups of more than one room (Tarjan), sorted."""
    rooms = sorted(set(uses) | {u for targets in uses.values() for u in targets})
    index = {}
    low = {}
    stack = []
    on_stack = set()
    groups = []
    counter = [0]

    def visit(room):
        # Iterative depth-first walk: deep chains must not hit the recursion limit.
        work = [(room, iter(sorted(uses.get(room, {}))))]
        index[room] = low[room] = counter[0]
        counter[0] += 1
        stack.append(room)
        on_stack.add(room)
        while work:
            current, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(uses.get(child, {})))))
                    advanced = True
                    break
                if child in on_stack:
                    low[current] = min(low[current], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[current])
            if low[current] == index[current]:
                group = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    group.append(member)
                    if member == current:
                        break
                if len(group) > 1:
                    groups.append(sorted(group))

    for room in rooms:
        if room not in index:
            visit(room)
    return sorted(groups)


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    uses = read_uses(root)
    groups = circles(uses)
    if not groups:
        print("No circle between the rooms of the source tree.")
        return 0
    print(f"{len(groups)} circle(s) between rooms:")
    for group in groups:
        members = set(group)
        print(f"\n* {', '.join(group)}")
        for room in group:
            for used in sorted(uses.get(room, {})):
                if used not in members:
                    continue
                files = uses[room][used]
                shown = ", ".join(files[:4]) + (", ..." if len(files) > 4 else "")
                print(f"  {room} -> {used}: {len(files)} file(s): {shown}")
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
