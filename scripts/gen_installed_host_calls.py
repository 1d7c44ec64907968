#!/usr/bin/env python3
"""Writes tests/shell_ui/installed_host_calls.h: every host interface the
main window installs, how to reach the installed object, and every virtual
call of each interface (as a vtable slot), read from the interface headers.

Run from the repository root after adding a call to one of the interfaces,
or a new interface to INTERFACES below; the audit test also recounts the
calls in the headers and fails when this table is out of date."""
import re
import subprocess

# interface, expression giving the installed object (pointer or reference)
INTERFACES = [l.split(None, 1) for l in """
TSchemeWindowHost &SchemeWindowHost()
TUndoStoreHost &UndoStoreHost()
TRegWinListHost RegWinListHost()
TAppServiceHost &AppServiceHost()
TCalcControlHost CalcControlHost()
TRunControlHost RunControlHost()
TProgramValueHost ProgramValueHost()
TModelWindowHost ModelWindowHost()
TServiceWindowHooks ServiceWindowHooks()
TModelMenuWindows &ModelMenuWindows()
TModelMenuHost ModelMenuHost()
TStatisticsWindowHost StatisticsWindowHost()
TAutoCompCommandHooks AutoCompCommandHooks()
TDllBlockPropsHost DllBlockPropsHost()
TRemoteControllerHooks RemoteControllerHooks()
TSchemeNetworkHooks SchemeNetworkHooks()
TSchemeProgramServices &SchemeProgramServices()
TMacroBlockPropHost &MacroBlockPropHost()
TSubsystemEditorHooks &SubsystemEditorHooks()
TBlockLookEditHooks &BlockLookEditHooks()
TWorkspaceHost WorkspaceHost()
TBlockStorageHooks BlockStorageHooks()
TSchemeEditHost &SchemeEditHost()
TConnPropHooks ConnPropHooks()
TBusPropHooks BusPropHooks()
TBlockPropFormHooks &BlockPropFormHooks()
TXGDrawingHooks XGDrawingHooks()
TDocumentOpener DocumentOpener()
TViewportSet ViewportSet()
TSchemeFileParts &SchemeFileParts()
TBlockTextRectHooks BlockTextRectHooks()
TEngineHost EngineHost()
TConnChangeReceiver ConnChangeReceiver()
TClassListPage ClassListPage()
TBlockCallNotices BlockCallNotices()
TBlockListGroupDialog BlockListGroupDialog()
TStructTypeUsers StructTypeUsers()
TStructEditServices StructEditServices()
TDynVarListing DynVarListing()
TCompBlockVarsFactory CompBlockVarsFactory()
TVarValueTransfer VarValueTransfer()
TConnClassTextHooks ConnClassTextHooks()
TInsertionClassHooks InsertionClassHooks()
TSysWinShellHost &SysWinShellHost()
TMainFormServices MainFormServices()
TLibraryHost &LibraryHost()
TSubsystemWindowHooks SubsystemWindowHooks()
TSubsystemRefreshHooks SubsystemRefreshHooks()
TSysWindowView SysWindowView()
TBlockPictureHooks BlockPictureHooks()
TPictureObjectHooks PictureObjectHooks()
TPictureBindingHooks PictureBindingHooks()
TAutoCompHooks AutoCompHooks()
TPrintLayoutTextHooks PrintLayoutTextHooks()
TUndoStoreValues UndoStoreValues()
TSchemeGlobalUndoHistory SchemeGlobalUndoHistory()
TConnEditUndoHistory ConnEditUndoHistory()
TLineStylesUndoSource LineStylesUndoSource()
TBlockCreationServices BlockCreationServices()
TStdDialogHooks StdDialogHooks()
TVarSetEditorWindows VarSetEditorWindows()
TModelCallGate ModelCallGate()
TBlockModeCallHook BlockModeCallHook()
TBlockModelTextHooks BlockModelTextHooks()
TBlockMouseHook BlockMouseHook()
TSchemeLockHook SchemeLockHook()
TModelDataServices ModelDataServices()
TDelayedCallsRunner DelayedCallsRunner()
TConnectionFactory ConnectionFactory()
TMessageServices MessageServices()
TConsoleBackend ConsoleBackend()
TModelUndoHistory ModelUndoHistory()
TStructRenameQuestions StructRenameQuestions()
TNewObjectQuestions InstalledNewObjectQuestions()
TBlockPanelLink BlockPanelLink()
TBlockPanelWindowHooks &BlockPanelWindowHooks()
TSchemePanelFrames &SchemePanelFrames()
TSchemeArrangeDialogs &SchemeArrangeDialogs()
TSchemeTemplateHost &SchemeTemplateHost()
TSessionAndServerHost &SessionAndServerHost()
""".strip().split("\n")]


def header_of(name):
    out = subprocess.run(["git", "grep", "-lE", r"^(class|struct) %s( |:|\{)" % name, "--", "*.h"],
                         capture_output=True, text=True).stdout.split()
    out = [o for o in out if not o.startswith("tests/")]
    assert len(out) == 1, (name, out)
    return out[0]


def class_body(text, name):
    m = re.search(r"^(class|struct) %s\b[^;{]*\{" % name, text, re.M)
    i = j = m.end()
    depth = 1
    while depth:
        depth += {"{": 1, "}": -1}.get(text[j], 0)
        j += 1
    return text[i:j - 1]


def virtual_calls(body):
    body = re.sub(r"//[^\n]*", "", body)
    calls = []
    for m in re.finditer(r"virtual\s+([^;{]*?)(~?)\b(\w+)\s*\(([^)]*)\)\s*(const)?\s*(=\s*0|override)?\s*(;|\{)",
                         body, re.S):
        if m.group(2):
            continue
        pure = bool(m.group(6) and m.group(6).startswith("="))
        decl = body[m.start():m.end() - 1]
        calls.append((m.group(3), pure, decl))
    return calls


def main():
    lines = [
        "// Written by scripts/gen_installed_host_calls.py: every host interface the",
        "// main window installs and every virtual call of each. Do not edit.",
        "#pragma once",
        "",
        "#include <cstdlib>",
        "#include <vector>",
        "",
        '#include "installed_host_audit.h"',
    ]
    headers = sorted({header_of(n) for n, _ in INTERFACES})
    lines += ['#include "%s"' % h for h in headers]
    lines += ["", "#pragma GCC diagnostic push", '#pragma GCC diagnostic ignored "-Wunused-parameter"',
              "", "namespace installed_host_calls {", ""]
    entries = []
    for name, getter in INTERFACES:
        header = header_of(name)
        calls = virtual_calls(class_body(open(header).read(), name))
        probe = "T%sProbe" % name[1:]
        lines.append("struct %s final : %s {" % (probe, name))
        for call, pure, decl in calls:
            if pure:
                decl = re.sub(r"\s*=\s*0\s*$", "", decl.replace("virtual ", "", 1))
                decl = re.sub(r"\s+", " ", decl)
                lines.append("  %s override { std::abort(); }" % decl)
        lines.append("};")
        slots = ", ".join('{"%s", %s, SlotOf(&%s::%s)}' % (c, "true" if p else "false", name, c)
                          for c, p, _ in calls)
        entries.append(
            '  {"%s", "%s", %d,\n   [] { return InterfacePointer<%s>(%s); },\n'
            "   [] { static %s probe; return VtableOf<%s>(&probe); },\n   {%s}},"
            % (name, header, len(calls), name, getter, probe, name, slots))
    lines += ["", "inline std::vector<TAuditedInterface> AuditedInterfaces() {", "  return {"]
    lines += entries
    lines += ["  };", "}", "", "}  // namespace installed_host_calls", "",
              "#pragma GCC diagnostic pop", ""]
    open("tests/shell_ui/installed_host_calls.h", "w").write("\n".join(lines))


main()
