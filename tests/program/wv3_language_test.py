#!/usr/bin/env python3
"""The Wv3 library's windows speak the installed interface language, read
from the library's own translation file, and its blocks open the help and
the examples the language's indexes name, in the real program (under an X
server, xvfb-run).

  wv3_language_test.py EXE WV3_MAXIMUM

The settings folder holds the language English, chosen (Language.ini), with
only the library's translation file "Interface/Language/English/Dll/Wv3.bin"
("$CURLANG$\\Dll\\Wv3.bin"): the derivative window's group gives its caption;
the language's example index "$SAMPLESLANG$\\Wv3\\Wv3.ui" names a page for
the derivative's model, and its help index "$DOCLANG$\\Blocks\\Wv3.ui" (in
the program's folder: the program runs from a folder of the test that
holds it and links to the build's libraries) names one for the
maximiser's. A copy of the maximiser example opens; a double click on the
derivative block opens its window under the English caption.
The maximiser's window, whose group the file lacks, keeps its built-in
caption. The derivative's context menu ends with "Пример схемы"; chosen, it
hands the page named by the index to the desktop's opener (a stand-in
"xdg-open" on the PATH that notes what it is asked to open). The
maximiser's menu ends with "Справка" and "Пример схемы"; "Справка" hands
over the help page. A second program with the same settings but the
language not chosen (the built-in texts) shows the derivative's Russian
caption.
Every step waits for its window with a generous bound.
"""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import program_window_test as common  # noqa: E402
import wv3_setup_windows_test as windows  # noqa: E402
from translation_file import write_translation_file  # noqa: E402

fail = common.fail
ENGLISH_DERIVATIVE = 'Differentiation of a function'


def samples_folder(settings):
    """Where "$SAMPLESLANG$" leads under English: the language's examples
    folder, and in it the language's own."""
    return os.path.join(settings, 'Interface', 'Language', 'English', 'Samples', 'English')


def opener_standing_in(folder):
    """An "xdg-open" first on the PATH, which notes each target in a file."""
    tools = os.path.join(folder, 'tools')
    os.makedirs(tools)
    noted = os.path.join(folder, 'opened.txt')
    script = os.path.join(tools, 'xdg-open')
    with open(script, 'w', encoding='utf-8') as f:
        f.write('#!/bin/sh\necho "$@" >> "%s"\n' % noted)
    os.chmod(script, 0o755)
    os.environ['PATH'] = tools + os.pathsep + os.environ.get('PATH', '')
    return noted


def settings_with_english(folder, chosen):
    with open(os.path.join(folder, 'Language.ini'), 'w', encoding='utf-8') as f:
        f.write('[Language]\r\nLanguage=%s\r\nSelected=1\r\n' % ('English' if chosen else ''))
    write_translation_file(
        os.path.join(folder, 'Interface', 'Language', 'English', 'Dll', 'Wv3.bin'),
        {'TFuncOpDerivForm': {'TFuncOpDerivForm': [(1, ENGLISH_DERIVATIVE)]}})
    examples = os.path.join(samples_folder(folder), 'Wv3')
    os.makedirs(examples)
    with open(os.path.join(examples, 'Wv3.ui'), 'w', encoding='utf-8') as f:
        f.write('[Main]\r\nAnchors=0\r\n[Topics]\r\nFuncOpDerivative=derivative.htm\r\n')
    with open(os.path.join(examples, 'derivative.htm'), 'w', encoding='utf-8') as f:
        f.write('<html><body>The derivative of a function</body></html>\r\n')
    return os.path.join(examples, 'derivative.htm')


def program_with_help(exe, folder):
    """The program in a folder of its own, beside links to everything else
    of the build's program folder, with a help index for the language."""
    source = os.path.dirname(os.path.realpath(exe))
    program = os.path.join(folder, 'program')
    os.makedirs(os.path.join(program, 'Doc', 'English', 'Blocks'))
    copy = os.path.join(program, os.path.basename(exe))
    try:
        os.link(os.path.realpath(exe), copy)
    except OSError:
        shutil.copy2(os.path.realpath(exe), copy)
    for name in os.listdir(source):
        if name not in (os.path.basename(exe), 'Doc'):
            os.symlink(os.path.join(source, name), os.path.join(program, name))
    blocks = os.path.join(program, 'Doc', 'English', 'Blocks')
    with open(os.path.join(blocks, 'Wv3.ui'), 'w', encoding='utf-8') as f:
        f.write('[Main]\r\nAnchors=0\r\n[Topics]\r\nDovIra=maximiser.htm\r\n')
    with open(os.path.join(blocks, 'maximiser.htm'), 'w', encoding='utf-8') as f:
        f.write('<html><body>The maximiser</body></html>\r\n')
    return copy, os.path.join(blocks, 'maximiser.htm')


def open_from_menu(process, origin, spot, ups, noted, page, what):
    """The block's context menu, the item `ups` rows up from its end
    chosen: the opener must be handed `page`."""
    windows.click(process, origin, spot, '1', '3')
    menu = lambda w: w[1] == 'ZPX' and w[3] > 100
    if common.wait_for_window(process, menu, common.WINDOW_WAIT) is None:
        fail('the context menu did not open for ' + what)
    # The pointer leaves the menu; Up from no row lights the last one.
    windows.xdotool('mousemove', '0', '0')
    windows.xdotool('key', '--delay', '150', *(['Up'] * ups), 'Return')
    menu_gone = time.monotonic() + common.WINDOW_WAIT
    while common.wait_for_window(process, menu, 0.3) is not None:
        if time.monotonic() > menu_gone:
            fail('the context menu stayed open for ' + what)
    wanted = 'file://' + page
    end = time.monotonic() + common.WINDOW_WAIT
    while True:
        if os.path.exists(noted):
            with open(noted, encoding='utf-8') as f:
                lines = f.read().split()
            if wanted in lines:
                os.remove(noted)
                return
            if lines:
                fail('%s opened not the index\'s page: %r' % (what, lines))
        if time.monotonic() > end:
            fail('%s opened nothing' % what)
        time.sleep(0.2)


def check(exe, example, chosen, shown):
    with tempfile.TemporaryDirectory() as folder:
        folder = os.path.realpath(folder)
        page = settings_with_english(folder, chosen)
        path = os.environ.get('PATH', '')
        noted = opener_standing_in(folder)
        help_page = None
        if chosen:
            exe, help_page = program_with_help(exe, folder)
        process, _ = windows.start(exe, example, folder)
        os.environ['PATH'] = path
        try:
            origin = windows.scheme_origin(process)
            windows.click(process, origin, windows.DERIVATIVE, 'double')
            windows.expect_window(process, shown, 'by a double click on the derivative')
            if chosen:
                windows.context_menu_setup(process, origin, windows.MAXIMISER, True)
                windows.expect_window(process, windows.MAXIMISER_SETUP,
                                      'from the maximiser\'s menu (no translation of its own)')
                open_from_menu(process, origin, windows.DERIVATIVE, 1, noted, page,
                               '"Пример схемы" of the derivative')
                open_from_menu(process, origin, windows.MAXIMISER, 2, noted, help_page,
                               '"Справка" of the maximiser')
        finally:
            common.stop_program(process)


def main():
    common.prepare_window_check(sys.argv, __doc__)
    exe, example = sys.argv[1:]
    check(exe, example, True, ENGLISH_DERIVATIVE)
    check(exe, example, False, windows.DERIVATIVE_SETUP)
    print('passed: the Wv3 windows take their texts from the library\'s translation file, '
          'and its blocks open the help and examples of the language\'s indexes')


if __name__ == '__main__':
    main()
