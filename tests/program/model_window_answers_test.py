#!/usr/bin/env python3
"""What the windows of the real program answer a model, under an X server
(xvfb-run, xdotool), with the model library MendProbe:
  - menu-item-released: a function-call item of the System menu registered
    after the load, whose function the block serves, lengthens the main
    window's "Система" menu (Alt+С, Escape); released when the scheme goes
    into calculation mode (F3, then F2 back), it leaves the menu, which
    then opens shorter (the menu once kept the item gone and read it when
    it opened), and the program, asked to close its main window, ends
    with 0;
  - menu-item-refresh: a function-call item with a refresh function whose
    model renames the item being refreshed (id 0) while the menus are
    built: the program stays up (the change once rebuilt the menu from
    inside its own refresh, without end), the change answers 1, opening
    "Система" refreshes it again, and the refreshes stop when nothing
    asks for them;
  - visible-rect: a block drawing over its picture in the scheme window is
    told the visible part of its canvas: left and top 0, right and bottom
    the canvas's size, which holds the block;
  - info-box: a model's info box shown at 300 by 120 in a calculation step
    (F9) answers 1 for its visibility at once and draws its text in the red
    the model gave; closed, sized 200 by 90 and shown again in one later
    step, it answers 0 and 1 at once and comes back at 200 by 90 (the close
    once stored the old window's size over the newer one); the program,
    asked to close its main window after the run (F7), ends with 0.

  model_window_answers_test.py EXE MODEL_LIBRARY
Exit code 77: a tool is missing (CTest shows the check as skipped).
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
from block_library_test import geometry, xdo  # noqa: E402
from keyboard_map import bind_letters  # noqa: E402
from window_close import ask_window_to_close  # noqa: E402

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
    window pos 40 120 size 500 300 buttons status
    field size 1000 700
   end
  content
   begin
    dllblock name "Menu" id 3
     begin
      pos 40 40
      layer id 1
      picture
       begin
        rect from 0 0 size 60 40 solid color 0 fill 15794175
       end
      dll file64 "%(library)s" func64 "MendMenu" cycle
     end
    dllblock name "Visible" id 4
     begin
      pos 160 40
      layer id 1
      picture
       begin
        rect from 0 0 size 60 40 solid color 0 fill 15794175
       end
      dll file64 "%(library)s" func64 "MendVisible" cycle
     end
    dllblock name "Update" id 6
     begin
      pos 400 40
      layer id 1
      picture
       begin
        rect from 0 0 size 60 40 solid color 0 fill 15794175
       end
      dll file64 "%(library)s" func64 "MendMenuUpdate" cycle
     end
    dllblock name "Info" id 5
     begin
      pos 280 40
      layer id 1
      picture
       begin
        rect from 0 0 size 60 40 solid color 0 fill 15794175
       end
      dll file64 "%(library)s" func64 "MendInfo" cycle
     end
   end
 end
'''

WAIT = common.WINDOW_WAIT
PREFIX = 'mend probe: '
MAIN = lambda w: w[1].startswith('ZPX - ') and w[2] >= 200  # noqa: E731
SCHEME_WINDOW = lambda w: w[1] == 'Система - work.txt' and w[2] > 200  # noqa: E731
# The toolkit's pop-up menu: a small window named after the program.
MENU = lambda w: w[1] == 'ZPX' and w[2] < 400 and w[3] < 400  # noqa: E731
# The right and bottom end of the block "Visible" in the scheme.
VISIBLE_END = (220, 80)
INFO_BOX = lambda w: w[1] == 'Проба окна'  # noqa: E731
# The virtual screen of the tests (zpx_xvfb_run).
SCREEN = (1280, 1024)


def fail(message, process, errors):
    common.stop_program(process)
    with open(errors, encoding='utf-8', errors='replace') as f:
        message += '\nstandard error:\n' + f.read()[-3000:]
    common.fail(message)


def answers(errors):
    """The probe's answers so far: key -> the values printed, in order."""
    found = {}
    with open(errors, encoding='utf-8', errors='replace') as f:
        for line in f:
            if line.startswith(PREFIX):
                key, _, value = line[len(PREFIX):].rstrip('\n').partition(': ')
                found.setdefault(key, []).append(value)
    return found


def wait_for(condition, what, process, errors):
    end = time.monotonic() + WAIT
    while time.monotonic() < end:
        if condition():
            return
        if process.poll() is not None:
            fail('the program ended (%d) before %s' % (process.returncode, what), process, errors)
        time.sleep(0.1)
    fail(what + ' did not come', process, errors)


def window(accept, what, process, errors):
    found = common.wait_for_window(process, accept, WAIT)
    if found is None:
        fail('%s did not appear; the windows shown: %r'
             % (what, [w[1:] for w in common.viewable_windows()]), process, errors)
    return found


def focus(shown):
    subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(shown[0], 16))],
                   capture_output=True)


def check_visible_rect(process, errors):
    wait_for(lambda: 'visible' in answers(errors), 'a drawing of the block "Visible"',
             process, errors)
    shown = window(SCHEME_WINDOW, 'the scheme window', process, errors)
    _, _, width, height = geometry(shown[0])
    rect = [int(v) for v in answers(errors)['visible'][-1].split()]
    left, top, right, bottom = rect
    # The canvas holds the block; it may reach past the window while the
    # window settles, never past the screen.
    if (left, top) != (0, 0) or not (VISIBLE_END[0] <= right <= SCREEN[0] and
                                     VISIBLE_END[1] <= bottom <= SCREEN[1]):
        fail('the drawing was told the visible rectangle %r in a scheme window of %d by %d; '
             'wanted 0 0 and an end from %r to the screen\'s size' % (rect, width, height,
                                                                     VISIBLE_END),
             process, errors)
    print('visible rectangle %r in a scheme window of %d by %d' % (rect, width, height))


def menu_height(process, errors, what):
    """The height of the "Система" menu opened from the main window with
    Alt+С; Escape closes it again."""
    main = window(MAIN, 'the main window', process, errors)
    focus(main)
    xdo('key', 'alt+Cyrillic_es')
    shown = window(MENU, 'the menu "Система" ' + what, process, errors)
    height = geometry(shown[0])[3]
    xdo('key', 'Escape')
    end = time.monotonic() + WAIT
    while any(MENU(w) for w in common.viewable_windows()):
        if process.poll() is not None:
            fail('the program ended (%d) with the menu "Система" open %s'
                 % (process.returncode, what), process, errors)
        if time.monotonic() > end:
            fail('the menu "Система" stayed open after Escape ' + what, process, errors)
        time.sleep(0.1)
    return height


def check_menu_item_released(process, errors):
    wait_for(lambda: 'menu item registered' in answers(errors),
             'the registration of the function-call item', process, errors)
    found = answers(errors)
    if found['menu item registered'][0] in ('0', '-1'):
        fail('the function-call item was not registered: %r' % found, process, errors)
    with_item = menu_height(process, errors, 'with the item')
    # Calculation mode and back: the model releases its item on the way.
    focus(window(MAIN, 'the main window', process, errors))
    xdo('key', 'F3')
    wait_for(lambda: 'menu item released' in answers(errors),
             'the release of the function-call item', process, errors)
    if answers(errors)['menu item released'][0] != '0':
        fail('the released item stayed: %r' % answers(errors), process, errors)
    focus(window(MAIN, 'the main window', process, errors))
    xdo('key', 'F2')
    wait_for(lambda: 'edit mode' in answers(errors), 'edit mode after the release',
             process, errors)
    without_item = menu_height(process, errors, 'after the release')
    if without_item >= with_item:
        fail('the menu "Система" is %d high after the item was released, %d before: the '
             'item gone is still listed' % (without_item, with_item), process, errors)
    print('the menu "Система" %d high with the item, %d without' % (with_item, without_item))


def check_menu_item_refresh(process, errors):
    wait_for(lambda: 'updated item registered' in answers(errors),
             'the registration of the item to rename', process, errors)
    count = lambda: len(answers(errors).get('item refresh', []))  # noqa: E731
    before = count()
    for opening in ('first', 'second'):
        menu_height(process, errors, 'with the item to rename (%s time)' % opening)
        wait_for(lambda: count() > before,
                 'a refresh of the item when "Система" opened the %s time' % opening,
                 process, errors)
        refreshes = answers(errors)['item refresh']
        if any(not r.endswith(' 1') for r in refreshes):
            fail('renaming the item being refreshed answered %r, not 1' % refreshes,
                 process, errors)
        time.sleep(1)
        before = count()
        time.sleep(1)
        if count() != before:
            fail('the item is refreshed on and on with nothing asking: %d, then %d refreshes'
                 % (before, count()), process, errors)
    if process.poll() is not None:
        fail('the program ended (%d) after the renamed item was refreshed'
             % process.returncode, process, errors)
    print('the renamed item refreshed %d times' % count())


def red_pixels(picture):
    count = 0
    for y in range(picture.height):
        for x in range(picture.width):
            r, g, b = picture.rgb(x, y)
            if r > 160 and g < 80 and b < 80:
                count += 1
    return count


def info_box_of_size(size, what, process, errors):
    """The info box once it is on screen at `size`."""
    end = time.monotonic() + WAIT
    seen = None
    while time.monotonic() < end:
        for shown in common.viewable_windows():
            if INFO_BOX(shown):
                seen = tuple(geometry(shown[0])[2:])
                if seen == size:
                    return shown
        if process.poll() is not None:
            fail('the program ended (%d) before %s' % (process.returncode, what), process, errors)
        time.sleep(0.1)
    fail('%s is not on screen at %d by %d; last seen: %r' % (what, size[0], size[1], seen),
         process, errors)


def check_info_box(process, errors, signal):
    focus(window(MAIN, 'the main window', process, errors))
    xdo('key', 'F9')
    wait_for(lambda: 'info shown' in answers(errors), 'the info box\'s show', process, errors)
    if answers(errors)['info shown'][0] != '1':
        fail('the info box answered %r for its visibility right after its show'
             % answers(errors)['info shown'], process, errors)
    shown = info_box_of_size((300, 120), 'the info box', process, errors)
    red = red_pixels(common.show_painted(shown[0]))
    if red < 50:
        fail('the info box text has %d red pixels; the model gave its font red' % red,
             process, errors)
    with open(signal, 'w'):
        pass
    wait_for(lambda: 'info shown again' in answers(errors), 'the info box shown again',
             process, errors)
    found = answers(errors)
    said = [found['info closed'][0], found['info shown again'][0]]
    if said != ['0', '1']:
        fail('the info box answered %r for its visibility right after its close and its '
             'show again; wanted 0, 1' % said, process, errors)
    info_box_of_size((200, 90), 'the info box sized while closed', process, errors)
    print('info box %d red pixels of text, shown again at 200 by 90' % red)
    focus(window(MAIN, 'the main window', process, errors))
    xdo('key', 'F7')


def close_program(process, errors):
    main = window(MAIN, 'the main window', process, errors)
    if not ask_window_to_close(main[0]):
        fail('the X library could not be reached to ask the main window to close',
             process, errors)
    try:
        code = process.wait(WAIT)
    except subprocess.TimeoutExpired:
        fail('the program did not end when its main window was closed; windows shown: %r'
             % (common.viewable_windows(),), process, errors)
    if code != 0:
        fail('the program ended with %d when its main window was closed' % code,
             process, errors)


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe, library = sys.argv[1:]
    for tool in ('xwininfo', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    if not os.environ.get('DISPLAY'):
        common.skip('no X server (run under xvfb-run)')
    # The menu's letter on a key of its own before the program starts.
    if not bind_letters(['Cyrillic_es']):
        common.fail('the keyboard map of the X server could not take the letter "с"')
    with tempfile.TemporaryDirectory() as folder:
        runtime = os.path.join(folder, 'runtime')
        os.mkdir(runtime, 0o700)
        settings = os.path.join(folder, 'settings')
        os.mkdir(settings)
        scheme = os.path.join(folder, 'work.txt')
        stored = os.path.splitext(os.path.abspath(library))[0] + '.dll'
        with open(scheme, 'w', encoding='utf-8', newline='\r\n') as f:
            f.write(SCHEME % {'library': stored})
        errors = os.path.join(folder, 'stderr.txt')
        env = dict(os.environ)
        env.pop('QT_QPA_PLATFORM', None)
        signal = os.path.join(folder, 'reshow')
        env.update(XDG_RUNTIME_DIR=runtime, MEND_INFO_SIGNAL=signal)
        with open(errors, 'w') as error_file:
            process = subprocess.Popen([exe, '/ini', settings, scheme], env=env,
                                       stdout=subprocess.DEVNULL, stderr=error_file)
        try:
            window(MAIN, 'the main window', process, errors)
            window(SCHEME_WINDOW, 'the scheme window', process, errors)
            for name, check in (('visible-rect', check_visible_rect),
                                ('menu-item-refresh', check_menu_item_refresh),
                                ('menu-item-released', check_menu_item_released),
                                ('info-box', lambda p, e: check_info_box(p, e, signal)),
                                ('closed', close_program)):
                try:
                    check(process, errors)
                except SystemExit:
                    print('%s: failed' % name, file=sys.stderr)
                    raise
                print('%s: passed' % name, flush=True)
        finally:
            common.stop_program(process)
    print('PASS')


if __name__ == '__main__':
    main()
