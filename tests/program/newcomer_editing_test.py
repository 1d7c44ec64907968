#!/usr/bin/env python3
"""What a new user does first in a scheme, with real mouse and key events
under an X server (xvfb-run, xdotool), on one program start.

  newcomer_editing_test.py EXE SCHEME

SCHEME is a counter feeding two gains, the last gain on a second layer. A
copy of it is edited and saved (the main window's Ctrl+S) after each step,
and the saved file is read:
  typed-parameter  a gain's k typed into its dialog ("Значение"): Enter
                   ends the edit and keeps the dialog open, the notice under
                   the grid offers "Сделать значением по умолчанию"; with
                   that button the saved default is the typed value, without
                   it the old default stays;
  redo             a block deleted, Ctrl+Z, Ctrl+Y in the scheme window: the
                   block stays deleted; Ctrl+Z brings it back;
  layers           the second layer (editable) hidden in the layer window and
                   shown again: shown only, the rest of the scheme text as
                   before;
  picture          "Сохранить картинку" (Ctrl+Shift+P) with the PNG and the
                   BMP filter and names with a picture extension or none:
                   a typed extension stays and its format is written, the
                   filter's only for a name without one (first bytes read);
  panel-gestures   a drag from a block button of the main window's block
                   panel into the scheme, and a double click on the button
                   (it chooses the block and takes the choice back), each
                   followed by a click where the drag ended: no block more;
                   the panel starts no drag, only a button pressed once
                   chooses a block;
  block-panel      a block chosen on the main window's block panel and a
                   click into the scheme: one block more, where clicked;
                   the scheme window's keys work right after (Ctrl+S there);
  connection       Ctrl+click on the counter's corner, "Список..." and y, a
                   click on the first gain's middle, "Список..." and k: the
                   connection runs from port to port; Ctrl+Z takes it
                   away (the scheme as before), Ctrl+Y draws it again;
  templates        "Сохранить шаблон..." and at once "По шаблону": a new
                   scheme from the template; the first scheme reopened from
                   the history at the end of the "Файл" menu.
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
from round_trip_test import modified_time, without_save_time  # noqa: E402

WAIT = common.WINDOW_WAIT
MAIN = lambda w: w[1].startswith('ZPX - ') and w[2] >= 200  # noqa: E731
# The block fill of the scheme's pictures (15794175 in the file).
BLOCK_FILL = (255, 255, 240)


class CaseFailed(Exception):
    pass


def case_fail(message):
    raise CaseFailed(message)


def scheme_window(name):
    return lambda w: w[1] == name and w[2] > 200


class Session:
    """The program on the work copy of the scheme, and its windows."""

    def __init__(self, exe, work, settings):
        self.exe = exe
        self.work = work
        self.folder = os.path.dirname(work)
        self.settings = settings
        self.process = common.start_program(exe, work, settings)
        self.scheme_name = 'Система - ' + os.path.basename(work)
        self.origin = None

    def restart(self):
        """The program ended and started again on the same file and settings;
        the scheme's origin is found again."""
        common.stop_program(self.process)
        self.process = common.start_program(self.exe, self.work, self.settings)
        self.window(MAIN, 'the main window after the restart')
        self.window(scheme_window(self.scheme_name), 'the scheme window after the restart')
        find_scheme_origin(self)

    def window(self, accept, what):
        found = common.wait_for_window(self.process, accept, WAIT)
        if found is None:
            shown = [w[1:] for w in common.viewable_windows()]
            case_fail('%s did not appear%s; the windows shown: %r' % (what, self.ended(), shown))
        return found

    def gone(self, accept, what):
        end = time.monotonic() + WAIT
        while time.monotonic() < end:
            if not any(accept(w) for w in common.viewable_windows()):
                return
            time.sleep(0.1)
        case_fail(what + ' is still open')

    def ended(self):
        if self.process.poll() is None:
            return ''
        return '; the program ended with %d: %r' % (self.process.returncode,
                                                  self.process.stderr.read()[-2000:])

    def focus(self, accept, what):
        window = self.window(accept, what)
        subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(window[0], 16))],
                       capture_output=True)
        time.sleep(0.2)
        return window

    def keys(self, *keys):
        for key in keys:
            xdo('key', key)

    def scheme_point(self, x, y):
        """The screen point of a point of the scheme (at 100 %)."""
        window = self.window(scheme_window(self.scheme_name), 'the scheme window')
        left, top, _, _ = geometry(window[0])
        return left + self.origin[0] + x, top + self.origin[1] + y

    def click_scheme(self, x, y, button=1, modifier=None, double=False):
        sx, sy = self.scheme_point(x, y)
        xdo('mousemove', sx, sy)
        if modifier:
            xdo('keydown', modifier)
        if double:
            xdo('click', '--repeat', 2, '--delay', 80, button)
        else:
            xdo('click', button)
        if modifier:
            xdo('keyup', modifier)

    def save(self, where=MAIN, what='the main window'):
        """Ctrl+S typed into `where`; the text written."""
        before = modified_time(self.work)
        self.focus(where, what)
        self.keys('ctrl+s')
        end = time.monotonic() + WAIT
        while modified_time(self.work) in (before, None) and time.monotonic() < end:
            time.sleep(0.1)
        if modified_time(self.work) in (before, None):
            case_fail('Ctrl+S in %s did not save the scheme' % what)
        # Read once the file stays the same between two looks.
        text = None
        while time.monotonic() < end:
            time.sleep(0.2)
            try:
                with open(self.work, encoding='utf-8-sig') as f:
                    now = f.read()
            except FileNotFoundError:
                now = None
            if now is not None and now == text:
                return text
            text = now
        case_fail('the file saved by Ctrl+S in %s kept changing' % what)

    def picture_until(self, accept, problem, what):
        """Grabs the window `accept` picks until `problem` finds nothing in
        the picture; fails with the last problem, or when the window went."""
        end = time.monotonic() + WAIT
        message = what + ' was never grabbed'
        while time.monotonic() < end:
            window = next((w for w in common.viewable_windows() if accept(w)), None)
            if window is None:
                case_fail('%s is gone: %s%s' % (what, message, self.ended()))
            try:
                picture = common.Picture(window[0])
                message = problem(picture)
                if message is None:
                    return picture
            except common.WindowGone:
                pass
            time.sleep(0.3)
        case_fail(message)


def find_colour(picture, colour):
    """The left-most and the top-most picture point of `colour`, or None."""
    left = top = None
    for y in range(picture.height):
        for x in range(picture.width):
            if picture.rgb(x, y) == colour:
                top = y if top is None else top
                left = x if left is None else min(left, x)
                break
    return None if left is None else (left, top)


def ink(picture, left, top, width, height):
    """Dark pixels (text) in the rectangle."""
    return sum(1 for y in range(top, top + height) for x in range(left, left + width)
               if picture.dark(x, y))


def block_section(text, name):
    found = re.search(r'block name "%s" id \d+\n(.*?)\n    \S' % re.escape(name), text, re.S)
    return found.group(1) if found else None


def default_of(text, block, var):
    section = block_section(text, block) or ''
    found = re.search(r'name "%s" \w+ default "([^"]*)"' % re.escape(var), section)
    return found.group(1) if found else None


def block_positions(text):
    return {m.group(1): (int(m.group(2)), int(m.group(3))) for m in re.finditer(
        r'block name "([^"]*)" id \d+\n\s+begin\n\s+pos (-?\d+) (-?\d+)', text)}


# ---------------------------------------------------------------- the cases

def find_scheme_origin(s):
    """Where the scheme's point (0, 0) is in its window: the counter's
    picture (at 60, 100, framed) has the first fill pixel at 61, 101."""
    def counter_shown(picture):
        at = find_colour(picture, BLOCK_FILL)
        if at is None:
            return 'the scheme window shows no block'
        s.origin = (at[0] - 61, at[1] - 101)
        return None
    s.picture_until(scheme_window(s.scheme_name), counter_shown, 'the scheme window')


def type_value(s, block, value, make_default):
    """Opens the block's dialog by a double click, types k's value into
    the grid and ends it with Enter; OK with or without the default."""
    dialog = lambda w: w[1] == 'Параметры блока: ' + block  # noqa: E731
    positions = block_positions(s.save())
    bx, by = positions[block]
    s.click_scheme(bx + 45, by + 39, double=True)
    window = s.focus(dialog, 'the dialog of ' + block)
    # The pages: the warning, general, looks, variables.
    s.keys('ctrl+Tab', 'ctrl+Tab', 'ctrl+Tab')
    left, top, width, height = geometry(window[0])
    # The notice under the grid, left of its button, in up to four lines.
    notice = (22, height - 134, 240, 56)
    what = 'the dialog of ' + block
    s.picture_until(dialog, lambda p: 'the notice under the grid shows before anything was typed'
                    if ink(p, *notice) > 0 else None, what)
    # The value column of k, the fourth row (Start, Ready, u, k, y).
    xdo('mousemove', left + 462, top + 134)
    xdo('click', 1)
    s.keys('ctrl+a')
    xdo('type', value)
    s.keys('Return')
    # Enter ends the edit: the notice says how long the value lasts; the
    # dialog stays.
    s.picture_until(dialog, lambda p: None if ink(p, *notice) >= 50 else
                    'after Enter the notice under the grid is not shown', what + ' after Enter')
    if make_default:
        # "Сделать значением по умолчанию", right of the notice's first line.
        xdo('mousemove', left + width - 137, top + height - 123)
        xdo('click', 1)
        s.picture_until(dialog, lambda p: None if ink(p, *notice) == 0 else
                        'the notice stays after "Сделать значением по умолчанию"', what)
    # OK.
    xdo('mousemove', left + width - 138, top + height - 23)
    xdo('click', 1)
    s.gone(dialog, 'the dialog of ' + block + ' after OK')
    return s.save()


def check_typed_parameter(s):
    text = type_value(s, 'Double', '5', True)
    if default_of(text, 'Double', 'k') != '5':
        case_fail('the value typed into Double\'s k and made the default is not saved as the '
                  'default: %r' % default_of(text, 'Double', 'k'))
    text = type_value(s, 'Triple', '7', False)
    if default_of(text, 'Triple', 'k') != '3':
        case_fail('a value typed into Triple\'s k without the default changed the saved default '
                  'to %r' % default_of(text, 'Triple', 'k'))


def check_redo(s):
    before = s.save()
    # A click selects the counter and puts the keys on the scheme.
    s.click_scheme(105, 115)
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.keys('Delete', 'ctrl+z', 'ctrl+y')
    text = s.save()
    if 'name "Counter"' in text or 'block "Counter"' in text:
        case_fail('after Delete, Ctrl+Z and Ctrl+Y the counter or its connection is saved:\n'
                  + text)
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.keys('ctrl+z')
    text = s.save()
    if without_save_time(text.encode()) != without_save_time(before.encode()):
        case_fail('Ctrl+Z after the redo did not bring the counter back:\n' + text)


def check_layers(s):
    s.focus(MAIN, 'the main window')
    s.keys('F11')
    layers = lambda w: w[1] == 'Редактор слоев'  # noqa: E731
    window = s.window(layers, 'the layer window (F11)')
    time.sleep(0.5)
    before = s.save()
    left, top, _, _ = geometry(window[0])
    # The second row's eye: the layer "Выходы" shown or hidden.
    eye = (left + 166, top + 155)
    xdo('mousemove', *eye)
    xdo('click', 1)
    hidden = s.save()
    if not re.search(r'config name "Основная" current layers =1 -2 end', hidden):
        case_fail('a click on the eye did not hide the layer "Выходы":\n' + hidden)
    xdo('mousemove', *eye)
    xdo('click', 1)
    shown = s.save()
    # Shown again, the layer is shown only; nothing else changes.
    editable = 'config name "Основная" current layers =1 *2 end'
    if editable not in before:
        case_fail('the layer "Выходы" is not editable at the start:\n' + before)
    expected = before.replace(editable, 'config name "Основная" current layers =1 ~2 end')
    if without_save_time(shown.encode()) != without_save_time(expected.encode()):
        case_fail('the layer hidden and shown again is not shown only, with the rest of the '
                  'scheme as it was:\n%s\nthen\n%s' % (before, shown))


PNG = b'\x89PNG\r\n\x1a\n'


def check_picture(s):
    dialog = lambda w: w[1] == 'Сохранить картинку'  # noqa: E731
    cases = [
        # (filter key in the type box, typed, written, first bytes)
        ('Down', 'as_bmp.bmp', 'as_bmp.bmp', b'BM'),
        ('Up', 'as_png.png', 'as_png.png', PNG),
        ('Down', 'plain', 'plain.png', PNG),
        ('Up', 'plain2', 'plain2.bmp', b'BM'),
        ('Up', 'upper.PNG', 'upper.PNG', PNG),
    ]
    for choose, typed, written, magic in cases:
        s.focus(scheme_window(s.scheme_name), 'the scheme window')
        s.keys('ctrl+shift+p')
        s.focus(dialog, '"Сохранить картинку" (Ctrl+Shift+P)')
        # The name box has the focus; the type box comes next.
        s.keys('Tab', choose, 'shift+Tab', 'ctrl+a')
        common.type_file_name(os.path.join(s.folder, typed))
        s.keys('Return')
        s.gone(dialog, '"Сохранить картинку" after Return')
        path = os.path.join(s.folder, written)
        end = time.monotonic() + WAIT
        while not os.path.exists(path) and time.monotonic() < end:
            time.sleep(0.1)
        if not os.path.exists(path):
            case_fail('"%s" typed with the %s filter wrote no %s: %s' % (
                typed, 'PNG' if choose == 'Down' else 'BMP', written, sorted(os.listdir(s.folder))))
        with open(path, 'rb') as f:
            head = f.read(8)
        if not head.startswith(magic):
            case_fail('%s begins with %r' % (written, head))
        if typed != written and os.path.exists(os.path.join(s.folder, typed)):
            case_fail('a file was written under the name typed, ' + typed)


def panel_button(s):
    """The screen point of the first block button of the panel's first page."""
    left, top, _, _ = geometry(s.window(MAIN, 'the main window')[0])
    # Right of the general tool bar, whose New and Load buttons carry
    # drop-down arrows.
    return left + 298, top + 115


def drag_from_panel(s, x, y):
    drag(*panel_button(s), *s.scheme_point(x, y))


def double_click_on_panel(s, x, y):
    xdo('mousemove', *panel_button(s))
    xdo('click', '--repeat', 2, '--delay', 80, 1)


def check_panel_gestures(s):
    before = block_positions(s.save())
    for what, gesture in (('a drag from the panel', drag_from_panel),
                          ('a double click on the panel', double_click_on_panel)):
        gesture(s, 300, 400)
        s.click_scheme(300, 400)
        after = block_positions(s.save(scheme_window(s.scheme_name), 'the scheme window'))
        if after != before:
            case_fail('%s and a click into the scheme changed the blocks to %r' % (what, after))


def check_block_panel(s):
    before = block_positions(s.save())
    xdo('mousemove', *panel_button(s))
    xdo('click', 1)
    s.click_scheme(300, 400)
    # The scheme window's own Ctrl+S: its keys work after the insertion.
    after = block_positions(s.save(scheme_window(s.scheme_name), 'the scheme window'))
    new = {name: at for name, at in after.items() if name not in before}
    if len(after) != len(before) + 1 or len(new) != 1:
        case_fail('the panel and a click inserted %d blocks: %r' % (len(after) - len(before),
                                                                    sorted(after)))
    (name, (x, y)), = new.items()
    if abs(x - 300) > 10 or abs(y - 400) > 10:
        case_fail('the block %s went to %d, %d, not where the click was (300, 400)' % (name, x, y))
    # Gone again, not to disturb the next cases.
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.keys('ctrl+z')
    if len(block_positions(s.save())) != len(before):
        case_fail('Ctrl+Z did not take the inserted block away')


def choose_variable(s, block, name):
    """The variable menu's "Список..." and the variable typed into the
    chooser that opens."""
    menu = lambda w: w[1] == 'ZPX' and w[2] < 400 and w[3] < 400  # noqa: E731
    s.window(menu, 'the variable menu of ' + block)
    s.keys('Down', 'Return')
    chooser = lambda w: w[1] == 'Подключение связи: ' + block  # noqa: E731
    window = s.focus(chooser, 'the variable chooser of ' + block)
    left, top, width, height = geometry(window[0])
    # The name box above the status line and the buttons.
    xdo('mousemove', left + width // 2, top + height - 73)
    xdo('click', 1)
    s.keys('ctrl+a')
    xdo('type', name)
    s.keys('Return')
    s.gone(chooser, 'the variable chooser of ' + block)


def connection_ends(text):
    """Each connection's points as (block, variable, x, y)."""
    point = re.compile(r'id \d+ block "(\w+)" var "(\w+)" (?:in|out) pos (-?\d+) (-?\d+)')
    return [point.findall(section) for section in re.split(r'\n    conn id ', text)[1:]]


def check_connection(s):
    before = s.save()
    # Far from the ports: the counter's top-left corner, the gain's middle.
    s.click_scheme(63, 103, modifier='ctrl')
    choose_variable(s, 'Counter', 'y')
    s.click_scheme(305, 139)
    choose_variable(s, 'Double', 'k')
    drawn = [c for c in connection_ends(s.save()) if c not in connection_ends(before)]
    # The pictures' ports: y's stroke ends at 90, 27; k's at 0, 41.
    expected = [('Counter', 'y', '90', '27'), ('Double', 'k', '0', '41')]
    if drawn != [expected]:
        case_fail('the drawn connection runs %r, not from port to port %r' % (drawn, expected))
    # Ctrl+Z takes it away, the scheme as before; Ctrl+Y draws it again.
    after = s.save()
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.keys('ctrl+z')
    text = s.save()
    if without_save_time(text.encode()) != without_save_time(before.encode()):
        case_fail('Ctrl+Z after the drawing did not leave the scheme as before it:\n' + text)
    s.focus(scheme_window(s.scheme_name), 'the scheme window')
    s.keys('ctrl+y')
    text = s.save()
    if without_save_time(text.encode()) != without_save_time(after.encode()):
        case_fail('Ctrl+Y after its undo did not draw the connection again:\n' + text)


def check_templates_and_history(s):
    def file_menu(*keys):
        left, top, _, _ = geometry(s.window(MAIN, 'the main window')[0])
        xdo('mousemove', left + 28, top + 9)
        xdo('click', 1)
        shown = s.window(lambda w: w[1] == 'ZPX' and w[2] > 100 and w[3] > 200, 'the "Файл" menu')
        s.keys(*keys)
        return shown

    template_folder = None
    # "Сохранить шаблон...", the seventh item.
    file_menu(*['Down'] * 7, 'Return')
    s.focus(lambda w: w[1] == 'Сохранение шаблона', 'the dialog of "Сохранить шаблон..."')
    s.keys('ctrl+a')
    xdo('type', 'Mine')
    s.keys('Return')
    end = time.monotonic() + WAIT
    while template_folder is None and time.monotonic() < end:
        for root, _, files in os.walk(s.settings):
            if 'Mine.zpx' in files:
                template_folder = root
        time.sleep(0.1)
    if template_folder is None:
        case_fail('"Сохранить шаблон..." wrote no Mine.zpx in the settings folder')
    # "По шаблону": its first item, the only template.
    menu = file_menu('Down', 'Down', 'Right')
    # The submenu opens beside the "Файл" menu.
    menu_left = geometry(menu[0])[0]
    s.window(lambda w: w[1] == 'ZPX' and w[2] > 30 and geometry(w[0])[0] > menu_left + 100,
             'the menu "По шаблону"')
    s.keys('Return')
    s.window(lambda w: w[1] == 'ZPX - Untitled',
             'a new scheme from the template listed under "По шаблону"')
    s.picture_until(scheme_window('Система'), lambda p: None if find_colour(p, BLOCK_FILL)
                    else 'the scheme from the template shows no blocks',
                    'the window of the scheme from the template')
    # The history: the last item of the "Файл" menu.
    file_menu('Up', 'Return')
    s.window(lambda w: w[1] == 'ZPX - ' + os.path.splitext(os.path.basename(s.work))[0],
             'the scheme reopened from the history')
    s.window(scheme_window(s.scheme_name), 'the window of the scheme reopened from the history')


CASES = [
    ('typed-parameter', check_typed_parameter),
    ('redo', check_redo),
    ('layers', check_layers),
    ('picture', check_picture),
    ('panel-gestures', check_panel_gestures),
    ('block-panel', check_block_panel),
    ('connection', check_connection),
    ('templates', check_templates_and_history),
]


def run_cases(usage, cases, title, settings_text=None, prepare=None, scheme_start=True):
    """The program started on a copy of the scheme named on the command line
    (EXE SCHEME), and `cases` (name, check) run on it in turn; the first
    failing case ends the test with its message. `settings_text`, when
    given, is the Zpx.ini the program starts with; `prepare` (settings
    folder, EXE), when given, fills the settings folder before the start.
    With `scheme_start` the cases begin once the scheme window shows the
    scheme; without it at once."""
    if len(sys.argv) != 3:
        common.fail(usage)
    exe, scheme = sys.argv[1:]
    for tool in ('xwininfo', 'xwd', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    try:
        with tempfile.TemporaryDirectory() as folder:
            settings = os.path.join(folder, 'settings')
            os.mkdir(settings)
            if settings_text is not None:
                with open(os.path.join(settings, 'Zpx.ini'), 'w', encoding='utf-8') as ini:
                    ini.write(settings_text)
            if prepare is not None:
                prepare(settings, exe)
            work = os.path.join(folder, 'work', 'work.txt')
            os.mkdir(os.path.dirname(work))
            shutil.copyfile(scheme, work)
            s = Session(exe, work, settings)
            try:
                try:
                    if scheme_start:
                        s.window(MAIN, 'the main window')
                        s.window(scheme_window(s.scheme_name), 'the scheme window')
                        find_scheme_origin(s)
                except CaseFailed as e:
                    common.fail('start: ' + str(e))
                for name, check in cases:
                    started = time.monotonic()
                    try:
                        check(s)
                    except CaseFailed as e:
                        common.fail('%s: %s' % (name, e))
                    print('%s: passed in %.1f s' % (name, time.monotonic() - started), flush=True)
            finally:
                common.stop_program(s.process)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)
    print('passed: ' + title)


def main():
    run_cases(__doc__, CASES, 'newcomer editing')


if __name__ == '__main__':
    main()
