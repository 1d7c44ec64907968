#!/usr/bin/env python3
"""A model's file services through the real program (a run without
windows), with the model library FileAnswers:
  - zpxGetFullFilePathW and zpxGetFullFilePathA complete a relative name
    against the base folder also when that folder does not exist, a name
    with a folder part ("sub\\y.txt", "..\\src\\z.txt") as a bare one;
  - the ini file a model's ini holder saves holds the byte-order mark and
    its lines, each ended by one CR LF, with no empty line after the last.

  file_answers_test.py EXE MODEL_LIBRARY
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
    dllblock name "Probe" id 3
     begin
      pos 10 20
      layer id 1
      vars
       begin
        signal name "Start" in menu run default 0
        signal name "Ready" out menu default 0
       end
      dll file64 "%s" func64 "FileAnswers" cycle
     end
   end
 end
'''


def main():
    exe, library = os.path.abspath(sys.argv[1]), sys.argv[2]
    # The scheme names the library as a stored "….dll" does.
    stored = os.path.splitext(os.path.abspath(library))[0] + '.dll'
    failures = []
    with tempfile.TemporaryDirectory() as top:
        top = os.path.realpath(top)
        scheme = os.path.join(top, 'scheme.txt')
        with open(scheme, 'w', encoding='utf-8', newline='\r\n') as f:
            f.write(SCHEME % stored)
        report = os.path.join(top, 'report.txt')
        files = os.path.join(top, 'files')
        os.makedirs(files)
        settings = os.path.join(top, 'settings')
        os.makedirs(settings)
        env = dict(os.environ)
        for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'ZPX_SAVE_AS'):
            env.pop(name, None)
        env.update(ZPX_CYCLES='1', ZPX_FILE_ANSWERS_REPORT=report,
                   ZPX_FILE_ANSWERS_FOLDER=files)
        done = subprocess.run([exe, '/ini', settings, scheme], env=env, capture_output=True,
                              text=True, timeout=120)
        if done.returncode != 0 or not os.path.exists(report):
            print('FAIL: the run ended with %d: %s %s' % (done.returncode, done.stdout,
                                                          done.stderr[-2000:]), file=sys.stderr)
            return 1
        answers = {}
        with open(report, encoding='utf-8') as f:
            for line in f:
                key, _, value = line.rstrip('\n').partition(': ')
                answers[key] = value
        missing = files + '/missing/'
        expected = {
            'sub\\y.txt': missing + 'sub/y.txt',
            '..\\src\\z.txt': files + '/src/z.txt',
            'y.txt': missing + 'y.txt',
            'sub/./w.txt': missing + 'sub/w.txt',
        }
        for name, full in expected.items():
            for kind in ('W', 'A'):
                key = 'full %s %s' % (kind, name)
                if answers.get(key) != full:
                    failures.append('%s answered %r, not %r' % (key, answers.get(key), full))
        if os.path.exists(missing):
            failures.append('the base folder was made: ' + missing)

        if answers.get('ini saved failed') != '0':
            failures.append('the ini holder says its save failed: %r'
                            % answers.get('ini saved failed'))
        saved = os.path.join(files, 'ini', 'saved.ini')
        if not os.path.exists(saved):
            failures.append('the ini holder wrote no file')
        else:
            with open(saved, 'rb') as f:
                data = f.read()
            # The text, every line with its CR LF, and one more CR LF after it.
            wanted = b'\xef\xbb\xbf[S]\r\na=1\r\nb=2\r\n\r\n'
            if data != wanted:
                failures.append('the saved ini file holds %r, not %r' % (data, wanted))
    for message in failures:
        print('FAIL: ' + message, file=sys.stderr)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
