#!/usr/bin/env python3
"""A run without windows reads the default structure types (Types.dat of
the settings folder) at its start as the main window does, and tells what
the main window's error list would show, checked through the real program
(no display) on a scheme of one input block:
  - a Types.dat with a word that is no type description: the line
    "ZPX: error: Структуры: неизвестное слово в описании структур: ..."
    comes before the scheme is read, and the run goes on (exit 0);
  - a Types.dat whose field has no type: the field's error line;
  - a sound Types.dat: no error line;
  - with an interface language chosen at an earlier start (Language.ini),
    the language's own Types.dat (Interface/Language/NAME/) is the one
    read, as in the main window: its errors are told, and those of the
    settings folder's own file are not.

  headless_default_types_test.py EXE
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
    input name "In" id 3
     begin
      pos 10 20
     end
   end
 end
'''

POINT = '  struct type "Point" \r\n   begin\r\n    double name "x" default "0"\r\n   end\r\n'

BROKEN = 'types\r\n begin\r\n  wibble\r\n' + POINT + ' end\r\n'
SOUND = 'types\r\n begin\r\n' + POINT + ' end\r\n'
WIBBLE = ['ZPX: error: Структуры: неизвестное слово в описании структур: "wibble"']

# Types.dat as written, and the error lines the start must tell; a case of
# four also chooses the language English and gives its own Types.dat.
CASES = [
    ('an unknown word', BROKEN, WIBBLE),
    ('a field without a type', 'types\r\n begin\r\n  struct type "P" \r\n   begin\r\n'
     '    include "x.txt"\r\n   end\r\n end\r\n',
     ['ZPX: error: Структуры: ошибка в описании типа поля']),
    ('a sound file', SOUND, []),
    ("the language's file", SOUND, WIBBLE, BROKEN),
    ("the language's sound file over a broken one", BROKEN, [], SOUND),
]


def main():
    exe = os.path.abspath(sys.argv[1])
    failures = []
    with tempfile.TemporaryDirectory() as top:
        for number, case in enumerate(CASES):
            what, types, expected = case[:3]
            folder = os.path.join(top, str(number))
            settings = os.path.join(folder, 'settings')
            os.makedirs(settings)
            with open(os.path.join(settings, 'Types.dat'), 'w', encoding='utf-8',
                      newline='') as f:
                f.write(types)
            if len(case) > 3:
                language = os.path.join(settings, 'Interface', 'Language', 'English')
                os.makedirs(language)
                with open(os.path.join(language, 'Types.dat'), 'w', encoding='utf-8',
                          newline='') as f:
                    f.write(case[3])
                with open(os.path.join(settings, 'Language.ini'), 'w', encoding='utf-8') as f:
                    f.write('[Language]\nLanguage=English\nSelected=1\n')
            scheme = os.path.join(folder, 'scheme.txt')
            with open(scheme, 'w', encoding='utf-8', newline='\r\n') as f:
                f.write(SCHEME)
            env = dict(os.environ)
            for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'ZPX_SAVE_AS'):
                env.pop(name, None)
            env['ZPX_CYCLES'] = '1'
            done = subprocess.run([exe, '/ini', settings, scheme], env=env, capture_output=True,
                                  text=True, timeout=120)
            said = done.stderr.splitlines()
            if done.returncode != 0:
                failures.append('%s: the run ended with %d: %s'
                                % (what, done.returncode, done.stderr[-2000:]))
                continue
            errors = [line for line in said if line.startswith('ZPX: error: ')]
            if errors != expected:
                failures.append('%s: the errors told were %r, not %r' % (what, errors, expected))
                continue
            loaded = [i for i, line in enumerate(said) if ': 1 blocks, 0 with models' in line]
            if expected and (not loaded or said.index(expected[0]) > loaded[0]):
                failures.append('%s: the errors did not come before the scheme: %r'
                                % (what, said))
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
