#!/usr/bin/env python3
"""Figures on the property code: its rows and the case labels left beside them.

A row table is an array of rows indexed by property number through
objects/LRPropertyRows.h (an LRFlagTable of LRFlagRow, an LRPropertyRows of
LRValueRow or of a table's own row struct). The report counts the rows of
each table, and the case labels naming a property (a name of
script/LRPropertyList.h) in the property code: every function named
get...Property or set...Property and every function of a *Properties.cpp
file. Those of the object classes (LRObject and the classes derived from
it, and the helpers of their *Properties.cpp files) are counted apart from
the rest (the global properties, the print and beep settings, chunks).

    tools/property_report.py          the figures
    tools/property_report.py --list   also the tables and the functions, one a line
"""

import argparse
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import function_lengths  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

TABLE = re.compile(r"\b(LRFlagTable|LRPropertyRows)\s*<(.*?)>\s+(\w+)\s*[({]\s*(\w+)\s*[)}]")
CASE = re.compile(r"\bcase\s+(\w+)\s*:")
DERIVED = re.compile(r"\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*:([^{;]*)\{")
PROPERTY_FUNCTION = re.compile(r"(get|set)\w*Propert")


def engine_sources():
    """(path relative to the root, text with comments and strings blanked)."""
    for path in function_lengths.sources(ROOT):
        with open(path, encoding="utf-8", errors="replace") as f:
            yield os.path.relpath(path, ROOT), function_lengths.strip(f.read())


def property_names():
    with open(os.path.join(ROOT, "script", "LRPropertyList.h"), encoding="utf-8") as f:
        return set(re.findall(r"\bX\((P_\w+),", f.read()))


def count_rows(text, array):
    """The rows of the braced initializer of `array[] = {...}` in text."""
    m = re.search(r"\b%s\s*\[\s*\]\s*=\s*\{" % re.escape(array), text)
    if not m:
        return 0
    depth, rows, pending = 1, 0, False
    for c in text[m.end():]:
        if c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0:
                break
        if depth == 1 and c == ",":
            rows, pending = rows + pending, False
        elif not c.isspace():
            pending = True
    return rows + pending


def row_kind(template, row):
    if template == "LRFlagTable" or row.startswith("LRFlagRow"):
        return "flag"
    if row.startswith("LRValueRow"):
        return "value"
    return row


def object_classes(sources):
    """LRObject and every class derived from it."""
    bases = {}
    for _, text in sources:
        for m in DERIVED.finditer(text):
            bases[m.group(1)] = set(re.findall(r"\w+", m.group(2))) - {"public", "protected", "private",
                                                                         "virtual"}
    found, grew = {"LRObject"}, True
    while grew:
        grew = False
        for name, of in bases.items():
            if name not in found and of & found:
                found.add(name)
                grew = True
    return found


def report(sources):
    """(tables: (file, name, kind, rows), functions: (file, name, labels, of an
    object class))."""
    names = property_names()
    classes = object_classes(sources)
    tables, functions = [], []
    for rel, text in sources:
        for m in TABLE.finditer(text):
            kind = row_kind(m.group(1), m.group(2))
            tables.append((rel, m.group(3), kind, count_rows(text, m.group(4))))
        whole_file = rel.endswith("Properties.cpp")
        if not whole_file and "Propert" not in text:
            continue  # no property function here
        lines = text.split("\n")
        found = function_lengths.functions(os.path.join(ROOT, rel))
        members_here = any(name.split("::")[0] in classes for name, _, _ in found if "::" in name)
        for name, first, count in found:
            if not whole_file and not PROPERTY_FUNCTION.match(name.split("::")[-1]):
                continue
            body = "\n".join(lines[first - 1:first - 1 + count])
            labels = sum(1 for label in CASE.findall(body) if label in names)
            owner = name.split("::")[0] if "::" in name else None
            of_object = owner in classes if owner else whole_file and members_here
            if labels:
                functions.append((rel, name, labels, of_object))
    return tables, functions


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--list", action="store_true", help="list the tables and the functions")
    args = parser.parse_args()

    tables, functions = report(list(engine_sources()))
    kinds = {}
    for _, _, kind, rows in tables:
        kinds[kind] = kinds.get(kind, 0) + rows
    own = ", ".join("%s %d" % (kind, rows) for kind, rows in sorted(kinds.items())
                    if kind not in ("flag", "value"))
    print("property rows: %d in %d tables: flag rows %d, value rows %d%s" % (
        sum(kinds.values()), len(tables), kinds.get("flag", 0), kinds.get("value", 0),
        ", rows of a table's own struct: " + own if own else ""))
    of_objects = [f for f in functions if f[3]]
    others = [f for f in functions if not f[3]]
    print("case labels naming properties in the property code: %d in the object classes "
          "(%d functions), %d elsewhere (%d functions)" % (
              sum(f[2] for f in of_objects), len(of_objects), sum(f[2] for f in others), len(others)))
    if args.list:
        for rel, name, kind, rows in tables:
            print("  table %-24s %-6s %4d rows  %s" % (name, kind, rows, rel))
        for rel, name, labels, of_object in functions:
            print("  %-8s %4d  %s  %s" % ("object" if of_object else "other", labels, name, rel))
    return 0


if __name__ == "__main__":
    sys.exit(main())
