#!/usr/bin/env python3
"""What the README's run command gives a newcomer: the block library and
the block panel, also in a settings folder made before they existed.

  readme_run_settings_test.py REPOSITORY BUILD EXE

- The targets that scripts/run.sh builds include the writing of the default
  settings (the block library and panel beside the program): asked of the
  build's own rules, so that a fresh clone's run command alone makes them.
- A settings folder that has a "Zpx.ini" but no block library and no panel
  (one a start without the defaults left behind) gets both at the next
  start, headless, while the settings the user has stay as they were.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile


def fail(message):
    print('FAIL: ' + message, file=sys.stderr)
    sys.exit(1)


def run_script_targets(repository):
    with open(os.path.join(repository, 'scripts', 'run.sh'), encoding='utf-8') as f:
        text = f.read()
    # The targets stand in the list the build is given ("targets=(...)",
    # over lines) or on the build's line itself.
    match = re.search(r'^targets=\(([^)]*)\)', text, re.M) or \
        re.search(r'cmake --build .*--target ((?:[\w-]+ ?)+)$', text, re.M)
    if not match:
        fail('scripts/run.sh builds no named targets')
    return match.group(1).split()


def main():
    if len(sys.argv) != 4:
        fail(__doc__)
    repository, build, exe = sys.argv[1:]

    targets = run_script_targets(repository)
    commands = subprocess.run(['ninja', '-C', build, '-t', 'commands'] + targets,
                              capture_output=True, text=True)
    if commands.returncode != 0:
        fail('ninja cannot list the commands of %s: %s' % (targets, commands.stderr))
    if 'make_default_settings.py' not in commands.stdout:
        fail('the run command\'s targets %s do not write the default settings' % targets)

    program = os.path.dirname(os.path.abspath(exe))
    defaults = os.path.join(program, 'DefSettings')
    libraries = sorted(os.listdir(os.path.join(defaults, 'Library')))
    if not libraries:
        fail('no default block library beside the program')

    with tempfile.TemporaryDirectory() as root:
        settings = os.path.join(root, 'Ini')
        os.makedirs(settings)
        own = '[MyOwn]\r\nKept=1\r\n'
        with open(os.path.join(settings, 'Zpx.ini'), 'w', encoding='utf-8', newline='') as f:
            f.write(own)
        env = dict(os.environ)
        env.pop('DISPLAY', None)
        env.pop('QT_QPA_PLATFORM', None)
        env['ZPX_CYCLES'] = '1'
        scheme = os.path.join(repository, 'examples', 'counter_gains.txt')
        result = subprocess.run([exe, '/ini', settings, scheme], env=env, capture_output=True,
                                text=True, timeout=120)
        if result.returncode != 0:
            fail('the headless start failed (%d): %s' % (result.returncode, result.stderr))
        for folder in ('Library', 'Panel'):
            got = sorted(os.listdir(os.path.join(settings, folder))) \
                if os.path.isdir(os.path.join(settings, folder)) else []
            if got != libraries:
                fail('the settings folder\'s %s holds %s, the defaults %s' % (folder, got, libraries))
        with open(os.path.join(settings, 'Zpx.ini'), encoding='utf-8', newline='') as f:
            if 'Kept=1' not in f.read():
                fail('the user\'s own settings were lost')

        # A library the user emptied stays empty at the next start.
        library = os.path.join(settings, 'Library')
        shutil.rmtree(library)
        os.makedirs(library)
        subprocess.run([exe, '/ini', settings, scheme], env=env, capture_output=True,
                       timeout=120, check=True)
        if os.listdir(library):
            fail('a library folder the user emptied was filled again')
    print('PASS')


if __name__ == '__main__':
    main()
