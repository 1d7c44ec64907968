#!/usr/bin/env python3
"""A run without windows compiles the models of a compiler module as the
windowed program does, checked through the real program (no display) with
the test compiler module of the library CompNames (it logs every call mode
it gets into a file):
  - the module's description (in the user's extension folder) is read: the
    module starts with its format and data file;
  - the module hears that the scheme is loaded, prepares its model and
    compiles it; the block, whose file names no model function of its own,
    then calculates with the compiled one (the product of ChainGain);
  - entering the calculation mode prepares the model again, and the save
    after the run tells the module of the scheme's save and of the block
    written, and keeps the names the module gives;
  - the modes come in that order, and the module closes its editors before
    the scheme goes.

  windowless_compiled_models_test.py EXE MODULE_LIBRARY
"""
import os
import subprocess
import sys
import tempfile

SCHEME = '''\ufeffEXPSYSUT8
version 1 rev 0 2024.3.5.14.7.2

system name "root"
 begin
  layers
   begin
    layer id 1 name "Base"
    config name "Main" current layers =1 end
   end
  content
   begin
    dllblock name "Built" id 3
     begin
      pos 60 100
      layer id 1
      vars
       begin
        signal name "Start" in menu run default 0
        signal name "Ready" out menu default 0
        double name "u" in default "2"
        double name "k" in default "3"
        double name "y" out default "0"
       end
      autocomp file64 "%(library)s" func64 "CompNamesModule" model "M1"
     end
   end
 end
'''
DESCRIPTION = '''autocomp
title default "Names module"
file64 "%s"
func64 CompNamesModule
format "namesFormat"
'''
# The modes the module hears, in order, but the mode changes (20) every
# switch and run sends: the load (INIT, GETOPTIONS, CANATTACHBLK,
# MODELINIT, MODELPOSTINIT, ATTACHBLOCK), after it AFTERLOADSYSTEM, PREPARE
# and COMPILE, PREPARE as the calculation mode is entered, the save
# (SAVESYSTEM, the block's mode 18, AFTERSAVESYSTEM), and the scheme's end
# (CLOSEALLWIN, the block's destruction, DETACHBLOCK, MODELCLEANUP,
# CLEANUP).
MODES = [0, 14, 17, 2, 25, 6, 24, 8, 9, 8, 16, 18, 21, 19, 26, 7, 3, 1]


def main():
    exe, library = os.path.abspath(sys.argv[1]), sys.argv[2]
    # The scheme names the library as a stored "….dll" does.
    stored = os.path.splitext(os.path.abspath(library))[0] + '.dll'
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        scheme = os.path.join(folder, 'scheme.txt')
        with open(scheme, 'w', encoding='utf-8', newline='\r\n') as f:
            f.write(SCHEME % {'library': stored})
        settings = os.path.join(folder, 'settings')
        extensions = os.path.join(settings, 'UserExtensions')
        os.makedirs(extensions)
        with open(os.path.join(extensions, 'names.acm'), 'w', encoding='utf-8') as f:
            f.write(DESCRIPTION % stored)
        log = os.path.join(folder, 'module.log')
        saved = os.path.join(folder, 'saved.txt')
        env = dict(os.environ)
        for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
            env.pop(name, None)
        # The module builds the model into ChainGain (y = u * k) beside it.
        env.update(ZPX_CYCLES='2', ZPX_SAVE_AS=saved, ZPX_COMP_NAMES_LOG=log,
                   ZPX_COMP_NAMES_TARGET='ChainLink.dll', ZPX_COMP_NAMES_FUNCTION='ChainGain')
        done = subprocess.run([exe, '/ini', settings, scheme, '/select', 'Built.y'], env=env,
                              capture_output=True, text=True, timeout=120)
        if done.returncode != 0:
            failures.append('the run ended with %d: %s %s'
                            % (done.returncode, done.stdout, done.stderr[-2000:]))
        if 'Built.y = 6' not in done.stdout:
            failures.append('the block did not calculate with its compiled model '
                            '(2 * 3): %s %s' % (done.stdout, done.stderr[-2000:]))
        heard = []
        if os.path.exists(log):
            with open(log, encoding='utf-8') as f:
                heard = f.read().splitlines()
        modes = [int(line.split()[-1]) for line in heard
                 if line.startswith('comp names: mode ') and line.split()[-1] != '20']
        if modes != MODES:
            failures.append('the module heard the modes %s, not %s' % (modes, MODES))
        if 'comp names: format "namesFormat"' not in heard:
            failures.append('the module did not start with its description\'s format: %s'
                            % heard)
        data = [line for line in heard if line.startswith('comp names: data file ')]
        if not data or not data[0].endswith('names.acm"'):
            failures.append('the module did not start with its data file: %s' % data)
        if 'comp names: compile count 1 rebuild 0' not in heard:
            failures.append('the module was not asked to compile the model: %s' % heard)
        text = ''
        if os.path.exists(saved):
            with open(saved, encoding='utf-8-sig') as f:
                text = f.read()
        if 'model "Stored" alt "storedAlt"' not in text:
            failures.append('the saved scheme does not keep the names the module gave: %s'
                            % [line for line in text.splitlines() if 'autocomp' in line])
    for failure in failures:
        print('FAIL: ' + failure)
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
