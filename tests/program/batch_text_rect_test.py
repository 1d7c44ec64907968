#!/usr/bin/env python3
"""The text rectangle a group-edit option file sets, through "/batch" of the
real program on a copy of nested_subsystem.txt (the actions select the gain
blocks and apply the file):
  - the frame's own block ("content Fr_BlockSimpleDisp1") gives the text,
    the size, the frame, the fill, their colours, the thickness and the
    translate flag of the rectangle every gain gets;
  - a file without that block (as written before the frame was kept) still
    reads, and the gains get the rectangle of a new appearance;
  - a value word that does not fit a control of the frame is a format
    error: the scheme is left as it was and the error names the file.

  batch_text_rect_test.py EXE NESTED_SUBSYSTEM_SCHEME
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
BATCH = (BOM + b'EXPBATCH\r\ncontent BatchProcessForm\r\nbegin\r\n'
         b'ctrl RB_InAllSystems on\r\nctrl CB_RootBlock off\r\nend\r\n'
         b'actions\r\nbegin\r\nsel ".\\\\gains.sel"\r\napply ".\\\\look.egs"\r\nend\r\n')

LOOK = [b'ctrl DrawTypeCheckBox on', b'ctrl PicRadioButton off', b'ctrl DllRadioButton off',
        b'ctrl SimpleDispRadioButton on', b'ctrl SimpleDispCheckBox on']
FRAME = [b'content Fr_BlockSimpleDisp1', b'begin', b'ctrl Memo1 text "boxed\\r\\ntwo"',
         b'ctrl Edit1 text "70"', b'ctrl Edit2 text "40"', b'ctrl CB_Frame off',
         b'ctrl BitBtn5 id 255', b'ctrl UpDown1 pos 3', b'ctrl CB_Fill on',
         b'ctrl BitBtn1 id 65280', b'ctrl CB_Translate off', b'end']


def options(frame):
    return (BOM + b'EXPGROUPSET\r\ncontent GroupEditForm\r\nbegin\r\n' +
            b'\r\n'.join(LOOK + frame) + b'\r\nend\r\n')


# (what, group-edit file, the layout line every gain must have, or None when
# the file is refused)
CASES = [
    ('the frame\'s block', options(FRAME),
     b'layout rect 70 40 fill 65280 noborder text "boxed\\r\\ntwo"'),
    ('a file without the frame\'s block', options([]),
     b'layout rect 30 30 fill 16777215 line 0 text ""'),
    ('"pos" for the frame check box', options([*FRAME[:5], b'ctrl CB_Frame pos 1', *FRAME[6:]]),
     None),
]


def layout_lines(text):
    return [line.strip() for line in text.split(b'\n') if line.strip().startswith(b'layout ')]


def run_case(exe, scheme, what, look_bytes, expected):
    with tempfile.TemporaryDirectory() as work:
        folder = os.path.join(work, 'schemes')
        settings = os.path.join(work, 'settings')
        for path in (folder, settings):
            os.mkdir(path)
        for name, data in (('gains.sel', GAINS), ('look.egs', look_bytes), ('run.set', BATCH)):
            with open(os.path.join(work, name), 'wb') as f:
                f.write(data)
        shutil.copy(scheme, folder)
        env = {k: v for k, v in os.environ.items()
               if k not in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM')}
        done = subprocess.run([exe, '/ini', settings, '/batch', os.path.join(work, 'run.set'),
                               folder], env=env, capture_output=True, timeout=120, cwd=work)
        err = done.stderr.decode('utf-8', 'replace')
        with open(os.path.join(folder, os.path.basename(scheme)), 'rb') as f:
            lines = layout_lines(f.read())
        with open(scheme, 'rb') as f:
            before = layout_lines(f.read())
        if expected is None:
            if done.returncode == 0 or lines != before or 'look.egs' not in err:
                return '%s: read as good (exit %d, layouts %r)\n%s' % (what, done.returncode,
                                                                      lines, err)
            return None
        got = [line for line in lines if line.startswith(expected)]
        if done.returncode != 0 or not got:
            return '%s: exit %d, no gain with %r; layouts %r\n%s' % (
                what, done.returncode, expected, lines, err)
        if expected.endswith(b'"boxed\\r\\ntwo"') and not all(
                b' width 3' in line and line.endswith(b'notranslate') for line in got):
            return '%s: thickness or translate flag lost: %r' % (what, got)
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
