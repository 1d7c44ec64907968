#!/usr/bin/env python3
"""A batch over a folder of schemes: the program is started with
"/batch OPTIONS FOLDER" on copies of the examples, a scheme that does not
load and a file that is no scheme. The actions select the gain blocks and
give them a comment, then select the block "Half" and delete it. Only the
schemes the actions reached are saved, each over itself; the broken scheme
is listed with its error and left as it was, and the others still ran.

  batch_folder_test.py EXE SCHEME...

The exit code 77 marks a check that cannot run (no X server).
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

fail = common.fail
BOM = b'\xef\xbb\xbf'


def criteria(mask):
    return (BOM + b'EXPGROUPSEL\r\ncontent SelectForm\r\nbegin\r\nctrl RBSelect on\r\n'
            b'ctrl CBBlocks on\r\nctrl CBBlockMask on\r\nctrl EBlockMask text "' + mask + b'"\r\nend\r\n')


FILES = {
    'gains.sel': criteria(b'Gain*'),
    'half.sel': criteria(b'Half'),
    'remark.egs': (BOM + b'EXPGROUPSET\r\ncontent GroupEditForm\r\nbegin\r\n'
                   b'ctrl RemarkCheckBox on\r\nctrl RemarkMemo text "set by a batch"\r\nend\r\n'),
    # The files beside the option file are named ".\name".
    'run.set': (BOM + b'EXPBATCH\r\ncontent BatchProcessForm\r\nbegin\r\n'
                b'ctrl RB_InAllSystems on\r\nctrl CB_RootBlock off\r\nend\r\n'
                b'actions\r\nbegin\r\nsel ".\\\\gains.sel"\r\napply ".\\\\remark.egs"\r\n'
                b'sel ".\\\\half.sel"\r\ndelete\r\nend\r\n'),
}


def read(path):
    with open(path, 'rb') as f:
        return f.read()


def main():
    if len(sys.argv) < 3:
        fail('usage: batch_folder_test.py EXE SCHEME...')
    exe, schemes = sys.argv[1], sys.argv[2:]
    if not os.environ.get('DISPLAY'):
        common.skip('no X server (run under xvfb-run)')
    with tempfile.TemporaryDirectory() as work:
        options = os.path.join(work, 'options')
        folder = os.path.join(work, 'schemes')
        settings = os.path.join(work, 'settings')
        for path in (options, folder, settings):
            os.mkdir(path)
        for name, data in FILES.items():
            with open(os.path.join(options, name), 'wb') as f:
                f.write(data)
        for scheme in schemes:
            shutil.copy(scheme, folder)
        with open(os.path.join(folder, 'broken.txt'), 'wb') as f:
            f.write(BOM + b'EXPSYSUT8\r\nnot a scheme at all\r\n')
        with open(os.path.join(folder, 'notes.txt'), 'wb') as f:
            f.write(b'a file that is no scheme\n')
        before = {name: read(os.path.join(folder, name)) for name in os.listdir(folder)}
        if 'nested_subsystem.txt' not in before:
            fail('the examples must hold nested_subsystem.txt')

        env = dict(os.environ)
        env.pop('QT_QPA_PLATFORM', None)
        run = subprocess.run([exe, '/ini', settings, '/batch', os.path.join(options, 'run.set'), folder],
                             env=env, capture_output=True, timeout=120, cwd=work)
        out, err = run.stdout.decode('utf-8', 'replace'), run.stderr.decode('utf-8', 'replace')
        if run.returncode != 4:
            fail('exit code %d, not 4 (a scheme failed, the others ran)\n%s\n%s' % (run.returncode, out, err))

        after = {name: read(os.path.join(folder, name)) for name in os.listdir(folder)}
        if sorted(after) != sorted(before):
            fail('the folder holds other files after the run: %s' % sorted(set(after) ^ set(before)))
        changed = sorted(name for name in after if after[name] != before[name])
        if changed != ['nested_subsystem.txt']:
            fail('changed files: %s, expected only nested_subsystem.txt\n%s' % (changed, out))
        nested = after['nested_subsystem.txt']
        if nested.count(b'comment "set by a batch"') != 1:
            fail('the gain block inside the subsystem has no comment:\n' + nested.decode('utf-8', 'replace'))
        if b'name "Half"' in nested or b'name "Gain10"' not in nested:
            fail('"Half" was not deleted, or more went:\n' + nested.decode('utf-8', 'replace'))

        expected = ['ZPX: batch: broken.txt: failed', 'ZPX: batch: nested_subsystem.txt: saved']
        expected += ['ZPX: batch: %s: unchanged' % os.path.basename(s) for s in schemes
                     if os.path.basename(s) != 'nested_subsystem.txt']
        for line in expected:
            if line not in out.splitlines():
                fail('no line %r in\n%s' % (line, out))
        if 'notes.txt' in out:
            fail('a file that is no scheme was processed:\n' + out)
        if 'broken.txt: the scheme could not be loaded' not in err:
            fail('the broken scheme is not listed with its error:\n' + err)

        # The saved scheme opens and runs.
        # (Without a display it runs headless and ends by itself.)
        headless = {k: v for k, v in env.items() if k not in ('DISPLAY', 'WAYLAND_DISPLAY')}
        headless['ZPX_CYCLES'] = '3'
        check = subprocess.run([exe, '/ini', settings, os.path.join(folder, 'nested_subsystem.txt')],
                               env=headless, capture_output=True, timeout=60, cwd=work)
        if check.returncode != 0:
            fail('the saved scheme does not run: %s' % check.stderr.decode('utf-8', 'replace'))
    print('passed: batch over a folder')


if __name__ == '__main__':
    main()
