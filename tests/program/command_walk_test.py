#!/usr/bin/env python3
"""The real program walks every command under an X server (xvfb-run).

  command_walk_test.py walk EXE RESULTS SCHEME...
  command_walk_test.py across EXE RESULTS...

"walk" walks the schemes one after another and, when every check passed,
writes what the checks across schemes need to RESULTS (a JSON file, removed
first); "across" reads the RESULTS of several walks (each walk its own
entry, run beside the others) and makes those checks: a main-menu command
that changed nothing on every scheme walked is a dead end, and the context
menus of a block, a connection and a bus must all have been walked. It
skips when a walk's results are missing or older than the program.

For each scheme (a copy of it, so that saving commands change nothing
here) the program starts with ZPX_WALK_COMMANDS set: it runs every command
of its main menu, of the scheme window's own menus (in the editing mode,
with a block selected) and of its context menu on a block, a connection, a
bus, a connection's end at a block's variable and, in the calculation mode,
a block, and the commands the models bring on one block of every model
(setup windows, the models' own items), answers every dialog with Escape and
reports each step on its standard output, after one line per menu with the
items it shows (submenus filled as they open; a library window's menus
too), which are checked against MENU_ITEMS; its settings folder holds a small block library
and block panel, so the library window opens from the main menu. The check
reads the report (the setup window of every model that offers one, the
items MODEL_ITEMS lists and the tool modules described beside the program
must have been walked), then proves from outside that the program still
answers:
its main window, made wider through the X server, paints the new part. Nothing may appear on standard error
about broken objects.
"""
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from program_window_test import (WINDOW_WAIT, Picture, WindowGone, fail,  # noqa: E402
                                 serve_loopback_only, skip, stop_program, wait_for_window)

# Main-menu commands that may rightly change nothing a walk can see, each
# with the reason; any other command that runs and changes nothing (no
# dialog, no window, no change of the scheme, its selection, view, undo
# history or calculation, of the clipboard or of a caption) on every scheme
# walked is a dead end.
NO_EFFECT_ALLOWED = {
    'M_RefreshWindows': 'repaints the windows only',
    'M_NoBlockPanelConfigs': 'chooses the block panel configuration already chosen',
    'M_PanelsToDefault': 'the tool panels already stand where they start',
    'M_AllWindowsToCenter': 'the windows already stand in the middle',
    # The calculation runs on its own clock: whether a start, step, stop or
    # reset shows within the step depends on timing. The run tests (the
    # kept counter, the headless runs) check these commands.
    'M_Start': 'the calculation state follows its own clock',
    'M_Step': 'the calculation state follows its own clock',
    'M_Stop': 'a calculation that already ended has nothing to stop',
    'M_Reset': 'a calculation stopped before its first cycle has nothing to reset',
    # The scheme window's menus: the panel commands after the default
    # layout, which shows every panel.
    'M_ShowAllPanels': 'the default layout already shows every panel',
}

# What each menu shows on the scheme named, as the program defines its
# items: (scheme, menu as the walk names it, items it must show, items it
# must not show). An item of a submenu is "submenu/item".
MENU_ITEMS = [
    # The first block, selected alone, in the editing mode.
    ('counter_gains_bus.txt', 'context block[Counter]',
     {'M_ModeChange', 'M_StartStop', 'M_Reset', 'M_Properties', 'M_Cut', 'M_Copy', 'M_Del1',
      'M_BringToFront1', 'M_SendToBack1', 'M_SaveSingleBlock1', 'M_StartConnection',
      'M_BlockNameShowToggle', 'M_BlockNamePos', 'M_BlockNamePos/M_BlockNameUp',
      'M_BlockNamePos/M_BlockNameDown', 'M_Scale1', 'M_Scale1/MP_Zoom100', 'M_Scale1/M_ZoomSelected1',
      'M_View', 'M_View/M_CalcPanel1', 'M_View/M_Grid1'},
     {'M_EditorProperties', 'M_AddNode', 'M_DelLine', 'M_Variable', 'M_VarName'}),
    ('counter_gains_bus.txt', 'context connection',
     {'M_AddNode', 'M_MakeCurve', 'M_DelLine', 'M_DisableConn', 'M_Properties', 'M_Del1'},
     {'M_BlockNameShowToggle', 'M_EditorProperties', 'M_Variable'}),
    ('counter_gains_bus.txt', 'context bus',
     {'M_AddNode', 'M_DelLine', 'M_StartConnection', 'M_Properties'},
     {'M_BlockNameShowToggle', 'M_DisableConn'}),
    ('counter_gains_bus.txt', 'context variable-point',
     {'M_Variable', 'M_VarNameShowToggle', 'M_VarName', 'M_VarName/M_VarNameAuto',
      'M_VarName/M_VarNameLeftUp', 'M_VarName/M_VarNameRightDown', 'M_DelNode'},
     {'M_AddNode', 'M_BlockNameShowToggle'}),
    # The calculation mode: nothing counts as selected, so no editing item.
    ('counter_gains_bus.txt', 'context calc-block',
     {'M_ModeChange', 'M_StartStop', 'M_Reset', 'M_Scale1', 'M_View'},
     {'M_Properties', 'M_Cut', 'M_Copy', 'M_Del1', 'M_CreateSub', 'M_StartConnection',
      'M_EditorProperties', 'M_BlockNameShowToggle'}),
    # The window's own menus with its first block selected.
    ('counter_gains_bus.txt', 'window M_EditSubMenu',
     {'M_Cut1', 'M_Copy1', 'M_Paste1', 'M_Del', 'M_SelectAll1', 'M_DeselectAll1', 'M_SelectCrit',
      'M_Properties1', 'M_EditorProperties1', 'M_Create', 'M_Create/M_CreateNewBlock',
      'M_Create/M_CreateBusPort', 'M_Create/M_StartBus1',
      'M_BringToFront', 'M_SendToBack', 'M_Mirror', 'M_SaveSingleBlock', 'M_GroupSet'},
     {'M_Group', 'M_Ungroup', 'M_UngroupAll', 'M_StartBus1', 'M_CreateBusPort'}),
    ('counter_gains_bus.txt', 'window M_SysSubMenu',
     {'M_Zoom2', 'M_Zoom2/M_Zoom100', 'M_SysPanels', 'M_SysPanels/M_ShowAllPanels',
      'M_SysPanels/M_HideAllPanels', 'M_SysPanels/M_CalcPanel', 'M_SysPanels/M_PanelsToDefault',
      'M_SaveAsBmp', 'M_ScrollBars2'}, {'M_CalcPanel', 'M_ShowAllPanels'}),
    # A library window at the library root, nothing selected: its menus
    # (in the main window's menu bar while it is active) and its context
    # menu.
    ('counter_gains_bus.txt', 'library M_Edit',
     {'M_Cut', 'M_Copy', 'M_Paste', 'M_Delete', 'M_SelectAll', 'M_Create1',
      'M_Create1/M_CreateLibrary', 'M_Create1/M_InsertLink', 'M_Create1/M_CopyBlock'},
     {'M_Properties', 'M_Open', 'M_RestoreDefOrder', 'M_AboutStdBlocks'}),
    ('counter_gains_bus.txt', 'library M_Library',
     {'M_ParentFolder', 'M_NewLibWindow', 'M_ReadOnly', 'M_Tree', 'M_SaveDefault', 'M_LargeIcons',
      'M_SmallIcons', 'M_List'}, set()),
    ('counter_gains_bus.txt', 'library ContextPopup',
     {'M_Cut1', 'M_Copy1', 'M_Paste1', 'M_Delete1', 'M_SelectAll1', 'M_Create',
      'M_Create/M_CreateLibrary1', 'M_Create/M_CopyBlock1'},
     {'M_Properties1', 'M_Open1', 'M_Rename1', 'M_Help', 'M_Example', 'M_AboutStdBlocks1'}),
    # Undo and redo are the main window's, in "Система".
    ('counter_gains_bus.txt', 'menu M_System1',
     {'M_Undo1', 'M_Redo1', 'M_EditMode', 'M_CalcMode', 'M_Search', 'M_GlobalStruct',
      'M_ConnectionStyles', 'M_Stat', 'M_Translation', 'M_Translation/M_TranslLanguages',
      'M_Translation/M_SaveTransl', 'M_Translation/M_LoadTranslations'},
     {'M_RegBlockFunctions', 'FunctionItem1'}),
    # The rest of the main menu with the default settings: the hidden
    # templates the program clones never show.
    ('counter_gains_bus.txt', 'menu M_File1',
     {'M_NewSystem', 'M_Templates', 'M_LoadSystem', 'M_LoadInCopy', 'M_SaveSystem', 'M_SaveAs',
      'M_SaveTemplate', 'M_PrintSetup', 'M_Print', 'M_Quit'},
     {'TemplateItem1', 'M_HistoryItem'}),
    ('counter_gains_bus.txt', 'menu M_CalcSubMenu',
     {'M_Start', 'M_Step', 'M_Stop', 'M_Reset'}, set()),
    # The coding tool and the example-list editor wait for their settings,
    # the language choice for an installed language, the installer's and
    # remover's items for their programs: a build has none of them.
    ('counter_gains_bus.txt', 'menu M_Service',
     {'M_ZPX1', 'M_AutoCompSetup', 'M_Tools', 'M_BlockPanelConfigs',
      'M_BlockPanelConfigs/M_EditBlockPanelConfigs', 'M_BlockPanelConfigs/M_NoBlockPanelConfigs'},
     {'M_UTF8CCoding', 'M_ExamplesListEdit', 'M_InterfaceLanguage', 'M_CheckForUpdates',
      'M_ZpxGet', 'M_Uninstall'}),
    # The root window is open: its own item stands in the window list.
    ('counter_gains_bus.txt', 'menu M_Windows1',
     {'M_Panels', 'M_Panels/M_GeneralButtons', 'M_Panels/M_RunButtons', 'M_Panels/M_WinButtons',
      'M_Panels/M_BlockPanel', 'M_Panels/M_PanelsToDefault', 'M_NextWindow',
      'M_AllWindowsToCenter', 'M_WinConfigs', 'M_WinConfigs/M_SaveWinConfig',
      'M_WinConfigs/M_DeleteWinConfig', 'M_WinConfigs/M_NoSavedWinConfigs', 'M_RefreshWindows',
      'M_MainWindow', 'M_LayerEditor', 'M_LibWindow', 'M_NetworkConn'},
     {'M_MainSystemWin', 'M_Template1'}),
    # The change log item stays hidden; "О программе..." ends the menu.
    ('counter_gains_bus.txt', 'menu M_HelpSubMenu', {'M_About'}, {'M_ChangeLog'}),
]
ITEMS = re.compile(r'^walk: items (.+?): ?(.*)$')

# What Qt says when objects are misused or torn down wrongly.
BROKEN_OBJECTS = re.compile(
    r'QObject::|QWidget::|QPainter::|QLayout|QMenu::|QAction::|QTimer|QThread|'
    r'destroyed while|Cannot |ASSERT|Segmentation|terminate called|AddressSanitizer')
# A block's context menu is named with the block: "block[Name]".
STEP = re.compile(r'^walk: (context|menu|window) (block\[[^\]]*\]|\S+) (\S+.*?): '
                  r'(ran|disabled|never run|gone)(;.*)?$')

# Items that models add to a block's context menu, which the walk must
# reach on the schemes named: (scheme file, step).
MODEL_ITEMS = [
    ('model_library_blocks.zpx', 'context block[Source] "Передать функцию"'),
]


def read_lines(stream, lines):
    for raw in iter(stream.readline, b''):
        lines.append(raw.decode('utf-8', 'replace').rstrip('\n'))


def wait_for_line(process, lines, prefix, timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if any(line.startswith(prefix) for line in lines):
            return True
        if process.poll() is not None:
            return False
        time.sleep(0.1)
    return False


def answers_after_resize(process):
    """The main window, made 120 pixels taller from outside, paints the part
    that was not there before: the event loop runs. (It spans the screen's
    width, so it grows downwards.)"""
    main_window = lambda w: w[1].startswith('ZPX') and w[2] >= 200
    window = wait_for_window(process, main_window, WINDOW_WAIT)
    if window is None:
        return 'the main window is not on screen after the walk'
    window_id, _, width, height = window
    subprocess.run(['xdotool', 'windowsize', window_id, str(width), str(height + 120)], check=True)
    end = time.monotonic() + 30
    while time.monotonic() < end:
        time.sleep(0.3)
        # Looked up for every grab: the window seen before may have been replaced.
        window = wait_for_window(process, main_window, 5)
        if window is None:
            continue
        try:
            picture = Picture(window[0])
        except WindowGone:
            continue
        if picture.height >= height + 120 and sum(picture.rgb(width // 2, height + 60)) >= 3 * 150:
            return None
    return 'the grown main window was not painted within 30 s'


def walk(exe, scheme, folder):
    copy = os.path.join(folder, os.path.basename(scheme))
    shutil.copy(scheme, copy)
    settings = tempfile.mkdtemp(dir=folder)
    library_folders(settings)
    serve_loopback_only(settings)
    env = dict(os.environ)
    env.pop('QT_QPA_PLATFORM', None)
    env['ZPX_WALK_COMMANDS'] = '2000'
    process = subprocess.Popen([exe, '/ini', settings, copy], env=env, cwd=folder,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    out, err = [], []
    readers = [threading.Thread(target=read_lines, args=(process.stdout, out), daemon=True),
               threading.Thread(target=read_lines, args=(process.stderr, err), daemon=True)]
    for reader in readers:
        reader.start()
    name = os.path.basename(scheme)
    try:
        if not wait_for_line(process, out, 'walk: done', 400):
            fail('%s: the walk did not end (exit %r); last steps:\n%s\nstderr:\n%s'
                 % (name, process.poll(), '\n'.join(out[-5:]), '\n'.join(err[-20:])))
        problem = answers_after_resize(process)
        if problem:
            fail('%s: %s' % (name, problem))
    finally:
        stop_program(process)
        for reader in readers:
            reader.join(5)
    steps = [line for line in out if line.startswith('walk: ') and STEP.match(line)]
    odd = [line for line in out if line.startswith('walk: ') and not STEP.match(line)
           and not line.startswith(('walk: start', 'walk: done', 'walk: no ', 'walk: items '))]
    if odd:
        fail('%s: steps that did not end as expected:\n%s' % (name, '\n'.join(odd)))
    idle = [line for line in steps if line.endswith('; no effect')]
    for line in idle:
        print('%s: %s' % (name, line[len('walk: '):]))
    # Entries named by their caption are the window list's (they bring a
    # window forward, which may stand in front already) and models' own.
    # The scheme window's own menus count as the main menu does.
    idle_menu = {STEP.match(line).group(3) for line in idle
                 if STEP.match(line).group(1) in ('menu', 'window')
                 and not STEP.match(line).group(3).startswith('"')}
    ran = sum(1 for line in steps if STEP.match(line).group(4) == 'ran')
    kinds = {STEP.match(line).group(2).split('[')[0] for line in steps
             if STEP.match(line).group(1) == 'context'}
    broken = [line for line in err if BROKEN_OBJECTS.search(line)]
    if broken:
        fail('%s: the program complained:\n%s' % (name, '\n'.join(broken[:20])))
    check_menu_items(name, out)
    check_library_window(name, out)
    check_properties_dialogs(name, out)
    check_model_commands(name, scheme, out)
    check_tool_modules(name, exe, out)
    print('%s: %d steps, %d commands run, context menus of %s; %s'
          % (name, len(steps), ran, ', '.join(sorted(kinds)) or 'nothing',
             next(line for line in out if line.startswith('walk: done'))))
    return kinds, idle_menu


def library_folders(settings):
    """A library folder and a panel folder in the settings folder, each with
    one block, so that the library window and the block panel have something
    to show."""
    for folder, page in (('Library', 'Sources'), ('Panel', 'Math')):
        os.makedirs(os.path.join(settings, folder, page))
        with open(os.path.join(settings, folder, page, 'Gain.blk'), 'w') as block:
            block.write('x')


def check_menu_items(name, out):
    """Each menu of MENU_ITEMS shows the items it must and none it must
    not; a menu listed for the scheme must have been walked."""
    shown = {}
    for line in out:
        m = ITEMS.match(line)
        if m:
            shown.setdefault(m.group(1), set(m.group(2).split()))
    for scheme_name, menu, wanted, unwanted in MENU_ITEMS:
        if scheme_name != name:
            continue
        if menu not in shown:
            fail('%s: the menu %s was not listed; menus listed: %s'
                 % (name, menu, ', '.join(sorted(shown))))
        missing = sorted(wanted - shown[menu])
        extra = sorted(unwanted & shown[menu])
        if missing or extra:
            fail('%s: the menu %s lacks %s and shows %s; it shows: %s'
                 % (name, menu, missing or 'nothing', extra or 'nothing',
                    ' '.join(sorted(shown[menu]))))


def check_library_window(name, out):
    """The main menu's library command ran and opened a window, which the
    walk closed again."""
    lines = [line for line in out if ' M_LibWindow: ' in line]
    if not lines or ': ran' not in lines[0] or '; window ' not in lines[0]:
        fail('%s: the library window did not open from the main menu: %r' % (name, lines))


def check_properties_dialogs(name, out):
    """The properties items of the context menu on a block and of the
    window's Edit menu (a block selected) open their dialogs, and so does
    the Edit menu's selection by criteria."""
    for step in (re.compile(r'walk: context block\[[^\]]*\] M_Properties:'),
                 re.compile(r'walk: window M_EditSubMenu M_Properties1:'),
                 re.compile(r'walk: window M_EditSubMenu M_SelectCrit:')):
        lines = [line for line in out if step.match(line)]
        if not lines or '; dialog ' not in lines[0]:
            fail('%s: %s opened no dialog: %r' % (name, step.pattern, lines))


ROOT_BLOCK = re.compile(r'^ {4}\w+ name "((?:[^"\\]|\\.)*)"')
BLOCK_END = re.compile(r'^ {5}end\s*$')
MODEL_LINE = re.compile(r'^ {6}dll (.*)$')


def setup_blocks(scheme):
    """The blocks of the scheme's root whose context menu the walk opens for
    their model's commands (the first block of every model) and whose model
    offers a setup window (the "setup" word of the block's model line)."""
    with open(scheme, encoding='utf-8-sig', errors='replace') as f:
        lines = f.read().splitlines()
    names, models = [], set()
    block = None
    for line in lines:
        start = ROOT_BLOCK.match(line)
        if start:
            block = start.group(1)
            continue
        if block is None:
            continue
        model = MODEL_LINE.match(line)
        if model:
            words = model.group(1).split(' setup ')
            key = words[0].replace(' cycle', '').strip()
            if key not in models:
                models.add(key)
                if len(words) > 1:
                    names.append(block)
        elif BLOCK_END.match(line):
            block = None
    return names


def walked(out, step):
    """The report line of a step that ran, or None."""
    return next((line for line in out if line.startswith('walk: %s: ran' % step)), None)


def check_model_commands(name, scheme, out):
    """The setup window of every model that offers one opened from its
    block's context menu, and the models' own items listed for the scheme
    ran."""
    for block in setup_blocks(scheme):
        step = 'context block[%s] M_DllSetup1' % block
        line = walked(out, step)
        if not line or not ('; dialog ' in line or '; window ' in line):
            fail('%s: %s opened no setup window: %r' % (name, step, line))
    for scheme_name, step in MODEL_ITEMS:
        if scheme_name == name and not walked(out, step):
            fail('%s: %s was not walked' % (name, step))


TITLE = re.compile(r'^title\s+default\s+"((?:[^"\\]|\\.)*)"', re.MULTILINE)
FUNCTION = re.compile(r'^func64\s+"?([^"\s]+)', re.MULTILINE)
# The tool modules of the Wv3 library that the build describes beside the
# program.
WV3_TOOL_MODULES = {'UpdateACModels', 'UpdateACModelsForce', 'UpdateACModelsFolder',
                    'UpdateACModelsFolderForce', 'SwitchACModelsToSearch',
                    'SimulateFunctionTyping'}


def check_tool_modules(name, exe, out):
    """Every tool module described in the extensions folder beside the
    program (Wv3's among them) ran from the Service menu and answered with a
    window."""
    described = set()
    for description in glob.glob(os.path.join(os.path.dirname(exe), 'Extensions', '*.ext')):
        with open(description, encoding='utf-8-sig') as f:
            text = f.read()
        described |= set(FUNCTION.findall(text))
        title = TITLE.search(text)
        if not title:
            continue
        item = re.split(r'[|/\\]', title.group(1))[-1].strip()
        line = walked(out, 'menu M_Service "%s"' % item)
        if not line or not ('; dialog ' in line or '; window ' in line):
            fail('%s: the tool module "%s" was not walked: %r' % (name, item, line))
    missing = WV3_TOOL_MODULES - described
    if missing:
        fail('tool modules not described beside the program: ' + ', '.join(sorted(missing)))


def walk_schemes(exe, results, schemes):
    """Walks the schemes and writes their results for the check across
    schemes: per scheme, the kinds of context menus walked and the main-menu
    commands that changed nothing."""
    if os.path.lexists(results):
        os.remove(results)
    os.makedirs(os.path.dirname(os.path.abspath(results)), exist_ok=True)
    for tool in ('xwininfo', 'xwd', 'xdotool'):
        if not shutil.which(tool):
            skip(tool + ' is not installed (scripts/setup.sh installs it)')
    if not os.environ.get('DISPLAY'):
        skip('no X server (run under xvfb-run)')
    walked_schemes = {}
    with tempfile.TemporaryDirectory() as folder:
        for scheme in schemes:
            kinds, idle_menu = walk(exe, scheme, folder)
            walked_schemes[os.path.basename(scheme)] = {
                'context_menus': sorted(kinds), 'idle_menu_commands': sorted(idle_menu)}
    # Written whole or not at all: a walk that failed or was stopped
    # leaves no results behind.
    partial = results + '.part'
    with open(partial, 'w', encoding='utf-8') as f:
        json.dump(walked_schemes, f, indent=1, sort_keys=True)
    os.replace(partial, results)
    print('passed: command walk of ' + ', '.join(sorted(walked_schemes)))


def read_results(exe, paths):
    """The walked schemes of every results file, or a skip naming the walks
    whose results are missing or older than the program."""
    program_time = os.stat(exe).st_mtime
    walked_schemes, missing = {}, []
    for path in paths:
        try:
            if os.stat(path).st_mtime < program_time:
                missing.append(path + ' (older than the program)')
                continue
            with open(path, encoding='utf-8') as f:
                walked_schemes.update(json.load(f))
        except FileNotFoundError:
            missing.append(path)
    if missing:
        skip('nothing checked across schemes: these walks left no results (they failed or '
             'did not run; run the program_window.command-walk entries together):\n  '
             + '\n  '.join(missing))
    return walked_schemes


def check_across(walked_schemes):
    seen = set()
    idle_everywhere = None
    for result in walked_schemes.values():
        seen |= set(result['context_menus'])
        idle_menu = set(result['idle_menu_commands'])
        idle_everywhere = idle_menu if idle_everywhere is None else idle_everywhere & idle_menu
    # A main-menu command that changed nothing on every scheme walked is a
    # dead end, unless its reason is listed. (One that did nothing on some
    # schemes only met a state with nothing to do: a window already in
    # front, a calculation already ended.)
    dead = sorted((idle_everywhere or set()) - set(NO_EFFECT_ALLOWED))
    if dead:
        fail('menu commands that ran and did nothing a user could see on any scheme: '
             + ', '.join(dead))
    missing = {'block', 'connection', 'bus', 'variable-point', 'calc-block'} - seen
    if missing:
        fail('no context menu walked on: ' + ', '.join(sorted(missing)))
    print('passed: command walk across %d schemes: %s'
          % (len(walked_schemes), ', '.join(sorted(walked_schemes))))


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in ('walk', 'across') or (
            sys.argv[1] == 'walk' and len(sys.argv) < 5):
        fail(__doc__)
    if sys.argv[1] == 'walk':
        walk_schemes(sys.argv[2], sys.argv[3], sys.argv[4:])
    else:
        check_across(read_results(sys.argv[2], sys.argv[3:]))


if __name__ == '__main__':
    main()
