#!/usr/bin/env python3
"""Lists the names the reference texts give to functions, methods, classes
and handlers of this system that the product code does not hold.

The texts are the files piece-*.md beside the repository (../shared/spec,
relative to the repository root; for a worktree the main repository's
neighbour is tried too, or give --texts). Every name in backticks that looks
like a name of code is taken:

- Class::Method (the method is looked for; the class too);
- T-prefixed classes (TScheme, TFr_ClassListEdit);
- handlers (Button1Click, M_LoadSystemClick, FormShow, PaintBox1Paint);
- CamelCase names of two humps or more (ReadOptions, zpxStartCalc);
- any name written with "(" in its backticks.

Left out: ALL_CAPS names and ZPX_ constants, file names, keys and texts
(anything with a dot, a slash, a blank, "=", a backslash or quotes), and
the names a table of fields gives in its first column (a record's field).

Each name is looked up as a whole word in the product code: the C and C++
sources of the repository outside tests/, fuzz/, bench/ and build folders.
A name not found is explained when the design notes beside the texts
(../shared/design) mention it, when it is a class of the original class
library, or when part_names_explained.txt beside this script gives it a
reason: one line per name, "name<TAB>reason<TAB>where or why", the reason one
of other-name (built under the name given), qt-handler (a handler of the
original forms wired to a Qt signal), field (state named in prose, held by
the member given), platform-api (a call of another platform, mapped as
given), original-library (a class, constant or event property of the
original class library), not-this-system, or built. The output counts the
explained names per reason and lists the names still unexplained, grouped by
piece, each with the first section ("Part x.y") that gives it and its kind;
--all lists every absent name with its reason. Lines of the file whose name
the code now holds or the texts no longer give are reported as stale. With
--reverse it also counts the functions and classes the code defines that no
text names.

    python3 scripts/part_names_sweep.py [--texts DIR] [--reverse] [--kinds] [--all]

It is a tool run by hand, not a test: the texts beside a checkout may differ
from those the code was built against. Exits 0 in every case that ran.
"""

import argparse
import collections
import os
import re
import signal
import subprocess
import sys

SWEEP_CODE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c", ".inc")
SWEEP_SKIPPED_FOLDERS = {"tests", "fuzz", "bench", "build", ".git", "scripts", "docs", "examples"}
SWEEP_HEADING = re.compile(r"^#\s+Part\s+(\d+\.\d+)\b")
SWEEP_BACKTICKS = re.compile(r"`([^`\n]{1,160})`")
SWEEP_WORD = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
SWEEP_IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
SWEEP_QUALIFIED = re.compile(r"^([A-Za-z_][A-Za-z0-9_]*)::([A-Za-z_~][A-Za-z0-9_]*)")
SWEEP_CALL = re.compile(r"^([A-Za-z_][A-Za-z0-9_:]*)\s*\(")
SWEEP_HANDLER = re.compile(
    r"^(?:[A-Z][A-Za-z0-9]*_?[A-Za-z0-9_]*)"
    r"(?:Click|DblClick|Change|Paint|Show|Hide|Close|CloseQuery|Create|Destroy|Resize|Activate|"
    r"Deactivate|KeyDown|KeyUp|KeyPress|MouseDown|MouseUp|MouseMove|Timer|Enter|Exit|DrawItem|"
    r"ClickCheck|Select|Scroll|ShortCut|DragDrop|DragOver|Execute)$"
)
SWEEP_TCLASS = re.compile(r"^T[A-Z][A-Za-z0-9_]*$")
SWEEP_CAMEL = re.compile(r"^(?:zpx|zpxcomp)?[A-Z]?[a-z0-9]+(?:[A-Z][a-z0-9]*){1,}$|^[A-Z][a-z0-9]+(?:[A-Z][a-z0-9]*)+$")
SWEEP_ALL_CAPS = re.compile(r"^[A-Z0-9_]+$")
SWEEP_TABLE_ROW = re.compile(r"^\|\s*`([^`]+)`\s*\|")
SWEEP_FIELD_HEADERS = ("field", "поле")
# Classes of the original class library and calls of the original system's
# interface that the texts name for what a form or a helper is built on;
# they are mapped to Qt and POSIX, never built under their own names.
SWEEP_PLATFORM_NAMES = set("""
TObject TPersistent TComponent TControl TWinControl TCustomForm TForm TFrame TApplication TScreen
TStringList TStrings TStream TFileStream TMemoryStream TList TThread TTimer TCriticalSection TEvent
TIniFile TMemIniFile TRegistry TCanvas TBitmap TFont TColor TPoint TRect TShiftState TNotifyEvent
TPageControl TTabSheet TLabel TButton TCheckBox TBevel TSpeedButton TImage TEdit TListBox
TCheckListBox TComboBox TMemo TUpDown TPanel TTreeView TTreeNode TListView TListItem TMenuItem
TPopupMenu TMainMenu TScrollBox TPaintBox TToolBar TToolButton TStatusBar TSplitter TGroupBox
TRadioButton TRadioGroup TStringGrid TDrawGrid TImageList TOpenDialog TSaveDialog TFontDialog
TColorDialog TPrinter TControlBar TActionList TAction TRichEdit TMaskEdit THeaderControl
TTrackBar TProgressBar TShape TSpinEdit TDateTime TGraphic TPicture TIcon TMetafile TBrush TPen
TCustomControl TGraphicControl TScrollBar TCoolBar TTabControl TStaticText TSizeConstraints
TOwnerDrawState TDragObject TMessage TWMCopyData TSearchRec TFileName TMonitor TCursor THintWindow
""".split())
SWEEP_REASONS = ("other-name", "qt-handler", "field", "platform-api", "original-library",
                 "not-this-system", "built")
SWEEP_EXPLAINED_FILE = "part_names_explained.txt"
SWEEP_DEFINITION = re.compile(
    r"^\s*(?:class|struct)\s+([A-Z][A-Za-z0-9_]*)\b[^;]*$|"
    r"^[A-Za-z_][\w:<>,\s\*&]*?\b([A-Z][A-Za-z0-9_]*)::([A-Z~][A-Za-z0-9_]*)\s*\(",
    re.MULTILINE,
)


def repository_root():
    return os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def text_folder_candidates(root):
    """../shared/spec beside the repository, then beside the main checkout
    when this one is a worktree."""
    candidates = [os.path.normpath(os.path.join(root, "..", "shared", "spec"))]
    try:
        common = subprocess.run(
            ["git", "-C", root, "rev-parse", "--path-format=absolute", "--git-common-dir"],
            capture_output=True, text=True, check=True,
        ).stdout.strip()
        main_root = os.path.dirname(common)
        candidates.append(os.path.normpath(os.path.join(main_root, "..", "shared", "spec")))
    except (OSError, subprocess.CalledProcessError):
        pass
    return candidates


def piece_files(folder):
    return sorted(
        os.path.join(folder, name)
        for name in os.listdir(folder)
        if re.match(r"piece-\d+\.md$", name)
    )


def classify(token):
    """(name to look for, kind) of a backticked text, or None when it is not
    a name of code. Qualified names give the method; the class is checked
    on its own by the caller."""
    text = token.strip()
    if not text or any(c in text for c in " =\\/\"'.,;") and not SWEEP_CALL.match(text):
        return None
    call = SWEEP_CALL.match(text)
    if call:
        text = call.group(1)
        qualified = SWEEP_QUALIFIED.match(text)
        if qualified:
            if qualified.group(2).startswith("~"):
                return None
            return qualified.group(2), "method", qualified.group(1)
        if SWEEP_IDENT.match(text) and not SWEEP_ALL_CAPS.match(text):
            return text, "function", None
        return None
    qualified = SWEEP_QUALIFIED.match(text)
    if qualified and qualified.end() == len(text):
        if qualified.group(2).startswith("~"):
            return None  # a destructor: every class has one
        return qualified.group(2), "method", qualified.group(1)
    if not SWEEP_IDENT.match(text):
        return None
    if SWEEP_ALL_CAPS.match(text) or text.startswith("ZPX_"):
        return None
    if SWEEP_TCLASS.match(text):
        return text, "class", None
    if SWEEP_HANDLER.match(text) and any(c.isupper() for c in text[1:]):
        return text, "handler", None
    if SWEEP_CAMEL.match(text):
        return text, "name", None
    return None


def read_names(folder):
    """name -> (piece, first part, kind, class or None); plus the set of
    names given only as fields."""
    names = {}
    fields = set()
    for path in piece_files(folder):
        piece = os.path.basename(path)[: -len(".md")]
        part = "?"
        field_table = False
        with open(path, encoding="utf-8") as text:
            for line in text:
                heading = SWEEP_HEADING.match(line)
                if heading:
                    part = heading.group(1)
                    continue
                if line.startswith("|"):
                    cells = [c.strip().lower() for c in line.strip().strip("|").split("|")]
                    if cells and not line.lstrip("| ").startswith("`") and not set(line.strip()) <= set("|-: "):
                        field_table = any(cells[0].startswith(h) for h in SWEEP_FIELD_HEADERS)
                    row = SWEEP_TABLE_ROW.match(line)
                    if field_table and row:
                        taken = classify(row.group(1))
                        if taken and taken[1] == "name":
                            fields.add(taken[0])
                            continue
                else:
                    field_table = False
                for token in SWEEP_BACKTICKS.findall(line):
                    taken = classify(token)
                    if not taken:
                        continue
                    name, kind, owner = taken
                    if name not in names:
                        names[name] = (piece, part, kind, owner)
                    if owner and SWEEP_TCLASS.match(owner) and owner not in names:
                        names[owner] = (piece, part, "class", None)
    # A name that a text also uses as a function or method stays a name.
    fields -= {n for n, v in names.items() if v[2] in ("function", "method", "handler", "class")}
    return names, fields


def product_files(root):
    for folder, subfolders, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        top = rel.split(os.sep)[0]
        if top in SWEEP_SKIPPED_FOLDERS or top.startswith("build"):
            subfolders[:] = []
            continue
        subfolders[:] = [s for s in subfolders if not s.startswith(".")]
        for name in files:
            if name.endswith(SWEEP_CODE_SUFFIXES):
                yield os.path.join(folder, name)


def code_words_and_definitions(root):
    words = set()
    defined = set()
    for path in product_files(root):
        try:
            with open(path, encoding="utf-8", errors="replace") as source:
                text = source.read()
        except OSError:
            continue
        words.update(SWEEP_WORD.findall(text))
        for match in SWEEP_DEFINITION.finditer(text):
            for group in match.groups():
                if group and not group.startswith("~"):
                    defined.add(group)
    return words, defined


def design_lines(texts_folder):
    """word -> first "file:line" of the design notes beside the texts
    (../design), where the platform mapping and the renames are written."""
    found = {}
    design = os.path.join(os.path.dirname(texts_folder), "design")
    for folder, _, files in os.walk(design):
        for name in sorted(files):
            if not name.endswith((".md", ".txt")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, os.path.dirname(design))
            with open(path, encoding="utf-8", errors="replace") as notes:
                for number, line in enumerate(notes, 1):
                    for word in SWEEP_WORD.findall(line):
                        found.setdefault(word, f"{rel}:{number}")
    return found


def read_explained(path):
    """shown name -> (reason, where or why) of the data file beside the
    script; malformed lines are reported on stderr and left out."""
    explained = {}
    if not os.path.isfile(path):
        return explained
    with open(path, encoding="utf-8") as data:
        for number, line in enumerate(data, 1):
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            cells = line.split("\t")
            if len(cells) < 2 or cells[1] not in SWEEP_REASONS:
                print(f"{path}:{number}: not \"name<TAB>reason<TAB>note\" with a known reason",
                      file=sys.stderr)
                continue
            explained[cells[0]] = (cells[1], cells[2] if len(cells) > 2 else "")
    return explained


def main(argv):
    # Piped into head or less, the listing simply stops.
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--texts", help="folder of the piece-*.md texts")
    parser.add_argument("--reverse", action="store_true",
                        help="also count code definitions no text names")
    parser.add_argument("--kinds", action="store_true", help="show each name's kind")
    parser.add_argument("--all", action="store_true",
                        help="list the explained names too, with their reasons")
    args = parser.parse_args(argv)

    root = repository_root()
    folder = args.texts
    if not folder:
        folder = next((c for c in text_folder_candidates(root) if os.path.isdir(c)), None)
    if not folder or not os.path.isdir(folder):
        print("No texts found; give --texts.", file=sys.stderr)
        return 2

    names, fields = read_names(folder)
    words, defined = code_words_and_definitions(root)
    notes = design_lines(folder)
    explained = read_explained(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                            SWEEP_EXPLAINED_FILE))
    absent = collections.defaultdict(list)
    platform = []
    reasons = collections.Counter()
    shown_absent = set()
    for name, (piece, part, kind, owner) in names.items():
        if name in fields or name in words:
            continue
        shown = f"{owner}::{name}" if owner else name
        shown_absent.add(shown)
        if name in SWEEP_PLATFORM_NAMES or (owner in SWEEP_PLATFORM_NAMES and kind == "method"):
            platform.append(shown)
            reasons["original-library"] += 1
            continue
        if shown in explained:
            reason, why = explained[shown]
        elif name in notes:
            reason, why = "design-note", notes[name]
        else:
            reason, why = None, ""
        if reason:
            reasons[reason] += 1
            if not args.all:
                continue
        absent[piece].append((part, shown, kind, reason, why))

    total = len(shown_absent)
    unexplained = total - sum(reasons.values())
    print(f"{len(names)} names taken ({len(fields)} more given as fields only); "
          f"{total} absent from the product code, {unexplained} of them unexplained.")
    for reason in ("design-note",) + SWEEP_REASONS:
        if reasons[reason]:
            print(f"  {reason}: {reasons[reason]}")
    for piece in sorted(absent, key=lambda p: int(p.split("-")[1])):
        print(f"\n{piece}:")
        for part, shown, kind, reason, why in sorted(absent[piece], key=lambda e: (
                [int(x) for x in e[0].split(".")] if e[0] != "?" else [0], e[1])):
            where = f" (Part {part})" if part != "?" else " (introduction)"
            line = f"  {shown}{where}" + (f" [{kind}]" if args.kinds else "")
            if reason:
                line += f"  {reason}: {why}"
            print(line)
    if args.kinds and platform:
        print("\nOriginal class library: " + ", ".join(sorted(platform)))
    stale = sorted(n for n in explained if n not in shown_absent)
    if stale:
        print(f"\n{len(stale)} lines of {SWEEP_EXPLAINED_FILE} name what the code holds or the "
              f"texts no longer give: " + ", ".join(stale))

    if args.reverse:
        unnamed = sorted(d for d in defined if d not in names and d not in fields)
        print(f"\n{len(unnamed)} classes and methods defined in the code that no text names.")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
