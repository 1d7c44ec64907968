#!/usr/bin/env python3
"""The main window's pop-up of its bars, its About box and the example
command of "?", with real mouse events and keys under an X server
(xvfb-run, xdotool).

  main_window_popups_test.py CASE EXE SCHEME

SCHEME is any scheme; the program opens a copy of it, unchanged, so that
"Сохранить" and "Отмена" of the general bar and "Стоп" of the run bar are
grey.
- bar-popup      a right click on a button of a tool bar opens the bars'
                 pop-up, whether the button is enabled ("Новый") or grey
                 ("Сохранить", "Отмена", "Стоп");
- about-box      "?" -> "О программе..." shows the maker's web address
                 (blue text) under the notice, and the description centred
                 in the box, not in a column at its left;
- example-command
                 "?" offers "Загрузить пример..." when the examples'
                 first topic file begins with a titled topic, and not when
                 its first topic has no title, though a titled one follows
                 (the quick check at start reads each file up to its first
                 topic).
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
from block_library_test import geometry, xdo  # noqa: E402
from menus_test import menu_captions  # noqa: E402
from newcomer_editing_test import MAIN, WAIT, CaseFailed, Session, case_fail  # noqa: E402
from newcomer_run_test import BUTTON_REPORT  # noqa: E402

ABOUT = lambda w: w[1] == 'О программе ZPX'  # noqa: E731
CHOOSER = lambda w: w[1] == 'Загрузка примера схемы' and w[2] > 100  # noqa: E731
# The bar buttons clicked, and whether each is enabled on an unchanged scheme.
BAR_BUTTONS = [('B_New', True), ('B_Save', False), ('B_Undo', False), ('StopButton', False)]


def override_windows():
    """Ids of the viewable windows no window manager manages (pop-up menus)."""
    tree = subprocess.run(['xwininfo', '-root', '-children'], capture_output=True,
                          text=True).stdout
    found = set()
    for line in tree.splitlines():
        m = re.match(r'\s*(0x[0-9a-f]+) ', line)
        if not m:
            continue
        info = subprocess.run(['xwininfo', '-id', m.group(1)], capture_output=True,
                              text=True).stdout
        if 'Override Redirect State: yes' in info and 'Map State: IsViewable' in info:
            found.add(m.group(1))
    return found


def wait_new_popup(before, what):
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        new = override_windows() - before
        if new:
            return new
        time.sleep(0.1)
    case_fail(what + ' opened no pop-up')


def wait_popups_gone(before):
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        if not override_windows() - before:
            return
        time.sleep(0.1)
    case_fail('the pop-up stays after Escape')


def reported_buttons(names):
    line = re.compile(r'^button: (\w+) (-?\d+) (-?\d+) (\d+) (\d+)$', re.MULTILINE)
    end = time.monotonic() + WAIT
    while True:
        try:
            with open(os.environ[BUTTON_REPORT], encoding='utf-8') as f:
                found = {m.group(1): tuple(int(v) for v in m.groups()[1:])
                         for m in line.finditer(f.read())}
        except FileNotFoundError:
            found = {}
        if all(name in found for name in names):
            return found
        if time.monotonic() > end:
            case_fail('the program reports no buttons %s' % [n for n in names if n not in found])
        time.sleep(0.1)


def check_bar_popup(s):
    buttons = reported_buttons([name for name, _ in BAR_BUTTONS])
    main = s.window(MAIN, 'the main window')
    for name, _ in BAR_BUTTONS:
        s.focus(MAIN, 'the main window')
        x, y, width, height = buttons[name]
        before = override_windows()
        xdo('mousemove', '--window', main[0], x + width // 2, y + height // 2)
        xdo('click', 3)
        wait_new_popup(before, 'a right click on %s' % name)
        xdo('key', 'Escape')
        wait_popups_gone(before)


def open_help_item(s, keys):
    """"?" (the menu bar's last caption) opened with the mouse, then `keys`."""
    main = s.window(MAIN, 'the main window')
    captions = []

    def menu_bar(picture):
        spans = menu_captions(picture)
        if len(spans) < 5:
            return 'the main window shows no menu bar: %r' % spans
        captions[:] = spans
        return None
    common.wait_for_picture(s.process, lambda w: w[0] == main[0], menu_bar, timeout=WAIT)
    s.focus(MAIN, 'the main window')
    before = override_windows()
    xdo('mousemove', '--window', main[0], (captions[-1][0] + captions[-1][1]) // 2, 10)
    xdo('click', 1)
    wait_new_popup(before, 'a click on "?"')
    s.keys(*keys)


def blue(rgb):
    return rgb[2] >= 160 and rgb[0] <= 90 and rgb[1] <= 90


def text_rows(picture, top):
    """(top, bottom, left, right) of each band of rows from `top` down that
    holds dark pixels, the box's frame (4 points at each side) left out."""
    bands = []
    for y in range(top, picture.height - 4):
        xs = [x for x in range(4, picture.width - 4) if picture.dark(x, y, 3 * 110)]
        if xs and bands and bands[-1][1] == y - 1:
            band = bands[-1]
            bands[-1] = (band[0], y, min(band[2], xs[0]), max(band[3], xs[-1]))
        elif xs:
            bands.append((y, y, xs[0], xs[-1]))
    return bands


def check_about_box(s):
    open_help_item(s, ('Up', 'Return'))
    box = s.window(ABOUT, 'the box "О программе ZPX"')
    picture = common.show_painted(box[0])
    if sum(1 for y in range(picture.height) for x in range(picture.width)
           if blue(picture.rgb(x, y))) < 30:
        case_fail('the About box shows no web address (no blue text)')
    # The description is the first text under the picture, the tallest band.
    bands = text_rows(picture, 0)
    tallest = max(bands, key=lambda b: b[1] - b[0]) if bands else (0, 0, 0, 0)
    bands = [b for b in bands if b[0] > tallest[1] and b[1] - b[0] >= 5]
    if not bands:
        case_fail('the About box shows no description under its picture')
    _, _, left, right = bands[0]
    middle = (left + right) / 2
    if abs(middle - picture.width / 2) > 8:
        case_fail('the description spans x %d..%d, centred at %.0f, not in the middle (%.0f) '
                  'of the box %d points wide' % (left, right, middle, picture.width / 2,
                                                 picture.width))
    s.keys('Escape')
    s.gone(ABOUT, 'the About box')


# The examples' topic file: its first topic titled or not, a titled one after.
EXAMPLES = {
    'titled-first': '[Topics]\nT2=y.zpx\nT2.Title=Second\n',
    'untitled-first': '[Topics]\nU1=x.zpx\nT2=y.zpx\nT2.Title=Second\n',
}


def check_example_command(exe, scheme):
    for name, offered in (('titled-first', True), ('untitled-first', False)):
        with tempfile.TemporaryDirectory() as folder:
            settings = os.path.join(folder, 'settings')
            samples = os.path.join(settings, 'Samples', 'Default')
            os.makedirs(samples)
            with open(os.path.join(samples, 'examples.ui'), 'w', encoding='utf-8') as f:
                f.write(EXAMPLES[name])
            for example in ('x.zpx', 'y.zpx'):
                shutil.copyfile(scheme, os.path.join(samples, example))
            s = start_session(exe, scheme, folder, settings)
            try:
                # The first item of "?": the example command when offered,
                # else "О программе...", the only other item.
                open_help_item(s, ('Down', 'Return'))
                opened = s.window(lambda w: CHOOSER(w) or ABOUT(w),
                                  'the first item\'s window of "?"')
                if CHOOSER(opened) != offered:
                    case_fail('%s: "?" %s "Загрузить пример..."'
                              % (name, 'does not offer' if offered else 'offers'))
            finally:
                common.stop_program(s.process)
        print('%s: passed' % name, flush=True)


def start_session(exe, scheme, folder, settings):
    os.makedirs(settings, exist_ok=True)
    work = os.path.join(folder, 'work', 'work.txt')
    os.makedirs(os.path.dirname(work))
    shutil.copyfile(scheme, work)
    s = Session(exe, work, settings)
    s.window(MAIN, 'the main window')
    return s


def main():
    if len(sys.argv) != 4:
        common.fail(__doc__)
    case, exe, scheme = sys.argv[1:]
    for tool in ('xwininfo', 'xwd', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    try:
        try:
            if case == 'example-command':
                check_example_command(exe, scheme)
            else:
                with tempfile.TemporaryDirectory() as folder:
                    os.environ[BUTTON_REPORT] = os.path.join(folder, 'buttons.txt')
                    s = start_session(exe, scheme, folder, os.path.join(folder, 'settings'))
                    try:
                        {'bar-popup': check_bar_popup, 'about-box': check_about_box}[case](s)
                    finally:
                        common.stop_program(s.process)
        except CaseFailed as e:
            common.fail('%s: %s' % (case, e))
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    print('passed: ' + case)


if __name__ == '__main__':
    main()
