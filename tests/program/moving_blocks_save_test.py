#!/usr/bin/env python3
"""The variables that move a block ("xvar" and "yvar") stay with it through
saves: a scheme whose blocks name them before their picture (as the program
writes them), after it, for one axis only and for a block without a picture
is run without windows and saved (ZPX_SAVE_AS), the saved file run and saved
again, three times; every save names each block's variables, before its
picture, and the second and third saves are the first one's bytes (but for
the time of the save).

  moving_blocks_save_test.py EXE SCHEME
"""
import os
import re
import subprocess
import sys
import tempfile

# The variables each block of the scheme names, in the order saved.
EXPECTED = {
    'Before': [b'xvar "x"', b'yvar "y"'],
    'After': [b'xvar "x"', b'yvar "y"'],
    'OnlyX': [b'xvar "x"'],
    'Bare': [b'xvar "y"', b'yvar "x"'],
}
VERSION_LINE = re.compile(rb'^(version .*? )\d+(\.\d+)+\r?$', re.MULTILINE)


def fail(message):
    print('FAILED: ' + message)
    sys.exit(1)


def save(exe, settings, source, target):
    env = {k: v for k, v in os.environ.items()
           if k not in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM')}
    env['ZPX_CYCLES'] = '1'
    env['ZPX_SAVE_AS'] = target
    done = subprocess.run([exe, '/ini', settings, source], env=env, capture_output=True,
                          timeout=120)
    if done.returncode != 0:
        fail('the run of %s ended with %d: %r %r' % (
            source, done.returncode, done.stdout[-2000:], done.stderr[-2000:]))
    with open(target, 'rb') as f:
        return f.read()


def block_lines(data, name):
    """The stripped lines of the block named `name`, from its head line up
    to the next block's."""
    lines = [line.strip() for line in data.splitlines()]
    head = b'dllblock name "%s"' % name.encode()
    starts = [i for i, line in enumerate(lines) if line.startswith(head)]
    if len(starts) != 1:
        fail('no block %s in the saved scheme' % name)
    body = []
    for line in lines[starts[0] + 1:]:
        if line.startswith(b'dllblock name '):
            break
        body.append(line)
    return body


def check(data, generation):
    for name, expected in EXPECTED.items():
        body = block_lines(data, name)
        found = [line for line in body if line.startswith((b'xvar ', b'yvar '))]
        if found != expected:
            fail('save %d: block %s names %r, not %r' % (generation, name, found, expected))
        pictures = [i for i, line in enumerate(body) if line.split()[:1] == [b'picture']]
        if name != 'Bare' and not pictures:
            fail('save %d: block %s lost its picture' % (generation, name))
        if pictures and body.index(expected[-1]) > pictures[0]:
            fail('save %d: block %s names its variables after its picture' % (generation, name))


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    exe, scheme = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as work:
        settings = os.path.join(work, 'settings')
        os.mkdir(settings)
        source = scheme
        saves = []
        for generation in (1, 2, 3):
            target = os.path.join(work, 'saved%d.txt' % generation)
            saves.append(save(exe, settings, source, target))
            check(saves[-1], generation)
            source = target
        first = VERSION_LINE.sub(rb'\1<time>', saves[0])
        for generation, data in ((2, saves[1]), (3, saves[2])):
            if VERSION_LINE.sub(rb'\1<time>', data) != first:
                fail('save %d differs from the first save' % generation)
    print('passed: the moving variables of blocks through three saves')


if __name__ == '__main__':
    main()
