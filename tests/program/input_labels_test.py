#!/usr/bin/env python3
"""The text-input dialog a model asks for (zpxInputStringA) shows its edit
label whole, in the real program under an X server (xvfb-run, xdotool),
with the model library InputLabels: once the scheme is loaded it asks three
times with the label "ШШШШШШШШШШ", the field's width 0 (the default), 121
and 60. In each dialog the label's text ends clear of the edit field, and
it is as wide in every dialog (no field covers a part of it); Escape
answers each, and the model hears three cancelled answers.

  input_labels_test.py EXE MODEL_LIBRARY
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

fail = common.fail
WAIT = common.WINDOW_WAIT
CASES = ('Ввод 1', 'Ввод 2', 'Ввод 3')
WHITE = (255, 255, 255)

SCHEME = '''\ufeffEXPSYSUT8
version 1 rev 0 2024.3.5.14.7.2

system
 begin
  layers
   begin
    layer id 1 name "Base"
    config name "Main" current layers =1 end
   end
  content
   begin
    dllblock name "Asker" id 3
     begin
      pos 10 20
      layer id 1
      vars
       begin
        signal name "Start" in menu run default 0
        signal name "Ready" out menu default 0
       end
      dll file64 "%s" func64 "InputLabels" cycle
     end
   end
 end
'''


def white_rows(picture, x, y):
    """(top, bottom) of the white column through (x, y)."""
    top = bottom = y
    while top > 0 and picture.rgb(x, top - 1) == WHITE:
        top -= 1
    while bottom + 1 < picture.height and picture.rgb(x, bottom + 1) == WHITE:
        bottom += 1
    return top, bottom


def edit_field(picture):
    """(left, top, bottom) of the edit field: the widest run of white on a
    row whose middle is white for at least 12 rows (frame lines are one
    row high)."""
    best = None
    for y in range(picture.height):
        start = None
        for x in range(picture.width + 1):
            white = x < picture.width and picture.rgb(x, y) == WHITE
            if white and start is None:
                start = x
            elif not white and start is not None:
                if x - start >= 20 and (best is None or x - start > best[0]):
                    top, bottom = white_rows(picture, (start + x) // 2, y)
                    if bottom - top >= 11:
                        best = (x - start, start, top, bottom)
                start = None
    return None if best is None else best[1:]


def ink(colour):
    """Text: dark and grey (the focus frame is dark but blue)."""
    return sum(colour) < 3 * 110 and max(colour) - min(colour) < 30


def label_extent(picture):
    """(left, right) of the label's text left of the edit field on its
    rows, and the left edge of the field's frame; None when no field or no
    text shows."""
    field = edit_field(picture)
    if field is None:
        return None
    left, top, bottom = field
    background = picture.rgb(1, picture.height // 2)
    middle = (top + bottom) // 2
    frame = left
    while frame > 0 and picture.rgb(frame - 1, middle) != background:
        frame -= 1
    columns = [x for y in range(top, bottom + 1) for x in range(0, frame)
               if ink(picture.rgb(x, y))]
    if not columns:
        return None
    return min(columns), max(columns), frame


def main():
    common.prepare_window_check(sys.argv, __doc__)
    exe, library = os.path.abspath(sys.argv[1]), sys.argv[2]
    stored = os.path.splitext(os.path.abspath(library))[0] + '.dll'
    with tempfile.TemporaryDirectory() as top:
        scheme = os.path.join(top, 'scheme.txt')
        with open(scheme, 'w', encoding='utf-8', newline='\r\n') as f:
            f.write(SCHEME % stored)
        settings = os.path.join(top, 'settings')
        os.makedirs(settings)
        report = os.path.join(top, 'report.txt')
        os.environ['ZPX_INPUT_LABELS_REPORT'] = report
        process = common.start_program(exe, scheme, settings)
        try:
            seen = []
            for caption in CASES:
                window = common.wait_for_window(process, lambda w: w[1] == caption, WAIT)
                if window is None:
                    fail('the dialog "%s" did not appear' % caption)
                end = time.monotonic() + WAIT
                extent = None
                while extent is None and time.monotonic() < end:
                    try:
                        extent = label_extent(common.Picture(window[0]))
                    except common.WindowGone:
                        pass
                    if extent is None:
                        time.sleep(0.2)
                if extent is None:
                    fail('"%s" shows no label beside an edit field' % caption)
                ink_left, ink_right, field_left = extent
                if field_left - ink_right < 3:
                    fail('in "%s" the edit field (from x %d) covers the end of its label (text '
                         'to x %d)' % (caption, field_left, ink_right))
                seen.append((caption, ink_right - ink_left))
                common.press_in_window(window[0], 'Escape')
                gone = time.monotonic() + WAIT
                while (any(w[0] == window[0] for w in common.viewable_windows())
                       and time.monotonic() < gone):
                    time.sleep(0.1)
            widths = {width for _, width in seen}
            if max(widths) - min(widths) > 1:
                fail('the same label shows at different widths: %r' % seen)
            end = time.monotonic() + WAIT
            lines = []
            while len(lines) < len(CASES) and time.monotonic() < end:
                if os.path.exists(report):
                    with open(report, encoding='utf-8') as f:
                        lines = f.read().splitlines()
                time.sleep(0.1)
            expected = ['answer %d: null' % (i + 1) for i in range(len(CASES))]
            if lines != expected:
                fail('the model heard %r, not %r' % (lines, expected))
        finally:
            common.stop_program(process)
    print('input labels: %d dialogs show their label whole' % len(CASES))


if __name__ == '__main__':
    main()
