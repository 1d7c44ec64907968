#!/usr/bin/env python3
"""Blocks a model creates under names with ":", "$" or "@" get the names a
scheme file can hold, so the scheme saved with them loads again, checked
through the real program (no display) with the model library CreatedNames:
  - after the load the model creates, beside its own block, model blocks
    (zpxCreateBlockA and W), an input block and subsystems (zpxCreateSystemA
    and W) under such names; each gets the name with those characters
    replaced by "_";
  - the run saves the scheme (ZPX_SAVE_AS) with these names, none of the
    given ones;
  - the saved scheme runs again without a load error (exit 0), with all
    its blocks.

  created_block_names_test.py EXE MODEL_LIBRARY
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
    dllblock name "Maker" id 3
     begin
      pos 10 20
      dll file64 "%s" func64 "CreatedNames"
     end
   end
 end
'''

# The service, the name given and the name the block must bear.
CREATED = [
    ('zpxCreateBlockA', 'Bad:Na$me@', 'Bad_Na_me_'),
    ('zpxCreateBlockW', 'Wi:d$e@', 'Wi_d_e_'),
    ('zpxCreateBlockA input', 'In$put', 'In_put'),
    ('zpxCreateSystemA', 'S:y$s@', 'S_y_s_'),
    ('zpxCreateSystemW', 'Sy@s:W', 'Sy_s_W'),
]

failures = []


def run(exe, folder, scheme, extra_env):
    env = dict(os.environ)
    for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'ZPX_SAVE_AS',
                 'ZPX_NAMES_REPORT'):
        env.pop(name, None)
    env['ZPX_CYCLES'] = '1'
    env.update(extra_env)
    settings = os.path.join(folder, 'settings')
    os.makedirs(settings, exist_ok=True)
    return subprocess.run([exe, '/ini', settings, scheme], env=env, capture_output=True,
                          text=True, timeout=120)


def main():
    exe, library = os.path.abspath(sys.argv[1]), sys.argv[2]
    # The scheme names the library as a stored "….dll" does.
    stored = os.path.splitext(os.path.abspath(library))[0] + '.dll'
    with tempfile.TemporaryDirectory() as folder:
        scheme = os.path.join(folder, 'scheme.txt')
        with open(scheme, 'w', encoding='utf-8', newline='\r\n') as f:
            f.write(SCHEME % stored)
        report = os.path.join(folder, 'names.txt')
        saved = os.path.join(folder, 'saved.txt')
        done = run(exe, folder, scheme, {'ZPX_NAMES_REPORT': report, 'ZPX_SAVE_AS': saved})
        if done.returncode != 0 or not os.path.exists(saved):
            print('the creating run ended with %d: %s' % (done.returncode, done.stderr[-2000:]))
            return 1
        answers = {}
        with open(report, encoding='utf-8') as f:
            for line in f:
                key, _, value = line.rstrip('\n').partition(': ')
                answers[key] = value
        with open(saved, encoding='utf-8-sig') as f:
            text = f.read()
        for service, given, expected in CREATED:
            if answers.get(service) != expected:
                failures.append('%s "%s" made a block named %r, not %r'
                                % (service, given, answers.get(service), expected))
            if ' name "%s" id ' % expected not in text:
                failures.append('the saved scheme holds no block "%s"' % expected)
            if '"%s"' % given in text:
                failures.append('the saved scheme holds the name "%s" as given' % given)

        again = run(exe, folder, saved, {})
        if again.returncode != 0 or 'could not be loaded' in again.stderr:
            failures.append('the saved scheme did not run again (%d): %s'
                            % (again.returncode, again.stderr[-2000:]))
        elif ': 6 blocks, 1 with models' not in again.stderr:
            failures.append('the saved scheme lost blocks: ' + again.stderr[-2000:])
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
