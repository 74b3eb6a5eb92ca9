#!/usr/bin/env python3
"""Figures on the engine's function lengths and property code.

Prints the functions longer than 100 and 150 lines, the longest ones, the
case labels in the get and set property functions, and the local
flag-table structs with their own lookup. Reads the C++ sources under the
engine's folders; takes the repository root as its argument (default: the
folder above this script).

    tools/function_lengths.py [ROOT] [--top N]
"""
import os
import re
import sys

FOLDERS = ["commands", "controls", "core", "display", "fields", "functions", "images",
           "media", "objects", "platform", "script", "stacks", "system", "engine", "app"]
KEYWORDS = {"if", "for", "while", "switch", "catch", "return", "sizeof", "do", "else"}
NOT_FUNCTIONS = re.compile(r"\b(class|struct|union|enum|namespace)\b[^()]*$|=\s*$|\bextern\s+\"C\"\s*$")


def strip(text):
    """Comments, strings and character literals blanked, lines kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c == 'R' and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == '_')):
            k = text.find("(", i + 2)
            delim = text[i + 2:k]
            j = text.find(")" + delim + '"', k)
            j = n if j < 0 else j + len(delim) + 2
            out.append('""' + "\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum():  # digit separator
                out.append(" ")
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        elif c == "#" and (i == 0 or text[i - 1] == "\n"):
            j = i
            while True:  # a directive runs on over backslash-newlines
                e = text.find("\n", j)
                if e < 0:
                    e = n
                    break
                if text[e - 1] != "\\":
                    break
                j = e + 1
            out.append("\n" * text.count("\n", i, e))
            i = e
        else:
            out.append(c)
            i += 1
    return "".join(out)


def functions(path):
    """(name, first line, line count) of each function body in a file."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = strip(f.read())
    found = []
    stack = []  # for each open brace: (is a function body, name, line)
    head_start = 0
    line = 1
    inside = 0  # how many function bodies are open
    for i, c in enumerate(text):
        if c == "\n":
            line += 1
        elif c == "{":
            head = text[head_start:i]
            is_function = False
            name = ""
            if inside == 0:
                h = re.sub(r"\s+", " ", head).strip()
                # an initializer list: the head's last ')' that closes the parameters
                m = re.match(r"(.*?)([~\w:<>]+(?:operator\s*\S+?)?)\s*\((.*)$", h)
                if m and not NOT_FUNCTIONS.search(h) and m.group(2).split("::")[-1] not in KEYWORDS \
                        and not h.startswith(("[", "(")) and ")" in h:
                    is_function = True
                    name = m.group(2)
            if is_function:
                inside += 1
                lead = len(head) - len(head.lstrip())
                first = line - text.count("\n", head_start + lead, i)
                stack.append((True, name, first))
            else:
                stack.append((False, "", line))
            head_start = i + 1
        elif c == "}":
            if stack:
                is_function, name, first = stack.pop()
                if is_function:
                    inside -= 1
                    found.append((name, first, line - first + 1))
            head_start = i + 1
        elif c == ";":
            head_start = i + 1
        elif c == ":" and inside == 0:
            # "public:" and the like end a head; "::" and initializer lists do not
            tail = text[head_start:i + 1]
            if re.search(r"\b(public|private|protected)\s*:$", tail):
                head_start = i + 1
    return found


def sources(root):
    for folder in FOLDERS:
        base = os.path.join(root, folder)
        for dirpath, _, files in os.walk(base):
            for name in sorted(files):
                if name.endswith((".cpp", ".h", ".mm")):
                    yield os.path.join(dirpath, name)


def main(argv):
    top = 25
    args = []
    i = 1
    while i < len(argv):
        if argv[i] == "--top":
            top = int(argv[i + 1])
            i += 2
        else:
            args.append(argv[i])
            i += 1
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    allf = []
    labels = 0
    flag_structs = []
    for path in sources(root):
        rel = os.path.relpath(path, root)
        for name, first, count in functions(path):
            allf.append((count, rel, first, name))
        with open(path, encoding="utf-8", errors="replace") as f:
            raw = f.read()
        text = strip(raw)
        # case labels inside the property get and set functions
        for m in re.finditer(r"\b[\w:]*(?:get|set)\w*Propert\w*\s*\([^;{]*\)\s*(?:const\s*)?\{", text):
            depth = 0
            j = m.end() - 1
            while j < len(text):
                if text[j] == "{":
                    depth += 1
                elif text[j] == "}":
                    depth -= 1
                    if depth == 0:
                        break
                j += 1
            labels += len(re.findall(r"\bcase\b", text[m.end():j]))
        # a struct of a property number and a flag bit
        for m in re.finditer(r"struct\s+(\w+)\s*\{\s*int\s+which\s*;\s*uint32_t\s+\w+\s*;", text):
            flag_structs.append(f"{rel}:{text.count(chr(10), 0, m.start()) + 1} {m.group(1)}")
    allf.sort(key=lambda f: -f[0])
    over100 = [f for f in allf if f[0] > 100]
    over150 = [f for f in allf if f[0] > 150]
    print(f"functions: {len(allf)}")
    print(f"over 100 lines: {len(over100)}")
    print(f"over 150 lines: {len(over150)}")
    print(f"case labels in get/set property functions: {labels}")
    print(f"local flag-table structs: {len(flag_structs)}")
    for s in flag_structs:
        print(f"  {s}")
    print(f"longest {top}:")
    for count, rel, first, name in allf[:top]:
        print(f"  {count:5d}  {name}  {rel}:{first}")


if __name__ == "__main__":
    main(sys.argv)
