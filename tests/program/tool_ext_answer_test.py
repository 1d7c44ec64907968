#!/usr/bin/env python3
"""An extended tool call (zpxExecToolExtA) answers 1 only when the tool
function was found and called: the real program runs, without windows, a
scheme of one block of the model library ToolExtAnswer, which in its
after-load call asks for a tool function of its own library, for a function
that library does not export and for a library that does not exist.

  tool_ext_answer_test.py EXE TOOL_EXT_ANSWER_LIBRARY

The answers must read 1, 0, 0; the program had answered 1 for the missing
function and the missing library alike, a failure told as success.
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402

SCHEME = '''\ufeffEXPSYSUT8
version 1 rev 0 2026.12.31.22.40.1

system name "root"
 begin
  layers
   begin
    layer id 1 name "Слой 1"
    config name "Основная" current layers =1 end
   end
  content
   begin
    dllblock name "Ask" id 1
     begin
      pos 40 40
      layer id 1
      vars
       begin
        signal name "Start" in menu run default 0
        signal name "Ready" out menu default 0
       end
      dll file64 "%s" func64 "ToolExtAnswer" cycle
     end
   end
 end
'''


def main():
    exe, library = sys.argv[1], os.path.abspath(sys.argv[2])
    with tempfile.TemporaryDirectory() as folder:
        scheme = os.path.join(folder, 'ask.txt')
        with open(scheme, 'w', encoding='utf-8') as f:
            f.write(SCHEME % library)
        log = os.path.join(folder, 'answers.log')
        env = dict(os.environ)
        for name in ('DISPLAY', 'WAYLAND_DISPLAY', 'QT_QPA_PLATFORM'):
            env.pop(name, None)
        env.update(ZPX_CYCLES='1', ZPX_TOOL_EXT_LOG=log, ZPX_TOOL_EXT_LIBRARY=library)
        done = subprocess.run([exe, '/ini', os.path.join(folder, 'settings'), scheme], env=env,
                              capture_output=True, text=True, timeout=120)
        if done.returncode != 0:
            common.fail('the run ended with %d: %s' % (done.returncode, done.stderr[-1500:]))
        if not os.path.exists(log):
            common.fail('the block made no tool calls: %s' % done.stderr[-1500:])
        with open(log, encoding='ascii') as f:
            answers = f.read().split()
        if answers != ['1', '0', '0']:
            common.fail('the answers (own tool, missing function, missing library) were %s, '
                        'not 1 0 0' % ' '.join(answers))
    print('passed: an extended tool call answers 1 only when its function was called')


if __name__ == '__main__':
    main()
