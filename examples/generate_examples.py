#!/usr/bin/env python3
"""Writes the example schemes of this folder.

The schemes are plain texts; this script only saves typing (the chain of a
thousand blocks above all). Run it after changing it and commit its output.
"generate_examples.py --chain N FILE" writes a chain of N blocks elsewhere.
"""
import os
import sys

NEXT_ID = 0
HERE = os.path.dirname(os.path.abspath(__file__))
# A model block without a picture is a 30 x 30 frame.
BLOCK_W, BLOCK_H = 30, 30


class Scheme:
    def __init__(self, field=(1000, 700)):
        self.field = field
        self.items = []  # (kind, text) in file order: blocks first, then connections
        self.places = {}

    @staticmethod
    def _id():
        # Ids are unique in the whole file, nested subsystems included.
        global NEXT_ID
        NEXT_ID += 1
        return NEXT_ID

    def model(self, name, x, y, library, function, vars_text, cycle=True):
        self.places[name] = (x, y)
        self.items.append(
            f'    dllblock name "{name}" id {self._id()}\n'
            '     begin\n'
            f'      pos {x} {y}\n'
            '      layer id 1\n'
            '      vars\n'
            '       begin\n'
            + ''.join(f'        {v}\n' for v in vars_text) +
            '       end\n'
            f'      dll file64 "$DLL$\\\\{library}.dll" func64 "{function}"'
            + (' cycle' if cycle else '') + '\n'
            '     end\n')

    def port(self, kind, name, x, y, var_text):
        self.places[name] = (x, y)
        self.items.append(
            f'    {kind} name "{name}" id {self._id()}\n'
            '     begin\n'
            f'      pos {x} {y}\n'
            '      layer id 1\n'
            '      vars\n'
            '       begin\n'
            f'        {var_text}\n'
            '       end\n'
            '     end\n')

    def subsystem(self, name, x, y, vars_text, inner):
        self.places[name] = (x, y)
        body = inner.content(indent='    ')
        self.items.append(
            f'    system name "{name}" id {self._id()}\n'
            '     begin\n'
            f'      pos {x} {y}\n'
            '      layer id 1\n'
            '      vars\n'
            '       begin\n'
            + ''.join(f'        {v}\n' for v in vars_text) +
            '       end\n'
            + body +
            '     end\n')

    def link(self, source, out_var, target, in_var):
        # A connection's end at a block variable is placed relative to its
        # block: the output on the right side, the input on the left.
        self.items.append(
            f'    conn id {self._id()}\n'
            '     begin\n'
            '      layer id 1\n'
            '      style solid scalewidth color 0 arrow 10 2 dotsize 5\n'
            '      points\n'
            '       begin\n'
            f'        id 0 block "{source}" var "{out_var}" out pos {BLOCK_W} {BLOCK_H // 2} cname right down\n'
            f'        id 1 block "{target}" var "{in_var}" in pos 0 {BLOCK_H // 2} cname right down\n'
            '       end\n'
            '      lines\n'
            '       begin\n'
            '        line 0 1\n'
            '       end\n'
            '     end\n')

    def content(self, indent=''):
        head = (
            '  layers\n'
            '   begin\n'
            '    layer id 1 name "Слой 1"\n'
            '    config name "Основная" current layers =1 end\n'
            '   end\n'
            '  editor\n'
            '   begin\n'
            '    window pos 40 120 size 900 640 buttons status\n'
            f'    field size {self.field[0]} {self.field[1]}\n'
            '    grid size 10 10 show color 8421504\n'
            '    crosscolor 255\n'
            '    blocknames show spacing 2 font "Tahoma" size 8\n'
            '    varnames font "Tahoma" height 9\n'
            '   end\n'
            '  content\n'
            '   begin\n')
        text = head + ''.join(self.items) + '   end\n'
        return ''.join(indent + line + '\n' if line else '\n' for line in text.split('\n')[:-1])

    def write(self, file_name, comment):
        global NEXT_ID
        NEXT_ID = 0
        with open(os.path.join(HERE, file_name), 'w', encoding='utf-8', newline='\n') as f:
            f.write('\ufeffEXPSYSUT8\n')
            f.write('version 1 rev 0 2026.12.15.12.0.0\n\n')
            f.write('system name "root"\n begin\n')
            f.write(f'  comment "{comment}"\n')
            f.write(self.content())
            f.write(' end\n')


SIGNALS = ['signal name "Start" in menu run default 0', 'signal name "Ready" out menu default 0']


def counter(s, name, x, y):
    s.model(name, x, y, 'ChainLink', 'ChainCounter', SIGNALS + ['double name "y" out default "0"'])


def gain(s, name, x, y, k):
    s.model(name, x, y, 'ChainLink', 'ChainGain',
            SIGNALS + ['double name "u" in default "0"', f'double name "k" in default "{k}"',
                       'double name "y" out default "0"'])


def counter_gains():
    s = Scheme()
    counter(s, 'Counter', 60, 100)
    gain(s, 'Double', 220, 100, 2)
    gain(s, 'Triple', 380, 100, 3)
    s.link('Counter', 'y', 'Double', 'u')
    s.link('Double', 'y', 'Triple', 'u')
    s.write('counter_gains.txt', 'A step counter through two gains: Triple.y = 6 * (n - 2) after n cycles.')


def pulse_started():
    s = Scheme()
    s.model('Pulse', 60, 100, 'StartedParts', 'PulseCounter', SIGNALS + ['double name "y" out default "0"'])
    s.model('Sampler', 240, 100, 'StartedParts', 'StartedCounter',
            SIGNALS + ['double name "u" in default "0"', 'double name "n" out default "0"',
                       'double name "y" out default "0"'], cycle=False)
    gain(s, 'Scaled', 420, 100, 10)
    s.link('Pulse', 'Ready', 'Sampler', 'Start')
    s.link('Pulse', 'y', 'Sampler', 'u')
    s.link('Sampler', 'y', 'Scaled', 'u')
    s.write('pulse_started.txt', 'A block started only by another one: Pulse is ready every third step, '
            'Sampler runs only then and holds the count it saw.')


def nested_subsystem():
    inner = Scheme()
    inner.port('input', 'In', 40, 100, 'double name "in" out menu default "0"')
    gain(inner, 'Gain10', 200, 100, 10)
    inner.port('output', 'Out', 360, 100, 'double name "out" in menu default "0"')
    inner.link('In', 'in', 'Gain10', 'u')
    inner.link('Gain10', 'y', 'Out', 'out')
    s = Scheme()
    counter(s, 'Counter', 60, 100)
    s.subsystem('Amplifier', 220, 100, ['double name "in" in menu default "0"', 'double name "out" out menu default "0"'],
                inner)
    gain(s, 'Half', 380, 100, 0.5)
    s.link('Counter', 'y', 'Amplifier', 'in')
    s.link('Amplifier', 'out', 'Half', 'u')
    s.write('nested_subsystem.txt', 'A counter through a subsystem that multiplies by ten, then halved.')


def chain(count, file_name):
    """A counter and count - 1 unit gains in a chain, 25 to a row."""
    columns, step_x, step_y = 25, 90, 60
    rows = (count + columns - 1) // columns
    s = Scheme(field=(columns * step_x + 100, rows * step_y + 100))
    names = []
    for i in range(count):
        x, y = 40 + (i % columns) * step_x, 40 + (i // columns) * step_y
        name = 'Counter' if i == 0 else f'G{i}'
        if i == 0:
            counter(s, name, x, y)
        else:
            gain(s, name, x, y, 1)
        names.append(name)
    for a, b in zip(names, names[1:]):
        s.link(a, 'y', b, 'u')
    words = 'A thousand blocks' if count == 1000 else f'{count} blocks'
    s.write(file_name, f'{words}: a counter and {count - 1} unit gains in a chain.')


if __name__ == '__main__':
    if len(sys.argv) == 4 and sys.argv[1] == '--chain':
        # A larger chain for memory and speed checks, written where asked.
        chain(int(sys.argv[2]), os.path.abspath(sys.argv[3]))
        sys.exit(0)
    counter_gains()
    pulse_started()
    nested_subsystem()
    chain(1000, 'chain_1000.txt')
