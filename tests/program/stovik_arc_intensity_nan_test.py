#!/usr/bin/env python3
"""An arc of a Stovik state graph whose intensity the scheme file writes
"nan" is an arc without intensity, as one that has none: the real program,
headless, runs a graph of two positions S0 and S1 joined by an arc, with a
model clock, for 40 cycles.

  stovik_arc_intensity_nan_test.py EXE GRAPH_SCHEME QUEUE_EXAMPLE

GRAPH_SCHEME gives the positions and the arc, QUEUE_EXAMPLE the clock
block. With the intensity 1 probability flows from S0 to S1; with "nan"
the run must go through all its cycles and print what the arc without a
value gives (S0.p = 1, S1.p = 0). The program calls models with the
invalid-operation exception raised as a signal, so the NaN the arc handed
to the graph's matrix made the positions' step a fatal error after the
first cycle.
"""
import os
import subprocess
import sys
import tempfile

CYCLES = 40
ARC_END = '''      lines
       begin
        line 0 1
       end
     end'''


def fail(message):
    print('FAIL: ' + message, file=sys.stderr)
    sys.exit(1)


def scheme_text(graph, example, value):
    with open(graph, encoding='utf-8-sig') as f:
        text = f.read()
    with open(example, encoding='utf-8-sig') as f:
        queue = f.read()
    clock = queue[queue.index('    dllblock name "Clock"'):queue.index('    dllblock name "Setup"')]
    text = text.replace('    conn id 3', clock.replace('pos 40 40', 'pos 300 140') + '    conn id 3', 1)
    if value is not None:
        if ARC_END not in text:
            fail('the graph scheme has no arc of one line')
        text = text.replace(ARC_END, ARC_END[:-len('     end')] + '''      param
       begin
        name "Value" double "%s"
       end
     end''' % value, 1)
    return text


def run(exe, folder, text, name):
    case = os.path.join(folder, name)
    os.makedirs(os.path.join(case, 'settings'))
    scheme = os.path.join(case, 'graph.zpx')
    with open(scheme, 'w', encoding='utf-8-sig') as f:
        f.write(text)
    env = dict(os.environ)
    for key in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
        env.pop(key, None)
    env['ZPX_CYCLES'] = str(CYCLES)
    done = subprocess.run([exe, '/ini', os.path.join(case, 'settings'), scheme, 'S0.p', 'S1.p'],
                          env=env, capture_output=True, text=True, timeout=120)
    if done.returncode != 0 or 'неустранимую' in done.stderr:
        fail('the arc %s: the run ended with %d: %s' % (name, done.returncode, done.stderr[-1500:]))
    values = dict(line.split(' = ', 1) for line in done.stdout.splitlines() if ' = ' in line)
    try:
        return float(values['S0.p']), float(values['S1.p'])
    except (KeyError, ValueError):
        fail('the arc %s: no values printed: %r' % (name, done.stdout))


def main():
    if len(sys.argv) != 4:
        fail(__doc__)
    exe, graph, example = sys.argv[1:]
    with tempfile.TemporaryDirectory() as folder:
        flowing = run(exe, folder, scheme_text(graph, example, '1'), 'intensity-1')
        if not 0 < flowing[1] < 1:
            fail('with the intensity 1 nothing flows to S1: %r' % (flowing,))
        nan = run(exe, folder, scheme_text(graph, example, 'nan'), 'intensity-nan')
        none = run(exe, folder, scheme_text(graph, example, None), 'without-intensity')
        if nan != none or nan != (1.0, 0.0):
            fail('the arc "nan" gave %r, the arc without intensity %r' % (nan, none))
    print('passed: an arc written "nan" runs as an arc without intensity')


if __name__ == '__main__':
    main()
