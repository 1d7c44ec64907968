#!/usr/bin/env python3
"""The table of upward seams in docs/architecture.md names where the program
installs each of them: every file its "installed in" column gives calls the
row's install function with a value (not only with nullptr, to take its own
out again), and every source file of the program that does so is named
there. The tests, fuzz targets, benchmarks and model libraries install their
fakes and are left out; so are the install function's own declaration and
definition.

  seam_installs_test.py SOURCE_DIR"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
from seam_table import enclosed, program_folders, read, table_rows  # noqa: E402
# Values that take an installed object out rather than put one in.
EMPTY = {'', 'nullptr', '{}', 'NULL', '0'}
# A word before the name that makes the line a call, not a declaration.
STATEMENT_WORDS = {'return', 'else', 'co_return', 'throw', 'case'}


def program_sources(root):
    for top in program_folders(root):
        for folder, subfolders, files in os.walk(os.path.join(root, top)):
            subfolders[:] = [d for d in subfolders if not d.startswith('.')]
            for name in files:
                if name.endswith(('.cpp', '.h')):
                    yield os.path.relpath(os.path.join(folder, name), root)


def without_comments(text):
    text = re.sub(r'/\*.*?\*/', lambda m: '\n' * m.group(0).count('\n'), text, flags=re.S)
    return re.sub(r'//[^\n]*', '', text)


def installs_a_value(text, install):
    """True when `text` calls `install` with a value, or hands the function
    to a scope that does."""
    for m in re.finditer(r'\b%s\s*\(' % install, text):
        line_start = text.rfind('\n', 0, m.start()) + 1
        before = text[line_start:m.start()].strip()
        words = before.split()
        declaration = (before and re.fullmatch(r'[A-Za-z_][\w:<>,\s*&]*[\s*&]?', before)
                       and words[0] not in STATEMENT_WORDS)
        if declaration:
            continue
        if enclosed(text, m.end() - 1, '(', ')')[1:-1].strip() not in EMPTY:
            return True
    return re.search(r'\(\s*%s\s*,' % install, text) is not None


def problems(root):
    sources = {}
    for path in program_sources(root):
        sources[path] = without_comments(read(os.path.join(root, path)))
    for interface, _, install, named in table_rows(root):
        installing = {p for p, text in sources.items() if installs_a_value(text, install)}
        for path in named:
            if path not in sources:
                yield '%s: %s is not a source of the program' % (interface, path)
            elif path not in installing:
                yield '%s: %s does not call %s with a value' % (interface, path, install)
        for path in sorted(installing - set(named)):
            yield '%s: %s calls %s but the table does not name it' % (interface, path, install)


def main():
    root = sys.argv[1]
    rows = list(table_rows(root))
    found = list(problems(root))
    for p in found:
        print(p, file=sys.stderr)
    if not rows:
        print('docs/architecture.md holds no table of seams', file=sys.stderr)
    return 1 if found or not rows else 0


if __name__ == '__main__':
    sys.exit(main())
