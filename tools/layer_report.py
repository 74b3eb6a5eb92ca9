#!/usr/bin/env python3
"""Reports how the engine's folders depend on each other and how long its
functions are.

The folders stand in layers, lowest first (LAYERS below, as the README's
Layout section describes them). A folder may include headers of its own
layer and of the layers below it; an include of a header in a higher layer
points upward. The report counts cross-folder includes per pair of folders,
upward and sideways, and the functions longer than 100 and 150 lines.

    tools/layer_report.py            the summary
    tools/layer_report.py --upward   also every upward include, file by file
    tools/layer_report.py --long     also every function over 100 lines
"""

import argparse
import collections
import os
import re
import signal
import sys

# Lowest first; folders in one tuple share a layer.
LAYERS = [
    ("platform",),
    ("core",),
    ("script",),
    ("system",),
    ("display", "display/mac"),
    ("objects",),
    ("stacks", "fields", "controls", "images", "media"),
    ("functions", "commands"),
    ("engine",),
]

# Includes a layer is allowed to make upward: a registry that gathers the
# classes of a higher layer into a lower one's list.
REGISTRIES = {"commands/LRCommandTable.h", "functions/LRFunctionTable.h"}
# Sources that are a registry themselves: the object kinds' list makes each
# kind's object, so it includes every object class.
REGISTRY_SOURCES = {"objects/LRObjectKinds.cpp"}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def layer_of():
    rank = {}
    for level, folders in enumerate(LAYERS):
        for folder in folders:
            rank[folder] = level
    return rank


def sources(folder):
    path = os.path.join(ROOT, folder)
    if not os.path.isdir(path):
        return []
    return sorted(os.path.join(folder, name) for name in os.listdir(path)
                  if name.endswith((".cpp", ".h")))


def read(path):
    with open(os.path.join(ROOT, path), encoding="utf-8", errors="replace") as f:
        return f.read()


def includes(rank):
    """Yields (file, its folder, included header, the header's folder)."""
    for folder in rank:
        for path in sources(folder):
            for line in read(path).splitlines():
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = os.path.dirname(match.group(1))
                if target in rank and target != folder:
                    yield path, folder, match.group(1), target


def strip_code(text):
    """Blanks comments, literals and preprocessor lines, keeping the lines."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c == "R" and text.startswith('R"', i) and (i == 0 or not text[i - 1].isalnum()):
            open_paren = text.find("(", i + 2)
            delim = ")" + text[i + 2:open_paren] + '"'
            j = text.find(delim, open_paren)
            j = n if j < 0 else j + len(delim)
            out.append('""' + "\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'" and not (c == "'" and i > 0 and text[i - 1].isalnum()):
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return PREPROCESSOR.sub(lambda m: "\n" * m.group(0).count("\n"), "".join(out))


# A directive with its continued lines, kept as its line ends.
PREPROCESSOR = re.compile(r"^[ \t]*#(?:[^\n]*\\\n)*[^\n]*", re.M)


CONTAINER = re.compile(r"(^|[\s;])(namespace|class|struct|union|enum)\b|^extern\b")
CONSTRUCTOR = re.compile(r"\)\s*(noexcept\s*)?:(?!:)")


def body_brace(text, i):
    """Past a constructor's initialiser list starting at the brace at i,
    returns where its body opens: the first brace at depth 0 that follows a
    ')' or a '}' (a brace after a name initialises that member)."""
    depth = 0
    while i < len(text):
        c = text[i]
        if c == "{" and depth == 0:
            before = text[:i].rstrip()[-1:]
            if before in (")", "}"):
                return i
        if c in "({":
            depth += 1
        elif c in ")}":
            depth -= 1
        i += 1
    return i


def functions(path):
    """Yields (first line, line count, name) of each function body in a file.

    A brace opens a function body when it is not inside another function
    and the text before it, back to the last ';', '{' or '}', holds a
    parameter list and is neither a class or namespace head nor the start
    of an initialiser.
    """
    text = strip_code(read(path))
    stack = []  # each open brace: (kind, first line, name)
    head_start = 0
    i = 0
    while i < len(text):
        c = text[i]
        if c == "{":
            head = " ".join(text[head_start:i].split())
            kind = "block"
            if not any(k == "function" for k, _, _ in stack):
                if CONTAINER.search(head) and "(" not in head:
                    kind = "container"
                elif "(" in head and not head.endswith("=") and "=" not in head.split("(")[0]:
                    kind = "function"
            first = text.count("\n", 0, head_start + len(text[head_start:i]) - len(text[head_start:i].lstrip())) + 1
            if kind == "function" and CONSTRUCTOR.search(head):
                i = body_brace(text, i)
            name = head.split("(")[0].split()[-1] if kind == "function" and head.split("(")[0].split() else ""
            stack.append((kind, first if kind == "function" else 0, name))
            head_start = i + 1
        elif c == "}":
            if stack:
                kind, first, name = stack.pop()
                if kind == "function":
                    yield first, text.count("\n", 0, i) + 2 - first, name
            head_start = i + 1
        elif c == ";":
            head_start = i + 1
        i += 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--upward", action="store_true", help="list every upward include")
    parser.add_argument("--long", action="store_true", help="list every function over 100 lines")
    args = parser.parse_args()
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)

    rank = layer_of()
    upward = collections.Counter()
    sideways = collections.Counter()
    total = 0
    upward_lines = []
    for path, folder, header, target in includes(rank):
        total += 1
        if header in REGISTRIES or path in REGISTRY_SOURCES:
            continue
        if rank[target] > rank[folder]:
            upward[(folder, target)] += 1
            upward_lines.append(f"  {path} -> {header}")
        elif rank[target] == rank[folder]:
            sideways[(folder, target)] += 1

    print("Layers, lowest first: " + " < ".join("/".join(f) for f in LAYERS))
    print(f"Cross-folder includes: {total}, upward {sum(upward.values())}, "
          f"sideways {sum(sideways.values())}")
    print("Upward, per pair:")
    for (a, b), count in sorted(upward.items(), key=lambda kv: (-kv[1], kv[0])):
        print(f"  {a} -> {b}: {count}")
    print("Sideways, per pair:")
    for (a, b), count in sorted(sideways.items(), key=lambda kv: (-kv[1], kv[0])):
        print(f"  {a} -> {b}: {count}")
    if args.upward:
        print("Upward includes:")
        print("\n".join(upward_lines))

    lengths = []
    for folder in rank:
        for path in sources(folder):
            for first, count, name in functions(path):
                lengths.append((count, path, first, name))
    lengths.sort(reverse=True)
    over100 = [f for f in lengths if f[0] > 100]
    over150 = [f for f in lengths if f[0] > 150]
    print(f"Functions: {len(lengths)}, over 100 lines {len(over100)}, over 150 lines {len(over150)}")
    if args.long:
        for count, path, first, name in over100:
            print(f"  {count:4} {path}:{first} {name}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
