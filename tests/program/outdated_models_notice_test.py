#!/usr/bin/env python3
"""A run without windows tells the tool modules that the scheme has been
loaded, as the windowed program does: the Wv3 template service, told twice
during the load that the scheme holds outdated models (the model library
OutdatedModels sends its request 8 from its after-load call), asks once
whether to update them. Without windows the question is printed on
standard error as every message box is, and answered as cancelled, so the
run goes on and nothing is updated.

  outdated_models_notice_test.py EXE MODEL_LIBRARY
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
    dllblock name "Compiled" id 3
     begin
      pos 10 20
      vars
       begin
        signal name "Start" in menu run default 0
       end
      dll file64 "%s" func64 "OutdatedModels" cycle
     end
   end
 end
'''
QUESTION = 'ZPX: message: В схеме обнаружены устаревшие модели. Обновить их?'


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    exe, library = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        scheme = os.path.join(folder, 'scheme.txt')
        with open(scheme, 'w', encoding='utf-8') as f:
            f.write(SCHEME % library)
        env = dict(os.environ)
        for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'ZPX_SAVE_AS'):
            env.pop(name, None)
        env['ZPX_CYCLES'] = '1'
        settings = os.path.join(folder, 'settings')
        os.makedirs(settings)
        done = subprocess.run([exe, '/ini', settings, scheme], env=env, capture_output=True,
                              text=True, timeout=120)
    said = done.stderr
    if done.returncode != 0:
        sys.exit('FAIL: the run ended with %d: %s' % (done.returncode, said[-2000:]))
    asked = said.count(QUESTION)
    if asked != 1:
        sys.exit('FAIL: the question about outdated models was printed %d times, not once: %s'
                 % (asked, said[-2000:]))
    print('passed: a run without windows asks once about the outdated models it was told of')


if __name__ == '__main__':
    main()
