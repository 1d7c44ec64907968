#!/usr/bin/env python3
"""Where the program's windows go on a small screen, and that they come back
where the user put them (xvfb-run at 1024 x 768, xdotool, xwininfo).

  window_placement_test.py EXE SCHEME
  window_placement_test.py EXE SCHEME subsystem

A window manager is started first when one is installed (openbox), as a
user's desktop has one; without it the windows are checked as the bare X
server places them. The program starts on SCHEME with a fresh settings
folder: the main window and the scheme's window lie wholly on the screen,
frames included, and do not cover one another. The main window is then
moved to the screen's lower half and the program ended, once with
"Файл" -> "Выход" and once (with a window manager) by the window manager
closing the main window, as its title bar's close button and Alt+F4 ask it
to: each time the settings file keeps the place, and the next
start opens the main window there, the scheme's window again on the screen
beside it. Then, in that run, the windows that come later: a library window
("Окна" -> "Окно библиотеки"), still one after the open scheme is chosen
again from the "Файл" history; the window of "Файл" -> "Новый" and the one
of the scheme opened from the history after it: each on the screen and
apart from the main window; last the settings dialog ("Сервис" ->
"Настройки ZPX..."), opened over the main window in the screen's lower
half, lies wholly on the screen and goes with Escape. At every check every
window of the program on the screen lies wholly on it, frame included.
With "subsystem" SCHEME keeps a subsystem's window open, saved where the
main window stands and taller than the screen's free part: after the start
that window (the root's does not open then) and every other window of the
program lie wholly on the screen and clear of the main window.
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
import window_close  # noqa: E402

fail = common.fail
SCREEN = (1024, 768)
# How far a window may be from the place asked for (a window manager may
# round to its borders).
SLACK = 2


def xdo(*args):
    return subprocess.run(['xdotool', *map(str, args)], capture_output=True, text=True,
                          timeout=30).stdout


def quiet(*args):
    """An xdotool command whose failure does not matter (without a window
    manager a window cannot be activated), bounded in time."""
    try:
        subprocess.run(['xdotool', *map(str, args)], capture_output=True, timeout=15)
    except subprocess.TimeoutExpired:
        pass


def program_windows(pid):
    """{id: title} of the program's windows on the screen (their own X
    windows, not a window manager's frames)."""
    found = {}
    for line in xdo('search', '--onlyvisible', '--pid', pid).split():
        title = xdo('getwindowname', line).strip()
        found[line] = title
    return found


def rectangles(window_id):
    """(inner, outer): the window's client rectangle and the one its frame
    adds, as (left, top, right, bottom), right and bottom exclusive."""
    info = subprocess.run(['xwininfo', '-id', window_id], capture_output=True, text=True).stdout
    values = [re.search(key + r':\s+(-?\d+)', info)
              for key in ('Absolute upper-left X', 'Absolute upper-left Y', 'Width', 'Height')]
    if not all(values):
        return None  # the window went meanwhile
    left, top, width, height = (int(v.group(1)) for v in values)
    inner = (left, top, left + width, top + height)
    extents = subprocess.run(['xprop', '-id', window_id, '_NET_FRAME_EXTENTS'],
                             capture_output=True, text=True).stdout
    m = re.search(r'=\s*(\d+),\s*(\d+),\s*(\d+),\s*(\d+)', extents)
    fl, fr, ft, fb = map(int, m.groups()) if m else (0, 0, 0, 0)
    return inner, (inner[0] - fl, inner[1] - ft, inner[2] + fr, inner[3] + fb)


def wait_for_windows(process, timeout):
    """The main window's and the scheme window's ids once both are shown and
    the program's windows have kept their places for a while."""
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        windows = settled_windows(process, timeout)
        places = {w: rectangles(w) for w in windows}
        main = [w for w, t in windows.items() if t.startswith('ZPX - ') and places[w]]
        scheme = [w for w, t in windows.items() if t and not t.startswith(('ZPX', 'Qt '))
                  and places[w] and places[w][0][2] - places[w][0][0] > 200]
        if main and scheme:
            return main[0], scheme[0]
        time.sleep(0.2)
    fail('the main window and the scheme window did not both come and stay: %r'
         % (program_windows(process.pid),))


def on_screen(name, window):
    """The window's rectangle with its frame, wholly on the screen."""
    place = rectangles(window)
    if place is None:
        fail('the %s went away' % name)
    outer = place[1]
    if outer[0] < 0 or outer[1] < 0 or outer[2] > SCREEN[0] or outer[3] > SCREEN[1]:
        fail('the %s lies off the %dx%d screen: %r' % (name, SCREEN[0], SCREEN[1], outer))
    return outer


def covers(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def check_on_screen_and_apart(main, scheme, what='scheme window'):
    a, b = on_screen('main window', main), on_screen(what, scheme)
    if covers(a, b):
        fail('the windows cover one another: main %r, %s %r' % (a, what, b))
    check_every_window_on_screen(main)


# The process whose windows check_every_window_on_screen looks at.
PROGRAM = {}


def check_every_window_on_screen(main=None, apart=False):
    """Every window of the program on the screen (each of its own X
    windows that is shown, whatever it is) lies wholly on it, frame
    included; with `apart` none but the main window covers the main
    window."""
    process = PROGRAM.get('process')
    if process is None:
        return
    main_outer = on_screen('main window', main) if main else None
    for window, title in program_windows(process.pid).items():
        place = rectangles(window)
        if place is None:
            continue  # gone meanwhile
        outer = place[1]
        if outer[0] < 0 or outer[1] < 0 or outer[2] > SCREEN[0] or outer[3] > SCREEN[1]:
            fail('the window %r lies off the %dx%d screen: %r'
                 % (title, SCREEN[0], SCREEN[1], outer))
        if apart and main_outer and window != main and covers(outer, main_outer):
            fail('the window %r %r covers the main window %r' % (title, outer, main_outer))


def settled_windows(process, timeout):
    """{id: title} of the program's windows once none has come, gone or
    moved for a while."""
    end = time.monotonic() + timeout
    last, steady_since = None, None
    while time.monotonic() < end:
        if process.poll() is not None:
            fail('the program ended: ' + common.ended(process))
        windows = program_windows(process.pid)
        now = {w: (t, rectangles(w)) for w, t in windows.items()}
        if now != last:
            last, steady_since = now, time.monotonic()
        elif time.monotonic() - steady_since > 2:
            return windows
        time.sleep(0.2)
    fail('the program\'s windows did not settle: %r' % (last,))


def settled_window(process, accept, what):
    """The id of the one window whose title `accept` takes, once the
    windows have settled with it among them."""
    end = time.monotonic() + common.WINDOW_WAIT
    while time.monotonic() < end:
        windows = settled_windows(process, common.WINDOW_WAIT)
        found = [w for w, t in windows.items() if accept(t)]
        if len(found) > 1:
            fail('%d windows are the %s: %r' % (len(found), what, windows))
        if found:
            return found[0]
    fail('no %s came: %r' % (what, program_windows(process.pid)))


def is_library(title):
    return title == 'Библиотеки'


def check_later_windows(process, main):
    """A library window, the open scheme chosen again from the history, a
    new scheme and a second one opened from the history: each window on
    the screen and apart from the main window."""
    # "Окна" is the fifth menu; "Окно библиотеки" the third item from its
    # end (below it the network window and the scheme's window).
    menu_command(process, main, ('Right',) * 4 + ('Up',) * 3 + ('Return',))
    check_on_screen_and_apart(main, settled_window(process, is_library, 'library window'),
                              'library window')
    menu_command(process, main, ('Up', 'Return'))
    windows = settled_windows(process, common.WINDOW_WAIT)
    libraries = [w for w, t in windows.items() if is_library(t)]
    if len(libraries) != 1:
        fail('after the open scheme was chosen from the history %d library windows show: %r'
             % (len(libraries), windows))
    check_on_screen_and_apart(main, libraries[0], 'library window')
    scheme = [w for w, t in windows.items() if t.startswith('Система - ')]
    if len(scheme) != 1:
        fail('after the open scheme was chosen from the history its window is not alone: %r'
             % (windows,))
    check_on_screen_and_apart(main, scheme[0])
    # "Файл" -> "Новый", the first item.
    menu_command(process, main, ('Down', 'Return'))
    check_on_screen_and_apart(
        main, settled_window(process, lambda t: t == 'Система', 'new scheme window'),
        'new scheme window')
    # The scheme of the history, opened in the new one's place.
    menu_command(process, main, ('Up', 'Return'))
    check_on_screen_and_apart(
        main, settled_window(process, lambda t: t.startswith('Система - '),
                             'window of the scheme opened from the history'),
        'window of the scheme opened from the history')


def check_setup_dialog(process, main):
    """The settings dialog, a modal form of the main window that stands in
    the screen's lower half, lies wholly on the screen; Escape closes it."""
    # "Сервис" is the fourth menu; "Настройки ZPX..." its first item, the
    # one a menu opened with Right starts on.
    menu_command(process, main, ('Right',) * 3 + ('Return',))
    dialog = settled_window(process, lambda t: t == 'Настройки ZPX', 'settings dialog')
    on_screen('settings dialog', dialog)
    check_every_window_on_screen(main)
    xdo('key', '--window', dialog, 'Escape')
    end = time.monotonic() + common.WINDOW_WAIT
    while dialog in program_windows(process.pid):
        if time.monotonic() > end:
            fail('Escape did not close the settings dialog')
        time.sleep(0.2)


def window_manager():
    """Starts a window manager on the display when one is installed."""
    if not shutil.which('openbox'):
        return None
    manager = subprocess.Popen(['openbox', '--sm-disable'], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    end = time.monotonic() + common.WINDOW_WAIT
    while time.monotonic() < end:
        root = subprocess.run(['xprop', '-root', '_NET_SUPPORTING_WM_CHECK'],
                              capture_output=True, text=True).stdout
        if 'window id' in root:
            return manager
        time.sleep(0.1)
    fail('the window manager did not start')


def settings_place(settings):
    path = os.path.join(settings, 'Zpx.ini')
    try:
        with open(path, encoding='utf-8-sig', errors='replace') as f:
            text = f.read()
    except FileNotFoundError:
        return None
    section = re.search(r'^\[MainWindow\]\s*$(.*?)(?=^\[|\Z)', text, re.MULTILINE | re.DOTALL)
    if not section:
        return None
    keys = dict(re.findall(r'^(\w+)=(.*?)\s*$', section.group(1), re.MULTILINE))
    try:
        return int(keys['Left']), int(keys['Top'])
    except (KeyError, ValueError):
        return None


def wait_for_end(process, timeout):
    try:
        process.wait(timeout)
    except subprocess.TimeoutExpired:
        fail('the program did not end')


def open_menu(process, main, before=None):
    """The id of the program's menu that is open, once one other than
    `before` is (a menu's caption is the program's title alone)."""
    end = time.monotonic() + common.WINDOW_WAIT
    while time.monotonic() < end:
        menus = [w for w, t in program_windows(process.pid).items()
                 if t == 'ZPX' and w not in (main, before)]
        if menus:
            return menus[0]
        time.sleep(0.1)
    fail('the menu did not open; the program\'s windows: %r; the pointer: %s'
         % ({w: (t, rectangles(w)) for w, t in program_windows(process.pid).items()},
            xdo('getmouselocation', '--shell').replace('\n', ' ')))


def menu_command(process, main, keys):
    """Opens "Файл" with the pointer and goes on with the keys: Right to
    the next menu (each time until it is open), arrows through the menu,
    Return that chooses."""
    # Over the scheme's window it may have been moved onto (without a window
    # manager the activation does not raise it).
    quiet('windowraise', main)
    quiet('windowactivate', '--sync', main)
    time.sleep(0.5)
    inner = (rectangles(main) or fail('the main window went away'))[0]
    # The menu bar's first title, "Файл", at the window's top-left corner.
    xdo('mousemove', inner[0] + 20, inner[1] + 10)
    xdo('click', 1)
    menu = open_menu(process, main)
    for key in keys:
        # To the open menu's own window: a menu is mapped before it grabs
        # the keyboard, and a key pressed between the two would go to the
        # main window instead.
        xdo('key', '--window', menu, key)
        if key == 'Right':
            menu = open_menu(process, main, menu)
        else:
            time.sleep(0.3)


def end_by_exit_command(process, main):
    """"Файл", then its item "Выход" with the arrow keys: it stands just above
    the one history entry that closes the menu (the scheme opened)."""
    menu_command(process, main, ('Up', 'Up', 'Return'))


def end_by_closing(process, main):
    """The window manager closes the main window, asked as a pager asks it:
    it sends the window the close request its close box and Alt+F4 send.
    Alt+F4 itself is not pressed: openbox on a loaded machine now and then
    passes the key on to the focused window instead of acting on its
    binding (the program then gets Alt and F4 as plain keys)."""
    if not window_close.ask_window_manager_to_close(main):
        fail('the X display cannot be reached through libX11')


def check_open_subsystem(exe, scheme_file, settings):
    """The subsystem's window the scheme keeps open (the only scheme window
    then: the root's opens only when the scheme opens none), on the screen
    and clear of the main window, as is every other window."""
    work = os.path.join(settings, os.path.basename(scheme_file))
    shutil.copyfile(scheme_file, work)
    process = common.start_program(exe, work, settings)
    PROGRAM['process'] = process
    try:
        main_window, scheme_window = wait_for_windows(process, common.WINDOW_WAIT)
        title = program_windows(process.pid).get(scheme_window, '')
        if not title.startswith('Amplifier'):
            fail('the scheme window that came is not the subsystem\'s: %r' % title)
        check_on_screen_and_apart(main_window, scheme_window, 'subsystem\'s window')
        check_every_window_on_screen(main_window, apart=True)
    finally:
        common.stop_program(process)
        PROGRAM.pop('process', None)


def main():
    if len(sys.argv) not in (3, 4) or (len(sys.argv) == 4 and sys.argv[3] != 'subsystem'):
        fail(__doc__)
    exe, scheme_file = sys.argv[1:3]
    subsystem = len(sys.argv) == 4
    for tool in ('xwininfo', 'xdotool', 'xprop'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    if not os.path.isdir(os.path.join(os.path.dirname(exe), 'DefSettings', 'Library')):
        fail('the build installed no default block library beside ' + exe)
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    manager = window_manager()
    try:
        if subsystem:
            with tempfile.TemporaryDirectory() as settings:
                check_open_subsystem(exe, scheme_file, settings)
            print('passed: an open subsystem\'s window placed' +
                  (' with a window manager' if manager else ''))
            return
        with tempfile.TemporaryDirectory() as settings:
            work = os.path.join(settings, os.path.basename(scheme_file))
            shutil.copyfile(scheme_file, work)
            enders = [('Exit', end_by_exit_command)]
            if manager:
                enders.append(('the window manager\'s close', end_by_closing))
            process = common.start_program(exe, work, settings)
            PROGRAM['process'] = process
            try:
                main_window, scheme_window = wait_for_windows(process, common.WINDOW_WAIT)
                check_on_screen_and_apart(main_window, scheme_window)
                for how, end in enders:
                    # The main window to the screen's lower half.
                    wanted = (150, 430) if how == 'Exit' else (60, 470)
                    xdo('windowmove', '--sync', main_window, *wanted)
                    time.sleep(1)
                    moved = (rectangles(main_window) or fail('the main window went away'))[0][:2]
                    end(process, main_window)
                    wait_for_end(process, common.WINDOW_WAIT)
                    kept = settings_place(settings)
                    if kept is None or abs(kept[0] - moved[0]) > SLACK or \
                            abs(kept[1] - moved[1]) > SLACK:
                        fail('after %s the settings keep the main window at %r, it was at %r'
                             % (how, kept, moved))
                    process = common.start_program(exe, work, settings)
                    PROGRAM['process'] = process
                    main_window, scheme_window = wait_for_windows(process, common.WINDOW_WAIT)
                    back = (rectangles(main_window) or fail('the main window went away'))[0][:2]
                    if abs(back[0] - moved[0]) > SLACK or abs(back[1] - moved[1]) > SLACK:
                        fail('ended with %s at %r, the main window came back at %r'
                             % (how, moved, back))
                    check_on_screen_and_apart(main_window, scheme_window)
                check_later_windows(process, main_window)
                check_setup_dialog(process, main_window)
            finally:
                common.stop_program(process)
    finally:
        if manager:
            manager.terminate()
            manager.wait()
        shutil.rmtree(runtime, ignore_errors=True)
    print('passed: window placement' + (' with a window manager' if manager else ''))


if __name__ == '__main__':
    main()
