#!/usr/bin/env python3
"""A model step that fails, through the real program (a run without
windows), with the model library MendProbe: a block throws (or reads
through a null pointer) in its third model step, having set in its initialisation the flags of its block data
record that say what becomes of its failures:
  handled   asks for the exception mode and answers it with 0: the run goes
            on for all its cycles and ends with 0, nothing reported;
  quiet     keeps its failures unreported: likewise;
  reported  asks for the exception mode and answers it with 1: the failure
            is reported and the run stops (exit 3) after two cycles.
A block that divides 1 by 0 in its third step, as a double (the SSE unit)
or as a long double (the x87 unit), traps in both units alike: the failure
(SIGFPE) is reported and the run stops after two cycles; with the flag that
masks every floating-point exception for its calls the long double quotient
is an infinity and the run goes on.

  model_handled_faults_test.py EXE MODEL_LIBRARY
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
    dllblock name "Faulty" id 3
     begin
      pos 10 20
      dll file64 "%(library)s" func64 "%(function)s" cycle
     end
   end
 end
'''

PREFIX = 'mend probe: '
CYCLES = 6
REPORT = 'вызвала неустранимую ошибку'
STOPPED = 'ZPX: the run stopped after 2 of %d cycles' % CYCLES

# name, function, exit code, model steps made, exception calls, reported,
# the error name the report gives (None: not looked for), the quotients
# printed
CASES = [
    ('handled', 'MendHandledFault', 0, CYCLES, ['2'], False, None, []),
    ('quiet', 'MendQuietFault', 0, CYCLES, [], False, None, []),
    ('reported', 'MendReportedFault', 3, 3, ['2'], True, None, []),
    ('handled read', 'MendHandledNullRead', 0, CYCLES, ['2'], False, None, []),
    ('quiet read', 'MendQuietNullRead', 0, CYCLES, [], False, None, []),
    ('double zero', 'MendDoubleZero', 3, 3, [], True, 'SIGFPE', []),
    ('long zero', 'MendLongZero', 3, 3, [], True, 'SIGFPE', []),
    ('masked long zero', 'MendMaskedLongZero', 0, CYCLES, [], False, None, ['inf']),
]
ERROR_NAME = 'Название ошибки: '


def run(exe, stored, function, top):
    scheme = os.path.join(top, function + '.txt')
    with open(scheme, 'w', encoding='utf-8', newline='\r\n') as f:
        f.write(SCHEME % {'library': stored, 'function': function})
    settings = os.path.join(top, 'settings-' + function)
    os.makedirs(settings)
    env = dict(os.environ)
    for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'ZPX_SAVE_AS'):
        env.pop(name, None)
    env.update(ZPX_CYCLES=str(CYCLES))
    return subprocess.run([exe, '/ini', settings, scheme], env=env, capture_output=True,
                          text=True, timeout=120)


def answers(errors):
    found = {}
    for line in errors.splitlines():
        if line.startswith(PREFIX):
            key, _, value = line[len(PREFIX):].partition(': ')
            found.setdefault(key, []).append(value)
    return found


def main():
    exe, library = os.path.abspath(sys.argv[1]), sys.argv[2]
    # The scheme names the library as a stored "….dll" does.
    stored = os.path.splitext(os.path.abspath(library))[0] + '.dll'
    failures = []
    with tempfile.TemporaryDirectory() as top:
        for name, function, code, steps, exceptions, reported, error, quotients in CASES:
            done = run(exe, stored, function, top)
            found = answers(done.stderr)
            problems = []
            if done.returncode != code:
                problems.append('the run ended with %d, not %d' % (done.returncode, code))
            made = found.get(name + ' steps', [])
            if made != [str(n) for n in range(1, steps + 1)]:
                problems.append('the model steps counted %r, not 1 to %d' % (made, steps))
            heard = found.get(name + ' exception', [])
            if heard != exceptions:
                problems.append('the exception mode heard of the modes %r, not %r'
                                % (heard, exceptions))
            if (REPORT in done.stderr) != reported:
                problems.append('the failure was %sreported' % ('' if not reported else 'not '))
            if (STOPPED in done.stderr) != reported:
                problems.append('"%s" was %sprinted' % (STOPPED, '' if not reported else 'not '))
            if error and ERROR_NAME + error not in done.stderr:
                problems.append('the report does not name %s' % error)
            printed = found.get(name + ' quotient', [])
            if printed != quotients:
                problems.append('the quotients printed were %r, not %r' % (printed, quotients))
            if problems:
                failures.append('%s: %s\nstandard error:\n%s'
                                % (name, '; '.join(problems), done.stderr[-2000:]))
            else:
                print('%s: passed' % name)
    for message in failures:
        print('FAIL: ' + message, file=sys.stderr)
    if failures:
        return 1
    print('PASS')
    return 0


if __name__ == '__main__':
    sys.exit(main())
