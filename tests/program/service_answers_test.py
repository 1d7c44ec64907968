#!/usr/bin/env python3
"""Every service function a model can bind answers a run without windows
as it answers the windowed program: the probe model library ServiceAnswers
calls each of them (the functions of the model API headers, with the same
arguments each time) while a scheme loads, once in a run without windows
(no display, saved with ZPX_SAVE_AS) and once in the windowed program under
the X server of xvfb-run. Having asked every service, the probe queues a
save of the scheme and the close of the program (zpxExecuteCommandA and W):
both runs carry them out, and end by them. The answers are compared line by
line, and the saved schemes too; every difference that remains is named
below with the behaviour that needs a window. The probe also checks that
the services whose text results it frees are those that return a text
that is not const. Message boxes and dialogs of the windowed run are
closed with Escape as they come.

  service_answers_test.py EXE MODEL_LIBRARY

The exit code 77 marks a check that cannot run (no X server or tool).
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
    dllblock name "Probe" id 3
     begin
      pos 10 20
      layer id 1
      vars
       begin
        signal name "Start" in menu run default 0
        signal name "Ready" out menu default 0
        double name "x" in default "2"
       end
      dll file64 "%s" func64 "ServiceAnswers" cycle
     end
    input name "In" id 4
     begin
      pos 60 20
      layer id 1
      vars
       begin
        double name "x" out menu default "0"
       end
     end
    conn id 10
     begin
      layer id 1
      style solid scalewidth color 0 arrow 10 2 dotsize 5
      points
       begin
        id 0 pos 10 10
        id 1 pos 90 10
       end
      lines
       begin
        line 0 1
       end
     end
   end
 end
'''

# The answers that differ because they need a window, by the function (or
# the asked kind) and the reason. A difference not named here fails.
NEEDS_A_WINDOW = {
    'zpxGetSystemInt(7)': 'whether a user attends the run: nobody does without windows',
    'zpxGetSystemInt(16)': 'whether the main window is ready: there is none',
    'zpxCheckRectVisibility': 'whether a rectangle is seen in a scheme window',
    'zpxGetScreenCoords': 'screen coordinates of a scheme window',
    'zpxGetAppWindowHandle': 'the application window',
    'zpxGetMainWindow': 'the main window',
    'zpxGetTopWindowBlock': 'the subsystem of the active scheme window',
    'zpxMainWindowVisible': 'whether the main window is shown',
    'zpxXGGetStdIconSize': "the size of the main window's standard icons",
}

# Lines of the saved schemes that differ because only the windows apply
# them, by a pattern of the line and the reason.
SAVED_NEEDS_A_WINDOW = {
    r'^ *window pos ': "the places of the scheme's windows: the windowed program writes where "
                      'its windows are, and new subsystems get theirs on its screen',
    r'^additional$': "the workspace state, which only the main window writes",
    r'^  window (layer|system) ': "the workspace state's window lines",
}

# Answers that hold an address or a name made of the time and the scheme's
# folder: compared as such.
ADDRESS_ANSWERS = ('zpxSubscribeToDynamicVarA', 'zpxSubscribeToDynamicVarW')
# Answers that name a file in the run's own folder (the temporary files, and
# the full path of a name against a relative base, which the working folder
# completes): compared with that folder and the time taken out.
FOLDER_ANSWERS = ('zpxTMP', 'zpxGetFullFilePath')

VERSION_LINE = re.compile(r'^(version .*? )\d+(\.\d+)+$')


def read_answers(path):
    answers = {}
    order = []
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            name, _, answer = line.rstrip('\n').partition(': ')
            answers[name] = answer
            order.append(name)
    return order, answers


def saved_lines(text):
    return [VERSION_LINE.sub(r'\1<time>', line.rstrip('\r')) for line in text.split('\n')]


def run_without_windows(exe, folder):
    env = dict(os.environ)
    for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
        env.pop(name, None)
    env.update(ZPX_CYCLES='1', ZPX_PROBE_ANSWERS=os.path.join(folder, 'answers.txt'),
               ZPX_PROBE_SAVE=os.path.join(folder, 'queued.txt'),
               ZPX_SAVE_AS=os.path.join(folder, 'saved.txt'))
    done = subprocess.run([exe, '/ini', os.path.join(folder, 'settings'),
                           os.path.join(folder, 'scheme.txt')],
                          env=env, capture_output=True, text=True, timeout=600, cwd=folder)
    # A model of the probe's stops the run (3); anything else is a fault.
    if done.returncode not in (0, 3):
        common.fail('the run without windows ended with %d: %s %s'
                    % (done.returncode, done.stdout, done.stderr[-3000:]))
    # The start the probe asked for while the scheme loaded is the run's:
    # it calculates before the queued save stops it, and the close ends it.
    if not re.search(r'^ZPX: [1-9]\d* cycles in ', done.stderr, re.M):
        common.fail('the run without windows calculated no cycle: %s' % done.stderr[-3000:])
    if not os.path.exists(os.path.join(folder, 'queued.txt')):
        common.fail('the save the probe queued wrote nothing without windows: %s'
                    % done.stderr[-3000:])


def answers_complete(path):
    try:
        with open(path, encoding='utf-8', errors='replace') as f:
            return f.read().endswith('end: every service asked\n')
    except FileNotFoundError:
        return False


def run_windowed(exe, folder):
    env = dict(os.environ)
    env.pop('QT_QPA_PLATFORM', None)
    scheme = os.path.join(folder, 'scheme.txt')
    answers = os.path.join(folder, 'answers.txt')
    queued = os.path.join(folder, 'queued.txt')
    env.update(ZPX_PROBE_ANSWERS=answers, ZPX_PROBE_SAVE=queued)
    process = subprocess.Popen([exe, '/ini', os.path.join(folder, 'settings'), scheme],
                               env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               cwd=folder)
    end = time.monotonic() + 480
    # How often each window was seen: Escape first, Enter only for a
    # message box that several Escapes did not close. A dialog is never
    # confirmed: on a busy machine it may take its time over the Escapes,
    # and Enter would accept what the run without windows cancels.
    seen = {}
    main_window = lambda w: w[1].startswith('ZPX - ') and w[2] >= 400
    scheme_window = lambda w: w[1].endswith(' - scheme.txt')
    message_box = lambda w: w[1].startswith('ZPX')
    try:
        # The probe asks every service, then queues the save and the close:
        # the program ends by itself once both have run.
        while process.poll() is None and time.monotonic() < end:
            # Every dialog the probe's calls open is cancelled (Escape), as
            # it is without windows; a message box that Escape does not
            # close is confirmed (Enter). The main window, the scheme's
            # windows and the splash stay.
            for window in common.viewable_windows():
                if (main_window(window) or scheme_window(window)
                        or common.is_splash(window[0])):
                    continue
                seen[window[0]] = seen.get(window[0], 0) + 1
                key = 'Return' if seen[window[0]] > 6 and message_box(window) else 'Escape'
                focus = subprocess.run(['timeout', '5', 'xdotool', 'windowfocus',
                                        str(int(window[0], 16))], capture_output=True)
                if focus.returncode == 0:
                    subprocess.run(['timeout', '5', 'xdotool', 'key', key], capture_output=True)
            time.sleep(0.3)
        if not answers_complete(answers):
            common.fail('the windowed probe did not ask every service in time: %r'
                        % (process.stderr.read1(3000) if process.poll() is not None else b''))
        if process.poll() is None:
            common.fail('the windowed program did not end on the close the probe queued')
        if process.returncode != 0:
            common.fail('the windowed program ended with %d: %r'
                        % (process.returncode, process.stderr.read()[-3000:]))
        if not os.path.exists(queued):
            common.fail('the save the probe queued wrote nothing with windows')
        with open(queued, encoding='utf-8-sig') as f:
            return f.read()
    finally:
        common.stop_program(process)


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe = os.path.abspath(sys.argv[1])
    stored = os.path.splitext(os.path.abspath(sys.argv[2]))[0] + '.dll'
    if not os.environ.get('DISPLAY'):
        common.skip('no X server (run under xvfb-run)')
    for tool in ('xwininfo', 'xdotool', 'xprop'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    runtime = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(runtime, 0o700)
    os.environ['XDG_RUNTIME_DIR'] = runtime
    with tempfile.TemporaryDirectory() as top:
        folders = {}
        for mode in ('windowless', 'windowed'):
            folder = os.path.join(top, mode)
            os.makedirs(os.path.join(folder, 'settings'))
            with open(os.path.join(folder, 'scheme.txt'), 'w', encoding='utf-8',
                      newline='\r\n') as f:
                f.write(SCHEME % stored)
            folders[mode] = folder
        run_without_windows(exe, folders['windowless'])
        windowed_save = run_windowed(exe, folders['windowed'])
        order, windowless = read_answers(os.path.join(folders['windowless'], 'answers.txt'))
        _, windowed = read_answers(os.path.join(folders['windowed'], 'answers.txt'))
        problems = []
        if len(order) < 900:
            problems.append('only %d answers without windows' % len(order))
        for name in order:
            a, b = windowless.get(name), windowed.get(name)
            if name in ADDRESS_ANSWERS:
                a, b = [None if x is None else x != '0' for x in (a, b)]
            elif name.startswith(FOLDER_ANSWERS) and a and b:
                a, b = [re.sub(r'\d{8,}', '<time>', x.replace(folders[mode], '<folder>'))
                        for x, mode in ((a, 'windowless'), (b, 'windowed'))]
            if a == b:
                continue
            if name in NEEDS_A_WINDOW:
                continue
            problems.append('%s: %r without windows, %r with them' % (name, a, b))
        for name in windowed:
            if name not in windowless:
                problems.append('%s: answered only with windows' % name)
        for name in ('owned texts',):
            for mode, got in (('without windows', windowless), ('with windows', windowed)):
                if got.get(name) != 'listed':
                    problems.append('%s %s: %r' % (name, mode, got.get(name)))
        b = saved_lines(windowed_save)
        # The queued save and the save after the run, each against the
        # windowed program's queued save.
        for saved in ('queued.txt', 'saved.txt'):
            with open(os.path.join(folders['windowless'], saved), encoding='utf-8-sig') as f:
                a = saved_lines(f.read())
            for line in sorted(set(a) ^ set(b)):
                if any(re.search(pattern, line) for pattern in SAVED_NEEDS_A_WINDOW):
                    continue
                problems.append('%s: saved line %r only %s'
                                % (saved, line, 'without windows' if line in a
                                   else 'with windows'))
        if problems:
            common.fail('%d differences:\n  ' % len(problems) + '\n  '.join(problems))


if __name__ == '__main__':
    main()
