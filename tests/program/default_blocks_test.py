#!/usr/bin/env python3
"""The default block library the build writes: every model the program's
model libraries export has a block, each block's picture shows its main
output's value, and every block loads and runs with its model.

  default_blocks_test.py EXE

The blocks of each library folder of "DefSettings/Library" beside EXE are
put into one scheme, which the program runs headless for one cycle (some
of the blocks stop a longer run, having nothing to work on): it must load
every block with its model and print their outputs. The run is then reset
("Сброс") and run again: every model starts again, so the values after
the second cycle are those after the first (a model that keeps a count
past the reset shows 2 where it showed 1). The run saves the scheme: a
block whose model draws it (the state graph's position, which draws its
node) keeps the "draw" word, without which the program shows the block's
port picture instead.
"""
import glob
import os
import re
import subprocess
import sys
import tempfile


def fail(message):
    print('FAIL: ' + message, file=sys.stderr)
    sys.exit(1)


# The exports the program calls as tool modules, not as block models: the
# build's default-settings writer keeps the list.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'library',
                                'default_blocks'))
from make_default_settings import TOOL_MODULES  # noqa: E402


def exported_models(library):
    out = subprocess.run(['nm', '-D', '--defined-only', library], capture_output=True,
                         text=True, check=True).stdout
    return {w[2] for w in (line.split() for line in out.splitlines())
            if len(w) == 3 and w[1] == 'T' and not w[2].startswith('_')} - TOOL_MODULES


# The blocks whose models draw them, by library.
MODEL_DRAWN = {'Stovik': ['Position']}


def scheme_of(block_files):
    """A scheme text holding the blocks of the files side by side."""
    lines = []
    for number, path in enumerate(block_files, 1):
        with open(path, encoding='utf-8-sig') as f:
            body = [line for line in f.read().splitlines()[1:] if line]
        body[0] += ' id %d' % number
        body = [line.replace('  pos 0 0', '  pos %d 40' % (number * 150)) for line in body]
        lines += ['    ' + line for line in body]
    text = ['EXPSYSUT8', 'version 1 rev 0 2026.12.15.12.0.0', '', 'system name "root"', ' begin',
            '  content', '   begin'] + lines + ['   end', ' end', '']
    return '\ufeff' + '\r\n'.join(text)


def main():
    if len(sys.argv) != 2:
        fail(__doc__)
    exe = sys.argv[1]
    folder = os.path.dirname(os.path.abspath(exe))
    library = os.path.join(folder, 'DefSettings', 'Library')
    panel = os.path.join(folder, 'DefSettings', 'Panel')
    libraries = sorted(glob.glob(os.path.join(folder, 'Dll', '*.so')))
    if not libraries:
        fail('no model libraries beside ' + exe)
    env = dict(os.environ)
    for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
        env.pop(name, None)
    env['ZPX_CYCLES'] = '1'
    env['ZPX_RERUN_AFTER_RESET'] = '1'
    env['XDG_RUNTIME_DIR'] = tempfile.mkdtemp(prefix='zpx-runtime-')
    os.chmod(env['XDG_RUNTIME_DIR'], 0o700)
    for path in libraries:
        name = os.path.splitext(os.path.basename(path))[0]
        files = sorted(glob.glob(os.path.join(library, name, '*.blk')))
        models = set()
        for block in files:
            with open(block, encoding='utf-8-sig') as f:
                text = f.read()
            model = re.search(r'func64 "([^"]+)"', text)
            if not model or ('"$DLL$\\\\%s.dll"' % name) not in text:
                fail('%s names no model of %s' % (block, name))
            models.add(model.group(1))
            if not os.path.isfile(os.path.join(panel, name, os.path.basename(block))):
                fail('the block panel lacks ' + os.path.basename(block))
            outputs = re.findall(r'^\s+\w+(?: double)? name "(\w+)" out', text, re.MULTILINE)
            values = re.findall(r'^\s+label .* var "(\w+)"', text, re.MULTILINE)
            if [o for o in outputs if o != 'Ready'] and (len(values) != 1 or values[0] not in outputs):
                fail('%s shows no output\'s value: %r' % (block, values))
        missing = exported_models(path) - models
        if missing:
            fail('no block for %s of %s' % (sorted(missing), name))
        if not files:
            continue  # a library of tool modules only
        with tempfile.TemporaryDirectory() as settings:
            scheme = os.path.join(settings, name + '.txt')
            with open(scheme, 'w', encoding='utf-8', newline='') as f:
                f.write(scheme_of(files))
            saved = os.path.join(settings, 'saved.txt')
            done = subprocess.run([exe, '/ini', settings, scheme], env=dict(env, ZPX_SAVE_AS=saved),
                                  capture_output=True, text=True, timeout=60)
            saved_text = ''
            if os.path.isfile(saved):
                with open(saved, encoding='utf-8-sig') as f:
                    saved_text = f.read()
        loaded = '%d blocks, %d with models' % (len(files), len(files))
        if done.returncode != 0 or loaded not in done.stderr:
            fail('the blocks of %s did not all load and run (%d): %s %s' % (
                name, done.returncode, done.stdout, done.stderr[-2000:]))
        for block in MODEL_DRAWN.get(name, []):
            line = re.search(r'dllblock name "%s".*?^\s*dll (.*?)$' % block, saved_text,
                             re.MULTILINE | re.DOTALL)
            if not line or ' draw' not in ' ' + line.group(1):
                fail('the saved %s block is not drawn by its model: %r' % (
                    block, line.group(1) if line else saved_text[-2000:]))
        if done.stderr.count('ZPX: reset\n') != 1:
            fail('the blocks of %s were not run again after a reset: %s' % (name, done.stderr))
        # Standard output holds the values alone: those of the run before the
        # reset, then those of the run after it.
        lines = [line for line in done.stdout.splitlines() if line]
        values = [lines[:len(lines) // 2], lines[len(lines) // 2:]]
        if values[0] != values[1]:
            changed = [(a, b) for a, b in zip(values[0], values[1]) if a != b]
            fail('blocks of %s do not start again at a reset: %r' % (name, changed[:10]))
        print('%s: %d blocks load and run' % (name, len(files)))
    print('passed: default blocks')


if __name__ == '__main__':
    main()
