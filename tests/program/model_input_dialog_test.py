#!/usr/bin/env python3
"""A model's text input asked for in a calculation step, in the real
program under an X server (xvfb-run, xdotool), with the model library
MendProbe (block "MendInput"), the calculation on its own thread:
  - typed: Run (F9) brings the dialog "Проба ввода" up while the step
    waits for it (the model has printed no answer yet); the text typed
    there and confirmed with Enter reaches the model (once the call
    answered null at once and no dialog showed);
  - stopped: the run stopped by the model's own thread while the second
    dialog is open closes that dialog; the model's call answers null and
    the run ends;
  - closed: the program, asked to close its main window, ends with 0;
  - color: started again with the block "MendColor", Run brings the colour
    dialog up from the step; Enter confirms it and the model gets 1 and
    the colour it started from (once 0 at once, with no dialog);
  - var-set: started with the block "MendVarSet", Run brings the block
    variable editor "Проба переменных" up from the step, and the model's
    answer waits for it; Escape closes it and the model gets 0 (once 0 at
    once, with no editor);
  - picture: started with the block "MendPicture", Run brings the editor
    of the block's picture up from the step; asked to close, it closes and
    the model gets 1 (once 0 at once, with no editor).

  model_input_dialog_test.py EXE MODEL_LIBRARY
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
from block_library_test import xdo  # noqa: E402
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
    dllblock name "Input" id 3
     begin
      pos 40 40
      layer id 1
      picture
       begin
        rect from 0 0 size 60 40 solid color 0 fill 15794175
       end
      dll file64 "%(library)s" func64 "%(function)s" cycle
     end
   end
 end
'''

WAIT = common.WINDOW_WAIT
PREFIX = 'mend probe: '
MAIN = lambda w: w[1].startswith('ZPX - ') and w[2] >= 200  # noqa: E731
SCHEME_WINDOW = lambda w: w[1] == 'Система - work.txt' and w[2] > 200  # noqa: E731
DIALOG = lambda w: w[1] == 'Проба ввода'  # noqa: E731
# The toolkit's colour dialog, its title translated or not.
COLOR_DIALOG = lambda w: w[1] in ('Выбор цвета', 'Select Color')  # noqa: E731
VAR_EDITOR = lambda w: w[1] == 'Проба переменных'  # noqa: E731
PICTURE_EDITOR = lambda w: w[1].startswith('Картинка')  # noqa: E731
TYPED = 'typed 42'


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
    fail(what + ' did not come; answers: %r' % answers(errors), process, errors)


def window(accept, what, process, errors):
    found = common.wait_for_window(process, accept, WAIT)
    if found is None:
        fail('%s did not appear; the windows shown: %r; answers: %r'
             % (what, [w[1:] for w in common.viewable_windows()], answers(errors)),
             process, errors)
    return found


def focus(shown):
    subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(shown[0], 16))],
                   capture_output=True)


def inputs(errors):
    return answers(errors).get('input', [])


def check_typed(process, errors):
    focus(window(MAIN, 'the main window', process, errors))
    xdo('key', 'F9')
    dialog = window(DIALOG, 'the dialog "Проба ввода" of the first step', process, errors)
    if inputs(errors):
        fail('the model had its answer %r while the dialog was still open' % inputs(errors),
             process, errors)
    focus(dialog)
    xdo('type', '--delay', '50', TYPED)
    xdo('key', 'Return')
    wait_for(lambda: len(inputs(errors)) >= 1, 'the answer of the first dialog', process, errors)
    if inputs(errors)[0] != '[%s]' % TYPED:
        fail('the model got %r from the dialog; typed was %r' % (inputs(errors)[0], TYPED),
             process, errors)
    print('the model got %s' % inputs(errors)[0])


def check_stopped(process, errors, signal):
    window(DIALOG, 'the dialog "Проба ввода" of the second step', process, errors)
    if len(inputs(errors)) != 1 or 'stop' in answers(errors):
        fail('with the second dialog open the model has %r' % answers(errors), process, errors)
    with open(signal, 'w'):
        pass
    wait_for(lambda: 'stop' in answers(errors), 'the end of the run stopped with the dialog open',
             process, errors)
    wait_for(lambda: not any(DIALOG(w) for w in common.viewable_windows()),
             'the close of the dialog the stopped run had open', process, errors)
    if inputs(errors)[1:] != ['null']:
        fail('the model got %r from the dialog the stop closed; wanted null'
             % inputs(errors)[1:], process, errors)
    print('the stop closed the dialog; the model got null')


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


def check_color(process, errors):
    focus(window(MAIN, 'the main window', process, errors))
    xdo('key', 'F9')
    dialog = window(COLOR_DIALOG, 'the colour dialog of the step', process, errors)
    if 'color' in answers(errors):
        fail('the model had its colour %r while the window %r was open'
             % (answers(errors)['color'], dialog[1:]), process, errors)
    focus(dialog)
    xdo('key', 'Return')
    wait_for(lambda: 'color' in answers(errors), 'the answer of the colour dialog', process, errors)
    if answers(errors)['color'] != ['1 0000FF']:
        fail('the model got %r from the colour dialog confirmed as it came; wanted 1 0000FF'
             % answers(errors)['color'], process, errors)
    print('the model got colour %s from the window %r' % (answers(errors)['color'][0], dialog[1:]))
    focus(window(MAIN, 'the main window', process, errors))
    xdo('key', 'F7')


def check_var_set(process, errors):
    focus(window(MAIN, 'the main window', process, errors))
    xdo('key', 'F9')
    editor = window(VAR_EDITOR, 'the variable editor of the step', process, errors)
    if 'var set' in answers(errors):
        fail('the model had its answer %r while the editor was still open'
             % answers(errors)['var set'], process, errors)
    focus(editor)
    xdo('key', 'Escape')
    wait_for(lambda: 'var set' in answers(errors), 'the answer of the variable editor',
             process, errors)
    if answers(errors)['var set'] != ['0']:
        fail('the model got %r from the variable editor closed with Escape; wanted 0'
             % answers(errors)['var set'], process, errors)
    print('the model got %s from the variable editor' % answers(errors)['var set'][0])
    focus(window(MAIN, 'the main window', process, errors))
    xdo('key', 'F7')


def check_picture(process, errors):
    focus(window(MAIN, 'the main window', process, errors))
    xdo('key', 'F9')
    editor = window(PICTURE_EDITOR, 'the picture editor of the step', process, errors)
    if 'picture' in answers(errors):
        fail('the model had its answer %r while the editor was still open'
             % answers(errors)['picture'], process, errors)
    if not ask_window_to_close(editor[0]):
        fail('the X library could not be reached to ask the editor to close', process, errors)
    wait_for(lambda: 'picture' in answers(errors), 'the answer of the picture editor',
             process, errors)
    if answers(errors)['picture'] != ['1']:
        fail('the model got %r from the picture editor it saw open; wanted 1'
             % answers(errors)['picture'], process, errors)
    print('the model got %s from the picture editor %r' % (answers(errors)['picture'][0],
                                                           editor[1]))
    focus(window(MAIN, 'the main window', process, errors))
    xdo('key', 'F7')


def run_session(exe, library, folder, function, checks):
    """The program started on a scheme of one block of `function`, put
    through `checks` (name, check(process, errors, signal))."""
    runtime = os.path.join(folder, 'runtime')
    os.makedirs(runtime, 0o700, exist_ok=True)
    settings = os.path.join(folder, 'settings-' + function)
    os.mkdir(settings)
    scheme = os.path.join(folder, 'work.txt')
    stored = os.path.splitext(os.path.abspath(library))[0] + '.dll'
    with open(scheme, 'w', encoding='utf-8', newline='\r\n') as f:
        f.write(SCHEME % {'library': stored, 'function': function})
    errors = os.path.join(folder, 'stderr-%s.txt' % function)
    env = dict(os.environ)
    env.pop('QT_QPA_PLATFORM', None)
    signal = os.path.join(folder, 'stop')
    env.update(XDG_RUNTIME_DIR=runtime, MEND_INPUT_STOP=signal)
    with open(errors, 'w') as error_file:
        process = subprocess.Popen([exe, '/ini', settings, scheme], env=env,
                                   stdout=subprocess.DEVNULL, stderr=error_file)
    try:
        window(MAIN, 'the main window', process, errors)
        window(SCHEME_WINDOW, 'the scheme window', process, errors)
        for name, check in checks:
            try:
                check(process, errors, signal)
            except SystemExit:
                print('%s: failed' % name, file=sys.stderr)
                raise
            print('%s: passed' % name, flush=True)
    finally:
        common.stop_program(process)


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe, library = sys.argv[1:]
    for tool in ('xwininfo', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    if not os.environ.get('DISPLAY'):
        common.skip('no X server (run under xvfb-run)')
    with tempfile.TemporaryDirectory() as folder:
        run_session(exe, library, folder, 'MendInput',
                    (('typed', lambda p, e, _: check_typed(p, e)),
                     ('stopped', check_stopped),
                     ('closed', lambda p, e, _: close_program(p, e))))
        run_session(exe, library, folder, 'MendColor',
                    (('color', lambda p, e, _: check_color(p, e)),
                     ('closed', lambda p, e, _: close_program(p, e))))
        run_session(exe, library, folder, 'MendVarSet',
                    (('var-set', lambda p, e, _: check_var_set(p, e)),
                     ('closed', lambda p, e, _: close_program(p, e))))
        run_session(exe, library, folder, 'MendPicture',
                    (('picture', lambda p, e, _: check_picture(p, e)),
                     ('closed', lambda p, e, _: close_program(p, e))))
    print('PASS')


if __name__ == '__main__':
    main()
