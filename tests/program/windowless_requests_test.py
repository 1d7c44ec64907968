#!/usr/bin/env python3
"""What a model asks of the program during a run without windows is done
as the windowed program does it, through the real program with the model
library WindowlessRun, one scheme a case:
  - a connection watcher made during the run leaves the asked number of
    cycles in force: the run ends after them;
  - a reset of the scheme asked for during the run resets the blocks and
    starts the run again;
  - a block's setup asked for during the run stops it and calls the setup.

  windowless_requests_test.py EXE MODEL_LIBRARY
"""
import os
import subprocess
import sys
import tempfile

SCHEME = '''\ufeffEXPSYSUT8
version 1 rev 0 2024.3.5.14.7.2

system
 begin
  content
   begin
    dllblock name "Probe" id 3
     begin
      pos 10 20
      dll file64 "%(library)s" func64 "%(function)s" cycle%(words)s
     end
   end
 end
'''

PREFIX = 'windowless run: '

# function, extra words of the dll line, cycles, the exit code (3: the run
# stopped before its cycles), the lines expected (key, value), the "ZPX: N
# cycles" lines expected, what is wrong otherwise
CASES = [
    ('WlrWatcher', '', 5, 0, [('watcher', 'made')], ['ZPX: 5 cycles'],
     'a watcher made during the run kept it from ending after its cycles'),
    # reset in the second cycle, started again for the other four
    ('WlrReset', '', 6, 0, [('reset', '1'), ('start', '2')], ['ZPX: 6 cycles'],
     'the reset asked for during the run did not reset and start it again'),
    # the setup stops the run, as with windows
    ('WlrSetup', ' setup ""', 6, 3, [('setup', '1')], ['ZPX: 2 cycles'],
     'the setup asked for during the run never came'),
]


def run_case(exe, stored, top, function, words, cycles):
    folder = os.path.join(top, function)
    os.makedirs(os.path.join(folder, 'settings'))
    scheme = os.path.join(folder, 'scheme.txt')
    with open(scheme, 'w', encoding='utf-8', newline='\r\n') as f:
        f.write(SCHEME % {'library': stored, 'function': function, 'words': words})
    env = dict(os.environ)
    for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'ZPX_SAVE_AS'):
        env.pop(name, None)
    env.update(ZPX_CYCLES=str(cycles))
    try:
        done = subprocess.run([exe, '/ini', os.path.join(folder, 'settings'), scheme], env=env,
                              capture_output=True, text=True, timeout=60)
    except subprocess.TimeoutExpired as expired:
        err = expired.stderr or b''
        return None, err.decode('utf-8', 'replace') if isinstance(err, bytes) else err
    return done.returncode, done.stderr


def main():
    exe, library = os.path.abspath(sys.argv[1]), sys.argv[2]
    # The scheme names the library as a stored "….dll" does.
    stored = os.path.splitext(os.path.abspath(library))[0] + '.dll'
    failures = []
    with tempfile.TemporaryDirectory() as top:
        for function, words, cycles, exit_code, lines, totals, problem in CASES:
            code, err = run_case(exe, stored, top, function, words, cycles)
            heard = {}
            for line in err.splitlines():
                if line.startswith(PREFIX):
                    key, _, value = line[len(PREFIX):].partition(': ')
                    heard[key] = value  # the last one
            wrong = []
            if code is None:
                wrong.append('the run did not end within 60 s')
            elif code != exit_code:
                wrong.append('the run ended with %d, not %d' % (code, exit_code))
            wrong += ['%s: %r, not %r' % (key, heard.get(key), want) for key, want in lines
                      if heard.get(key) != want]
            wrong += ['no line %r' % total for total in totals
                      if not any(l.startswith(total + ' in ') for l in err.splitlines())]
            if wrong:
                failures.append('%s: %s (%s)\nstandard error:\n%s'
                                % (function, problem, '; '.join(wrong), err[-2000:]))
    for message in failures:
        print('FAIL: ' + message, file=sys.stderr)
    if failures:
        return 1
    print('PASS')
    return 0


if __name__ == '__main__':
    sys.exit(main())
