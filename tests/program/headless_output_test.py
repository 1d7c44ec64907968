#!/usr/bin/env python3
"""What a run without windows prints, and how it ends, through the real
program:

  headless_output_test.py EXE SCHEME

  - standard output carries the values alone (to be piped on); the lines
    that tell how the run went (what was loaded, the first cycle, the
    cycles and their time, a reset, a save) go to standard error;
  - a name given with /select that is not in the scheme is told on
    standard error and ends the run with 8, the other names still printed;
  - Ctrl+C (SIGINT) and a termination request (SIGTERM) sent to a long run
    end it with 128 + the signal's number, its values printed;
  - the program's own lines are English up to a fixed prefix, behind which
    a text of the interface stands on its own;
  - started without XDG_RUNTIME_DIR, nothing warns that it is not set;
  - with "/log 1 /logfile FILE" the log tells the program's start, the
    start of the calculation and the normal end, in this order;
  - a command line or a ZPX_ variable the program cannot take is told on
    standard error with the usage text and ends with 9 before anything
    runs; "--help" and "/?" print the usage on standard output and end
    with 0; without a display and without a scheme the program ends with
    10; a refused save ends with 2 and gives its reason behind
    "ZPX: error: " (COMMAND_LINES).

SCHEME is examples/counter_gains.txt (Counter, Double, Triple).
"""
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

BOUND_S = 120
# The prefixes behind which a text of the interface (Russian) may stand.
TEXT_PREFIXES = ('ZPX: message: ', 'ZPX: warning: ', 'ZPX: error: ', 'ZPX: load error: ')
VALUE_LINE = re.compile(r'^[A-Za-z0-9_:]+\.[A-Za-z0-9_]+ = \S+$')


def fail(message):
    print('FAIL: ' + message, file=sys.stderr)
    sys.exit(1)


def environment(work, **extra):
    env = {k: v for k, v in os.environ.items()
           if k not in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'ZPX_SAVE_AS',
                        'ZPX_CYCLES', 'ZPX_MODEL_WAIT_MS', 'ZPX_RERUN_AFTER_RESET',
                        'XDG_RUNTIME_DIR')}
    env.update(extra)
    return env


def command(exe, work, scheme, *selected):
    args = [exe, '/ini', os.path.join(work, 'settings'), scheme]
    for name in selected:
        args += ['/select', name]
    return args


def check_lines(what, out, err):
    """Values alone on standard output; the program's lines on standard
    error in one language up to their prefix."""
    for line in out.splitlines():
        if not VALUE_LINE.match(line):
            fail('%s: standard output holds %r, no value line\n%s' % (what, line, out))
    for line in err.splitlines():
        if 'XDG_RUNTIME_DIR' in line:
            fail('%s: warned about the run-time folder: %s' % (what, line))
        if line.startswith('ZPX') and not line.isascii() and not line.startswith(TEXT_PREFIXES):
            fail('%s: a line mixes the program\'s English with other text: %s' % (what, line))


def run(exe, work, scheme, *selected, **extra):
    done = subprocess.run(command(exe, work, scheme, *selected), env=environment(work, **extra),
                          capture_output=True, text=True, timeout=BOUND_S, cwd=work)
    return done.returncode, done.stdout, done.stderr


def check_streams(exe, work, scheme):
    saved = os.path.join(work, 'saved.txt')
    code, out, err = run(exe, work, scheme, ZPX_CYCLES='5', ZPX_RERUN_AFTER_RESET='1',
                         ZPX_SAVE_AS=saved)
    what = 'a run with a reset and a save'
    if code != 0:
        fail('%s ended with %d\n%s' % (what, code, err))
    check_lines(what, out, err)
    # The values of the run before the reset and of the run after it.
    if out.splitlines() != ['Counter.y = 5', 'Double.y = 8', 'Triple.y = 18'] * 2:
        fail('%s printed not the values alone:\n%s' % (what, out))
    for told in (r'^ZPX: .*counter_gains\.txt: 3 blocks, 3 with models$',
                 r'^ZPX: first cycle calculated [0-9.]+ ms after the start of the run$',
                 r'^ZPX: 5 cycles in [0-9.]+ ms$', r'^ZPX: reset$', r'^ZPX: saved as .*saved\.txt$'):
        if not re.search(told, err, re.MULTILINE):
            fail('%s: standard error does not tell %r\n%s' % (what, told, err))
    if not os.path.isfile(saved):
        fail('%s: nothing saved' % what)

    # The values piped on, as a shell does it.
    shell = subprocess.run(' '.join("'%s'" % a for a in command(exe, work, scheme, 'Triple.y')) +
                           ' | cut -d= -f2', shell=True, env=environment(work, ZPX_CYCLES='5'),
                           capture_output=True, text=True, timeout=BOUND_S, cwd=work)
    if shell.stdout.split() != ['18']:
        fail('the piped values are %r, not the value alone\n%s' % (shell.stdout, shell.stderr))


def check_unknown_name(exe, work, scheme):
    code, out, err = run(exe, work, scheme, 'Nope.y', 'Triple.y', ZPX_CYCLES='5')
    what = 'a run with /select Nope.y'
    check_lines(what, out, err)
    if code != 8:
        fail('%s ended with %d, not 8\n%s' % (what, code, err))
    if 'ZPX: Nope.y: not in the scheme\n' not in err:
        fail('%s: not told on standard error\n%s' % (what, err))
    if out != 'Triple.y = 18\n':
        fail('%s: printed %r, not the other name\'s value' % (what, out))


def check_interrupts(exe, work, scheme):
    for sent, code in ((signal.SIGINT, 130), (signal.SIGTERM, 143)):
        what = 'a long run sent %s' % sent.name
        process = subprocess.Popen(command(exe, work, scheme), cwd=work,
                                   env=environment(work, ZPX_CYCLES='2000000000'),
                                   stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        told = []
        try:
            # Sent once the run has calculated: its first output is there.
            for line in process.stderr:
                told.append(line)
                if line.startswith('ZPX: first cycle calculated'):
                    break
            else:
                fail('%s: no first cycle\n%s' % (what, ''.join(told)))
            process.send_signal(sent)
            out, err = process.communicate(timeout=BOUND_S)
        except subprocess.TimeoutExpired:
            process.kill()
            process.communicate()
            fail('%s did not end within %d s' % (what, BOUND_S))
        err = ''.join(told) + err
        check_lines(what, out, err)
        if process.returncode != code:
            fail('%s ended with %d, not %d\n%s' % (what, process.returncode, code, err))
        if not re.search(r'^ZPX: the run was interrupted after \d+ of 2000000000 cycles$', err,
                         re.MULTILINE):
            fail('%s: the interruption is not told\n%s' % (what, err))
        if len(out.splitlines()) != 3 or not out.startswith('Counter.y = '):
            fail('%s: the values it reached are not printed\n%s' % (what, out))


def check_log(exe, work, scheme):
    log = os.path.join(work, 'run.log')
    done = subprocess.run(command(exe, work, scheme) + ['/log', '1', '/logfile', log],
                          env=environment(work, ZPX_CYCLES='5'), capture_output=True,
                          text=True, timeout=BOUND_S, cwd=work)
    what = 'a run with /log 1'
    if done.returncode != 0:
        fail('%s ended with %d\n%s' % (what, done.returncode, done.stderr))
    if not os.path.isfile(log):
        fail('%s wrote no log' % what)
    with open(log, encoding='utf-8') as f:
        lines = [line.rstrip('\r\n') for line in f]
    wanted = [' - запуск ZPX', 'Запуск расчета', ' - нормальное завершение ZPX']
    found = [next((i for i, line in enumerate(lines) if line.endswith(text)), None)
             for text in wanted]
    if None in found or found != sorted(found):
        fail('%s: the log does not tell %r in this order:\n%s' % (what, wanted, '\n'.join(lines)))


def check_reasons(exe, work, scheme):
    """A load that fails gives the system's reasons behind their prefix."""
    with open(scheme, encoding='utf-8-sig') as f:
        text = f.read()
    missing = os.path.join(work, 'missing_model.txt')
    with open(missing, 'w', encoding='utf-8') as f:
        f.write(text.replace('ChainLink.dll', 'Missing.dll'))
    code, out, err = run(exe, work, missing, ZPX_CYCLES='5')
    what = 'a scheme whose model library is missing'
    check_lines(what, out, err)
    if code != 1 or out:
        fail('%s ended with %d and printed %r\n%s' % (what, code, out, err))
    reasons = [line for line in err.splitlines() if line.startswith('ZPX: error: ')]
    if not reasons or not all('Missing.so' in line for line in reasons):
        fail('%s: the reasons are not given behind "ZPX: error: "\n%s' % (what, err))


# (what, the arguments after "/ini FOLDER" (SCHEME: the scheme, WORK: the
# check's folder), the environment added, the exit code, what standard
# output holds (None: nothing), what standard error holds, in order).
USAGE = 'Usage: zpxdemo [SCHEME] [switches] [arguments for the models]'
VALUES = 'Counter.y = 5\nDouble.y = 8\nTriple.y = 18\n'
COMMAND_LINES = [
    ('an unknown switch', ['SCHEME', '/bogus'], {}, 9, None,
     ['ZPX: unknown switch /bogus', USAGE]),
    ('an unknown switch written --name', ['SCHEME', '--bogus'], {}, 9, None,
     ['ZPX: unknown switch --bogus', USAGE]),
    ('a mistyped /select', ['SCHEME', '/selct', 'Triple.y'], {}, 9, None,
     ['ZPX: unknown switch /selct', USAGE]),
    ('an unknown switch before the scheme', ['/Bogus', 'SCHEME'], {}, 9, None,
     ['ZPX: unknown switch /Bogus', USAGE]),
    ('/select without a name', ['SCHEME', '/select'], {}, 9, None,
     ['ZPX: /select needs a name', USAGE]),
    ('--help', ['--help'], {}, 0, USAGE, []),
    ('/? after a scheme', ['SCHEME', '/?'], {}, 0, USAGE, []),
    ('ZPX_CYCLES that is no number', ['SCHEME'], {'ZPX_CYCLES': 'abc'}, 9, None,
     ['ZPX: ZPX_CYCLES=abc is not a number of cycles']),
    ('a negative ZPX_CYCLES', ['SCHEME'], {'ZPX_CYCLES': '-5'}, 9, None,
     ['ZPX: ZPX_CYCLES=-5 is not a number of cycles']),
    ('ZPX_CYCLES past the 32-bit range', ['SCHEME'], {'ZPX_CYCLES': '99999999999'}, 9, None,
     ['ZPX: ZPX_CYCLES=99999999999 is not a number of cycles']),
    ('ZPX_MODEL_WAIT_MS that is no number', ['SCHEME'], {'ZPX_MODEL_WAIT_MS': '1s'}, 9, None,
     ['ZPX: ZPX_MODEL_WAIT_MS=1s is not a wait in milliseconds']),
    ('no display and no scheme', [], {}, 10, None,
     ['ZPX: no display to show windows on']),
    ('a save into a folder that is not there', ['SCHEME'],
     {'ZPX_SAVE_AS': 'WORK/no such folder/saved.txt'}, 2, VALUES,
     ['ZPX: the scheme could not be saved as ', 'ZPX: error: ']),
    # What passes the models switch-like words as they stand still runs,
    # and so does a file named like a switch.
    ('/skip and /end', ['SCHEME', '/skip', '/bogus', '/end', '--bogus'], {}, 0, VALUES,
     ['ZPX: 5 cycles in']),
    ('a scheme file named like a switch', ['--counter'], {}, 0, VALUES,
     ['3 blocks, 3 with models']),
]


def check_command_lines(exe, work, scheme):
    shutil.copy(scheme, os.path.join(work, '--counter'))
    failed = []
    for what, arguments, extra, code, out_holds, err_holds in COMMAND_LINES:
        given = [a.replace('SCHEME', scheme).replace('WORK', work) for a in arguments]
        env = environment(work, ZPX_CYCLES='5')
        env.update({k: v.replace('WORK', work) for k, v in extra.items()})
        done = subprocess.run([exe, '/ini', os.path.join(work, 'settings')] + given, env=env,
                              capture_output=True, text=True, timeout=BOUND_S, cwd=work)
        problems = []
        if done.returncode != code:
            problems.append('ended with %d, not %d' % (done.returncode, code))
        if out_holds is None and done.stdout:
            problems.append('printed %r' % done.stdout)
        if out_holds is not None and out_holds not in done.stdout:
            problems.append('standard output does not hold %r' % out_holds)
        at = 0
        for told in err_holds:
            found = done.stderr.find(told, at)
            if found < 0:
                problems.append('standard error does not tell %r' % told)
                break
            at = found + len(told)
        if code in (9, 10) and USAGE not in err_holds and 'Counter.y' in done.stdout + done.stderr:
            problems.append('ran the scheme all the same')
        if problems:
            failed.append('%s: %s\n%s' % (what, '; '.join(problems), done.stderr))
            continue
        check_lines(what, done.stdout if out_holds == VALUES else '', done.stderr)
    if failed:
        fail('command lines:\n' + '\n'.join(failed))


def main():
    if len(sys.argv) != 3:
        fail('usage: headless_output_test.py EXE SCHEME')
    exe, scheme = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    work = tempfile.mkdtemp(prefix='zpx-headless-output-')
    try:
        os.makedirs(os.path.join(work, 'settings'))
        check_streams(exe, work, scheme)
        check_unknown_name(exe, work, scheme)
        check_interrupts(exe, work, scheme)
        check_reasons(exe, work, scheme)
        check_log(exe, work, scheme)
        check_command_lines(exe, work, scheme)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print('OK')


if __name__ == '__main__':
    main()
