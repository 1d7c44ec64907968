#!/usr/bin/env python3
"""The documents name what is there: every relative link of README.md,
tests/README.md and docs/*.md leads to a file of the repository, and every
repository path they give in backticks (a folder and a file name with an
extension) exists. Paths in a build folder, in an installation
(`Include/…`) or with a placeholder (`<name>`) are left out.

  docs_paths_test.py SOURCE_DIR"""
import glob
import os
import re
import sys

FILE_TYPES = 'h|cpp|c|py|sh|txt|cmake|md|ini|png|zpx|set'
NOT_IN_REPOSITORY = ('build', 'Include/', '/')


def documents(root):
    found = [os.path.join(root, 'README.md'), os.path.join(root, 'tests', 'README.md')]
    return found + sorted(glob.glob(os.path.join(root, 'docs', '*.md')))


def problems(root, path):
    text = open(path, encoding='utf-8').read()
    here = os.path.dirname(path)
    name = os.path.relpath(path, root)
    for m in re.finditer(r'\]\(([^)#\s]+)(?:#[^)]*)?\)', text):
        if re.match(r'[a-z]+:', m.group(1)):
            continue
        if not os.path.exists(os.path.normpath(os.path.join(here, m.group(1)))):
            yield '%s: the link %s leads nowhere' % (name, m.group(1))
    for m in re.finditer(r'`([A-Za-z0-9_./-]+/[A-Za-z0-9_.-]+\.(?:%s))`' % FILE_TYPES, text):
        given = m.group(1)
        if given.startswith(NOT_IN_REPOSITORY):
            continue
        if not os.path.exists(os.path.join(root, given)):
            yield '%s: %s is not in the repository' % (name, given)


def main():
    root = sys.argv[1]
    found = [p for d in documents(root) for p in problems(root, d)]
    for p in found:
        print(p, file=sys.stderr)
    missing = [d for d in documents(root) if not os.path.exists(d)]
    for d in missing:
        print('missing document ' + d, file=sys.stderr)
    return 1 if found or missing else 0


if __name__ == '__main__':
    sys.exit(main())
