#!/usr/bin/env python3
"""A run without windows does what the windowed program does for a model,
checked through the real program (no display) with the model library
WindowlessEffects:
  - the variable-type lists answer with the matrix and array words
    ("double|Матрица|Массив" for 0x46), and zpxGetSystemInt(6) with the
    undo store's size from the settings (100);
  - a change a model makes through the application services (a layer
    configuration's new id) marks the scheme modified (zpxGetSystemInt(3)
    0, then 1), and so does a model's undoable edit of its own block;
  - zpxSetBlockTextRectParamsA sets the block's text rectangle (answer 1)
    and a ZPX_SAVE_AS save keeps it;
  - the block order a model queues (zpxSetBlockOrder) runs before the save;
  - the object classes of the scheme and of its blocks are saved;
  - the files the models registered as the scheme's own that no save took
    over are deleted: at the end of a run, and at once after a save under a
    new name (the file registered before the save is gone when the block is
    cleaned up), while those the saved scheme or the read one keep stay;
  - what the model queues for the main window while the scheme loads runs:
    its start is the run's own (a cycle is calculated), the message box is
    printed, the save waits for the calculation to stop and writes the
    scheme, and the close ends the program before the rerun after a reset.

  windowless_effects_test.py EXE MODEL_LIBRARY
"""
import os
import re
import subprocess
import sys
import tempfile

SCHEME = '''\ufeffEXPSYSUT8
version 1 rev 0 2024.3.5.14.7.2

classes
 begin
  transid 9
  class id 0 name "Pumps" transid 2
  class id 1 name "Valves"
 end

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
      classes size 2 0 1 end
      vars
       begin
        signal name "Start" in menu run default 0
        signal name "Ready" out menu default 0
       end
      dll file64 "%s" func64 "WindowlessEffects" cycle
     end
    input name "In" id 4
     begin
      pos 60 20
      layer id 1
      classes size 1 1 end
     end
   end
 end
'''

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def run(exe, folder, save_as, extra_env=None):
    scheme = os.path.join(folder, 'scheme.txt')
    files = os.path.join(folder, 'files')
    os.makedirs(files, exist_ok=True)
    for name in ('loaded', 'run', 'saved'):
        with open(os.path.join(files, name + '.dat'), 'w') as f:
            f.write('x')
    report = os.path.join(folder, 'report.txt')
    env = dict(os.environ)
    for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'ZPX_SAVE_AS'):
        env.pop(name, None)
    env.update(ZPX_CYCLES='2', ZPX_EFFECTS_REPORT=report, ZPX_EFFECTS_FILES=files)
    if save_as:
        env['ZPX_SAVE_AS'] = os.path.join(folder, 'saved.txt')
    env.update(extra_env or {})
    settings = os.path.join(folder, 'settings')
    os.makedirs(settings, exist_ok=True)
    done = subprocess.run([exe, '/ini', settings, scheme], env=env, capture_output=True,
                          text=True, timeout=120)
    if done.returncode != 0:
        failures.append('the run ended with %d: %s %s' % (done.returncode, done.stdout,
                                                          done.stderr[-2000:]))
        return {}, set()
    answers = {}
    with open(report, encoding='utf-8') as f:
        for line in f:
            key, _, value = line.rstrip('\n').partition(': ')
            answers[key] = value
    return answers, set(os.listdir(files))


def run_queued(exe, folder):
    scheme = os.path.join(folder, 'scheme.txt')
    queued = os.path.join(folder, 'queued.txt')
    files = os.path.join(folder, 'files')
    os.makedirs(files, exist_ok=True)
    env = dict(os.environ)
    for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM', 'ZPX_SAVE_AS'):
        env.pop(name, None)
    env.update(ZPX_CYCLES='3', ZPX_RERUN_AFTER_RESET='1', ZPX_EFFECTS_QUEUE=queued,
               ZPX_EFFECTS_REPORT=os.path.join(folder, 'report.txt'), ZPX_EFFECTS_FILES=files)
    settings = os.path.join(folder, 'settings')
    os.makedirs(settings, exist_ok=True)
    done = subprocess.run([exe, '/ini', settings, scheme], env=env, capture_output=True,
                          text=True, timeout=120)
    said = done.stderr
    # The save stops the run when the loop serves the queue, after a cycle
    # at least (the loop turns the event loop between its cycles): the run
    # may end before the cycles asked for (3).
    check(done.returncode in (0, 3), 'queued: the run ended with %d: %s'
          % (done.returncode, said))
    check(re.search(r'^ZPX: [1-3] cycles in ', said, re.M) is not None,
          'queued: the run did not calculate before the save: ' + said)
    check('ZPX: message: queued box' in said, 'queued: the message box was not told: ' + said)
    check('ZPX: saved as ' in said, 'queued: the save was not told: ' + said)
    check('ZPX: reset' not in said, 'queued: the run went on after the close: ' + said)
    if not os.path.exists(queued):
        failures.append('queued: the save wrote nothing: ' + said)
        return
    with open(queued, encoding='utf-8-sig') as f:
        saved = f.read()
    check('dllblock name "Probe"' in saved and 'class id 1 name "Valves"' in saved,
          'queued: the saved scheme is not whole:\n' + saved)


def main():
    exe, library = os.path.abspath(sys.argv[1]), sys.argv[2]
    # The scheme names the library as a stored "….dll" does.
    stored = os.path.splitext(os.path.abspath(library))[0] + '.dll'
    with tempfile.TemporaryDirectory() as top:
        for save_as in (False, True):
            folder = os.path.join(top, 'saved' if save_as else 'plain')
            os.makedirs(folder)
            with open(os.path.join(folder, 'scheme.txt'), 'w', encoding='utf-8',
                      newline='\r\n') as f:
                f.write(SCHEME % stored)
            answers, left = run(exe, folder, save_as)
            if not answers:
                continue
            when = 'with ZPX_SAVE_AS' if save_as else 'without a save'
            expected = {
                'var types 0x46': 'double|Матрица|Массив',
                'var types 0x2': 'Матрица',
                'var types 0x4': 'Массив',
                'var types 0x6': 'Матрица|Массив',
                'system int 6': '100',
                'text rect set': '1',
                'modified by a layer id': '0 1',
                # Registered during the run, taken by no save: still there
                # when the block goes in a run without a save, deleted by
                # the save under a new name.
                'run file at cleanup': '1' if not save_as else '0',
            }
            for key, value in expected.items():
                check(answers.get(key) == value,
                      '%s: %s answered %r, not %r' % (when, key, answers.get(key), value))
            # The file of the read scheme stays, and so does the one the save
            # registered; the run's own goes.
            wanted = {'loaded.dat', 'saved.dat'}
            check(left == wanted, '%s: the files left are %s, not %s'
                  % (when, sorted(left), sorted(wanted)))
            if not save_as:
                continue
            with open(os.path.join(folder, 'saved.txt'), encoding='utf-8-sig') as f:
                saved = f.read()
            check('text "probe rect"' in saved and 'fill 65280' in saved,
                  'the text rectangle is not in the saved scheme:\n' + saved)
            check(0 <= saved.find('input name "In"') < saved.find('dllblock name "Probe"'),
                  'the probe block is not last in the saved scheme:\n' + saved)
            for line in ('class id 0 name "Pumps" transid 2', 'class id 1 name "Valves"',
                         'classes size 2 0 1 end', 'classes size 1 1 end'):
                check(line in saved, 'the saved scheme lacks %r:\n%s' % (line, saved))
        # A model's undoable edit of its block marks the scheme modified.
        folder = os.path.join(top, 'undo')
        os.makedirs(folder)
        with open(os.path.join(folder, 'scheme.txt'), 'w', encoding='utf-8',
                  newline='\r\n') as f:
            f.write(SCHEME % stored)
        answers, _ = run(exe, folder, False, {'ZPX_EFFECTS_UNDO': '1'})
        if answers:
            check(answers.get('modified by an undo record') == '0 1 finished 1',
                  'undo: modified by an undo record answered %r, not %r'
                  % (answers.get('modified by an undo record'), '0 1 finished 1'))
        folder = os.path.join(top, 'queued')
        os.makedirs(folder)
        with open(os.path.join(folder, 'scheme.txt'), 'w', encoding='utf-8',
                  newline='\r\n') as f:
            f.write(SCHEME % stored)
        run_queued(exe, folder)
    for message in failures:
        print('FAIL: ' + message, file=sys.stderr)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
