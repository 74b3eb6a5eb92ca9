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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import function_lengths  # noqa: E402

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
            for name, first, count in function_lengths.functions(os.path.join(ROOT, path)):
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
