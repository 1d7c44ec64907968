#!/usr/bin/env python3
"""Blocks resized at their bottom-right grip with the mouse in the real
program's scheme window, under an X server (xvfb-run, xdotool), with the
model library MendProbe; the scheme saved with Ctrl+S is read back:
  - picture: a picture block of 80 x 60 whose model (MendHalfWidth) accepts
    every new size with half the width offered, dragged by 40, 30: the
    model is told of 120 x 90, and the picture fills the dragged 120 x 90
    (its scale 1.5), keeping its proportions whatever the model answers;
  - no model: a block drawn by a model that the library does not export
    (30 x 30; the load lists the error), dragged by 40, 30: its size is its
    model's, and with no model to accept one it keeps its place and size.

  block_resize_test.py EXE MODEL_LIBRARY
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import drag, geometry, xdo  # noqa: E402

SCHEME = '''\ufeffEXPSYSUT8
version 1 rev 0 2024.3.5.14.7.2

system
 begin
  layers
   begin
    layer id 1 name "Слой 1"
    config name "Основная" current layers =1 end
   end
  editor
   begin
    window pos 10 120 size 600 480 open buttons status
    field size 1000 700
   end
  content
   begin
    dllblock name "Plain" id 3
     begin
      pos 60 150
      layer id 1
      options sizeable
      dll file64 "%(library)s" func64 "MendNoSuchModel" draw
      rect 30 30
     end
    dllblock name "Pic" id 4
     begin
      pos 200 150
      layer id 1
      options sizeable
      picture
       begin
        rect from 0 0 size 80 60 solid color 0 fill 15794175
       end
      dll file64 "%(library)s" func64 "MendHalfWidth"
     end
   end
 end
'''

WAIT = common.WINDOW_WAIT
PREFIX = 'mend probe: '
MAIN = lambda w: w[1].startswith('ZPX - ') and w[2] >= 200  # noqa: E731
SCHEME_WINDOW = lambda w: w[1] == 'Система - work.txt' and w[2] > 200  # noqa: E731
ERRORS = lambda w: w[1] == 'Ошибки'  # noqa: E731
# The fill of the picture (15794175 in the file).
PICTURE_FILL = (255, 255, 240)
# Where the blocks are in the scheme (units of the scheme, zoom 1).
PICTURE_POS = (200, 150)
PLAIN_RECT = (60, 150, 30, 30)
# The drag of each grip, in pixels.
DELTA = (40, 30)
GRIP = 5


def fail(message, process, errors):
    common.stop_program(process)
    with open(errors, encoding='utf-8', errors='replace') as f:
        message += '\nstandard error:\n' + f.read()[-3000:]
    common.fail(message)


def probe_lines(errors, key):
    with open(errors, encoding='utf-8', errors='replace') as f:
        return [line[len(PREFIX) + len(key) + 2:].strip() for line in f
                if line.startswith(PREFIX + key + ': ')]


def picture_fill(picture):
    """The bounds (left, top, right, bottom) of the picture's fill in the
    window's picture, or None."""
    xs, ys = [], []
    for y in range(picture.height):
        for x in range(picture.width):
            if picture.rgb(x, y) == PICTURE_FILL:
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def grip_at(picture, left, top, right, bottom):
    """The middle of the first grip (a solid dark square) whose top-left
    corner lies in the area, or None."""
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            if all(picture.dark(x + i, y + j) for i in range(GRIP) for j in range(GRIP)):
                return x + GRIP // 2, y + GRIP // 2
    return None


def resize(process, errors, window, centre, corner):
    """Selects the block whose middle is `centre` (in the window's picture)
    and drags its bottom-right grip, the one next to `corner`, by DELTA."""
    left, top, _, _ = geometry(window[0])
    subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(window[0], 16))],
                   capture_output=True)
    xdo('mousemove', left + centre[0], top + centre[1])
    xdo('click', 1)
    found = {}

    def problem(picture):
        found['grip'] = grip_at(picture, corner[0], corner[1], corner[0] + 8, corner[1] + 8)
        return None if found['grip'] else 'no grip shown at %r after a click at %r' % (corner, centre)
    common.wait_for_picture(process, SCHEME_WINDOW, problem, WAIT)
    x, y = found['grip']
    drag(left + x, top + y, left + x + DELTA[0], top + y + DELTA[1])
    time.sleep(0.5)


def block_lines(text, name):
    """The stripped lines of the block named `name`, from the "begin" after
    its head line to its "end"."""
    lines = [line.strip() for line in text.splitlines()]
    head = 'dllblock name "%s"' % name
    start = next((i for i, line in enumerate(lines) if line.startswith(head)), None)
    if start is None:
        common.fail('no block %s in the saved scheme:\n%s' % (name, text))
    body, depth = [], 0
    for line in lines[start + 1:]:
        body.append(line)
        depth += (line == 'begin') - (line == 'end')
        if depth == 0:
            break
    return body


def picture_scale(text, body):
    """The scale of the block's picture: of the picture the block names from
    the scheme's pictures (`picture id N end`), or of its own; None when it
    has none."""
    for line in body:
        named = re.fullmatch(r'picture id (\d+) end', line)
        if named:
            for head in text.splitlines():
                found = re.fullmatch(r'picture id %s(?: .*)?' % named.group(1), head.strip())
                if found and head.strip() != line:
                    scale = re.search(r' scale (\S+)', head)
                    return float(scale.group(1)) if scale else 1.0
            return None
        if line.split()[:1] == ['picture']:
            scale = re.search(r' scale (\S+)', line)
            return float(scale.group(1)) if scale else 1.0
    return None


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe, library = sys.argv[1:]
    for tool in ('xwininfo', 'xdotool', 'xwd'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    if not os.environ.get('DISPLAY'):
        common.skip('no X server (run under xvfb-run)')
    with tempfile.TemporaryDirectory() as folder:
        runtime = os.path.join(folder, 'runtime')
        os.mkdir(runtime, 0o700)
        settings = os.path.join(folder, 'settings')
        os.mkdir(settings)
        scheme = os.path.join(folder, 'work.txt')
        stored = os.path.splitext(os.path.abspath(library))[0] + '.dll'
        with open(scheme, 'w', encoding='utf-8', newline='\r\n') as f:
            f.write(SCHEME % {'library': stored})
        with open(scheme, encoding='utf-8-sig') as f:
            original = f.read()
        errors = os.path.join(folder, 'stderr.txt')
        env = dict(os.environ)
        env.pop('QT_QPA_PLATFORM', None)
        env.update(XDG_RUNTIME_DIR=runtime)
        with open(errors, 'w') as error_file:
            process = subprocess.Popen([exe, '/ini', settings, scheme], env=env,
                                       stdout=subprocess.DEVNULL, stderr=error_file)
        try:
            if common.wait_for_window(process, MAIN, WAIT) is None:
                fail('the main window did not appear', process, errors)
            window = common.wait_for_window(process, SCHEME_WINDOW, WAIT)
            if window is None:
                fail('the scheme window did not appear; the windows shown: %r'
                     % [w[1:] for w in common.viewable_windows()], process, errors)
            # The load lists the model the library does not export; OK closes
            # the list.
            listed = common.wait_for_window(process, ERRORS, WAIT)
            if listed is None:
                fail('the load listed no error for the missing model', process, errors)
            end = time.monotonic() + WAIT
            while common.wait_for_window(process, ERRORS, 1) is not None:
                if time.monotonic() > end:
                    fail('the error list did not close', process, errors)
                common.press_in_window(listed[0], 'Return')
            fill = {}

            def shown(picture):
                fill['at'] = picture_fill(picture)
                return None if fill['at'] else 'the picture block is not shown'
            common.wait_for_picture(process, SCHEME_WINDOW, shown, WAIT)
            fl, ft, fr, fb = fill['at']
            # The scheme's origin in the window's picture, from the fill's
            # corner (inside the picture's frame).
            ox, oy = fl - 1 - PICTURE_POS[0], ft - 1 - PICTURE_POS[1]

            resize(process, errors, window, ((fl + fr) // 2, (ft + fb) // 2), (fr + 1, fb + 1))
            end = time.monotonic() + 60
            while not probe_lines(errors, 'resize') and time.monotonic() < end:
                time.sleep(0.1)
            told = probe_lines(errors, 'resize')
            px, py, pw, ph = PLAIN_RECT
            resize(process, errors, window, (ox + px + pw // 2, oy + py + ph // 2),
                   (ox + px + pw - 2, oy + py + ph - 2))

            text = common.save_with_keys(process, MAIN, scheme, lambda t: t != original,
                                         {window[0]})
            if text is None:
                fail('Ctrl+S saved nothing', process, errors)
        finally:
            common.stop_program(process)

    failures = []
    if told != ['120 x 90 -> 60']:
        failures.append('the picture block\'s model was told %r of its new size, not once '
                        '"120 x 90" (answering 60 wide)' % told)
    picture = block_lines(text, 'Pic')
    scale = picture_scale(text, picture)
    if scale is None or abs(scale - 1.5) > 0.02:
        failures.append('the picture block was scaled by %r, not into the dragged 120 x 90 '
                        '(1.5, 80 x 60 before): %r' % (scale, picture))
    if 'pos %d %d' % PICTURE_POS not in picture:
        failures.append('the picture block did not keep its top left corner: %r' % picture)
    plain = block_lines(text, 'Plain')
    for wanted in ('pos %d %d' % PLAIN_RECT[:2], 'rect %d %d' % PLAIN_RECT[2:]):
        if wanted not in plain:
            failures.append('the block without a model did not keep "%s": %r' % (wanted, plain))
    if failures:
        common.fail('\n'.join(failures))
    print('PASS')


if __name__ == '__main__':
    main()
