#!/usr/bin/env python3
"""Reports how the engine's folders depend on each other and how long its
functions are.

The folders stand in layers, lowest first (LAYERS below, as the README's
Layout section describes them). A folder may include headers of its own
layer and of the layers below it; an include of a header in a higher layer
points upward. The report counts cross-folder includes per pair of folders,
upward and sideways, and the functions longer than 100 and 150 lines.

It also measures the include graph as it is, whatever the declared order:
the largest folder cycle (the largest strongly connected component of the
folder graph), the largest cycle of layers (each declared layer one node,
so that a cycle among the folders of one layer, such as the object
classes, does not count), the files of the largest file include cycle (includes
resolved as the build resolves them: beside the including file, then from
the source root), and the fewest upward includes any strict order of the
folders could have, with that order. The folder figures leave out the
registries' allowed includes, as the upward count does.

    tools/layer_report.py            the summary and the pairs
    tools/layer_report.py --summary  the figures alone, in a few lines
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
    # The object model and its classes are one layer: the base class's own
    # code walks its owners (card, groups, stack) for the message path and
    # for what a control inherits, and the classes build on the base.
    ("objects", "stacks", "fields", "controls", "images", "media"),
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


def strongly_connected(nodes, edges):
    """The strongly connected components of a graph, largest first.

    edges maps a node to the nodes it points at (Tarjan's algorithm, with
    an explicit stack so that long include chains do not recurse).
    """
    index, low, on_stack, stack, components = {}, {}, set(), [], []
    for root in nodes:
        if root in index:
            continue
        work = [(root, iter(edges.get(root, ())))]
        index[root] = low[root] = len(index)
        stack.append(root)
        on_stack.add(root)
        while work:
            node, targets = work[-1]
            for target in targets:
                if target not in index:
                    index[target] = low[target] = len(index)
                    stack.append(target)
                    on_stack.add(target)
                    work.append((target, iter(edges.get(target, ()))))
                    break
                if target in on_stack:
                    low[node] = min(low[node], index[target])
            else:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[node])
                if low[node] == index[node]:
                    component = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        component.append(member)
                        if member == node:
                            break
                    components.append(sorted(component))
    return sorted(components, key=lambda c: (-len(c), c))


def fewest_upward(nodes, weight):
    """(fewest upward includes, an order lowest first reaching it) over all
    strict orders of nodes; weight maps (includer, included) to a count.

    Placing the folders lowest first, a folder placed on top of the set S
    makes upward every include from S into it, so the best cost of each
    set is the best over its top folder (dynamic programming over subsets).
    """
    n = len(nodes)
    full = (1 << n) - 1
    # into[v][S]: the includes from the folders of S into folder v.
    into = []
    for v in range(n):
        row = [0] * (full + 1)
        for subset in range(1, full + 1):
            low_bit = subset & -subset
            lowest = nodes[low_bit.bit_length() - 1]
            row[subset] = row[subset ^ low_bit] + weight.get((lowest, nodes[v]), 0)
        into.append(row)
    best = [0] + [None] * full
    top = [0] * (full + 1)
    for subset in range(1, full + 1):
        for v in range(n):
            if subset >> v & 1:
                below = subset ^ (1 << v)
                cost = best[below] + into[v][below]
                if best[subset] is None or cost < best[subset]:
                    best[subset], top[subset] = cost, v
    order, subset = [], full
    while subset:
        order.append(nodes[top[subset]])
        subset ^= 1 << top[subset]
    return best[full], order[::-1]


def resolve(path, header):
    """The file an include names, as the build finds it, or None."""
    for base in (os.path.dirname(path), ""):
        candidate = os.path.normpath(os.path.join(base, header))
        if os.path.isfile(os.path.join(ROOT, candidate)):
            return candidate
    return None


def file_graph(rank):
    """Each header and source of the layers' folders, and what it includes."""
    edges = {}
    for folder in rank:
        for path in sources(folder):
            edges[path] = []
            for line in read(path).splitlines():
                match = INCLUDE.match(line)
                target = match and resolve(path, match.group(1))
                if target:
                    edges[path].append(target)
    return edges


def largest_cycle(nodes, edges):
    """The largest strongly connected component that is a cycle, or []."""
    for component in strongly_connected(nodes, edges):
        if len(component) > 1 or component[0] in edges.get(component[0], ()):
            return component
    return []


def layer_cycle(layers, weight):
    """The largest cycle among the declared layers, each layer one node (the
    includes inside a layer left out), as a list of layer names, or []."""
    name = {folder: "/".join(folders) for folders in layers for folder in folders}
    edges = collections.defaultdict(set)
    for a, b in weight:
        if name[a] != name[b]:
            edges[name[a]].add(name[b])
    return largest_cycle(["/".join(folders) for folders in layers], edges)


def structure(rank, weight):
    """The figures of the include graph: the largest folder cycle without and
    with the registries' includes, the largest file cycle, the same with
    each header and its source as one unit (the files it holds), and the
    fewest upward includes with their order."""
    folders = sorted(rank)
    edges = collections.defaultdict(set)
    for a, b in weight:
        edges[a].add(b)
    folder_cycle = largest_cycle(folders, edges)
    for path, folder, header, target in includes(rank):
        edges[folder].add(target)
    registry_cycle = largest_cycle(folders, edges)
    files = file_graph(rank)
    file_cycle = largest_cycle(sorted(files), files)
    unit = lambda path: os.path.splitext(path)[0]  # noqa: E731
    units = collections.defaultdict(set)
    for path, targets in files.items():
        units[unit(path)].update(unit(t) for t in targets if unit(t) != unit(path))
    unit_cycle = set(largest_cycle(sorted(units), units))
    unit_files = [path for path in files if unit(path) in unit_cycle]
    least, order = fewest_upward(folders, weight)
    return {"layers": layer_cycle(LAYERS, weight), "folders": folder_cycle, "with registries": registry_cycle, "files": file_cycle,
            "units": unit_cycle, "unit files": unit_files, "least": least, "order": order}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--upward", action="store_true", help="list every upward include")
    parser.add_argument("--long", action="store_true", help="list every function over 100 lines")
    parser.add_argument("--summary", action="store_true", help="print the figures alone")
    parser.add_argument("--check", action="store_true",
                        help="fail when an include runs upward or the layers form a cycle")
    args = parser.parse_args()
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)

    rank = layer_of()
    upward = collections.Counter()
    sideways = collections.Counter()
    total = 0
    upward_lines = []
    weight = collections.Counter()  # the folder graph, the registries left out
    for path, folder, header, target in includes(rank):
        total += 1
        if header in REGISTRIES or path in REGISTRY_SOURCES:
            continue
        weight[(folder, target)] += 1
        if rank[target] > rank[folder]:
            upward[(folder, target)] += 1
            upward_lines.append(f"  {path} -> {header}")
        elif rank[target] == rank[folder]:
            sideways[(folder, target)] += 1

    figures = structure(rank, weight)
    print("Layers, lowest first: " + " < ".join("/".join(f) for f in LAYERS))
    print(f"Cross-folder includes: {total}, upward {sum(upward.values())}, "
          f"sideways {sum(sideways.values())}")
    print(f"Largest folder cycle: {len(figures['folders'])} of {len(rank)} folders "
          f"({len(figures['with registries'])} with the registries' includes): "
          f"{', '.join(figures['folders'])}")
    print(f"Largest cycle of layers, a declared layer as one: {len(figures['layers'])} of "
          f"{len(LAYERS)} layers" + (": " + ", ".join(figures["layers"]) if figures["layers"] else ""))
    print(f"Largest file cycle: {len(figures['files'])} files; with a header and its source as one "
          f"unit, {len(figures['units'])} units ({len(figures['unit files'])} files)")
    print(f"Fewest upward includes in any strict order: {figures['least']}, "
          f"lowest first: {' < '.join(figures['order'])}")
    if args.check:
        if upward_lines or figures["layers"]:
            print("The layers do not hold; upward includes:")
            print("\n".join(upward_lines))
            return 1
        return 0
    if args.summary:
        return 0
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
