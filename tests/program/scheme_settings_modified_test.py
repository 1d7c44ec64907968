#!/usr/bin/env python3
"""A setting changed in a dialog that writes into the scheme marks the
scheme modified, so that closing the program asks before the change is lost;
with real key and mouse events under an X server (xvfb-run, xdotool).

  scheme_settings_modified_test.py EXE SCHEME

SCHEME is a scheme printed in portrait (the default) without line styles of
its own. Each case opens a fresh copy of it in a program of its own:
  unchanged    the print preview ("Файл" -> "Печать...", opened with Alt and
               the letters) closed with Escape, nothing changed in it:
               closing the main window asks nothing and the program ends;
  landscape    the preview's "Альбомная" clicked, the preview closed with
               Escape: closing the main window asks whether to save the
               scheme; "Да" saves it with the landscape page;
  line-styles  "Система" -> "Стили связей и шин...", "+" (the button after
               the list, reached with Tab) adds "Стиль 1", Enter confirms:
               closing the main window asks, and "Да" saves the scheme with
               the new style;
  global-param "Система" -> "Глобальные параметры..." (no letter of its
               own: the fourth item from the end, reached with Up), "+" (Tab
               from the list) opens the new parameter's dialog: its name
               typed, Tab twice to the value, the value typed, a click back
               into the name (Tab stays in the value) and Enter; OK of the
               list with Shift+Tab and Enter: closing the main window asks,
               and "Да" saves the new parameter.
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import queue
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import xdo  # noqa: E402
from keyboard_map import bind_letters  # noqa: E402
from newcomer_editing_test import CaseFailed, Session, case_fail  # noqa: E402
from window_close import ask_window_to_close  # noqa: E402

WAIT = common.WINDOW_WAIT
MAIN = lambda w: w[1].startswith('ZPX - ') and w[2] >= 200  # noqa: E731
PREVIEW = lambda w: w[1].startswith('Печать') and w[2] >= 600  # noqa: E731
# The preview's controls in their row, left to right: the subsystem and the
# zoom boxes, then "Параметры", "Размер", "Страницы", "Зона", "Книжная",
# "Альбомная", "Печать".
LANDSCAPE_INDEX = 7
CONTROL_COUNT = 9


class Program(Session):
    """The program on a copy of the scheme, its message boxes reported on
    its standard output (read as they come)."""

    def __init__(self, exe, scheme, settings):
        os.environ['ZPX_MESSAGE_REPORT'] = '1'
        super().__init__(exe, scheme, settings)
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for raw in iter(self.process.stdout.readline, b''):
            self.lines.put(raw.decode('utf-8', 'replace').rstrip('\n'))

    def message_or_end(self):
        """The first message box the program shows, or None when it ends
        without one."""
        end = time.monotonic() + WAIT
        while time.monotonic() < end:
            try:
                line = self.lines.get(timeout=0.3)
            except queue.Empty:
                if self.process.poll() is not None and self.lines.empty():
                    return None
                continue
            if line.startswith('message: '):
                return line
        case_fail('the program neither asked nor ended after its main window was closed')


def control_spans(picture):
    """(left, right, row) of each control in the preview's top row: runs of
    points that differ from the window's background. Text and icons split a
    control on some rows, so the runs taken are the most that at least
    three rows of the top band show alike (the rulers below are one run)."""
    seen = {}
    for y in range(4, min(60, picture.height)):
        background = picture.rgb(1, y)
        spans, start = [], None
        for x in range(picture.width):
            inside = picture.rgb(x, y) != background
            if inside and start is None:
                start = x
            elif not inside and start is not None:
                if x - start >= 20:
                    spans.append((start, x - 1))
                start = None
        if spans:
            seen.setdefault(tuple(spans), []).append(y)
    alike = [item for item in seen.items() if len(item[1]) >= 3]
    if not alike:
        return []
    spans, rows = max(alike, key=lambda item: len(item[0]))
    return [(left, right, rows[len(rows) // 2]) for left, right in spans]


def open_preview(program):
    main = program.focus(MAIN, 'the main window')
    xdo('key', 'alt+Cyrillic_ef')
    time.sleep(0.5)
    xdo('key', 'Cyrillic_pe')
    preview = program.window(PREVIEW, 'the print preview of "Файл" -> "Печать..."')
    return main, preview


def preview_controls(program, preview):
    end = time.monotonic() + WAIT
    while True:
        try:
            spans = control_spans(common.Picture(preview[0]))
        except common.WindowGone:
            spans = []
        if len(spans) == CONTROL_COUNT:
            return spans
        if time.monotonic() > end:
            case_fail('the preview shows %d controls in its row, not %d'
                        % (len(spans), CONTROL_COUNT))
        time.sleep(0.3)


def change_nothing(program):
    _, preview = open_preview(program)
    preview_controls(program, preview)
    program.focus(PREVIEW, 'the print preview')
    xdo('key', 'Escape')
    program.gone(PREVIEW, 'the print preview after Escape')


def change_orientation(program):
    _, preview = open_preview(program)
    left, right, y = preview_controls(program, preview)[LANDSCAPE_INDEX]
    geometry = subprocess.run(['xwininfo', '-id', preview[0]], capture_output=True,
                              text=True).stdout
    x0 = int(geometry.split('Absolute upper-left X:')[1].split()[0])
    y0 = int(geometry.split('Absolute upper-left Y:')[1].split()[0])
    xdo('mousemove', x0 + (left + right) // 2, y0 + y)
    xdo('click', 1)
    program.focus(PREVIEW, 'the print preview')
    xdo('key', 'Escape')
    program.gone(PREVIEW, 'the print preview after Escape')


STYLES = lambda w: w[1] == 'Стили связей и шин'  # noqa: E731


def add_line_style(program):
    program.focus(MAIN, 'the main window')
    xdo('key', 'alt+Cyrillic_es')
    time.sleep(0.5)
    xdo('key', 'Cyrillic_i')
    program.focus(STYLES, 'the line styles dialog of "Система" -> "Стили связей и шин..."')
    # The list has the focus and no style: Tab reaches "+", the one button
    # beside it that is enabled.
    xdo('key', 'Tab')
    xdo('key', 'space')
    time.sleep(0.5)
    xdo('key', 'Return')
    program.gone(STYLES, 'the line styles dialog after Enter')


PARAMS = lambda w: w[1] == 'Глобальные параметры схемы' and w[2] > 100  # noqa: E731
NEW_PARAM = lambda w: w[1] == 'Новый глобальный параметр' and w[2] > 100  # noqa: E731


def click_name_field(program):
    """A click into the new parameter's name: the first white line of the
    dialog from its top, three quarters of the way across (the type box
    below it is not white)."""
    dialog = program.window(NEW_PARAM, 'the dialog of a new global parameter')
    picture = common.Picture(dialog[0])
    x = picture.width * 3 // 4
    top = next((y for y in range(picture.height // 3) if picture.rgb(x, y) == (255, 255, 255)),
               None)
    if top is None:
        case_fail('the dialog of the new parameter shows no name field')
    geometry = subprocess.run(['xwininfo', '-id', dialog[0]], capture_output=True,
                              text=True).stdout
    x0 = int(geometry.split('Absolute upper-left X:')[1].split()[0])
    y0 = int(geometry.split('Absolute upper-left Y:')[1].split()[0])
    xdo('mousemove', x0 + x, y0 + top + 5)
    xdo('click', 1)
    time.sleep(0.3)


def add_global_param(program):
    program.focus(MAIN, 'the main window')
    xdo('key', 'F2')
    xdo('key', 'alt+Cyrillic_es')
    time.sleep(0.5)
    for key in ('Up', 'Up', 'Up', 'Up', 'Return'):
        xdo('key', key)
    program.focus(PARAMS, 'the dialog of "Система" -> "Глобальные параметры..."')
    # The list has the focus: Tab reaches "+".
    xdo('key', 'Tab')
    xdo('key', 'space')
    program.focus(NEW_PARAM, 'the dialog of a new global parameter')
    # The name has the focus; the type stays the first, "int".
    xdo('type', 'zeta')
    xdo('key', 'Tab')
    xdo('key', 'Tab')
    xdo('type', '42')
    # Tab goes into the value as a character: a click puts the focus back
    # into the name, whose Enter is the dialog's OK.
    click_name_field(program)
    xdo('key', 'Return')
    program.gone(NEW_PARAM, 'the dialog of the new parameter after OK')
    program.focus(PARAMS, 'the global parameters dialog')
    # The focus is back on "+", which Enter would press: Shift+Tab to the
    # list, whose Enter is the dialog's OK.
    xdo('key', 'shift+Tab')
    xdo('key', 'Return')
    program.gone(PARAMS, 'the global parameters dialog after Enter')


# (name, the change, the text the saved scheme must hold; None: the program
# must end without asking)
CASES = [
    ('unchanged', change_nothing, None),
    ('landscape', change_orientation, 'landscape'),
    ('line-styles', add_line_style, 'Стиль 1'),
    ('global-param', add_global_param, 'name "zeta" int 42'),
]


def check(exe, scheme, settings, change, saved):
    with open(scheme, encoding='utf-8-sig') as f:
        before = f.read()
    program = Program(exe, scheme, settings)
    try:
        main = program.window(MAIN, 'the main window')
        change(program)
        if not ask_window_to_close(main[0]):
            case_fail('the main window could not be asked to close')
        message = program.message_or_end()
        if saved is None:
            if message is not None:
                case_fail('an unchanged scheme asked on closing: ' + message)
            return
        if message is None:
            case_fail('the program ended without asking: the change was lost')
        if saved in before:
            case_fail('the scheme of the test holds %r already' % saved)
        # "Да" is the box's default button.
        program.focus(lambda w: w[2] < 700 and not MAIN(w),
                      'the question whether to save the scheme')
        xdo('key', 'Return')
        end = time.monotonic() + WAIT
        while program.process.poll() is None and time.monotonic() < end:
            time.sleep(0.2)
        with open(scheme, encoding='utf-8-sig') as f:
            after = f.read()
        if saved not in after:
            case_fail('the scheme saved on closing does not hold %r' % saved)
    finally:
        common.stop_program(program.process)


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe, scheme = sys.argv[1:]
    for tool in ('xwininfo', 'xwd', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    if not bind_letters(['Cyrillic_ef', 'Cyrillic_pe', 'Cyrillic_es', 'Cyrillic_i']):
        common.fail('the keyboard map of the X server could not take the letters "ф", "п", "с" and "и"')
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    try:
        for name, change, saved in CASES:
            with tempfile.TemporaryDirectory() as folder:
                settings = os.path.join(folder, 'settings')
                os.mkdir(settings)
                work = os.path.join(folder, 'work.txt')
                shutil.copyfile(scheme, work)
                started = time.monotonic()
                try:
                    check(exe, work, settings, change, saved)
                except CaseFailed as e:
                    common.fail('%s: %s' % (name, e))
                print('%s: passed in %.1f s' % (name, time.monotonic() - started), flush=True)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    print('passed: scheme settings modified')


if __name__ == '__main__':
    main()
