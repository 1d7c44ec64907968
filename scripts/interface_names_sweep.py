#!/usr/bin/env python3
"""Lists the interface names the design documents give that the product
code never names: text keys, help topics, form component names and
captions, written in double quotes or backticks.

Run by hand from anywhere:

    python3 scripts/interface_names_sweep.py [--docs DIR] [--kind KIND]
                                             [--piece N] [--counts]

The documents are read from ../shared/spec relative to the repository
(override with --docs). The product code is every tracked source or data
file outside tests/, bench/, fuzz/, docs/, examples/ and scripts/. A name counts as
named when it occurs in that code as a whole word (identifiers) or, for
quoted texts, between double quotes or anywhere once mnemonic '&' are
dropped. The output groups the names still missing by kind, each with the
document and line where it first appears; --counts prints the totals only.
"""

import argparse
import os
import re
import subprocess
import sys
from collections import defaultdict

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PRODUCT_SUFFIXES = (".cpp", ".h", ".ext", ".mdl", ".list")
SKIPPED_FOLDERS = ("tests/", "bench/", "fuzz/", "docs/", "scripts/", "examples/", "build/")

# Component names: the usual prefixes of controls and menu items, or a
# control class name followed by its number.
COMPONENT_PREFIX = re.compile(
    r"^(B|BB|BT|CB|CH|CLB|E|ED|GB|L|LB|LV|M|MI|N|P|PC|PM|RB|RG|SB|SE|TB|TS|TV|UD|Tab|Lbl|Chk)_[A-Za-z0-9_]+$")
COMPONENT_NUMBERED = re.compile(
    r"^(BitBtn|Button|Edit|Label|CheckBox|ComboBox|ListBox|CheckListBox|Memo|RichEdit|Panel|"
    r"GroupBox|RadioButton|RadioGroup|SpeedButton|UpDown|PageControl|TabSheet|StringGrid|"
    r"DrawGrid|Bevel|Image|PopupMenu|MainMenu|ToolBar|ToolButton|StatusBar|ScrollBox|Splitter|"
    r"Timer|Shape|TreeView|ListView|TrackBar|ImageList|ColorDialog|OpenDialog|SaveDialog|"
    r"FontDialog|PaintBox|HeaderControl|ProgressBar|SpinEdit|MaskEdit|Notebook|TabControl|"
    r"ScrollBar|Chart|ActionList|Action)\d+$")
HELP_TOPIC = re.compile(r"^m_[A-Za-z0-9_]+$")
TEXT_KEY = re.compile(r"^_?[A-Za-z][A-Za-z0-9]*(_[A-Za-z0-9]+)*$")
CYRILLIC = re.compile(r"[\u0400-\u04FF]")

BACKTICK = re.compile(r"`([^`\n]+)`")
# A quoted text may hold escaped quotes; long texts run up to 400 characters.
QUOTED = re.compile(r'"((?:[^"\\\n]|\\.){1,400})"')


def default_docs():
    # ../shared/spec beside the repository; from a linked worktree, beside
    # the main checkout that owns it.
    own = os.path.join(REPO, "..", "shared", "spec")
    if os.path.isdir(own):
        return own
    common = subprocess.run(["git", "-C", REPO, "rev-parse", "--path-format=absolute",
                             "--git-common-dir"], capture_output=True, text=True).stdout.strip()
    if common:
        return os.path.join(os.path.dirname(common), "..", "shared", "spec")
    return own


def product_files():
    listed = subprocess.run(["git", "-C", REPO, "ls-files"], capture_output=True, text=True,
                            check=True).stdout.split("\n")
    for path in listed:
        if not path or path.startswith(SKIPPED_FOLDERS):
            continue
        if path.endswith(PRODUCT_SUFFIXES):
            yield os.path.join(REPO, path)


def read_code():
    parts = []
    for path in product_files():
        try:
            with open(path, encoding="utf-8", errors="replace") as f:
                parts.append(f.read())
        except OSError:
            pass
    return "\n".join(parts)


# The forms' event handlers ("B_OkClick", "CB_ListChange") are named after
# their component; the code binds its events without such names.
HANDLER = re.compile(r"(Click|DblClick|Change|DrawItem|Popup|Exit|Enter|KeyPress|KeyDown|"
                     r"MouseDown|MouseUp|MouseMove|Resize|Timer|Select|Activate)$")


def is_component(text):
    if HANDLER.search(text) or text.isupper():
        return False
    return bool(COMPONENT_PREFIX.match(text) or COMPONENT_NUMBERED.match(text))


def classify_backtick(text):
    if HELP_TOPIC.match(text):
        return "help topic"
    if is_component(text):
        return "component"
    return None


def classify_quoted(text):
    if HELP_TOPIC.match(text):
        return "help topic"
    if CYRILLIC.search(text):
        return "caption"
    if is_component(text):
        return "component"
    # Text keys are identifiers with an underscore or an inner capital
    # ("_Col_Left", "DovIraTooManyArguments"); plain words are too often
    # ordinary English to tell apart.
    if TEXT_KEY.match(text) and len(text) >= 4 and (
            "_" in text or re.search(r"[a-z][A-Z]", text)):
        return "text key"
    return None


def collect(docs, piece):
    found = {}
    names = sorted(n for n in os.listdir(docs) if n.startswith("piece-") and n.endswith(".md"))
    for name in names:
        if piece is not None and name != "piece-%02d.md" % piece:
            continue
        with open(os.path.join(docs, name), encoding="utf-8") as f:
            for number, line in enumerate(f, 1):
                for m in BACKTICK.finditer(line):
                    kind = classify_backtick(m.group(1).strip())
                    if kind:
                        found.setdefault((kind, m.group(1).strip()), "%s:%d" % (name, number))
                for m in QUOTED.finditer(line):
                    text = m.group(1)
                    kind = classify_quoted(text)
                    if kind:
                        found.setdefault((kind, text), "%s:%d" % (name, number))
    return found


def named_in(code, words, kind, text):
    if kind in ("component", "help topic", "text key"):
        return text in words
    if '"' + text + '"' in code:
        return True
    stripped = text.replace("&", "")
    return stripped in code or stripped.replace("\\n", "\n") in code


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--docs", default=None)
    parser.add_argument("--kind", choices=["component", "help topic", "text key", "caption"])
    parser.add_argument("--piece", type=int)
    parser.add_argument("--counts", action="store_true")
    args = parser.parse_args()
    args.docs = args.docs or default_docs()
    if not os.path.isdir(args.docs):
        sys.exit("no documents at " + args.docs)
    # Adjacent string literals are one text, as the compiler joins them.
    code = re.sub(r'"\s*\n\s*(?:u8|u|L)?"', "", read_code()).replace("&", "")
    words = set(re.findall(r"[A-Za-z_][A-Za-z0-9_]*", code))
    found = collect(args.docs, args.piece)
    missing = defaultdict(list)
    totals = defaultdict(int)
    for (kind, text), where in found.items():
        if args.kind and kind != args.kind:
            continue
        totals[kind] += 1
        if not named_in(code, words, kind, text):
            missing[kind].append((where, text))
    for kind in sorted(totals):
        print("%-11s %5d given, %5d not named" % (kind, totals[kind], len(missing[kind])))
    if args.counts:
        return
    for kind in sorted(missing):
        print("\n== %s (%d)" % (kind, len(missing[kind])))
        for where, text in sorted(missing[kind]):
            print("%s\t%s" % (where, text))


if __name__ == "__main__":
    main()
