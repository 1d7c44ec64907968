#!/usr/bin/env python3
"""A model's private data and temporary globals go through a save and a
load of the real program (no display) with the model library SavedData:
  - a BLOB the model keeps in a temporary file is in a blob*.bin file of
    the temporary folder while the model writes it;
  - the saved "blob k1 k2 m" lines mark the BLOBs kept in memory with 1 and
    the one kept in a file with 0, so that the reload keeps the memory
    BLOBs in memory (a blob*.bin file only for each of the two file
    BLOBs) and gives every BLOB its bytes back, a file BLOB of 5000 bytes
    too; no blob file stays after the runs;
  - the temporary globals are emptied before the save: a record stored
    during the run is gone before the models are told of the save and is
    not in the file, while those stored before the save and while the
    block's data is saved are in the file's "global" section and are read
    back at the load.

  saved_model_data_test.py EXE MODEL_LIBRARY
"""
import os
import subprocess
import sys
import tempfile

SCHEME = '''\ufeffEXPSYSUT8
version 1 rev 0 2024.3.5.14.7.2

system
 begin
  layers
   begin
    layer id 1 name "Base"
    config name "Main" current layers =1 end
   end
  content
   begin
    dllblock name "Keeper" id 3
     begin
      pos 10 20
      layer id 1
      vars
       begin
        signal name "Start" in menu run default 0
        signal name "Ready" out menu default 0
       end
      dll file64 "%s" func64 "SavedData" cycle
     end
   end
 end
'''

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def blob_files(folder):
    if not os.path.isdir(folder):
        return []
    return sorted(n for n in os.listdir(folder) if n.startswith('blob') and n.endswith('.bin'))


def run(exe, top, name, scheme, save_as=None):
    settings = os.path.join(top, 'settings')
    os.makedirs(settings, exist_ok=True)
    report = os.path.join(top, name + '.report')
    env = dict(os.environ)
    for key in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'ZPX_SAVE_AS'):
        env.pop(key, None)
    env.update(ZPX_CYCLES='2', ZPX_SAVED_DATA_REPORT=report,
               ZPX_SAVED_DATA_TEMP=os.path.join(settings, 'Temp'))
    if save_as:
        env['ZPX_SAVE_AS'] = save_as
    done = subprocess.run([exe, '/ini', settings, scheme], env=env, capture_output=True,
                          text=True, timeout=120)
    if done.returncode != 0:
        failures.append('%s: the run ended with %d: %s %s' % (name, done.returncode, done.stdout,
                                                              done.stderr[-2000:]))
        return {}
    answers = {}
    if os.path.exists(report):
        with open(report, encoding='utf-8') as f:
            for line in f:
                key, _, value = line.rstrip('\n').partition(': ')
                answers[key] = value
    return answers


def expect(name, answers, expected):
    for key, value in expected.items():
        check(answers.get(key) == value,
              '%s: %s answered %r, not %r' % (name, key, answers.get(key), value))


def main():
    exe, library = os.path.abspath(sys.argv[1]), sys.argv[2]
    stored = os.path.splitext(os.path.abspath(library))[0] + '.dll'
    with tempfile.TemporaryDirectory() as top:
        scheme = os.path.join(top, 'scheme.txt')
        with open(scheme, 'w', encoding='utf-8', newline='\r\n') as f:
            f.write(SCHEME % stored)
        saved = os.path.join(top, 'saved.txt')
        answers = run(exe, top, 'save', scheme, saved)
        if answers:
            expect('save', answers, {'early before save': '0', 'blob files while saving': '1'})
        if os.path.exists(saved):
            with open(saved, encoding='utf-8-sig') as f:
                text = f.read()
            lines = [line.strip() for line in text.splitlines()]
            for line in ('blob 1 2 1', 'blob 2 1 0', 'blob 3 3 1', 'blob 4 4 0', 'blob 5 5 1'):
                check(line in lines, 'the saved scheme lacks %r:\n%s' % (line, text))
            check('object name "Before" type "kind"' in text and
                  'object name "Saved" type "kind" id 5 string "s" data 2 0AFF' in text,
                  'the globals stored for the save are not in the file:\n' + text)
            check('"Early"' not in text, 'a global of the run is in the saved file:\n' + text)
            check(text.find('global') < text.find('dllblock name "Keeper"'),
                  'the "global" section does not stand before the blocks:\n' + text)
            answers = run(exe, top, 'load', saved)
            if answers:
                expect('load', answers, {
                    'text': 'kept', 'blob 1 2': 'AB', 'blob 2 1': 'CDE', 'blob 3 3': 'N',
                    'blob 5 5': 'M', 'blob 4 4 whole': '1', 'blob files while loading': '2',
                    'globals at load': 'Before,Saved (s 2)'})
        else:
            failures.append('the save wrote nothing')
        left = blob_files(os.path.join(top, 'settings', 'Temp'))
        check(not left, 'blob files stayed after the runs: %s' % left)
    for message in failures:
        print('FAIL: ' + message, file=sys.stderr)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
