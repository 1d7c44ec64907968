#!/usr/bin/env python3
"""Values set in the setup windows of the Wv3 library's small blocks survive
a save and a reopening of the scheme in the real program, and the windows
show them again (under an X server, xvfb-run).

  wv3_small_block_setup_round_trip_test.py EXE WV3_MAXIMUM

A copy of the maximiser example, with a traffic light (RYG), a step
remover (DeStair) and a connection painter (ColorConn) added to it, opens
in the program. Real key presses set, in the windows the blocks open by a
double click:
- the traffic light: the title "Stop", on the window's text page;
- the step remover: the check's tolerance 0.05, kept as its variable's
  default;
- the connection painter: the connection parameter's name "lane";
and confirm them; the traffic light's text page shows its title's field
at the size the window opens at. The program's save key writes the
scheme, which must then hold them all. A second program opens the saved
file; in the step remover's window only the tolerance is set again (0.25),
the other windows are only confirmed, and the scheme is saved: every value
that the windows showed and wrote back unchanged is still there.

The stripe of a template (HorzStripe) has a scheme of its own: its OK lays
the stripes out across the scheme again and moves the blocks that lie in
them. There two stripes are laid out as the stripes lie, a plain block in
each; the lower stripe's window makes it a header and gives it a number,
which the saved scheme holds, with the stripes swapped and each block
carried along with its stripe. A second program sets only the number
again: the type and the places stay.

Every step waits for its condition with a generous bound, never for a fixed
time.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
import wv3_setup_windows_test as windows  # noqa: E402
import wv3_setup_round_trip_test as round_trip  # noqa: E402

fail = common.fail
added_block = round_trip.added_block

RYG_VARS = (('signal', '_Start', 'in run', '1'), ('signal', '_Ready', 'out', '0'),
            ('double', 'value', 'in menu', '"150"'), ('double', 'low_level', 'in menu', '"0"'),
            ('double', 'high_level', 'in menu', '"100"'), ('int', 'color', 'out menu', '0'),
            ('logical', 'high', 'out menu', '0'), ('logical', 'medium', 'out menu', '0'),
            ('logical', 'low', 'out menu', '0'))
DE_STAIR_VARS = (('signal', '_Start', 'in run', '1'), ('signal', '_Ready', 'out', '0'),
                 ('matrix double', 'table_in', 'in menu', '"[ ] ?"'),
                 ('matrix double', 'table_out', 'out menu', '"[ ] ?"'),
                 ('int', 'arg_col', 'in menu', '0'), ('int', 'value_col', 'in menu', '1'),
                 ('double', 'tolerance', 'in menu', '"0.001"'), ('logical', 'pass', 'in menu', '0'))
COLOR_CONN_VARS = (('signal', '_Start', 'in run', '1'), ('signal', '_Ready', 'out', '0'),
                   ('logical', 'on', 'in menu', '0'), ('logical', 'applied', 'out menu', '0'))

# Blocks added where the example leaves room (each a frame of 130 x 80 at
# its position), with the state each keeps in the scheme to begin with.
BLOCKS = [
    ('Light', 90, (362, 190), 'RYG', RYG_VARS, 'zpxcppsetupparameters begin end'),
    ('Steps', 92, (542, 190), 'DeStair', DE_STAIR_VARS, ''),
    ('Paint', 94, (722, 190), 'ColorConn', COLOR_CONN_VARS, '[Main]'),
]
NAMES = [b[0] for b in BLOCKS]


def block_text(text, name):
    """The saved text of the block `name`, its variables and its state, up
    to the next block or connection."""
    block = text[text.find('dllblock name "%s"' % name):]
    ends = [i for i in (block.find('dllblock ', 1), block.find('conn id ')) if i > 0]
    return block[:min(ends)] if ends else block


def widest_white_run(picture):
    """The longest run of white pixels in a row of the picture: the inside
    of the widest edit field shown."""
    best = 0
    for y in range(picture.height):
        run = 0
        for x in range(picture.width):
            run = run + 1 if picture.rgb(x, y) == (255, 255, 255) else 0
            best = max(best, run)
    return best


def on_screen(window_id):
    """The window's place and size (xdotool's) and the screen's, when the
    window does not lie wholly on the screen; else None."""
    shell = subprocess.run(['xdotool', 'getwindowgeometry', '--shell', str(int(window_id, 16))],
                           capture_output=True, text=True, check=True).stdout
    g = {k: int(v) for k, v in (line.split('=') for line in shell.split() if '=' in line)
         if k in ('X', 'Y', 'WIDTH', 'HEIGHT')}
    screen = [int(v) for v in subprocess.run(['xdotool', 'getdisplaygeometry'], capture_output=True,
                                             text=True, check=True).stdout.split()]
    inside = (g['X'] >= 0 and g['Y'] >= 0 and g['X'] + g['WIDTH'] <= screen[0]
              and g['Y'] + g['HEIGHT'] <= screen[1])
    return None if inside else '%r on a screen of %r' % (g, screen)


def field_shown(width):
    """A step that waits until the window's page shows an edit field at
    least `width` pixels wide: a page laid out for another size than its
    own holds its fields out of sight, its captions alone shown. The
    window lies on the screen."""
    def check(process, wanted):
        common.wait_for_picture(
            process, wanted, lambda picture: None if widest_white_run(picture) >= width else
            'the page shows no field %d pixels wide (the widest: %d); the window is %dx%d'
            % (width, widest_white_run(picture), picture.width, picture.height))
        window = common.wait_for_window(process, wanted, common.WINDOW_WAIT)
        off = window and on_screen(window[0])
        if off:
            fail('the window is not wholly on the screen: %s' % off)
    return check


def window_of(caption, name):
    """The window, opened by a double click in the middle of the block."""
    pos = next(b[2] for b in BLOCKS if b[0] == name)
    spot = (pos[0] + 65, pos[1] + 40)
    return (caption, name, lambda process, origin: windows.click(process, origin, spot, 'double'))


LIGHT = window_of('Семафор', 'Light')
STEPS = window_of('Удаление ступенек', 'Steps')
PAINT = window_of('Раскраска связей', 'Paint')


def check(exe, example, folder):
    path = round_trip.scheme_with(example, folder, ''.join(added_block(*b) for b in BLOCKS))
    has = lambda name, needle: lambda t: needle in block_text(t, name)
    title = has('Light', '"Stop"')
    tolerance = lambda value: has('Steps', 'name "tolerance" in menu default "%s"' % value)
    param_name = has('Paint', 'ParamName=lane')
    # These windows open with no field focused: the first Tab takes OK,
    # the next Cancel, then the fields in order. The traffic light's fields
    # lie on pages: Ctrl+Tab shows its text page, which must show the
    # title's field (200 pixels wide), and where the page tabs come before
    # "show the title" and the title's field. The step remover's
    # fields: the argument's column, the value's column and the tolerance;
    # the connection painter's: the colour, the parameter's name and its
    # value.
    round_trip.session(exe, path, folder,
                       [(LIGHT, [('ctrl+Tab', None), (field_shown(180), None), (5, 'Stop')]),
                        (STEPS, [(5, '0.05')]),
                        (PAINT, [(4, 'lane')])],
                       lambda t: title(t) and tolerance('0.05')(t) and param_name(t), NAMES)
    text = round_trip.session(exe, path, folder,
                              [(LIGHT, []), (STEPS, [(5, '0.25')]), (PAINT, [])],
                              tolerance('0.25'), NAMES)
    for shown, what, name in ((title, 'traffic light\'s title', 'Light'),
                              (param_name, 'connection painter\'s parameter', 'Paint')):
        if not shown(text):
            fail('the %s was not shown again: %r' % (what, block_text(text, name)))


# The stripes' scheme: the example's root system with its blocks replaced
# by two stripes of a template across the work area (1000 wide), laid out
# as the stripes lay them out, and a plain block in each.
STRIPE_SCHEME_BLOCKS = [
    ('Top', 3, 0, (0, 0), (1000, 100)),
    ('Band', 3, 1, (0, 100), (1000, 120)),
]
PLAIN_BLOCKS = [('InTop', 96, (300, 20)), ('InBand', 98, (500, 130))]


def stripe_block(name, block_id, stripe_type, order, pos, size):
    lines = ['    dllblock name "%s" id %d' % (name, block_id), '     begin',
             '      pos %d %d' % pos, '      layer id 1',
             '      layout rect %d %d fill 16777215 line 0 text ""' % size,
             '      dll file64 "$DLL$\\\\Wv3.dll" func64 "HorzStripe" setup "" auto',
             '      dlldata text', '        [Main]', '        Type=%d' % stripe_type,
             '        Order=%d' % order, '        AutoMove=1', '      enddlldata', '     end']
    return '\n'.join(lines) + '\n'


def stripe_scheme(example, folder):
    """The stripes' scheme in `folder`; its path."""
    with open(example, encoding='utf-8-sig') as f:
        scheme = f.read()
    head = scheme[:scheme.index('  content\n   begin\n') + len('  content\n   begin\n')]
    head = '\n'.join(line for line in head.split('\n') if not line.startswith('  comment '))
    blocks = ''.join(stripe_block(name, 80 + i, t, order, pos, size)
                     for i, (name, t, order, pos, size) in enumerate(STRIPE_SCHEME_BLOCKS))
    blocks += ''.join(added_block(name, block_id, pos, 'ColorConn', COLOR_CONN_VARS, '[Main]')
                      for name, block_id, pos in PLAIN_BLOCKS)
    path = os.path.join(folder, 'stripes.txt')
    with open(path, 'w', encoding='utf-8-sig') as f:
        f.write(head + blocks + '   end\n end\n')
    return path


def check_stripe(exe, example, folder):
    """The stripe's window: "Band" made a header (the type list's first
    item) with the number 7 in its type. Its OK lays the stripes out again:
    the header "Band" goes to the top (0, 0), the stripe "Top" below it
    (0, 120), and each carries the block that lay in it by as much (InBand
    100 up to (500, 30), InTop 120 down to (300, 140)). Reopened, only the
    number is set again (8): the type the window showed and wrote back and
    the places stay."""
    path = stripe_scheme(example, folder)
    names = ['Top', 'Band', 'InTop', 'InBand']
    has = lambda name, needle: lambda t: needle in block_text(t, name)
    laid_out = lambda t: all(has(name, 'pos %d %d\n' % pos)(t) for name, pos in
                             (('Band', (0, 0)), ('Top', (0, 120)), ('InBand', (500, 30)),
                              ('InTop', (300, 140))))
    header = has('Band', 'Type=1\n')
    number = lambda value: has('Band', 'Order=%d\n' % value)
    # The window opens with no field focused: the first Tab takes OK, the
    # next Cancel, then the type list (Home picks its first item) and the
    # number in the type.
    def band_window(spot):
        return ('Полоса шаблона', 'Band',
                lambda process, origin: windows.click(process, origin, spot, 'double'))
    round_trip.session(exe, path, folder,
                       [(band_window((150, 160)), [(3, None), ('Home', None), (1, '7')])],
                       lambda t: header(t) and number(7)(t) and laid_out(t), names,
                       first=(300, 20))
    text = round_trip.session(exe, path, folder, [(band_window((150, 60)), [(4, '8')])],
                              number(8), names, first=(500, 30))
    if not header(text):
        fail('the stripe\'s window did not show its type again: %r' % block_text(text, 'Band'))
    if not laid_out(text):
        fail('the stripes or their blocks moved on an unchanged layout: %r'
             % [block_text(text, name) for name in names])


def check_all(exe, example, folder):
    check(exe, example, folder)
    check_stripe(exe, example, folder)


if __name__ == '__main__':
    round_trip.run(check_all, __doc__)
