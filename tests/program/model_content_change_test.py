#!/usr/bin/env python3
"""What the content-change subscribers of a scheme hear of its edits in the
real program's windows, under an X server (xvfb-run, xdotool), with the
model library MendProbe: the root holds the block "Watcher", which
subscribes after the load to the content changes of the root (deep), and
the subsystem "Inner", whose block "InnerWatcher" subscribes to those of
"Inner"; both scheme windows are open.
  - root: a block dragged with the mouse in the root's window, Ctrl+Z and
    Ctrl+Y there: the root's subscriber hears each of the three;
  - nested: a block dragged in the window of "Inner", Ctrl+Z and Ctrl+Y
    there: the subscriber of "Inner" and the root's one above it hear each.
The counts the probe prints are read after each step, until they come.

  model_content_change_test.py EXE MODEL_LIBRARY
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
    dllblock name "Watcher" id 3
     begin
      pos 40 100
      layer id 1
      picture
       begin
        rect from 0 0 size 160 120 solid color 0 fill 15794175
       end
      dll file64 "%(library)s" func64 "MendContentRoot" cycle
     end
    system name "Inner" id 4
     begin
      pos 300 100
      layer id 1
      layers
       begin
        layer id 1 name "Слой 1"
        config name "Основная" current layers =1 end
       end
      editor
       begin
        window pos 650 120 size 600 480 open buttons status
        field size 1000 700
       end
      content
       begin
        dllblock name "InnerWatcher" id 1
         begin
          pos 40 100
          layer id 1
          picture
           begin
            rect from 0 0 size 160 120 solid color 0 fill 15794175
           end
          dll file64 "%(library)s" func64 "MendContentInner" cycle
         end
       end
     end
   end
 end
'''

WAIT = common.WINDOW_WAIT
# The bound on the calls that follow one step.
STEP_WAIT = 60
SUBSCRIBERS = ('content root', 'content inner')
PREFIX = 'mend probe: '
MAIN = lambda w: w[1].startswith('ZPX - ') and w[2] >= 200  # noqa: E731
ROOT_WINDOW = lambda w: w[1] == 'Система - work.txt' and w[2] > 200  # noqa: E731
INNER_WINDOW = lambda w: w[1].startswith('Inner') and w[2] > 200  # noqa: E731
# The fill of the watchers' pictures (15794175 in the file).
BLOCK_FILL = (255, 255, 240)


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


def calls(errors, key):
    """The last count of content-change calls the subscriber printed."""
    counts = [int(v) for v in answers(errors).get(key, []) if v.isdigit()]
    return counts[-1] if counts else 0


def window(accept, what, process, errors):
    found = common.wait_for_window(process, accept, WAIT)
    if found is None:
        fail('%s did not appear; the windows shown: %r'
             % (what, [w[1:] for w in common.viewable_windows()]), process, errors)
    return found


def block_fill_point(accept, what, process, errors):
    """The screen point of the middle of the watcher shown in the window:
    the first pixel of its fill is 1 past its frame's corner."""
    found = {}

    def problem(picture):
        for y in range(picture.height):
            for x in range(picture.width):
                if picture.rgb(x, y) == BLOCK_FILL:
                    found['at'] = (x, y)
                    return None
        return 'the watcher is not shown in ' + what
    shown = window(accept, what, process, errors)
    common.wait_for_picture(process, accept, problem, WAIT)
    left, top, _, _ = geometry(shown[0])
    return left + found['at'][0] + 80, top + found['at'][1] + 60


def focus(shown):
    subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(shown[0], 16))],
                   capture_output=True)


def wait_for_counts(errors, process, want, what):
    """Waits until each subscriber's count is as `want` says; the problem
    when it does not come."""
    end = time.monotonic() + STEP_WAIT
    while True:
        got = {key: calls(errors, key) for key in want}
        if got == want:
            return None
        if process.poll() is not None:
            fail('the program ended (%d) before %s' % (process.returncode, what), process, errors)
        if time.monotonic() > end:
            return ('after %s the subscribers counted %r content-change calls, not %r'
                    % (what, got, want))
        time.sleep(0.1)


def edit_undo_redo(process, errors, accept, what, heard):
    """A drag of the watcher shown in the window, Ctrl+Z and Ctrl+Y there;
    each heard once by each subscriber of `heard`, by no other. The problems
    found; a step not heard leaves the next ones to be checked."""
    x, y = block_fill_point(accept, what, process, errors)
    steps = [('a drag of the block in ' + what, lambda: drag(x, y, x + 60, y + 40)),
             ('Ctrl+Z in ' + what, lambda: xdo('key', 'ctrl+z')),
             ('Ctrl+Y in ' + what, lambda: xdo('key', 'ctrl+y'))]
    problems = []
    for step, act in steps:
        before = {key: calls(errors, key) for key in SUBSCRIBERS}
        focus(window(accept, what, process, errors))
        act()
        want = {key: before[key] + (key in heard) for key in SUBSCRIBERS}
        problem = wait_for_counts(errors, process, want, step)
        if problem:
            problems.append(problem)
        print('%s: %s' % (step, problem or repr(want)), flush=True)
    return problems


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
        errors = os.path.join(folder, 'stderr.txt')
        env = dict(os.environ)
        env.pop('QT_QPA_PLATFORM', None)
        env.update(XDG_RUNTIME_DIR=runtime)
        with open(errors, 'w') as error_file:
            process = subprocess.Popen([exe, '/ini', settings, scheme], env=env,
                                       stdout=subprocess.DEVNULL, stderr=error_file)
        try:
            window(MAIN, 'the main window', process, errors)
            end = time.monotonic() + WAIT
            while not all(answers(errors).get(key, [None])[0] == 'subscribed'
                             for key in SUBSCRIBERS):
                if time.monotonic() > end or process.poll() is not None:
                    fail('the watchers did not subscribe: %r' % answers(errors), process, errors)
                time.sleep(0.1)
            failures = []
            for name, accept, what, heard in (
                    ('root', ROOT_WINDOW, 'the root\'s window', ['content root']),
                    ('nested', INNER_WINDOW, 'the window of "Inner"',
                     ['content inner', 'content root'])):
                problems = edit_undo_redo(process, errors, accept, what, heard)
                print('%s: %s' % (name, 'failed' if problems else 'passed'), flush=True)
                failures += problems
            if failures:
                fail('\n'.join(failures), process, errors)
        finally:
            common.stop_program(process)
    print('PASS')


if __name__ == '__main__':
    main()
