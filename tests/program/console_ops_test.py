#!/usr/bin/env python3
"""A model's console through the real program, with the model library
ConsoleOps, which opens the console in its first calculation step, writes
to standard output and error, renames, hides and closes it:
  headless: in a run without windows whose output goes to files, nothing
    written while the console is open is lost: the model's line on standard
    output, its line on standard error and the program's own report of the
    message box the model asks for meanwhile are all in the files;
  windowed: under an X server, with the calculation on its own thread (the
    step's thread type 1), the open, the rename (A and W) and the hide
    answer the console's window, the same one each time, and the close
    answers null.

  console_ops_test.py headless|windowed EXE MODEL_LIBRARY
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

SCHEME = '''\ufeffEXPSYSUT8
version 1 rev 0 2024.3.5.14.7.2

system
 begin
  content
   begin
    dllblock name "Console" id 3
     begin
      pos 10 20
      dll file64 "%s" func64 "ConsoleOps" cycle
     end
   end
 end
'''

WAIT = common.WINDOW_WAIT


def report_answers(path):
    answers = {}
    try:
        with open(path, encoding='utf-8') as f:
            for line in f:
                key, _, value = line.rstrip('\n').partition(': ')
                answers[key] = value
    except FileNotFoundError:
        pass
    return answers


def prepare(folder, library):
    settings = os.path.join(folder, 'settings')
    os.mkdir(settings)
    # The calculation on its own thread (the default, made sure of).
    with open(os.path.join(settings, 'Zpx.ini'), 'w', encoding='utf-8') as f:
        f.write('[MainWindow]\nRunMode=1\n')
    scheme = os.path.join(folder, 'console.txt')
    with open(scheme, 'w', encoding='utf-8') as f:
        f.write(SCHEME % library)
    return settings, scheme, os.path.join(folder, 'report.txt')


def check_headless(exe, library):
    with tempfile.TemporaryDirectory() as folder:
        settings, scheme, report = prepare(folder, library)
        env = dict(os.environ)
        for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'ZPX_SAVE_AS'):
            env.pop(name, None)
        env.update(ZPX_CYCLES='2', ZPX_CONSOLE_REPORT=report, ZPX_CONSOLE_BOX='1')
        out_path = os.path.join(folder, 'stdout.txt')
        err_path = os.path.join(folder, 'stderr.txt')
        with open(out_path, 'wb') as out, open(err_path, 'wb') as err:
            done = subprocess.run([exe, '/ini', settings, scheme], env=env, stdout=out,
                                  stderr=err, timeout=120)
        with open(out_path, encoding='utf-8', errors='replace') as f:
            out_text = f.read()
        with open(err_path, encoding='utf-8', errors='replace') as f:
            err_text = f.read()
        if done.returncode != 0:
            common.fail('the run ended with %d: %s %s' % (done.returncode, out_text,
                                                          err_text[-2000:]))
        if 'done' not in report_answers(report):
            common.fail('the model did not get through its console steps')
        missing = [what for what, text, where in (
            ('the model\'s standard output line', 'console-ops stdout line', out_text),
            ('the model\'s standard error line', 'console-ops stderr line', err_text),
            ('the program\'s report of the message box', 'console-ops box', err_text))
            if text not in where]
        if missing:
            common.fail('lost while the console was open: %s\nstdout:\n%s\nstderr:\n%s'
                        % (', '.join(missing), out_text[-2000:], err_text[-2000:]))


def check_windowed(exe, library):
    for tool in ('xwininfo', 'xdotool'):
        if not shutil.which(tool):
            common.skip(tool + ' is not installed (scripts/setup.sh installs it)')
    if not os.environ.get('DISPLAY'):
        common.skip('no X server (run under xvfb-run)')
    with tempfile.TemporaryDirectory() as folder:
        settings, scheme, report = prepare(folder, library)
        runtime = os.path.join(folder, 'runtime')
        os.mkdir(runtime, 0o700)
        errors = os.path.join(folder, 'stderr.txt')
        env = dict(os.environ)
        env.pop('QT_QPA_PLATFORM', None)
        env.update(XDG_RUNTIME_DIR=runtime, ZPX_CONSOLE_REPORT=report)
        with open(errors, 'w') as error_file:
            process = subprocess.Popen([exe, '/ini', settings, scheme], env=env,
                                       stdout=subprocess.DEVNULL, stderr=error_file)
        try:
            problem = run_windowed(process, report)
        finally:
            common.stop_program(process)
        if problem:
            with open(errors, encoding='utf-8', errors='replace') as f:
                common.fail(problem + '\nstandard error:\n' + f.read()[-3000:])


def run_windowed(process, report):
    main_window = common.wait_for_window(process, lambda w: w[1].startswith('ZPX - ') and
                                         w[2] >= 200, WAIT)
    if main_window is None:
        return 'the main window did not appear'
    if common.wait_for_window(process, lambda w: w[1] == 'Система - console.txt' and w[2] > 200,
                              WAIT) is None:
        return 'the scheme window did not appear'
    subprocess.run(['xdotool', 'windowfocus', '--sync', str(int(main_window[0], 16))],
                   capture_output=True)
    subprocess.run(['xdotool', 'key', 'F9'], capture_output=True)
    end = time.monotonic() + WAIT
    while 'done' not in report_answers(report) and time.monotonic() < end:
        if process.poll() is not None:
            return 'the program ended (%d) during the run' % process.returncode
        time.sleep(0.1)
    answers = report_answers(report)
    expected = {'step thread': '1', 'open': 'window', 'title': 'window', 'same window': '1',
                'hide': 'window', 'wide title': 'window', 'close': 'null'}
    wrong = {key: answers.get(key) for key, value in expected.items() if answers.get(key) != value}
    if wrong:
        return 'the console service answered %r (all answers %r)' % (wrong, answers)
    return None


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ('headless', 'windowed'):
        common.fail(__doc__)
    mode, exe, library = sys.argv[1:]
    if mode == 'headless':
        check_headless(exe, library)
    else:
        check_windowed(exe, library)
    print('PASS')


if __name__ == '__main__':
    main()
