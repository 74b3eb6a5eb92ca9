#!/usr/bin/env python3
"""Figures on the property code of the object classes.

Counts the property rows (the stored-flag rows, the value rows and any
other row table found by property number through LRPropertyRows) per file,
and the case labels on property numbers left in the functions that get and
set properties (every function whose name begins with get or set and
contains "Propert"), per file and in all.

    python3 tools/property_report.py [--files]
"""

import argparse
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SKIP = {"tests", "tools", "bench", "fuzz", "examples", ".git", "build", "build-san"}

FUNC = re.compile(r"^[\w:<>&*\s]*?\b(\w+::)?((?:get|set)\w*Propert\w*)\s*\([^;{]*\)\s*(?:const\s*)?\{",
                  re.M)
CASE = re.compile(r"\bcase\s+P_\w+\s*:")
FLAG_TABLE = re.compile(r"LRFlagRow<[^>]*>\s+\w+\[\]\s*=\s*\{")
VALUE_ROW = re.compile(r"\bLR_(?:VALUE|RANGE)_ROW\s*\(")
TEXT_ROW = re.compile(r"\bLR_TEXT_ROW\s*\(")
WORD_ROW = re.compile(r"\bLR_WORD_ROW\s*\(")
OTHER_TABLE = re.compile(r"LRPropertyRows<(\w+)>\s+\w+\s*[\({]\s*(\w+)\s*[\)}]")


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def block(text, start):
    """The text from the brace at start to its match."""
    depth = 0
    for i in range(start, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return text[start:i + 1]
    return text[start:]


def count_rows(text):
    """Flag, value, text, word and other rows found by property number."""
    flags = 0
    for m in FLAG_TABLE.finditer(text):
        flags += len(re.findall(r"\{\s*P_\w+", block(text, m.end() - 1)))
    plain = re.sub(r"#define[^\n]*", "", text)
    values = len(VALUE_ROW.findall(plain))
    texts = len(TEXT_ROW.findall(plain))
    words = len(WORD_ROW.findall(plain))
    others = 0
    for m in OTHER_TABLE.finditer(text):
        if m.group(1).startswith(("LRFlagRow", "LRValueRow")):
            continue
        table = re.search(r"\b" + re.escape(m.group(2)) + r"\[\]\s*=\s*\{", text)
        if table:
            others += len(re.findall(r"\{\s*P_\w+", block(text, table.end() - 1)))
    return flags, values, texts, words, others


def count_cases(text):
    total = 0
    for m in FUNC.finditer(text):
        total += len(CASE.findall(block(text, m.end() - 1)))
    return total


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--files", action="store_true", help="list the figures per file")
    args = ap.parse_args()
    totals = [0] * 6
    rows = []
    for folder, dirs, files in os.walk(ROOT):
        dirs[:] = sorted(d for d in dirs if d not in SKIP and not d.startswith("build"))
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = strip_comments(f.read())
            figures = count_rows(text) + (count_cases(text),)
            if any(figures):
                rows.append((os.path.relpath(path, ROOT), figures))
                totals = [a + b for a, b in zip(totals, figures)]
    if args.files:
        print(f"{'file':40} {'flags':>6} {'values':>6} {'texts':>6} {'words':>6} {'other':>6} {'cases':>6}")
        for path, f in rows:
            print(f"{path:40} " + " ".join(f"{n:6}" for n in f))
    fl, va, te, wo, ot, ca = totals
    print(f"property rows: {fl + va + te + wo + ot} (stored flags {fl}, number members {va}, "
          f"text members {te}, word lists {wo}, other tables {ot})")
    print(f"case labels on property numbers left in get/set functions: {ca}")


if __name__ == "__main__":
    main()
