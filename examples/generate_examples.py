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
# The blocks of the default block library: their variables, pictures and
# setup flags are written by its own script from its table of models.
LIBRARY_DIR = os.path.join(HERE, '..', 'library', 'default_blocks')
sys.path.insert(0, LIBRARY_DIR)
import make_default_settings as library  # noqa: E402

LIBRARY_BLOCKS = library.read_table(os.path.join(LIBRARY_DIR, 'block_models.txt'))
# A block without a picture is drawn as a frame of this size.
BLOCK_W, BLOCK_H = 30, 30


def port_var(name, direction):
    """A port a connection reaches that the library's picture does not
    show: it is added to the picture after the library's ones."""
    return library.Var('%s:double:%s:0' % (name, direction))


class Block:
    """A block of a scheme: its text without the picture, and where its
    ports are once the connections that reach it are known."""

    def __init__(self, x, y, text_before, text_after, title=None, inputs=(), outputs=(), main=None):
        self.x, self.y = x, y
        self.text_before, self.text_after = text_before, text_after
        # `title` None: no picture, the plain frame.
        self.title = title
        self.inputs, self.outputs = list(inputs), list(outputs)
        self.main = main

    def _port(self, name, direction, add):
        ports = self.inputs if direction == 'in' else self.outputs
        base = name.split('[')[0]
        for i, var in enumerate(ports):
            if var.name == base:
                return i
        if not add:
            raise KeyError(base)
        ports.append(port_var(base, direction))
        return len(ports) - 1

    def reach(self, name, direction):
        """A connection reaches the variable: its port is there."""
        if self.title is not None:
            self._port(name, direction, True)

    def size(self):
        if self.title is None:
            return BLOCK_W, BLOCK_H
        return library.picture_size(self.title, self.inputs, self.outputs, self.main)

    def port(self, name, direction):
        """Where a connection's end meets the block, relative to the block:
        outputs on the right edge, inputs on the left."""
        width, height = self.size()
        x = width if direction == 'out' else 0
        if self.title is None:
            return x, height // 2
        return x, library.port_y(self._port(name, direction, False))

    def text(self):
        if self.title is None:
            return self.text_before + self.text_after
        lines = library.picture_lines(self.title, self.inputs, self.outputs, self.main)
        return (self.text_before + '      picture\n       begin\n' +
                ''.join('        %s\n' % line for line in lines) +
                '       end\n' + self.text_after)


class Scheme:
    def __init__(self, field=(1000, 700), window=(40, 120, 900, 640), pictures=True):
        self.field = field
        self.window = window
        # Without pictures the model blocks are plain frames (the long chain).
        self.pictures = pictures
        self.blocks = {}  # name: Block, in file order
        self.links = []

    @staticmethod
    def _id():
        # Ids are unique in the whole file, nested subsystems included.
        global NEXT_ID
        NEXT_ID += 1
        return NEXT_ID

    def model(self, name, x, y, library_name, function, vars_text, cycle=True, controls=(), data=(),
              main=None):
        """A model block; `controls` are its "var ... ctrl ..." lines, `data`
        the lines of its model's saved state. A model of the block library
        gets the library block's picture (its frame, ports and the value of
        its main output, or of `main`) and its setup."""
        known = LIBRARY_BLOCKS.get((library_name, function.split('@')[0]))
        title, inputs, outputs, shown, setup, draws = None, (), (), None, False, False
        if known and self.pictures:
            title, variables, _, setup, draws = known
            inputs = [v for v in variables if v.direction == 'in' and v.kind != 'signal']
            outputs = [v for v in variables if v.direction == 'out' and v.kind != 'signal']
            outputs += [v for v in variables if v.direction == 'out' and v.kind == 'signal']
            shown = next((v for v in variables if v.main), outputs[0] if outputs else None)
            if main:
                shown = next((v for v in outputs if v.name == main), None)
                if shown is None:
                    shown = port_var(main, 'out')
                    outputs.append(shown)
        before = (
            f'    dllblock name "{name}" id {self._id()}\n'
            '     begin\n'
            f'      pos {x} {y}\n'
            '      layer id 1\n'
            '      vars\n'
            '       begin\n'
            + ''.join(f'        {v}\n' for v in vars_text) +
            '       end\n'
            + (('      auto\n       begin\n' + ''.join(f'        {c}\n' for c in controls) +
                '       end\n') if controls else ''))
        after = (
            f'      dll file64 "$DLL$\\\\{library_name}.dll" func64 "{function}"'
            + (' cycle' if cycle else '') + (' draw' if draws else '')
            + (' setup "" auto' if setup else '') + '\n'
            + (('      dlldata text\n' + ''.join(f'        {d}\n' for d in data) +
                '      enddlldata\n') if data else '') +
            '     end\n')
        self.blocks[name] = Block(x, y, before, after, title, inputs, outputs, shown)

    def port(self, kind, name, x, y, var_text):
        self.blocks[name] = Block(x, y, (
            f'    {kind} name "{name}" id {self._id()}\n'
            '     begin\n'
            f'      pos {x} {y}\n'
            '      layer id 1\n'
            '      vars\n'
            '       begin\n'
            f'        {var_text}\n'
            '       end\n'
            '     end\n'), '')

    def subsystem(self, name, x, y, vars_text, inner):
        body = inner.content(indent='    ')
        self.blocks[name] = Block(x, y, (
            f'    system name "{name}" id {self._id()}\n'
            '     begin\n'
            f'      pos {x} {y}\n'
            '      layer id 1\n'
            '      vars\n'
            '       begin\n'
            + ''.join(f'        {v}\n' for v in vars_text) +
            '       end\n'
            + body +
            '     end\n'), '')

    def link(self, source, out_var, targets, via=()):
        """A connection from an output to one input (`targets` a pair of
        block and variable) or to several ((block, variable, via) triples,
        their own bends after the shared ones). `via` are the bends of its
        line in scheme coordinates: lines run between blocks, never through
        them. Without bends a connection between ports of pictures at
        different heights turns halfway between the blocks."""
        if isinstance(targets, tuple):
            targets = [(targets[0], targets[1], ())]
        self.blocks[source].reach(out_var, 'out')
        for target, in_var, _ in targets:
            self.blocks[target].reach(in_var, 'in')
        self.links.append((self._id(), source, out_var, targets, list(via)))

    def _link_text(self, conn_id, source, out_var, targets, via):
        def end(point_id, block_name, var, direction):
            block = self.blocks[block_name]
            px, py = block.port(var, direction)
            # A picture names its ports itself.
            label = 'cname right down' + (' hidden' if block.title is not None else '')
            return (f'        id {point_id} block "{block_name}" var "{var}" {direction} '
                    f'pos {px} {py} {label}\n'), (block.x + px, block.y + py)

        text, start = end(0, source, out_var, 'out')
        points, lines = [text], []
        next_point = 1 + len(targets)

        def bends(first, corners):
            nonlocal next_point
            previous = first
            for cx, cy in corners:
                points.append(f'        id {next_point} pos {cx} {cy}\n')
                lines.append(f'        line {previous} {next_point}\n')
                previous = next_point
                next_point += 1
            return previous

        shared = bends(0, via)
        for i, (target, in_var, own) in enumerate(targets, 1):
            text, finish = end(i, target, in_var, 'in')
            points.insert(i, text)
            corners = list(own)
            if self.pictures and not via and not own and finish[1] != start[1]:
                middle = (start[0] + finish[0]) // 2
                corners = [(middle, start[1]), (middle, finish[1])]
            lines.append(f'        line {bends(shared, corners)} {i}\n')
        return (f'    conn id {conn_id}\n'
                '     begin\n'
                '      layer id 1\n'
                '      style solid scalewidth color 0 arrow 10 2 dotsize 5\n'
                '      points\n'
                '       begin\n'
                + ''.join(points) +
                '       end\n'
                '      lines\n'
                '       begin\n'
                + ''.join(lines) +
                '       end\n'
                '     end\n')

    def content(self, indent=''):
        x, y, width, height = self.window
        head = (
            '  layers\n'
            '   begin\n'
            '    layer id 1 name "Слой 1"\n'
            '    config name "Основная" current layers =1 end\n'
            '   end\n'
            '  editor\n'
            '   begin\n'
            f'    window pos {x} {y} size {width} {height} buttons status\n'
            f'    field size {self.field[0]} {self.field[1]}\n'
            '    grid size 10 10 show color 8421504\n'
            '    crosscolor 255\n'
            '    blocknames show spacing 2 font "Tahoma" size 8\n'
            '    varnames font "Tahoma" height 9\n'
            '   end\n'
            '  content\n'
            '   begin\n')
        text = (head + ''.join(block.text() for block in self.blocks.values()) +
                ''.join(self._link_text(*link) for link in self.links) + '   end\n')
        return ''.join(indent + line + '\n' if line else '\n' for line in text.split('\n')[:-1])

    def write(self, file_name, comment, version='2026.12.15.12.0.0'):
        global NEXT_ID
        NEXT_ID = 0
        with open(os.path.join(HERE, file_name), 'w', encoding='utf-8', newline='\n') as f:
            f.write('\ufeffEXPSYSUT8\n')
            f.write(f'version 1 rev 0 {version}\n\n')
            f.write('system name "root"\n begin\n')
            if comment:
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
    gain(s, 'Double', 260, 100, 2)
    gain(s, 'Triple', 460, 100, 3)
    s.link('Counter', 'y', ('Double', 'u'))
    s.link('Double', 'y', ('Triple', 'u'))
    s.write('counter_gains.txt', 'A step counter through two gains: Triple.y = 6 * (n - 2) after n cycles.')


def pulse_started():
    s = Scheme()
    s.model('Pulse', 60, 100, 'StartedParts', 'PulseCounter', SIGNALS + ['double name "y" out default "0"'])
    s.model('Sampler', 240, 100, 'StartedParts', 'StartedCounter',
            SIGNALS + ['double name "u" in default "0"', 'double name "n" out default "0"',
                       'double name "y" out default "0"'], cycle=False)
    gain(s, 'Scaled', 440, 100, 10)
    s.link('Pulse', 'Ready', ('Sampler', 'Start'))
    s.link('Pulse', 'y', ('Sampler', 'u'))
    s.link('Sampler', 'y', ('Scaled', 'u'))
    s.write('pulse_started.txt', 'A block started only by another one: Pulse is ready every third step, '
            'Sampler runs only then and holds the count it saw.')


def nested_subsystem():
    # The plain frames of the ports and of the subsystem block stand with
    # their middles at the height of the gains' ports.
    # The subsystem's window opens down and right of the scheme's, as a
    # cascade: both title bars stay in sight.
    inner = Scheme(window=(120, 220, 780, 500))
    inner.port('input', 'In', 40, 112, 'double name "in" out menu default "0"')
    gain(inner, 'Gain10', 200, 100, 10)
    inner.port('output', 'Out', 360, 112, 'double name "out" in menu default "0"')
    inner.link('In', 'in', ('Gain10', 'u'))
    inner.link('Gain10', 'y', ('Out', 'out'))
    s = Scheme()
    counter(s, 'Counter', 60, 100)
    s.subsystem('Amplifier', 220, 112, ['double name "in" in menu default "0"', 'double name "out" out menu default "0"'],
                inner)
    gain(s, 'Half', 320, 100, 0.5)
    s.link('Counter', 'y', ('Amplifier', 'in'))
    s.link('Amplifier', 'out', ('Half', 'u'))
    s.write('nested_subsystem.txt', 'A counter through a subsystem that multiplies by ten, then halved.')


def chain(count, file_name):
    """A counter and count - 1 unit gains in a chain, 25 to a row."""
    columns, step_x, step_y = 25, 90, 60
    rows = (count + columns - 1) // columns
    s = Scheme(field=(columns * step_x + 100, rows * step_y + 100), pictures=False)
    names = []
    for i in range(count):
        x, y = 40 + (i % columns) * step_x, 40 + (i // columns) * step_y
        name = 'Counter' if i == 0 else f'G{i}'
        if i == 0:
            counter(s, name, x, y)
        else:
            gain(s, name, x, y, 1)
        names.append(name)
    for i, (a, b) in enumerate(zip(names, names[1:])):
        if (i + 1) % columns:
            s.link(a, 'y', (b, 'u'))
            continue
        # The last block of a row to the first of the next: along the gap
        # between the two rows, not across the row's blocks.
        y = 40 + (i // columns) * step_y
        right, left, gap = 40 + (columns - 1) * step_x + BLOCK_W + 10, 30, y + (BLOCK_H + step_y) // 2
        s.link(a, 'y', (b, 'u'), via=[(right, y + BLOCK_H // 2), (right, gap), (left, gap),
                                       (left, y + step_y + BLOCK_H // 2)])
    words = 'A thousand blocks' if count == 1000 else f'{count} blocks'
    s.write(file_name, f'{words}: a counter and {count - 1} unit gains in a chain.')


# The queueing system of the Stovik library: a model-time clock, the
# integration settings, the calculation control and an M/M/2/1 queue whose
# state probabilities settle; the settings block hands the queue its
# integration setup.
STOVIK_CALC = ['NumIntMethod=0', 'AdaptiveStep=1', 'MaxTimeStepValueS=0.1', 'MinTimeStepValueS=1e-12',
               'MaxAbsEpsilonS=1e-4', 'MinAbsEpsilonS=1e-9', 'MaxRelEpsilonS=1e-4', 'MinRelEpsilonS=1e-9',
               'NormalSumS=1.0', 'Normalize=1', 'StartNormCheck=1', 'CalcTransient=1',
               'StableSpeedThreshS=1e-4', 'StableAccelThreshS=1e-4', 'StableSpeedTimeS=0',
               'UseStablePercent=1', 'StablePercentS=10', 'StablePercentBase=1', 'UseStableAbs=1',
               'StableAbsS=1e-6']
QUEUE_OUTPUTS = [
    'matrix double name "p"', 'matrix double name "summary"', 'double name "lambda_eff"', 'double name "L"',
    'double name "spare"', None, 'logical name "param_error"', 'matrix double name "A"',
    'matrix double name "A3"', None, 'double name "t_last"', 'double name "lambda_built"',
    'double name "mu_built"', 'matrix double name "p_diagram"', 'double name "step"',
    'logical name "warning"', 'logical name "warning_latched"', 'double name "speed"',
    'double name "accel"', 'double name "t_start"', 'double name "t_end"', 'double name "t_dur"',
    'logical name "ended"', 'signal name "end_reached"', 'double name "L_end"',
    'double name "lambda_eff_end"', 'double name "W"', 'double name "W_end"', 'logical name "rebuilt"',
    'logical name "rebuilt2"', 'double name "p_full"', 'double name "p_full_end"',
    'matrix double name "t_p0_pfull"', 'matrix double name "t_lambda_eff"']


def stovik_queue():
    s = Scheme(field=(2000, 2000), window=(320, 170, 640, 682))
    s.model('Clock', 40, 40, 'Stovik', 'ModelTimeClock',
            SIGNALS + ['double name "dt" in default "0.05"', 'double name "t" out default "0"'])
    s.model('Setup', 40, 140, 'Stovik', 'NumIntSetup@12', SIGNALS + ['short name "link" out default 0'],
            data=['[Main_Calc]', 'NumIntMethod=1', 'AdaptiveStep=0', 'MaxTimeStepValueS=0.01']
            + STOVIK_CALC[3:])
    s.model('Control', 40, 240, 'Stovik', 'StovikControlBlock@12', SIGNALS,
            data=['[Main_Calc]', 'NumIntMethod=0', 'AdaptiveStep=1', 'MaxTimeStepValueS=0.1'] + STOVIK_CALC[3:])
    inputs = {5: 'logical name "reinit" in default 1', 9: 'short name "setup" in default 0'}
    queue_vars = SIGNALS + ['int name "N" in default 1', 'int name "m" in default 2',
                            'double name "lambda" in default "1"', 'double name "mu" in default "1"']
    for i, output in enumerate(QUEUE_OUTPUTS):
        if output is None:
            queue_vars.append(inputs[i])
        else:
            default = '"[ ] 0"' if output.startswith('matrix') else (
                '"0"' if output.startswith('double') else '0')
            queue_vars.append(f'{output} out default {default}')
    s.model('Queue', 260, 100, 'Stovik', 'Chain_MMmN@12', queue_vars,
            data=['[Main]', 'MakeAMatr=1', '[Main_Calc]'] + STOVIK_CALC)
    s.link('Setup', 'link', ('Queue', 'setup'))
    s.write('stovik_queue.zpx', None, version='2026.12.15.15.31.1')


# Blocks of the model library Wv3. Their variables are those the library
# gives them (it checks them when the scheme is opened); function blocks
# keep their function and settings in their model's state.
WV3_FIXED = ['signal name "_Start" in run default 1', 'signal name "_Ready" out default 0',
             'char name "Func_in" in menu default 0', 'char name "Func_out" out menu default 0',
             'short name "Aux_in" in hide default 0', 'short name "Aux_out" out hide default 0']
WV3_OPERATION = WV3_FIXED + ['int name "Index_in" in default 0', 'signal name "_Index_chg" default 0']
WV3_PARAMS_OUT = ['signal name "_Start" in run default 1', 'signal name "_Ready" out default 0',
                  'char name "Func_in" in menu default 0', 'short name "Aux_in" in hide default 0',
                  'short name "Aux_out" out hide default 0']
WV3_ENABLED = 'logical name "Enabled_in" in hide default 1'


def wv3_quoted(text):
    return '"' + text.replace('\\', '\\\\').replace('"', '\\"').replace('\n', '\\n') + '"'


def wv3_function_lines(function):
    """A function text as the library saves it: "line" pieces."""
    pieces = function.split('\n')
    return ['line ' + wv3_quoted(p + ('\n' if i < len(pieces) - 1 else '')) for i, p in enumerate(pieces)]


def wv3_argument(name):
    """The inputs a function source gives a number argument of its function:
    the value, its start value and its range, all behind one change flag."""
    parts = [name] + [name + suffix for suffix in ('_0', '_min', '_max', '_step', '_end')]
    variables = [f'double name "{parts[0]}" in menu run default "0"'] + [
        f'double name "{p}" in run default "?"' for p in parts[1:]]
    return variables, [f'var "{p}" ctrl "_allinval_dchg"' for p in parts]


# The maximiser's variables (it rebuilds any other set to these).
DOVIRA_VARS = [
    'signal name "_Start" in run default 1', 'signal name "Ready" out default 0',
    'logical name "ParamReady" default 0', 'matrix double oneindex name "P" out menu default "[ ] ?"',
    'signal name "DiapArrayChg" default 1',
    'matrix double oneindex name "Pmin" in run default "[ ] ?"',
    'matrix double oneindex name "Pmax" in run default "[ ] ?"',
    'matrix double oneindex name "Pstep" in run default "[ ] ?"',
    'matrix double oneindex name "Pendstep" in run default "[ ] ?"',
    'signal name "CritReady" in menu run default 0', 'double name "Crit" in menu run default "0"',
    'signal name "CritChg" default 0', 'signal name "_Restart" default 1',
    'int name "stage" out default 0', 'int name "substage" out default 0',
    'double name "debug" out default "0"', 'signal name "Go" out menu default 0',
    'matrix double name "Max" out menu default "[ ] ?"', 'logical name "MaxReady" default 0',
    'matrix double name "Arg1Max" out menu default "[ ] ?"', 'int name "Arg1Index" out default -1',
    'matrix double name "Arg2Max" out menu default "[ ] 0"', 'int name "Arg2Index" out default "-1"',
    'matrix matrix double oneindex name "ArgArg" out menu default "[ ] [ ] ?"',
    'double name "Progress" out menu default "0"',
    'matrix logical oneindex name "FlagArg" in run default "[ ] 0"',
    'matrix double name "PMatr" in run default "[ ] ?"', 'signal name "PMatrChg" default 0',
    'logical name "Complete" out menu default 0', 'logical name "Error" out default 0',
    'signal name "Finished" out menu default 0',
    'matrix logical oneindex name "Enabled" in menu run default "[ ] 0"',
    'signal name "Enabled_chg" default 1', 'matrix double oneindex name "A" in run default "[ ] 0"',
    'signal name "A_chg" default 1',
    'matrix matrix double oneindex name "F" in run default "[ ] [ ] 0"', 'signal name "F_chg" default 1',
    'matrix matrix double oneindex name "FS" default "[ ] [ ] 0"',
    'matrix double oneindex name "A_old" default "[ ] 0"', 'signal name "Start" in menu run default 0',
    'matrix double oneindex name "MaxSoFar" out default "[ ] ?"',
    'matrix double name "Surface" out default "[ ] ?"', 'signal name "SurfaceReady" default 0',
    'signal name "Started" out default 0', 'double name "Time" out default "0"',
    'signal name "Restart" in run default 0', 'short name "AuxIn" in hide default 0',
    'short name "AuxOut" out hide default 0']
DOVIRA_CONTROLS = [f'var "{v}" ctrl "{c}"' for v, c in (
    ('P', 'ParamReady'), ('Pmin', 'DiapArrayChg'), ('Pmax', 'DiapArrayChg'), ('Pstep', 'DiapArrayChg'),
    ('Pendstep', 'DiapArrayChg'), ('Crit', 'CritChg'), ('Max', 'MaxReady'), ('Arg1Max', 'MaxReady'),
    ('Arg1Index', 'MaxReady'), ('Arg2Max', 'MaxReady'), ('Arg2Index', 'MaxReady'), ('ArgArg', 'MaxReady'),
    ('FlagArg', 'DiapArrayChg'), ('PMatr', 'PMatrChg'), ('Enabled', 'Enabled_chg'), ('A', 'A_chg'),
    ('F', 'F_chg'), ('Surface', 'SurfaceReady'))]

# The maximiser's search: p over [P_MIN, P_MAX], a grid of P_STEP refined
# down to P_END_STEP; the criterion is taken once it stayed the same for as
# many cycles as the scheme has blocks, and five more (the value needs a few
# cycles to come round).
P_MIN, P_MAX, P_STEP, P_END_STEP = -1.3, 2, 0.25, 0.01
FUNCTION_F = 'V p V 0\nF\nTf\nX\n|return -p*p;\n}'


def wv3_maximum():
    """DovIra varies p; p reaches the source block's argument input and
    travels with its function f(p) = -p*p through the derivative block to
    the parameters output block; the gains there compute f(p) as the
    criterion, and DovIra finds its maximum."""
    s = Scheme()
    # One row along the function chain, the gains below it; the criterion
    # goes back to the maximiser under them all.
    s.model('Dov', 30, 80, 'Wv3', 'DovIra', DOVIRA_VARS, controls=DOVIRA_CONTROLS, data=[
        '[Main]', 'DeepSearch=1', 'EndStepsOn=1', 'CritReadyCycles1=3', 'CritReadyAuto=1',
        'ByCommandOnly=0', 'Params=1', '[Param0]', f'min={P_MIN}', f'max={P_MAX}',
        f'startstep={P_STEP}', f'endtstep={P_END_STEP}', 'arg=0'])
    argument, controls = wv3_argument('p')
    s.model('Src', 362, 80, 'Wv3', 'InputFunc', WV3_FIXED + ['signal name "_allinval_dchg" default 1'] + argument,
            controls=controls, data=wv3_function_lines(FUNCTION_F) + ['version 1'])
    # The derivative and output blocks hold what they take on leaving the
    # editing mode (the function that comes in, the argument's outputs and
    # the derivative's text), so that switching modes changes nothing.
    incoming = FUNCTION_F + '\n#ORDER#\np'
    s.model('Deriv', 542, 80, 'Wv3', 'FuncOpDerivative', WV3_OPERATION,
            data=['input ' + line[len('line '):] for line in wv3_function_lines(incoming)]
            + ['version 1 var "p" step "0.001"'])
    # Its value box shows the argument it passes on.
    out_parts = [('p', 'menu default "0"'), ('p_0', 'default "?"'), ('p_min', 'default "0"'),
                 ('p_max', 'default "100"'), ('p_step', 'default "10"'), ('p_end', 'default "1"')]
    out_vars = []
    for part, rest in out_parts:
        out_vars += [f'signal name "_{part}_en" default 1', f'double name "{part}" out {rest}']
    derivative = ('V p V 0\nF\nTПроизводная по p\nX\n|// Производная по p\n'
                  '|#define WV3_DERIVATIVE_CALL(wv3_dx) (_f_src(p+(wv3_dx)))\n'
                  '|#define WV3_M_STEP (0.001)\n|#include <ZpxWv3Mk2/Wv3Mk2Bits.cpp>\n'
                  '|#undef WV3_M_STEP\n|#undef WV3_DERIVATIVE_CALL\n|return wv3_result;\n'
                  '{src\nTf\nX\nP V p\n|return -p*p;\n}\n}\n#ORDER#\np')
    s.model('Out', 728, 80, 'Wv3', 'FuncParamsOut', WV3_PARAMS_OUT + out_vars, main='p',
            controls=[f'var "{part}" ctrl "_{part}_en"' for part, _ in out_parts],
            data=wv3_function_lines(derivative) + [
                'version 1 vars "{SSCHHSDSDSDSDSDSD}" transnum 6']
            + [f'transparam "p" 1 {i} 0 {6 + 2 * i} {7 + 9 * i} {8 + 9 * i}' for i in range(6)]
            + ['tr_text "" tr_mode 0'])
    # The point to evaluate is the first element of the maximiser's P.
    gain(s, 'Point', 222, 80, 1)
    gain(s, 'Square', 372, 280, 0)
    gain(s, 'Criterion', 552, 280, -1)
    s.link('Dov', 'P[0]', ('Point', 'u'))
    s.link('Point', 'y', ('Src', 'p'))
    s.link('Src', 'Func_out', ('Deriv', 'Func_in'))
    s.link('Deriv', 'Func_out', ('Out', 'Func_in'))
    s.link('Out', 'p', [('Square', 'u', ()), ('Square', 'k', [(332, 321)])],
           via=[(876, 135), (876, 240), (332, 240), (332, 307)])
    s.link('Square', 'y', ('Criterion', 'u'))
    s.link('Criterion', 'y', ('Dov', 'Crit'), via=[(672, 307), (672, 400), (10, 400), (10, 107)])
    s.link('Criterion', 'Ready', ('Dov', 'CritReady'), via=[(662, 321), (662, 390), (18, 390), (18, 121)])
    s.write('wv3_maximum.txt', f'DovIra finds the maximum of f(p) = -p*p over [{P_MIN}, {P_MAX}]: '
            'p travels with the function f from Src through the derivative block Deriv to Out, '
            'where the gains compute the criterion f(p).')


# Two programs exchange values over the network through NetworkFunc blocks
# of one channel: the sender's block is a client that passes the value of
# its argument input on whenever it changes; the receiver's block serves
# the channel at NET_PORT and hands what arrives to a parameters output
# block. Both hold the same function, whose argument carries the value.
NET_PORT = 47651
NET_CHANNEL = 'Values'
NET_FUNCTION = 'V v V 0\nF\nTvalue\nX\n|return v;\n}'
NET_GAIN = 10
# Out passes its first value (0) on as the run starts, then each one received.
NET_RECEIVED = 5


def net_block(s, name, x, y, settings):
    argument, controls = wv3_argument('v')
    network = ''.join(f'{key}={value}\\r\\n' for key, value in settings)
    s.model(name, x, y, 'Wv3', 'NetworkFunc',
            WV3_FIXED + [WV3_ENABLED, 'signal name "_allinval_dchg" default 1'] + argument,
            controls=controls,
            data=wv3_function_lines(NET_FUNCTION) + [f'network "{network}"', 'version 1'])


def net_sender():
    s = Scheme()
    counter(s, 'Counter', 60, 100)
    gain(s, 'Scale', 260, 100, NET_GAIN)
    net_block(s, 'Net', 460, 100, [('Server', 0), ('Host', '127.0.0.1'), ('Port', NET_PORT),
                                   ('Channel', NET_CHANNEL), ('Delay', -1), ('UDP', 0), ('NameConst', 0)])
    s.link('Counter', 'y', ('Scale', 'u'))
    s.link('Scale', 'y', ('Net', 'v'))
    s.write('net_sender.txt', f'Sends v = {NET_GAIN} * n (n counts the cycles) on the channel "{NET_CHANNEL}" '
            f'of the program serving 127.0.0.1:{NET_PORT} (net_receiver.txt) until it is stopped.')


def net_receiver():
    s = Scheme()
    net_block(s, 'Net', 60, 100, [('Server', 1), ('Port', NET_PORT), ('Channel', NET_CHANNEL),
                                  ('Delay', -1), ('UDP', 0), ('NameConst', 0)])
    # The parameters output block holds the function from the start (a
    # network block passes on only what it receives), so its output v is
    # there before the first value arrives; its value box shows v.
    s.model('Out', 300, 100, 'Wv3', 'FuncParamsOut', WV3_PARAMS_OUT,
            data=wv3_function_lines(NET_FUNCTION) + ['version 1'], main='v')
    # Started by each value Out passes on (u starts it), it counts them and
    # ends the run with the last one expected.
    s.model('Taken', 520, 100, 'ChainLink', 'ChainStop',
            SIGNALS + [f'double name "n" in default "{NET_RECEIVED + 1}"', 'double name "y" out default "0"',
                       'double name "u" in run default "0"'],
            cycle=False)
    s.link('Net', 'Func_out', ('Out', 'Func_in'))
    s.link('Out', 'v', ('Taken', 'u'))
    s.write('net_receiver.txt', f'Serves the channel "{NET_CHANNEL}" at port {NET_PORT}: Out.v is the last value '
            f'net_sender.txt sent; Taken counts what Out passed on (its initial 0, then each value received) '
            f'and ends the run with the {NET_RECEIVED}th value received.')

if __name__ == '__main__':
    if len(sys.argv) == 4 and sys.argv[1] == '--chain':
        # A larger chain for memory and speed checks, written where asked.
        chain(int(sys.argv[2]), os.path.abspath(sys.argv[3]))
        sys.exit(0)
    counter_gains()
    pulse_started()
    nested_subsystem()
    chain(1000, 'chain_1000.txt')
    wv3_maximum()
    net_sender()
    net_receiver()
    stovik_queue()
