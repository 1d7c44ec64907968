#!/usr/bin/env python3
"""The lines of an example scheme run between blocks, never through one.

  example_lines_test.py SCHEME...

Each SCHEME is read as text: its top-level plain blocks (a block without a
picture is a frame of 30 x 30 at its place) and its connections' points
and lines. A straight line that passes through the inside of a block it
does not start or end at fails the test, with the line and the block.
"""
import re
import sys

FRAME = 30

BLOCK = re.compile(r'^    \w*block name "([^"]*)" id \d+\n     begin\n      pos (-?\d+) (-?\d+)\n'
                   r'(.*?)^     end$', re.M | re.S)
CONN = re.compile(r'^    conn id (\d+)\n(.*?)^     end$', re.M | re.S)
POINT = re.compile(r'^\s+id (\d+) (?:block "([^"]*)" .*?)?pos (-?\d+) (-?\d+)', re.M)
LINE = re.compile(r'^\s+line (\d+) (\d+)$', re.M)


def crosses(a, b, box):
    """Whether the straight line a-b (level or upright) passes through the
    inside of box (left, top, right, bottom)."""
    left, top, right, bottom = box
    (x0, y0), (x1, y1) = a, b
    if y0 == y1:
        return top < y0 < bottom and min(x0, x1) < right and max(x0, x1) > left
    if x0 == x1:
        return left < x0 < right and min(y0, y1) < bottom and max(y0, y1) > top
    # A slanting line: its box is tested, which is stricter.
    return (min(x0, x1) < right and max(x0, x1) > left and min(y0, y1) < bottom
            and max(y0, y1) > top)


def check(path):
    with open(path, encoding='utf-8-sig') as f:
        text = f.read()
    blocks = {}
    for name, x, y, body in BLOCK.findall(text):
        if '      picture\n' in body:
            continue
        x, y = int(x), int(y)
        blocks[name] = (x, y, x + FRAME, y + FRAME)
    if not blocks:
        return ['%s: no plain blocks found' % path]
    problems = []
    for conn_id, body in CONN.findall(text):
        points, ends = {}, {}
        for point_id, block, x, y in POINT.findall(body):
            owner = blocks.get(block)
            # A block end's place is relative to its block.
            points[point_id] = ((owner[0] + int(x), owner[1] + int(y)) if owner
                                else (int(x), int(y)))
            if block:
                ends[point_id] = block
        for a, b in LINE.findall(body):
            for name, box in blocks.items():
                if name in (ends.get(a), ends.get(b)):
                    continue
                if crosses(points[a], points[b], box):
                    problems.append('%s: connection %s, line %r-%r, passes through block %s %r'
                                    % (path, conn_id, points[a], points[b], name, box))
                    break
    return problems


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    problems = [p for path in sys.argv[1:] for p in check(path)]
    for problem in problems[:20]:
        print('FAIL: ' + problem)
    if problems:
        sys.exit(1)
    print('passed: example lines')


if __name__ == '__main__':
    main()
