#!/usr/bin/env python3
"""How "/batch" reads the control-state blocks of its option files, through
the real program on a copy of nested_subsystem.txt (the actions select the
gain blocks and give them a comment):
  - a block of the batch form for a frame it no longer has is passed over
    whole, its nested blocks included: the batch runs and saves;
  - in a group-edit file the first words of the block are compared
    exactly: "CTRL" (or "Begin", "END") is a format error, so the scheme is
    left as it was and the error names the file.

  batch_option_blocks_test.py EXE NESTED_SUBSYSTEM_SCHEME
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

BOM = b'\xef\xbb\xbf'
GAINS = (BOM + b'EXPGROUPSEL\r\ncontent SelectForm\r\nbegin\r\nctrl RBSelect on\r\n'
         b'ctrl CBBlocks on\r\nctrl CBBlockMask on\r\nctrl EBlockMask text "Gain*"\r\nend\r\n')


def remark(lines):
    return (BOM + b'EXPGROUPSET\r\ncontent GroupEditForm\r\n' + b'\r\n'.join(lines) + b'\r\n')


REMARK = [b'begin', b'ctrl RemarkCheckBox on', b'ctrl RemarkMemo text "set by a batch"', b'end']


def batch(extra):
    return (BOM + b'EXPBATCH\r\ncontent BatchProcessForm\r\nbegin\r\n'
            b'ctrl RB_InAllSystems on\r\n' + extra + b'ctrl CB_RootBlock off\r\nend\r\n'
            b'actions\r\nbegin\r\nsel ".\\\\gains.sel"\r\napply ".\\\\remark.egs"\r\nend\r\n')


GONE_FRAME = (b'content OldFrame\r\nbegin\r\nctrl X on\r\ncontent Inner\r\nbegin\r\n'
              b'ctrl Y "text"\r\nend\r\nend\r\n')

# (what, batch option file, group-edit file, comment expected)
CASES = [
    ('a block of a frame that is gone', batch(GONE_FRAME), remark(REMARK), True),
    ('a plain batch file', batch(b''), remark(REMARK), True),
    ('"CTRL" in the group-edit block', batch(b''),
     remark([REMARK[0], b'CTRL RemarkCheckBox on', *REMARK[2:]]), False),
    ('"Begin" in the group-edit block', batch(b''), remark([b'Begin', *REMARK[1:]]), False),
    ('"END" in the group-edit block', batch(b''), remark([*REMARK[:3], b'END']), False),
]


def run_case(exe, scheme, what, options_bytes, remark_bytes, comment):
    with tempfile.TemporaryDirectory() as work:
        options = os.path.join(work, 'options')
        folder = os.path.join(work, 'schemes')
        settings = os.path.join(work, 'settings')
        for path in (options, folder, settings):
            os.mkdir(path)
        for name, data in (('gains.sel', GAINS), ('remark.egs', remark_bytes),
                           ('run.set', options_bytes)):
            with open(os.path.join(options, name), 'wb') as f:
                f.write(data)
        shutil.copy(scheme, folder)
        env = {k: v for k, v in os.environ.items()
               if k not in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM')}
        done = subprocess.run([exe, '/ini', settings, '/batch', os.path.join(options, 'run.set'),
                               folder], env=env, capture_output=True, timeout=120, cwd=work)
        out = done.stdout.decode('utf-8', 'replace')
        err = done.stderr.decode('utf-8', 'replace')
        with open(os.path.join(folder, os.path.basename(scheme)), 'rb') as f:
            saved = f.read()
        has_comment = b'comment "set by a batch"' in saved
        if comment:
            if done.returncode != 0 or not has_comment:
                return '%s: exit %d, comment set %s\n%s\n%s' % (what, done.returncode, has_comment,
                                                                out, err)
        elif done.returncode == 0 or has_comment or 'remark.egs' not in err:
            return '%s: read as good (exit %d, comment set %s)\n%s\n%s' % (
                what, done.returncode, has_comment, out, err)
    return None


def main():
    if len(sys.argv) != 3:
        common.fail(__doc__)
    exe, scheme = sys.argv[1:]
    problems = [p for p in (run_case(exe, scheme, *case) for case in CASES) if p]
    if problems:
        common.fail('\n'.join(problems))
    print('PASS')


if __name__ == '__main__':
    main()
