#!/usr/bin/env python3
"""The Wv3 example runs headless as docs/examples.md starts it and finds the
maximum it promises.

  wv3_maximum_example_test.py EXE EXAMPLE

examples/wv3_maximum.txt: DovIra varies p over [-1.3, 2]; p reaches the
source block's argument input, travels with its function f(p) = -p*p
through the derivative block to the parameters output block, and the gains
behind it compute f(p) as the criterion. The program prints the block
values after the run; they are checked against what is computed here:
the analytic maximum of f over the range (p = 0, f = 0, found within the
end step), the criterion at the last point evaluated, and the function the
derivative block passed on (saved with the scheme after the run).
"""
import os
import re
import subprocess
import sys
import tempfile

CYCLES = 3000
P_MIN, P_MAX, END_STEP = -1.3, 2.0, 0.01


def fail(message):
    print('FAIL: ' + message, file=sys.stderr)
    sys.exit(1)


def f(p):
    return -p * p


def analytic_maximum():
    # f is a downward parabola with its vertex at 0: the maximum over the
    # range is there, or at the bound nearest to it.
    p = min(max(0.0, P_MIN), P_MAX)
    return p, f(p)


def numbers(text):
    return [float(x) for x in re.findall(r'[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?', text)]


def value(output, name):
    match = re.search('^' + re.escape(name) + r' = (.*)$', output, re.MULTILINE)
    if not match:
        fail('%s not printed in\n%s' % (name, output))
    return match.group(1)


def main():
    if len(sys.argv) != 3:
        fail(__doc__)
    exe, example = sys.argv[1], os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as folder:
        env = dict(os.environ)
        for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
            env.pop(name, None)
        env['XDG_RUNTIME_DIR'] = os.path.join(folder, 'runtime')
        os.mkdir(env['XDG_RUNTIME_DIR'], 0o700)
        env['ZPX_CYCLES'] = str(CYCLES)
        saved = os.path.join(folder, 'saved.txt')
        env['ZPX_SAVE_AS'] = saved
        shown = ['Dov.Max', 'Dov.Complete', 'Dov.Error', 'Dov.P', 'Out.p', 'Criterion.y']
        command = [exe, '/ini', os.path.join(folder, 'settings'), example]
        for name in shown:
            command += ['/select', name]
        run = subprocess.run(command, env=env, capture_output=True, text=True, timeout=300)
        print(run.stdout)
        if run.returncode != 0:
            fail('exit code %d: %s' % (run.returncode, run.stderr))
        if 'ZPX: %d cycles in' % CYCLES not in run.stderr:
            fail('the run did not calculate %d cycles' % CYCLES)
        if value(run.stdout, 'Dov.Complete') != '1' or value(run.stdout, 'Dov.Error') != '0':
            fail('the search did not complete')

        # The maximum: one row, the argument then the criterion there.
        found = numbers(value(run.stdout, 'Dov.Max'))
        if len(found) != 2:
            fail('Dov.Max is not one row of two: %r' % found)
        p, at = found
        expected_p, expected_f = analytic_maximum()
        if abs(p - expected_p) > END_STEP:
            fail('maximum at p = %r, expected %r within %r' % (p, expected_p, END_STEP))
        # The criterion is f at the argument reported, as computed here.
        if abs(at - f(p)) > 1e-12 or at > expected_f:
            fail('maximum value %r, f(%r) = %r, analytic maximum %r' % (at, p, f(p), expected_f))

        # The value went through the function chain: the parameters output
        # block holds the last point the maximiser sent, and the criterion
        # is f there.
        last = numbers(value(run.stdout, 'Dov.P'))
        out = numbers(value(run.stdout, 'Out.p'))
        criterion = numbers(value(run.stdout, 'Criterion.y'))
        if len(last) != 1 or out != last:
            fail('Out.p %r is not the last point sent %r' % (out, last))
        if abs(criterion[0] - f(out[0])) > 1e-12:
            fail('Criterion.y %r is not f(%r) = %r' % (criterion[0], out[0], f(out[0])))

        # The function the derivative block passed on: the derivative of
        # the source's function by p, which keeps p as its argument.
        with open(saved, encoding='utf-8-sig') as text:
            scheme = text.read()
        block = scheme[scheme.index('dllblock name "Out"'):]
        block = block[:block.index('enddlldata')]
        received = ''.join(re.findall(r'line "((?:[^"\\]|\\.)*)"', block)).replace('\\n', '\n')
        for part in ('V p V', 'WV3_DERIVATIVE_CALL', '#define WV3_M_STEP (0.001)', 'return -p*p;'):
            if part not in received:
                fail('%r not in the function the parameters output block took:\n%s' % (part, received))
    print('ok')
    return 0


if __name__ == '__main__':
    sys.exit(main())
